#include "gameplay/teamai/team_ai_geometry.h"

#include <cmath>

float TeamAI_EvalCurve2(const TEAMAI_CURVE2* c, float x) {
  // A segment of no length is a step: its first value up to x0, then its second.
  if (c->x1 == c->x0) return x <= c->x0 ? c->y0 : c->y1;
  float y = c->y0 + (c->y1 - c->y0) * (x - c->x0) / (c->x1 - c->x0);
  const float lo = std::fmin(c->y0, c->y1), hi = std::fmax(c->y0, c->y1);
  if (y < lo) y = lo;
  if (y > hi) y = hi;
  return y;
}

float TeamAI_EvalCurve3(const TEAMAI_CURVE3* c, float x) {
  const TEAMAI_CURVE2 segment =
      x < c->x1 ? TEAMAI_CURVE2{c->x0, c->x1, c->y0, c->y1} : TEAMAI_CURVE2{c->x1, c->x2, c->y1, c->y2};
  return TeamAI_EvalCurve2(&segment, x);
}

int TeamAI_ClosestPointOnSegment(KZVECTOR4* out, const KZVECTOR4* p, const KZVECTOR4* a, const KZVECTOR4* b) {
  const float dx = b->x - a->x, dy = b->y - a->y, dz = b->z - a->z, dw = b->w - a->w;
  const float len2 = dx * dx + dy * dy + dz * dz;
  const float t = len2 > 0.0f ? ((p->x - a->x) * dx + (p->y - a->y) * dy + (p->z - a->z) * dz) / len2 : 0.0f;
  if (t <= 0.0f) {
    *out = *a;
    return 0;
  }
  if (t >= 1.0f) {
    *out = *b;
    return 0;
  }
  *out = {a->x + t * dx, a->y + t * dy, a->z + t * dz, a->w + t * dw};
  return 1;
}

int TeamAI_IntersectLineCircle(const KZVECTOR4* c, const KZVECTOR4* p, float r, const KZVECTOR4* q, float* t1,
                               float* t2) {
  const float dx = q->x - p->x, dz = q->z - p->z;
  const float a = dx * dx + dz * dz;
  if (a == 0.0f) return 0;
  const float fx = p->x - c->x, fz = p->z - c->z;
  const float b = 2.0f * (fx * dx + fz * dz);
  const float k = fx * fx + fz * fz - r * r;
  const float disc = b * b - 4.0f * a * k;
  if (disc < 0.0f) return 0;
  const float root = std::sqrt(disc);
  *t1 = (-b - root) / (2.0f * a);
  *t2 = (-b + root) / (2.0f * a);
  return 1;
}
