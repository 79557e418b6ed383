/*
 * Finds where a moving ball first meets the backboard or the hoop, moves an overlapping ball out
 * of them, and answers nearness and passing tests. The two compound sweeps build their shapes from
 * the constants below, run the single-shape sweeps on them and let BEST keep the earliest contact,
 * which Finish mirrors to the caller's side and gives a unit normal. Functions that take a ball
 * state hold its position in both centimetres and metres, so the metre copy must be updated after
 * a move. The ball radius comes from Ball_GetRadius at the time of the call.
 */
#include "gameplay/ball/physics/rim_geometry.h"

#include <cfloat>
#include <initializer_list>
#include <cmath>
#include <initializer_list>

#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/physics/ball_physics.h"

namespace rim_geometry_local {
// The middle and half values are derived from the edges and must change with them: (270.256 +
// 371.602) / 2 gives the middle height 320.929, and 371.602 - 320.929 the half height 50.673.
constexpr float kBoardHalfX = 86.868f;
constexpr float kBoardBottom = 270.256f;
constexpr float kBoardTop = 371.602f;
constexpr float kBoardMidY = 320.929f;
constexpr float kBoardHalfY = 50.673f;
constexpr float kBoardFront = 1310.64f;
constexpr float kBoardBack = 1315.466f;
constexpr float kBoardMidZ = 1313.053f;
constexpr float kBoardHalfZ = 2.413f;
// The bracket is a plate tilted by 2 degrees. Its half length times the cosine is 6.9374, so in z
// it runs from 1296.765, the back of the ring, to 1310.64, the board front.
constexpr float kBracketSin = 0.0348995f;
constexpr float kBracketCos = 0.9993908f;
constexpr float kBracketY = 289.80224f;
constexpr float kBracketZ = 1303.7026f;
constexpr float kBracketHalfU = 7.239f;
constexpr float kBracketHalfV = 6.9416676f;
constexpr float kRimBackEdgeZ = 1296.7651f;
constexpr float kPassLow = 244.79248f;
constexpr float kPassHigh = 285.81348f;
constexpr float kInnerNear = 19.717001f;
constexpr float kInnerFar = 21.717001f;
// The court-side edge of the rim: RIM_CENTRE_Z - RIM_OUTER_RADIUS = 1274.445 - 22.9235.
constexpr float kApproachZ = 1251.5215f;
// Below this |f'(t)| a Newton step would divide by almost nothing.
constexpr float kFlatSlope = 1e-6f;

// The fourth components count too. Differences of points must therefore have equal w in both
// points, or the w difference would enter the distances.
float Dot(const float a[4], const float b[4]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3]; }
void Set(float o[4], float x, float y, float z, float w) {
  o[0] = x;
  o[1] = y;
  o[2] = z;
  o[3] = w;
}
void At(float o[4], const float s[4], const float d[4], float t) {
  for (int32_t i = 0; i < 4; ++i) o[i] = s[i] + t * d[i];
}
void Copy(float o[4], const float a[4]) {
  for (int32_t i = 0; i < 4; ++i) o[i] = a[i];
}
float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }
bool InUnit(float t) { return t >= 0.0f && t <= 1.0f; }

// The sweep's root of a t² + 2 b t + c among [0, 1].
int32_t Root(float a, float b, float c, float* t) {
  float r[2];
  const int32_t n = Util_SolveQuadratic(r, a, 2.0f * b, c);
  if (n <= 0) return 0;
  int32_t ok = InUnit(r[0]);
  float best = r[0];
  // The second root wins when the first is out of range or not earlier. Roots -0.2 and 0.4, from a
  // start inside the shape, give 0.4.
  if (n > 1 && (!ok || r[1] <= r[0]) && InUnit(r[1])) {
    best = r[1];
    ok = 1;
  }
  if (!ok) return 0;
  *t = best;
  return 1;
}

