#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/clip/collision_ops.h"
#include "gameplay/anim/body/foot_lock.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/body/turn_towards_input.h"
#include "gameplay/ball/core/ball_game_order.h"

namespace foot_lock_test {

// One actor with its own records: every joint matrix identity, translated
// to where the test puts it.
struct BODY {
  GAME_ACTOR actor{};
  ANIM_STATE state{};
  ANIM_PLAYER_RECORDS records{};
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 21, 0x7FFFFFu, nullptr);
  ACTOR_PHYSICS physics{};
  ACTOR_MATRIX pose[ACTOR_POSE_JOINTS]{};
  ACTOR_MATRIX pose2[ACTOR_POSE_JOINTS]{};
  explicit BODY(float dt = 1.0f / 60.0f) {
    actor.kind = ACTOR_KIND_REFEREE;  // locomotion input from the state's speed and angle
    actor.scale = 1.0f;
    actor.anim_state = &state;
    actor.anim_player = &player;
    actor.physics = &physics;
    actor.pose = pose;
    actor.pose2 = pose2;
    for (ACTOR_MATRIX* block : {pose, pose2})
      for (int32_t j = 0; j < ACTOR_POSE_JOINTS; ++j)
        for (int32_t r = 0; r < 4; ++r) block[j].m[r][r] = 1.0f;
    physics.position[3] = physics.previous_position[3] = 1.0f;
    Anim_ResetRootModifier(&physics.root_modifier);
    GameTimer_InitRoot();
    GameTimer_StepRoot(dt);
  }
  ~BODY() { GameTimer_InitRoot(); }
  void PutJoint(int32_t j, float x, float y, float z) {
    pose[j].m[3][0] = x, pose[j].m[3][1] = y, pose[j].m[3][2] = z;
  }
  void Foot(int32_t joint, float out[4]) { Anim_GetFootPoint(&actor, joint, out); }
};

void ExpectVec(const float* got, std::initializer_list<float> want, const char* what, float tol = 1e-4f) {
  int32_t c = 0;
  for (const float w : want) EXPECT_NEAR(got[c++], w, tol) << what << " component " << c - 1;
}

TEST(LimbTargetSlots, WriteClearAndHeightOnlyAdjust) {
  BODY b;
  ACTOR_PHYSICS* ph = &b.physics;
  EXPECT_EQ(Anim_HasLimbTarget(ph), 0);
  const float offset[4] = {0.0f, -2.0f, 0.0f, 0.0f};
  Anim_SetLimbTarget(ph, LIMB_SLOT_FOOT_A, offset, 1.0f, 1);
  EXPECT_EQ(Anim_HasLimbTarget(ph), 1);
  EXPECT_EQ(Anim_IsHeightOnlyTarget(&ph->limb_targets[LIMB_SLOT_FOOT_A]), 1);
  // A reach point written over the height-only slot takes its y; an offset
  // is written as it stands.
  float point[4] = {10.0f, 50.0f, 20.0f, 1.0f};
  Anim_SetRigChannel(ph, LIMB_SLOT_FOOT_A, point, 0.5f, 0);
  ExpectVec(point, {10.0f, 48.0f, 20.0f, 1.0f}, "the caller's point");
  ExpectVec(ph->limb_targets[LIMB_SLOT_FOOT_A].target, {10.0f, 48.0f, 20.0f, 1.0f}, "slot 4");
  EXPECT_EQ(ph->limb_targets[LIMB_SLOT_FOOT_A].weight, 0.5f);
  Anim_SetLimbTarget(ph, LIMB_SLOT_HAND_A, offset, 1.0f, 1);
  float nudge[4] = {1.0f, 2.0f, 3.0f, 0.0f};
  Anim_SetRigChannel(ph, LIMB_SLOT_HAND_A, nudge, 1.0f, 1);
  ExpectVec(ph->limb_targets[LIMB_SLOT_HAND_A].target, {1.0f, 2.0f, 3.0f, 0.0f}, "offset target");
  Anim_ClearRigChannel(ph, LIMB_SLOT_FOOT_A);
  EXPECT_EQ(ph->limb_targets[LIMB_SLOT_FOOT_A].weight, 0.0f);
  EXPECT_EQ(Anim_HasLimbTarget(ph), 1) << "slot 0 is still set";
  // Slots outside 0..5 are refused.
  Anim_SetLimbTarget(ph, 6, offset, 1.0f, 1);
  Anim_SetLimbTarget(ph, -1, offset, 1.0f, 1);
  EXPECT_EQ(Anim_GetLimbTarget(ph, 6), nullptr);
  Anim_ClearLimbTargets(ph);
  EXPECT_EQ(Anim_HasLimbTarget(ph), 0);
  for (const LIMB_TARGET& t : ph->limb_targets) EXPECT_EQ(t.use_limits, 0);
}

