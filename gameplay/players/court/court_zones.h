// The court's zone spots that defensive zone positions blend between: 41
// stored rectangles (indices 0..40), each with the enclosing ellipse through
// its corners grown by 91.44, filled at every game start. Indices 41..71
// are not stored: zone k is zone k - 31 with its centre x negated, so the
// valid indices are 0..71. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t PLAYER_STORED_ZONES = 41;
constexpr int32_t PLAYER_COURT_ZONES = 72;
constexpr int32_t PLAYER_MIRROR_ZONE_OFFSET = 31;

struct PLAYER_COURT_ZONE {
  float centre_x;
  float centre_z;
  float half_width;        // along x
  float half_depth;        // along z
  float outer_half_width;  // the ellipse through the corners, + 91.44
  float outer_half_depth;
};
static_assert(sizeof(PLAYER_COURT_ZONE) == 24, "six floats");

// A zone record from its centre and half-axes: the outer half-axes are
// those of the ellipse through the corners, grown by 91.44, in single
// precision as s = sqrt(2 hd^2), outer depth s + 91.44, outer width
// s (hw / hd) + 91.44.
void Player_FillCourtZone(PLAYER_COURT_ZONE* out, float centre_x, float centre_z, float half_width, float half_depth);
// Fills the 41 stored zones (game start).
void Player_InitCourtZones();
// Copies zone 0..71 into out: 1, or 0 with out untouched for an index
// outside 0..71.
int32_t Player_GetCourtZone(PLAYER_COURT_ZONE* out, int32_t index);
