#include "gameplay/behavior/ball_chase.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/rebound_rows.h"
#include "gameplay/rules/rules_catch.h"
#include "gameplay/rules/rules_court.h"

namespace ball_chase_local {

void Release(GAME_ACTOR* a) {
  if (a && a->controller) a->controller->stick_magnitude = 0.0f;
}

int32_t UpdateChase(GAME_ACTOR* actor, void* params) {
  auto* p = static_cast<BEHAVIOR_CHASE_PARAMS*>(params);
  GAME_BALL* ball = p->ball ? p->ball : Ball_GetCurrentBall();
  // A held ball ends the chase unless it is flagged as about to come loose.
  if (ball->holder && !(ball->flags & BALL_FLAG_HOLDER_LOOSE)) return 1;
  Rules_SteerActorTo(actor, p->point, 1.0f, 0.0f);
  return 0;
}

int32_t Stay(GAME_ACTOR*, void*) { return 0; }

}  // namespace ball_chase_local

namespace BCL = ball_chase_local;

const BEHAVIOR_DESC Behavior_ChaseLooseBall = {BCL::UpdateChase, nullptr, BEHAVIOR_ROW_LOOSE_BALL,
                                               &Behavior_ChaseLooseBall};
const BEHAVIOR_DESC Behavior_CarryBall = {BCL::Stay, nullptr, 0, &Behavior_CarryBall};

int32_t Behavior_CanShooterReceive(const GAME_ACTOR* shooter) {
  return shooter && !Actor_IsHoldingBall(shooter) ? 1 : 0;
}

void Behavior_GiveBall(GAME_ACTOR* actor, GAME_ACTOR* receiver, int32_t, int32_t) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!actor || !receiver || ball->holder != actor) return;
  // A hand-over is a catch: the rules attach the ball and its bookkeeping runs.
  Rules_GiveBallToActor(ball, receiver);
}

void Behavior_PushCrash(GAME_ACTOR* actor) {
  if (!actor || Behavior_FindEntry(actor, &Behavior_Rebound)) return;
  if (auto* p = Behavior_GetParams<BEHAVIOR_REBOUND_PARAMS>(Behavior_Push(actor, &Behavior_Rebound))) p->crash = 1;
}

void Behavior_FreeThrowExit(GAME_ACTOR*, void*) {}
void Behavior_RoomExit(GAME_ACTOR*, void*) {}

void Behavior_RunDrillContactStep(GAME_ACTOR*, GAME_ACTOR*) {}

void Behavior_RunFollowStep(GAME_ACTOR* actor, GAME_ACTOR* target) { Behavior_MoveToActor(actor, target); }

void Behavior_MoveToActor(GAME_ACTOR* actor, GAME_ACTOR* target) {
  if (!target || !target->physics) return;
  Rules_SteerActorTo(actor, target->physics->position, 1.0f, 0.0f);
}

void Behavior_RunReboundPositionStep(GAME_ACTOR* actor) { BCL::Release(actor); }
void Behavior_RunBoxOutStep(GAME_ACTOR* actor) { BCL::Release(actor); }