// The foot point is (0, -6, 14) carried through the joint's matrix, w and
// rotation included.
TEST(FootLock, FootPointThroughTheJointMatrix) {
  BODY b;
  b.PutJoint(FOOT_JOINT_A, 100.0f, 10.0f, 200.0f);
  float p[4];
  b.Foot(FOOT_JOINT_A, p);
  ExpectVec(p, {100.0f, 4.0f, 214.0f, 1.0f}, "upright");
  // A quarter turn about y: local z goes to world x.
  ACTOR_MATRIX& m = b.pose[FOOT_JOINT_B];
  m.m[0][0] = 0.0f, m.m[0][2] = -1.0f, m.m[2][0] = 1.0f, m.m[2][2] = 0.0f;
  b.Foot(FOOT_JOINT_B, p);
  ExpectVec(p, {14.0f, -6.0f, 0.0f, 1.0f}, "turned");
}

// The lock during a blend-in, by the slot's state before it: a fresh slot
// and a height-only slot of weight 1 are claimed; a point target or a
// height-only slot of another weight only takes the root share.
TEST(FootLock, LockDuringBlendInByTheSlotsState) {
  struct CASE {
    const char* name;
    int32_t mode;
    float weight;
    float target[4];
    bool claimed;
  };
  const CASE cases[] = {
      {"fresh foot A", 2, 0.0f, {5.0f, 7.0f, 5.0f, 3.0f}, true},
      {"fresh foot B", 3, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}, true},
      {"height-only of weight 1", 2, 1.0f, {0.0f, -1.5f, 0.0f, 0.0f}, true},
      {"height-only of weight 0.5", 2, 0.5f, {0.0f, -1.5f, 0.0f, 0.0f}, false},
      {"point target", 2, 1.0f, {30.0f, 1.0f, 40.0f, 1.0f}, false},
      {"offset target", 3, 1.0f, {2.0f, 0.0f, 0.0f, 0.0f}, false},
  };
  for (const CASE& c : cases) {
    BODY b;
    b.physics.position[0] = 50.0f, b.physics.position[2] = -20.0f;
    b.PutJoint(FOOT_JOINT_A, 60.0f, 8.0f, -10.0f);
    b.PutJoint(FOOT_JOINT_B, 40.0f, 8.0f, -15.0f);
    float a1[4], b1[4];
    b.Foot(FOOT_JOINT_A, a1);
    b.Foot(FOOT_JOINT_B, b1);
    // The stored point of the locked foot lies where the foot was.
    const float d[4] = {4.0f, 1.0f, -8.0f, 0.0f};
    const bool on_a = c.mode == 2;
    float* locked = b.state.foot_lock_points[on_a ? 0 : 1];
    const float* now = on_a ? a1 : b1;
    for (int32_t k = 0; k < 4; ++k) locked[k] = now[k] + d[k];
    b.state.foot_lock_mode = c.mode;
    b.player.player_flags |= 1u;
    const int32_t slot = on_a ? LIMB_SLOT_FOOT_A : LIMB_SLOT_FOOT_B;
    LIMB_TARGET& t = b.physics.limb_targets[slot];
    t.weight = c.weight;
    for (int32_t k = 0; k < 4; ++k) t.target[k] = c.target[k];
    t.use_limits = 1;

    EXPECT_EQ(Anim_StepFootLock(&b.actor), 1) << c.name;
    ExpectVec(b.physics.position, {50.0f + 0.75f * d[0], 0.0f, -20.0f + 0.75f * d[2], 1.0f}, c.name);
    const float share = c.claimed ? 1.05f : 0.75f;
    const float* other_now = on_a ? b1 : a1;
    const float* other = b.state.foot_lock_points[on_a ? 1 : 0];
    ExpectVec(locked, {now[0] + share * d[0], now[1] + share * d[1], now[2] + share * d[2], 1.0f}, c.name);
    ExpectVec(other, {other_now[0] + 0.75f * d[0], other_now[1] + 0.75f * d[1], other_now[2] + 0.75f * d[2], 1.0f},
              c.name);
    if (c.claimed) {
      EXPECT_EQ(t.weight, 1.0f) << c.name;
      const float y = c.weight == 0.0f ? 0.0f : c.target[1];
      ExpectVec(t.target, {0.3f * d[0], y, 0.3f * d[2], 0.0f}, c.name);
    } else {
      EXPECT_EQ(t.weight, c.weight) << c.name;
      ExpectVec(t.target, {c.target[0], c.target[1], c.target[2], c.target[3]}, c.name, 0.0f);
    }
    EXPECT_EQ(b.physics.limb_targets[on_a ? LIMB_SLOT_FOOT_B : LIMB_SLOT_FOOT_A].weight, 0.0f) << c.name;
  }
}