BALL_RECTANGLE Rect(float cx, float cy, float cz, const float u[3], const float v[3], const float n[3], float hu,
                    float hv, uint32_t flags) {
  BALL_RECTANGLE r{};
  Set(r.centre, cx, cy, cz, 1.0f);
  Set(r.u, u[0], u[1], u[2], 0.0f);
  Set(r.v, v[0], v[1], v[2], 0.0f);
  Set(r.normal, n[0], n[1], n[2], 0.0f);
  r.half_u = hu;
  r.half_v = hv;
  r.flags = flags;
  return r;
}
BALL_EDGE Edge(float x, float y, float z, float ax, float ay, float az, float r, float h, uint32_t flags) {
  BALL_EDGE e{};
  Set(e.point, x, y, z, 1.0f);
  Set(e.axis, ax, ay, az, 0.0f);
  e.radius = r;
  e.half_length = h;
  e.flags = flags;
  return e;
}

// The closest of the sweeps offered. A sweep writes its time through a
// pointer, so each is called before its offer: as arguments of one call the
// two would be evaluated in no set order, and the offer could take the time
// of the sweep before.
struct BEST {
  float t = FLT_MAX;
  float point[4] = {};
  float normal[4] = {};
  uint32_t flags = 0;
  int32_t hit = 0;
  void Offer(int32_t ok, float t_, const float p[4], const float n[4], uint32_t f) {
    // The strict comparison keeps the earlier offer at equal times, so the order of the offers
    // decides ties. A NaN time is refused as well.
    if (!ok || !(t_ < t)) return;
    t = t_;
    Copy(point, p);
    Copy(normal, n);
    flags = f;
    hit = 1;
  }
};

// Works on copies, so either output may be null. The torus sweep hands in a normal of about the
// tube radius in length, hence the division here; a zero normal stays zero.
void Finish(const BEST& b, const float d_side, float point[4], float normal[4]) {
  float p[4], n[4];
  Copy(p, b.point);
  Copy(n, b.normal);
  if (d_side < 0.0f) {
    p[2] = -p[2];
    n[2] = -n[2];
  }
  const float len = std::sqrt(Dot(n, n));
  if (len > 0.0f)
    for (float& c : n) c /= len;
  if (point) Copy(point, p);
  if (normal) Copy(normal, n);
}

// Only the tube grows by the ball radius; the ring radius stays, since the ball centre keeps its
// distance from the ring's centre line.
BALL_TORUS RimTorus(float l) {
  BALL_TORUS t{};
  Set(t.centre, 0.0f, RIM_CENTRE_Y, RIM_CENTRE_Z, 1.0f);
  t.ring_radius = RIM_RING_RADIUS;
  t.tube_radius = RIM_TUBE_RADIUS + l;
  return t;
}

// Board box tests on the ball centre in centimetres, z mirrored to +z.
bool InsideBoard(const float p[4], float l, float x_widen, float y_low, float y_high) {
  const float z = std::fabs(p[2]);
  // The depth is widened by the ball radius here, while the caller sets the margins in x and y.
  // The comparisons are strict, so a ball exactly on a limit is outside.
  return z > kBoardFront - l && z < kBoardBack + l && std::fabs(p[0]) < kBoardHalfX + x_widen && p[1] > y_low &&
         p[1] < y_high;
}

float HoopDistance(const float p[4]) {
  const float dz = std::fabs(p[2]) - RIM_CENTRE_Z;
  return std::sqrt(p[0] * p[0] + dz * dz);
}

void SyncMetres(BALL_KINEMATIC_STATE* s) {
  s->position[3] = 1.0f;
  for (int32_t i = 0; i < 3; ++i) s->position_m[i] = s->position[i] * 0.01f;
  s->position_m[3] = 1.0f;
}
}  // namespace rim_geometry_local

namespace RGL = rim_geometry_local;

