// The ellipse of a player's defensive zone as a record of its own, taken
// from the values of his matchup record: centre and half-axes as court
// points (x, y, z, w; y 0 on the floor), and the zone's size (the record's
// spot id: 72 or more names no zone). Pure reads and copies. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t PLAYER_ZONE_NONE = 72;

struct PLAYER_ZONE_ELLIPSE {
  float centre[4];
  float extents[4];  // half-axes along x and z
  int32_t size;
};

// 1 with the ellipse filled, 0 (out zeroed) without a player, with a size
// of 72 or more, or with a half-axis that is not above 0.
int32_t Player_GetZoneEllipse(PLAYER_ZONE_ELLIPSE* out, const GAME_ACTOR* player, const float centre[4],
                              const float extents[4], int32_t size);
// Both half-axes times the scale.
void Player_ScaleZoneEllipse(PLAYER_ZONE_ELLIPSE* record, float scale);
// A copy of the court point with its first two coordinates negated.
void Player_MirrorPoint(float out[4], const float point[4]);
