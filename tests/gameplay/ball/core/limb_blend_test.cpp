// The pose pass's limb work: limb chains bent toward their slots, the
// hands held while locked, and the step detection, alone and in the match
// frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/body/foot_lock.h"
#include "gameplay/anim/body/reach_channels.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/limb_blend.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/players/order/game_order.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace limb_blend_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

float Distance(const float* a, const float* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}
KZQUATERNION Orientation(const ACTOR_MATRIX& m) {
  KZMATRIX k;
  std::memcpy(&k, &m, sizeof k);
  KZQUATERNION q;
  Util_QuaternionFromScaledMatrix(&q, &k);
  return q;
}
// 1 - |cos| of half the angle between two orientations: 0 for the same one.
float Apart(const KZQUATERNION& a, const KZQUATERNION& b) {
  return 1.0f - std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
}
// The orientation of joint j relative to its parent's.
KZQUATERNION Relative(const ACTOR_MATRIX* pose, int32_t j) {
  const KZQUATERNION p = Orientation(pose[Player_GetJointParent(j)]), q = Orientation(pose[j]);
  const KZQUATERNION pc = {p.w, -p.x, -p.y, -p.z};
  KZQUATERNION out;
  Util_MultiplyQuaternions(&out, &pc, &q);
  return out;
}
// The interior angle at joint b of the chain a-b-c, in degrees.
float Interior(const GAME_ACTOR* actor, int32_t a, int32_t b, int32_t c) {
  const float* pa = actor->pose[a].m[3];
  const float* pb = actor->pose[b].m[3];
  const float* pc = actor->pose[c].m[3];
  float u[3], v[3], dot = 0.0f;
  for (int32_t i = 0; i < 3; ++i) u[i] = pa[i] - pb[i], v[i] = pc[i] - pb[i], dot += u[i] * v[i];
  return std::acos(std::fmax(-1.0f, std::fmin(1.0f, dot / (Distance(pa, pb) * Distance(pc, pb))))) * 57.29578f;
}

class LIMB_BLEND : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(3);
    p_ = Slot(Home(), 1);
    ASSERT_NE(p_, nullptr);
    Place(p_, 200.0f, -400.0f);
    for (int32_t f = 0; f < 5; ++f) Player_StepGameFrame(kFrame);
    Anim_ClearLimbTargets(p_->physics);
    ASSERT_EQ(Ball_EvaluateActorPose(p_), 1);
    std::memcpy(posed_, p_->pose, sizeof posed_);
  }
  const float* At(int32_t joint) const { return posed_[joint].m[3]; }
  void Target(int32_t slot, float x, float y, float z, float w, float weight, int32_t limits = 0) {
    const float t[4] = {x, y, z, w};
    Anim_SetLimbTarget(p_->physics, slot, t, weight, limits);
  }
  default_clips_fixture::LOADED_CLIPS clips_;
  GAME_ACTOR* p_ = nullptr;
  ACTOR_MATRIX posed_[ACTOR_POSE_JOINTS];
};