// Without a blend-in, or in the track-only modes, nothing is corrected:
// the mode falls back to 1, the pivots clear and the points are stored.
TEST(FootLock, TracksOnlyOutsideALockedBlendIn) {
  struct CASE {
    int32_t mode;
    bool blending;
  };
  for (const CASE& c : {CASE{2, false}, CASE{3, false}, CASE{0, true}, CASE{1, true}}) {
    BODY b;
    b.PutJoint(FOOT_JOINT_A, 60.0f, 8.0f, -10.0f);
    b.PutJoint(FOOT_JOINT_B, 40.0f, 8.0f, -15.0f);
    b.state.foot_lock_points[0][0] = 999.0f;
    b.state.foot_lock_mode = c.mode;
    b.state.pivot_foot_a = b.state.pivot_foot_b = 1;
    if (c.blending) b.player.player_flags |= 1u;
    EXPECT_EQ(Anim_StepFootLock(&b.actor), 0) << c.mode;
    EXPECT_EQ(b.state.foot_lock_mode, 1);
    EXPECT_EQ(b.state.pivot_foot_a, 0);
    EXPECT_EQ(b.state.pivot_foot_b, 0);
    ExpectVec(b.state.foot_lock_points[0], {60.0f, 2.0f, 4.0f, 1.0f}, "foot A stored");
    ExpectVec(b.state.foot_lock_points[1], {40.0f, 2.0f, -1.0f, 1.0f}, "foot B stored");
    EXPECT_EQ(b.physics.position[0], 0.0f);
    EXPECT_EQ(Anim_HasLimbTarget(&b.physics), 0);
  }
}

