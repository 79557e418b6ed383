// Axis-aligned box tests of points and segments in court space.
#pragma once
#include <cstdint>

// 1 when the point lies inside [lo - margin, hi + margin] on x, y and z.
int32_t Anim_IsPointInBox(const float point[4], const float lo[4], const float hi[4], float margin);
// 1 when the segment from a to b crosses the box (y ignored unless
// test_height is set); entry gets the crossing point nearest a (a itself
// when a lies inside), with a's w.
int32_t Anim_ClipSegmentToBox(const float a[4], const float b[4], const float lo[4], const float hi[4],
                              int32_t test_height, float entry[4]);
