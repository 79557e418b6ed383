#include "camera/core/camera_math.h"

#include <cmath>

#include "camera/core/camera_services.h"
#include "engine/math/angle.h"
#include "gameplay/rules/flow/match_clock.h"

namespace camera_math_local {

// The slope at an inner knot from the reciprocal slopes on either side: 0
// where they differ in sign (a reciprocal slope of 0 counts as non-negative).
float InnerSlope(float a, float b) {
  if (a < 0.0f) return b >= 0.0f ? 0.0f : 2.0f / (a + b);
  return b < 0.0f ? 0.0f : 2.0f / (a + b);
}

float Segment(float x, float xa, float ya, float sa, float xb, float yb, float sb) {
  const float h = xb - xa, delta = yb - ya;
  const float da = -2.0f * (sb + 2.0f * sa) / h + 6.0f * delta / (h * h);
  const float db = 2.0f * (2.0f * sb + sa) / h - 6.0f * delta / (h * h);
  const float d = (db - da) / (6.0f * h);
  const float c = (xb * da - xa * db) / (2.0f * h);
  const float b = (delta - c * (xb * xb - xa * xa) - d * (xb * xb * xb - xa * xa * xa)) / h;
  const float a = ya - b * xa - c * xa * xa - d * xa * xa * xa;
  return a + b * x + c * x * x + d * x * x * x;
}

float Degrees(float a, float b) {
  return static_cast<float>(static_cast<int32_t>(Util_Atan2Angle16(a, b))) * 0.0054931640625f;
}

// The output component a modifier writes: 0 x, 1 y, 2 z, -1 none.
int32_t Lane(int32_t component) {
  switch (component) {
    case 1:
    case 2:
    case 5:
    case 6:
      return 0;
    case 3:
      return 1;
    case 4:
      return 2;
    default:
      return -1;
  }
}

float& LaneOf(KZVECTOR4* v, int32_t lane) { return lane == 0 ? v->x : lane == 1 ? v->y : v->z; }
float LaneOf(const KZVECTOR4* v, int32_t lane) { return lane == 0 ? v->x : lane == 1 ? v->y : v->z; }

float Cross(const float* o, const float* u, const float* v) {
  return (u[0] - o[0]) * (v[1] - o[1]) - (u[1] - o[1]) * (v[0] - o[0]);
}

void Swap(float* points, int32_t i, int32_t j) {
  const float x = points[2 * i], y = points[2 * i + 1];
  points[2 * i] = points[2 * j];
  points[2 * i + 1] = points[2 * j + 1];
  points[2 * j] = x;
  points[2 * j + 1] = y;
}

CAMERA_FOCUS_OVERRIDE focus_override = nullptr;

int32_t FacingDifference(int32_t heading, const CAMERA_GAME_OBJECT* object, const KZVECTOR4* point) {
  KZVECTOR4 p{0.0f, 0.0f, 0.0f, 1.0f};
  if (const auto get = Camera_GetServices().Overlay_GetObjectPoint) get(object, 0, &p);
  const int32_t to = static_cast<int32_t>(Util_Atan2Angle16(point->x - p.x, point->z - p.z));
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(heading - to)));
  return d < 0 ? -d : d;
}

}  // namespace camera_math_local

float Camera_EvalSpline4(float x, const float* k) {
  using namespace camera_math_local;
  const float x0 = k[0], y0 = k[1], x1 = k[2], y1 = k[3], x2 = k[4], y2 = k[5], x3 = k[6], y3 = k[7];
  if (x < x1 && y0 == y1) return y0;
  if (x > x2 && y2 == y3) return y2;
  if (y1 == y2) return y1;
  const float r01 = y1 == y0 ? 0.0f : (x1 - x0) / (y1 - y0);
  const float r12 = (x2 - x1) / (y2 - y1);
  const float r23 = y3 == y2 ? 0.0f : (x3 - x2) / (y3 - y2);
  if (x < x1) {
    const float s1 = InnerSlope(r01, r12);
    const float s0 = 3.0f * (y1 - y0) / (2.0f * (x1 - x0)) - s1 / 2.0f;
    return Segment(x, x0, y0, s0, x1, y1, s1);
  }
  if (x > x2) {
    const float s2 = InnerSlope(r12, r23);
    const float s3 = 3.0f * (y3 - y2) / (2.0f * (x3 - x2)) - s2 / 2.0f;
    return Segment(x, x2, y2, s2, x3, y3, s3);
  }
  return Segment(x, x1, y1, InnerSlope(r01, r12), x2, y2, InnerSlope(r12, r23));
}

float Camera_EvalCurve3(const CAMERA_CURVE3* c, float t) {
  if (t < 0.5f) {
    const float knots[8] = {0.5f, c->c1, 0.0f, c->c0, 0.5f, c->c1, 1.0f, c->c2};
    return Camera_EvalSpline4(t, knots);
  }
  const float knots[8] = {0.0f, c->c0, 0.5f, c->c1, 1.0f, c->c2, 0.5f, c->c1};
  return Camera_EvalSpline4(t, knots);
}