// The root moves by a - R(a) for the pivot foot's offset a from joint 0,
// so the pivot keeps its place when the body turns about the root.
TEST(PivotTurn, ChoosesThePivotFootAndKeepsItInPlace) {
  struct CASE {
    const char* name;
    int32_t pivot_a, pivot_b;
    int32_t turn;
    float velocity_x, velocity_z;  // the facing is 0 (+z)
    int32_t foot;                  // -1: nothing moves
  };
  const CASE cases[] = {
      {"no pivot", 0, 0, 3000, 0.0f, 0.0f, -1},
      {"pivot words not above 0", -1, 0, 3000, 0.0f, 0.0f, -1},
      {"foot A alone", 1, 0, -3000, 0.0f, 0.0f, FOOT_JOINT_A},
      {"foot B alone", 0, 2, 3000, 0.0f, 0.0f, FOOT_JOINT_B},
      {"both, turn 0", 1, 1, 0, 0.0f, 0.0f, FOOT_JOINT_A},
      {"both, turning right", 1, 1, 3000, 0.0f, 100.0f, FOOT_JOINT_A},
      {"both, turning left", 1, 1, -3000, 0.0f, 100.0f, FOOT_JOINT_B},
      {"both, turning left moving backwards", 1, 1, -3000, 10.0f, -100.0f, FOOT_JOINT_A},
      {"both, turning right moving backwards", 1, 1, 3000, -10.0f, -100.0f, FOOT_JOINT_B},
  };
  for (const CASE& c : cases) {
    BODY b;
    b.physics.position[0] = 10.0f, b.physics.position[2] = 20.0f;
    b.PutJoint(0, 12.0f, 90.0f, 21.0f);
    b.PutJoint(FOOT_JOINT_A, 30.0f, 8.0f, 25.0f);
    b.PutJoint(FOOT_JOINT_B, -5.0f, 8.0f, 18.0f);
    b.state.pivot_foot_a = c.pivot_a, b.state.pivot_foot_b = c.pivot_b;
    b.physics.velocity[0] = c.velocity_x, b.physics.velocity[2] = c.velocity_z;
    Anim_CorrectPivotTurn(&b.actor, c.turn);
    if (c.foot < 0) {
      ExpectVec(b.physics.position, {10.0f, 0.0f, 20.0f, 1.0f}, c.name, 0.0f);
      continue;
    }
    float p[4];
    b.Foot(c.foot, p);
    const float ax = p[0] - 12.0f, az = p[2] - 21.0f;
    const double r = c.turn * 6.283185307179586 / 65536.0;
    const float rx = static_cast<float>(std::cos(r) * ax + std::sin(r) * az);
    const float rz = static_cast<float>(std::cos(r) * az - std::sin(r) * ax);
    ExpectVec(b.physics.position, {10.0f + ax - rx, 0.0f, 20.0f + az - rz, 1.0f}, c.name);
  }
}

// The turn is the input's difference from the facing target, cut to the
// truncated rate x frame time; it moves every facing word together.
TEST(TurnTowardsInput, TurnsByTheTruncatedLimit) {
  struct CASE {
    const char* name;
    float speed;
    int32_t input, target;
    float rate;
    int32_t turn;
  };
  const CASE cases[] = {
      {"no input", 0.0f, 1000, 0, 5461.0f, 0},
      {"rate x dt below 1", 1.0f, 1000, 0, 59.0f, 0},
      {"cut to 91", 1.0f, 1000, 0, 5461.0f, 91},
      {"within the limit", 0.5f, 60, 0, 5461.0f, 60},
      {"backwards over the wrap", 1.0f, 65500, 100, 5461.0f, -91},
      {"small turn over the wrap", 1.0f, 65530, 10, 5461.0f, -16},
      {"huge rate", 1.0f, 40000, 0, 3.0e38f, 40000 - 65536},
  };
  for (const CASE& c : cases) {
    BODY b;
    b.state.speed = c.speed;
    b.state.move_angle = c.input;
    b.state.facing_target = c.target;
    b.physics.facing = 500;
    b.physics.frame_turn = 77;
    Anim_SetHeading(&b.player, 700);
    Anim_TurnTowardsInput(&b.actor, c.rate);
    EXPECT_EQ(b.state.facing_target, (c.target + c.turn) & 0xffff) << c.name;
    EXPECT_EQ(b.physics.facing, (500 + c.turn) & 0xffff) << c.name;
    EXPECT_EQ(b.player.heading, (700 + c.turn) & 0xffff) << c.name;
    float sn = 0.0f, cs = 0.0f;
    Util_AngleSinCos(b.player.heading, &sn, &cs);
    EXPECT_EQ(b.player.sin_heading, sn) << c.name;
    EXPECT_EQ(b.player.cos_heading, cs) << c.name;
    EXPECT_EQ(b.physics.frame_turn, c.speed > 0.0f ? c.turn : 77) << c.name;
  }
  // With a pivot foot the root moves as the pivot correction moves it.
  BODY b;
  BODY twin;
  for (BODY* x : {&b, &twin}) {
    x->PutJoint(FOOT_JOINT_A, 30.0f, 8.0f, 25.0f);
    x->state.pivot_foot_a = 1;
  }
  b.state.speed = 1.0f;
  b.state.move_angle = 1000;
  Anim_TurnTowardsInput(&b.actor, 5461.0f);
  Anim_CorrectPivotTurn(&twin.actor, 91);
  EXPECT_NE(b.physics.position[0], 0.0f);
  ExpectVec(b.physics.position, {twin.physics.position[0], 0.0f, twin.physics.position[2], 1.0f}, "pivoted", 0.0f);
}

