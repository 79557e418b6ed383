/*
 * Projects the defender's floor position onto the line of the pass to get a meeting time, predicts
 * the ball at that time, and packs the meeting as a reach choice. Each test returns 0 before
 * out_choice is written, so a refusal leaves the caller's words as they were.
 */
#include "gameplay/ball/contact/intercept_choice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/steal_chance.h"

namespace intercept_choice_local {
constexpr int32_t kInterceptMove = 111;
constexpr int32_t kPassInFlight = 5;
constexpr uint32_t kBothHands = 0x4u | 0x8u;
constexpr float kLeastRate = 0.5f;
static_assert(sizeof(BALL_REACH_CHOICE) <= 28 * sizeof(int32_t), "a reach choice fits the chooser's 28 words");
}  // namespace intercept_choice_local

namespace ICL = intercept_choice_local;

int32_t Ball_ChooseMoveTarget(GAME_ACTOR* actor, int32_t move, int32_t, int32_t out_choice[28]) {
  if (move != ICL::kInterceptMove || !actor || !actor->physics || !out_choice) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || ball->state != ICL::kPassInFlight) return 0;
  const float vx = ball->velocity[0], vz = ball->velocity[2];
  const float v2 = vx * vx + vz * vz;
  // Written as a negation so that a NaN speed is refused too; a pass with no floor speed would
  // divide by zero below.
  if (!(v2 > 0.0f)) return 0;
  const float* at = actor->physics->position;
  // Nearest on the floor, ahead of the ball and no later than the catch.
  float t = ((at[0] - ball->position[0]) * vx + (at[2] - ball->position[2]) * vz) / v2;
  // A ball at x 0 flying at 1000 along x and a defender at x 400 give t 0.4. With the catch 0.3
  // away t drops to 0.3, while a catch time already past does not clamp it.
  const float arrival = ball->catch_time - GameTimer_GetRootSeconds();
  if (arrival > 0.0f) t = std::min(t, arrival);
  if (!(t > 0.0f)) return 0;
  float meet[4];
  Ball_PredictState(ball, meet, t);
  const float dx = meet[0] - at[0], dz = meet[2] - at[2];
  if (Util_Hypot(dx, dz) > BALL_INTERCEPT_REACH) return 0;
  if (meet[1] < BALL_INTERCEPT_LOW || meet[1] > BALL_INTERCEPT_HIGH) return 0;
  const uint32_t name = meet[1] < BALL_INTERCEPT_CHEST      ? ANIM_CLIP_INTERCEPT_LOW
                        : meet[1] < BALL_INTERCEPT_OVERHEAD ? ANIM_CLIP_INTERCEPT
                                                            : ANIM_CLIP_INTERCEPT_HIGH;
  ANIM_REF ref = {name, {}};
  const ANIM_CLIP* clip = Anim_ResolveNameHash(&ref);
  if (!clip) return 0;
  BALL_REACH_CHOICE c{};
  c.animations[0] = c.animations[1] = clip;
  c.mirrored = 0;
  c.move_flags = ICL::kBothHands | BALL_REACH_CATCHES;
  // The floor offsets are relative to the defender, but the height is the ball's own.
  c.offset[0] = dx;
  c.offset[1] = meet[1];
  c.offset[2] = dz;
  c.offset[3] = t;
  c.heading = static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) & 0xffff;
  c.min_rate = ICL::kLeastRate;
  // The choice may be shorter than 28 words, so clearing first keeps old caller data out of the
  // tail.
  std::memset(out_choice, 0, 28 * sizeof(int32_t));
  std::memcpy(out_choice, &c, sizeof c);
  return 1;
}
