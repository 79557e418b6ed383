// The court-side zones the run-off and side-zone tests read, cached once at
// the end of the game-start table resolution from the collision world: the
// first two shapes of kind 1 are the two side zones (their solid bounds are
// referenced, not copied; the shapes belong to their sets for the match),
// and the first shape of kind 3 gives the court-side box: its z bounds, its
// inner x edge (the side facing the court; its sign is the court side the
// box stands on) and its top height. Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

constexpr int32_t ANIM_SIDE_ZONES = 2;

struct ANIM_COURT_ZONES {
  int32_t side_zone_count;
  const KZVECTOR4* side_zone_min[ANIM_SIDE_ZONES];
  const KZVECTOR4* side_zone_max[ANIM_SIDE_ZONES];
  float box_lower_z;
  float box_upper_z;
  float box_inner_x;
  float box_height;
};

void Anim_CacheCourtZones();
const ANIM_COURT_ZONES* Anim_GetCourtZones();
