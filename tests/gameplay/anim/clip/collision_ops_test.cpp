/*
 * These tests check the sphere, box and segment queries used for collision, and the curve and
 * planar helpers of the team AI geometry. The shapes are simple enough to trace by hand, and many
 * cases sit exactly on a boundary to fix which side it belongs to. Several box queries take a last
 * argument that, when 1, leaves height out of the test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/anim/clip/collision_ops.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

namespace collision_ops_test {

KZVECTOR4 P(float x, float y, float z) { return {x, y, z, 1.0f}; }

// The two corners may come in either order; the push-out test passes the larger one first.
COLLISION_BOX Box(const KZVECTOR4& a, const KZVECTOR4& b) {
  COLLISION_BOX box;
  Util_BoxFromPoints(&box, &a, &b);
  return box;
}

TEST(CollisionOps, SphereSetsOverlapAndFillBothMatrices) {
  COLLISION_SPHERE a[2] = {{P(0, 0, 0), 1.0f, 0, {}}, {P(10, 0, 0), 1.0f, 33, {}}};
  COLLISION_SPHERE b[1] = {{P(12, 0, 0), 1.0f, 2, {}}};  // just touches a[1]
  COLLISION_SPHERE_SET sa{2, a}, sb{1, b};
  // A sphere's id picks the word in its own set's table, and the other sphere's id picks the bit,
  // modulo 32. The tables therefore need more words than the highest id, here 33.
  uint32_t ab[40] = {}, ba[40] = {};
  ASSERT_EQ(Util_SphereSetsOverlap(&sa, &sb, ab, ba), 1);
  EXPECT_EQ(ab[33], 1u << 2);
  EXPECT_EQ(ba[2], 1u << 1) << "id 33 sets bit 1";
  EXPECT_EQ(ab[0], 0u);
  // The centres were 2 apart, equal to the sum of the radii, which counts as overlap. A distance
  // of 2.001 no longer does.
  b[0].centre.x = 12.001f;
  EXPECT_EQ(Util_SphereSetsOverlap(&sa, &sb, ab, ba), 0);
}

TEST(CollisionOps, SphereSetsCarriedByJointsAndDistance) {
  KZMATRIX joints[2] = {};
  for (KZMATRIX& m : joints)
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  joints[1].m[3][0] = 100.0f;
  COLLISION_SPHERE in[2] = {{P(0, 0, 0), 2.0f, 0, {7, 8}}, {P(1, 0, 1), 4.0f, 1, {}}};
  COLLISION_SPHERE out[2] = {};
  COLLISION_SPHERE_SET set{2, in}, moved{0, out};
  COLLISION_PLANAR_BOUNDS bounds;
  // The factor 0.5 shrinks the radii but not the centres: the second sphere moves to x 101 with
  // radius 2, so the bounds reach 103.
  Anim_TransformSphereSet(&set, joints, 0.5f, &moved, &bounds);
  EXPECT_EQ(moved.count, 2);
  EXPECT_FLOAT_EQ(out[1].centre.x, 101.0f);
  EXPECT_FLOAT_EQ(out[1].radius, 2.0f);
  EXPECT_EQ(out[0].words[1], 8u);
  EXPECT_FLOAT_EQ(bounds.min_x, -1.0f);
  EXPECT_FLOAT_EQ(bounds.max_x, 103.0f);
  EXPECT_FLOAT_EQ(bounds.max_z, 3.0f);
  COLLISION_SPHERE_SET empty{0, out};
  Anim_TransformSphereSet(&empty, joints, 1.0f, &moved, &bounds);
  // An empty set leaves the bounds inverted, so a reader has to allow for a minimum above the
  // maximum.
  EXPECT_GT(bounds.min_x, bounds.max_x);
  EXPECT_EQ(Util_DistanceToSphereSet(&empty, &out[0].centre), 3.4028235e38f);
  const KZVECTOR4 p = P(5, 0, 0);
  // The point is 5 - 2 = 3 from the first sphere's surface and about 0.12 from the second's.
  // Below, a point inside a sphere gives 0 and not a negative distance.
  EXPECT_NEAR(Util_DistanceToSphereSet(&set, &p), std::sqrt(17.0f) - 4.0f, 1e-6f);  // the second is nearer
  const KZVECTOR4 centre = P(0, 0, 0);
  EXPECT_EQ(Util_DistanceToSphereSet(&set, &centre), 0.0f);
}

TEST(CollisionOps, SegmentBoxIntersections) {
  const COLLISION_BOX box = Box(P(0, 0, 0), P(10, 10, 10));
  KZVECTOR4 first{}, second{};
  const KZVECTOR4 inside = P(5, 5, 5), out = P(20, 5, 5), before = P(-10, 5, 5);
  EXPECT_EQ(Util_SegmentBoxIntersections(&box, &inside, &out, 0, &first, &second), 1);
  EXPECT_FLOAT_EQ(first.x, 10.0f);
  EXPECT_EQ(Util_SegmentBoxIntersections(&box, &out, &before, 0, &first, &second), 2);
  EXPECT_FLOAT_EQ(first.x, 10.0f) << "nearer first";
  EXPECT_FLOAT_EQ(second.x, 0.0f);
  const KZVECTOR4 a = P(-5, 20, 5), b = P(15, 20, 5);
  EXPECT_EQ(Util_SegmentBoxIntersections(&box, &a, &b, 0, nullptr, nullptr), 0) << "parallel, outside";
  // Both points run at y 20, above the box, so they meet it only once height is ignored. Either
  // output may be null.
  EXPECT_EQ(Util_SegmentBoxIntersections(&box, &a, &b, 1, &first, nullptr), 2) << "flat ignores y";
}

TEST(CollisionOps, PointTestsAndPushOut) {
  const COLLISION_BOX box = Box(P(10, 10, 10), P(0, 0, 0));
  KZVECTOR4 centre = P(5, 5, 5);
  ASSERT_EQ(Util_PushPointOutOfBox(&box, &centre, 0.0f, 1.0f, 0), 1);
  EXPECT_EQ(centre.x, 5.0f);
  EXPECT_EQ(centre.y, 5.0f);
  EXPECT_EQ(centre.z, -1.0f) << "ties go to z";
  KZVECTOR4 low = P(5, 1, 5);
  // The point leaves through its nearest face, here the one at y 0, and stops the margin of 1
  // beyond it.
  ASSERT_EQ(Util_PushPointOutOfBox(&box, &low, 0.0f, 1.0f, 0), 1);
  EXPECT_EQ(low.y, -1.0f);
  ASSERT_EQ(Util_PushPointOutOfBox(&box, &low, 0.0f, 1.0f, 0), 0) << "now outside";
  KZVECTOR4 flat = P(9, 1, 5);
  // The box is first grown by 2, and the point then stops 0.5 beyond it: 10 + 2 + 0.5 = 12.5. The
  // face at y 0 is just as near, so a test with height could have moved y instead.
  ASSERT_EQ(Util_PushPointOutOfBox(&box, &flat, 2.0f, 0.5f, 1), 1);
  EXPECT_EQ(flat.x, 12.5f) << "flat: y takes no part";
  const KZVECTOR4 p = P(5, 5, 5), edge = P(11, 5, 5);
  EXPECT_EQ(Util_PointInGrownBox(&box, &edge, 1.0f, 0), 1);
  EXPECT_EQ(Util_PointInGrownBox(&box, &edge, 0.5f, 0), 0);
  EXPECT_EQ(Util_PointInShrunkBox(&box, &p, 4.0f, 0), 1);
  // Shrinking by 5.5 would leave the range 5.5 to 4.5, which holds no point, not even the box's
  // centre.
  EXPECT_EQ(Util_PointInShrunkBox(&box, &p, 5.5f, 0), 0) << "margin above half the box";
  // Turned a quarter about y: the transpose brings world (5, 5, -5) to (5, 5, 5) in the box.
  COLLISION_BOX turned = box;
  turned.orientation = {{{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}};
  // The transpose is stored beside the orientation and does not follow it, so changing one means
  // refilling the other.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) turned.transposed.m[r][c] = turned.orientation.m[c][r];
  const KZVECTOR4 world = P(5, 5, -5);
  EXPECT_EQ(Util_PointInOrientedBox(&turned, &world, 0.0f, 0), 1);
  EXPECT_EQ(Util_PointInOrientedBox(&box, &world, 0.0f, 0), 0);
}

TEST(CollisionOps, TeamAiGeometry) {
  const TUNING_CURVE2 curve{25.0f, 99.0f, 0.0f, 21.336f};
  EXPECT_FLOAT_EQ(TeamAI_EvalCurve2(&curve, 99.0f), 21.336f);
  EXPECT_FLOAT_EQ(TeamAI_EvalCurve2(&curve, 10.0f), 0.0f);
  // 62 is halfway from 25 to 99, so the value is half of 21.336. Inputs outside the two ends keep
  // the end values.
  EXPECT_FLOAT_EQ(TeamAI_EvalCurve2(&curve, 62.0f), 10.668f);
  const TUNING_CURVE2 falling{0.0f, 10.0f, 5.0f, 1.0f};
  EXPECT_FLOAT_EQ(TeamAI_EvalCurve2(&falling, 20.0f), 1.0f);
  // A segment of no length is a step, never 0 / 0.
  const TUNING_CURVE2 step{2.0f, 2.0f, 0.0f, -1.0f};
  EXPECT_FLOAT_EQ(TeamAI_EvalCurve2(&step, 2.0f), 0.0f);
  EXPECT_FLOAT_EQ(TeamAI_EvalCurve2(&step, 2.5f), -1.0f);
  const TUNING_CURVE3 knots{0.0f, 2.75f, 2.75f, 1.0f, 0.0f, -1.0f};
  // Two knots share 2.75; the input at that spot takes the middle value, and anything above it the
  // last.
  EXPECT_FLOAT_EQ(TeamAI_EvalCurve3(&knots, 2.75f), 0.0f);
  EXPECT_FLOAT_EQ(TeamAI_EvalCurve3(&knots, 3.0f), -1.0f);

  KZVECTOR4 out;
  const KZVECTOR4 a = P(0, 0, 0), b = P(10, 0, 0);
  const KZVECTOR4 mid = P(4, 0, 3), past = P(12, 0, 1), before = P(-1, 0, 1);
  // The return value tells whether the nearest point falls within the segment. When it does not,
  // the output is the closer end.
  EXPECT_EQ(TeamAI_NearestPointOnSegment(&out, &mid, &a, &b), 1);
  EXPECT_FLOAT_EQ(out.x, 4.0f);
  EXPECT_EQ(TeamAI_NearestPointOnSegment(&out, &past, &a, &b), 0);
  EXPECT_FLOAT_EQ(out.x, 10.0f);
  EXPECT_EQ(TeamAI_NearestPointOnSegment(&out, &before, &a, &b), 0);
  EXPECT_FLOAT_EQ(out.x, 0.0f);

  float t1 = 0, t2 = 0;
  const KZVECTOR4 c = P(5, 0, 0);
  // The two results are fractions of the segment: the circle spans x 3 to 7 on a length of 10,
  // giving 0.3 and 0.7.
  EXPECT_EQ(TeamAI_IntersectLineCircle(&c, &a, 2.0f, &b, &t1, &t2), 1);
  EXPECT_FLOAT_EQ(t1, 0.3f);
  EXPECT_FLOAT_EQ(t2, 0.7f);
  EXPECT_EQ(TeamAI_IntersectLineCircle(&c, &a, 2.0f, &a, &t1, &t2), 0) << "no length";
  const KZVECTOR4 off = P(5, 0, 3);
  EXPECT_EQ(TeamAI_IntersectLineCircle(&off, &a, 2.0f, &b, &t1, &t2), 0);
}

}  // namespace collision_ops_test
