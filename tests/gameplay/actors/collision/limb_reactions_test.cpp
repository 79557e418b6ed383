#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/actors/collision/limb_reactions.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "tests/support/body_fixture.h"

namespace limb_reactions_test {

using body_fixture::BODY_TEST;

// A player standing upright: each joint j at height 10 j above its spot.
struct REACTION_TEST : BODY_TEST {
  GAME_ACTOR* a = nullptr;
  void SetUp() override {
    BODY_TEST::SetUp();
    StartWithBodies();
    a = Slot(Home(), 1);
    Put(a, 0.0f, 0.0f);
    for (int32_t j = 0; j < ACTOR_POSE_JOINTS; ++j) a->pose[j].m[3][1] = 10.0f * static_cast<float>(j);
    GameTimer_StepRoot(1.0f / 60.0f);
    *Actor_GetContestContact() = CONTEST_CONTACT_RECORD{};
  }
  void TearDown() override {
    *Actor_GetContestContact() = CONTEST_CONTACT_RECORD{};
    BODY_TEST::TearDown();
  }
  float Angle(int32_t joint) const {  // of the joint's offset rotation, in radians
    return 2.0f * std::acos(std::fmin(1.0f, a->body->reactions->reactions[joint].offset.w));
  }
  static KZQUATERNION rest[BODY_REACTION_JOINTS];
  static void Rest() {
    for (KZQUATERNION& q : rest) q = {1.0f, 0.0f, 0.0f, 0.0f};
  }
};
KZQUATERNION REACTION_TEST::rest[BODY_REACTION_JOINTS];

TEST_F(REACTION_TEST, ABendTurnsTowardThePushAndIsLimitedPerFrame) {
  Rest();
  // Chain 3: end joint 7, bends joint 6 only (joint 0 has weight 0). The
  // end lies 10 cm above joint 6; a sideways push of 10 asks for a 45
  // degree turn. Half a turn per second gives 3 degrees in a frame, less
  // than a tenth of the turn, so the tenth (4.5 degrees) applies.
  const float push[4] = {10.0f, 0.0f, 0.0f, 0.0f};
  EXPECT_EQ(Actor_BendLimbChain(3, a, push, 0, rest), 1u << 6);
  EXPECT_NEAR(Angle(6), 0.1f * 3.14159265f / 4.0f, 2e-3f);
  EXPECT_EQ(a->body->reactions->reactions[6].strength, 1.0f);
  EXPECT_EQ(a->body->reactions->reactions[0].strength, 0.0f) << "weight 0 does not bend";
  EXPECT_NEAR(2.0f * std::acos(rest[6].w), Angle(6), 1e-5f) << "the pose copy bends alike";
  const float zero[4] = {};
  EXPECT_EQ(Actor_BendLimbChain(3, a, zero, 0, rest), 0u);
}

TEST_F(REACTION_TEST, ARepeatedBendTakesAFifthAndAReactingJointHalfThePush) {
  // A small push: its turn is below a tenth-limited frame step, so the
  // whole rotation applies and factors show directly.
  const float push[4] = {0.2f, 0.0f, 0.0f, 0.0f};
  Rest();
  Actor_BendLimbChain(9, a, push, 0, rest);  // joints 7 and 6, end 8
  const float full = Angle(7);
  Actor_ResetLimbReactions(a->body->reactions->reactions);
  Rest();
  Actor_BendLimbChain(9, a, push, 1u << 7, rest);
  EXPECT_NEAR(Angle(7), LIMB_REPEAT_FACTOR * full, 1e-4f) << "joint 7 already bent this frame";

  // Chain 10 (end 4, joints 3 and 2) against a reacting joint 2: half the
  // push, so about half the turn.
  Actor_ResetLimbReactions(a->body->reactions->reactions);
  Rest();
  Actor_BendLimbChain(10, a, push, 0, rest);
  const float unhindered = Angle(3);
  Actor_ResetLimbReactions(a->body->reactions->reactions);
  a->body->reactions->reactions[2].strength = 0.4f;
  Rest();
  Actor_BendLimbChain(10, a, push, 0, rest);
  EXPECT_NEAR(Angle(3), 0.5f * unhindered, 0.02f * unhindered);
}

TEST_F(REACTION_TEST, ChainsBentTogetherShareTheirJointOnce) {
  // Chains 0 and 1 both bend joint 9: the second meets it bent this frame.
  LIMB_CHAIN_PUSHES pushes{};
  pushes.push[0][0] = 0.2f;
  pushes.push[1][0] = 0.2f;
  EXPECT_EQ(Actor_BendLimbsByPush(a, &pushes), 1u << 9);
  EXPECT_EQ(a->body->reactions->bent_mask, 1u << 9);
}

TEST_F(REACTION_TEST, AReactionReturnsToRestWithin1Point2Seconds) {
  const float push[4] = {10.0f, 0.0f, 0.0f, 0.0f};
  Rest();
  Actor_BendLimbChain(3, a, push, 0, rest);
  LIMB_REACTION& r = a->body->reactions->reactions[6];
  r.blend = 0.0f;
  int32_t frames = 0;
  int32_t blend_full_at = -1;
  while (Actor_RecoverLimbBend(6, a) && frames < 1000) {
    GameTimer_StepRoot(1.0f / 60.0f);
    ++frames;
    if (blend_full_at < 0 && r.blend >= 1.0f) blend_full_at = frames;
  }
  EXPECT_LE(frames, 73) << "1.2 s at 60 frames a second";
  EXPECT_GE(frames, 71);
  EXPECT_GT(blend_full_at, 0);
  EXPECT_LE(blend_full_at, 37) << "the blend is full within 0.6 s";
  EXPECT_EQ(r.offset.w, 1.0f) << "at rest again";
  EXPECT_EQ(r.blend, 0.5f);
}

TEST_F(REACTION_TEST, TheBallMeetsALimbSegment) {
  const float s[4] = {0.0f, 0.0f, 0.0f, 1.0f}, e[4] = {0.0f, 100.0f, 0.0f, 1.0f};
  const float ball[4] = {20.0f, 40.0f, 0.0f, 1.0f};
  LIMB_CONTACT c{};
  EXPECT_EQ(Actor_SphereLimbContact(s, &c, ball, 12.0f, e, 8.0f, 1.0f), 1);
  EXPECT_FLOAT_EQ(c.parameter, 0.4f);
  EXPECT_FLOAT_EQ(c.point[0], 20.254f);
  EXPECT_FLOAT_EQ(c.normal[0], 1.0f);
  EXPECT_FLOAT_EQ(c.radius, 20.254f);
  EXPECT_EQ(Actor_SphereLimbContact(s, &c, ball, 11.0f, e, 8.0f, 1.0f), 0) << "1 cm short";
  EXPECT_EQ(Actor_SphereLimbContact(s, &c, ball, 12.0f, e, 8.0f, 0.25f), 1);
  EXPECT_FLOAT_EQ(c.parameter, 0.25f) << "clamped to the limit";
  // A segment of no length is a sphere at its start.
  EXPECT_EQ(Actor_SphereLimbContact(s, &c, ball, 40.0f, s, 5.0f, 1.0f), 1);
  EXPECT_NEAR(c.point[1], 40.0f / std::sqrt(2000.0f) * 45.254f, 1e-3f);
}

TEST_F(REACTION_TEST, TheFirstOpponentToTouchIsRememberedAndHeldBack) {
  CONTEST_CONTACT_RECORD* k = Actor_GetContestContact();
  GAME_ACTOR* owner = Slot(Home(), 2);
  GAME_ACTOR* x = Slot(Away(), 1);
  GAME_ACTOR* y = Slot(Away(), 2);
  k->time_limit = 10.0f;
  k->owner = owner;
  EXPECT_EQ(Actor_AcceptContestContact(owner, 4), 1);
  EXPECT_EQ(Actor_AcceptContestContact(x, 4), 0) << "the first opponent's own first contact does not count";
  EXPECT_EQ(k->first_toucher, x);
  EXPECT_EQ(Actor_AcceptContestContact(y, 4), 1) << "another opponent's does";
  // A team-mate with bit 0 counts only from 182.88 cm away.
  Put(a, 100.0f, 0.0f);
  EXPECT_EQ(Actor_AcceptContestContact(a, 1), 0);
  Put(a, 183.0f, 0.0f);
  EXPECT_EQ(Actor_AcceptContestContact(a, 1), 1);
  k->owner_only = 1;
  EXPECT_EQ(Actor_AcceptContestContact(owner, 511), 0);
  EXPECT_EQ(Actor_AcceptContestContact(owner, 512), 1);
  EXPECT_EQ(Actor_AcceptContestContact(y, 4), 0) << "owner only: bit 15 needed";
  k->block = 1;
  EXPECT_EQ(Actor_AcceptContestContact(y, 1u << 15), 0);
  GameTimer_StepRoot(20.0f);
  EXPECT_EQ(Actor_AcceptContestContact(y, 0), 1) << "after the time limit everything counts";
}

}  // namespace limb_reactions_test
