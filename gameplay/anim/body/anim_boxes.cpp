#include "gameplay/anim/body/anim_boxes.h"

#include <utility>

int32_t Anim_IsPointInBox(const float point[4], const float lo[4], const float hi[4], float margin) {
  for (int i = 0; i < 3; ++i)
    if (point[i] < lo[i] - margin || point[i] > hi[i] + margin) return 0;
  return 1;
}

int32_t Anim_ClipSegmentToBox(const float a[4], const float b[4], const float lo[4], const float hi[4],
                              int32_t test_height, float entry[4]) {
  float t0 = 0.0f, t1 = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (i == 1 && !test_height) continue;
    const float d = b[i] - a[i];
    if (d == 0.0f) {
      if (a[i] < lo[i] || a[i] > hi[i]) return 0;
      continue;
    }
    float ta = (lo[i] - a[i]) / d, tb = (hi[i] - a[i]) / d;
    if (ta > tb) std::swap(ta, tb);
    if (ta > t0) t0 = ta;
    if (tb < t1) t1 = tb;
    if (t0 > t1) return 0;
  }
  if (entry) {
    for (int i = 0; i < 3; ++i) entry[i] = a[i] + t0 * (b[i] - a[i]);
    entry[3] = a[3];
  }
  return 1;
}
