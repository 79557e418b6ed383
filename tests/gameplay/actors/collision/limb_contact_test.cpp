#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/contact_pass.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_contact.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/state/game_timer.h"
#include "tests/support/body_fixture.h"

namespace limb_contact_test {

using body_fixture::BODY_TEST;

// Joints far apart along x, at height 0 and depth z, so that only the
// joints a test moves can touch anything.
struct SKELETON {
  float joints[BODY_JOINTS][4];
  explicit SKELETON(float z) {
    for (int32_t j = 0; j < BODY_JOINTS; ++j) {
      joints[j][0] = 100.0f * static_cast<float>(j);
      joints[j][1] = 0.0f;
      joints[j][2] = z;
      joints[j][3] = 1.0f;
    }
  }
  void Move(int32_t j, float x, float y, float z) { joints[j][0] = x, joints[j][1] = y, joints[j][2] = z; }
};

struct LIMB_CONTACT_TEST : BODY_TEST {
  GAME_ACTOR* a = nullptr;
  GAME_ACTOR* b = nullptr;
  LIMB_PART parts1[LIMB_PART_COUNT];
  LIMB_PART parts2[LIMB_PART_COUNT];
  LIMB_CHAIN_PUSHES out1{}, out2{};
  void SetUp() override {
    BODY_TEST::SetUp();
    StartWithBodies();
    a = Slot(Home(), 1);
    b = Slot(Away(), 1);
    Actor_SetSelfContactGroupMask(0);
  }
  void TearDown() override {
    Actor_SetSelfContactGroupMask(0);
    BODY_TEST::TearDown();
  }
  int32_t Collide(const SKELETON& s1, const SKELETON& s2, const float velocity[4], uint32_t m1, uint32_t m2) {
    Actor_BuildLimbParts(parts1, s1.joints, a);
    Actor_BuildLimbParts(parts2, s2.joints, b);
    out1 = LIMB_CHAIN_PUSHES{};
    out2 = LIMB_CHAIN_PUSHES{};
    return Actor_CollideLimbParts(parts1, parts2, 0, velocity, m1, m2, &out1, &out2);
  }
};

constexpr float kStill[4] = {0.0f, 0.0f, 0.0f, 0.0f};

// Two heads (spheres of 11 on joint 12) 15 apart along z overlap by 7: each
// side's chain 0 takes half of it, away from the other; the side the
// relative motion drives into takes the extra share of it.
TEST_F(LIMB_CONTACT_TEST, HeadsTouchingShareThePushAndTheDrivenSideTakesTheMotion) {
  SKELETON s1(0.0f), s2(1000.0f);
  s2.Move(12, 1200.0f, 0.0f, 15.0f);
  EXPECT_EQ(Collide(s1, s2, kStill, LIMB_CHAINS_ALL, LIMB_CHAINS_ALL), 3);
  EXPECT_NEAR(out1.push[0][2], -3.5f, 1e-4f);
  EXPECT_NEAR(out2.push[0][2], 3.5f, 1e-4f);
  for (int32_t c = 1; c < LIMB_CHAIN_COUNT; ++c) EXPECT_EQ(out1.push[c][2], 0.0f) << c;

  // The second head closes in at 2 per sub-step: u = 2 along the first's push.
  const float closing[4] = {0.0f, 0.0f, -2.0f, 0.0f};
  EXPECT_EQ(Collide(s1, s2, closing, LIMB_CHAINS_ALL, LIMB_CHAINS_ALL), 3);
  EXPECT_NEAR(out1.push[0][2], -4.5f, 1e-4f);
  EXPECT_NEAR(out2.push[0][2], 3.5f, 1e-4f);
  const float opening[4] = {0.0f, 0.0f, 2.0f, 0.0f};
  EXPECT_EQ(Collide(s1, s2, opening, LIMB_CHAINS_ALL, LIMB_CHAINS_ALL), 3);
  EXPECT_NEAR(out1.push[0][2], -3.5f, 1e-4f);
  EXPECT_NEAR(out2.push[0][2], 4.5f, 1e-4f);

  // Only the parts whose chains may react take part.
  EXPECT_EQ(Collide(s1, s2, kStill, LIMB_CHAINS_ALL, 0), 1);
  EXPECT_EQ(Collide(s1, s2, kStill, 0, 1u << 0), 2);
  EXPECT_EQ(Collide(s1, s2, kStill, LIMB_CHAINS_LEGS, LIMB_CHAINS_LEGS), 0);
  EXPECT_EQ(out1.push[0][2], 0.0f);
  s2.Move(12, 1200.0f, 0.0f, 22.5f);
  EXPECT_EQ(Collide(s1, s2, kStill, LIMB_CHAINS_ALL, LIMB_CHAINS_ALL), 0) << "22.5 apart: beyond 11 + 11";
}

// A head against the upper arm (joint 13, radius 8, to joint 15, radius 6)
// a quarter along it: the arm's two chains share the push 3 : 1, and a
// chain keeps the longer of its stored and new push.
TEST_F(LIMB_CONTACT_TEST, ACapsuleSplitsItsPushBetweenItsEndsChains) {
  SKELETON s1(0.0f), s2(1000.0f);
  s1.Move(15, 1500.0f, 0.0f, 0.0f);
  s2.Move(12, 1350.0f, 0.0f, 10.0f);
  EXPECT_EQ(Collide(s1, s2, kStill, LIMB_CHAINS_ALL, LIMB_CHAINS_ALL), 3);
  const int32_t shoulder = Actor_GetJointChain(13), elbow = Actor_GetJointChain(15);
  ASSERT_EQ(shoulder, 5);
  ASSERT_EQ(elbow, 2);
  EXPECT_LT(out1.push[shoulder][2], 0.0f);
  EXPECT_NEAR(out1.push[shoulder][2], 3.0f * out1.push[elbow][2], 1e-4f);
  EXPECT_GT(out2.push[0][2], 0.0f);

  LIMB_CHAIN_PUSHES longer{};
  longer.push[shoulder][2] = -100.0f;
  Actor_CollideLimbParts(parts1, parts2, 0, kStill, LIMB_CHAINS_ALL, LIMB_CHAINS_ALL, &longer, &out2);
  EXPECT_EQ(longer.push[shoulder][2], -100.0f);
  EXPECT_NEAR(longer.push[elbow][2], out1.push[elbow][2], 1e-5f);
}

// Self tests: the group mask is closed by default; parts that a part's mask
// excludes, parts whose joints are kept still (the hip's joint 0 ends no
// chain) and touches on the near half of a part against the core parts
// 1..4 are never counted.
TEST_F(LIMB_CONTACT_TEST, SelfTestsLeaveOutTheHandAgainstTheHipAndExcludedPairs) {
  a->anim_state->time_in_state = 0.31f;  // past the first 0.3 s of the state
  Actor_UpdateLimbMask(a);
  LIMB_CHAIN_PUSHES pushes{};
  // The arm (shoulder 13, elbow 15, hand 17) reaching 5 past a point; the
  // hand has no cap, so the point must lie along the forearm.
  auto arm_onto = [](SKELETON* s, float x, float z) {
    s->Move(13, x + 5.0f, 0.0f, z + 60.0f);
    s->Move(15, x + 5.0f, 0.0f, z + 35.0f);
    s->Move(17, x + 5.0f, 0.0f, z - 5.0f);
  };
  SKELETON hand_on_head(0.0f);
  arm_onto(&hand_on_head, 1200.0f, 0.0f);
  EXPECT_EQ(Actor_ResolveLimbPair(a, hand_on_head.joints, &pushes, a, hand_on_head.joints, &pushes, kStill), 0)
      << "the self-contact group mask is closed";
  Actor_SetSelfContactGroupMask(0xFFFFFFFFu);
  EXPECT_EQ(Actor_ResolveLimbPair(a, hand_on_head.joints, &pushes, a, hand_on_head.joints, &pushes, kStill), 1);
  EXPECT_LT(pushes.push[0][0], 0.0f) << "the head is pushed away from the forearm";

  SKELETON hand_on_hip(0.0f);
  arm_onto(&hand_on_hip, 0.0f, 0.0f);
  pushes = LIMB_CHAIN_PUSHES{};
  EXPECT_EQ(Actor_ResolveLimbPair(a, hand_on_hip.joints, &pushes, a, hand_on_hip.joints, &pushes, kStill), 0)
      << "the hip part is left out with its joint";

  // With no joint kept still the hip is tested: a touch counts on the far
  // half of the forearm (15 -> 17), not on its near half.
  struct {
    float elbow_x, hand_x;
    int32_t counts;
  } const kCases[] = {{0.0f, 0.0f, 1}, {-20.0f, 60.0f, 0}, {-60.0f, 20.0f, 1}};
  LIMB_PART parts[LIMB_PART_COUNT];
  LIMB_CHAIN_PUSHES o1{}, o2{};
  for (const auto& k : kCases) {
    SKELETON s(0.0f);
    if (k.elbow_x == k.hand_x) {
      arm_onto(&s, 0.0f, 0.0f);
    } else {
      s.Move(13, k.elbow_x, 0.0f, 100.0f);
      s.Move(15, k.elbow_x, 0.0f, 18.0f);
      s.Move(17, k.hand_x, 0.0f, 18.0f);
    }
    Actor_BuildLimbParts(parts, s.joints, a);
    EXPECT_EQ(Actor_CollideLimbParts(parts, parts, 1, kStill, LIMB_CHAINS_ALL, LIMB_CHAINS_ALL, &o1, &o2) != 0,
              k.counts != 0)
        << k.elbow_x << " -> " << k.hand_x;
  }

  // The head 20 from a shoulder (parts 0 and 3; clear of the upper arm):
  // the head's mask excludes the pair, which two actors do test.
  SKELETON head_on_shoulder(0.0f);
  head_on_shoulder.Move(12, 1300.0f, 0.0f, 20.0f);
  head_on_shoulder.Move(15, 1300.0f, 0.0f, -200.0f);
  Actor_BuildLimbParts(parts, head_on_shoulder.joints, a);
  EXPECT_EQ(Actor_CollideLimbParts(parts, parts, 1, kStill, LIMB_CHAINS_ALL, LIMB_CHAINS_ALL, &o1, &o2), 0);
  SKELETON apart(1000.0f);
  apart.Move(13, 1300.0f, 0.0f, 0.0f);
  Actor_BuildLimbParts(parts2, apart.joints, b);
  o1 = LIMB_CHAIN_PUSHES{};
  EXPECT_NE(Actor_CollideLimbParts(parts, parts2, 0, kStill, LIMB_CHAINS_ALL, LIMB_CHAINS_ALL, &o1, &o2), 0);
}

// A prediction eases from the last pose to the target by the sub-step's
// quarter, drifts by the velocity term and the body's offset, and carries
// its extra joint offsets. A body whose joints were never written predicts
// nothing (it would stand at the court's origin, touching every other).
TEST_F(LIMB_CONTACT_TEST, APredictionMovesAQuarterPerSubstep) {
  BODY_CONTACT_RECORD* work = a->body->link->contact;
  ASSERT_NE(work, nullptr);
  for (int32_t j = 0; j < BODY_JOINTS; ++j) {
    a->body->limb->joints[j][0] = 10.0f;
    work->target_joints[j][0] = 50.0f;
  }
  work->velocity[0] = 1.0f;
  work->offset[0] = 0.5f;
  a->physics->previous_position[0] = 200.0f;
  LIMB_PREDICTION p{};
  p.extra[0][1] = 3.0f;  // joint 13
  const float step[4] = {4.0f, 0.0f, 0.0f, 0.0f};
  LIMB_PREDICTION none{};
  EXPECT_EQ(Actor_PredictPlayerLimbs(&none, b, step, 1), 0) << "never posed";
  ASSERT_EQ(Actor_PredictPlayerLimbs(&p, a, step, 1), 1);
  EXPECT_FLOAT_EQ(p.joints[0][0], 10.0f + 40.0f * 0.5f + 2.0f + 0.5f);
  EXPECT_FLOAT_EQ(p.root[0], 200.0f + 8.0f + 0.5f);
  EXPECT_FLOAT_EQ(p.joints[Actor_GetLimbExtraJoints()[0]][1], 3.0f);
  EXPECT_FLOAT_EQ(p.joints[12][1], 0.0f);
  ASSERT_EQ(Actor_PredictPlayerLimbs(&p, a, step, 3), 1);
  EXPECT_FLOAT_EQ(p.joints[0][0], 50.0f + 4.0f + 0.5f) << "the last sub-step reaches the target";
  a->body->link = nullptr;
  EXPECT_EQ(Actor_PredictPlayerLimbs(&p, a, step, 0), 0) << "no work record, no prediction";
}

// Through the contact step: two players whose heads meet bend chain 0's
// joint 9; players apart bend nothing, and the reaction recovers after.
TEST_F(LIMB_CONTACT_TEST, TheContactStepBendsTouchingLimbsAndTheyRecover) {
  OnlyPlayersTakePart();
  SpreadPlayers();
  Put(a, 0.0f, 0.0f);
  Put(b, 0.0f, 120.0f);
  a->anim_state->time_in_state = b->anim_state->time_in_state = 0.31f;
  auto pose_at = [](GAME_ACTOR* p, float z) {
    SKELETON s(z);
    for (int32_t j = 0; j < BODY_JOINTS; ++j)
      for (int32_t c = 0; c < 4; ++c) {
        p->body->limb->joints[j][c] = s.joints[j][c];
        p->body->link->contact->target_joints[j][c] = s.joints[j][c];
      }
    // The bend turns joint 9 toward the head (joint 12).
    p->pose[9].m[3][0] = s.joints[9][0];
    p->pose[12].m[3][0] = s.joints[12][0];
    p->pose[12].m[3][1] = 30.0f;
    return s;
  };
  pose_at(a, 0.0f);
  pose_at(b, 1000.0f);
  b->body->limb->joints[12][2] = b->body->link->contact->target_joints[12][2] = 15.0f;
  const float dt = 1.0f / 60.0f;
  GameTimer_StepRoot(dt);
  Actor_StepPlayerContacts(dt);
  EXPECT_EQ(a->body->reactions->reactions[9].strength, 1.0f);
  EXPECT_EQ(b->body->reactions->reactions[9].strength, 1.0f);
  GAME_ACTOR* other = Slot(Home(), 2);
  EXPECT_EQ(other->body->reactions->reactions[9].strength, 0.0f);

  b->body->limb->joints[12][2] = b->body->link->contact->target_joints[12][2] = 1000.0f;
  for (int32_t f = 0; f < 80; ++f) {
    GameTimer_StepRoot(dt);
    Actor_StepPlayerContacts(dt);
  }
  EXPECT_EQ(a->body->reactions->reactions[9].strength, 0.0f) << "back at rest within 1.2 s";
}

}  // namespace limb_contact_test