TEST(PlaceRoot, HeightFromTheRootHeightAndScale) {
  BODY b;
  b.player.root_height = 100.0f;
  b.actor.scale = 1.1f;
  b.physics.position[3] = 0.0f;
  Anim_PlaceRoot(&b.actor, 12.0f, -4.0f);
  ExpectVec(b.physics.position, {12.0f, 110.0f, -4.0f, 1.0f}, "placed");
}

// A size factor of exactly 1 touches nothing, whatever the other words.
TEST(SizeCorrection, FactorOneTouchesNothing) {
  BODY b;
  ROOT_MODIFIER& m = b.physics.root_modifier;
  m.size_factor = 1.0f;
  m.partner_factor = 1.3f;
  m.size_direction_dirty = 1;
  m.size_direction[0] = 7.0f;
  b.physics.position[0] = 40.0f;
  b.PutJoint(FOOT_JOINT_A, 45.0f, 8.0f, 0.0f);
  Anim_StepSizeCorrection(&b.actor);
  EXPECT_EQ(b.physics.position[0], 40.0f);
  EXPECT_EQ(b.pose[FOOT_JOINT_A].m[3][0], 45.0f);
  EXPECT_EQ(m.size_direction_dirty, 1);
  EXPECT_EQ(m.size_direction[0], 7.0f);
  EXPECT_EQ(Anim_HasLimbTarget(&b.physics), 0);
}

// Without a partner: the step is scaled, the pose follows the root and the
// feet are pushed along the size direction, ramped in over 0.2 s.
TEST(SizeCorrection, LongerStepsAndFeetAlongTheDirection) {
  struct CASE {
    float since;  // root-timer seconds since the factor was set
    float ramp;
  };
  for (const CASE& c : {CASE{0.1f, 0.5f}, CASE{0.0f, 0.0f}, CASE{0.2f, 1.0f}, CASE{3.0f, 1.0f}}) {
    BODY b;
    ROOT_MODIFIER& m = b.physics.root_modifier;
    m.size_factor = 1.2f;
    m.size_start_time = GameTimer_GetRootSeconds() - c.since;
    m.size_direction_dirty = 0;
    m.size_direction[0] = 1.0f;
    float* p = b.physics.position;
    p[0] = 10.0f, p[2] = 5.0f;  // stepped from the origin
    b.PutJoint(0, 10.0f, 90.0f, 5.0f);
    b.PutJoint(FOOT_JOINT_A, 30.0f, 8.0f, 35.0f);
    b.PutJoint(FOOT_JOINT_B, 0.0f, 8.0f, 5.0f);
    b.pose2[0].m[3][0] = 1.0f;
    // The stride's height offset on foot B adds to the new point's y.
    const float lift[4] = {0.0f, -2.0f, 0.0f, 0.0f};
    Anim_SetLimbTarget(&b.physics, LIMB_SLOT_FOOT_B, lift, 1.0f, 1);
    Anim_StepSizeCorrection(&b.actor);
    ExpectVec(p, {12.0f, 0.0f, 6.0f, 1.0f}, "the scaled step");
    EXPECT_NEAR(b.pose[0].m[3][0], 12.0f, 1e-5f);
    EXPECT_NEAR(b.pose[20].m[3][2], 1.0f, 1e-5f) << "every joint follows the root";
    EXPECT_NEAR(b.pose2[0].m[3][0], 3.0f, 1e-5f);
    EXPECT_NEAR(b.pose2[1].m[3][0], 0.0f, 1e-5f) << "only pose2's first matrix";
    // Foot A at (32, 8, 36): (20, 8, 30) from the root, 0.2 of it along x.
    const LIMB_TARGET& ta = b.physics.limb_targets[LIMB_SLOT_FOOT_A];
    ExpectVec(ta.target, {36.0f, 8.0f, 36.0f, 1.0f}, "foot A");
    EXPECT_NEAR(ta.weight, c.ramp, 1e-5f);
    EXPECT_EQ(ta.use_limits, 1);
    const LIMB_TARGET& tb = b.physics.limb_targets[LIMB_SLOT_FOOT_B];
    ExpectVec(tb.target, {0.0f, 6.0f, 6.0f, 1.0f}, "foot B");
    EXPECT_NEAR(tb.weight, c.ramp, 1e-5f);
    EXPECT_EQ(b.physics.limb_targets[LIMB_SLOT_HAND_A].weight, 0.0f) << "no partner, no hands";
  }
  // A dirty direction is taken from the root velocity (none without a
  // clip): the feet stay where the pose put them.
  BODY b;
  ROOT_MODIFIER& m = b.physics.root_modifier;
  m.size_factor = 0.9f;
  m.size_direction[0] = 1.0f;
  b.PutJoint(FOOT_JOINT_A, 30.0f, 8.0f, 35.0f);
  Anim_StepSizeCorrection(&b.actor);
  EXPECT_EQ(m.size_direction_dirty, 0);
  ExpectVec(m.size_direction, {0.0f, 0.0f, 0.0f, 0.0f}, "direction");
  ExpectVec(b.physics.limb_targets[LIMB_SLOT_FOOT_A].target, {30.0f, 8.0f, 35.0f, 1.0f}, "foot A");
}

