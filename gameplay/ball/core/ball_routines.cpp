/*
 * Independent numeric and lookup helpers for ball code. They keep no state of their own: one draws
 * from the game's generator and one writes the position of the actor it is given.
 */
#include "gameplay/ball/core/ball_routines.h"

#include <algorithm>
#include <cmath>

#include "engine/math/random.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

namespace ball_routines_local {
constexpr float kTie = 1.1920929e-7f;
constexpr float kMoveLimit = 200.0f;
}  // namespace ball_routines_local
namespace BRL = ball_routines_local;

int32_t Util_ArgMaxRandomTie(const float* values, int32_t n) {
  if (!values || n <= 1) return 0;
  int32_t best = 0;
  uint32_t k = 0;
  for (int32_t i = 1; i < n; ++i) {
    if (values[i] > values[best] + BRL::kTie) {
      best = i;
      k = 0;
    } else if (std::fabs(values[i] - values[best]) <= BRL::kTie) {
      // k is raised before the remainder is taken, so the divisor is at least 1. For {5, 5, 5}
      // index 1 is taken at k = 1, then index 2 replaces it only when the draw is even.
      ++k;
      if (static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % k == 0) best = i;
    }
  }
  return best;
}

void Ball_MoveActorClamped(GAME_ACTOR* actor, float dx, float dz) {
  if (!actor || !actor->physics) return;
  actor->physics->position[0] += std::clamp(dx, -BRL::kMoveLimit, BRL::kMoveLimit);
  actor->physics->position[2] += std::clamp(dz, -BRL::kMoveLimit, BRL::kMoveLimit);
}

float Ball_FitJumpAcceleration(float h, float t0, float t1, float v, float y0) {
  const float t = t1 - t0;
  if (!(t > 0.0f)) return BALL_JUMP_ACCEL_FLOOR;
  // With t = 1, y0 = 100, v = 500 and h = 300 the body would coast to 600, so a = -300.
  const float a = (h - (t * v + y0)) / (t * t);
  return std::isfinite(a) ? std::max(a, BALL_JUMP_ACCEL_FLOOR) : BALL_JUMP_ACCEL_FLOOR;
}

float Ball_ReactionSpeedFactor(float actor_speed, float root_speed) {
  if (!(root_speed > 0.0f) || !std::isfinite(actor_speed)) return 1.0f;
  return std::clamp(actor_speed / root_speed, 0.75f, 1.5f);
}

ANIM_CLIP* Ball_ResolveRowClip(const ANIM_REF& ref) {
  ANIM_REF cell = {ref.name_hash, {}};
  return Anim_IsNamedHash(ref.name_hash) ? Anim_ResolveNameHash(&cell) : nullptr;
}
