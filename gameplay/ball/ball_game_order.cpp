/*
 * Runs the frame's pose pass: players first, then all other actors, then the three object lists
 * through a table of function pointers. The per-actor work sits in Ball_PostAnimateActor, which
 * joins size correction, limb targets and foot lock. The hold record and the optional trace
 * callback are shared by the whole module; a trace that is set hears of each actor and each list
 * just before it is processed.
 */
#include "gameplay/ball/ball_game_order.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/body/foot_lock.h"
#include "gameplay/ball/carried_objects.h"
#include "gameplay/ball/driven_objects.h"
#include "gameplay/anim/ball/catch_states.h"
#include "gameplay/rules/dead_ball_rules.h"
#include "gameplay/teamai/jump_block.h"
#include "gameplay/ball/game_ball.h"

namespace ball_game_order_local {
BALL_HOLD_RECORD hold = {0, 0.0f, 0, 0, 0, 1};
BALL_POSE_PASS_TRACE trace = nullptr;
}  // namespace ball_game_order_local

// The ball records themselves are game_ball.cpp's.

BALL_HOLD_RECORD* Ball_GetHoldRecord() { return &ball_game_order_local::hold; }
// These values repeat the initialiser of hold, so a change to one needs the same change in the
// other.
void Ball_ResetHoldRecord() { ball_game_order_local::hold = BALL_HOLD_RECORD{0, 0.0f, 0, 0, 0, 1}; }


void Ball_StartPracticeOption0() {}
void Ball_StartPlayType7() {}
void Ball_StepReplayGuard(float) {}

void Ball_PostAnimationPass() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) Ball_PostAnimateActor(a);
}

uint32_t Ball_PostAnimateActor(GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0;
  uint32_t mask = 0;
  Anim_StepSizeCorrection(actor);
  if (Anim_HasLimbTarget(actor->physics)) mask |= Ball_SolveLimbTargets(actor);
  if (Anim_StepFootLock(actor)) mask |= BALL_POST_FOOT_LOCK;
  // The test is repeated after the foot lock so that a limb target present by then is still solved
  // in the same frame.
  if (Anim_HasLimbTarget(actor->physics)) mask |= Ball_SolveLimbTargets(actor);
  return mask;
}

uint32_t Ball_SolveLimbTargets(GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0;
  // A positive weight drops to zero, so a target lasts for one solve. The result of 0 adds no bits
  // to the caller's mask.
  for (LIMB_TARGET& t : actor->physics->limb_targets)
    if (t.weight > 0.0f) t.weight = 0.0f;
  return 0;
}
void Ball_EvaluateActorPoses() {}
// The frame's three object lists, in their order: the objects an
// animation carries, the driven objects (sampled, their velocity estimated,
// then shifted), and the driven balls.
namespace ball_game_order_local {
void StepDrivenObjects(float dt) {
  Ball_UpdateDrivenObjects(dt);
  Ball_EstimateDrivenVelocities(dt);
  Ball_ShiftDrivenObjects();
}
void StepCarriedObjects(float) { Ball_UpdateCarriedObjects(); }
void StepDrivenBalls(float) { Ball_UpdateDrivenBalls(); }
// The Ball_StepObjectList functions index this table directly: 0 is list A, 1 is list B and 2 is
// list C.
void (*const object_lists[3])(float) = {&StepCarriedObjects, &StepDrivenObjects, &StepDrivenBalls};
}  // namespace ball_game_order_local

void Ball_StepObjectListA(float dt) { ball_game_order_local::object_lists[0](dt); }
void Ball_StepObjectListB(float dt) { ball_game_order_local::object_lists[1](dt); }
void Ball_StepObjectListC(float dt) { ball_game_order_local::object_lists[2](dt); }

void Ball_ApplyActorTeleports() {}
void Ball_SetPosePassTrace(BALL_POSE_PASS_TRACE trace) { ball_game_order_local::trace = trace; }

void Ball_StepPlayerPoses(float dt) {
  const BALL_POSE_PASS_TRACE trace = ball_game_order_local::trace;
  // The players first, then the bench and court-side actors.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->kind != ACTOR_KIND_PLAYER) continue;
    if (trace) trace(BALL_POSE_PASS_PLAYER, a);
    Ball_PostAnimateActor(a);
    // A receiver in a catch state reaches for his ball each frame.
    if (Anim_GetStateCategory(a) == 0x11) {
      // Ball and passer are read before the catch step, so the rules hear who held the ball last
      // before the catch, whatever that step changes. The passer is null when the state names no
      // ball.
      GAME_BALL* ball = Anim_CatchWords(a)->ball;
      GAME_ACTOR* passer = ball ? ball->last_holder : nullptr;
      if (TeamAI_StepCatchBall(a)) Rules_OnPassCaught(passer, a);
    }
  }
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->kind == ACTOR_KIND_PLAYER) continue;
    if (trace) trace(BALL_POSE_PASS_OTHER, a);
    Ball_PostAnimateActor(a);
  }
  Ball_EvaluateActorPoses();
  if (trace) trace(BALL_POSE_PASS_LIST_A, nullptr);
  Ball_StepObjectListA(dt);
  if (trace) trace(BALL_POSE_PASS_LIST_B, nullptr);
  Ball_StepObjectListB(dt);
  if (trace) trace(BALL_POSE_PASS_LIST_C, nullptr);
  Ball_StepObjectListC(dt);
}
void Ball_RecordActorVelocities() {}
