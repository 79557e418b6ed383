// The collision world that gameplay movement is tested against: the arena's
// three fixed shape sets (found at match start), up to 20 shape sets that
// game types and drills register with an owner whose transform places them,
// two circle obstacles and four box obstacles on the floor. It holds only
// references: the sets belong to their resource contexts, an owner to the
// prop that moves.
//
// Also here: the query and result records of every sweep, the iteration over
// the world, the elementary tests the sweeps are built from (grown box, face,
// flat edge), the local-frame transforms, the capsule overlap family and the
// collision radius of an actor. The sweeps themselves are collision_sweep.h.
//
// Main thread only; the tables are static and nothing allocates.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "gameplay/actors/collision/collision_shape.h"

constexpr uint32_t COLLISION_GROUP_HASH = 0xD941FA55u;
constexpr uint32_t COLLISION_FIXED_SET_HASHES[3] = {0xA594F684u, 0xA994A294u, 0x05846D40u};
constexpr int32_t COLLISION_FIXED_SET_COUNT = 3;
constexpr int32_t COLLISION_REGISTERED_SET_COUNT = 20;
constexpr int32_t COLLISION_CIRCLE_COUNT = 2;
constexpr int32_t COLLISION_BOX_COUNT = 4;

// Query modes, flags and mask bits.
constexpr uint32_t COLLISION_MODE_SOLID = 0;
constexpr uint32_t COLLISION_MODE_FLAT = 1;
constexpr uint8_t COLLISION_FLAG_FIRST_HIT_ONLY = 1u << 0;
constexpr uint8_t COLLISION_FLAG_TWO_SIDED = 1u << 1;
constexpr uint8_t COLLISION_FLAG_RADIUS_BY_KIND = 1u << 2;
constexpr uint16_t COLLISION_MASK_CIRCLES = 1u << 7;
constexpr uint16_t COLLISION_MASK_BOXES = 1u << 8;

// Hit kinds of a result.
constexpr int32_t COLLISION_HIT_NONE = 0;
constexpr int32_t COLLISION_HIT_SHAPE = 1;
constexpr int32_t COLLISION_HIT_CIRCLE = 2;
constexpr int32_t COLLISION_HIT_BOX = 3;

struct COLLISION_SWEEP_QUERY {
  uint32_t mode;       // COLLISION_MODE_*
  uint16_t kind_mask;  // bit k: shapes of kind k; flat mode also bits 7 and 8
  uint8_t flags;       // COLLISION_FLAG_*
  float radius;        // 0: a ray
  KZVECTOR4 start;
  KZVECTOR4 motion;
};

struct COLLISION_CIRCLE_OBSTACLE {
  KZVECTOR4 centre;
  float radius;
  int32_t active;
};

struct COLLISION_BOX_OBSTACLE {
  KZVECTOR4 min;
  KZVECTOR4 max;
  int32_t active;
};

struct COLLISION_SWEEP_RESULT {
  float t;  // fraction of the motion at first contact; 1.0 when nothing was hit
  KZVECTOR4 point;
  KZVECTOR4 normal;  // unit length; flat tests leave y 0
  int32_t hit_kind;  // COLLISION_HIT_*
  union {
    struct {
      const COLLISION_SHAPE* shape;
      const KZMATRIX* owner;  // null for a fixed set
    } shape;
    struct {
      KZVECTOR4 centre;
      float radius;
    } circle;
    struct {
      KZVECTOR4 min;
      KZVECTOR4 max;
    } box;
  } hit;
  int32_t primitive_count;  // primitives of the last tested set that were hit
};

// The near region of a shape set in its own frame: a sphere around every
// shape's solid and floor boxes, and one around the solid boxes of its
// kind-1 shapes (those a sweep pre-tests with a wide margin). A radius
// below 0: no such shapes.
struct COLLISION_SET_BOUND {
  KZVECTOR4 centre;
  float radius;
  KZVECTOR4 kind1_centre;
  float kind1_radius;
};

// Where a walk over the world's shape sets stands.
struct COLLISION_SET_CURSOR {
  const COLLISION_SHAPE_SET* set;
  const KZMATRIX* owner;
  int32_t source;  // 0 fixed, 1 registered
  int32_t index;
  const COLLISION_SET_BOUND* bound;  // taken when the set entered the world
};

constexpr int32_t COLLISION_ITEM_DONE = 0;
constexpr int32_t COLLISION_ITEM_SHAPE = 1;
constexpr int32_t COLLISION_ITEM_CIRCLE = 2;
constexpr int32_t COLLISION_ITEM_BOX = 3;

struct COLLISION_WORLD_ITERATOR {
  int32_t state;  // COLLISION_ITEM_*
  const COLLISION_SHAPE* shape;
  const KZMATRIX* owner;
  COLLISION_CIRCLE_OBSTACLE circle;  // a copy of the entry
  COLLISION_BOX_OBSTACLE box;        // a copy of the entry
  COLLISION_SET_CURSOR cursor;
  int32_t item_index;  // within the set or the obstacle table
};

