#include "engine/math/point_table.h"

float Util_EvalPointTable(const float* points, int32_t count, float x) {
  if (!points || count <= 0) return 0.0f;
  if (x <= points[0]) return points[1];
  if (x >= points[2 * (count - 1)]) return points[2 * (count - 1) + 1];
  // points[lo].x < x < points[hi].x throughout.
  int32_t lo = 0;
  int32_t hi = count - 1;
  while (hi - lo > 1) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (points[2 * mid] <= x)
      lo = mid;
    else
      hi = mid;
  }
  const float x0 = points[2 * lo], y0 = points[2 * lo + 1];
  const float x1 = points[2 * hi], y1 = points[2 * hi + 1];
  if (x1 == x0) return y1;
  return y0 + (y1 - y0) * ((x - x0) / (x1 - x0));
}
