/*
 * Holds the static tables of what actors can collide with, and the walks, elementary tests, frame
 * changes and capsule overlaps that sweeps are put together from. Actor_StartCollisionWorld must
 * run before the tables mean anything; after it, sets and circles come and go by slot until
 * Actor_ClearCollisionWorld. The set cursor steps over used slots, and the world iterator sits on
 * top of it, going on to circles and boxes once the sets run out. The face and edge tests share
 * one result whose t shrinks with each nearer contact, so the caller gives t its starting value. A
 * shape with an owner is tested in the owner's frame: the query goes in through Actor_QueryToLocal
 * and the result comes back through Actor_ResultToWorld.
 */
#include "gameplay/actors/collision/collision_world.h"

#include <cmath>
#include <initializer_list>

#include "engine/resource/resource_registry.h"
#include "gameplay/actors/collision/collision_sweep.h"
#include "gameplay/anim/services/small_math.h"

namespace collision_world_local {

// A slot with a null set is free. The bound is in the set's own frame, so it stays valid while the
// owner moves.
struct REGISTERED_SET {
  const COLLISION_SHAPE_SET* set;
  const KZMATRIX* owner;
  COLLISION_SET_BOUND bound;
};

const COLLISION_SHAPE_SET* fixed_sets[COLLISION_FIXED_SET_COUNT];
// Parallel to fixed_sets by index; an entry has meaning only while the set at the same index is
// not null.
COLLISION_SET_BOUND fixed_bounds[COLLISION_FIXED_SET_COUNT];
REGISTERED_SET registered_sets[COLLISION_REGISTERED_SET_COUNT];
// One past the last registered entry in use: the walk stops there.
int32_t registered_end = 0;

// Recounts from scratch because slots are freed in any order and leave holes. With slots 0 and 2
// in use the end is 3; freeing slot 2 drops it to 1, not 2. Call it after any change to a slot's
// set.
void UpdateRegisteredEnd() {
  registered_end = 0;
  for (int32_t i = 0; i < COLLISION_REGISTERED_SET_COUNT; ++i)
    if (registered_sets[i].set) registered_end = i + 1;
}
COLLISION_CIRCLE_OBSTACLE circles[COLLISION_CIRCLE_COUNT];
COLLISION_BOX_OBSTACLE boxes[COLLISION_BOX_COUNT];

// The arena's four floor boxes {min x, max x, min z, max z}.
constexpr float kArenaBoxes[4][4] = {
    {228.6f, 335.28f, 1066.8f, 1310.64f},
    {228.6f, 335.28f, -1310.64f, -975.36f},
    {-335.28f, -228.6f, 975.36f, 1310.64f},
    {-335.28f, -228.6f, -1310.64f, -1066.8f},
};

// Keeps the data only when its item was bound: a set the handler refused is
// still in its package in stored form and must not be walked.
void KeepIfBound(void* data, uint32_t, KZRESOURCECONTEXT* context, RESOURCE_ITEM* item, uintptr_t user) {
  // user carries the address of the caller's pointer. The data is stored first and taken back only
  // when the item's mark is found clear, so a context without marks or a header keeps it.
  void** out = reinterpret_cast<void**>(user);
  *out = data;
  if (!context || !context->bound_marks || !context->header) return;
  const KZPACKAGE_HEADER* h = context->header;
  for (uint32_t i = 0; i < h->item_count; ++i) {
    if (h->Item(i) != item) continue;
    // One bit per item in header order, lowest bit first: item 10 is bit 2 of byte 1.
    if (!((context->bound_marks[i >> 3] >> (i & 7)) & 1)) *out = nullptr;
    return;
  }
}

inline KZVECTOR4 Sub(const KZVECTOR4& a, const KZVECTOR4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }
// Keeps the w of a, while Sub and Scale give w 0: a point plus a scaled direction keeps the
// point's w.
inline KZVECTOR4 Add(const KZVECTOR4& a, const KZVECTOR4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w}; }
inline KZVECTOR4 Scale(const KZVECTOR4& a, float s) { return {a.x * s, a.y * s, a.z * s, 0.0f}; }
inline float Dot(const KZVECTOR4& a, const KZVECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline KZVECTOR4 Cross(const KZVECTOR4& a, const KZVECTOR4& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}


// The kind is the low five bits of the kind word. The mask has 16 bits, so kinds 16 to 31 never
// match.
inline int KindInMask(const COLLISION_SHAPE& s, uint16_t mask) { return (mask >> (s.kind_word & 31u)) & 1u; }

// From (phase, index) on: the next shape of the mask, circle or box.
int Scan(COLLISION_WORLD_ITERATOR* it, uint16_t mask, int32_t phase, int32_t index) {
  if (phase == COLLISION_ITEM_SHAPE) {
    for (;;) {
      const COLLISION_SHAPE* shapes = it->cursor.set->shapes.get();
      for (uint32_t i = static_cast<uint32_t>(index); shapes && i < it->cursor.set->count; ++i) {
        if (!KindInMask(shapes[i], mask)) continue;
        it->state = COLLISION_ITEM_SHAPE;
        it->shape = &shapes[i];
        it->owner = it->cursor.owner;
        it->item_index = static_cast<int32_t>(i);
        return 1;
      }
      // The starting index applies to the set being resumed; later sets are read from their first
      // shape.
      index = 0;
      if (!Actor_NextShapeSet(&it->cursor)) break;
    }
    phase = COLLISION_ITEM_CIRCLE;
    index = 0;
  }
  if (phase == COLLISION_ITEM_CIRCLE) {
    for (int32_t i = index; (mask & COLLISION_MASK_CIRCLES) && i < COLLISION_CIRCLE_COUNT; ++i) {
      if (!circles[i].active) continue;
      it->state = COLLISION_ITEM_CIRCLE;
      it->shape = nullptr;
      it->owner = nullptr;
      // Copied, so a later change to the table does not alter the item the caller is looking at.
      it->circle = circles[i];
      it->item_index = i;
      return 1;
    }
    phase = COLLISION_ITEM_BOX;
    index = 0;
  }
  if (phase == COLLISION_ITEM_BOX) {
    for (int32_t i = index; (mask & COLLISION_MASK_BOXES) && i < COLLISION_BOX_COUNT; ++i) {
      if (!boxes[i].active) continue;
      it->state = COLLISION_ITEM_BOX;
      it->shape = nullptr;
      it->owner = nullptr;
      it->box = boxes[i];
      it->item_index = i;
      return 1;
    }
  }
  it->state = COLLISION_ITEM_DONE;
  it->shape = nullptr;
  it->owner = nullptr;
  return 0;
}

// 1 and the centre distance when the capsules' two points come within the
// contact radius; push moves the first out.
int PushApart(const KZVECTOR4& p, const KZVECTOR4& q, float contact, KZVECTOR4* push) {
  const KZVECTOR4 o = Sub(p, q);
  const float len = std::sqrt(Dot(o, o));
  *push = {0.0f, 0.0f, 0.0f, 0.0f};
  if (len >= contact) return 0;
  if (len > 0.0f) *push = Sub(Scale(o, contact / len), o);
  return 1;
}

// Linear taper from end A to end B: radii 2 and 4 at s 0.25 give 2.5.
inline float RadiusAt(const COLLISION_CAPSULE& c, float s) { return (1.0f - s) * c.radius_a + s * c.radius_b; }

}  // namespace collision_world_local

