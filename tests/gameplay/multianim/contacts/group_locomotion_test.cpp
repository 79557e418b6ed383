#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/pairs/group_starters.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/contacts/air_contact.h"
#include "gameplay/multianim/contacts/group_locomotion.h"
#include "gameplay/multianim/core/multianim_seams.h"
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

std::vector<std::pair<GAME_ACTOR*, MULTIANIM_REACTION_RECORD>> g_records;

TEST_F(GroupLocomotion, APairReactionFillsBothRecordsWithTheValueOfItsKind) {
  MULTIANIM_SEAMS seams{};
  seams.Anim_GetContestValue = [](GAME_ACTOR*, GAME_ACTOR*, float factor) { return 10.0f * factor; };
  seams.Anim_FillReactionRecord = [](GAME_ACTOR* a, const MULTIANIM_REACTION_RECORD* r) {
    g_records.emplace_back(a, *r);
  };
  MultiAnim_SetSeams(&seams);
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* b = Slot(Away(), 2);
  const MULTIANIM_PAIR_REACTION_PARAMS params = {{1, 2, 3, 4, 5, 6}, 0.5f};
  for (const auto& [kind, value] : {std::pair{0, 0.5f}, {1, 5.0f}, {3, 5.0f}, {4, 0.5f}, {5, 0.5f}}) {
    g_records.clear();
    MultiAnim_DispatchPairReaction(a, kind, b, &params, 9);
    ASSERT_EQ(g_records.size(), 2u) << kind;
    EXPECT_EQ(g_records[0].first, a);
    EXPECT_EQ(g_records[0].second.other, b);
    EXPECT_EQ(g_records[1].first, b);
    EXPECT_EQ(g_records[1].second.other, a);
    for (const auto& [actor, r] : g_records) {
      EXPECT_EQ(r.kind, kind);
      EXPECT_FLOAT_EQ(r.value, value) << kind;
      EXPECT_FLOAT_EQ(r.measure, MultiAnim_GetContestMeasure(a));
      EXPECT_FLOAT_EQ(r.weight, 1.0f);
      EXPECT_EQ(r.words[5], 6);
      EXPECT_EQ(r.argument, 9);
    }
  }
  g_records.clear();
  MultiAnim_DispatchPairReaction(a, 6, b, &params, 9);  // no such kind
  EXPECT_TRUE(g_records.empty());
  MultiAnim_SetSeams(nullptr);
}

}  // namespace
}  // namespace group_locomotion_test
