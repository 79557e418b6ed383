#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "gameplay/actors/collision/collision_sweep.h"
#include "gameplay/actors/collision/collision_world.h"
#include "tests/support/collision_fixture.h"

namespace collision_sweep_test {

using collision_fixture::P;
using collision_fixture::V;

constexpr uint16_t kKind3 = 1u << 3;

// A box x 100..200, y 0..100, z -50..50 of kind 3, registered with an
// identity owner, and the arena's floor boxes.
struct CollisionSweep : ::testing::Test {
  collision_fixture::WINDOW_SET box{collision_fixture::OneBox(3, P(100, 0, -50), P(200, 100, 50))};
  KZMATRIX identity{};
  void SetUp() override {
    for (int i = 0; i < 4; ++i) identity.m[i][i] = 1.0f;
    Actor_StartCollisionWorld();
    ASSERT_EQ(Actor_RegisterShapeSet(box.Set(), &identity), 0);
  }
  void TearDown() override { Actor_ClearCollisionWorld(); }
  const COLLISION_SHAPE* Shape() const { return &box.Set()->shapes.get()[0]; }
};

COLLISION_SWEEP_QUERY Query(uint32_t mode, float radius, const KZVECTOR4& start, const KZVECTOR4& motion,
                            uint16_t mask = kKind3, uint8_t flags = 0) {
  COLLISION_SWEEP_QUERY q{};
  q.mode = mode;
  q.kind_mask = mask;
  q.flags = flags;
  q.radius = radius;
  q.start = start;
  q.motion = motion;
  return q;
}

COLLISION_SWEEP_RESULT Marked() {
  COLLISION_SWEEP_RESULT r;
  std::memset(&r, 0x5A, sizeof r);
  return r;
}

TEST_F(CollisionSweep, NoMotionOrNoMaskLeavesTheResultUntouched) {
  struct CASE {
    const char* what;
    COLLISION_SWEEP_QUERY q;
  } cases[] = {
      {"zero motion", Query(0, 10, P(150, 50, 0), V(0, 0, 0))},
      {"empty mask", Query(0, 10, P(0, 30, 10), V(400, 0, 0), 0)},
      {"flat motion only along y", Query(1, 10, P(150, 300, 0), V(0, -400, 0), kKind3 | COLLISION_MASK_BOXES)},
  };
  for (const CASE& c : cases) {
    COLLISION_SWEEP_RESULT r = Marked();
    const COLLISION_SWEEP_RESULT before = r;
    EXPECT_EQ(Actor_SweepCollisionWorld(&c.q, 0, &r), 0) << c.what;
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0) << c.what;
  }
  // The same y motion in solid mode is a motion.
  COLLISION_SWEEP_QUERY solid = Query(0, 10, P(150, 300, 0), V(0, -400, 0));
  COLLISION_SWEEP_RESULT r{};
  EXPECT_EQ(Actor_SweepCollisionWorld(&solid, 0, &r), 1);
}

TEST_F(CollisionSweep, FirstHitOnlyReportsSuccessWithTheResultAsItStarted) {
  for (uint32_t mode : {0u, 1u}) {
    COLLISION_SWEEP_QUERY q = Query(mode, 10, P(0, 30, 10), V(400, 0, 0), kKind3, COLLISION_FLAG_FIRST_HIT_ONLY);
    COLLISION_SWEEP_RESULT r = Marked();
    EXPECT_EQ(Actor_SweepCollisionWorld(&q, 0, &r), 1) << mode;
    EXPECT_EQ(r.t, 1.0f) << mode;
    EXPECT_EQ(r.hit_kind, COLLISION_HIT_NONE) << mode;
  }
}