// ------------------------------------------------------------------ tables

void Actor_StartCollisionWorld() {
  using namespace collision_world_local;
  for (int32_t i = 0; i < COLLISION_FIXED_SET_COUNT; ++i) {
    // Stays null unless the callback stores something, so a failed lookup leaves an empty slot
    // that the cursor skips.
    void* data = nullptr;
    Util_FindResource(COLLISION_DATA_KIND, COLLISION_GROUP_HASH, COLLISION_FIXED_SET_HASHES[i],
                      COLLISION_RESOURCE_TYPE, 0, &KeepIfBound, reinterpret_cast<uintptr_t>(&data));
    fixed_sets[i] = static_cast<const COLLISION_SHAPE_SET*>(data);
    // Also run for a null set: the bound then has both radii at -1.
    fixed_bounds[i] = Actor_MeasureShapeSet(fixed_sets[i]);
  }
  for (REGISTERED_SET& r : registered_sets) r = {};
  registered_end = 0;
  for (COLLISION_CIRCLE_OBSTACLE& c : circles) c = {};
  for (COLLISION_BOX_OBSTACLE& b : boxes) b = {};
  for (const auto& a : kArenaBoxes) {
    // Takes the first inactive slot. All four were cleared just above, so the arena boxes land in
    // slots 0 to 3 in table order. Their y is 0 at both ends.
    for (COLLISION_BOX_OBSTACLE& b : boxes) {
      if (b.active) continue;
      b.min = {a[0], 0.0f, a[2], 1.0f};
      b.max = {a[1], 0.0f, a[3], 1.0f};
      b.active = 1;
      break;
    }
  }
}