// A point target takes the chain's end the weight's share of the way to
// it; an offset target moves the end from where it stands. The root joint
// stays, both bones keep their lengths, a foot blended in fully keeps its
// orientation and the slot's bit is the result.
TEST_F(LIMB_BLEND, TheChainEndGoesTheWeightsShareTowardAPointOrByAnOffset) {
  const int32_t hip = ANIM_JOINT_HIP_A, knee = ANIM_JOINT_KNEE_A, foot = ANIM_JOINT_FOOT_A;
  const float* f0 = At(foot);
  const struct {
    float x, y, z, w, weight;
    float want[3];
  } cases[] = {
      {f0[0] + 20.0f, f0[1] + 10.0f, f0[2] - 6.0f, 1.0f, 1.0f, {f0[0] + 20.0f, f0[1] + 10.0f, f0[2] - 6.0f}},
      {f0[0] + 20.0f, f0[1] + 10.0f, f0[2] - 6.0f, 1.0f, 0.5f, {f0[0] + 10.0f, f0[1] + 5.0f, f0[2] - 3.0f}},
      {8.0f, 12.0f, 0.0f, 0.0f, 0.5f, {f0[0] + 4.0f, f0[1] + 6.0f, f0[2]}},
      {0.0f, 14.0f, 0.0f, 0.0f, 1.0f, {f0[0], f0[1] + 14.0f, f0[2]}},  // height-only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weight);
    std::memcpy(p_->pose, posed_, sizeof posed_);
    Target(LIMB_SLOT_FOOT_A, c.x, c.y, c.z, c.w, c.weight);
    EXPECT_EQ(Ball_BlendLimbs(p_), 1u << LIMB_SLOT_FOOT_A);
    EXPECT_EQ(p_->physics->limb_targets[LIMB_SLOT_FOOT_A].weight, 0.0f);
    EXPECT_LT(Distance(p_->pose[foot].m[3], c.want), 0.5f);
    EXPECT_LT(Distance(p_->pose[hip].m[3], At(hip)), 1e-3f);
    EXPECT_NEAR(Distance(p_->pose[hip].m[3], p_->pose[knee].m[3]), Distance(At(hip), At(knee)), 0.05f);
    EXPECT_NEAR(Distance(p_->pose[knee].m[3], p_->pose[foot].m[3]), Distance(At(knee), At(foot)), 0.05f);
    if (c.weight == 1.0f)
      EXPECT_LT(Apart(Orientation(p_->pose[foot]), Orientation(posed_[foot])), 1e-4f) << "a foot keeps its orientation";
    EXPECT_EQ(std::memcmp(&p_->pose[ANIM_JOINT_FOOT_B], &posed_[ANIM_JOINT_FOOT_B], sizeof(ACTOR_MATRIX)), 0);
  }
}

// Every joint below a bent chain moves with it: the arm chain (collar,
// shoulder, elbow) carries the hand along, its forearm unchanged. A hand
// chain's end follows its forearm unless the hands are locked, when it
// keeps its orientation in the world.
TEST_F(LIMB_BLEND, JointsBelowFollowAndALockedHandKeepsItsOrientation) {
  const int32_t elbow = ANIM_JOINT_ELBOW_A, hand = ANIM_JOINT_HAND_A;
  Target(LIMB_SLOT_ARM_A, 0.0f, 10.0f, 5.0f, 0.0f, 1.0f);
  EXPECT_EQ(Ball_BlendLimbs(p_), 1u << LIMB_SLOT_ARM_A);
  EXPECT_GT(Distance(p_->pose[hand].m[3], At(hand)), 5.0f);
  EXPECT_NEAR(Distance(p_->pose[elbow].m[3], p_->pose[hand].m[3]), Distance(At(elbow), At(hand)), 0.05f);
  EXPECT_LT(Apart(Relative(p_->pose, hand), Relative(posed_, hand)), 1e-4f);

  const KZQUATERNION animated = Orientation(posed_[hand]);
  for (const uint32_t locked : {0u, ANIM_HANDS_LOCKED}) {
    SCOPED_TRACE(locked);
    std::memcpy(p_->pose, posed_, sizeof posed_);
    p_->anim_state->flag_word1 = (p_->anim_state->flag_word1 & ~ANIM_HANDS_LOCKED) | locked;
    const float* h = At(hand);
    Target(LIMB_SLOT_HAND_A, h[0] + 12.0f, h[1] + 15.0f, h[2] + 4.0f, 1.0f, 1.0f);
    EXPECT_EQ(Ball_BlendLimbs(p_), 1u << LIMB_SLOT_HAND_A);
    const float apart = Apart(Orientation(p_->pose[hand]), animated);
    if (locked)
      EXPECT_LT(apart, 1e-4f);
    else
      EXPECT_GT(apart, 1e-3f) << "the hand turned with the forearm";
  }
  p_->anim_state->flag_word1 &= ~ANIM_HANDS_LOCKED;
}

