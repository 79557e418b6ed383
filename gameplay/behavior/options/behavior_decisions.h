// The player AI's decisions and steps that the offence behaviours call,
// before the player AI exists: the ball holder's class (0..5), the stop
// test, the pass decision and the other choices of a ball holder answer as
// a player AI that chooses nothing (class 5, no stop, no pass, no ready
// state, no shooting reach, no posting, no cut, no give-and-go). Its own
// code, or a test, installs the first five answers as a table (null
// restores the world without them). The pass row, the lane and behind
// tests and the stop step are kept for real: a pushed row keeps its
// parameters and stays until popped. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct ACTOR_CONTROLLER;

struct BEHAVIOR_DECISIONS {
  int32_t (*classify_holder)(GAME_ACTOR* actor);
  int32_t (*should_stop)(GAME_ACTOR* actor);
  int32_t (*decide_pass)(GAME_ACTOR* actor, float min_openness, float near, float far);
  int32_t (*is_ready_state)(const GAME_ACTOR* actor);
  int32_t (*within_shooting_reach)(const GAME_ACTOR* actor);
};
// The table is copied; any entry may be null.
void Behavior_SetDecisions(const BEHAVIOR_DECISIONS* decisions);
const BEHAVIOR_DECISIONS& Behavior_GetDecisions();

constexpr int32_t BEHAVIOR_HOLDER_NONE = 5;

int32_t Behavior_ClassifyHolder(GAME_ACTOR* actor);  // 0..5
int32_t Behavior_ShouldStop(GAME_ACTOR* actor);
// 1 when it requested a pass.
int32_t Behavior_DecidePass(GAME_ACTOR* actor, float min_openness, float near, float far);
int32_t Behavior_IsPosting(const GAME_ACTOR* actor);
int32_t Behavior_IsInReadyState(const GAME_ACTOR* actor);
int32_t Behavior_IsWithinShootingReach(const GAME_ACTOR* actor);
int32_t Behavior_IsBlocked(const GAME_ACTOR* actor);
int32_t Behavior_IsPinnedInPlace(const GAME_ACTOR* actor);
int32_t Behavior_IsSetForReactions(const GAME_ACTOR* actor);
// The score-margin test of a holder's late shot.
int32_t Behavior_IsScoreMarginTest(const GAME_ACTOR* actor);
// The rating term (0..99) of a holder's catch-and-shoot chance.
float Behavior_GetShotRatingTerm(const GAME_ACTOR* actor);
// 1 and the point when the actor has a cut point of its own.
int32_t Behavior_GetReceiverCutPoint(float out[4], GAME_ACTOR* actor);
// The backcourt advance's spot for the mode: the actor's own position.
void Behavior_GetAdvanceSpot(float out[4], GAME_ACTOR* actor, int32_t mode);
// The default move of an off-ball behaviour; its stack code (stays).
int32_t Behavior_MoveDefault(GAME_ACTOR* actor, void* params);
// 1 when it acted.
int32_t Behavior_StartGiveAndGo(GAME_ACTOR* actor);
// The stop step: the stick is released.
void Behavior_RunStopStep(GAME_ACTOR* actor);
// Non-zero when the holder may pass.
int32_t Behavior_CanPassAbility(int32_t flag, GAME_ACTOR* actor);

// 1 when a lies within the radius of b (planar) and, with a non-null
// direction that is not zero, not more than depth behind b along it.
int32_t Behavior_TestPassLane(const float a[4], const float b[4], const float direction[4], float radius,
                              float depth);

// The pass toward a receiver.
extern const BEHAVIOR_DESC Behavior_PassBall;
// A receiver waiting for the ball.
extern const BEHAVIOR_DESC Behavior_ReceivePass;
struct BEHAVIOR_PASS_PARAMS {
  BEHAVIOR_ACTOR_REF receiver;
};
// The new entry, or null (full stack, null actor).
BEHAVIOR_ENTRY* Behavior_PushPass(GAME_ACTOR* passer, GAME_ACTOR* receiver);

// The exits the offence rows share; nothing is left to undo yet.
void Behavior_CommonExit(GAME_ACTOR* actor, void* params);
void Behavior_ScriptedMoveExit(GAME_ACTOR* actor, void* params);
void Behavior_DrillExit(GAME_ACTOR* actor, void* params);
