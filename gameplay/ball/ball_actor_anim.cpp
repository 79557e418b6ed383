#include "gameplay/ball/ball_actor_anim.h"

#include "gameplay/ball/game_ball.h"

void Ball_RestoreActorDefaultAnim(GAME_ACTOR*) {}

void Ball_ReleaseFromHolder(GAME_ACTOR* holder, int32_t state) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!holder || !ball || ball->holder != holder) return;
  Ball_SetHolder(ball, nullptr);
  ball->state = state;
}
