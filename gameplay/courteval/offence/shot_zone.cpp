#include "gameplay/courteval/offence/shot_zone.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"

namespace shot_zone_local {
constexpr float kBasketZ = 1274.445f;
constexpr float kWalkStep = 7.62f;
constexpr int32_t kMaxWalks = 50;

COURTEVAL_SHOT_ZONE_TABLE table = {};
COURTEVAL_ZONE_SEAMS seams = {};

struct BONUS {
  float hot, cold;
};

BONUS ZoneBonus(int32_t zone_id) {
  if (zone_id >= 1 && zone_id <= 9) return {0.05f, -0.05f};
  if (zone_id >= 10 && zone_id <= 14) return {0.03f, -0.03f};
  return {0.0f, 0.0f};
}

bool SectorHolds(const float* v, float x, float z) {
  const float dx = x, dz = z - kBasketZ;
  const int32_t h = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  const float degrees = -static_cast<float>(static_cast<int16_t>(h - 0x4000)) * 360.0f / 65536.0f;
  const float lo = std::fmin(v[0], v[1]), hi = std::fmax(v[0], v[1]);
  return degrees >= lo && degrees <= hi && std::sqrt(dx * dx + dz * dz) >= v[2];
}

// Segment basket -> point against the edge; both parameters in 0..1.
bool EdgeCrossed(const float* v, float x, float z) {
  const float rx = x, rz = z - kBasketZ;
  const float sx = v[2] - v[0], sz = v[3] - v[1];
  const float den = rx * sz - rz * sx;
  if (den == 0.0f) return false;
  const float qx = v[0], qz = v[1] - kBasketZ;
  const float t = (qx * sz - qz * sx) / den;
  const float u = (qx * rz - qz * rx) / den;
  return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

void Mirror(float& x, float& z) {
  if (Actor_GetAttackDirection(Rules_GetState()->offence) < 0) {
    x = -x;
    z = -z;
  }
}

int32_t ZoneIdAt(int32_t index) {
  return index >= 0 && index < table.count ? table.zones[index].zone_id : 0;
}
}  // namespace shot_zone_local

namespace SZL = shot_zone_local;

void CourtEval_SetShotZoneTable(const COURTEVAL_SHOT_ZONE_TABLE* table) {
  SZL::table = table ? *table : COURTEVAL_SHOT_ZONE_TABLE{};
  if (SZL::table.count < 0) SZL::table.count = 0;
  if (SZL::table.count > COURTEVAL_SHOT_ZONES) SZL::table.count = COURTEVAL_SHOT_ZONES;
}

int32_t CourtEval_IsPointInShotZone(const COURTEVAL_SHOT_ZONE* zone, float x, float z) {
  if (!zone) return 0;
  const bool on_basket = x == 0.0f && z == SZL::kBasketZ;
  int32_t count = 0;
  const int32_t n = zone->element_count < 0                              ? 0
                    : zone->element_count > COURTEVAL_SHOT_ZONE_ELEMENTS ? COURTEVAL_SHOT_ZONE_ELEMENTS
                                                                         : zone->element_count;
  for (int32_t i = 0; i < n && !on_basket; ++i) {
    const COURTEVAL_SHOT_ZONE_ELEMENT& e = zone->elements[i];
    if (e.kind == 0 ? SZL::SectorHolds(e.values, x, z) : e.kind == 1 && SZL::EdgeCrossed(e.values, x, z)) ++count;
  }
  const bool odd = (count & 1) != 0;
  return (zone->zone_id == 1 ? !odd : odd) ? 1 : 0;
}

int32_t CourtEval_FindShotZone(const COURTEVAL_SHOT_ZONE_TABLE* table, float x, float z, int32_t beyond) {
  if (!table) return -1;
  const int32_t n = table->count < 0 ? 0 : table->count > COURTEVAL_SHOT_ZONES ? COURTEVAL_SHOT_ZONES : table->count;
  for (int32_t walks = 0;;) {
    int32_t found = -1;
    for (int32_t i = 0; i < n && found < 0; ++i)
      if (CourtEval_IsPointInShotZone(&table->zones[i], x, z)) found = i;
    if (found < 0) return -1;
    const int32_t id = table->zones[found].zone_id;
    if (beyond || id < 10 || id > 14) return found;
    // A three-point zone for a point inside the arc: step toward the basket.
    if (walks++ >= SZL::kMaxWalks) return -1;
    const float dx = -x, dz = SZL::kBasketZ - z;
    const float d = std::sqrt(dx * dx + dz * dz);
    if (d > 0.0f) {
      const float step = std::fmin(SZL::kWalkStep, d) / d;
      x += dx * step;
      z += dz * step;
    }
  }
}

int32_t CourtEval_GetPointShotZone(const float point[4]) {
  if (!point) return 0;
  float x = point[0], z = point[2];
  SZL::Mirror(x, z);
  const int32_t beyond = Rules_IsPointBeyondArc(point, 0.0f);
  return SZL::ZoneIdAt(CourtEval_FindShotZone(&SZL::table, x, z, beyond));
}

int32_t CourtEval_GetActorShotZone(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0;
  float x = actor->physics->position[0], z = actor->physics->position[2];
  SZL::Mirror(x, z);
  return SZL::ZoneIdAt(CourtEval_FindShotZone(&SZL::table, x, z, Rules_IsActorBeyondArc(actor)));
}

void CourtEval_SetZoneSeams(const COURTEVAL_ZONE_SEAMS* seams) {
  SZL::seams = seams ? *seams : COURTEVAL_ZONE_SEAMS{};
}
const COURTEVAL_ZONE_SEAMS& CourtEval_GetZoneSeams() { return SZL::seams; }

float CourtEval_GetZoneTendencyBonus(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0.0f;
  const float* p = actor->physics->position;
  const float point[4] = {p[0], 0.0f, p[2], p[3]};
  const int32_t zone = CourtEval_GetPointShotZone(point);
  if (!zone || !SZL::seams.GameType_GetZoneTendency) return 0.0f;
  const int32_t t = SZL::seams.GameType_GetZoneTendency(actor, zone);
  const SZL::BONUS b = SZL::ZoneBonus(zone);
  return t == 2 ? b.hot : t == 0 ? b.cold : 0.0f;
}