// Intersects the path with the rectangle's plane, then tests the meeting point against the half
// sizes along u and v. The plane is met from either side, and the stored normal is returned in
// both cases.
int32_t Ball_SweepRectangle(const BALL_RECTANGLE* r, const float s[4], const float d[4], float point[4],
                            float normal[4], float* t) {
  if (!r || !s || !d) return 0;
  float w[4];
  for (int32_t i = 0; i < 4; ++i) w[i] = s[i] - r->centre[i];
  const float d0 = RGL::Dot(w, r->normal), dn = RGL::Dot(r->normal, d);
  // d0 is the start's signed distance from the plane and dn its change over the whole sweep. A
  // path parallel to the plane has dn 0 and stops here, before the division.
  if (!((d0 >= 0.0f && dn < 0.0f) || (dn > 0.0f && d0 <= 0.0f))) return 0;
  // Keeps t within 1: d0 = 30 with dn = -40 meets the plane at t = 0.75, while d0 = 50 would need
  // 1.25.
  if (std::fabs(d0) > std::fabs(dn)) return 0;
  const float tt = -d0 / dn;
  float p[4], q[4];
  RGL::At(p, s, d, tt);
  for (int32_t i = 0; i < 4; ++i) q[i] = p[i] - r->centre[i];
  if (std::fabs(RGL::Dot(q, r->u)) > r->half_u || std::fabs(RGL::Dot(q, r->v)) > r->half_v) return 0;
  if (point) RGL::Copy(point, p);
  if (normal) RGL::Copy(normal, r->normal);
  if (t) *t = tt;
  return 1;
}

// Solves |w + t d| = radius for the start w relative to the centre. A path leading away from the
// centre is dropped first, so a ball leaving the surface makes no new contact.
int32_t Ball_SweepSphere(const BALL_CORNER* c, const float s[4], const float d[4], float point[4], float normal[4],
                         float* t) {
  if (!c || !s || !d) return 0;
  float w[4];
  for (int32_t i = 0; i < 4; ++i) w[i] = s[i] - c->centre[i];
  const float dw = RGL::Dot(d, w);
  if (dw > 0.0f) return 0;
  float tt = 0.0f;
  if (!RGL::Root(RGL::Dot(d, d), dw, RGL::Dot(w, w) - c->radius * c->radius, &tt)) return 0;
  float p[4];
  RGL::At(p, s, d, tt);
  if (point) RGL::Copy(point, p);
  if (normal)
    for (int32_t i = 0; i < 4; ++i) normal[i] = c->radius > 0.0f ? (p[i] - c->centre[i]) / c->radius : 0.0f;
  if (t) *t = tt;
  return 1;
}

// Removes the axis part from the start and the path, which leaves a circle problem across the
// axis, and then limits the result to the length of the edge. The axis must be a unit vector for
// this projection to hold.
int32_t Ball_SweepEdge(const BALL_EDGE* e, const float s[4], const float d[4], float point[4], float normal[4],
                       float* t) {
  if (!e || !s || !d) return 0;
  float w[4], wp[4], dp[4];
  for (int32_t i = 0; i < 4; ++i) w[i] = s[i] - e->point[i];
  const float a = RGL::Dot(w, e->axis), de = RGL::Dot(d, e->axis);
  for (int32_t i = 0; i < 4; ++i) {
    wp[i] = w[i] - a * e->axis[i];
    dp[i] = d[i] - de * e->axis[i];
  }
  if (RGL::Dot(wp, d) > 0.0f) return 0;
  float tt = 0.0f;
  if (!RGL::Root(RGL::Dot(dp, dp), RGL::Dot(dp, wp), RGL::Dot(wp, wp) - e->radius * e->radius, &tt)) return 0;
  float p[4], q[4];
  RGL::At(p, s, d, tt);
  for (int32_t i = 0; i < 4; ++i) q[i] = p[i] - e->point[i];
  const float along = RGL::Dot(q, e->axis);
  // The quadratic treats the edge as an endless cylinder; a contact beyond its ends is refused and
  // left to the corner spheres, where the caller has them.
  if (std::fabs(along) > e->half_length) return 0;
  if (point) RGL::Copy(point, p);
  if (normal)
    for (int32_t i = 0; i < 4; ++i) normal[i] = e->radius > 0.0f ? (q[i] - along * e->axis[i]) / e->radius : 0.0f;
  if (t) *t = tt;
  return 1;
}