TEST_F(CollisionSweep, ARayTestsFacesOnlyWhileASphereAlsoMeetsEdges) {
  // Beside the face z = 50: the ray passes, a sphere of 10 meets the upright
  // edge x = 100, z = 50 where (x - 100)^2 + 5^2 = 10^2.
  COLLISION_SWEEP_QUERY ray = Query(0, 0, P(0, 30, 55), V(400, 0, 0));
  COLLISION_SWEEP_RESULT r{};
  EXPECT_EQ(Actor_SweepCollisionWorld(&ray, 0, &r), 0);
  COLLISION_SWEEP_QUERY sphere = ray;
  sphere.radius = 10;
  ASSERT_EQ(Actor_SweepCollisionWorld(&sphere, 0, &r), 1);
  const float x = 100.0f - std::sqrt(75.0f);
  EXPECT_NEAR(r.t, x / 400.0f, 1e-5f);
  EXPECT_NEAR(r.normal.x, (x - 100.0f) / 10.0f, 1e-4f);
  EXPECT_NEAR(r.normal.z, 0.5f, 1e-4f);
  EXPECT_EQ(r.primitive_count, 1);
  // Radius by kind: kind 2 shapes grow by 45.72, others not.
  sphere.radius = 0;
  sphere.flags = COLLISION_FLAG_RADIUS_BY_KIND;
  EXPECT_EQ(Actor_SweepCollisionWorld(&sphere, 0, &r), 0);
}

TEST_F(CollisionSweep, AVertexRootNoCloserThanTheRecordedHitIsAMiss) {
  const KZVECTOR4 vertex = P(100, 0, 0);
  COLLISION_SWEEP_QUERY q = Query(0, 10, P(0, 0, 0), V(400, 0, 0));
  COLLISION_SWEEP_RESULT r{};
  r.t = 0.1f;
  EXPECT_EQ(Actor_SweepSphereVertex(&r, &q, &vertex), 0);
  EXPECT_EQ(r.t, 0.1f);
  r.t = 1.0f;
  ASSERT_EQ(Actor_SweepSphereVertex(&r, &q, &vertex), 1);
  EXPECT_FLOAT_EQ(r.t, 90.0f / 400.0f);
  // So a set whose primitives all lie beyond the recorded hit reports none.
  r.t = 0.2f;
  r.primitive_count = 0;
  EXPECT_EQ(Actor_SweepShapeSet(&q, Shape(), &r), 0);
  EXPECT_EQ(r.primitive_count, 0);
}

TEST_F(CollisionSweep, BoxObstaclesCompeteByFraction) {
  // From x = 500 along -x at z = 1200: box 0 (x 228.6..335.28) is met first,
  // box 2 (x -335.28..-228.6) later in the path and in the table.
  COLLISION_SWEEP_QUERY q = Query(1, 0, P(500, 0, 1200), V(-1000, 0, 0), COLLISION_MASK_BOXES);
  COLLISION_SWEEP_RESULT r{};
  ASSERT_EQ(Actor_SweepCollisionWorld(&q, 0, &r), 1);
  EXPECT_EQ(r.hit_kind, COLLISION_HIT_BOX);
  EXPECT_NEAR(r.t, (500.0f - 335.28f) / 1000.0f, 1e-5f);
  EXPECT_FLOAT_EQ(r.hit.box.min.x, 228.6f);
  EXPECT_FLOAT_EQ(r.point.x, 335.28f);
  EXPECT_GT(r.normal.x, 0.0f);
  EXPECT_EQ(r.normal.y, 0.0f);
  // Starting inside a box, only leaving it: no entry, no hit.
  COLLISION_SWEEP_QUERY inside = Query(1, 0, P(300, 0, 1200), V(0, 0, 50), COLLISION_MASK_BOXES);
  EXPECT_EQ(Actor_SweepCollisionWorld(&inside, 0, &r), 0);
  // Solid queries leave the floor obstacles out.
  q.mode = 0;
  EXPECT_EQ(Actor_SweepCollisionWorld(&q, 0, &r), 0);
}

TEST_F(CollisionSweep, CircleObstaclesAndTheirSlide) {
  const KZVECTOR4 centre = P(500, 0, 0);
  ASSERT_EQ(Actor_AddCircleObstacle(&centre, 50.0f), 0);
  COLLISION_SWEEP_QUERY q = Query(1, 30, P(300, 0, 0), V(400, 0, 0), COLLISION_MASK_CIRCLES);
  COLLISION_SWEEP_RESULT r{};
  ASSERT_EQ(Actor_SweepCollisionWorld(&q, 0, &r), 1);
  EXPECT_EQ(r.hit_kind, COLLISION_HIT_CIRCLE);
  EXPECT_FLOAT_EQ(r.t, 0.375f) << "the stored radius alone, not the query's";
  EXPECT_FLOAT_EQ(r.point.x, 450.0f);
  EXPECT_FLOAT_EQ(r.normal.x, -1.0f);
  EXPECT_FLOAT_EQ(r.hit.circle.radius, 50.0f);
  ASSERT_EQ(Actor_SweepCollisionWorld(&q, 1, &r), 1);
  EXPECT_NEAR(r.point.x, 449.99f, 1e-3f) << "head on: stopped 0.01 short";
}

