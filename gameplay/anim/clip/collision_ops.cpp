/*
 * Tests sphere sets and boxes against each other, points and segments by walking every sphere or
 * face, and carries a sphere set along with its joints. The sphere tests compare centres as they
 * find them, so both sides must already be in one frame, as Anim_TransformSphereSet can arrange.
 * The box tests read only the min and max corners; Util_PointInOrientedBox alone first turns the
 * point into the box's frame. Both it and Util_PushPointOutOfBox rest on Util_PointInGrownBox, so
 * they share its inclusive faces.
 */
#include "gameplay/anim/clip/collision_ops.h"

#include <cmath>
#include <initializer_list>

#include "gameplay/anim/services/small_math.h"

namespace collision_ops_local {

constexpr float kHuge = 3.4028235e38f;


}  // namespace collision_ops_local

// Bits are only ever added to ab and ba, so the caller clears them first and gives each a word for
// every id that can occur. No early exit at the first hit: the matrices need every pair.
int Util_SphereSetsOverlap(const COLLISION_SPHERE_SET* a, const COLLISION_SPHERE_SET* b, uint32_t* ab,
                           uint32_t* ba) {
  int any = 0;
  for (int32_t i = 0; i < a->count; ++i) {
    const COLLISION_SPHERE& s = a->spheres[i];
    for (int32_t j = 0; j < b->count; ++j) {
      const COLLISION_SPHERE& t = b->spheres[j];
      const float dx = s.centre.x - t.centre.x, dy = s.centre.y - t.centre.y, dz = s.centre.z - t.centre.z;
      const float r = s.radius + t.radius;
      // Compares squares to save the root; equal values pass on as a touch.
      if (r * r < dx * dx + dy * dy + dz * dz) continue;
      // The word index is the full id, the bit wraps: a's id 3 touching b's id 33 sets bit 1 of
      // ab[3] and bit 3 of ba[33].
      ab[s.id] |= 1u << (static_cast<uint32_t>(t.id) & 31u);
      ba[t.id] |= 1u << (static_cast<uint32_t>(s.id) & 31u);
      any = 1;
    }
  }
  return any;
}

// out->spheres must already point at storage, since only the count and the elements are written.
void Anim_TransformSphereSet(const COLLISION_SPHERE_SET* set, const KZMATRIX* joints, float scale,
                             COLLISION_SPHERE_SET* out, COLLISION_PLANAR_BOUNDS* bounds) {
  using namespace collision_ops_local;
  out->count = set->count;
  COLLISION_PLANAR_BOUNDS b{kHuge, kHuge, -kHuge, -kHuge};
  for (int32_t i = 0; i < set->count; ++i) {
    const COLLISION_SPHERE& s = set->spheres[i];
    COLLISION_SPHERE& o = out->spheres[i];
    KZVECTOR4 c = s.centre;
    // With w at 1 the matrix's translation row takes part in the product.
    c.w = 1.0f;
    // The joint is picked by the sphere's id, not by its place in the set.
    o.centre = Util_RowTimesMatrix(&c, &joints[s.id]);
    o.radius = s.radius * scale;
    o.id = s.id;
    o.words[0] = s.words[0];
    o.words[1] = s.words[1];
    b.min_x = std::fmin(b.min_x, o.centre.x - o.radius);
    b.min_z = std::fmin(b.min_z, o.centre.z - o.radius);
    b.max_x = std::fmax(b.max_x, o.centre.x + o.radius);
    b.max_z = std::fmax(b.max_z, o.centre.z + o.radius);
  }
  if (bounds) *bounds = b;
}

float Util_DistanceToSphereSet(const COLLISION_SPHERE_SET* set, const KZVECTOR4* p) {
  float best = collision_ops_local::kHuge;
  for (int32_t i = 0; i < set->count; ++i) {
    const COLLISION_SPHERE& s = set->spheres[i];
    // w counts as a fourth axis, so p must carry the same w as the centres or the gap comes out
    // too large.
    const float dx = s.centre.x - p->x, dy = s.centre.y - p->y, dz = s.centre.z - p->z, dw = s.centre.w - p->w;
    float d = std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw) - s.radius;
    if (d < 0.0f) d = 0.0f;
    if (d < best) best = d;
  }
  return best;
}

int Util_PointInGrownBox(const COLLISION_BOX* box, const KZVECTOR4* p, float margin, int flat) {
  if (p->x < box->min.x - margin || p->x > box->max.x + margin) return 0;
  if (p->z < box->min.z - margin || p->z > box->max.z + margin) return 0;
  if (!flat && (p->y < box->min.y - margin || p->y > box->max.y + margin)) return 0;
  return 1;
}

// A margin above half an extent leaves nothing inside: 0 to 10 with margin 6 would need x >= 6 and
// x <= 4.
int Util_PointInShrunkBox(const COLLISION_BOX* box, const KZVECTOR4* p, float margin, int flat) {
  if (p->x < box->min.x + margin || p->x > box->max.x - margin) return 0;
  if (p->z < box->min.z + margin || p->z > box->max.z - margin) return 0;
  if (!flat && (p->y < box->min.y + margin || p->y > box->max.y - margin)) return 0;
  return 1;
}

