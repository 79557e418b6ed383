/*
 * Turns a fixed list of floor rectangles into zone records with an enclosing ellipse each, and
 * hands out copies by index. Player_InitCourtZones must run before the first Player_GetCourtZone:
 * until then the shared table is all zeros, and a lookup still reports success. Mirrored zones
 * take no storage, since the lookup derives them from a stored zone on the way out.
 */
#include "gameplay/players/court/court_zones.h"

#include <cmath>

namespace court_zones_local {

constexpr float kGrowth = 91.44f;

// Centre x, centre z, half-width, half-depth; the outer half-axes are
// computed at start-up.
constexpr float kStored[PLAYER_STORED_ZONES][4] = {
    {0.00f, 891.54f, 243.84f, 160.02f},      {0.00f, 1242.06f, 243.84f, 190.50f},
    {0.00f, 1066.80f, 243.84f, 175.26f},     {0.00f, 670.56f, 243.84f, 182.88f},
    {0.00f, 762.00f, 243.84f, 91.44f},       {0.00f, 1173.48f, 243.84f, 259.08f},
    {0.00f, -716.28f, 762.00f, 238.76f},     {0.00f, 716.28f, 762.00f, 238.76f},
    {0.00f, -238.76f, 762.00f, 238.76f},     {0.00f, 1193.80f, 762.00f, 238.76f},
    {-502.92f, 830.58f, 259.08f, 220.98f},   {-407.67f, 830.58f, 163.83f, 220.98f},
    {-563.88f, 1242.06f, 198.12f, 190.50f},  {-121.92f, 830.58f, 121.92f, 220.98f},
    {-182.88f, 1242.06f, 182.88f, 190.50f},  {-121.92f, 1066.80f, 121.92f, 175.26f},
    {-407.67f, 670.56f, 163.83f, 182.88f},   {-381.00f, 670.56f, 381.00f, 182.88f},
    {-285.75f, 1173.48f, 285.75f, 259.08f},  {-407.67f, 1173.48f, 163.83f, 259.08f},
    {-407.67f, 1280.16f, 163.83f, 152.40f},  {-259.08f, -955.04f, 259.08f, 477.52f},
    {-259.08f, 477.52f, 259.08f, 477.52f},   {-533.40f, -477.52f, 228.60f, 477.52f},
    {-259.08f, 477.52f, 259.08f, 477.52f},   {-228.60f, 868.68f, 533.40f, 563.88f},
    {-228.60f, 1143.00f, 533.40f, 289.56f},  {-259.08f, -793.50f, 259.08f, 238.50f},
    {-259.08f, 55.62f, 259.08f, 238.50f},    {-228.60f, -466.00f, 533.40f, 239.00f},
    {-228.60f, 533.12f, 533.40f, 239.00f},   {-381.00f, -466.00f, 381.00f, 239.00f},
    {-381.00f, 533.12f, 381.00f, 239.00f},   {-228.60f, -38.50f, 533.40f, 238.50f},
    {-228.60f, 1010.62f, 533.40f, 238.50f},  {-640.08f, -1193.80f, 121.92f, 238.76f},
    {-640.08f, 55.88f, 121.92f, 238.76f},    {-533.40f, -563.88f, 228.60f, 563.88f},
    {-533.40f, 1112.52f, 228.60f, 563.88f},  {228.60f, -792.48f, 533.40f, 335.28f},
    {228.60f, 883.92f, 533.40f, 335.28f},
};

PLAYER_COURT_ZONE zones[PLAYER_STORED_ZONES] = {};

}  // namespace court_zones_local

// The ellipse keeps the rectangle's width-to-depth ratio, so half_depth must not be zero. For
// half-axes 243.84 and 91.44, s is about 129.32, which gives an outer depth of 220.76 and an outer
// width of 129.32 * 2.667 + 91.44, about 436.28.
void Player_FillCourtZone(PLAYER_COURT_ZONE* out, float centre_x, float centre_z, float half_width, float half_depth) {
  if (!out) return;
  const float s = std::sqrt(2.0f * half_depth * half_depth);
  *out = {centre_x, centre_z, half_width, half_depth, s * (half_width / half_depth) + court_zones_local::kGrowth,
          s + court_zones_local::kGrowth};
}

void Player_InitCourtZones() {
  for (int32_t i = 0; i < PLAYER_STORED_ZONES; ++i) {
    const float* r = court_zones_local::kStored[i];
    Player_FillCourtZone(&court_zones_local::zones[i], r[0], r[1], r[2], r[3]);
  }
}

int32_t Player_GetCourtZone(PLAYER_COURT_ZONE* out, int32_t index) {
  if (!out || index < 0 || index >= PLAYER_COURT_ZONES) return 0;
  if (index < PLAYER_STORED_ZONES) {
    *out = court_zones_local::zones[index];
    return 1;
  }
  *out = court_zones_local::zones[index - PLAYER_MIRROR_ZONE_OFFSET];
  // Only the caller's copy is flipped, so the table stays as filled. Index 41 reads zone 10 and
  // turns its centre x from -502.92 to 502.92. Zones 0 to 9 lie on x = 0 and need no mirror.
  out->centre_x = -out->centre_x;
  return 1;
}
