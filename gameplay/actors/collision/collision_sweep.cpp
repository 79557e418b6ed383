/*
 * Sweeps a sphere, or in flat mode a circle on the xz plane, along a motion and finds the earliest
 * contact. Actor_SweepCollisionWorld carries the query into each set's frame, runs the shape tests
 * there and brings each nearer hit back to the world; flat queries then also try the circle and
 * box obstacles. All tests share one result whose t is the fraction of the motion travelled so
 * far, and a later hit has to beat it. The slide variants replace the contact point with the end
 * of the motion continued along the surface. The last three functions are separate point and
 * segment queries that do not use the shared result.
 */
#include "gameplay/actors/collision/collision_sweep.h"

#include <cmath>
#include <cstring>

#include "gameplay/anim/clip/collision_ops.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

namespace collision_sweep_local {

constexpr float kKind2Margin = 45.72f;
constexpr float kKind1Margin = 200.0f;
// Gap left between the mover and a surface by push-outs and by circle slides, so that the next
// sweep does not start exactly in contact.
constexpr float kSkin = 0.01f;
constexpr uint32_t kDrillCircleEdges = 1u << 19;

inline KZVECTOR4 Sub(const KZVECTOR4& a, const KZVECTOR4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }
inline float Dot(const KZVECTOR4& a, const KZVECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline KZVECTOR4 Cross(const KZVECTOR4& a, const KZVECTOR4& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}
inline KZVECTOR4 PointAt(const COLLISION_SWEEP_QUERY* q, float t) {
  return {q->start.x + t * q->motion.x, q->start.y + t * q->motion.y, q->start.z + t * q->motion.z,
          q->start.w + t * q->motion.w};
}
// A zero vector comes back as zero instead of NaN; Actor_SweepCircleEdges tests for that to choose
// another normal.
inline KZVECTOR4 Unit(const KZVECTOR4& v) {
  const float len = std::sqrt(Dot(v, v));
  if (len == 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
  return {v.x / len, v.y / len, v.z / len, 0.0f};
}
inline KZVECTOR4 Planar(const KZVECTOR4& v) { return {v.x, 0.0f, v.z, 0.0f}; }
// Gives the masked bit, not 0 or 1, so use it only as a truth value. In this mode the sweeps here
// return 1 before they write t, point or normal, so a caller may rely on the return value alone.
inline int FirstHitOnly(const COLLISION_SWEEP_QUERY* q) { return q->flags & COLLISION_FLAG_FIRST_HIT_ONLY; }

// The smaller root in [0, 1]; 0 when none lies there.
int SmallestUnitRoot(float a, float b, float c, float* t) {
  float roots[2];
  const int n = Util_SolveQuadratic(roots, a, b, c);
  int found = 0;
  for (int i = 0; i < n; ++i) {
    if (!(roots[i] >= 0.0f && roots[i] <= 1.0f)) continue;
    if (!found || roots[i] < *t) *t = roots[i];
    found = 1;
  }
  return found;
}

// M with its part along n taken out, then the contact distance along n put
// back (plus the skin): the motion continues along the surface.
KZVECTOR4 SlidEnd(const COLLISION_SWEEP_QUERY* q, const KZVECTOR4& n, const KZVECTOR4& p, float skin) {
  const float along = Dot(n, q->motion);
  const float contact = Dot(n, Sub(p, q->start)) + skin;
  return {q->start.x + q->motion.x - n.x * along + n.x * contact,
          q->start.y + q->motion.y - n.y * along + n.y * contact,
          q->start.z + q->motion.z - n.z * along + n.z * contact, q->start.w};
}

const COLLISION_FLAT_VERTEX* FlatVertices(const COLLISION_SHAPE* s) { return s->flat_vertices.get(); }

// The swept segment up to a limit and its box, for the near-region tests.
struct SEGMENT {
  KZVECTOR4 start, move;
  float lo[3], hi[3];
};

// limit is the best fraction so far, so the segment gets shorter as nearer hits are found. lo and
// hi are ordered per axis whatever the sign of the motion.
SEGMENT SegmentOf(const COLLISION_SWEEP_QUERY* q, float limit) {
  SEGMENT g;
  g.start = q->start;
  g.move = {q->motion.x * limit, q->motion.y * limit, q->motion.z * limit, 0.0f};
  const float s[3] = {q->start.x, q->start.y, q->start.z}, m[3] = {g.move.x, g.move.y, g.move.z};
  for (int k = 0; k < 3; ++k) {
    g.lo[k] = m[k] < 0.0f ? s[k] + m[k] : s[k];
    g.hi[k] = m[k] < 0.0f ? s[k] : s[k] + m[k];
  }
  return g;
}

// 1 when the segment comes within reach of the sphere's centre (in the
// owner's frame): the segment's box grown by the reach first, then the
// distance of the centre from the segment.
bool SegmentNearSphere(const SEGMENT& g, const KZVECTOR4& local, const KZMATRIX* owner, float reach) {
  // One axis at a time: most sets are out on x or z already.
  KZVECTOR4 c = local;
  // Points are row vectors here: the rows of m are the axes and m[3] is the translation. Without
  // an owner the centre is already in world space.
  if (owner) {
    const auto& m = owner->m;
    c.x = local.x * m[0][0] + local.y * m[1][0] + local.z * m[2][0] + m[3][0];
    if (c.x + reach < g.lo[0] || c.x - reach > g.hi[0]) return false;
    c.z = local.x * m[0][2] + local.y * m[1][2] + local.z * m[2][2] + m[3][2];
    if (c.z + reach < g.lo[2] || c.z - reach > g.hi[2]) return false;
    c.y = local.x * m[0][1] + local.y * m[1][1] + local.z * m[2][1] + m[3][1];
    c.w = 1.0f;
  }
  if (c.x + reach < g.lo[0] || c.x - reach > g.hi[0] || c.z + reach < g.lo[2] || c.z - reach > g.hi[2] ||
      c.y + reach < g.lo[1] || c.y - reach > g.hi[1])
    return false;
  const KZVECTOR4 d = Sub(c, g.start);
  const float mm = Dot(g.move, g.move);
  // The foot is clamped to the segment's ends. A zero-length segment, which follows from a hit at
  // fraction 0, is treated as its start point.
  float u = mm > 0.0f ? Dot(d, g.move) / mm : 0.0f;
  u = u < 0.0f ? 0.0f : u > 1.0f ? 1.0f : u;
  const KZVECTOR4 gap = {d.x - u * g.move.x, d.y - u * g.move.y, d.z - u * g.move.z, 0.0f};
  return Dot(gap, gap) <= reach * reach;
}

// The near-region pre-test of a solid sweep against a whole set, before its
// shapes' box tests: a set whose bounding spheres the swept sphere cannot
// reach (with the widest margin any of its shapes is tested with) has no
// shape the sweep could touch. The slack covers the rounding of the frame
// change and of the box tests.
bool NearSet(const COLLISION_SWEEP_QUERY* q, const COLLISION_SET_CURSOR& c, const SEGMENT& g) {
  constexpr float kSlack = 1.0f;
  const COLLISION_SET_BOUND* b = c.bound;
  // A set without bounds cannot be ruled out, so it goes on to the shape tests.
  if (!b) return true;
  // The kind 2 margin is added for the whole set, whether or not it holds such a shape. That may
  // let a set through needlessly but does not drop one.
  const float radius = q->radius + ((q->flags & COLLISION_FLAG_RADIUS_BY_KIND) ? kKind2Margin : 0.0f);
  if (b->radius >= 0.0f && SegmentNearSphere(g, b->centre, c.owner, b->radius + radius + kSlack)) return true;
  // Kind 1 shapes have a bound of their own because Actor_SweepShape may test their solid box with
  // kKind1Margin in place of the query radius. A negative or NaN radius means there is no such
  // bound, and the bit test skips it when the query does not ask for kind 1.
  if (!(b->kind1_radius >= 0.0f) || !((q->kind_mask >> 1) & 1u)) return false;
  return SegmentNearSphere(g, b->kind1_centre, c.owner, b->kind1_radius + kKind1Margin + kSlack);
}

// Pushes the result out to point + (r + skin) n at fraction 0.
void RecordPushOut(COLLISION_SWEEP_RESULT* r, const COLLISION_SWEEP_QUERY* q, const KZVECTOR4& base,
                   const KZVECTOR4& n) {
  const float d = q->radius + kSkin;
  r->t = 0.0f;
  r->point = {base.x + d * n.x, q->start.y, base.z + d * n.z, q->start.w};
  r->normal = n;
}

}  // namespace collision_sweep_local

int Actor_SweepCollisionWorld(const COLLISION_SWEEP_QUERY* q, int slide, COLLISION_SWEEP_RESULT* r) {
  using namespace collision_sweep_local;
  if (!q->kind_mask) return 0;
  const int flat = q->mode == COLLISION_MODE_FLAT;
  // A flat query ignores vertical motion, so one that moves only in y has nothing to sweep. Both
  // early returns leave *r unwritten.
  if (q->motion.x == 0.0f && q->motion.z == 0.0f && (flat || q->motion.y == 0.0f)) return 0;
  r->t = 1.0f;
  r->hit_kind = COLLISION_HIT_NONE;
  std::memset(&r->hit, 0, sizeof r->hit);
  r->primitive_count = 0;

  COLLISION_SET_CURSOR cursor;
  SEGMENT near;
  bool near_taken = false;  // measured at the first set: an empty world needs none
  for (int more = Actor_FirstShapeSet(&cursor); more; more = Actor_NextShapeSet(&cursor)) {
    if (!flat && !near_taken) near = SegmentOf(q, r->t), near_taken = true;
    if (!flat && !NearSet(q, cursor, near)) continue;
    COLLISION_SWEEP_QUERY local;
    Actor_QueryToLocal(cursor.owner, &local, q);
    const COLLISION_SHAPE* shapes = cursor.set->shapes.get();
    // Hits are collected in a copy in the owner's frame, so that r holds world-space values only.
    // The fraction means the same in both frames, which is why t can be passed back and forth.
    COLLISION_SWEEP_RESULT lr = *r;
    for (uint32_t i = 0; shapes && i < cursor.set->count; ++i) {
      const COLLISION_SHAPE* s = &shapes[i];
      const uint32_t kind = s->kind_word & 31u;
      if (!((q->kind_mask >> kind) & 1u)) continue;
      // Set anew for each shape; otherwise the margin added for a kind 2 shape would carry over to
      // the next one.
      local.radius = q->radius;
      if ((q->flags & COLLISION_FLAG_RADIUS_BY_KIND) && kind == 2) local.radius += kKind2Margin;
      // Reloaded from r because an earlier shape may have brought the limit closer.
      lr.t = r->t;
      lr.primitive_count = r->primitive_count;
      const int hit = slide ? Actor_SweepShapeAndSlide(&local, s, &lr) : Actor_SweepShape(&local, s, &lr);
      if (!hit) continue;
      if (FirstHitOnly(q)) return 1;
      lr.hit_kind = COLLISION_HIT_SHAPE;
      lr.hit.shape.shape = s;
      Actor_ResultToWorld(r, &lr, cursor.owner);
      // Later sets only matter up to the new contact, so the near-region segment is cut to it.
      if (!flat) near = SegmentOf(q, r->t);
    }
  }

  if (flat && (q->kind_mask & COLLISION_MASK_CIRCLES)) {
    for (int32_t i = 0; i < COLLISION_CIRCLE_COUNT; ++i) {
      const COLLISION_CIRCLE_OBSTACLE* c = Actor_GetCircleObstacle(i);
      if (!c->active) continue;
      const int hit = slide ? Actor_SweepCircleObstacleAndSlide(q, c, r) : Actor_SweepCircleObstacle(q, c, r);
      if (!hit) continue;
      if (FirstHitOnly(q)) return 1;
      r->hit_kind = COLLISION_HIT_CIRCLE;
      // The details may still describe a shape hit earlier in this call, so they are cleared
      // before the circle is written.
      std::memset(&r->hit, 0, sizeof r->hit);
      r->hit.circle.centre = c->centre;
      r->hit.circle.radius = c->radius;
    }
  }
  if (flat && (q->kind_mask & COLLISION_MASK_BOXES)) {
    for (int32_t i = 0; i < COLLISION_BOX_COUNT; ++i) {
      const COLLISION_BOX_OBSTACLE* b = Actor_GetBoxObstacle(i);
      if (!b->active || !Actor_SweepBoxObstacle(r, q, b)) continue;
      if (FirstHitOnly(q)) return 1;
      r->hit_kind = COLLISION_HIT_BOX;
      r->hit.box.min = b->min;
      r->hit.box.max = b->max;
    }
  }
  return r->hit_kind != COLLISION_HIT_NONE;
}

int Actor_SweepShape(const COLLISION_SWEEP_QUERY* q, const COLLISION_SHAPE* s, COLLISION_SWEEP_RESULT* r) {
  using namespace collision_sweep_local;
  if (q->mode == COLLISION_MODE_FLAT) return Actor_SweepFlatShape(q, s, r);
  // Kind 1 shapes pass if either box is reached: the flat box at the query radius, or else the
  // solid box at the fixed margin. The wide radius serves only this box test; the primitives are
  // swept with q's own radius.
  if ((s->kind_word & 31u) != 1) {
    if (!Actor_TestGrownBox(q, &s->solid_min, &s->solid_max, r->t, 0)) return 0;
  } else if (!Actor_TestGrownBox(q, &s->flat_min, &s->flat_max, r->t, 0)) {
    COLLISION_SWEEP_QUERY wide = *q;
    wide.radius = kKind1Margin;
    if (!Actor_TestGrownBox(&wide, &s->solid_min, &s->solid_max, r->t, 0)) return 0;
  }
  return Actor_SweepShapeSet(q, s, r);
}

int Actor_SweepShapeAndSlide(const COLLISION_SWEEP_QUERY* q, const COLLISION_SHAPE* s, COLLISION_SWEEP_RESULT* r) {
  using namespace collision_sweep_local;
  if (!Actor_SweepShape(q, s, r)) return 0;
  // Only the point slides. r->t stays the fraction at contact, so later shapes still compete by
  // when they are touched. A result at fraction 0 is kept as recorded.
  if (!FirstHitOnly(q) && r->t > 0.0f) r->point = SlidEnd(q, r->normal, r->point, 0.0f);
  return 1;
}

int Actor_SweepShapeSet(const COLLISION_SWEEP_QUERY* q, const COLLISION_SHAPE* s, COLLISION_SWEEP_RESULT* r) {
  using namespace collision_sweep_local;
  int32_t count = 0;
  const COLLISION_FACE* faces = s->faces.get();
  for (uint32_t i = 0; faces && i < s->face_count; ++i) {
    if (!Actor_TestFace(r, q, &faces[i])) continue;
    if (FirstHitOnly(q)) return 1;
    ++count;
  }
  // With radius 0 the query is a ray and only faces can stop it. A sphere can also touch an edge
  // or a corner before it reaches any face plane within the face.
  if (q->radius > 0.0f) {
    const COLLISION_EDGE* edges = s->edges.get();
    for (uint32_t i = 0; edges && i < s->edge_count; ++i) {
      if (!Actor_SweepSphereEdge(q, &edges[i], r)) continue;
      if (FirstHitOnly(q)) return 1;
      ++count;
    }
    const KZVECTOR4* vertices = s->vertices.get();
    for (uint32_t i = 0; vertices && i < s->vertex_count; ++i) {
      if (!Actor_SweepSphereVertex(r, q, &vertices[i])) continue;
      if (FirstHitOnly(q)) return 1;
      ++count;
    }
  }
  if (!count) return 0;
  // Counts the tests that were accepted in turn, not the primitives touched at the final fraction.
  // Since each edge or vertex hit must be nearer than the last, the number depends on the order of
  // the records.
  r->primitive_count = count;
  return 1;
}

// Solves |(d + tM) x A| = radius * |A| for t, the time at which the centre is one radius away from
// the edge's infinite line, then checks that the contact falls between the ends. With axis (0, 0,
// 2) at the origin, start (-5, 0, 1), motion (10, 0, 0) and radius 1, a = 400, b = -200 and c = 96
// give roots 0.4 and 0.6. The first puts the centre at x = -1 with normal (-1, 0, 0).
int Actor_SweepSphereEdge(const COLLISION_SWEEP_QUERY* q, const COLLISION_EDGE* e, COLLISION_SWEEP_RESULT* r) {
  using namespace collision_sweep_local;
  const KZVECTOR4 d = Sub(q->start, e->origin);
  const KZVECTOR4 ma = Cross(q->motion, e->axis), da = Cross(d, e->axis);
  const float a = Dot(ma, ma), b = Dot(ma, da);
  const float axis2 = Dot(e->axis, e->axis);
  // Moving away, or along the edge's line (the end vertices take that case).
  if (b > 0.0f || a == 0.0f) return 0;
  float t = 0.0f;
  if (!SmallestUnitRoot(a, 2.0f * b, Dot(da, da) - q->radius * q->radius * axis2, &t)) return 0;
  if (!(t < r->t)) return 0;
  const KZVECTOR4 p = PointAt(q, t);
  // along is scaled by the axis length, so the far end lies at axis2 and not at the length itself.
  // In the example above along is 2 out of 4, which is halfway.
  const float along = Dot(Sub(p, e->origin), e->axis);
  if (!(along >= 0.0f && along <= axis2)) return 0;
  if (FirstHitOnly(q)) return 1;
  const float k = axis2 > 0.0f ? along / axis2 : 0.0f;
  const KZVECTOR4 foot{e->origin.x + k * e->axis.x, e->origin.y + k * e->axis.y, e->origin.z + k * e->axis.z, 0.0f};
  r->t = t;
  r->point = p;
  r->normal = Unit(Sub(p, foot));
  return 1;
}

// Solves |d + tM| = radius, with dm as half the linear coefficient. A vertex at the origin, start
// (-5, 0, 0), motion (10, 0, 0) and radius 2 give 100t² - 100t + 21 = 0, so t = 0.3 and the centre
// stops at x = -2.
int Actor_SweepSphereVertex(COLLISION_SWEEP_RESULT* r, const COLLISION_SWEEP_QUERY* q, const KZVECTOR4* v) {
  using namespace collision_sweep_local;
  const KZVECTOR4 d = Sub(q->start, *v);
  const float dm = Dot(d, q->motion), mm = Dot(q->motion, q->motion);
  if (dm > 0.0f || mm == 0.0f) return 0;
  float t = 0.0f;
  if (!SmallestUnitRoot(mm, 2.0f * dm, Dot(d, d) - q->radius * q->radius, &t)) return 0;
  // A contact no nearer than the recorded one is a miss: the world would
  // otherwise name a shape that was not hit first.
  if (!(t < r->t)) return 0;
  if (FirstHitOnly(q)) return 1;
  r->t = t;
  r->point = PointAt(q, t);
  r->normal = Unit(Sub(r->point, *v));
  return 1;
}

int Actor_SweepFlatShape(const COLLISION_SWEEP_QUERY* q, const COLLISION_SHAPE* s, COLLISION_SWEEP_RESULT* r) {
  using namespace collision_sweep_local;
  if (!Actor_TestGrownBox(q, &s->flat_min, &s->flat_max, r->t, 1)) return 0;
  // An overlap at the start is settled before anything is swept, since its answer at fraction 0
  // comes before any contact along the way.
  if (Actor_ResolveCircleInPolygon(q, s, r)) return 1;
  const COLLISION_FLAT_VERTEX* v = FlatVertices(s);
  const uint32_t n = v ? s->flat_vertex_count : 0;
  int hits = 0;
  for (uint32_t i = 0; i < n; ++i) {
    // The modulo closes the polygon: with four corners, edge 3 runs from corner 3 back to corner
    // 0.
    if (!Actor_TestFlatEdge(&v[(i + 1) % n].point, &v[i].point, r, q)) continue;
    if (FirstHitOnly(q)) return 1;
    ++hits;
  }
  for (uint32_t i = 0; i < n; ++i) {
    if (!Actor_SweepCircleVertex(r, &v[i].point, q)) continue;
    if (FirstHitOnly(q)) return 1;
    ++hits;
  }
  // This fallback looks at the end position only, so it runs when the sweep found nothing, and
  // only with both the override and the drill flag on.
  if (!hits && GameMode_IsOverrideEnabled() &&
      CourtEval_IsDrillFlag2Set(kDrillCircleEdges))
    hits = Actor_SweepCircleEdges(q, s, r);
  return hits != 0;
}

// The vertex sweep reduced to x and z. The recorded point still takes its height from the motion,
// while the normal is kept horizontal.
int Actor_SweepCircleVertex(COLLISION_SWEEP_RESULT* r, const KZVECTOR4* v, const COLLISION_SWEEP_QUERY* q) {
  using namespace collision_sweep_local;
  const float dx = q->start.x - v->x, dz = q->start.z - v->z;
  const float mx = q->motion.x, mz = q->motion.z;
  const float dm = dx * mx + dz * mz, mm = mx * mx + mz * mz;
  if (dm > 0.0f || mm == 0.0f) return 0;
  float t = 0.0f;
  if (!SmallestUnitRoot(mm, 2.0f * dm, dx * dx + dz * dz - q->radius * q->radius, &t)) return 0;
  if (!(t < r->t)) return 0;
  if (FirstHitOnly(q)) return 1;
  r->t = t;
  r->point = PointAt(q, t);
  r->normal = Unit(Planar(Sub(r->point, *v)));
  return 1;
}

// Tests the start circle against each edge's outward normal and keeps the nearest boundary point
// for the push-out. For a square with corners at ±10, centre (11, 0) and radius 2, the edge at x =
// 10 gives d = 1 and the nearest point (10, 0), so the circle is pushed to x = 12.01. A centre
// inside the polygon has negative distances and leaves through the nearest edge.
int Actor_ResolveCircleInPolygon(const COLLISION_SWEEP_QUERY* q, const COLLISION_SHAPE* s, COLLISION_SWEEP_RESULT* r) {
  using namespace collision_sweep_local;
  const COLLISION_FLAT_VERTEX* v = FlatVertices(s);
  const uint32_t n = v ? s->flat_vertex_count : 0;
  if (n < 3 || !(r->t > 0.0f)) return 0;
  const float cx = q->start.x, cz = q->start.z, rad = q->radius;
  float best = 3.4028235e38f;
  KZVECTOR4 base{}, normal{};
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t j = (i + 1) % n;
    const KZVECTOR4 ni = Unit(Planar(v[i].normal));
    const float px = cx - v[i].point.x, pz = cz - v[i].point.z;
    const float d = px * ni.x + pz * ni.z;
    // One edge that has the whole circle on its outer side separates it from a convex polygon. A
    // circle that just touches counts as clear.
    if (d >= rad) return 0;
    const float ex = v[j].point.x - v[i].point.x, ez = v[j].point.z - v[i].point.z;
    const float len2 = ex * ex + ez * ez;
    // Position of the centre's foot along the edge, 0 at corner i and 1 at corner j; outside that
    // range the nearer corner stands in for the edge. An edge of zero length is treated as corner
    // i.
    const float s_along = len2 > 0.0f ? (px * ex + pz * ez) / len2 : 0.0f;
    float dist2;
    KZVECTOR4 b, nrm;
    if (s_along < 0.0f || s_along > 1.0f) {
      const uint32_t k = s_along < 0.0f ? i : j;
      const float vx = cx - v[k].point.x, vz = cz - v[k].point.z;
      dist2 = vx * vx + vz * vz;
      if (d > 0.0f && dist2 > rad * rad) return 0;
      b = v[k].point;
      nrm = Unit(Planar(v[k].normal));
    } else {
      dist2 = d * d;
      b = {v[i].point.x + s_along * ex, 0.0f, v[i].point.z + s_along * ez, 0.0f};
      nrm = ni;
    }
    if (dist2 < best) {
      best = dist2;
      base = b;
      normal = nrm;
    }
  }
  if (FirstHitOnly(q)) return 1;
  RecordPushOut(r, q, base, normal);
  return 1;
}

// Checks where the motion ends rather than the path to it. The first edge in stored order that is
// within the radius decides, not the nearest one.
int Actor_SweepCircleEdges(const COLLISION_SWEEP_QUERY* q, const COLLISION_SHAPE* s, COLLISION_SWEEP_RESULT* r) {
  using namespace collision_sweep_local;
  const COLLISION_FLAT_VERTEX* v = FlatVertices(s);
  const uint32_t n = v ? s->flat_vertex_count : 0;
  if (!(r->t > 0.0f)) return 0;
  const KZVECTOR4 end{q->start.x + q->motion.x, 0.0f, q->start.z + q->motion.z, 1.0f};
  const float rad = q->radius;
  for (uint32_t i = 0; i < n; ++i) {
    const KZVECTOR4 ni = Unit(Planar(v[i].normal));
    const KZVECTOR4 a{v[i].point.x, 0.0f, v[i].point.z, 1.0f};
    const KZVECTOR4 b{v[(i + 1) % n].point.x, 0.0f, v[(i + 1) % n].point.z, 1.0f};
    const float d = (end.x - a.x) * ni.x + (end.z - a.z) * ni.z;
    if (!(std::fabs(d) < rad)) continue;
    KZVECTOR4 k;
    const int inside = TeamAI_NearestPointOnSegment(&k, &end, &a, &b);
    const KZVECTOR4 off = Sub(end, k);
    if (!inside && !(Dot(off, off) < rad * rad)) continue;
    if (FirstHitOnly(q)) return 1;
    KZVECTOR4 nrm = Unit(Planar(off));
    // With the end exactly on the edge there is no direction to push in, so the edge's own normal
    // is used.
    if (nrm.x == 0.0f && nrm.z == 0.0f) nrm = ni;
    RecordPushOut(r, q, k, nrm);
    return 1;
  }
  return 0;
}

// The query radius does not enter: the path of the centre is tested against c->radius alone.
int Actor_SweepCircleObstacle(const COLLISION_SWEEP_QUERY* q, const COLLISION_CIRCLE_OBSTACLE* c,
                              COLLISION_SWEEP_RESULT* r) {
  using namespace collision_sweep_local;
  const KZVECTOR4 end = PointAt(q, 1.0f);
  float t1 = 0.0f, t2 = 0.0f;
  if (!TeamAI_IntersectLineCircle(&c->centre, &q->start, c->radius, &end, &t1, &t2)) return 0;
  // t1 behind the start makes t2 the candidate, which still has to lie in front of the start and
  // before the recorded hit.
  const float t = t1 >= 0.0f ? t1 : t2;
  if (!(t >= 0.0f && t < r->t)) return 0;
  if (FirstHitOnly(q)) return 1;
  r->t = t;
  r->point = PointAt(q, t);
  r->normal = Unit(Planar(Sub(r->point, c->centre)));
  return 1;
}

int Actor_SweepCircleObstacleAndSlide(const COLLISION_SWEEP_QUERY* q, const COLLISION_CIRCLE_OBSTACLE* c,
                                      COLLISION_SWEEP_RESULT* r) {
  using namespace collision_sweep_local;
  if (!Actor_SweepCircleObstacle(q, c, r)) return 0;
  // Unlike shape slides, this one adds the skin, so the end lies 0.01 outside the circle's tangent
  // line.
  if (!FirstHitOnly(q) && r->t > 0.0f) r->point = SlidEnd(q, r->normal, r->point, kSkin);
  return 1;
}

int Actor_SweepBoxObstacle(COLLISION_SWEEP_RESULT* r, const COLLISION_SWEEP_QUERY* q, const COLLISION_BOX_OBSTACLE* b) {
  using namespace collision_sweep_local;
  const KZVECTOR4 end = PointAt(q, 1.0f);
  // The stored corners may come in either order, so the extremes are taken on each axis. Only x
  // and z are compared.
  if (std::fmax(q->start.x, end.x) < std::fmin(b->min.x, b->max.x) ||
      std::fmin(q->start.x, end.x) > std::fmax(b->min.x, b->max.x) ||
      std::fmax(q->start.z, end.z) < std::fmin(b->min.z, b->max.z) ||
      std::fmin(q->start.z, end.z) > std::fmax(b->min.z, b->max.z))
    return 0;
  COLLISION_BOX box;
  Util_BoxFromPoints(&box, &b->min, &b->max);
  KZVECTOR4 entry;
  const int n = Util_SegmentBoxIntersections(&box, &q->start, &end, 1, &entry, nullptr);
  // Only entering counts: two crossings, or one from outside.
  if (n != 2 && !(n == 1 && !Util_PointInGrownBox(&box, &q->start, 0.0f, 1))) return 0;
  const KZVECTOR4 moved = Sub(entry, q->start);
  // Distance to the entry over the length of the motion: an entry 4 away on a motion of 10 gives
  // 0.4. The floor of 0.001 keeps a tiny motion from dividing by zero.
  const float t = std::sqrt(Dot(moved, moved)) / std::fmax(std::sqrt(Dot(q->motion, q->motion)), 0.001f);
  // Box hits compete by fraction like every other hit.
  if (!(t < r->t)) return 0;
  if (FirstHitOnly(q)) return 1;
  const KZVECTOR4 centre{(b->min.x + b->max.x) * 0.5f, 0.0f, (b->min.z + b->max.z) * 0.5f, 0.0f};
  r->t = t;
  r->point = {entry.x, entry.y, entry.z, q->start.w};
  // This is the direction from the box's centre to the entry point, so it tilts away from the
  // face's normal towards the corners.
  r->normal = Unit(Planar(Sub(entry, centre)));
  return 1;
}

// Casts a ray along +x and counts face crossings; an odd number means inside, which presumes a
// closed surface. The margin widens only the box test and the ray, so a point within the margin
// but outside the surface still gives 0.
int Actor_IsPointInsideShapeSet(const COLLISION_SHAPE* s, const KZVECTOR4* point, float margin) {
  COLLISION_BOX box;
  Util_BoxFromPoints(&box, &s->solid_min, &s->solid_max);
  if (!Util_PointInGrownBox(&box, point, margin, 0)) return 0;
  COLLISION_SWEEP_QUERY ray{};
  ray.mode = COLLISION_MODE_SOLID;
  // Faces must count from both sides, because a ray that starts inside leaves through the back of
  // a face.
  ray.flags = COLLISION_FLAG_TWO_SIDED;
  ray.start = {point->x, point->y, point->z, 1.0f};
  // Long enough to leave the grown box from anywhere in it. For a box from 0 to 10 and margin 1, a
  // point at x = -1 gets a length of 12 and ends at 11.
  ray.motion = {box.max.x - box.min.x + 2.0f * margin, 0.0f, 0.0f, 0.0f};
  // Every crossing counts, each against a fresh fraction: a shrinking one
  // would drop farther faces and break the parity.
  int32_t crossings = 0;
  const COLLISION_FACE* faces = s->faces.get();
  for (uint32_t i = 0; faces && i < s->face_count; ++i) {
    COLLISION_SWEEP_RESULT fresh{};
    fresh.t = 1.0f;
    // The sum gives the parity only as long as Actor_TestFace returns exactly 0 or 1.
    crossings += Actor_TestFace(&fresh, &ray, &faces[i]);
  }
  return crossings & 1;
}

int Actor_IsPointNearFlatShape(const COLLISION_SHAPE* s, const KZVECTOR4* point, float radius) {
  using namespace collision_sweep_local;
  COLLISION_BOX box;
  Util_BoxFromPoints(&box, &s->flat_min, &s->flat_max);
  if (!Util_PointInGrownBox(&box, point, radius, 1)) return 0;
  const COLLISION_FLAT_VERTEX* v = FlatVertices(s);
  const uint32_t n = v ? s->flat_vertex_count : 0;
  const KZVECTOR4 p{point->x, 0.0f, point->z, 1.0f};
  for (uint32_t i = 0; i < n; ++i) {
    const KZVECTOR4 ni = Unit(Planar(v[i].normal));
    const KZVECTOR4 a{v[i].point.x, 0.0f, v[i].point.z, 1.0f};
    const KZVECTOR4 b{v[(i + 1) % n].point.x, 0.0f, v[(i + 1) % n].point.z, 1.0f};
    const float d = (p.x - a.x) * ni.x + (p.z - a.z) * ni.z;
    // Being farther out than the radius from one edge's line is enough to clear a convex polygon.
    if (d > radius) return 0;
    if (!(std::fabs(d) < radius)) continue;
    KZVECTOR4 k;
    const int inside = TeamAI_NearestPointOnSegment(&k, &p, &a, &b);
    const KZVECTOR4 off = Sub(p, k);
    if (inside || Dot(off, off) <= radius * radius) return 1;
  }
  // A point deep inside ends here: each d is below -radius, so no edge is close and none separates
  // it. A shape without flat vertices is decided by the box test alone.
  return 1;
}

// Projects the centre onto the segment's direction and steps back by half the chord. Start 0, end
// (10, 0, 0), centre (6, 0, 0) and radius 2 give s = 6, q = 4 and entry = 4, so the fraction is
// 0.4. The end comes before the start in the arguments, and *fraction is written only when 1 is
// returned.
int Actor_SegmentSphereFirstHit(const KZVECTOR4* end, const KZVECTOR4* start, const KZVECTOR4* centre, float radius,
                                float* fraction) {
  using namespace collision_sweep_local;
  const KZVECTOR4 d = Sub(*end, *start);
  const float len = std::sqrt(Dot(d, d));
  if (len == 0.0f) return 0;
  const KZVECTOR4 u{d.x / len, d.y / len, d.z / len, 0.0f};
  const KZVECTOR4 c = Sub(*centre, *start);
  const float s = Dot(c, u);
  // A centre behind the start is a miss, even when the start lies inside the sphere.
  if (s < 0.0f) return 0;
  const float q = radius * radius - Dot(c, c) + s * s;
  if (q < 0.0f) return 0;
  // Negative when the start is already inside with the centre ahead; the fraction is then clamped
  // to 0.
  const float entry = s - std::sqrt(q);
  if (!(entry < len)) return 0;
  *fraction = std::fmax(entry / len, 0.0f);
  return 1;
}
