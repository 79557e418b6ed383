// The dead-ball sequence: the one record of a stoppage in which every
// actor reacts until an end action restarts play, the routine that starts
// one, the inbound restart the rules start after a basket, and the
// reactions of both teams when the game ends with the celebrant words.
//
// While is_over is set no other sequence starts; starters that must replace
// one clear it first. The game type's step and the rules poll is_over every
// frame and run on_end once it reports the end. Times are gameplay times.
// Draws come from the game generator: one per star, bench or delay draw
// named below, in actor-list order. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct BEHAVIOR_ENTRY;

struct DEAD_BALL_SEQUENCE {
  int32_t (*is_over)();  // null: no sequence runs
  void (*on_end)();
  GAME_ACTOR* actor_a;  // first actor named by the starter (null for inbounds)
  GAME_ACTOR* actor_b;
  float start_time;
  float end_time;     // when the default is_over ends it
  int32_t hold_word;  // read by the rules' per-ball step in game state 18
  // The current step's flag word (bit 16: the guide marks the dead-ball
  // look); 0 until a sequence's starter sets it.
  uint32_t flags;
};

// The starter's record: {actor_a, actor_b, start_time, end_time}; its start
// time is always replaced by the current game time.
struct DEAD_BALL_START {
  GAME_ACTOR* actor_a;
  GAME_ACTOR* actor_b;
  float start_time;
  float end_time;
};

DEAD_BALL_SEQUENCE* Rules_GetDeadBallSequence();
// No sequence; every word 0.
void Rules_ResetDeadBallSequence();

// Fills the record unless a sequence runs (with the local override the end
// comes at most 2 s after the start); then, unless the game state is 11 or
// the play type 3, prepares the actors for the stoppage.
void Rules_StartDeadBallSequence(int32_t (*is_over)(), void (*on_end)(), const DEAD_BALL_START* record, int32_t hold);
// 1 once the game time has reached the end time (the rules have no test that
// stops it yet), else 0.
int32_t Rules_DeadBallTimeUp();

// The inbound of the actor's team (the actor inbounds; restart kind 6, two
// left). Flags bit 0: game state 14 and the inbound set-up at once, with
// the play transition unless bit 1 is set. Else a one-second sequence whose
// end action is the inbound (with the play transition unless bit 1 is
// set), in game state 18.
void Rules_BeginInbound(GAME_ACTOR* actor, int32_t flags);
// Any running sequence dropped; a one-second sequence ending in the inbound
// with the play transition, in game state 18.
void Rules_StartDefaultDeadBall();

// The celebrant words; cleared by the winning reactions.
struct DEAD_BALL_CELEBRANTS {
  GAME_ACTOR* bench_celebrant;
  GAME_ACTOR* coach_celebrant;
  GAME_ACTOR* second_coach_celebrant;
  int32_t celebration_started;  // set by the coach-dunk behaviour
};
DEAD_BALL_CELEBRANTS* TeamAI_GetCelebrants();

// The coach dunk takes place when the flag is set (1 at start), a team has
// been recorded, and that team leads when the game ends.
void TeamAI_SetCoachDunk(int32_t flag, TEAM_GAME_RECORD* team);
void TeamAI_ResetCoachDunk();

void TeamAI_StartWinningTeamReactions(TEAM_GAME_RECORD* team);
void TeamAI_StartLosingTeamReactions(TEAM_GAME_RECORD* team);