// The fixed bounds are left alone: with the sets null the cursor never hands them out, and the
// next start measures them again.
void Actor_ClearCollisionWorld() {
  using namespace collision_world_local;
  for (const COLLISION_SHAPE_SET*& s : fixed_sets) s = nullptr;
  for (REGISTERED_SET& r : registered_sets) r = {};
  registered_end = 0;
  for (COLLISION_CIRCLE_OBSTACLE& c : circles) c = {};
  for (COLLISION_BOX_OBSTACLE& b : boxes) b = {};
}

int32_t Actor_RegisterShapeSet(const COLLISION_SHAPE_SET* set, const KZMATRIX* owner) {
  using namespace collision_world_local;
  if (!set || !owner) return -1;
  // The whole table is searched for the pair before a free slot is taken. If the pair sat in slot
  // 3 and slot 1 had been freed, a single combined loop would register it twice. There is no use
  // count, so one unregister undoes any number of registrations of the same pair.
  for (int32_t i = 0; i < COLLISION_REGISTERED_SET_COUNT; ++i)
    if (registered_sets[i].set == set && registered_sets[i].owner == owner) return i;
  for (int32_t i = 0; i < COLLISION_REGISTERED_SET_COUNT; ++i) {
    if (registered_sets[i].set) continue;
    registered_sets[i] = {set, owner, Actor_MeasureShapeSet(set)};
    UpdateRegisteredEnd();
    return i;
  }
  return -1;
}

void Actor_UnregisterShapeSet(const COLLISION_SHAPE_SET* set, const KZMATRIX* owner) {
  using namespace collision_world_local;
  if (!set) return;
  for (REGISTERED_SET& r : registered_sets) {
    // Both must match, since one set can be registered under several owners.
    if (r.set != set || r.owner != owner) continue;
    // A cursor standing on this slot keeps its own set and owner, but its bound points into the
    // table and now reads zeros.
    r = {};
    UpdateRegisteredEnd();
    return;
  }
}

int32_t Actor_AddCircleObstacle(const KZVECTOR4* centre, float radius) {
  using namespace collision_world_local;
  for (int32_t i = 0; i < COLLISION_CIRCLE_COUNT; ++i) {
    if (circles[i].active) continue;
    circles[i].centre = *centre;
    circles[i].radius = radius;
    circles[i].active = 1;
    return i;
  }
  return -1;
}

// Clears just the active flag; centre and radius stay until the slot is reused, so readers of the
// table must test active first.
void Actor_RemoveCircleObstacle(int32_t index) {
  if (index >= 0 && index < COLLISION_CIRCLE_COUNT) collision_world_local::circles[index].active = 0;
}

const COLLISION_SHAPE_SET* Actor_GetFixedShapeSet(int32_t index) {
  return index >= 0 && index < COLLISION_FIXED_SET_COUNT ? collision_world_local::fixed_sets[index] : nullptr;
}

// A free slot and an index out of range look the same to the caller: null set and null owner.
const COLLISION_SHAPE_SET* Actor_GetRegisteredShapeSet(int32_t index, const KZMATRIX** owner) {
  using namespace collision_world_local;
  const bool in = index >= 0 && index < COLLISION_REGISTERED_SET_COUNT;
  if (owner) *owner = in ? registered_sets[index].owner : nullptr;
  return in ? registered_sets[index].set : nullptr;
}

const COLLISION_CIRCLE_OBSTACLE* Actor_GetCircleObstacle(int32_t index) {
  return index >= 0 && index < COLLISION_CIRCLE_COUNT ? &collision_world_local::circles[index] : nullptr;
}

