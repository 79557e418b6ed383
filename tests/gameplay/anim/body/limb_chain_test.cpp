#include "gameplay/anim/body/limb_chain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace limb_chain_test {

constexpr float kPi = 3.14159265f;

KZVECTOR4 V(float x, float y, float z) { return {x, y, z, 0.0f}; }
KZVECTOR4 Sub(const KZVECTOR4& a, const KZVECTOR4& b) { return V(a.x - b.x, a.y - b.y, a.z - b.z); }
KZVECTOR4 Add(const KZVECTOR4& a, const KZVECTOR4& b) { return V(a.x + b.x, a.y + b.y, a.z + b.z); }
float Dot(const KZVECTOR4& a, const KZVECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(const KZVECTOR4& a) { return std::sqrt(Dot(a, a)); }
KZVECTOR4 Unit(const KZVECTOR4& a) {
  const float l = Length(a);
  return V(a.x / l, a.y / l, a.z / l);
}
KZVECTOR4 Cross(const KZVECTOR4& a, const KZVECTOR4& b) {
  return V(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
KZVECTOR4 Turn(const KZQUATERNION& q, const KZVECTOR4& v) {
  KZVECTOR4 out;
  Util_RotateVectorByQuaternion(&q, &v, &out);
  return out;
}
KZQUATERNION Mul(const KZQUATERNION& a, const KZQUATERNION& b) {
  KZQUATERNION out;
  Util_MultiplyQuaternions(&out, &a, &b);
  return out;
}
KZQUATERNION Conj(const KZQUATERNION& q) { return {q.w, -q.x, -q.y, -q.z}; }
KZQUATERNION AxisAngle(const KZVECTOR4& axis, float radians) {
  const KZVECTOR4 u = Unit(axis);
  const float s = std::sin(radians * 0.5f);
  return {std::cos(radians * 0.5f), u.x * s, u.y * s, u.z * s};
}
float InteriorDegrees(const KZVECTOR4& a, const KZVECTOR4& b, const KZVECTOR4& c) {
  const KZVECTOR4 u = Unit(Sub(a, b)), w = Unit(Sub(c, b));
  return std::acos(std::fmax(-1.0f, std::fmin(1.0f, Dot(u, w)))) * 180.0f / kPi;
}
void ExpectNear(const KZVECTOR4& a, const KZVECTOR4& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}
void ExpectSameRotation(const KZQUATERNION& p, const KZQUATERNION& q, float tolerance) {
  const float s = p.w * q.w + p.x * q.x + p.y * q.y + p.z * q.z < 0.0f ? -1.0f : 1.0f;
  EXPECT_NEAR(p.w, s * q.w, tolerance);
  EXPECT_NEAR(p.x, s * q.x, tolerance);
  EXPECT_NEAR(p.y, s * q.y, tolerance);
  EXPECT_NEAR(p.z, s * q.z, tolerance);
}

// A bent arm in the x-y plane: shoulder at the origin, elbow out along x,
// forearm turned up, folding about +z.
struct ARM {
  KZVECTOR4 a = V(0.0f, 0.0f, 0.0f);
  KZVECTOR4 b = V(30.0f, 0.0f, 0.0f);
  KZVECTOR4 c = V(30.0f, 25.0f, 0.0f);
  KZVECTOR4 n = V(0.0f, 0.0f, 1.0f);

  // The chain's joints after the two world-space deltas.
  void Apply(const LIMB_ROTATION& root, const LIMB_ROTATION& middle, KZVECTOR4* b2, KZVECTOR4* c2) const {
    *b2 = Add(a, Turn(root.rotation, Sub(b, a)));
    *c2 = Add(*b2, Turn(Mul(root.rotation, middle.rotation), Sub(c, b)));
  }
};

TEST(LIMB_CHAIN, TwoBoneWithoutLimitsReachesOrStopsAtTheRangeEnds) {
  struct CASE {
    const char* name;
    KZVECTOR4 target;
    int32_t result;
    float interior;  // degrees after the solve; < 0: the end meets the target
  };
  const CASE cases[] = {
      {"reachable", V(10.0f, 35.0f, 12.0f), 1, -1.0f},
      {"beyond L1 + L2", V(-40.0f, 80.0f, 30.0f), 0, 180.0f},
      {"inside |L1 - L2|", V(1.0f, 2.0f, -1.5f), 0, 0.0f},
  };
  for (const CASE& k : cases) {
    SCOPED_TRACE(k.name);
    const ARM arm;
    LIMB_ROTATION root, middle;
    EXPECT_EQ(Anim_SolveTwoBone(&arm.a, &arm.b, &arm.c, &k.target, &arm.n, nullptr, &root, &middle), k.result);
    EXPECT_EQ(root.limitError, 0.0f);
    EXPECT_EQ(middle.limitError, 0.0f);
    KZVECTOR4 b2, c2;
    arm.Apply(root, middle, &b2, &c2);
    EXPECT_NEAR(Length(Sub(b2, arm.a)), 30.0f, 1e-3f);  // the bones keep their lengths
    EXPECT_NEAR(Length(Sub(c2, b2)), 25.0f, 1e-3f);
    if (k.interior < 0.0f) {
      ExpectNear(c2, k.target, 1e-3f);
    } else {
      EXPECT_NEAR(InteriorDegrees(arm.a, b2, c2), k.interior, 0.05f);
      // The end lies on the line to the target.
      ExpectNear(Unit(Sub(c2, arm.a)), Unit(k.target), 1e-4f);
    }
  }
}

TEST(LIMB_CHAIN, ShippedElbowLimitStopsAt170And21Degrees) {
  const LIMB_LIMIT_ROW& elbow = LIMB_LIMIT_TABLE[13];
  ASSERT_NE(elbow.bend, nullptr);
  const ARM arm;
  LIMB_ROTATION root, middle;
  KZVECTOR4 b2, c2;

  const KZVECTOR4 far = V(20.0f, 60.0f, 0.0f);
  EXPECT_EQ(Anim_SolveTwoBone(&arm.a, &arm.b, &arm.c, &far, &arm.n, elbow.bend, &root, &middle), 0);
  arm.Apply(root, middle, &b2, &c2);
  EXPECT_NEAR(InteriorDegrees(arm.a, b2, c2), 170.0f, 0.01f);
  // The request was straight: sin² of half the 10 degrees beyond the limit.
  EXPECT_GT(middle.limitError, 0.0f);
  EXPECT_NEAR(middle.limitError, std::pow(std::sin(5.0f * kPi / 180.0f), 2.0f), 1e-5f);
  EXPECT_EQ(root.limitError, 0.0f);
  ExpectNear(Unit(Sub(c2, arm.a)), Unit(far), 1e-4f);

  const KZVECTOR4 near = V(8.0f, 4.0f, 0.0f);
  EXPECT_EQ(Anim_SolveTwoBone(&arm.a, &arm.b, &arm.c, &near, &arm.n, elbow.bend, &root, &middle), 0);
  arm.Apply(root, middle, &b2, &c2);
  EXPECT_NEAR(InteriorDegrees(arm.a, b2, c2), 21.0f, 0.01f);
  EXPECT_GT(middle.limitError, 0.0f);

  // Within the range the limit changes nothing.
  const KZVECTOR4 mid = V(10.0f, 35.0f, 12.0f);
  EXPECT_EQ(Anim_SolveTwoBone(&arm.a, &arm.b, &arm.c, &mid, &arm.n, elbow.bend, &root, &middle), 1);
  EXPECT_EQ(middle.limitError, 0.0f);
  arm.Apply(root, middle, &b2, &c2);
  ExpectNear(c2, mid, 1e-3f);
}

TEST(LIMB_CHAIN, LimitTableHoldsTheTwoElbowsOnly) {
  for (int32_t j = 0; j < LIMB_LIMIT_JOINTS; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(LIMB_LIMIT_TABLE[j].cone, nullptr);
    EXPECT_EQ(LIMB_LIMIT_TABLE[j].bend != nullptr, j == 13 || j == 19);
  }
  const BEND_LIMIT& b = LIMB_ELBOW_BEND_LIMIT;
  EXPECT_NEAR(std::atan2(b.sinMin, b.cosMin) * 180.0f / kPi, 21.0f, 0.01f);
  EXPECT_NEAR(std::atan2(b.sinMax, b.cosMax) * 180.0f / kPi, 170.0f, 0.01f);
}

TEST(LIMB_CHAIN, TargetAtTheRootKeepsTheChainsDirection) {
  const ARM arm;
  LIMB_ROTATION root, middle;
  EXPECT_EQ(Anim_SolveTwoBone(&arm.a, &arm.b, &arm.c, &arm.a, &arm.n, nullptr, &root, &middle), 0);
  KZVECTOR4 b2, c2;
  arm.Apply(root, middle, &b2, &c2);
  EXPECT_TRUE(std::isfinite(root.rotation.w) && std::isfinite(middle.rotation.w));
  EXPECT_NEAR(InteriorDegrees(arm.a, b2, c2), 0.0f, 0.05f);  // folded as far as it goes
  ExpectNear(Unit(Sub(c2, arm.a)), Unit(Sub(arm.c, arm.a)), 1e-4f);
}

// Seeded random chains under a turned parent, solved through the driver and
// rebuilt from its relative outputs as the limb pass writes them.
TEST(LIMB_CHAIN, RandomChainsMeetEveryReachableTarget) {
  std::mt19937 rng(0x5eed);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), length(15.0f, 45.0f), fraction(0.05f, 0.95f);
  auto direction = [&] {
    for (;;) {
      const KZVECTOR4 v = V(unit(rng), unit(rng), unit(rng));
      if (Length(v) > 0.2f && Length(v) < 1.0f) return Unit(v);
    }
  };
  auto rotation = [&] { return AxisAngle(direction(), kPi * unit(rng)); };
  for (int32_t trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE(trial);
    const KZQUATERNION parent = rotation(), root_local = rotation(), middle_world = rotation(),
                       end_world = rotation();
    const KZQUATERNION root_world = Mul(parent, root_local);
    const float l1 = length(rng), l2 = length(rng);
    // The bones in their joints' frames; the forearm's leaves the upper arm
    // at a real bend.
    const KZVECTOR4 bone1 = direction();
    KZVECTOR4 bone2;
    do {
      bone2 = direction();
    } while (std::fabs(Dot(Turn(root_world, bone1), Turn(middle_world, bone2))) > 0.95f);
    LIMB_CHAIN_ROOT r = {V(unit(rng) * 100.0f, 100.0f + unit(rng) * 50.0f, unit(rng) * 100.0f), root_world,
                         root_local};
    const KZVECTOR4 w1 = Turn(root_world, V(bone1.x * l1, bone1.y * l1, bone1.z * l1));
    const KZVECTOR4 w2 = Turn(middle_world, V(bone2.x * l2, bone2.y * l2, bone2.z * l2));
    LIMB_CHAIN_JOINT m = {Add(r.position, w1), middle_world};
    LIMB_CHAIN_JOINT e = {Add(m.position, w2), end_world};
    const KZVECTOR4 hinge = Turn(Conj(root_world), Unit(Cross(w1, w2)));
    const float lo = std::fabs(l1 - l2), hi = l1 + l2;
    const float reach = lo + (hi - lo) * fraction(rng);
    const KZVECTOR4 dir = direction();
    const KZVECTOR4 target = Add(r.position, V(dir.x * reach, dir.y * reach, dir.z * reach));

    LIMB_ROTATION out[3];
    ASSERT_EQ(Anim_SolveLimbChain(&r, &m, &e, &target, &hinge, nullptr, nullptr, nullptr, &out[0], &out[1], &out[2]),
              1);
    for (const LIMB_ROTATION& o : out) EXPECT_EQ(o.limitError, 0.0f);
    const KZQUATERNION new_root = Mul(parent, out[0].rotation);
    const KZQUATERNION new_middle = Mul(new_root, out[1].rotation);
    const KZQUATERNION new_end = Mul(new_middle, out[2].rotation);
    const KZVECTOR4 b2 = Add(r.position, Turn(new_root, V(bone1.x * l1, bone1.y * l1, bone1.z * l1)));
    const KZVECTOR4 c2 = Add(b2, Turn(new_middle, V(bone2.x * l2, bone2.y * l2, bone2.z * l2)));
    ExpectNear(c2, target, 1e-3f);
    ExpectSameRotation(new_end, end_world, 1e-5f);  // the end keeps its world orientation
  }
}

// A four-sided cone about +z, counter-clockwise seen from outside, 45
// degrees to each corner; twists in 16-bit angles.
struct SQUARE_CONE {
  CONE_LIMIT_VERTEX corners[4];
  CONE_LIMIT cone;
  SQUARE_CONE(int32_t centre_twist, int32_t corner_twist) {
    const float s = 0.70710678f;
    const KZVECTOR4 dirs[4] = {V(s, 0.0f, s), V(0.0f, s, s), V(-s, 0.0f, s), V(0.0f, -s, s)};
    for (int32_t i = 0; i < 4; ++i) corners[i] = {dirs[i], -corner_twist, corner_twist, {0, 0}};
    cone = {V(0.0f, 0.0f, 1.0f), -centre_twist, centre_twist, 4, corners};
  }
};

TEST(LIMB_CHAIN, ClampToConeKeepsInsideMovesOutsideOntoTheEdge) {
  // Every vertex on the equator: the polygon is the upper half sphere and
  // its edge planes are exactly the equator.
  const CONE_LIMIT_VERTEX equator[4] = {{V(1, 0, 0), -100, 100, {0, 0}},
                                        {V(0, 1, 0), -100, 100, {0, 0}},
                                        {V(-1, 0, 0), -100, 100, {0, 0}},
                                        {V(0, -1, 0), -100, 100, {0, 0}}};
  const CONE_LIMIT half = {V(0, 0, 1), -100, 100, 4, equator};
  LIMB_CONE_CLAMP out;
  const KZVECTOR4 on_edge = V(0.6f, 0.8f, 0.0f);
  EXPECT_EQ(Anim_ClampToCone(&half, &on_edge, &out), 1);
  ExpectNear(out.direction, on_edge, 0.0f);

  const SQUARE_CONE sq(2000, 6000);
  struct CASE {
    const char* name;
    KZVECTOR4 dir;
    int32_t inside;
  };
  const CASE cases[] = {
      {"centre", V(0, 0, 1), 1},
      {"inside", Unit(V(0.3f, 0.2f, 1.0f)), 1},
      {"outside past the first edge", Unit(V(1.0f, 1.0f, 0.2f)), 0},
      {"outside below the equator", Unit(V(-0.2f, -1.0f, -0.5f)), 0},
  };
  for (const CASE& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_EQ(Anim_ClampToCone(&sq.cone, &k.dir, &out), k.inside);
    if (k.inside) {
      ExpectNear(out.direction, k.dir, 0.0f);
      continue;
    }
    EXPECT_NEAR(Length(out.direction), 1.0f, 1e-5f);
    // On one of the edge planes, inside all of them, and on the arc from
    // the centre: centre, request and result in one plane, the result
    // between the other two.
    float least = 1.0f;
    for (int32_t i = 0; i < 4; ++i) {
      const float d = Dot(out.direction, Cross(sq.corners[i].direction, sq.corners[(i + 1) % 4].direction));
      EXPECT_GE(d, -1e-5f);
      least = std::fmin(least, std::fabs(d));
    }
    EXPECT_LT(least, 1e-5f);
    EXPECT_NEAR(Dot(out.direction, Cross(sq.cone.centre, k.dir)), 0.0f, 1e-5f);
    EXPECT_GT(Dot(out.direction, sq.cone.centre), Dot(k.dir, sq.cone.centre));
  }

  // The twist range: the centre's at the centre, a corner's at the corner,
  // in between along the way (each weighted term truncated, so a few units
  // short).
  const KZVECTOR4 centre = V(0, 0, 1);
  Anim_ClampToCone(&sq.cone, &centre, &out);
  EXPECT_NEAR(out.twistMax, 2000, 3);
  EXPECT_NEAR(out.twistMin, -2000, 3);
  Anim_ClampToCone(&sq.cone, &sq.corners[1].direction, &out);
  EXPECT_NEAR(out.twistMax, 6000, 3);
  EXPECT_NEAR(out.twistMin, -6000, 3);
  const KZVECTOR4 between = Unit(V(0.0f, 0.35f, 1.0f));
  Anim_ClampToCone(&sq.cone, &between, &out);
  EXPECT_GT(out.twistMax, 2000);
  EXPECT_LT(out.twistMax, 6000);
  EXPECT_EQ(out.twistMin, -out.twistMax);
}

TEST(LIMB_CHAIN, ApplyConeLimitCorrectsSwingThenTwist) {
  const SQUARE_CONE sq(4096, 4096);  // 22.5 degrees of twist each way
  const KZVECTOR4 rest = V(0, 0, 1);

  // A small swing without twist passes untouched.
  LIMB_ROTATION q = {AxisAngle(V(1, 0, 0), 0.3f), 0.0f};
  const KZQUATERNION before = q.rotation;
  KZVECTOR4 bone = Turn(q.rotation, rest);
  EXPECT_EQ(Anim_ApplyConeLimit(&q, &sq.cone, &bone), 1);
  ExpectSameRotation(q.rotation, before, 1e-6f);
  EXPECT_EQ(q.limitError, 0.0f);

  // A swing far past the cone comes back onto its edge; the error is
  // 1 - cos of the correction.
  q = {AxisAngle(V(1, 0, 0), -1.3f), 0.0f};
  bone = Turn(q.rotation, rest);
  EXPECT_EQ(Anim_ApplyConeLimit(&q, &sq.cone, &bone), 0);
  const KZVECTOR4 now = Turn(q.rotation, rest);
  LIMB_CONE_CLAMP clamp;
  Anim_ClampToCone(&sq.cone, &bone, &clamp);
  ExpectNear(now, clamp.direction, 1e-5f);
  EXPECT_NEAR(q.limitError, 1.0f - Dot(bone, clamp.direction), 1e-5f);
  EXPECT_GT(q.limitError, 0.0f);

  // A 60-degree twist about the bone is cut to the bound there (about 22.5
  // degrees); the bone stays where it is and the result is still "inside".
  q = {AxisAngle(V(0, 0, 1), 60.0f * kPi / 180.0f), 0.0f};
  bone = Turn(q.rotation, rest);
  Anim_ClampToCone(&sq.cone, &bone, &clamp);
  EXPECT_NEAR(clamp.twistMax, 4096, 3);
  const float unit = 2.0f * kPi / 65536.0f;
  EXPECT_EQ(Anim_ApplyConeLimit(&q, &sq.cone, &bone), 1);
  ExpectSameRotation(q.rotation, AxisAngle(V(0, 0, 1), clamp.twistMax * unit), 1e-5f);
  q = {AxisAngle(V(0, 0, 1), -60.0f * kPi / 180.0f), 0.0f};
  Anim_ApplyConeLimit(&q, &sq.cone, &bone);
  ExpectSameRotation(q.rotation, AxisAngle(V(0, 0, 1), clamp.twistMin * unit), 1e-5f);
  // Within the range the twist stays.
  q = {AxisAngle(V(0, 0, 1), 15.0f * kPi / 180.0f), 0.0f};
  Anim_ApplyConeLimit(&q, &sq.cone, &bone);
  ExpectSameRotation(q.rotation, AxisAngle(V(0, 0, 1), 15.0f * kPi / 180.0f), 1e-6f);
}

// The arm again, under a parent turned away from the world axes, with the
// shoulder's local rotation as its second rotation.
struct TURNED_ARM {
  KZQUATERNION parent = AxisAngle(V(0.3f, 1.0f, -0.2f), 0.7f);
  LIMB_CHAIN_ROOT root;
  LIMB_CHAIN_JOINT middle, end;
  KZVECTOR4 hinge;
  TURNED_ARM() {
    const ARM arm;
    const KZQUATERNION id = {1, 0, 0, 0};
    root = {arm.a, parent, id};
    middle = {Turn(parent, arm.b), parent};
    end = {Turn(parent, arm.c), parent};
    hinge = arm.n;  // the shoulder's frame is the parent's
  }
};

TEST(LIMB_CHAIN, ConeLimitsOnTheChainOnlyActWhenHit) {
  const TURNED_ARM arm;
  const KZVECTOR4 target = Turn(arm.parent, V(10.0f, 35.0f, 12.0f));
  LIMB_ROTATION free[3], limited[3];
  ASSERT_EQ(Anim_SolveLimbChain(&arm.root, &arm.middle, &arm.end, &target, &arm.hinge, nullptr, nullptr, nullptr,
                                &free[0], &free[1], &free[2]),
            1);

  // A wide cone round the shoulder's new bone direction holds the solution
  // as it is.
  const KZVECTOR4 bone = Turn(free[0].rotation, V(1, 0, 0));
  const KZVECTOR4 side = Unit(Cross(bone, Unit(V(0.1f, 0.9f, 0.3f))));
  const KZVECTOR4 up = Cross(bone, side);  // side to up turns positively about the bone
  CONE_LIMIT_VERTEX wide[4];
  for (int32_t i = 0; i < 4; ++i) {
    const float a = kPi * 0.5f * static_cast<float>(i);
    const KZVECTOR4 d = Unit(V(bone.x + 2.0f * (std::cos(a) * side.x + std::sin(a) * up.x),
                               bone.y + 2.0f * (std::cos(a) * side.y + std::sin(a) * up.y),
                               bone.z + 2.0f * (std::cos(a) * side.z + std::sin(a) * up.z)));
    wide[i] = {d, -32000, 32000, {0, 0}};
  }
  const CONE_LIMIT holds = {bone, -32000, 32000, 4, wide};
  ASSERT_EQ(Anim_SolveLimbChain(&arm.root, &arm.middle, &arm.end, &target, &arm.hinge, &holds, nullptr, nullptr,
                                &limited[0], &limited[1], &limited[2]),
            1);
  for (int32_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    ExpectSameRotation(limited[k].rotation, free[k].rotation, 1e-5f);
    EXPECT_EQ(limited[k].limitError, 0.0f);
  }

  // A narrow cone round the old direction cuts the shoulder short.
  const SQUARE_CONE narrow(4096, 4096);
  CONE_LIMIT_VERTEX corners[4];
  for (int32_t i = 0; i < 4; ++i) {
    const KZVECTOR4 d = narrow.corners[i].direction;  // about +z: turn +z onto +x
    corners[i] = {Unit(V(d.z, d.y * 0.2f, -d.x * 0.2f)), -4096, 4096, {0, 0}};
  }
  const CONE_LIMIT cuts = {V(1, 0, 0), -4096, 4096, 4, corners};
  EXPECT_EQ(Anim_SolveLimbChain(&arm.root, &arm.middle, &arm.end, &target, &arm.hinge, &cuts, nullptr, nullptr,
                                &limited[0], &limited[1], &limited[2]),
            0);
  EXPECT_GT(limited[0].limitError, 0.0f);
  EXPECT_EQ(limited[1].limitError, 0.0f);
}

}  // namespace limb_chain_test
