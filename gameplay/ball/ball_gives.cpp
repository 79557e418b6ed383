/*
 * Routes a ball to an actor through the give that fits the actor's kind; players go to the rules
 * module, and the other accepted kinds share one local routine. That routine releases any old
 * holder before it sets the new one, and resets the shot and pass fields last.
 */
#include "gameplay/ball/ball_gives.h"

#include <cfloat>

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/ball/ball_caught.h"
#include "gameplay/anim/body/dunk_flight.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/rules/rules_catch.h"
#include "league/game_mode/settings/game_settings.h"

namespace ball_gives_local {
int32_t GiveToNonPlayer(GAME_BALL* ball, GAME_ACTOR* actor) {
  if (!ball || !actor) return 0;
  if (ball->holder) Ball_ReleaseFromHolder(ball, 7);
  Ball_SetHolder(ball, actor);  // the head of the actor's list, the hold time stamped
  // The catch bookkeeping still sees the old shooter, state and arrival time. The resets below
  // come after it and so override whatever it wrote to those fields.
  const int32_t result = Anim_OnBallCaught(ball, actor);
  ball->shooter = nullptr;
  ball->state = 1;
  ball->flags &= ~BALL_FLAG_ATTACH_CLEARED;
  ball->arrival_time = FLT_MAX;
  return result;
}
}  // namespace ball_gives_local

int32_t Ball_GiveToActorByKind(GAME_BALL* ball, GAME_ACTOR* actor) {
  if (!ball || !actor) return 0;
  switch (actor->kind) {
    case ACTOR_KIND_PLAYER: return Rules_GiveBallToActor(ball, actor);
    case ACTOR_KIND_BENCH:
    case ACTOR_KIND_BALL_BOY: return Ball_GiveToBenchActor(ball, actor);
    case ACTOR_KIND_REFEREE: return Ball_GiveToKind3Actor(ball, actor);
    default: return 0;
  }
}

int32_t Ball_GiveToBenchActor(GAME_BALL* ball, GAME_ACTOR* actor) {
  return ball_gives_local::GiveToNonPlayer(ball, actor);
}

int32_t Ball_GiveToKind3Actor(GAME_BALL* ball, GAME_ACTOR* actor) {
  return ball_gives_local::GiveToNonPlayer(ball, actor);
}

void Ball_GiveIfFree(GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  // A null ball passes this test and is turned away by Ball_GiveToActorByKind.
  if (!GameMode_IsLocalVariant2() && ball && ball->holder) return;
  Ball_GiveToActorByKind(ball, actor);
}

void Ball_TakeNearestHeldBall(GAME_ACTOR* actor) {
  GAME_BALL* ball = actor ? Anim_FindNearestBall(actor, 1) : nullptr;
  if (!ball) return;
  Ball_ReleaseFromHolder(ball, 7);
  Ball_GiveToActorByKind(ball, actor);
}
