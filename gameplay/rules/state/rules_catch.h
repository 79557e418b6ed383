// The rules' side of a catch: handing a ball to an actor, and the globals
// the catch bookkeeping reads and writes (the pending user-switch
// candidate, the repeat-catch flag, the actor recorded for the pass-catch
// check, the pending attention actor, the hand-over flag, the last-touch
// stamps, the recorded holder, the last passer's user slot and the
// rebounds credited). The record is cleared with the rules state.
//
// The catch's violations and its rebound credit are the whistles'
// (whistles.h) and the rebound rules' (rules_events.h), its timers the
// possession gain's (dead_ball_rules.h); no play record is kept. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

struct RULES_CATCH_RECORD {
  GAME_ACTOR* switch_candidate;
  int32_t repeat_catch;
  GAME_ACTOR* pass_catch_actor;  // the receiver the pass-catch check watches
  GAME_ACTOR* pending_attention;
  int32_t hand_over;
  float last_touch[2];  // offence, defence
  GAME_ACTOR* holder;   // the last new holder recorded
  int32_t last_passer_slot;  // -1 none
  GAME_ACTOR* rebounder;     // the last player credited with a rebound
  int32_t rebounds;
  // 1 from the end of a shot without a basket until somebody holds the
  // ball: its catch in live play is a rebound.
  int32_t shot_loose;
};
RULES_CATCH_RECORD* Rules_GetCatchRecord();
void Rules_ResetCatchRecord();

// Hands the ball to the actor: nothing (0) when the actor already holds a
// ball; a counting shot in flight from an on-court player ends first; the
// old holder lets go (state 7; a release that hands it on, flag 0x4000000,
// stops there with 0); the state it left is kept as its previous state;
// attached, the catch bookkeeping runs, then state 1 with the release and
// pass marks (0x800, 0x6000000), the pass target and the arrival time
// (never) cleared. The bookkeeping's result (0, or a game type's error
// code). A null ball or actor is refused with -1.
int32_t Rules_GiveBallToActor(GAME_BALL* ball, GAME_ACTOR* actor);
// Resets the pass and possession records: the actor is the new holder.
void Rules_RecordNewHolder(GAME_ACTOR* actor);
void Rules_SetLastPasserSlot(int32_t slot);
// The loose-ball recovery of a ball reaching a player: in live play the
// current ball of a shot that ended without a basket, held by nobody since,
// sets the repeat-catch flag, so the catch counts as the shot's rebound.
void Rules_OnBallReachedPlayer(GAME_ACTOR* actor, GAME_BALL* ball, const float offset[4]);
// The rules' side of a catch of the current ball: `Rules_OnPossessionGained`.
void Rules_OnCatchTimers(GAME_ACTOR* receiver);
void Rules_ResetTeamPlayRecord(int32_t side);
