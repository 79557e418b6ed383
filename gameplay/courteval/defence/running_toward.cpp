#include "gameplay/courteval/defence/running_toward.h"

#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

int32_t CourtEval_IsRunningToward(const GAME_ACTOR* actor, const float point[4], int32_t angle, float min_speed) {
  if (!actor || !actor->physics || !point) return 0;
  const float* v = actor->physics->velocity;
  const float speed = std::sqrt(v[0] * v[0] + v[2] * v[2]);
  if (!(speed > 0.0f) || speed < min_speed) return 0;
  const float* p = actor->physics->position;
  const int32_t to = static_cast<int32_t>(Util_Atan2Angle16(point[0] - p[0], point[2] - p[2]));
  const int32_t along = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2]));
  return std::abs(static_cast<int16_t>(static_cast<uint16_t>(to - along))) <= angle ? 1 : 0;
}

int32_t CourtEval_IsFacingPoint(const GAME_ACTOR* actor, const float point[4], int32_t limit) {
  if (!actor || !point || !actor->physics || !actor->anim_player) return 0;
  const float dx = point[0] - actor->physics->position[0];
  const float dz = point[2] - actor->physics->position[2];
  const int32_t to_point = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  const int16_t diff = static_cast<int16_t>(static_cast<uint16_t>(actor->anim_player->heading - to_point));
  return std::abs(static_cast<int32_t>(diff)) <= limit ? 1 : 0;
}
