#include "gameplay/anim/services/corridor_test.h"

#include <cmath>

int32_t Util_IsInCorridor(const float from[4], const float to[4], const float point[4], float parameter,
                          float* out_distance) {
  const float dx = to[0] - from[0], dz = to[2] - from[2];
  const float length = std::sqrt(dx * dx + dz * dz);
  const float px = point[0] - from[0], pz = point[2] - from[2];
  const float along = length > 0.0f ? (px * dx + pz * dz) / length : 0.0f;
  if (out_distance) *out_distance = along > 0.0f ? along : 0.0f;
  if (length <= 0.0f || along <= 0.0f) return 0;
  const float side = std::fabs(px * dz - pz * dx) / length;
  return side <= along * parameter * 0.5f ? 1 : 0;
}
