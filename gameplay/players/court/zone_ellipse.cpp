#include "gameplay/players/court/zone_ellipse.h"

int32_t Player_GetZoneEllipse(PLAYER_ZONE_ELLIPSE* out, const GAME_ACTOR* player, const float centre[4],
                              const float extents[4], int32_t size) {
  if (!out) return 0;
  *out = PLAYER_ZONE_ELLIPSE{};
  if (!player || !centre || !extents || size < 0 || size >= PLAYER_ZONE_NONE) return 0;
  // A record never blended toward a spot has no extent: no zone.
  if (!(extents[0] > 0.0f) || !(extents[2] > 0.0f)) return 0;
  for (int32_t i = 0; i < 4; ++i) out->centre[i] = centre[i], out->extents[i] = extents[i];
  out->size = size;
  return 1;
}

void Player_ScaleZoneEllipse(PLAYER_ZONE_ELLIPSE* record, float scale) {
  if (!record) return;
  record->extents[0] *= scale;
  record->extents[2] *= scale;
}

void Player_MirrorPoint(float out[4], const float point[4]) {
  if (!out || !point) return;
  out[0] = -point[0];
  out[1] = -point[1];
  out[2] = point[2];
  out[3] = point[3];
}
