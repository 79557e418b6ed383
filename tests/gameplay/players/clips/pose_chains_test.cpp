/*
 * Checks how a pose of local joint turns and offsets becomes world rotations and matrices, and how
 * clips are sampled into such poses. The skeleton is shared state read by the chain functions, so
 * tests that need another one install it through CHAIN_SKELETON, which puts the old one back at
 * the end of its scope. The pose chain service is shared too and is reset to null by the test that
 * sets it. Further tests cover joint corrections, the ballistic point, root movement across a loop
 * and packed angles, with expected values worked out by hand or by a second, step-by-step
 * calculation.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/quaternion.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/ball/physics/ball_gravity.h"
#include "gameplay/players/clips/pose_chains.h"
#include "tests/support/clip_fixture.h"

namespace pose_chains_test {

using clip_fixture::Joint;
using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;

KZQUATERNION TurnY(int32_t angle) {
  KZQUATERNION q;
  Util_QuaternionFromAngleY(&q, angle);
  return q;
}

// Joints 1..20 each a child of the one before; offsets as given.
struct CHAIN_SKELETON {
  // The copy is taken by the member initialiser, which runs before the constructor body replaces
  // the standard skeleton. Taken any later, it would save the replacement.
  PLAYER_SKELETON saved = *Player_GetStandardSkeleton();
  explicit CHAIN_SKELETON(const PLAYER_SKELETON* s = nullptr) {
    PLAYER_SKELETON k{};
    // The root has no entry in parents: slot j - 1 belongs to joint j, so the array starts with
    // the parent of joint 1.
    for (int32_t j = 1; j < PLAYER_SKELETON_JOINTS; ++j) k.parents[j - 1] = j - 1;
    EXPECT_EQ(Player_SetStandardSkeleton(s ? s : &k), 1);
  }
  // Nested or successive uses must end in reverse order of creation, as scopes do, or an older
  // skeleton would be put back too late.
  ~CHAIN_SKELETON() { Player_SetStandardSkeleton(&saved); }
};

// Components are compared with their signs, so q and -q count as different here although they turn
// a vector alike.
void ExpectQuat(const KZQUATERNION& a, const KZQUATERNION& b, const char* what) {
  EXPECT_NEAR(a.w, b.w, 1e-5f) << what;
  EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST(PoseChains, WorldRotationsWalkTheParentChainAndTheRootKeepsItsOwn) {
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  // Joint j turns by 0x100 * (j + 1) about y. Turns about one axis add up, so the angle sum shows
  // which joints were part of the chain.
  for (int32_t j = 0; j < ANIM_POSE_JOINTS; ++j) pose[j] = Joint(TurnY(0x100 * (j + 1)));
  KZQUATERNION q;
  {
    const PLAYER_SKELETON flat{};  // every joint a child of the root
    // The inner scope restores the standard skeleton before chain is created below, so the two
    // replacements do not overlap.
    CHAIN_SKELETON root_only(&flat);
    Player_GetJointWorldRotation(pose, 0, &q);
    ExpectQuat(q, pose[0].rotation, "the root's own rotation");
    Player_GetJointWorldRotationIn(pose, 5, &q);
    ExpectQuat(q, TurnY(0x100 + 0x600), "root, then joint 5");
  }

  CHAIN_SKELETON chain;
  Player_GetJointWorldRotation(pose, 0, &q);
  ExpectQuat(q, pose[0].rotation, "the root still its own");
  Player_GetJointWorldRotationIn(pose, 3, &q);
  // The sum is 0xA00; leaving out or repeating a joint would change it.
  ExpectQuat(q, TurnY(0x100 + 0x200 + 0x300 + 0x400), "joints 0 to 3");
  // Turns that do not commute: parent first, so the root's turn is outermost.
  pose[0] = Joint({0.70710678f, 0.70710678f, 0, 0});
  pose[1] = Joint(TurnY(0x4000));
  KZQUATERNION expect;
  Util_MultiplyQuaternions(&expect, &pose[0].rotation, &pose[1].rotation);
  Player_GetJointWorldRotationIn(pose, 1, &q);
  ExpectQuat(q, expect, "root x child");
}

TEST(PoseChains, ASkeletonWithAParentAfterItsChildIsRefused) {
  PLAYER_SKELETON bad{};
  // Slot 4 is joint 5. A parent must have a lower index than its child, because the chain is built
  // in ascending order and reads the parent's finished result.
  bad.parents[4] = 5;  // joint 5 its own parent
  const PLAYER_SKELETON before = *Player_GetStandardSkeleton();
  EXPECT_EQ(Player_SetStandardSkeleton(&bad), 0);
  // A refused skeleton must leave the installed one untouched byte for byte.
  EXPECT_EQ(std::memcmp(&before, Player_GetStandardSkeleton(), sizeof before), 0);
  EXPECT_EQ(Player_SetStandardSkeleton(nullptr), 0);
  // -1 means no parent, both for the root and for 21, one past the last joint.
  EXPECT_EQ(Player_GetJointParent(0), -1);
  EXPECT_EQ(Player_GetJointParent(21), -1);
}

TEST(PoseChains, WorldMatricesAddOffsetsAndChainUnderTheRoot) {
  PLAYER_SKELETON k{};
  for (int32_t j = 1; j < PLAYER_SKELETON_JOINTS; ++j) k.parents[j - 1] = j - 1;
  k.offsets[1] = {10, 0, 0, 0};
  k.offsets[2] = {0, 5, 0, 0};
  CHAIN_SKELETON chain(&k);
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  for (ANIM_JOINT& j : pose) j = Joint({1, 0, 0, 0});
  pose[0] = Joint(TurnY(0x4000), 0, 7, 0);
  // Joint 2 has both a local translation of (1, 0, 0) and an offset of (0, 5, 0); they must add
  // up, not replace each other.
  pose[2].translation = {1, 0, 0, 1};
  KZMATRIX root{};
  for (int32_t i = 0; i < 4; ++i) root.m[i][i] = 1;
  root.m[3][0] = 100;
  KZMATRIX out[PLAYER_SKELETON_JOINTS];
  // The return value points at the last matrix written, not one past it.
  EXPECT_EQ(Player_BuildWorldMatrices(out, pose, &root), &out[20]);
  EXPECT_NEAR(out[0].m[3][0], 100, 1e-4f);
  EXPECT_NEAR(out[0].m[3][1], 7, 1e-4f);
  // Joint 1 sits 10 along x of the root's turned frame; a quarter turn
  // about y takes +x to -z.
  KZVECTOR4 x_axis = {1, 0, 0, 0}, turned;
  const KZQUATERNION quarter = TurnY(0x4000);
  Util_RotateVectorByQuaternion(&quarter, &x_axis, &turned);
  // The turned x axis is (0, 0, -1), so joint 1 lands at (100, 7, -10). Joint 2, 1 further along
  // the same axis and 5 up, lands at (100, 12, -11).
  EXPECT_NEAR(out[1].m[3][0], 100 + 10 * turned.x, 1e-3f);
  EXPECT_NEAR(out[1].m[3][2], 10 * turned.z, 1e-3f);
  EXPECT_NEAR(out[2].m[3][0], 100 + 11 * turned.x, 1e-3f) << "local translation plus offset";
  EXPECT_NEAR(out[2].m[3][1], 12, 1e-3f);
  EXPECT_NEAR(out[2].m[3][2], 11 * turned.z, 1e-3f);
}

// Every joint's world matrix is bit for bit the local matrix (rotation,
// translation plus offset) times its parent's, on the standard skeleton's
// branching parents, for rotations that are not unit length.
TEST(PoseChains, WorldMatricesAreTheLocalMatricesChainedBitForBit) {
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  uint32_t seed = 12345u;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // Dropping 8 bits leaves 24, which a float holds exactly. Dividing by 2^24 gives [0, 1), and
    // the rest maps that to [-1, 1).
    return static_cast<float>(seed >> 8) / 16777216.0f * 2.0f - 1.0f;
  };
  for (ANIM_JOINT& j : pose) {
    // Braced initialisers are evaluated from left to right, so the draws land in the same
    // components on every compiler.
    j.rotation = {next(), next(), next(), next()};
    j.translation = {next() * 30.0f, next() * 30.0f, next() * 30.0f, next()};
  }
  KZMATRIX root{};
  Util_MatrixFromAngleY(&root, 0x2345);
  root.m[3][0] = 120.5f, root.m[3][1] = -3.25f, root.m[3][2] = 77.0f, root.m[3][3] = 1.0f;
  const PLAYER_SKELETON& k = *Player_GetStandardSkeleton();
  KZMATRIX expected[PLAYER_SKELETON_JOINTS];
  // expected starts out holding local matrices and is turned into world matrices in place by the
  // loop. That works because a parent's index is below its child's, so the parent entry is already
  // finished.
  Anim_PoseToMatrices(expected, pose, PLAYER_SKELETON_JOINTS);
  for (int32_t j = 0; j < PLAYER_SKELETON_JOINTS; ++j) {
    // A copy is needed since expected[j] is also the destination of the product. The offset is
    // added before multiplying so that the parent's turn applies to it as well.
    KZMATRIX local = expected[j];
    local.m[3][0] += k.offsets[j].x;
    local.m[3][1] += k.offsets[j].y;
    local.m[3][2] += k.offsets[j].z;
    Util_MultiplyAffine(&expected[j], &local, j == 0 ? &root : &expected[k.parents[j - 1]]);
  }
  KZMATRIX out[PLAYER_SKELETON_JOINTS];
  Player_BuildWorldMatrices(out, pose, &root);
  for (int32_t j = 0; j < PLAYER_SKELETON_JOINTS; ++j)
    EXPECT_EQ(std::memcmp(&out[j], &expected[j], sizeof out[j]), 0) << "joint " << j;
}

TEST(PoseChains, SampledMatricesAreFinishedInPlaceThroughTheService) {
  CLIP_DESCRIPTION d = Plain(2, 21);
  // 0x1FFFFF has the low 21 bits set, one for each of joints 0 to 20.
  d.rotation_mask = d.translation_mask = 0x1FFFFF;
  for (auto& key : d.keys) key[14].translation = {3, 4, 5, 1};
  WINDOW_CLIP c(d);
  KZMATRIX m[PLAYER_SKELETON_JOINTS];
  Player_SetPoseChainServices(nullptr);
  Player_SamplePoseMatrices(c.Clip(), m, 0.0f);
  EXPECT_NEAR(m[14].m[3][1], 4, 1e-2f) << "unset, the matrices stay local";

  // A lambda that captures nothing can become a plain function pointer but can reach just static
  // or global state. calls is reset by hand because statics keep their value if the test runs
  // again.
  static int calls;
  static const KZMATRIX* seen;
  calls = 0;
  PLAYER_POSE_CHAIN_SERVICES s{};
  s.draw_player_snapshot = [](KZMATRIX* out, const KZMATRIX* local, const KZMATRIX* root) {
    ++calls;
    seen = local;
    // The service gets the same array as input and output, so an implementation has to cope with
    // overwriting what it reads.
    EXPECT_EQ(out, local);
    EXPECT_EQ(root->m[3][0], 0.0f);
    EXPECT_EQ(root->m[0][0], 1.0f);
    out[14].m[3][1] += 100;
    return PLAYER_SKELETON_JOINTS;
  };
  Player_SetPoseChainServices(&s);
  KZMATRIX one;
  Player_SampleJointMatrix(c.Clip(), 14, 0.0f, &one);
  EXPECT_EQ(calls, 1);
  // The clip's y of 4 plus the 100 added by the stub shows that the single-joint query also goes
  // through the service.
  EXPECT_NEAR(one.m[3][1], 104, 1e-2f);
  Player_SampleBlendedPoseMatrices(c.Clip(), c.Clip(), 0.0f, 0.0f, 0x7FFFFF, 0.5f, m);
  // The blended pose is finished directly in the caller's array, without a copy in between.
  EXPECT_EQ(seen, m);
  Player_SetPoseChainServices(nullptr);
}

TEST(PoseChains, ATurnedPoseTurnsTheRootJointByItsHeadingAndClipBByTheTurnToo) {
  CLIP_DESCRIPTION d = Plain(2, 21);
  d.rotation_mask = d.translation_mask = 0x1FFFFF;
  for (auto& key : d.keys) key[0].translation = {10, 0, 0, 1};
  for (auto& r : d.root_keys) r.heading = 0x4000;
  WINDOW_CLIP a(d);
  KZMATRIX root{};
  for (int32_t i = 0; i < 4; ++i) root.m[i][i] = 1;
  KZMATRIX out[PLAYER_SKELETON_JOINTS];
  // Clip b may be null; here its weight is 0 and clip a alone decides the pose.
  Player_SampleTurnedPose(a.Clip(), nullptr, 0.0f, 0.0f, 0.0f, out, &root, 0);
  // x' = x cos - z sin, z' = x sin + z cos at a quarter turn.
  EXPECT_NEAR(out[0].m[3][0], 0, 1e-2f);
  // The heading carries +x to +z, the opposite sense to TurnY, where 0x4000 carries +x to -z.
  EXPECT_NEAR(out[0].m[3][2], 10, 1e-2f);
  // Clip b alone (weight 1) with a further quarter turn: half a turn.
  Player_SampleTurnedPose(a.Clip(), a.Clip(), 0.0f, 0.0f, 1.0f, out, &root, 0x4000);
  EXPECT_NEAR(out[0].m[3][0], -10, 1e-2f);
  EXPECT_NEAR(out[0].m[3][2], 0, 1e-2f);
}

TEST(PoseChains, CorrectionsAppliedThenRemovedGiveTheJointsBack) {
  ANIM_JOINT a[ANIM_POSE_JOINTS], b[ANIM_POSE_JOINTS], c[ANIM_POSE_JOINTS];
  // All three poses start out equal, so one saved copy serves as the reference for each of them.
  for (int32_t j = 0; j < ANIM_POSE_JOINTS; ++j) a[j] = b[j] = c[j] = Joint(TurnY(0x321 * j), 1, 2, 3);
  ANIM_JOINT keep[ANIM_POSE_JOINTS];
  std::memcpy(keep, a, sizeof keep);
  Player_ApplyJointCorrection(a, b, c);
  // Without this check a correction that did nothing would pass the round trip below.
  EXPECT_GT(std::abs(a[12].rotation.w - keep[12].rotation.w) + std::abs(a[12].rotation.y - keep[12].rotation.y),
            0.1f);
  EXPECT_GT(std::abs(c[18].rotation.w - keep[18].rotation.w), 0.01f);
  EXPECT_EQ(std::memcmp(&a[11], &keep[11], sizeof a[11]), 0) << "only joints 12 and 18";
  EXPECT_EQ(std::memcmp(&a[12].translation, &keep[12].translation, sizeof(KZVECTOR4)), 0);
  // Removal takes a and b but not c, so c keeps its correction and is left out of the comparison.
  Player_RemoveJointCorrection(a, b);
  for (const ANIM_JOINT* p : {a, b}) {
    ExpectQuat(p[12].rotation, keep[12].rotation, "joint 12 back");
    ExpectQuat(p[18].rotation, keep[18].rotation, "joint 18 back");
  }
}

TEST(PoseChains, TheBallisticPointMeetsBothEndsAndArcsUnderGravity) {
  const KZVECTOR4 start = {0, 100, 0, 1}, end = {40, 100, -20, 1};
  KZVECTOR4 p;
  // Flight runs from time 1 to time 2 and the last argument is the moment asked for, so 1.0 must
  // give the start point.
  Player_BallisticPoint(&p, &start, &end, 1.0f, 2.0f, 1.0f);
  EXPECT_NEAR(p.x, 0, 1e-4f);
  EXPECT_NEAR(p.y, 100, 1e-3f);
  Player_BallisticPoint(&p, &start, &end, 1.0f, 2.0f, 2.0f);
  EXPECT_NEAR(p.x, 40, 1e-4f);
  EXPECT_NEAR(p.y, 100, 1e-2f);
  EXPECT_NEAR(p.z, -20, 1e-4f);
  Player_BallisticPoint(&p, &start, &end, 1.0f, 2.0f, 1.5f);
  EXPECT_NEAR(p.x, 20, 1e-4f);
  // Equal end heights over 1 s need a launch speed of -g / 2. At half time the rise is -g / 4 + g
  // / 8 = -g / 8, which is upward because g is negative.
  EXPECT_NEAR(p.y, 100 - Ball_GetGravity() / 8.0f, 1e-2f) << "the apex a quarter of g t^2 / 2 up";
  EXPECT_LT(Ball_GetGravity(), 0.0f);
}

TEST(PoseChains, LoopDeltasSplitAtTheClipEnds) {
  // x moves 10 cm a key at 30 keys a second: 300 cm/s over 0.1 s.
  CLIP_DESCRIPTION d = Plain(4);
  for (uint32_t k = 0; k < 4; ++k) d.root_keys[k].x = 10.0f * k;
  d.flags = ANIM_CLIP_LOOPS;
  WINDOW_CLIP c(d);
  const float dur = c.Clip()->duration;
  ANIM_ROOT_DELTA got, direct;
  // Going from 0.08 back to 0.02 is -0.06 s * 300 = -18 and stays inside the clip. A later first
  // time is not taken as a wrap.
  Player_RootDeltaAcrossLoop(c.Clip(), &got, 0.08f, 0.02f);
  Anim_SampleRootDelta(c.Clip(), 0.08f, 0.02f, &direct);
  EXPECT_EQ(std::memcmp(&got, &direct, sizeof got), 0) << "a > b >= 0: the direct delta";
  EXPECT_NEAR(got.dx, -18, 1e-2f);

  Player_RootDeltaAcrossLoop(c.Clip(), &got, 0.05f, -0.02f);
  // From 0.05 back to 0 is -15, then from the end at 0.1 back to 0.08 is -6.
  EXPECT_NEAR(got.dx, -15 - 6, 1e-2f) << "a to 0, then the end to b + duration";
  Player_RootDeltaAcrossLoop(c.Clip(), &got, 0.05f, dur + 0.02f);
  // Forwards, 0.05 to the end gives 15 and the first 0.02 s of the next cycle gives 6.
  EXPECT_NEAR(got.dx, 15 + 6, 1e-2f) << "a to the end, then 0 to b - duration";
  Player_RootDeltaAcrossLoop(c.Clip(), &got, 0.02f, 0.08f);
  EXPECT_NEAR(got.dx, 18, 1e-2f);
}

TEST(PoseChains, PackedAnglesRoundHalfAwayFromZero) {
  // 511 steps, not 512, make the full turn, so one step is 65536 / 511, about 128.25, and 256
  // steps give 32832 instead of 32768.
  EXPECT_EQ(Player_Angle9ToAngle16(511), 65536) << "one full turn";
  EXPECT_EQ(Player_Angle9ToAngle16(0x200 | 1), 128) << "nine bits only";
  EXPECT_EQ(Player_Angle9ToAngle16B(256), 32832);
  EXPECT_EQ(Player_Angle9ToAngle16B(0xFFFFFE00u), 0);
  EXPECT_EQ(Player_DegreesToAngle16(90.0f, 0), 16384);
  EXPECT_EQ(Player_DegreesToAngle16(90.0f, 1), -16384);
  EXPECT_EQ(Player_DegreesToAngle16(-45.0f, 0), -8192);
  // The angle sits in the top 15 bits: 900 tenths are 90 degrees, or 16384.
  EXPECT_EQ(Player_TenthDegreesToAngle16(900u << 17), 16384);
  EXPECT_EQ(Player_TenthDegreesToAngle16(static_cast<uint32_t>(-900) << 17), -16384) << "the field is signed";
  EXPECT_EQ(Player_TenthDegreesToAngle16((900u << 17) | 0x1FFFFu), 16384) << "the low 17 bits are not read";
  const float in[6] = {1, -2, 3, 4, 5, 6};
  float out[6];
  Player_MirrorTransform(out, in);
  // Just the first two of the six values change sign; the other four pass through.
  const float expect[6] = {-1, 2, 3, 4, 5, 6};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], expect[i]);
}

}  // namespace pose_chains_test