const COLLISION_BOX_OBSTACLE* Actor_GetBoxObstacle(int32_t index) {
  return index >= 0 && index < COLLISION_BOX_COUNT ? &collision_world_local::boxes[index] : nullptr;
}

// --------------------------------------------------------------- iteration

COLLISION_SET_BOUND Actor_MeasureShapeSet(const COLLISION_SHAPE_SET* set) {
  COLLISION_SET_BOUND b{};
  b.radius = b.kind1_radius = -1.0f;
  const COLLISION_SHAPE* shapes = set ? set->shapes.get() : nullptr;
  if (!shapes) return b;
  float lo[2][3], hi[2][3];
  bool any[2] = {false, false};
  auto grow = [&](int32_t w, const KZVECTOR4& mn, const KZVECTOR4& mx) {
    const float a[3] = {mn.x, mn.y, mn.z}, c[3] = {mx.x, mx.y, mx.z};
    for (int32_t k = 0; k < 3; ++k) {
      // The first box of a group is taken as it is, because lo and hi start uninitialised.
      lo[w][k] = any[w] ? std::fmin(lo[w][k], a[k]) : a[k];
      hi[w][k] = any[w] ? std::fmax(hi[w][k], c[k]) : c[k];
    }
    any[w] = true;
  };
  for (uint32_t i = 0; i < set->count; ++i) {
    const COLLISION_SHAPE& s = shapes[i];
    grow(0, s.flat_min, s.flat_max);
    grow((s.kind_word & 31u) == 1 ? 1 : 0, s.solid_min, s.solid_max);
  }
  // The centre is the middle of the box and the radius half its diagonal. A box from (0, 0, 0) to
  // (6, 0, 8) gives centre (3, 0, 4) and radius 5. A group without boxes keeps its radius of -1.
  auto sphere = [&](int32_t w, KZVECTOR4* centre, float* radius) {
    if (!any[w]) return;
    *centre = {0.5f * (lo[w][0] + hi[w][0]), 0.5f * (lo[w][1] + hi[w][1]), 0.5f * (lo[w][2] + hi[w][2]), 1.0f};
    const float d[3] = {hi[w][0] - lo[w][0], hi[w][1] - lo[w][1], hi[w][2] - lo[w][2]};
    *radius = 0.5f * std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  };
  sphere(0, &b.centre, &b.radius);
  sphere(1, &b.kind1_centre, &b.kind1_radius);
  return b;
}

int Actor_FirstShapeSet(COLLISION_SET_CURSOR* cursor) {
  cursor->set = nullptr;
  cursor->owner = nullptr;
  cursor->bound = nullptr;
  cursor->source = 0;
  // One before the first slot, because Actor_NextShapeSet starts at index + 1.
  cursor->index = -1;
  return Actor_NextShapeSet(cursor);
}

int Actor_NextShapeSet(COLLISION_SET_CURSOR* c) {
  using namespace collision_world_local;
  if (c->source == 0) {
    for (int32_t i = c->index + 1; i < COLLISION_FIXED_SET_COUNT; ++i) {
      if (!fixed_sets[i]) continue;
      c->set = fixed_sets[i];
      c->owner = nullptr;
      c->index = i;
      c->bound = &fixed_bounds[i];
      return 1;
    }
    c->source = 1;
    c->index = -1;
  }
  // registered_end is read on each step, so a set registered in a later slot during a walk is
  // still reached, and one registered in an earlier slot is not.
  for (int32_t i = c->index + 1; i < registered_end; ++i) {
    if (!registered_sets[i].set) continue;
    c->set = registered_sets[i].set;
    c->owner = registered_sets[i].owner;
    c->index = i;
    c->bound = &registered_sets[i].bound;
    return 1;
  }
  c->set = nullptr;
  c->owner = nullptr;
  c->bound = nullptr;
  // Past any possible registered_end with source left at 1, so further calls keep returning 0.
  c->index = COLLISION_REGISTERED_SET_COUNT;
  return 0;
}

