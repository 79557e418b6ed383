// The possession events of the ball and rules code: a ball coming loose, a
// change of possession, a possession value, a team event (a set play's
// named moment) and the offence's counter. Each fans out in its fixed
// order to the ball and rules code, the presentation (director events,
// banner, situation word, commentary), the game type and the listeners.
//
// The ball keeps its holder, timer and flags here; a change of possession
// remembers the last possessor, clears the rules' shot-attempt flags, sets
// the possession-change flag (outside play types 4 and 5, and 3 with
// option 2) and stamps the possession time of the last-event record; a
// running set play (its coach record's play) collects up to 40 team events
// per side. The parties of other subsystems are named entries of
// COURTEVAL_BALL_EVENT_SERVICES; unset, a party does not hear. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct PLAYERDATA;
struct TEAM_GAME_RECORD;

constexpr int32_t COURTEVAL_TEAM_EVENTS = 40;
constexpr int32_t COURTEVAL_POSSESSION_GAME_EVENT = 189;
constexpr int32_t COURTEVAL_TEAM_GAME_EVENT = 188;

struct COURTEVAL_BALL_EVENT_SERVICES {
  // Loose ball: the ball code's two loose-ball updates, the director event
  // (its flag the replay list's kind-7 test) and the game type's operation.
  void (*loose_ball_updates)(GAME_BALL* ball);
  int32_t (*loose_ball_replay_flag)(GAME_BALL* ball);
  void (*post_loose_ball_event)(GAME_BALL* ball, int32_t flag);
  void (*game_type_loose_ball)(GAME_BALL* ball);
  // Possession change.
  void (*post_possession_event)(TEAM_GAME_RECORD* offence, GAME_ACTOR* a, GAME_ACTOR* b);
  void (*set_situation_word)(int32_t word);
  void (*rules_possession_step)(GAME_ACTOR* a, GAME_ACTOR* b);
  void (*overlay_step)();
  // Possession, team and counter events.
  void (*rules_possession_value)(TEAM_GAME_RECORD* team, int32_t value);
  void (*commentary_slot)(TEAM_GAME_RECORD* team, int32_t slot, int32_t value);
  void (*raise_game_event)(int32_t event);
  // 1 when the banner shown was a set call.
  int32_t (*show_banner)(TEAM_GAME_RECORD* team, int32_t event);
  void (*rules_banner_follow_up)(TEAM_GAME_RECORD* team, int32_t event);
  void (*raise_offence_counter)(TEAM_GAME_RECORD* offence);
  void (*listener_slot9)(int32_t value);
};
// The table is copied; any entry may be null; null restores the empty world.
void CourtEval_SetBallEventServices(const COURTEVAL_BALL_EVENT_SERVICES* services);
const COURTEVAL_BALL_EVENT_SERVICES& CourtEval_GetBallEventServices();

void CourtEval_OnLooseBall(GAME_BALL* ball);
void CourtEval_OnPossessionChange(TEAM_GAME_RECORD* offence, GAME_ACTOR* a, GAME_ACTOR* b);
void CourtEval_OnPossessionEvent(TEAM_GAME_RECORD* team, int32_t value);
void CourtEval_OnTeamEvent(TEAM_GAME_RECORD* team, int32_t event, int32_t quiet);
void CourtEval_OnCounterEvent(int32_t value);

// The player record of the last possessor (null before the first change).
PLAYERDATA* CourtEval_GetLastPossessor();
// The side's team events of the running set play, oldest first, and their
// count.
const int32_t* CourtEval_GetTeamEvents(int32_t side, int32_t* count);
// Game start: no possessor, no team events.
void CourtEval_ResetBallEvents();
