#include "camera/core/occlusion.h"

#include <cmath>

#include "camera/core/camera_math.h"
#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/stages/focus_stages.h"

namespace occlusion_local {

struct P2 {
  float x, y;
};
struct P3 {
  float x, y, z;  // across, up, depth
};

const CAMERA_SERVICES& Sv() { return Camera_GetServices(); }

float Dot(const KZVECTOR4& a, const KZVECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
KZVECTOR4 Sub(const KZVECTOR4& a, const KZVECTOR4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }

struct FRAME {
  KZVECTOR4 eye, right, up, forward;
  P3 Project(const KZVECTOR4& q) const {
    const KZVECTOR4 d = Sub(q, eye);
    return {Dot(d, right), Dot(d, up), Dot(d, forward)};
  }
};

KZVECTOR4 BodyPoint(const CAMERA_GAME_OBJECT* o, int32_t point) {
  KZVECTOR4 p{0.0f, 0.0f, 0.0f, 1.0f};
  if (Sv().Overlay_GetObjectPoint) Sv().Overlay_GetObjectPoint(o, point, &p);
  return p;
}

// The subject's sample points in the frame's (x, y) and the depth of its
// body point 0.
int32_t Camera_ProjectActorPoints(int32_t set, const CAMERA_GAME_OBJECT* subject, const FRAME& f, float distance, P2* out,
                     float* depth) {
  const float ds = f.Project(BodyPoint(subject, 0)).z;
  const float s = distance > 0.0f ? ds / distance : 0.0f;
  *depth = ds;
  int32_t n = 0;
  if (set >= 3) {
    for (int32_t point : {9, 10, 5, 6}) {
      const P3 q = f.Project(BodyPoint(subject, point));
      out[n++] = {q.x, q.y};
    }
  }
  if (set >= 2) {
    const P3 q = f.Project(BodyPoint(subject, 0));
    out[n++] = {q.x + 12.0f * s, q.y};
    out[n++] = {q.x - 12.0f * s, q.y};
  }
  if (set >= 1) {
    const P3 q = f.Project(BodyPoint(subject, 1));
    out[n++] = {q.x + 12.0f * s, q.y + 10.0f * s};
    out[n++] = {q.x - 12.0f * s, q.y + 10.0f * s};
  }
  const P3 q = f.Project(BodyPoint(subject, 2));
  for (const P2 o : {P2{0.0f, -5.0f}, P2{-8.0f, 5.0f}, P2{8.0f, 5.0f}, P2{0.0f, 10.0f}})
    out[n++] = {q.x + o.x * s, q.y + o.y * s};
  return n;
}

const CAMERA_GAME_OBJECT* Camera_FirstVisibleActor() {
  if (!Sv().Overlay_GetFirstActorObject) return nullptr;
  const CAMERA_GAME_OBJECT* o = Sv().Overlay_GetFirstActorObject();
  while (o && Sv().Overlay_GetObjectFlags && (Sv().Overlay_GetObjectFlags(o) & 1u))
    o = Sv().Overlay_GetNextActorObject ? Sv().Overlay_GetNextActorObject(o) : nullptr;
  return o;
}
const CAMERA_GAME_OBJECT* Camera_NextVisibleActor(const CAMERA_GAME_OBJECT* o) {
  do {
    o = Sv().Overlay_GetNextActorObject ? Sv().Overlay_GetNextActorObject(o) : nullptr;
  } while (o && Sv().Overlay_GetObjectFlags && (Sv().Overlay_GetObjectFlags(o) & 1u));
  return o;
}

int32_t InsideHull(const float* hull, int32_t count, float c, float e) {
  if (count < 3) return 0;
  for (int32_t k = 0; k < count; ++k) {
    const float xk = hull[2 * k], yk = hull[2 * k + 1];
    const int32_t j = (k + 1) % count;
    const float xj = hull[2 * j], yj = hull[2 * j + 1];
    if ((e - yk) * (xj - xk) - (c - xk) * (yj - yk) < 0.0f) return 0;
  }
  return 1;
}

// One actor against the sample points.
int32_t Covers(const CAMERA_GAME_OBJECT* actor, const FRAME& f, const P2* samples, int32_t n, float ds,
               float margin) {
  const P3 p0 = f.Project(BodyPoint(actor, 0));
  const P3 p2 = f.Project(BodyPoint(actor, 2));
  if (!(p0.z > 0.0f && p0.z < ds && ds > 0.0f)) return 0;
  P2 a{p2.x - p0.x, p2.y - p0.y};
  const float L = std::hypot(a.x, a.y);
  a = L > 0.0f ? P2{a.x / L, a.y / L} : P2{0.0f, 1.0f};
  const int32_t heading = Sv().Overlay_GetObjectHeading ? Sv().Overlay_GetObjectHeading(actor) : 0;
  const float theta = static_cast<float>(heading & 0xFFFF) * 6.2831853f / 65536.0f;
  const float facing = std::fabs(std::sin(theta) * f.forward.x + std::cos(theta) * f.forward.z);
  const float w = (30.0f + (56.0f - 30.0f) * facing) * 0.5f;
  const float m = (margin - 1.0f) * w;
  auto local = [&](P2 s, float negate) {
    const P2 q{s.x * p2.z / ds - p0.x, s.y * p2.z / ds - p0.y};
    const float c = q.x * -a.y + q.y * a.x;
    float e = q.x * a.x + q.y * a.y;
    if (negate && a.y < 0.0f) e = -e;
    return P2{c, e};
  };
  for (int32_t i = 0; i < n; ++i) {
    const P2 ce = local(samples[i], 1.0f);
    if (ce.x >= -(w + m) && ce.x < w + m && ce.y >= 0.0f && ce.y < L) return 1;
    if (ce.x >= -(15.0f + m) && ce.x < 15.0f + m && ce.y >= L && ce.y < L + 25.0f + m) return 1;
  }
  float hull[12];
  int32_t count = 0;
  for (int32_t point : {9, 10, 5, 6}) {
    const P3 q = f.Project(BodyPoint(actor, point));
    const P2 at = q.z == 0.0f ? P2{0.0f, 0.0f} : P2{q.x * p0.z / q.z - p0.x, q.y * p0.z / q.z - p0.y};
    hull[2 * count] = at.x * -a.y + at.y * a.x;
    hull[2 * count + 1] = at.x * a.x + at.y * a.y;
    ++count;
  }
  hull[8] = w;
  hull[9] = 0.0f;
  hull[10] = -w;
  hull[11] = 0.0f;
  count = Camera_ConvexHull2D(6, hull);
  Camera_GrowPolygon(hull, count, m);
  for (int32_t i = 0; i < n; ++i) {
    const P2 ce = local(samples[i], 1.0f);
    if (ce.y * a.y > 0.0f) continue;
    if (InsideHull(hull, count, ce.x, ce.y)) return 1;
  }
  return 0;
}

}  // namespace occlusion_local

namespace OCL = occlusion_local;

int32_t Camera_GetActorClass(const CAMERA_GAME_OBJECT* object) {
  return object && OCL::Sv().Overlay_GetObjectClass ? OCL::Sv().Overlay_GetObjectClass(object) : 0;
}

void Camera_GrowPolygon(float* p, int32_t count, float m) {
  if (!p || count <= 0 || m == 0.0f) return;
  float moved[64];
  if (count > 32) return;
  auto normal = [&](int32_t from, int32_t to) {
    const float dx = p[2 * to] - p[2 * from], dy = p[2 * to + 1] - p[2 * from + 1];
    const float l = std::hypot(dx, dy);
    return l > 0.0f ? OCL::P2{dy / l, -dx / l} : OCL::P2{0.0f, 0.0f};
  };
  for (int32_t k = 0; k < count; ++k) {
    const OCL::P2 a = normal((k + count - 1) % count, k);
    const OCL::P2 b = normal(k, (k + 1) % count);
    const float ab = a.x * b.x + a.y * b.y;
    moved[2 * k] = p[2 * k] + m * a.x + m * (1.0f - ab) * b.x;
    moved[2 * k + 1] = p[2 * k + 1] + m * a.y + m * (1.0f - ab) * b.y;
  }
  for (int32_t i = 0; i < 2 * count; ++i) p[i] = moved[i];
}

int32_t Camera_IsCoveredByActors(int32_t set, const CAMERA_GAME_OBJECT* subject, const KZVECTOR4* eye,
                                 const KZVECTOR4* right, const KZVECTOR4* up, const KZVECTOR4* forward, float distance,
                                 uint32_t class_mask, float margin) {
  if (!subject || !eye || !right || !up || !forward) return 0;
  const OCL::FRAME f{*eye, *right, *up, *forward};
  OCL::P2 samples[12];
  float ds = 0.0f;
  const int32_t n = OCL::Camera_ProjectActorPoints(set < 0 ? 0 : (set > 3 ? 3 : set), subject, f, distance, samples, &ds);
  for (const CAMERA_GAME_OBJECT* o = OCL::Camera_FirstVisibleActor(); o; o = OCL::Camera_NextVisibleActor(o)) {
    if (o == subject) continue;
    const int32_t c = Camera_GetActorClass(o);
    if (c < 0 || c > 31 || !(class_mask & (1u << c))) continue;
    if (OCL::Covers(o, f, samples, n, ds, margin)) return 1;
  }
  return 0;
}

int32_t Camera_IsSceneryBetween(const KZVECTOR4* point, const KZVECTOR4* eye) {
  const auto sweep = OCL::Sv().Actor_SweepTest;
  return point && eye && sweep && sweep(eye, point, 15.24f, 34u);
}

int32_t Camera_IsSubjectOccluded(const CAMERA_FOCUS* focus, const KZVECTOR4* eye, int32_t set, uint32_t class_mask) {
  if (!focus || !eye) return 0;
  const CAMERA_GAME_OBJECT* subject = focus->targets[0].object;
  if (!subject) return 0;
  const int32_t kind = focus->targets[0].kind;
  const auto online = OCL::Sv().Online_IsGameInProgress;
  if (online && online() && (kind == 2 || kind == 1190)) return 0;
  const KZVECTOR4 p = OCL::BodyPoint(subject, 1);
  const float d = std::sqrt(OCL::Dot(OCL::Sub(p, *eye), OCL::Sub(p, *eye)));
  if (d == 0.0f) return 0;
  const KZVECTOR4 world_up{0.0f, 1.0f, 0.0f, 0.0f};
  KZVECTOR4 right, up, forward;
  Camera_ComputeBasis(&p, eye, &world_up, &right, &up, &forward);
  return Camera_IsCoveredByActors(set, subject, eye, &right, &up, &forward, d, class_mask, focus->occlusion_margin) ||
         Camera_IsSceneryBetween(&p, eye);
}

int32_t Camera_IsObjectOccluded(const CAMERA_GAME_OBJECT* object, const KZVECTOR4* eye, int32_t sample_set,
                                uint32_t class_mask) {
  if (!object) return 0;
  // A focus stage of its own that follows the object.
  CAMERA_FOCUS focus;
  Camera_SetFocusObject(&focus, object);
  return Camera_IsSubjectOccluded(&focus, eye, sample_set, class_mask);
}

float Camera_GetFramePosition(const KZVECTOR4* point, float margin) {
  const CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  if (!c || !point) return 0.0f;
  const KZVECTOR4 F = c->pipeline.running.focus, E = c->pipeline.running.eye;
  KZVECTOR4 r, u, fw;
  Camera_ComputeBasis(&F, &E, &c->rolled_up, &r, &u, &fw);
  const KZVECTOR4 fe = OCL::Sub(F, E), pe = OCL::Sub(*point, E), pf = OCL::Sub(*point, F);
  const float d = std::sqrt(OCL::Dot(fe, fe));
  const float pl = std::sqrt(OCL::Dot(pe, pe));
  if (d == 0.0f || pl == 0.0f) return 0.0f;
  const float depth = std::fabs(OCL::Dot(pe, fw)) / d;
  const float behind = OCL::Dot(pe, fe) / (pl * d) >= 0.0f ? 0.0f : std::fabs(OCL::Dot(pf, fw)) / d + 1.0f;
  const float W = Camera_GetFrameWidth(c) * depth * (1.0f - margin);
  if (!(W > 0.0f)) return behind;
  return behind + std::fmax(2.0f * std::fabs(OCL::Dot(pf, r)) / W, 2.0f * std::fabs(OCL::Dot(pf, u)) / (W * 2.0f / 3.0f));
}