int Actor_FirstWorldItem(COLLISION_WORLD_ITERATOR* it, uint16_t mask) {
  using namespace collision_world_local;
  it->item_index = 0;
  if (Actor_FirstShapeSet(&it->cursor)) return Scan(it, mask, COLLISION_ITEM_SHAPE, 0);
  // Without any set the cursor holds null, so the scan has to start past the shape phase.
  return Scan(it, mask, COLLISION_ITEM_CIRCLE, 0);
}

int Actor_NextWorldItem(COLLISION_WORLD_ITERATOR* it, uint16_t mask) {
  // The mask is not stored in the iterator; pass the same one at each step.
  if (it->state == COLLISION_ITEM_DONE) return 0;
  return collision_world_local::Scan(it, mask, it->state, it->item_index + 1);
}

// ------------------------------------------------------- elementary tests

int Actor_TestGrownBox(const COLLISION_SWEEP_QUERY* q, const KZVECTOR4* bmin, const KZVECTOR4* bmax, float f,
                       int flat) {
  const float r = q->radius;
  const float lo[3] = {bmin->x - r, bmin->y - r, bmin->z - r};
  const float hi[3] = {bmax->x + r, bmax->y + r, bmax->z + r};
  const float s[3] = {q->start.x, q->start.y, q->start.z};
  const float m[3] = {q->motion.x, q->motion.y, q->motion.z};
  auto inside = [&](const float* p, int skip) {
    for (int k = 0; k < 3; ++k) {
      // skip is the axis whose plane the point was computed to lie on; comparing it again could
      // fail from rounding alone.
      if (k == skip || (k == 1 && flat)) continue;
      if (p[k] < lo[k] || p[k] > hi[k]) return false;
    }
    return true;
  };
  const float end[3] = {s[0] + f * m[0], s[1] + f * m[1], s[2] + f * m[2]};
  // Most shapes lie away from the segment: its own bounds miss the box.
  for (int k = 0; k < 3; ++k) {
    if (k == 1 && flat) continue;
    if (std::fmax(s[k], end[k]) < lo[k] || std::fmin(s[k], end[k]) > hi[k]) return 0;
  }
  // Covers a segment ending inside the box, including one that does not move. Any other segment
  // that meets the box must cross a face plane, which the loop below looks for.
  if (inside(end, -1)) return 1;
  for (int axis : {0, 2, 1}) {
    if ((axis == 1 && flat) || m[axis] == 0.0f) continue;
    for (float v : {lo[axis], hi[axis]}) {
      // For a box from 0 to 10 in x with radius 1, start x -5 and motion 20, the plane at -1 is
      // reached at t = 4 / 20 = 0.2.
      const float t = (v - s[axis]) / m[axis];
      if (!(t >= 0.0f && t <= f)) continue;
      const float p[3] = {s[0] + t * m[0], s[1] + t * m[1], s[2] + t * m[2]};
      if (inside(p, axis)) return 1;
    }
  }
  return 0;
}

// Moves the triangle out by the radius along its normal and tests the sphere's centre as a ray
// against it, so just the flat of the face is covered; contact at its rim needs the edge and
// vertex tests. On a recorded hit t, point and normal are written, while hit_kind and hit are left
// to the caller.
int Actor_TestFace(COLLISION_SWEEP_RESULT* r, const COLLISION_SWEEP_QUERY* q, const COLLISION_FACE* f) {
  using namespace collision_world_local;
  const KZVECTOR4 n = Cross(f->edge1, f->edge2);
  // Negative when the motion runs against the winding normal, that is, into the front of the face.
  // Close to 0 means motion along the plane or a triangle with almost no area; both are dropped,
  // which also keeps the division by adet valid.
  const float det = Dot(q->motion, n);
  float w;
  if (det > 0.000001f) {
    if (!(q->flags & COLLISION_FLAG_TWO_SIDED)) return 0;
    w = 1.0f;
  } else if (det < -0.000001f) {
    w = -1.0f;
  } else {
    return 0;
  }
  const float adet = std::fabs(det);
  const KZVECTOR4 d = Sub(q->start, Add(f->corner, Scale(f->normal, q->radius)));
  const float u = w * Dot(d, Cross(f->edge2, q->motion));
  const float v = w * Dot(d, Cross(q->motion, f->edge1));
  // u and v are still scaled by adet, so they are compared with adet instead of 1 and the division
  // waits until a hit is likely. Written as a negated test so that a NaN is rejected too.
  if (!(u >= 0.0f && v >= 0.0f && u + v <= adet)) return 0;
  const float dist = -w * Dot(n, d);
  if (!(dist >= 0.0f)) return 0;
  // With a unit normal n along +y, corner at y 0, radius 1, start y 5 and motion y -10: d.y is 4,
  // adet 10, t 0.4. The centre stops at y 1, one radius above the face.
  const float t = dist / adet;
  // Strictly nearer: of two faces at the same t, the first one tested keeps its normal.
  if (!(t < r->t)) return 0;
  if (q->flags & COLLISION_FLAG_FIRST_HIT_ONLY) return 1;
  r->t = t;
  r->point = Add(q->start, Scale(q->motion, t));
  r->normal = f->normal;
  return 1;
}

