#include <gtest/gtest.h>

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/pairs/group_starters.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/multianim/air_contact.h"
#include "gameplay/multianim/group_locomotion.h"
#include "gameplay/players/order/game_order.h"
#include "tests/support/match_fixture.h"

namespace group_locomotion_test {
namespace {

using match_fixture::GAME_START_TEST;

TEST(CollisionOutcomes, TheValueRunsFromLowAtTwentyFiveToHighAtNinetyNine) {
  struct CASE {
    float low, high, mean, value;
  } cases[] = {{1, 3, 25, 1}, {1, 3, 62, 2}, {1, 3, 99, 3}, {1, 3, 10, 1}, {1, 3, 120, 3}, {3, 1, 62, 2}, {3, 1, 99, 1}};
  for (const CASE& c : cases)
    EXPECT_NEAR(MultiAnim_GetCollisionOutcomeValue(c.low, c.high, c.mean), c.value, 1e-5f) << c.mean;
}

class GroupLocomotion : public GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    GameType_SetRuleWord(4, 5);
    StartLiveGame(4);
    GameTimer_InitRoot();
    GameTimer_SetRootSeconds(10.0f);
  }
  void TearDown() override {
    GameTimer_DetachRoot();
    GAME_START_TEST::TearDown();
  }
  static void Pose(GAME_ACTOR* a) {
    Anim_SwitchState(a, &ANIM_STATE_GROUP_POSE);
    a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    Anim_StateParams<ANIM_GROUP_POSE_WORDS>(a->anim_state)->entry_index = -1;
  }
};

TEST_F(GroupLocomotion, TheHandlersNameTheOutcomeAndEndOneJump) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* o = Slot(Away(), 1);
  const MULTIANIM_OUTCOME_ROW row = {1.0f, 3.0f, 7};
  for (int32_t h = 0; h < 3; ++h) {
    MultiAnim_MarkJump(a, nullptr);
    MultiAnim_MarkJump(o, nullptr);
    MULTIANIM_COLLISION_OUTCOMES[h](a, o, &row);
    EXPECT_EQ(a->anim_state->collision_outcome, 7) << h;
    EXPECT_EQ(o->anim_state->collision_outcome, 7) << h;
    EXPECT_GE(a->anim_state->collision_rate, 1.0f);
    EXPECT_LE(a->anim_state->collision_rate, 3.0f);
    EXPECT_EQ(MultiAnim_HasJumpMark(o), h == 1 ? 0 : 1) << h;
    EXPECT_EQ(MultiAnim_HasJumpMark(a), h == 2 ? 0 : 1) << h;
  }
  EXPECT_EQ(MULTIANIM_COLLISION_OUTCOMES[3], &MultiAnim_SetCollisionRateAndBoxOut);
}

TEST_F(GroupLocomotion, OutsideLivePlayTheStickRestsAndMove121EndsTheStateAtOnce) {
  GameType_SetState(14);
  GAME_ACTOR* a = Slot(Home(), 2);
  Pose(a);
  a->controller->stick_magnitude = 0.9f;
  MultiAnim_UpdateGroupLocomotion(a);
  EXPECT_EQ(a->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_GROUP_POSE);
  a->controller->requested_move = 121;
  MultiAnim_UpdateGroupLocomotion(a);
  EXPECT_NE(a->anim_state->desc, &ANIM_STATE_GROUP_POSE);
  EXPECT_FALSE(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
  a->controller->requested_move = 0;
}

// In the frame: live play hands a posing player back to free movement.
TEST_F(GroupLocomotion, ALiveFrameFallsBackToFreeMovement) {
  GAME_ACTOR* a = Slot(Home(), 3);
  Pose(a);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_NE(a->anim_state->desc, &ANIM_STATE_GROUP_POSE);
  EXPECT_FALSE(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
}

}  // namespace
}  // namespace group_locomotion_test
