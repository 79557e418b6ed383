#include "gameplay/multianim/ball/rack_take.h"

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/rules/state/rules_catch.h"

void MultiAnim_TakeBall(GAME_ACTOR* actor, GAME_BALL* ball, int32_t, float) {
  if (!actor || !ball || ball->holder || Actor_IsHoldingBall(actor)) return;
  if (Rules_GiveBallToActor(ball, actor) < 0 || ball->holder != actor) return;
  Ball_SetCurrentBall(ball);
}