// With the limits asked for, an elbow stretched toward a point out of
// reach stops at 170 degrees; without them it straightens.
TEST_F(LIMB_BLEND, AnElbowWithItsLimitsStopsAt170Degrees) {
  const float* s = At(ANIM_JOINT_SHOULDER_A);
  const float* h = At(ANIM_JOINT_HAND_A);
  const float far[3] = {s[0] + (h[0] - s[0]) * 4.0f, s[1] + (h[1] - s[1]) * 4.0f, s[2] + (h[2] - s[2]) * 4.0f};
  for (const int32_t limits : {1, 0}) {
    SCOPED_TRACE(limits);
    std::memcpy(p_->pose, posed_, sizeof posed_);
    Target(LIMB_SLOT_HAND_A, far[0], far[1], far[2], 1.0f, 1.0f, limits);
    Ball_BlendLimbs(p_);
    const float angle = Interior(p_, ANIM_JOINT_SHOULDER_A, ANIM_JOINT_ELBOW_A, ANIM_JOINT_HAND_A);
    if (limits)
      EXPECT_NEAR(angle, 170.0f, 0.5f);
    else
      EXPECT_GT(angle, 179.0f);
  }
}

// Without a standard pose block nothing is bent, but the weights go all
// the same; a slot of weight 0 is no limb of the result, nor one whose
// solve is not finite.
TEST_F(LIMB_BLEND, NoPoseBendsNothingButTheWeightsGo) {
  GAME_ACTOR bare{};
  ACTOR_PHYSICS ph{};
  bare.physics = &ph;
  const float t[4] = {1.0f, 2.0f, 3.0f, 1.0f};
  Anim_SetLimbTarget(&ph, LIMB_SLOT_HAND_B, t, 0.7f, 0);
  EXPECT_EQ(Ball_BlendLimbs(&bare), 0u);
  EXPECT_EQ(ph.limb_targets[LIMB_SLOT_HAND_B].weight, 0.0f);
  EXPECT_EQ(Ball_BlendLimbs(nullptr), 0u);
  Target(LIMB_SLOT_FOOT_B, 0.0f, 5.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(Ball_BlendLimbs(p_), 0u);
  EXPECT_EQ(std::memcmp(p_->pose, posed_, sizeof posed_), 0);
  // A target of NaNs bends nothing and writes no NaN into the pose.
  const float nan = std::nanf("");
  Target(LIMB_SLOT_FOOT_B, nan, nan, nan, 1.0f, 1.0f);
  EXPECT_EQ(Ball_BlendLimbs(p_), 0u);
  EXPECT_EQ(p_->physics->limb_targets[LIMB_SLOT_FOOT_B].weight, 0.0f);
  EXPECT_EQ(std::memcmp(p_->pose, posed_, sizeof posed_), 0);
}

// The stride runs along the motion, or along the facing below 45.72 cm/s;
// a step is found where the feet's separation still grows (or shrinks) but
// slower than the frame before, beyond 70 cm and slower than the speed's
// share. Each case feeds three frames of ankle separations.
TEST_F(LIMB_BLEND, AStepIsTheEndOfAStride) {
  GAME_ACTOR a{};
  ACTOR_PHYSICS ph{};
  ACTOR_MATRIX pose[ACTOR_POSE_JOINTS] = {};
  a.physics = &ph;
  a.pose = pose;
  a.kind = ACTOR_KIND_PLAYER;
  a.scale = 1.0f;
  a.id = 120;
  const auto feet = [&](float s, float vx) {
    ph.velocity[0] = vx, ph.velocity[2] = 0.0f;
    pose[FOOT_JOINT_B].m[3][0] = 10.0f, pose[FOOT_JOINT_B].m[3][2] = 3.0f;
    pose[FOOT_JOINT_A].m[3][0] = 10.0f + s, pose[FOOT_JOINT_A].m[3][2] = 40.0f;
  };
  float dir[4] = {9.0f, 9.0f, 9.0f, 9.0f};
  feet(30.0f, 300.0f);
  EXPECT_FLOAT_EQ(Ball_GetMoveDirection(&a, dir), 30.0f) << "along x, the motion";
  EXPECT_FLOAT_EQ(dir[0], 1.0f);
  EXPECT_FLOAT_EQ(dir[2], 0.0f);
  feet(30.0f, -300.0f);
  EXPECT_FLOAT_EQ(Ball_GetMoveDirection(&a, dir), -30.0f);
  EXPECT_FLOAT_EQ(dir[0], -1.0f);
  feet(30.0f, 40.0f);
  float sn, cs;
  Util_AngleSinCos(Anim_GetActorFacing(&a), &sn, &cs);
  EXPECT_FLOAT_EQ(Ball_GetMoveDirection(&a, dir), 30.0f * sn + 37.0f * cs) << "slow: along the facing";
  EXPECT_FLOAT_EQ(dir[0], sn);
  EXPECT_FLOAT_EQ(dir[2], cs);
  EXPECT_FLOAT_EQ(Ball_GetMoveDirection(nullptr, dir), 0.0f);
  EXPECT_FLOAT_EQ(dir[0], 0.0f) << "no actor: no direction";

  const struct {
    const char* name;
    float s[3];
    float speed;
    int32_t step;
  } cases[] = {
      {"slowing past 70", {64.0f, 76.0f, 84.0f}, 300.0f, 1},
      {"slowing, closing", {-64.0f, -76.0f, -84.0f}, 300.0f, 1},
      {"speeding up", {64.0f, 70.0f, 84.0f}, 300.0f, 0},
      {"turned back", {64.0f, 76.0f, 72.0f}, 300.0f, 0},
      {"within 70", {50.0f, 62.0f, 69.0f}, 300.0f, 0},
      {"too slow a player", {64.0f, 76.0f, 84.0f}, 100.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    feet(c.s[0], c.speed);
    Ball_ResetStepDetection(&a);
    for (int32_t f = 1; f < 3; ++f) {
      feet(c.s[f], c.speed);
      Ball_DetectStep(&a);
      if (f == 1) EXPECT_EQ(Ball_IsStepFlagSet(&a), 0) << "no change before";
    }
    EXPECT_EQ(Ball_IsStepFlagSet(&a), c.step);
  }
  a.scale = 1.25f;  // 87.5 cm for a bigger model
  feet(64.0f, 300.0f);
  Ball_ResetStepDetection(&a);
  feet(76.0f, 300.0f), Ball_DetectStep(&a);
  feet(84.0f, 300.0f), Ball_DetectStep(&a);
  EXPECT_EQ(Ball_IsStepFlagSet(&a), 0);
  a.id = 500;
  Ball_DetectStep(&a);
  EXPECT_EQ(Ball_IsStepFlagSet(&a), 0) << "an id outside the records keeps none";
}

// Locked hands hold their channels: one that is on and was not set this
// frame is set again at once where it was, so its limb slot is filled;
// unlocked hands are left to fade.
TEST_F(LIMB_BLEND, LockedHandsAreSetAgainWhereTheyHeld) {
  const KZVECTOR4 point = {At(ANIM_JOINT_HAND_A)[0] + 10.0f, At(ANIM_JOINT_HAND_A)[1], At(ANIM_JOINT_HAND_A)[2], 1.0f};
  ASSERT_NE(Anim_SetReachTarget(p_, 0, &point, 1.0f, 0, 1), -1);
  p_->anim_state->reach_channels[0].stamp = GameTimer_GetStepCount() - 1;
  Anim_ClearLimbTargets(p_->physics);
  p_->anim_state->flag_word1 &= ~ANIM_HANDS_LOCKED;
  EXPECT_EQ(Ball_RefreshLockedHands(p_), 0);
  EXPECT_EQ(p_->physics->limb_targets[LIMB_SLOT_HAND_A].weight, 0.0f);
  p_->anim_state->flag_word1 |= ANIM_HANDS_LOCKED;
  EXPECT_EQ(Ball_RefreshLockedHands(p_), 1);
  EXPECT_EQ(p_->anim_state->reach_channels[0].stamp, GameTimer_GetStepCount());
  EXPECT_EQ(p_->physics->limb_targets[LIMB_SLOT_HAND_A].weight, 1.0f);
  EXPECT_EQ(p_->physics->limb_targets[LIMB_SLOT_HAND_A].target[0], point.x);
  EXPECT_EQ(Ball_RefreshLockedHands(p_), 0) << "set this frame already";
  p_->anim_state->flag_word1 &= ~ANIM_HANDS_LOCKED;
}

// In the match frames a player whose hands are locked on a point keeps his
// hand there frame after frame: the pass sets the channel again, bends the
// arm, and the pose after the pass keeps the bend.
TEST_F(LIMB_BLEND, InTheMatchFramesALockedHandStaysOnItsPoint) {
  const float* h = At(ANIM_JOINT_HAND_A);
  const KZVECTOR4 point = {h[0] + 6.0f, h[1] + 12.0f, h[2] + 3.0f, 1.0f};
  p_->anim_state->flag_word1 |= ANIM_HANDS_LOCKED;
  Anim_SetReachTarget(p_, 0, &point, 1.0f, 0, 1);
  const float p0[3] = {point.x, point.y, point.z};
  for (int32_t f = 0; f < 20; ++f) {
    Player_StepGameFrame(kFrame);
    EXPECT_LT(Distance(p_->pose[ANIM_JOINT_HAND_A].m[3], p0), 1.0f) << "frame " << f;
  }
  p_->anim_state->flag_word1 &= ~ANIM_HANDS_LOCKED;
  Anim_ClearReachChannels(p_, 0);
  Player_StepGameFrame(kFrame);
  EXPECT_GT(Distance(p_->pose[ANIM_JOINT_HAND_A].m[3], p0), 5.0f) << "let go, the hand goes back";
}

// In the match frames a running player whose clip blends in on a locked
// foot gets the lock's claim bent into his leg: the foot stands apart from
// where the clip alone puts it, his legs keep their bone lengths and every
// joint stays finite.
TEST_F(LIMB_BLEND, InTheMatchFramesALockedFootIsBentIntoTheLeg) {
  const auto bone = [](const ACTOR_MATRIX* pose, int32_t j) {
    return Distance(pose[j].m[3], pose[Player_GetJointParent(j)].m[3]);
  };
  const int32_t joints[] = {ANIM_JOINT_KNEE_A, ANIM_JOINT_FOOT_A, ANIM_JOINT_KNEE_B, ANIM_JOINT_FOOT_B};
  p_->controller->user_slot = 0;
  Place(p_, -700.0f, 1000.0f);
  int32_t bent = 0;
  for (int32_t f = 0; f < 60; ++f) {
    p_->controller->stick_angle = 16384;
    p_->controller->stick_magnitude = 1.0f;
    p_->anim_player->player_flags |= ANIM_PLAYER_BLENDING;
    p_->anim_player->blend_time = 10.0f;
    p_->anim_player->blend_weight = 1.0f;
    Anim_SetFootLockMode(p_, 2);
    Player_StepGameFrame(kFrame);
    ACTOR_MATRIX shown[ACTOR_POSE_JOINTS];
    std::memcpy(shown, p_->pose, sizeof shown);
    for (int32_t j = 0; j < ACTOR_POSE_JOINTS; ++j)
      for (int32_t c = 0; c < 3; ++c) ASSERT_TRUE(std::isfinite(shown[j].m[3][c])) << "frame " << f;
    ASSERT_EQ(Ball_EvaluateActorPose(p_), 1);
    for (const int32_t j : joints) EXPECT_NEAR(bone(shown, j), bone(p_->pose, j), 0.05f) << "joint " << j;
    bent += Distance(shown[ANIM_JOINT_FOOT_A].m[3], p_->pose[ANIM_JOINT_FOOT_A].m[3]) > 0.1f;
    EXPECT_LT(Distance(shown[ANIM_JOINT_FOOT_B].m[3], p_->pose[ANIM_JOINT_FOOT_B].m[3]), 1e-3f) << "the free foot";
  }
  EXPECT_GT(bent, 10);
}

// In the match frames a player running across open court makes steps: the
// flag comes on for a few frames at the end of each stride, strides apart,
// and never while he stands.
TEST_F(LIMB_BLEND, InTheMatchFramesARunnerMakesStepsAndAStandingPlayerNone) {
  for (int32_t f = 0; f < 60; ++f) {
    Player_StepGameFrame(kFrame);
    EXPECT_EQ(Ball_IsStepFlagSet(p_), 0) << "standing, frame " << f;
  }
  p_->controller->user_slot = 0;
  Place(p_, -700.0f, 1000.0f);
  int32_t steps = 0, last = -100, was = 0;
  for (int32_t f = 0; f < 120; ++f) {
    p_->controller->stick_angle = 16384;
    p_->controller->stick_magnitude = 1.0f;
    Player_StepGameFrame(kFrame);
    const int32_t on = Ball_IsStepFlagSet(p_);
    if (on && !was) {
      ++steps;
      EXPECT_GE(f - last, 8) << "a step begins at frame " << f;
      last = f;
    }
    was = on;
  }
  EXPECT_GE(steps, 3);
}

}  // namespace
}  // namespace limb_blend_test