int Actor_TestFlatEdge(const KZVECTOR4* a, const KZVECTOR4* b, COLLISION_SWEEP_RESULT* r,
                       const COLLISION_SWEEP_QUERY* q) {
  const float ex = a->x - b->x, ez = a->z - b->z;
  const float mx = q->motion.x, mz = q->motion.z;
  // Positive only when the circle moves against the outward normal, so edges facing away are left
  // out, as is an edge of no length.
  const float c = mx * ez - mz * ex;
  if (c < 0.000001f) return 0;
  const float len = std::sqrt(ex * ex + ez * ez);
  if (len == 0.0f) return 0;
  const float nx = -ez / len, nz = ex / len;
  // Offset from end b of the edge after the edge is moved out by the radius. The corners are not
  // rounded here; a circle meeting one needs the vertex test.
  const float dx = q->start.x - (b->x + q->radius * nx), dz = q->start.z - (b->z + q->radius * nz);
  const float along_edge = mx * dz - mz * dx;
  const float along_motion = ex * dz - ez * dx;
  // Both values are scaled by c. With b at (0, 0), a at (10, 0), start (5, 6), motion (0, -10) in
  // x and z and radius 1: c is 100 and both are 50, so contact is halfway along the edge at t 0.5,
  // with the centre at z 1.
  if (!(along_edge >= 0.0f && along_edge <= c && along_motion >= 0.0f && along_motion <= c)) return 0;
  const float t = along_motion / c;
  if (!(t < r->t)) return 0;
  if (q->flags & COLLISION_FLAG_FIRST_HIT_ONLY) return 1;
  r->t = t;
  r->point = {q->start.x + t * q->motion.x, q->start.y + t * q->motion.y, q->start.z + t * q->motion.z,
              q->start.w + t * q->motion.w};
  r->normal = {nx, 0.0f, nz, 0.0f};
  return 1;
}

// --------------------------------------------------------------- transforms

void Actor_QueryToLocal(const KZMATRIX* owner, COLLISION_SWEEP_QUERY* local, const COLLISION_SWEEP_QUERY* q) {
  using namespace collision_world_local;
  local->mode = q->mode;
  local->kind_mask = q->kind_mask;
  local->flags = q->flags;
  // A rigid transform keeps lengths, so the radius needs no scaling and a t found in the local
  // frame holds in the world.
  local->radius = q->radius;
  if (!owner) {
    local->start = q->start;
    local->motion = q->motion;
    return;
  }
  KZMATRIX inverse;
  Util_InvertRigidMatrix(&inverse, owner);
  local->start = Util_RowTimesMatrix(&q->start, &inverse);
  local->motion = Util_RowTimesMatrix(&q->motion, &inverse);
}

void Actor_ResultToWorld(COLLISION_SWEEP_RESULT* world, const COLLISION_SWEEP_RESULT* local, const KZMATRIX* owner) {
  using namespace collision_world_local;
  world->t = local->t;
  world->hit_kind = local->hit_kind;
  world->hit = local->hit;
  world->primitive_count = local->primitive_count;
  // Takes the owner from the argument, whatever the local result holds. hit is a union, so the
  // owner may be written only for a shape hit; on a circle or box it would overwrite their data.
  if (local->hit_kind == COLLISION_HIT_SHAPE) world->hit.shape.owner = owner;
  if (!owner) {
    world->point = local->point;
    world->normal = local->normal;
    return;
  }
  world->point = Util_RowTimesMatrix(&local->point, owner);
  world->normal = Util_RowTimesMatrix(&local->normal, owner);
}

