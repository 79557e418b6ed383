// Piecewise-linear curves given as tables of (x, y) float pairs sorted by x.
// Outside the table the end values hold; inside, the segment is found by
// binary search and interpolated linearly. An empty table (or null) is 0.
#pragma once
#include <cstdint>

float Util_EvalPointTable(const float* points, int32_t count, float x);
