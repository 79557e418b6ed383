/*
 * Tests the collision world's tables and the primitive tests that sweeps and overlaps are built
 * from. The world tests share one global world, started and cleared around each test: one runs
 * random operations against a plain model of the tables, the other checks which items a mask
 * yields and in what order. The primitive tests need no world. They pass hand-made boxes, faces,
 * edges and capsules whose fractions and pushes can be worked out on paper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "gameplay/actors/collision/collision_sweep.h"
#include "gameplay/actors/collision/collision_world.h"
#include "tests/support/collision_fixture.h"

namespace collision_world_test {

using collision_fixture::P;
using collision_fixture::V;

// The world outlives a test, so clearing it afterwards keeps one test's entries, which point at
// that test's own objects, from reaching the next.
struct CollisionWorld : ::testing::Test {
  void SetUp() override { Actor_StartCollisionWorld(); }
  void TearDown() override { Actor_ClearCollisionWorld(); }
};

TEST_F(CollisionWorld, RegistrationAndCirclesFollowAMapModel) {
  // Registration only keeps references: stand-ins never read suffice.
  static COLLISION_SHAPE_SET sets[25];
  static KZMATRIX owners[3];
  struct ENTRY {
    const COLLISION_SHAPE_SET* set;
    const KZMATRIX* owner;
  } model[COLLISION_REGISTERED_SET_COUNT] = {};
  int circles[COLLISION_CIRCLE_COUNT] = {};
  std::mt19937 random(20261217u);
  int refused = 0, repeated = 0;
  for (int step = 0; step < 4000; ++step) {
    const int op = static_cast<int>(random() % 5);
    const COLLISION_SHAPE_SET* set = random() % 16 ? &sets[random() % 25] : nullptr;
    const KZMATRIX* owner = random() % 16 ? &owners[random() % 3] : nullptr;
    // A pair already in the table returns its own index, so the whole table is searched for it
    // before a free entry is taken. With the pair at entry 4 and a hole at 1, the answer is 4. A
    // null set or owner gives -1 and changes nothing.
    if (op <= 1) {
      int32_t expected = -1;
      for (int32_t i = 0; set && owner && i < COLLISION_REGISTERED_SET_COUNT && expected < 0; ++i)
        if (model[i].set == set && model[i].owner == owner) expected = i, ++repeated;
      for (int32_t i = 0; set && owner && i < COLLISION_REGISTERED_SET_COUNT && expected < 0; ++i)
        if (!model[i].set) expected = i, model[i] = {set, owner};
      if (set && owner && expected < 0) ++refused;
      ASSERT_EQ(Actor_RegisterShapeSet(set, owner), expected) << "step " << step;
    } else if (op == 2) {
      // Removal leaves a hole instead of closing up the entries, so the indices handed out for the
      // others stay valid. A null or unknown pair changes nothing.
      for (ENTRY& e : model)
        if (set && e.set == set && e.owner == owner) {
          e = {nullptr, nullptr};
          break;
        }
      Actor_UnregisterShapeSet(set, owner);
    } else if (op == 3) {
      int32_t expected = -1;
      for (int32_t i = 0; i < COLLISION_CIRCLE_COUNT && expected < 0; ++i)
        if (!circles[i]) expected = i, circles[i] = 1;
      // The step number serves as x, so a reused circle slot that kept its old centre would show.
      const KZVECTOR4 centre = P(static_cast<float>(step), 0, 0);
      ASSERT_EQ(Actor_AddCircleObstacle(&centre, 30.0f), expected) << "step " << step;
      if (expected >= 0) {
        EXPECT_EQ(Actor_GetCircleObstacle(expected)->centre.x, centre.x);
        EXPECT_EQ(Actor_GetCircleObstacle(expected)->radius, 30.0f);
      }
    } else {
      // The cast comes before the subtraction because the generator's values are unsigned and 0 -
      // 1 would wrap. An index outside the table must have no effect.
      const int32_t index = static_cast<int32_t>(random() % 5) - 1;  // -1 .. 3
      if (index >= 0 && index < COLLISION_CIRCLE_COUNT) circles[index] = 0;
      Actor_RemoveCircleObstacle(index);
    }
    // After each step the whole table is compared entry by entry, and the cursor walk must give
    // the same sets in ascending entry order with the holes skipped.
    std::vector<const COLLISION_SHAPE_SET*> walked, expected_walk;
    for (int32_t i = 0; i < COLLISION_REGISTERED_SET_COUNT; ++i) {
      const KZMATRIX* o = nullptr;
      ASSERT_EQ(Actor_GetRegisteredShapeSet(i, &o), model[i].set) << "step " << step << " entry " << i;
      ASSERT_EQ(o, model[i].owner);
      if (model[i].set) expected_walk.push_back(model[i].set);
    }
    COLLISION_SET_CURSOR cursor;
    for (int more = Actor_FirstShapeSet(&cursor); more; more = Actor_NextShapeSet(&cursor))
      walked.push_back(cursor.set);
    ASSERT_EQ(walked, expected_walk) << "step " << step;
    for (int32_t i = 0; i < COLLISION_CIRCLE_COUNT; ++i) ASSERT_EQ(Actor_GetCircleObstacle(i)->active, circles[i]);
  }
  // These two counts prove that the random run reached the full-table and repeated-pair branches;
  // without them the test could pass and never try either.
  EXPECT_GT(refused, 0) << "the table filled up";
  EXPECT_GT(repeated, 0) << "pairs were registered again";
  Actor_ClearCollisionWorld();
  // The owner output may be null when only the set is wanted.
  EXPECT_EQ(Actor_GetRegisteredShapeSet(0, nullptr), nullptr);
  EXPECT_EQ(Actor_GetCircleObstacle(0)->active, 0);
  EXPECT_EQ(Actor_GetBoxObstacle(0)->active, 0);
}

TEST_F(CollisionWorld, IterationYieldsShapesOfTheMaskThenCirclesThenBoxes) {
  SHAPE_SET_DESCRIPTION d;
  for (uint32_t kind : {2u, 5u, 2u, 7u}) d.shapes.push_back(ShapeSetWriter_Box(kind, P(0, 0, 0), P(10, 10, 10)));
  collision_fixture::WINDOW_SET set(d);
  KZMATRIX owner{};
  ASSERT_EQ(Actor_RegisterShapeSet(set.Set(), &owner), 0);
  const KZVECTOR4 centre = P(1, 0, 2);
  ASSERT_EQ(Actor_AddCircleObstacle(&centre, 5.0f), 0);

  COLLISION_WORLD_ITERATOR it;
  // An empty mask selects nothing, so the iterator is done at once.
  EXPECT_EQ(Actor_FirstWorldItem(&it, 0), 0);
  EXPECT_EQ(it.state, COLLISION_ITEM_DONE);

  auto walk = [&](uint16_t mask) {
    std::vector<int> seen;  // shape index, or 100 + circle, 200 + box
    for (int more = Actor_FirstWorldItem(&it, mask); more; more = Actor_NextWorldItem(&it, mask)) {
      if (it.state == COLLISION_ITEM_SHAPE) {
        EXPECT_EQ(it.owner, &owner);
        seen.push_back(static_cast<int>(it.shape - set.Set()->shapes.get()));
      } else {
        // The codes 100 and 200 rely on the circle state being 2 and the box state 3: box 1 gives
        // 3 * 100 - 100 + 1 = 201.
        seen.push_back(it.state * 100 - 100 + it.item_index);
      }
    }
    // Asking again after the end must keep answering 0 and not start over.
    EXPECT_EQ(Actor_NextWorldItem(&it, mask), 0);
    return seen;
  };
  EXPECT_EQ(walk(1u << 2), (std::vector<int>{0, 2}));
  // Bit 7 also selects kind 7; the four arena boxes follow the circle.
  EXPECT_EQ(walk((1u << 5) | COLLISION_MASK_CIRCLES | COLLISION_MASK_BOXES),
            (std::vector<int>{1, 3, 100, 200, 201, 202, 203}));
  EXPECT_EQ(walk(COLLISION_MASK_BOXES), (std::vector<int>{200, 201, 202, 203}));
  EXPECT_FLOAT_EQ(Actor_GetBoxObstacle(1)->min.z, -1310.64f);
  EXPECT_FLOAT_EQ(Actor_GetBoxObstacle(1)->max.z, -975.36f);
  EXPECT_FLOAT_EQ(Actor_GetBoxObstacle(2)->min.x, -335.28f);
  EXPECT_EQ(Actor_GetBoxObstacle(3)->min.w, 1.0f);
}

COLLISION_SWEEP_QUERY Query(float radius, const KZVECTOR4& start, const KZVECTOR4& motion, uint8_t flags = 0) {
  COLLISION_SWEEP_QUERY q{};
  q.kind_mask = 1;
  q.flags = flags;
  q.radius = radius;
  q.start = start;
  q.motion = motion;
  return q;
}

TEST(CollisionPrimitives, GrownBoxFaceAndFlatEdge) {
  const KZVECTOR4 lo = P(0, 0, 0), hi = P(10, 10, 10);
  // x = 11 is outside the box itself but inside it once grown by the radius 2, to 12.
  COLLISION_SWEEP_QUERY still = Query(2, P(11, 5, 5), V(0, 0, 0));
  EXPECT_EQ(Actor_TestGrownBox(&still, &lo, &hi, 1.0f, 0), 1) << "zero motion inside the grown box";
  // The path runs at y = 50, far above the box, from z = -20 to 20. With y ignored it enters the
  // grown box at z = -2, fraction 18 / 40 = 0.45, so a limit of 0.4 stops it short at z = -4.
  COLLISION_SWEEP_QUERY above = Query(2, P(5, 50, -20), V(0, 0, 40));
  EXPECT_EQ(Actor_TestGrownBox(&above, &lo, &hi, 1.0f, 0), 0);
  EXPECT_EQ(Actor_TestGrownBox(&above, &lo, &hi, 1.0f, 1), 1) << "flat ignores y";
  EXPECT_EQ(Actor_TestGrownBox(&above, &lo, &hi, 0.4f, 1), 0) << "the limit cuts the segment";

  // The face z = 0 of the box, facing -z.
  const COLLISION_FACE face = {P(0, 0, 0), V(0, 10, 0), V(10, 0, 0), V(0, 0, -1)};
  COLLISION_SWEEP_RESULT r{};
  r.t = 1.0f;
  COLLISION_SWEEP_QUERY front = Query(1, P(4, 3, -21), V(0, 0, 40));
  ASSERT_EQ(Actor_TestFace(&r, &front, &face), 1);
  EXPECT_FLOAT_EQ(r.t, 0.5f);  // plane moved to z = -1
  // r.t still holds 0.5 from the hit above, and an equal fraction does not count as closer. That
  // is why r.t goes back to 1 before later tests.
  EXPECT_EQ(Actor_TestFace(&r, &front, &face), 0) << "not closer than the recorded hit";
  COLLISION_SWEEP_QUERY back = Query(1, P(4, 3, 21), V(0, 0, -40));
  r.t = 1.0f;
  EXPECT_EQ(Actor_TestFace(&r, &back, &face), 0) << "one-sided: from behind";
  back.flags = COLLISION_FLAG_TWO_SIDED;
  EXPECT_EQ(Actor_TestFace(&r, &back, &face), 1);
  EXPECT_FLOAT_EQ(r.t, 0.55f);  // the plane moved by r along N: z = -1, 22 of 40 cm away
  // The plane is crossed at 0.5 here too, but at x = 14, outside the face's 0..10.
  COLLISION_SWEEP_QUERY beside = Query(1, P(14, 3, -21), V(0, 0, 40));
  r.t = 1.0f;
  EXPECT_EQ(Actor_TestFace(&r, &beside, &face), 0);

  // The floor edge from b to a faces (-ez, ex): here -x.
  const KZVECTOR4 a = P(0, 0, 10), b = P(0, 0, 0);
  // With radius 2 contact comes at x = -2, 10 of the 20 cm along. Swapping a and b would turn the
  // normal round.
  COLLISION_SWEEP_QUERY toward = Query(2, P(-12, 0, 5), V(20, 0, 0));
  r.t = 1.0f;
  ASSERT_EQ(Actor_TestFlatEdge(&a, &b, &r, &toward), 1);
  EXPECT_FLOAT_EQ(r.t, 0.5f);
  EXPECT_FLOAT_EQ(r.normal.x, -1.0f);
  EXPECT_EQ(r.normal.y, 0.0f);
  // This start is already past the edge, so contact would lie at a negative fraction, (-2 - 12) /
  // 20.
  COLLISION_SWEEP_QUERY away = Query(2, P(12, 0, 5), V(20, 0, 0));
  r.t = 1.0f;
  EXPECT_EQ(Actor_TestFlatEdge(&a, &b, &r, &away), 0);
}

// One caps value closes or opens both ends. Equal end points make the capsule a sphere.
COLLISION_CAPSULE Capsule(const KZVECTOR4& a, float ra, const KZVECTOR4& b, float rb, int caps = 1) {
  return {a, ra, caps, b, rb, caps};
}

TEST(CollisionPrimitives, CapsuleOverlapFamily) {
  KZVECTOR4 push;
  float fx = 0, fy = 0;
  const COLLISION_CAPSULE s1 = Capsule(P(0, 0, 0), 3, P(0, 0, 0), 3);
  const COLLISION_CAPSULE s2 = Capsule(P(4, 0, 0), 2, P(4, 0, 0), 2);
  ASSERT_EQ(Actor_OverlapCapsuleCapsule(&s1, &s2, &push, &fx, &fy), 1);
  EXPECT_FLOAT_EQ(push.x, -1.0f);  // out of the second by the overlap
  // The distance 5 equals the radii sum 3 + 2, and the miss also resets push, which still held -1.
  const COLLISION_CAPSULE far = Capsule(P(5, 0, 0), 2, P(5, 0, 0), 2);
  EXPECT_EQ(Actor_OverlapSphereSphere(&s1, &far, &push, &fx, &fy), 0) << "touching is no overlap";
  EXPECT_EQ(push.x, 0.0f);
  // Coincident centres give no direction, so the overlap is reported with a zero push.
  EXPECT_EQ(Actor_OverlapSphereSphere(&s1, &s1, &push, &fx, &fy), 1) << "coincident centres";
  EXPECT_EQ(push.x, 0.0f);

  // A capsule along x from 0 to 10, radius 1 at A and 3 at B.
  COLLISION_CAPSULE c = Capsule(P(0, 0, 0), 1, P(10, 0, 0), 3);
  const COLLISION_CAPSULE mid = Capsule(P(5, 2, 0), 1, P(5, 2, 0), 1);
  ASSERT_EQ(Actor_OverlapCapsuleCapsule(&mid, &c, &push, &fx, &fy), 1);
  EXPECT_FLOAT_EQ(fy, 0.5f);
  EXPECT_FLOAT_EQ(push.y, 1.0f);  // contact radius 1 + 2 at the middle, centre 2 away
  ASSERT_EQ(Actor_OverlapCapsuleCapsule(&c, &mid, &push, &fx, &fy), 1);
  EXPECT_FLOAT_EQ(push.y, -1.0f) << "roles swapped, push negated";
  EXPECT_FLOAT_EQ(fx, 0.5f);
  // The nearest point is the end B, 1 away with a contact radius of 1 + 3. Only that end's cap
  // makes this a contact, so clearing cap_b loses it.
  const COLLISION_CAPSULE beyond = Capsule(P(11, 0, 0), 1, P(11, 0, 0), 1);
  EXPECT_EQ(Actor_OverlapSphereCapsule(&beyond, &c, &push, &fx, &fy), 1);
  c.cap_b = 0;
  EXPECT_EQ(Actor_OverlapSphereCapsule(&beyond, &c, &push, &fx, &fy), 0) << "no contact past an open end";

  // The two axes cross at their middles, 1 apart in z, where the radius of c is 2.
  const COLLISION_CAPSULE cross = Capsule(P(5, -5, 1), 1, P(5, 5, 1), 1);
  c.cap_b = 1;
  ASSERT_EQ(Actor_OverlapCapsuleCapsule(&cross, &c, &push, &fx, &fy), 1);
  EXPECT_FLOAT_EQ(fx, 0.5f);
  EXPECT_FLOAT_EQ(fy, 0.5f);
  EXPECT_FLOAT_EQ(push.z, 2.0f);  // contact 1 + 2, one apart
  // The open ends of this capsule don't matter, since its middle is what lies nearest to B, 2 away
  // against a contact radius of 4.
  const COLLISION_CAPSULE past = Capsule(P(12, -5, 0), 1, P(12, 5, 0), 1, 0);
  EXPECT_EQ(Actor_OverlapCapsuleCapsule(&past, &c, &push, &fx, &fy), 1) << "B's end is capped";
  c.cap_b = 0;
  EXPECT_EQ(Actor_OverlapCapsuleCapsule(&past, &c, &push, &fx, &fy), 0);
}

}  // namespace collision_world_test
