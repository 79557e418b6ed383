/*
 * Chooses the rebound spot and sets the practice game state; the other steps are empty calls.
 */
#include "gameplay/ball/ball_flow.h"

#include "engine/math/random.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/gametype/game_type_rules.h"

namespace ball_flow_local {
float RandomFloat() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
}  // namespace ball_flow_local

void Ball_StepGameState16() {}

void Ball_StartPracticePossession(int32_t) { GameType_SetState(14); }

void Ball_StartStealTransfer(GAME_ACTOR*, GAME_BALL*) {}

void Ball_PickReboundSpot(int32_t, GAME_BALL* ball) {
  if (!ball) return;
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  // This draw comes first; swapping the two would change the spot for the same generator state.
  // Draws of 0.75 and 0.5 give 91.44 across and 152.4 out, so a basket at z 1000 puts the spot at
  // z 847.6.
  const float across = (ball_flow_local::RandomFloat() * 2.0f - 1.0f) * 182.88f;
  const float out = 60.96f + ball_flow_local::RandomFloat() * 182.88f;
  // In front of the basket is toward centre court.
  const float toward = basket[2] > 0.0f ? -1.0f : 1.0f;
  ball->landing_point[0] = basket[0] + across;
  ball->landing_point[1] = 0.0f;
  ball->landing_point[2] = basket[2] + toward * out;
  ball->landing_point[3] = 1.0f;
}
