// The team AI's small geometric helpers that the collision queries, the
// actor sizes and the steering use: clamped two- and three-knot curves, the
// closest point of a segment and the crossings of a planar line with a
// circle.
#pragma once

#include "engine/math/matrix.h"

struct TEAMAI_CURVE2 {
  float x0, x1, y0, y1;
};

struct TEAMAI_CURVE3 {
  float x0, x1, x2, y0, y1, y2;
};

// The line through (x0, y0) and (x1, y1) at x, clamped to the range of y0 and y1.
float TeamAI_EvalCurve2(const TEAMAI_CURVE2* curve, float x);
// Below x1 the first segment's line, from x1 on the second's, each clamped
// to the range of its two y values.
float TeamAI_EvalCurve3(const TEAMAI_CURVE3* curve, float x);
// 1 and out = a + t (b - a) when the projection t of p lies strictly inside
// (0, 1); otherwise 0 and out = the nearer end (a for a segment of no length).
int TeamAI_ClosestPointOnSegment(KZVECTOR4* out, const KZVECTOR4* p, const KZVECTOR4* a, const KZVECTOR4* b);
// 1 when the planar (x, z) line p + t (q - p) crosses the circle |X - c| = r,
// with t1 <= t2 (equal for a tangent); 0 for a segment of no length or no crossing.
int TeamAI_IntersectLineCircle(const KZVECTOR4* c, const KZVECTOR4* p, float r, const KZVECTOR4* q, float* t1,
                               float* t2);
