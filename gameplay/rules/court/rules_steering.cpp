#include "gameplay/rules/court/rules_steering.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/collision/actor_steering.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"

namespace rules_steering_local {

constexpr int32_t kPairedCategory = 0x24;
constexpr float kLookAhead = 182.88f;  // the obstacle steering's reach for actors
constexpr float kCourtX = 762.0f;
constexpr float kCourtZ = 1432.56f;
// The path search's wide-avoidance bit; the obstacle steering reads none of
// its kinds from it.
constexpr uint16_t kWideAvoidance = 1u << 11;

bool Outside(const float* p) { return std::fabs(p[0]) > kCourtX || std::fabs(p[2]) > kCourtZ; }

// A player counts only when the mask names his pool index.
bool Avoided(const GAME_ACTOR* other, uint32_t player_mask) {
  if (other->kind != ACTOR_KIND_PLAYER) return true;
  const PLAYER_ACTOR* p = Actor_AsPlayer(other);
  return p && p->pool_index >= 0 && p->pool_index < 32 && ((player_mask >> p->pool_index) & 1u);
}

// The nearest avoided actor that the look-ahead runs into.
void FindInPath(const ACTOR_STEER_RECORD* r, uint32_t player_mask, ACTOR_AVOIDANCE* a) {
  for (GAME_ACTOR* o = Actor_GetFirstActor(); o; o = o->next_actor) {
    if (o == r->actor || (o->flags & ACTOR_FLAG_SKIP) || !o->physics || !Avoided(o, player_mask)) continue;
    const int32_t kind = Outside(o->physics->position) ? STEER_KIND_ACTOR_OUTSIDE : STEER_KIND_ACTOR_INSIDE;
    if (!((r->kind_mask >> kind) & 1u)) continue;
    float d;
    const float t = Actor_TimeToContact(r, o, &d);
    if (!(t > 0.0f) || !(d < kLookAhead) || !(d < a->distance)) continue;
    a->found = 1;
    a->time = t;
    a->distance = d;
    a->kind = kind;
    a->other = o;
  }
}

}  // namespace rules_steering_local

namespace RSL = rules_steering_local;

void Rules_ComputeSteerControl(int32_t* heading, float* magnitude, GAME_ACTOR* actor, const float point[4],
                              float max_magnitude, int32_t mode, uint32_t player_mask) {
  if (!heading || !magnitude) return;
  *heading = 0;
  *magnitude = max_magnitude;
  if (!actor || !point || !actor->physics) return;
  const float* p = actor->physics->position;
  *heading = static_cast<int32_t>(Util_Atan2Angle16(point[0] - p[0], point[2] - p[2])) & 0xFFFF;
  const bool player = actor->kind == ACTOR_KIND_PLAYER;
  if (player && actor->team && actor->team == Rules_GetState()->offence &&
      Anim_GetStateCategory(actor) == RSL::kPairedCategory && actor->anim_state->pair_partner &&
      actor->anim_state->pair_partner->physics) {
    const float* q = actor->anim_state->pair_partner->physics->position;
    *heading = static_cast<int32_t>(Util_Atan2Angle16(p[0] - q[0], p[2] - q[2])) & 0xFFFF;
    *magnitude = 1.0f;
    return;
  }
  uint16_t kinds = STEER_MASK_ACTOR_INSIDE | STEER_MASK_ACTOR_OUTSIDE;
  if (player && GameType_GetCurrentStateId() == GAME_STATE_LIVE) kinds &= ~STEER_MASK_ACTOR_OUTSIDE;
  if (mode == 3) kinds |= RSL::kWideAvoidance;
  const KZVECTOR4 target{point[0], point[1], point[2], 1.0f};
  ACTOR_STEER_RECORD r;
  if (!Actor_BuildSteerRecord(&r, actor, &target, kinds, max_magnitude)) return;
  ACTOR_AVOIDANCE a;
  Actor_ClearAvoidance(&a);
  RSL::FindInPath(&r, player_mask, &a);
  if (!a.found) return;
  ACTOR_STEER_OUTPUT out{r.heading, max_magnitude};
  if (!Actor_AvoidActor(&r, &a, &out)) return;
  *heading = out.heading & 0xFFFF;
  *magnitude = std::clamp(out.speed_factor, 0.0f, max_magnitude);
}