// End A with its radius and cap flag, then end B; both ends equal: a sphere.
// A cap flag says whether contact beyond that end counts.
struct COLLISION_CAPSULE {
  KZVECTOR4 a;
  float radius_a;
  int32_t cap_a;
  KZVECTOR4 b;
  float radius_b;
  int32_t cap_b;
};

// Match start: looks the fixed sets up (a missing or unbound one stays
// null), clears the other tables and adds the four box obstacles.
void Actor_StartCollisionWorld();
// Match end: every table empty.
void Actor_ClearCollisionWorld();
// The entry already holding the pair, else the first free one; -1 when full
// or an argument is null. The set's near region is measured here (the fixed
// sets' at match start): its shapes stay as they are while it is in the
// world, its owner may move.
int32_t Actor_RegisterShapeSet(const COLLISION_SHAPE_SET* set, const KZMATRIX* owner);
void Actor_UnregisterShapeSet(const COLLISION_SHAPE_SET* set, const KZMATRIX* owner);
// Entry 0 or 1, -1 when both are active.
int32_t Actor_AddCircleObstacle(const KZVECTOR4* centre, float radius);
void Actor_RemoveCircleObstacle(int32_t index);
// Read-only views of the tables (tests and the sweeps).
const COLLISION_SHAPE_SET* Actor_GetFixedShapeSet(int32_t index);
const COLLISION_SHAPE_SET* Actor_GetRegisteredShapeSet(int32_t index, const KZMATRIX** owner);
const COLLISION_CIRCLE_OBSTACLE* Actor_GetCircleObstacle(int32_t index);
const COLLISION_BOX_OBSTACLE* Actor_GetBoxObstacle(int32_t index);

// The near region of the set's shapes (see COLLISION_SET_BOUND).
COLLISION_SET_BOUND Actor_MeasureShapeSet(const COLLISION_SHAPE_SET* set);

// Fixed sets first (null ones skipped), then the registered entries in order.
int Actor_FirstShapeSet(COLLISION_SET_CURSOR* cursor);
int Actor_NextShapeSet(COLLISION_SET_CURSOR* cursor);
// Every shape whose kind is in the mask, then (bit 7) the active circles,
// then (bit 8) the active boxes; 0 once the world is exhausted.
int Actor_FirstWorldItem(COLLISION_WORLD_ITERATOR* it, uint16_t mask);
int Actor_NextWorldItem(COLLISION_WORLD_ITERATOR* it, uint16_t mask);

// 1 when the segment from the start along the motion up to limit meets the
// box grown by the query radius (on y too unless flat).
int Actor_TestGrownBox(const COLLISION_SWEEP_QUERY* q, const KZVECTOR4* box_min, const KZVECTOR4* box_max,
                       float limit, int flat);
// A moving sphere against a triangle: 1 on a hit closer than the recorded one.
int Actor_TestFace(COLLISION_SWEEP_RESULT* r, const COLLISION_SWEEP_QUERY* q, const COLLISION_FACE* face);
// A moving circle against the floor edge from b to a (outward normal
// (-ez, ex) of a - b): 1 on a hit closer than the recorded one.
int Actor_TestFlatEdge(const KZVECTOR4* a, const KZVECTOR4* b, COLLISION_SWEEP_RESULT* r,
                       const COLLISION_SWEEP_QUERY* q);

// World to the owner's frame and back (owner null: copies). The owner's
// transform is rigid; the query goes through its inverse.
void Actor_QueryToLocal(const KZMATRIX* owner, COLLISION_SWEEP_QUERY* local, const COLLISION_SWEEP_QUERY* q);
void Actor_ResultToWorld(COLLISION_SWEEP_RESULT* world, const COLLISION_SWEEP_RESULT* local, const KZMATRIX* owner);

// first, second, push out (moves first out of second), fraction on first,
// fraction on second -> 1 when they overlap.
int Actor_OverlapSphereSphere(const COLLISION_CAPSULE* x, const COLLISION_CAPSULE* y, KZVECTOR4* push, float* fx,
                              float* fy);
int Actor_OverlapSphereCapsule(const COLLISION_CAPSULE* x, const COLLISION_CAPSULE* y, KZVECTOR4* push, float* fx,
                               float* fy);
int Actor_OverlapCapsuleSphere(const COLLISION_CAPSULE* x, const COLLISION_CAPSULE* y, KZVECTOR4* push, float* fx,
                               float* fy);
int Actor_OverlapCapsuleCapsule(const COLLISION_CAPSULE* x, const COLLISION_CAPSULE* y, KZVECTOR4* push, float* fx,
                                float* fy);

// The world sweep without slide.
int Actor_SweepWorldNoSlide(const COLLISION_SWEEP_QUERY* q, COLLISION_SWEEP_RESULT* r);
// 0 when the sliding sweep hits nothing; else 1, the point refined by a
// second sweep along the slide.
int Actor_SweepWorldTwice(const COLLISION_SWEEP_QUERY* q, COLLISION_SWEEP_RESULT* r);
// For an iterator on a shape: the inside tests in the shape's frame (flat:
// inside the polygon or within radius of it; solid: inside, radius the
// margin); 0 for other items.
int Actor_IsPointInItemShape(const COLLISION_WORLD_ITERATOR* it, int flat, const KZVECTOR4* point, float radius);