// With a partner the feet scale about the root in the plane and the hands
// reach for the partner's spheres within 30.48 cm.
TEST(SizeCorrection, PartnerFeetAndHands) {
  struct CASE {
    const char* name;
    float gap;  // sphere surface to the hand point, cm; < 0: no partner
    float weight;
  };
  const CASE cases[] = {
      {"touching", 0.0f, 1.0f},
      {"halfway", 15.24f, 0.5f},
      {"beyond the reach", 60.0f, -1.0f},
      {"no partner", -1.0f, -1.0f},
  };
  for (const CASE& c : cases) {
    BODY b;
    BODY partner;
    partner.physics.position[0] = 100.0f;
    ROOT_MODIFIER& m = b.physics.root_modifier;
    m.size_factor = 1.2f;
    m.partner_factor = 1.1f;
    m.size_start_time = GameTimer_GetRootSeconds() - 1.0f;
    m.size_partner = c.gap < 0.0f ? nullptr : &partner.actor;
    b.PutJoint(FOOT_JOINT_A, 20.0f, 8.0f, 10.0f);
    b.PutJoint(HAND_JOINT_A, 40.0f, 100.0f, 10.0f);
    // The hand: (48, 120, 12) about the root, then about the partner's x:
    // 48 + (48 - 100) x 0.1 = 42.8, 120 x 1.1 = 132, 12 + 12 x 0.1 = 13.2.
    COLLISION_SPHERE sphere{};
    sphere.centre = {42.8f, 132.0f + 10.0f + c.gap, 13.2f, 1.0f};
    sphere.radius = 10.0f;
    COLLISION_SPHERE_SET set{1, &sphere};
    m.size_partner_shapes = &set;
    Anim_StepSizeCorrection(&b.actor);
    ExpectVec(b.physics.limb_targets[LIMB_SLOT_FOOT_A].target, {24.0f, 8.0f, 12.0f, 1.0f}, c.name);
    EXPECT_EQ(b.physics.limb_targets[LIMB_SLOT_FOOT_A].weight, 1.0f) << c.name;
    const LIMB_TARGET& h = b.physics.limb_targets[LIMB_SLOT_HAND_A];
    if (c.weight < 0.0f) {
      EXPECT_EQ(h.weight, 0.0f) << c.name;
      ExpectVec(h.target, {0.0f, 0.0f, 0.0f, 0.0f}, c.name, 0.0f);
    } else {
      EXPECT_NEAR(h.weight, c.weight, 1e-3f) << c.name;
      ExpectVec(h.target, {42.8f, 132.0f, 13.2f, 1.0f}, c.name, 1e-3f);
      EXPECT_EQ(h.use_limits, 1);
    }
  }
}