// Puts the path into the torus equation (|P|² + R² - r²)² = 4 R² (x² + z²), with P relative to the
// centre and the ring lying flat in the xz plane. The result is a quartic f in t, positive outside
// the tube and negative within it.
int32_t Ball_SweepTorus(const BALL_TORUS* torus, const float s[4], const float d[4], float point[4], float normal[4],
                        float* t) {
  if (!torus || !s || !d) return 0;
  float w[4];
  for (int32_t i = 0; i < 4; ++i) w[i] = s[i] - torus->centre[i];
  const float R = torus->ring_radius, r = torus->tube_radius, R2 = R * R;
  const float dd = RGL::Dot(d, d), wd = RGL::Dot(w, d);
  const float v = RGL::Dot(w, w) - r * r + R2;
  const float H = dd * dd, G = 4.0f * wd * dd;
  const float B = 4.0f * wd * wd + 2.0f * v * dd - 4.0f * R2 * (d[0] * d[0] + d[2] * d[2]);
  const float J = 4.0f * v * wd - 8.0f * R2 * (w[0] * d[0] + w[2] * d[2]);
  const float K = v * v - 4.0f * R2 * (w[0] * w[0] + w[2] * w[2]);
  auto f = [&](float x) { return (((H * x + G) * x + B) * x + J) * x + K; };
  auto df = [&](float x) { return ((4.0f * H * x + 3.0f * G) * x + 2.0f * B) * x + J; };
  float tt = 0.0f;
  // Samples f at t = 0, 0.125, 0.25 and so on up to 1 for a first value that is not positive,
  // which gives the Newton steps a start close to the surface.
  while (f(tt) > 0.0f) {
    tt += 0.125f;
    if (tt > 1.0f) return 0;
  }
  for (int32_t i = 0; i < 10; ++i) {
    const float slope = df(tt);
    if (std::fabs(slope) < RGL::kFlatSlope) break;
    const float step = f(tt) / slope;
    tt -= step;
    if (std::fabs(step) <= 0.00001f) break;
  }
  // Newton may stop without settling or step out of the sweep, so both the remainder and the range
  // are checked before the root counts.
  if (!(std::fabs(f(tt)) <= 0.01f) || !RGL::InUnit(tt)) return 0;
  float p[4];
  RGL::At(p, s, d, tt);
  float h[4] = {p[0] - torus->centre[0], 0.0f, p[2] - torus->centre[2], 0.0f};
  const float hl = std::sqrt(h[0] * h[0] + h[2] * h[2]);
  float q[4];
  RGL::Copy(q, torus->centre);
  // q becomes the point of the ring's centre line nearest to the contact, and the normal points
  // from it to the ball. On the ring's axis there is no direction, and q stays the centre.
  if (hl > 0.0f) {
    q[0] += R * h[0] / hl;
    q[2] += R * h[2] / hl;
  }
  if (point) RGL::Copy(point, p);
  if (normal)
    for (int32_t i = 0; i < 4; ++i) normal[i] = p[i] - q[i];
  if (t) *t = tt;
  return 1;
}