// ----------------------------------------------------------------- capsules

int Actor_OverlapSphereSphere(const COLLISION_CAPSULE* x, const COLLISION_CAPSULE* y, KZVECTOR4* push, float* fx,
                              float* fy) {
  using namespace collision_world_local;
  *fx = 1.0f;
  *fy = 1.0f;
  *push = {0.0f, 0.0f, 0.0f, 0.0f};
  const KZVECTOR4 d = Sub(x->a, y->a);
  const float len2 = Dot(d, d);
  // The same centre gives no direction to push in: overlap is reported with a zero push, and the
  // caller must be ready for that.
  if (len2 == 0.0f) return 1;
  const float sum = x->radius_a + y->radius_a;
  // Compared as squares, so the root is taken only on overlap. Centres 3 apart with radii summing
  // to 5 are then pushed by 5 / 3 - 1 of the offset, a length of 2.
  if (len2 >= sum * sum) return 0;
  *push = Scale(d, sum / std::sqrt(len2) - 1.0f);
  return 1;
}

// x counts as a sphere at its end A; its end B is not read. A y of no length falls back to its own
// end A.
int Actor_OverlapSphereCapsule(const COLLISION_CAPSULE* x, const COLLISION_CAPSULE* y, KZVECTOR4* push, float* fx,
                               float* fy) {
  using namespace collision_world_local;
  *fx = 1.0f;
  *fy = 1.0f;
  *push = {0.0f, 0.0f, 0.0f, 0.0f};
  const KZVECTOR4 axis = Sub(y->b, y->a);
  const float len2 = Dot(axis, axis);
  float s = len2 > 0.0f ? Dot(Sub(x->a, y->a), axis) / len2 : 0.0f;
  // Past an end without a cap there is no contact, however near the sphere is. With y from x 0 to
  // 10 and the sphere at x 12, s is 1.2: cap_b decides between a miss and contact at s 1.
  if (s < 0.0f) {
    if (!y->cap_a) return 0;
    s = 0.0f;
  } else if (s > 1.0f) {
    if (!y->cap_b) return 0;
    s = 1.0f;
  }
  const KZVECTOR4 closest = Add(y->a, Scale(axis, s));
  if (!PushApart(x->a, closest, x->radius_a + RadiusAt(*y, s), push)) return 0;
  *fy = s;
  return 1;
}

int Actor_OverlapCapsuleSphere(const COLLISION_CAPSULE* x, const COLLISION_CAPSULE* y, KZVECTOR4* push, float* fx,
                               float* fy) {
  // Runs the mirrored test with the two fractions swapped as well. Its push moves y out of x, so
  // the sign is turned to move x instead.
  const int hit = Actor_OverlapSphereCapsule(y, x, push, fy, fx);
  *push = {-push->x, -push->y, -push->z, 0.0f};
  return hit;
}