float Camera_NormaliseInput(int32_t selector, const KZVECTOR4* v, float from, float to) {
  using namespace camera_math_local;
  float u;
  switch (selector) {
    case 0:
      return 1.0f;
    case 1:
    case 2:
      u = v->x;
      break;
    case 3:
      u = v->y;
      break;
    case 4:
      u = v->z;
      break;
    case 5:
      u = Degrees(v->z, v->x);
      break;
    case 6:
      u = Degrees(v->x, v->z);
      break;
    default:
      u = 0.0f;
      break;
  }
  if (from == to) to += 1.0f;
  const float t = from > to ? 1.0f - (u - to) / (from - to) : (u - from) / (to - from);
  return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

void Camera_ApplyValueModifier(const CameraValueModifier* m, const KZVECTOR4* input, KZVECTOR4* output) {
  using namespace camera_math_local;
  if (!m || !m->enabled) return;
  const float t1 = Camera_NormaliseInput(m->input1, input, m->range1_start, m->range1_end);
  const float t2 = Camera_NormaliseInput(m->input2, input, m->range2_start, m->range2_end);
  const float g = Camera_EvalCurve3(&m->curve, t1 * t2);
  const int32_t lane = Lane(m->component);
  if (lane < 0) return;
  float& o = LaneOf(output, lane);
  switch (m->operation) {
    case 0:
      o = g;
      break;
    case 1:
      o = LaneOf(input, lane) + g;
      break;
    case 2:
      o = o + g;
      break;
    case 3:
      o = o * g;
      break;
    case 4:
      o = o < g ? o : g;
      break;
    case 5:
      o = o > g ? o : g;
      break;
    default:
      break;
  }
}

void Camera_ApplyValueModifierScalar(const CameraValueModifier* m, const KZVECTOR4* input, float* s) {
  KZVECTOR4 v{*s, *s, *s, 1.0f};
  Camera_ApplyValueModifier(m, input, &v);
  if (!m) return;
  switch (m->component) {
    case 1:
    case 2:
      *s = v.x;
      break;
    case 3:
      *s = v.y;
      break;
    case 4:
      *s = v.z;
      break;
    default:
      // 0 writes nothing; 5 and 6 name an angle of the vector, which a
      // single value does not take.
      break;
  }
}

int32_t Camera_ConvexHull2D(int32_t count, float* points) {
  using namespace camera_math_local;
  if (!points || count <= 0) return count < 0 ? 0 : count;
  for (int32_t i = 1; i < count; ++i)
    if (points[2 * i] < points[0]) Swap(points, 0, i);
  if (count <= 1) return count;
  for (int32_t j = 1; j < count; ++j) {
    const float a[2] = {points[2 * (j - 1)], points[2 * (j - 1) + 1]};
    for (int32_t k = j + 1; k < count; ++k)
      if (Cross(a, &points[2 * j], &points[2 * k]) < 0.0f) Swap(points, j, k);
    if (Cross(a, &points[2 * j], &points[0]) < 0.0f) return j;
  }
  return count;
}

void Camera_ClampPointToBox(KZVECTOR4* p, const CAMERA_CLAMP_BOX* b) {
  if (!p || !b || !b->enabled) return;
  p->x = std::fmin(std::fmax(p->x, b->x_min), b->x_max);
  p->y = std::fmin(std::fmax(p->y, b->y_min), b->y_max);
  p->z = std::fmin(std::fmax(p->z, b->z_min), b->z_max);
}

int32_t Camera_HeadingTo(const KZVECTOR4* from, const KZVECTOR4* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to->x - from->x, to->z - from->z));
}

int32_t Camera_GetFacingDifference(const CAMERA_GAME_OBJECT* object, const KZVECTOR4* point) {
  if (!object || !point) return 0;
  const auto heading = Camera_GetServices().Overlay_GetObjectHeading;
  return camera_math_local::FacingDifference(heading ? heading(object) : 0, object, point);
}

int32_t Camera_GetPredictedFacingDifference(const CAMERA_GAME_OBJECT* object, const KZVECTOR4* point,
                                            float seconds) {
  if (!object || !point || !(seconds > 0.0f)) return 0;
  const auto heading = Camera_GetServices().Overlay_GetPredictedObjectHeading;
  return camera_math_local::FacingDifference(heading ? heading(object, seconds) : 0, object, point);
}

float Camera_GetEventHistoryTime(const CAMERA_EVENT_HISTORY* history, int32_t event, float offset) {
  if (!history) return -1.0f;
  if (event < 0 || !history->event_time) return 0.0f;
  const float t = history->event_time(history, event);
  if (t < 0.0f) return t;
  const float r = std::fmax(0.0f, t + offset);
  return r > history->length ? history->length : r;
}

float Camera_GetSideFactor(int32_t mirror_switch, int32_t side_mode, int32_t flip_switch,
                           int32_t camera_attack_direction) {
  float f = mirror_switch && side_mode == 4 ? -1.0f : 1.0f;
  if (flip_switch && Rules_GetOffenceDirection() < 0 && camera_attack_direction <= 0) f = -f;
  return f;
}

void Camera_SetFocusTargetOverride(CAMERA_FOCUS_OVERRIDE override_target) {
  camera_math_local::focus_override = override_target;
}
CAMERA_FOCUS_OVERRIDE Camera_GetFocusTargetOverride() { return camera_math_local::focus_override; }