// Sweeps the ball centre against the board grown by the ball radius: shifted faces, with cylinders
// and spheres rounding the edges and corners. On a miss the outputs are left as they were.
int32_t Ball_SweepBackboard(const float p0[4], const float p1[4], uint32_t* flags, float normal[4], float point[4],
                            float* time, float* fraction, float duration, float side) {
  using namespace rim_geometry_local;
  if (!p0 || !p1) return 0;
  const float l = Ball_GetRadius();
  float d[4];
  for (int32_t i = 0; i < 4; ++i) d[i] = p1[i] - p0[i];
  const float X[3] = {1, 0, 0}, NX[3] = {-1, 0, 0}, Y[3] = {0, 1, 0}, NY[3] = {0, -1, 0}, Z[3] = {0, 0, 1},
              NZ[3] = {0, 0, -1};
  // Each face is moved outward by the ball radius along its normal but keeps its own size. The
  // gaps this opens between the faces are filled by the edges and corners.
  const BALL_RECTANGLE rects[6] = {
      Rect(0, kBoardMidY, kBoardFront - l, NX, Y, NZ, kBoardHalfX, kBoardHalfY, 0x01),
      Rect(0, kBoardMidY, kBoardBack + l, X, Y, Z, kBoardHalfX, kBoardHalfY, 0x51),
      Rect(0, kBoardTop + l, kBoardMidZ, X, Z, Y, kBoardHalfX, kBoardHalfZ, 0x03),
      Rect(0, kBoardBottom - l, kBoardMidZ, X, NZ, NY, kBoardHalfX, kBoardHalfZ, 0x21),
      Rect(kBoardHalfX + l, kBoardMidY, kBoardMidZ, Y, Z, X, kBoardHalfY, kBoardHalfZ, 0x05),
      Rect(-kBoardHalfX - l, kBoardMidY, kBoardMidZ, Y, Z, NX, kBoardHalfY, kBoardHalfZ, 0x05)};
  const BALL_EDGE edges[12] = {
      Edge(0, kBoardTop, kBoardFront, 1, 0, 0, l, kBoardHalfX, 0x01),
      Edge(0, kBoardTop, kBoardBack, 1, 0, 0, l, kBoardHalfX, 0x41),
      Edge(0, kBoardBottom, kBoardFront, 1, 0, 0, l, kBoardHalfX, 0x01),
      Edge(0, kBoardBottom, kBoardBack, 1, 0, 0, l, kBoardHalfX, 0x41),
      Edge(kBoardHalfX, kBoardTop, kBoardMidZ, 0, 0, 1, l, kBoardHalfZ, 0x01),
      Edge(-kBoardHalfX, kBoardTop, kBoardMidZ, 0, 0, 1, l, kBoardHalfZ, 0x01),
      Edge(kBoardHalfX, kBoardBottom, kBoardMidZ, 0, 0, 1, l, kBoardHalfZ, 0x01),
      Edge(-kBoardHalfX, kBoardBottom, kBoardMidZ, 0, 0, 1, l, kBoardHalfZ, 0x01),
      Edge(kBoardHalfX, kBoardMidY, kBoardFront, 0, 1, 0, l, kBoardHalfY, 0x01),
      Edge(-kBoardHalfX, kBoardMidY, kBoardFront, 0, 1, 0, l, kBoardHalfY, 0x01),
      Edge(kBoardHalfX, kBoardMidY, kBoardBack, 0, 1, 0, l, kBoardHalfY, 0x41),
      Edge(-kBoardHalfX, kBoardMidY, kBoardBack, 0, 1, 0, l, kBoardHalfY, 0x41)};
  BEST best;
  float p[4], n[4], t = 0.0f;
  for (const BALL_RECTANGLE& r : rects) {
    const int32_t hit = Ball_SweepRectangle(&r, p0, d, p, n, &t);
    best.Offer(hit, t, p, n, r.flags);
  }
  for (const BALL_EDGE& e : edges) {
    const int32_t hit = Ball_SweepEdge(&e, p0, d, p, n, &t);
    best.Offer(hit, t, p, n, e.flags);
  }
  // (+,top,front), (-,top,front), (+,top,back), (-,top,back), then the bottom.
  for (int32_t i = 0; i < 8; ++i) {
    BALL_CORNER c{};
    // Bit 0 of i picks -x, bit 1 the back and i >= 4 the bottom: i = 6 is the +x, back, bottom
    // corner.
    const bool back = (i & 2) != 0;
    Set(c.centre, (i & 1) ? -kBoardHalfX : kBoardHalfX, i < 4 ? kBoardTop : kBoardBottom, back ? kBoardBack : kBoardFront,
        1.0f);
    c.radius = l;
    c.flags = back ? 0x41 : 0x01;
    const int32_t hit = Ball_SweepSphere(&c, p0, d, p, n, &t);
    best.Offer(hit, t, p, n, c.flags);
  }
  if (!best.hit) return 0;
  // Added to what the caller already holds, so flags must be cleared beforehand if a single sweep
  // is wanted.
  if (flags) *flags |= best.flags;
  if (fraction) *fraction = best.t;
  if (time) *time = best.t * duration;
  Finish(best, side, point, normal);
  return 1;
}