int Util_PushPointOutOfBox(const COLLISION_BOX* box, KZVECTOR4* p, float a, float b, int flat) {
  using namespace collision_ops_local;
  if (!Util_PointInGrownBox(box, p, a, flat)) return 0;
  // Depths below each grown face, none negative after the test above. For x 0 to 10, a 1, b 0.5
  // and p->x 2 they are 3 and 9, so an exit along x ends at -1.5.
  const float lo_x = p->x - (box->min.x - a), hi_x = (box->max.x + a) - p->x;
  const float lo_z = p->z - (box->min.z - a), hi_z = (box->max.z + a) - p->z;
  // Huge y depths keep a flat push from ever choosing y.
  const float lo_y = flat ? kHuge : p->y - (box->min.y - a), hi_y = flat ? kHuge : (box->max.y + a) - p->y;
  const float dx = std::fmin(lo_x, hi_x), dy = std::fmin(lo_y, hi_y), dz = std::fmin(lo_z, hi_z);
  // Strict comparisons settle ties: x loses to an equal y or z, and y to an equal z.
  if (dx < dy && dx < dz) {
    p->x = lo_x <= hi_x ? box->min.x - a - b : box->max.x + a + b;
  } else if (dy < dz) {
    p->y = lo_y <= hi_y ? box->min.y - a - b : box->max.y + a + b;
  } else {
    p->z = lo_z <= hi_z ? box->min.z - a - b : box->max.z + a + b;
  }
  return 1;
}

void Util_BoxFromPoints(COLLISION_BOX* box, const KZVECTOR4* p, const KZVECTOR4* q) {
  box->min = {std::fmin(p->x, q->x), std::fmin(p->y, q->y), std::fmin(p->z, q->z), 1.0f};
  box->max = {std::fmax(p->x, q->x), std::fmax(p->y, q->y), std::fmax(p->z, q->z), 1.0f};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) box->orientation.m[r][c] = r == c ? 1.0f : 0.0f;
  // Runs after the orientation is filled, as it copies from it.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) box->transposed.m[r][c] = box->orientation.m[c][r];
}

// Works in the box's own frame. A segment wholly inside crosses no face and gives 0; unless the
// count is 1 or 2, neither output is written.
int Util_SegmentBoxIntersections(const COLLISION_BOX* box, const KZVECTOR4* s, const KZVECTOR4* e, int flat,
                                 KZVECTOR4* first, KZVECTOR4* second) {
  const float d[3] = {e->x - s->x, e->y - s->y, e->z - s->z};
  const float st[3] = {s->x, s->y, s->z};
  const float lo[3] = {box->min.x, box->min.y, box->min.z};
  const float hi[3] = {box->max.x, box->max.y, box->max.z};
  KZVECTOR4 hits[6];
  float times[6];
  int count = 0;
  for (int axis = 0; axis < 3; ++axis) {
    if (axis == 1 && flat) continue;
    // A segment parallel to these two faces has no single crossing, and the division below would
    // be by zero.
    if (d[axis] == 0.0f) continue;
    for (float v : {lo[axis], hi[axis]}) {
      const float t = (v - st[axis]) / d[axis];
      if (t < 0.0f || t > 1.0f) continue;
      const KZVECTOR4 p{s->x + t * d[0], s->y + t * d[1], s->z + t * d[2], 1.0f};
      int ok;
      if (axis == 0) {
        ok = p.z >= lo[2] && p.z <= hi[2] && (flat || (p.y >= lo[1] && p.y <= hi[1]));
      } else if (axis == 1) {
        // x is strict here and for the z faces, while the x faces include their borders, so a hit
        // on an edge shared with an x face is not counted twice.
        ok = p.x > lo[0] && p.x < hi[0] && p.z >= lo[2] && p.z <= hi[2];
      } else {
        ok = p.x > lo[0] && p.x < hi[0] && (flat || (p.y >= lo[1] && p.y <= hi[1]));
      }
      if (!ok) continue;
      hits[count] = p;
      times[count] = t;
      ++count;
    }
  }
  if (count == 1) {
    if (first) *first = hits[0];
  } else if (count == 2) {
    // Low faces are tried first, so a segment running towards negative x meets them in reverse; t
    // restores the order along the segment.
    const int near = times[1] < times[0] ? 1 : 0;
    if (first) *first = hits[near];
    if (second) *second = hits[1 - near];
  }
  return count;
}

int Util_PointInOrientedBox(const COLLISION_BOX* box, const KZVECTOR4* point, float margin, int flat) {
  KZVECTOR4 p = *point;
  p.w = 1.0f;
  // The transpose undoes a pure rotation, so the margin is measured along the box's own axes.
  const KZVECTOR4 local = Util_RowTimesMatrix(&p, &box->transposed);
  return Util_PointInGrownBox(box, &local, margin, flat);
}
