#include "gameplay/teamai/passes/pass_risk_inputs.h"

#include <algorithm>
#include <cmath>

#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/slider_side.h"

namespace pass_risk_inputs_local {
float (*slider_source)(int32_t side) = nullptr;
constexpr float kCutSpeed = 243.84f;       // cm/s
constexpr float kStandRadius = 426.72f;    // cm
constexpr float kCutRadius = 914.4f;       // cm
constexpr float kCutAhead = 0.2f;          // s
constexpr float kCutCosine = 0.5f;         // cos 60 degrees
}  // namespace pass_risk_inputs_local

namespace PRIL = pass_risk_inputs_local;

void TeamAI_SetPassSliderSource(float (*source)(int32_t side)) { PRIL::slider_source = source; }

float TeamAI_GetSliderFactor(const GAME_ACTOR* player) {
  const float a = GameType_TestRuleBit(2, 18) ? 1.0f : 0.5f;
  const float s = PRIL::slider_source && player ? PRIL::slider_source(Player_GetSliderSide(player->team)) : 0.0f;
  return std::clamp((1.0f - a) + 2.0f * a * (s + 1.0f) * 0.5f, 1.0f - a, 1.0f + a);
}

int32_t TeamAI_IsReceiverAtBasket(const GAME_ACTOR* actor, int32_t flag) {
  if (!actor || !actor->physics) return 0;
  const ANIM_STATE* st = actor->anim_state;
  if (flag == 0 && st && (st->state_flags & ANIM_STATE_MOVE_LOCK) && !(st->flag_word2 & 2u)) return 0;
  const float* p = actor->physics->position;
  const float bz = static_cast<float>(Actor_GetAttackDirection(actor->team)) * ACTOR_BASKET_Z;
  const float vx = actor->physics->velocity[0], vz = actor->physics->velocity[2];  // cm/s
  const float speed = Util_Hypot(vx, vz);
  const float tx = -p[0], tz = bz - p[2], to = Util_Hypot(tx, tz);
  const bool toward = speed > 0.0f && to > 0.0f && (vx * tx + vz * tz) / (speed * to) >= PRIL::kCutCosine;
  if (speed < PRIL::kCutSpeed || !toward) return speed <= PRIL::kCutSpeed && to <= PRIL::kStandRadius ? 1 : 0;
  const float ax = p[0] + vx * PRIL::kCutAhead, az = p[2] + vz * PRIL::kCutAhead;
  return Util_Hypot(ax, az - bz) <= PRIL::kCutRadius ? 1 : 0;
}