int32_t Ball_SweepRim(const float p0[4], const float p1[4], float point[4], float normal[4], float* fraction,
                      float* time, float duration, float side) {
  using namespace rim_geometry_local;
  if (!p0 || !p1) return 0;
  const float l = Ball_GetRadius();
  float d[4];
  for (int32_t i = 0; i < 4; ++i) d[i] = p1[i] - p0[i];
  BEST best;
  float p[4], n[4], t = 0.0f;
  const BALL_TORUS torus = RimTorus(l);
  const int32_t torus_hit = Ball_SweepTorus(&torus, p0, d, p, n, &t);
  best.Offer(torus_hit, t, p, n, 0);
  const float U[3] = {1, 0, 0}, V[3] = {0, kBracketSin, kBracketCos}, N[3] = {0, kBracketCos, -kBracketSin};
  // The plate is raised by the ball radius along its tilted normal. V and N stay at right angles:
  // sin * cos - cos * sin = 0.
  const BALL_RECTANGLE bracket =
      Rect(0, kBracketY + l * N[1], kBracketZ + l * N[2], U, V, N, kBracketHalfU, kBracketHalfV, 0);
  const int32_t bracket_hit = Ball_SweepRectangle(&bracket, p0, d, p, n, &t);
  best.Offer(bracket_hit, t, p, n, 0);
  for (const float x : {kBracketHalfU, -kBracketHalfU}) {
    const BALL_EDGE e = Edge(x, kBracketY, kBracketZ, V[0], V[1], V[2], l, kBracketHalfV, 0);
    const int32_t hit = Ball_SweepEdge(&e, p0, d, p, n, &t);
    best.Offer(hit, t, p, n, 0);
  }
  if (!best.hit) return 0;
  if (fraction) *fraction = best.t;
  if (time) *time = best.t * duration;
  Finish(best, side, point, normal);
  return 1;
}

// Compares the squared distance from the ring's centre line with the squared tube radius plus ball
// radius. The absolute z makes it serve both baskets.
int32_t Ball_IsInsideRimTube(const float point[4]) {
  if (!point) return 0;
  const float r = RIM_TUBE_RADIUS + Ball_GetRadius();
  const float dz = std::fabs(point[2]) - RIM_CENTRE_Z, dy = point[1] - RIM_CENTRE_Y;
  const float q = RIM_RING_RADIUS - std::sqrt(dz * dz + point[0] * point[0]);
  return q * q + dy * dy - r * r < 0.0f ? 1 : 0;
}

