/*
 * Answers the offence behaviours' questions about a player from a replaceable table of callbacks
 * held in one static copy. Queries backed by that table check the actor and then the callback
 * before calling it, and turn a missing one into the neutral answer, so callers need no test of
 * their own. The remaining queries return fixed values or work from the actor's physics and
 * controller. Behavior_PushPass puts the pass row on a player's stack and fills in its receiver.
 */
#include "gameplay/behavior/options/behavior_decisions.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"

namespace behavior_decisions_local {
BEHAVIOR_DECISIONS decisions = {};
// Both rows below use this as their update; it changes nothing and returns 0.
int32_t Stay(GAME_ACTOR*, void*) { return 0; }
}  // namespace behavior_decisions_local

namespace BDL = behavior_decisions_local;

const BEHAVIOR_DESC Behavior_PassBall = {BDL::Stay, nullptr, 0, &Behavior_PassBall};
const BEHAVIOR_DESC Behavior_ReceivePass = {BDL::Stay, nullptr, 0, &Behavior_ReceivePass};

void Behavior_SetDecisions(const BEHAVIOR_DECISIONS* decisions) {
  // The table is copied whole, so the caller's struct may go out of scope, and entries left null
  // in it clear those installed earlier.
  BDL::decisions = decisions ? *decisions : BEHAVIOR_DECISIONS{};
}
const BEHAVIOR_DECISIONS& Behavior_GetDecisions() { return BDL::decisions; }

int32_t Behavior_ClassifyHolder(GAME_ACTOR* actor) {
  if (!actor || !BDL::decisions.classify_holder) return BEHAVIOR_HOLDER_NONE;
  const int32_t c = BDL::decisions.classify_holder(actor);
  // An answer outside 0..5 becomes BEHAVIOR_HOLDER_NONE, so callers can switch on or index by the
  // class without a range check.
  return c >= 0 && c <= 5 ? c : BEHAVIOR_HOLDER_NONE;
}

int32_t Behavior_ShouldStop(GAME_ACTOR* actor) {
  return actor && BDL::decisions.should_stop && BDL::decisions.should_stop(actor) ? 1 : 0;
}

int32_t Behavior_DecidePass(GAME_ACTOR* actor, float min_openness, float near, float far) {
  return actor && BDL::decisions.decide_pass && BDL::decisions.decide_pass(actor, min_openness, near, far) ? 1 : 0;
}

int32_t Behavior_IsPosting(const GAME_ACTOR*) { return 0; }
int32_t Behavior_IsInReadyState(const GAME_ACTOR* actor) {
  return actor && BDL::decisions.is_ready_state && BDL::decisions.is_ready_state(actor) ? 1 : 0;
}
int32_t Behavior_IsWithinShootingReach(const GAME_ACTOR* actor) {
  return actor && BDL::decisions.within_shooting_reach && BDL::decisions.within_shooting_reach(actor) ? 1 : 0;
}
int32_t Behavior_IsBlocked(const GAME_ACTOR*) { return 0; }
int32_t Behavior_IsPinnedInPlace(const GAME_ACTOR*) { return 0; }
int32_t Behavior_IsSetForReactions(const GAME_ACTOR*) { return 0; }
int32_t Behavior_IsScoreMarginTest(const GAME_ACTOR*) { return 0; }
float Behavior_GetShotRatingTerm(const GAME_ACTOR*) { return 0.0f; }
int32_t Behavior_GetReceiverCutPoint(float*, GAME_ACTOR*) { return 0; }

void Behavior_GetAdvanceSpot(float out[4], GAME_ACTOR* actor, int32_t) {
  if (!out) return;
  // The output is a complete point even without an actor or physics: the origin with w at 1. With
  // physics only x and z are filled in, so the height stays 0.
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  if (!actor || !actor->physics) return;
  out[0] = actor->physics->position[0];
  out[2] = actor->physics->position[2];
}

int32_t Behavior_MoveDefault(GAME_ACTOR*, void*) { return 0; }
int32_t Behavior_StartGiveAndGo(GAME_ACTOR*) { return 0; }

void Behavior_RunStopStep(GAME_ACTOR* actor) {
  if (actor && actor->controller) actor->controller->stick_magnitude = 0.0f;
}

int32_t Behavior_CanPassAbility(int32_t, GAME_ACTOR* actor) { return Actor_IsHoldingBall(actor); }

int32_t Behavior_TestPassLane(const float a[4], const float b[4], const float direction[4], float radius,
                              float depth) {
  if (!a || !b) return 0;
  const float dx = a[0] - b[0];
  const float dz = a[2] - b[2];
  // The comparison is on squares and includes the edge: exactly radius away still passes.
  if (dx * dx + dz * dz > radius * radius) return 0;
  if (!direction || (direction[0] == 0.0f && direction[2] == 0.0f)) return 1;
  // The dot product is how far a lies ahead of b along the direction. With direction z = 1 and
  // depth 50, a lying 60 behind gives -60 < -50 and fails, while 40 behind passes. The direction
  // is not normalised here, so a longer one tightens the depth limit.
  return dx * direction[0] + dz * direction[2] < -depth ? 0 : 1;
}


BEHAVIOR_ENTRY* Behavior_PushPass(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(passer, &Behavior_PassBall);
  if (BEHAVIOR_PASS_PARAMS* p = Behavior_GetParams<BEHAVIOR_PASS_PARAMS>(e)) p->receiver = receiver;
  return e;
}

void Behavior_CommonExit(GAME_ACTOR*, void*) {}
void Behavior_ScriptedMoveExit(GAME_ACTOR*, void*) {}
void Behavior_DrillExit(GAME_ACTOR*, void*) {}
