#include "gameplay/anim/courtside/court_side_zones.h"

#include "gameplay/actors/collision/collision_world.h"

namespace court_side_zones_local {
ANIM_COURT_ZONES zones{};
constexpr uint16_t kSideZoneMask = 1u << 1;
constexpr uint16_t kCourtSideBoxMask = 1u << 3;
}  // namespace court_side_zones_local

namespace CSZ = court_side_zones_local;

void Anim_CacheCourtZones() {
  ANIM_COURT_ZONES& z = CSZ::zones;
  z.side_zone_count = 0;
  for (int32_t k = 0; k < ANIM_SIDE_ZONES; ++k) z.side_zone_min[k] = z.side_zone_max[k] = nullptr;
  COLLISION_WORLD_ITERATOR it{};
  for (int ok = Actor_FirstWorldItem(&it, CSZ::kSideZoneMask); ok && z.side_zone_count < ANIM_SIDE_ZONES;
       ok = Actor_NextWorldItem(&it, CSZ::kSideZoneMask)) {
    if (it.state != COLLISION_ITEM_SHAPE || !it.shape) continue;
    z.side_zone_min[z.side_zone_count] = &it.shape->solid_min;
    z.side_zone_max[z.side_zone_count] = &it.shape->solid_max;
    ++z.side_zone_count;
  }
  z.box_lower_z = z.box_upper_z = z.box_inner_x = z.box_height = 0.0f;
  COLLISION_WORLD_ITERATOR box{};
  for (int ok = Actor_FirstWorldItem(&box, CSZ::kCourtSideBoxMask); ok;
       ok = Actor_NextWorldItem(&box, CSZ::kCourtSideBoxMask)) {
    if (box.state != COLLISION_ITEM_SHAPE || !box.shape) continue;
    const COLLISION_SHAPE* s = box.shape;
    z.box_lower_z = s->solid_min.z;
    z.box_upper_z = s->solid_max.z;
    z.box_inner_x = s->solid_min.x > 0.0f ? s->solid_min.x : s->solid_max.x;
    z.box_height = s->solid_max.y;
    break;
  }
}

const ANIM_COURT_ZONES* Anim_GetCourtZones() { return &CSZ::zones; }
