// What a computer ball handler asks of the player AI: the shot, drive and
// hold rows it starts (the shot is the shot attempt, the drive the ball
// handler's set-play drive, BEHAVIOR_HANDLER_SET_PLAY), the pass request written into the passer's
// controller, and the small decisions and tests behind a pass (may the
// holder pass now, who may receive, how much a team-mate is worth as a
// target). The option choice, the shot urgency (Behavior_ScoreEndGamePlan)
// and the best receiver (Behavior_FindBestPassTarget) are the option
// modules' own.
//
// The program hands in the default table (default_decisions.h: the
// pass-now and receiver tests, the drive lane test and the half-court
// read); the other decisions are not built, and an empty entry chooses
// nothing: no drive lane or half-court action starts, no holder fails its holder test, no team-mate
// cuts and no point has lane space (0). The rows stay on the stack until
// popped. Without a table a holder may pass whenever it holds the ball.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

// The hold: it stays until popped, or, timed, pops once the gameplay time
// has passed its end. A hold pushed with its block cleared is untimed.
extern const BEHAVIOR_DESC Behavior_HoldingBall;
struct BEHAVIOR_HOLD_PARAMS {
  int32_t timed;
  float until;  // gameplay seconds; +infinity for an untimed hold
};
int32_t Behavior_UpdateHold(GAME_ACTOR* actor, void* params);
extern const BEHAVIOR_DESC Behavior_Cut;

// Pass moves by flag bit: bit 0 -> 5, bit 1 -> 7, bit 2 -> 2, otherwise 1,
// which becomes the entry pass 14 for a receiver waiting for it in the post
// (Behavior_IsEntryPass). The move goes through the move-changed hook; the
// receiver's court slot is the move argument. Nothing without a passer
// controller.
int32_t Behavior_IsEntryPass(GAME_ACTOR* passer, GAME_ACTOR* receiver);
void Behavior_RequestPass(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flag);
// The shot attempt (Behavior_PushShotAttempt); every caller passes flags 0
// and 0, which the attempt's words do not hold.
void Behavior_StartShot(GAME_ACTOR* actor, int32_t a, int32_t b);
// The drive behaviour with the argument as its first word (Behavior_PushDrive).
void Behavior_StartDrive(GAME_ACTOR* actor, int32_t argument);
void Behavior_HoldBall(GAME_ACTOR* actor);

// ------------------------------------------------- option slot

// The slot an actor-core scorer writes its receiver into (the rim pass);
// the option choice itself is option_context.h's.
struct BEHAVIOR_OPTION_SLOT {
  float score;
  GAME_ACTOR* receiver;
};

// ------------------------------------------------- decisions

struct BEHAVIOR_HOLDER_DECISIONS {
  int32_t (*test_drive_lane)(GAME_ACTOR* actor, int32_t flag);
  int32_t (*decide_half_court)(GAME_ACTOR* actor);
  int32_t (*can_pass_now)(GAME_ACTOR* actor);
  int32_t (*is_excluded_receiver)(GAME_ACTOR* actor);
  int32_t (*passes_post_test)(GAME_ACTOR* actor);
  int32_t (*fails_holder_test)(GAME_ACTOR* holder);
  int32_t (*is_late_shot)(GAME_ACTOR* holder);
  int32_t (*is_cut_phase)(int32_t phase);
  int32_t (*holds_posture)(GAME_ACTOR* holder);
  int32_t (*is_teammate_cutting)(GAME_ACTOR* holder);
  float (*lane_space)(const float point[4], float radius);
};
// The table is copied; null restores the world that chooses nothing.
void Behavior_SetHolderDecisions(const BEHAVIOR_HOLDER_DECISIONS* decisions);
const BEHAVIOR_HOLDER_DECISIONS& Behavior_GetHolderDecisions();

int32_t Behavior_TestDriveLane(GAME_ACTOR* actor, int32_t flag);
int32_t Behavior_DecideHalfCourt(GAME_ACTOR* actor);
int32_t Behavior_CanPassNow(GAME_ACTOR* actor);
int32_t Behavior_IsExcludedReceiver(int32_t word, GAME_ACTOR* actor);
int32_t Behavior_PassesPostTest(GAME_ACTOR* actor);
int32_t Behavior_FailsHolderTest(GAME_ACTOR* holder);
int32_t Behavior_IsLateShotSituation(GAME_ACTOR* holder);
// 1 when the possession phase belongs to the cut group of the phase table.
int32_t Behavior_IsCutPhase(int32_t phase);
int32_t Behavior_HoldsPostureTest(GAME_ACTOR* holder);
int32_t Behavior_IsTeammateCutting(GAME_ACTOR* holder);
float Behavior_GetLaneSpaceValue(const float point[4], float radius);

// 0 only for a player outside court slots 1..3 with rating 8 below 85 at
// least 1066.8 from the rim it attacks.
int32_t Behavior_CanReceiveAdvance(GAME_ACTOR* actor);
// The nearest team-mate (flag bits 0..1 clear) within the squared radius
// inside the 60-degree cone of the actor's direction to the basket it
// attacks; null none.
GAME_ACTOR* Behavior_FindAheadInCone(GAME_ACTOR* actor, float radius_squared);
// 1 when the team-mate's speed is below 121.92 or its facing is within
// 12744 of its direction to the passer.
int32_t Behavior_CanTakeLeadPass(GAME_ACTOR* mate, GAME_ACTOR* passer);
// 1 when the actor runs the lane behaviour and its run reached step 2.
int32_t Behavior_IsLaneRunReady(GAME_ACTOR* actor);

// The trailer's steps that belong to the player AI's movement. The target
// query: while a team-mate holds the ball the trailer's waiting spot
// (behind the ball, over the half line once the ball is over it, no deeper
// than the top of the key) and the wait mode; otherwise (a pass or loose
// ball) he runs on, asking again in 0.5 s, and with the ball in his own
// hands (he trails nobody then) he is put in the run mode. The wait step
// steers him to that spot, kept behind the ball, or runs the query for a
// trailer who now holds the ball. The target spot moves up with his
// advance.
void Behavior_QueryTrailerTarget(GAME_ACTOR* actor, void* params);
void Behavior_TrailerWaitStep(GAME_ACTOR* actor, void* params);
void Behavior_RecomputeTrailerSpot(GAME_ACTOR* actor, void* params);
