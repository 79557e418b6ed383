#include "gameplay/rules/rules_ball.h"

#include "gameplay/ball/game_ball.h"

int32_t Rules_ActorHasBall(const GAME_ACTOR* actor) { return actor ? Actor_IsHoldingBall(actor) : 0; }

int32_t Rules_GetBallState() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball ? ball->state : 0;
}