// Finds the nearest point of the ring's centre line and sets the ball on the line from there
// through its centre, just clear of the widened tube.
void Ball_PushOutOfRim(BALL_KINEMATIC_STATE* state) {
  if (!state || !Ball_IsInsideRimTube(state->position)) return;
  const float r = RIM_TUBE_RADIUS + Ball_GetRadius();
  const float p[3] = {state->position[0], state->position[1], std::fabs(state->position[2])};
  float hx = p[0], hz = p[2] - RIM_CENTRE_Z;
  const float hl = std::sqrt(hx * hx + hz * hz);
  if (hl > 0.0f) {
    hx /= hl;
    hz /= hl;
  }
  const float q[3] = {RIM_RING_RADIUS * hx, RIM_CENTRE_Y, RIM_CENTRE_Z + RIM_RING_RADIUS * hz};
  float e[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
  const float el = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
  if (el > 0.0f)
    for (float& c : e) c /= el;
  const float out = r + 0.001f;
  state->position[0] = q[0] + out * e[0];
  state->position[1] = q[1] + out * e[1];
  // The side is read from the metre position, so this must come before SyncMetres overwrites it.
  state->position[2] = (q[2] + out * e[2]) * (state->position_m[2] < 0.0f ? -1.0f : 1.0f);
  RGL::SyncMetres(state);
}

void Ball_PushOutOfBackboard(BALL_KINEMATIC_STATE* state) {
  using namespace rim_geometry_local;
  if (!state) return;
  const float l = Ball_GetRadius();
  float* p = state->position;
  // In x the ball may overhang the board by nearly its radius, but its centre height must lie
  // slightly within the face. Balls over the top or under the bottom are left alone.
  if (!InsideBoard(p, l, 0.99f * l, kBoardBottom + 0.01f * l, kBoardTop - 0.01f * l)) return;
  const float s = state->position_m[2] < 0.0f ? -1.0f : 1.0f;
  const float z = std::fabs(p[2]);
  // The radius cancels out, so the split lies at the board's middle, z = 1313.053: 1314 leaves by
  // the back and 1310 by the front.
  const bool nearer_back = z - (kBoardFront - l) > (kBoardBack + l) - z;
  p[2] = s * (nearer_back ? kBoardBack + l + 0.001f : kBoardFront - l - 0.001f);
  // Only z has moved, so the other metre values still agree.
  state->position_m[2] = p[2] * 0.01f;
}

// Changes x and z and leaves the height alone. The board is handled first, and the hoop tests then
// read z again, because that step may have moved it.
void Ball_KeepOutOfHoopColumn(float position_m[4]) {
  using namespace rim_geometry_local;
  if (!position_m) return;
  const float l = Ball_GetRadius();
  const float p[4] = {position_m[0] * 100.0f, position_m[1] * 100.0f, position_m[2] * 100.0f, 1.0f};
  const float s = Sign(p[2]);
  if (InsideBoard(p, l, l, kBoardBottom - l, kBoardTop + l)) position_m[2] = s * (kBoardFront - l - 0.001f) * 0.01f;
  // A ball whose lowest point is above the rim height may stay over the hoop.
  if (p[1] - l > RIM_HEIGHT) return;
  const float edge = l + RIM_OUTER_RADIUS + 0.001f;
  const float z = std::fabs(position_m[2] * 100.0f);
  // From the hoop centre back toward the board, pushing outward could drive the ball into the
  // board, so it is moved sideways instead.
  if (z >= 1274.444f && std::fabs(p[0]) <= edge) {
    position_m[0] = Sign(p[0]) * edge * 0.01f;
    return;
  }
  const float x = position_m[0] * 100.0f, dz = z - RIM_CENTRE_Z;
  const float dist = std::sqrt(x * x + dz * dz), reach = l + RIM_OUTER_RADIUS + 5.08f;
  if (dist > reach) return;
  if (dist < 0.001f) {
    position_m[0] = 0.0f;
    position_m[2] = s * (RIM_CENTRE_Z - edge) * 0.01f;
    return;
  }
  // Scales the offset from the hoop centre until it equals reach: a distance of 20 with a reach of
  // 40 gives k = 2 and doubles both offsets.
  const float k = reach / dist;
  position_m[0] *= k;
  position_m[2] = s * 12.74445f + (position_m[2] - s * 12.74445f) * k;
}

// A cheap test on the two end points, with z taken as signed. The conditions are checked
// separately, so one end may meet the width and the other the height.
int32_t Ball_MayHitBackboard(const float p0[4], const float p1[4], int32_t skip_height) {
  using namespace rim_geometry_local;
  if (!p0 || !p1) return 0;
  const float l = Ball_GetRadius();
  if (!(p0[2] > kApproachZ - l) && !(p1[2] > kApproachZ - l)) return 0;
  if (!(std::fabs(p0[0]) < l + kBoardHalfX) && !(std::fabs(p1[0]) < l + kBoardHalfX)) return 0;
  if (skip_height) return 1;
  return std::fabs(p0[1] - kBoardMidY) < l + kBoardHalfY || std::fabs(p1[1] - kBoardMidY) < l + kBoardHalfY ? 1 : 0;
}

int32_t Ball_IsNearRim(const float point[4]) {
  using namespace rim_geometry_local;
  if (!point) return 0;
  const float l = Ball_GetRadius();
  // The margin is 1.5 ball radii but at least 11.811, which takes over for radii below 7.874.
  const float a = std::fmax(1.5f * l, 11.811f);
  if (point[1] < RIM_CENTRE_Y - a || point[1] > RIM_CENTRE_Y + a) return 0;
  const float z = std::fabs(point[2]), dz = z - RIM_CENTRE_Z;
  if (point[0] * point[0] + dz * dz <= (a + RIM_OUTER_RADIUS) * (a + RIM_OUTER_RADIUS)) return 1;
  // Outside the circle, the strip of the bracket between ring and board still counts, widened by
  // the same margin.
  return std::fabs(point[0]) <= a + kBracketHalfU && z >= kRimBackEdgeZ - a && z <= kBoardFront + a ? 1 : 0;
}

int32_t Ball_IsNearBackboard(const float point[4]) {
  using namespace rim_geometry_local;
  if (!point) return 0;
  const float a = 1.5f * Ball_GetRadius(), z = std::fabs(point[2]);
  return z >= kBoardFront - a && z <= 1315.4661f + a && std::fabs(point[0]) <= kBoardHalfX + a &&
                 point[1] >= kBoardBottom - a && point[1] <= kBoardTop + a
             ? 1
             : 0;
}

int32_t Ball_IsNearRimOrBracket(const float hoop[4], const float ball[4]) {
  using namespace rim_geometry_local;
  if (!hoop || !ball) return 0;
  const float s = Sign(hoop[2]);
  const float dx = ball[0] - hoop[0], dz = ball[2] - hoop[2];
  // The bracket test below has no height limit and no margin for the ball, so it also holds for a
  // centre far above or below the plate.
  if (ball[1] > RIM_HEIGHT && std::sqrt(dx * dx + dz * dz) < Ball_GetRadius() + RIM_OUTER_RADIUS - 7.0f) return 1;
  const float z = s * ball[2];
  return std::fabs(ball[0]) <= kBracketHalfU && z >= kRimBackEdgeZ && z <= kBoardFront ? 1 : 0;
}

int32_t Ball_PassedDownThroughHoop(const float now[4], const float before[4]) {
  using namespace rim_geometry_local;
  if (!now || !before) return 0;
  const float p[4] = {now[0] * 100.0f, now[1] * 100.0f, now[2] * 100.0f, 1.0f};
  const float q[4] = {before[0] * 100.0f, before[1] * 100.0f, before[2] * 100.0f, 1.0f};
  // The step must start at or above the band's top and end within it: 2.90 m to 2.80 m passes,
  // while 2.95 m to 2.40 m ends below the band and does not.
  if (!(p[1] >= kPassLow && p[1] <= kPassHigh && q[1] > p[1] && q[1] >= kPassHigh)) return 0;
  return HoopDistance(p) <= RIM_RING_RADIUS || HoopDistance(q) <= RIM_RING_RADIUS ? 1 : 0;
}

// A rise is the same step read backwards, so the two positions change places.
int32_t Ball_PassedUpThroughHoop(const float now[4], const float before[4]) {
  return Ball_PassedDownThroughHoop(before, now);
}

void Ball_HoldOnRim(BALL_KINEMATIC_STATE* state, float side) {
  using namespace rim_geometry_local;
  if (!state) return;
  float* p = state->position;
  const float cz = Sign(side) * RIM_CENTRE_Z;
  const float dx = p[0], dz = p[2] - cz, g = std::sqrt(dx * dx + dz * dz);
  const float u = Ball_GetRadius() + RIM_HEIGHT + 1.0f;
  // Beyond 21.717 the ball is pulled in and lifted: offsets 18 and 24, a distance of 30, become
  // 13.03 and 17.37. Between 19.717 and 21.717 it is only lifted, and nearer the centre it is free
  // to drop.
  if (g > kInnerFar) {
    p[0] = dx * kInnerFar / g;
    p[2] = cz + dz * kInnerFar / g;
    p[1] = std::fmax(p[1], u);
  } else if (g > kInnerNear) {
    p[1] = std::fmax(p[1], u);
  }
  SyncMetres(state);
}