TEST_F(CollisionSweep, AShapeHitSlidesAlongTheFace) {
  COLLISION_SWEEP_QUERY q = Query(0, 0, P(0, 30, 10), V(400, 0, 100));
  COLLISION_SWEEP_RESULT r{};
  ASSERT_EQ(Actor_SweepCollisionWorld(&q, 1, &r), 1);
  EXPECT_FLOAT_EQ(r.t, 0.25f);
  EXPECT_NEAR(r.point.x, 100.0f, 1e-4f);
  EXPECT_NEAR(r.point.z, 110.0f, 1e-4f) << "the motion along the face goes on";
  EXPECT_EQ(r.hit.shape.owner, &identity);
  ASSERT_EQ(Actor_SweepWorldTwice(&q, &r), 1);
  EXPECT_NEAR(r.point.x, 100.0f, 1e-3f);
  q.motion = V(-400, 0, 0);
  EXPECT_EQ(Actor_SweepWorldTwice(&q, &r), 0);
}

TEST_F(CollisionSweep, ACircleInsideAFlatPolygonIsPushedOutAtFractionZero) {
  // Centre 10 inside the edge x = 100: out through it, 0.01 beyond the radius.
  COLLISION_SWEEP_QUERY q = Query(1, 20, P(110, 0, 0), V(0, 0, 10));
  COLLISION_SWEEP_RESULT r{};
  ASSERT_EQ(Actor_SweepCollisionWorld(&q, 0, &r), 1);
  EXPECT_EQ(r.t, 0.0f);
  EXPECT_NEAR(r.point.x, 100.0f - 20.01f, 1e-4f);
  EXPECT_NEAR(r.point.z, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(r.normal.x, -1.0f);
  // Past a corner the corner vertex pushes out along its stored normal.
  COLLISION_SWEEP_QUERY corner = Query(1, 20, P(95, 0, -55), V(0, 0, 10));
  ASSERT_EQ(Actor_SweepCollisionWorld(&corner, 0, &r), 1);
  EXPECT_EQ(r.t, 0.0f);
  EXPECT_NEAR(r.point.x, 100.0f - 20.01f, 1e-4f);
  EXPECT_NEAR(r.point.z, -50.0f, 1e-4f);
  // The drill option's sweep of the end circle against the edges.
  COLLISION_SWEEP_QUERY ending = Query(1, 10, P(50, 0, 0), V(45, 0, 0));
  r.t = 1.0f;
  ASSERT_EQ(Actor_SweepCircleEdges(&ending, Shape(), &r), 1);
  EXPECT_EQ(r.t, 0.0f);
  EXPECT_NEAR(r.point.x, 100.0f - 10.01f, 1e-4f);
  EXPECT_FLOAT_EQ(r.normal.x, -1.0f);
  ending.motion = V(30, 0, 0);
  r.t = 1.0f;
  EXPECT_EQ(Actor_SweepCircleEdges(&ending, Shape(), &r), 0);
  // A circle just clear of the polygon moves on to its first contact.
  COLLISION_SWEEP_QUERY clear = Query(1, 20, P(60, 0, 0), V(40, 0, 0));
  ASSERT_EQ(Actor_SweepCollisionWorld(&clear, 0, &r), 1);
  EXPECT_FLOAT_EQ(r.t, 0.5f);
}

TEST_F(CollisionSweep, InsideTestsCountEveryCrossing) {
  struct CASE {
    KZVECTOR4 point;
    float margin;
    int inside;
  } cases[] = {
      {P(150, 30, 10), 0, 1},
      {P(199, 90, 49), 0, 1},
      // Outside but within the margin: the ray crosses both x faces.
      {P(60, 30, 10), 60, 0},
      {P(150, 130, 10), 60, 0},
      {P(250, 30, 10), 0, 0},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(Actor_IsPointInsideShapeSet(Shape(), &c.point, c.margin), c.inside) << c.point.x << " " << c.point.y;

  struct NEAR {
    KZVECTOR4 point;
    float radius;
    int near;
  } flat[] = {{P(150, 0, 0), 0, 1}, {P(95, 0, 0), 10, 1}, {P(85, 0, 0), 10, 0}, {P(93, 0, -57), 10, 1},
              {P(150, 0, -62), 10, 0}};
  for (const NEAR& c : flat)
    EXPECT_EQ(Actor_IsPointNearFlatShape(Shape(), &c.point, c.radius), c.near) << c.point.x << " " << c.point.z;

  COLLISION_WORLD_ITERATOR it;
  ASSERT_EQ(Actor_FirstWorldItem(&it, kKind3), 1);
  const KZVECTOR4 in = P(150, 30, 10);
  EXPECT_EQ(Actor_IsPointInItemShape(&it, 0, &in, 0), 1);
  EXPECT_EQ(Actor_IsPointInItemShape(&it, 1, &in, 0), 1);
  ASSERT_EQ(Actor_FirstWorldItem(&it, COLLISION_MASK_BOXES), 1);
  EXPECT_EQ(Actor_IsPointInItemShape(&it, 1, &in, 0), 0) << "not a shape";
}

// The world sweep's near-region pre-test skips whole sets: it must never
// skip one that a shape sweep would touch. Against the sweep of every
// shape of every set (no pre-test), over seeded queries that pass close by,
// graze and hit two sets placed by a turned and a moved owner, one holding
// a kind-1 shape (tested with the wide margin) and a kind-2 shape (the
// radius-by-kind margin).
TEST(CollisionNearRegion, ThePreTestSkipsOnlySetsNoShapeCouldTouch) {
  SHAPE_SET_DESCRIPTION body;
  body.shapes.push_back(ShapeSetWriter_Box(3, P(-20, 0, -12), P(20, 90, 12)));
  body.shapes.push_back(ShapeSetWriter_Box(2, P(-25, 90, -15), P(25, 160, 15)));
  body.shapes.push_back(ShapeSetWriter_Box(6, P(-40, 100, -10), P(-25, 220, 10)));
  SHAPE_SET_DESCRIPTION feet;
  feet.shapes.push_back(ShapeSetWriter_Box(1, P(-30, 0, -30), P(30, 20, 30)));
  collision_fixture::WINDOW_SET a{body}, b{feet};
  KZMATRIX turned{}, moved{};
  const float c = std::cos(0.6f), sn = std::sin(0.6f);
  turned.m[0][0] = c, turned.m[0][2] = -sn, turned.m[1][1] = 1.0f, turned.m[2][0] = sn, turned.m[2][2] = c;
  turned.m[3][0] = 150.0f, turned.m[3][2] = -80.0f, turned.m[3][3] = 1.0f;
  for (int i = 0; i < 4; ++i) moved.m[i][i] = 1.0f;
  moved.m[3][0] = -260.0f, moved.m[3][2] = 140.0f;
  Actor_StartCollisionWorld();
  ASSERT_GE(Actor_RegisterShapeSet(a.Set(), &turned), 0);
  ASSERT_GE(Actor_RegisterShapeSet(b.Set(), &moved), 0);

  auto every_shape = [](const COLLISION_SWEEP_QUERY& q, COLLISION_SWEEP_RESULT* r) {
    r->t = 1.0f;
    r->hit_kind = COLLISION_HIT_NONE;
    std::memset(&r->hit, 0, sizeof r->hit);
    r->primitive_count = 0;
    COLLISION_SET_CURSOR cursor;
    for (int more = Actor_FirstShapeSet(&cursor); more; more = Actor_NextShapeSet(&cursor)) {
      COLLISION_SWEEP_QUERY local;
      Actor_QueryToLocal(cursor.owner, &local, &q);
      COLLISION_SWEEP_RESULT lr = *r;
      for (uint32_t i = 0; i < cursor.set->count; ++i) {
        const COLLISION_SHAPE* s = &cursor.set->shapes.get()[i];
        const uint32_t kind = s->kind_word & 31u;
        if (!((q.kind_mask >> kind) & 1u)) continue;
        local.radius = q.radius + ((q.flags & COLLISION_FLAG_RADIUS_BY_KIND) && kind == 2 ? 45.72f : 0.0f);
        lr.t = r->t;
        lr.primitive_count = r->primitive_count;
        if (!Actor_SweepShape(&local, s, &lr)) continue;
        lr.hit_kind = COLLISION_HIT_SHAPE;
        lr.hit.shape.shape = s;
        Actor_ResultToWorld(r, &lr, cursor.owner);
      }
    }
    return r->hit_kind != COLLISION_HIT_NONE;
  };

  std::mt19937 random(7);
  // A sphere grazing a corner of a lone cube, the one place where a box
  // meets its bounding sphere: a hit the pre-test must let by.
  {
    collision_fixture::WINDOW_SET cube{collision_fixture::OneBox(3, P(-10, -10, -10), P(10, 10, 10))};
    KZMATRIX at{};
    for (int i = 0; i < 4; ++i) at.m[i][i] = 1.0f;
    at.m[3][0] = 400.0f, at.m[3][1] = 150.0f, at.m[3][2] = 300.0f;
    ASSERT_GE(Actor_RegisterShapeSet(cube.Set(), &at), 0);
    const float d = 1.0f / std::sqrt(3.0f), e = 1.0f / std::sqrt(2.0f);
    const float pass = 10.0f + 11.0f * d;  // the corner plus 11 cm along the diagonal
    const COLLISION_SWEEP_QUERY q = Query(COLLISION_MODE_SOLID, 11.2f,
                                          P(400.0f + pass - 60.0f * e, 150.0f + pass + 60.0f * e, 300.0f + pass),
                                          V(120.0f * e, -120.0f * e, 0.0f), 0xFE);
    COLLISION_SWEEP_RESULT world{}, reference{};
    EXPECT_EQ(Actor_SweepCollisionWorld(&q, 0, &world), 1);
    EXPECT_EQ(every_shape(q, &reference), 1);
    EXPECT_EQ(world.t, reference.t);
    Actor_UnregisterShapeSet(cube.Set(), &at);
  }

  // Starts within 2.5 m of either owner, so that the kind-1 margin, the
  // grazes and the hits are all met.
  std::uniform_real_distribution<float> near(-250.0f, 250.0f), y(0.0f, 300.0f), step(-150.0f, 150.0f);
  int hits = 0;
  for (int i = 0; i < 4000; ++i) {
    const KZMATRIX& owner = i % 2 ? turned : moved;
    const uint8_t flags = i % 3 == 0 ? COLLISION_FLAG_RADIUS_BY_KIND : 0;
    const COLLISION_SWEEP_QUERY q = Query(
        COLLISION_MODE_SOLID, i % 5 ? 11.2f : 0.0f, P(owner.m[3][0] + near(random), y(random), owner.m[3][2] + near(random)),
        V(step(random), step(random), step(random)), i % 4 ? 0xFE : 0xFC, flags);
    COLLISION_SWEEP_RESULT world{}, reference{};
    const int got = Actor_SweepCollisionWorld(&q, 0, &world);
    ASSERT_EQ(got, every_shape(q, &reference)) << "query " << i;
    if (!got) continue;
    ++hits;
    EXPECT_EQ(world.t, reference.t) << "query " << i;
    EXPECT_EQ(world.hit.shape.shape, reference.hit.shape.shape) << "query " << i;
    EXPECT_EQ(std::memcmp(&world.normal, &reference.normal, sizeof world.normal), 0) << "query " << i;
  }
  EXPECT_GT(hits, 80);
  Actor_ClearCollisionWorld();
}

TEST(CollisionSegment, SegmentAgainstSphere) {
  const KZVECTOR4 start = P(0, 0, 0), end = P(100, 0, 0);
  float f = -1;
  const KZVECTOR4 ahead = P(50, 0, 0), behind = P(-50, 0, 0), aside = P(50, 20, 0), near_start = P(5, 0, 0);
  ASSERT_EQ(Actor_SegmentSphereFirstHit(&end, &start, &ahead, 10, &f), 1);
  EXPECT_FLOAT_EQ(f, 0.4f);
  EXPECT_EQ(Actor_SegmentSphereFirstHit(&end, &start, &behind, 10, &f), 0);
  EXPECT_EQ(Actor_SegmentSphereFirstHit(&end, &start, &aside, 10, &f), 0);
  ASSERT_EQ(Actor_SegmentSphereFirstHit(&end, &start, &near_start, 10, &f), 1);
  EXPECT_EQ(f, 0.0f) << "starting inside: clamped to 0";
}

}  // namespace collision_sweep_test
