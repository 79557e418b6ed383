/*
 * Answers ball queries from the ball code, giving plain defaults for null input.
 */
#include "gameplay/rules/rules_ball.h"

#include "gameplay/ball/ball_reactions.h"
#include "gameplay/ball/game_ball.h"

int32_t Rules_ActorHasBall(const GAME_ACTOR* actor) { return actor ? Actor_IsHoldingBall(actor) : 0; }

int32_t Rules_GetBallState() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball ? ball->state : 0;
}

void Rules_GetBallLandingPoint(const GAME_BALL* ball, float out[4]) {
  if (!out) return;
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  if (!ball) return;
  Ball_PredictPosition(out, ball, RULES_LANDING_LOOK_AHEAD);
  // Height is flattened after the prediction, which writes into the same array.
  out[1] = 0.0f;
}