int Actor_OverlapCapsuleCapsule(const COLLISION_CAPSULE* x, const COLLISION_CAPSULE* y, KZVECTOR4* push, float* fx,
                                float* fy) {
  using namespace collision_world_local;
  typedef int (*OVERLAP)(const COLLISION_CAPSULE*, const COLLISION_CAPSULE*, KZVECTOR4*, float*, float*);
  const KZVECTOR4 dx = Sub(x->b, x->a), dy = Sub(y->b, y->a);
  const float lx = Dot(dx, dx), ly = Dot(dy, dy);
  // [first is a capsule][second is a capsule]
  static constexpr OVERLAP kDispatch[2][2] = {{&Actor_OverlapSphereSphere, &Actor_OverlapSphereCapsule},
                                               {&Actor_OverlapCapsuleSphere, nullptr}};
  // A capsule of no length is handled as a sphere, so below this point lx and ly are both above 0
  // and can be divided by.
  const OVERLAP pick = kDispatch[lx > 0.0f][ly > 0.0f];
  if (pick) return pick(x, y, push, fx, fy);
  *fx = 1.0f;
  *fy = 1.0f;
  *push = {0.0f, 0.0f, 0.0f, 0.0f};
  // Closest points of the two segments, each parameter clamped to [0, 1].
  const KZVECTOR4 r = Sub(x->a, y->a);
  const float b = Dot(dx, dy), c = Dot(dx, r), f = Dot(dy, r);
  const float denom = lx * ly - b * b;
  int clamp_u = 0, clamp_v = 0;  // -1 at end A, 1 at end B
  // Parallel segments make denom 0; u then starts at end A of x, and the step for v below finds
  // the matching point on y.
  float u = denom > 0.0f ? (b * f - c * ly) / denom : 0.0f;
  if (u < 0.0f) u = 0.0f, clamp_u = -1;
  if (u > 1.0f) u = 1.0f, clamp_u = 1;
  float v = (b * u + f) / ly;
  if (v < 0.0f || v > 1.0f) {
    clamp_v = v < 0.0f ? -1 : 1;
    v = v < 0.0f ? 0.0f : 1.0f;
    // Clamping v moves the closest point on x, so u is solved again and its earlier clamp
    // forgotten; the cap test must see the final ends only.
    u = (b * v - c) / lx;
    clamp_u = 0;
    if (u < 0.0f) u = 0.0f, clamp_u = -1;
    if (u > 1.0f) u = 1.0f, clamp_u = 1;
  }
  // With x from (0, 0, 0) to (10, 0, 0) and y from (12, -5, 0) to (12, 5, 0), u comes out at 1.2
  // and is clamped to 1, v is 0.5. The points are 2 apart, but they count only if x has cap_b. A
  // parameter of exactly 0 or 1 is not a clamp and passes without a cap.
  if ((clamp_u == -1 && !x->cap_a) || (clamp_u == 1 && !x->cap_b)) return 0;
  if ((clamp_v == -1 && !y->cap_a) || (clamp_v == 1 && !y->cap_b)) return 0;
  const KZVECTOR4 p = Add(x->a, Scale(dx, u)), q = Add(y->a, Scale(dy, v));
  if (!PushApart(p, q, RadiusAt(*x, u) + RadiusAt(*y, v), push)) return 0;
  *fx = u;
  *fy = v;
  return 1;
}

// ------------------------------------------------------------ world sweeps

int Actor_SweepWorldNoSlide(const COLLISION_SWEEP_QUERY* q, COLLISION_SWEEP_RESULT* r) {
  return Actor_SweepCollisionWorld(q, 0, r);
}

int Actor_SweepWorldTwice(const COLLISION_SWEEP_QUERY* q, COLLISION_SWEEP_RESULT* r) {
  using namespace collision_world_local;
  if (!Actor_SweepCollisionWorld(q, 1, r)) return 0;
  COLLISION_SWEEP_QUERY again = *q;
  // After a real move, the path from the start to the slid end point is swept again. With t 0 the
  // sweep had contact at the start, so the second one begins at the corrected point and heads for
  // the original end.
  if (r->t != 0.0f) {
    again.motion = Sub(r->point, q->start);
  } else {
    again.start = r->point;
    again.motion = Sub(Add(q->start, q->motion), r->point);
  }
  COLLISION_SWEEP_RESULT second;
  // Only the point is taken over; t, normal and the hit stay those of the first contact. second is
  // uninitialised and may be read only after a return of 1: a slide that ends at the start gives
  // zero motion and leaves it unwritten.
  if (Actor_SweepCollisionWorld(&again, 1, &second)) r->point = second.point;
  return 1;
}

int Actor_IsPointInItemShape(const COLLISION_WORLD_ITERATOR* it, int flat, const KZVECTOR4* point, float radius) {
  using namespace collision_world_local;
  if (it->state != COLLISION_ITEM_SHAPE || !it->shape) return 0;
  KZVECTOR4 local = *point;
  if (it->owner) {
    KZMATRIX inverse;
    Util_InvertRigidMatrix(&inverse, it->owner);
    KZVECTOR4 p = *point;
    // Forced to 1 so that the owner's translation takes part, whatever w the caller passed.
    // Without an owner the point is used as given.
    p.w = 1.0f;
    local = Util_RowTimesMatrix(&p, &inverse);
  }
  return flat ? Actor_IsPointNearFlatShape(it->shape, &local, radius)
              : Actor_IsPointInsideShapeSet(it->shape, &local, radius);
}