// The reach's edge: 30.48 cm from the spheres leaves the slot alone, the
// float below it gets a sliver of the weight.
TEST(SizeCorrection, HandReachEndsAt3048) {
  for (const bool inside : {false, true}) {
    BODY b;
    BODY partner;
    COLLISION_SPHERE sphere{};
    sphere.centre = {0.0f, inside ? std::nextafter(30.48f, 0.0f) : 30.48f, 0.0f, 1.0f};
    COLLISION_SPHERE_SET set{1, &sphere};
    const float anchor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    Anim_SetScaledHandTarget(anchor, point, &partner.actor, LIMB_SLOT_HAND_B, &b.physics, 1.0f, 1.0f, &set, 0.8f);
    const LIMB_TARGET& h = b.physics.limb_targets[LIMB_SLOT_HAND_B];
    if (inside) {
      EXPECT_GT(h.weight, 0.0f);
      EXPECT_LT(h.weight, 1e-5f);
    } else {
      EXPECT_EQ(h.weight, 0.0f);
      EXPECT_EQ(h.use_limits, 0);
    }
  }
}

// The post-animation pass: foot lock sets bit 6, the limb pass consumes
// every slot (its bit in the mask), and a height-only slot from the stride
// is consumed before the lock so the lock claims a fresh slot; the lift
// bent the leg, the foot kept its orientation, so the drift along x is the
// same.
TEST(PostAnimationPass, RunsTheCorrectionsInOrder) {
  BODY b;
  b.PutJoint(6, 60.0f, 90.0f, -10.0f);
  b.PutJoint(7, 60.0f, 50.0f, -6.0f);
  b.PutJoint(FOOT_JOINT_A, 60.0f, 8.0f, -10.0f);
  b.state.foot_lock_points[0][0] = 64.0f;
  b.state.foot_lock_points[0][1] = 2.0f;
  b.state.foot_lock_points[0][2] = 4.0f;
  b.state.foot_lock_points[0][3] = 1.0f;
  b.state.foot_lock_mode = 2;
  b.player.player_flags |= 1u;
  const float lift[4] = {0.0f, -2.0f, 0.0f, 0.0f};
  Anim_SetLimbTarget(&b.physics, LIMB_SLOT_FOOT_A, lift, 1.0f, 1);
  EXPECT_EQ(Ball_PostAnimateActor(&b.actor, 1.0f / 60.0f), BALL_POST_FOOT_LOCK | 1u << LIMB_SLOT_FOOT_A);
  EXPECT_EQ(Anim_HasLimbTarget(&b.physics), 0);
  // The claim ignored the consumed lift: its y is 0.
  EXPECT_EQ(b.physics.limb_targets[LIMB_SLOT_FOOT_A].target[1], 0.0f);
  EXPECT_NEAR(b.physics.limb_targets[LIMB_SLOT_FOOT_A].target[0], 0.3f * 4.0f, 1e-5f);
  EXPECT_NEAR(b.physics.position[0], 0.75f * 4.0f, 1e-5f);
  // Once the blend-in is over the mode falls back and nothing is flagged.
  b.player.player_flags &= ~1u;
  EXPECT_EQ(Ball_PostAnimateActor(&b.actor, 1.0f / 60.0f), 0u);
  EXPECT_EQ(b.state.foot_lock_mode, 1);
  // An actor without records is passed over.
  GAME_ACTOR bare{};
  EXPECT_EQ(Ball_PostAnimateActor(&bare, 1.0f / 60.0f), 0u);
}

}  // namespace foot_lock_test
