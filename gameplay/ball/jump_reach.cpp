#include "gameplay/ball/jump_reach.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/ball/game_ball.h"

namespace jump_reach_local {
const BALL_JUMP_REACH_ROW* rows = nullptr;
int32_t row_count = 0;
constexpr int32_t kJumpBallKind = 2;
constexpr float kHalfGravity = 490.0f;
}  // namespace jump_reach_local

namespace JRL = jump_reach_local;

void Ball_SetJumpRows(const BALL_JUMP_REACH_ROW* rows, int32_t count) {
  JRL::rows = count > 0 ? rows : nullptr;
  JRL::row_count = rows && count > 0 ? count : 0;
}

int32_t Ball_IsBallInJumpReach(const GAME_ACTOR* actor) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!actor || !ball) return 0;
  for (int32_t i = 0; i < JRL::row_count; ++i) {
    const BALL_JUMP_REACH_ROW& r = JRL::rows[i];
    if (r.kind != JRL::kJumpBallKind) continue;
    const float t = r.contact_time;
    const float ball_height = ball->position[1] + ball->velocity[1] * t - JRL::kHalfGravity * t * t;
    const float reach = -JRL::kHalfGravity * t * t + r.speed * t + r.reach_height * actor->scale + 1.0f;
    if (ball_height < reach) return 1;
  }
  return 0;
}
