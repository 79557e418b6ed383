#include "gameplay/courteval/possession/pass_release.h"

#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/reactions/ball_side_states.h"
#include "gameplay/multianim/services/reaction_slots.h"
#include "gameplay/rules/state/reaction_slot_rules.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "tests/support/match_fixture.h"

namespace pass_release_test {

using match_fixture::MATCH_TEST;

class PASS_RELEASE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    MultiAnim_InitReactionSlots();
    CourtEval_ResetPassRelease();
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(50.0f);
    passer_ = Slot(Home(), 1);
    receiver_ = Slot(Home(), 2);
    // Every defender far from the pass unless a test places him.
    for (int32_t slot = 1; slot <= 5; ++slot) Place(Slot(Away(), slot), slot % 2 ? 700.0f : -700.0f, -1200.0f);
    Place(passer_, 0.0f, 0.0f);
  }
  void TearDown() override {
    MultiAnim_InitReactionSlots();
    CourtEval_SetPassReleaseServices(nullptr);
    MATCH_TEST::TearDown();
  }
  // The happening the player's slot 2 holds (the row that waits his turn
  // toward a pass); null none.
  static const HAPPENING_RECORD* Slot2(const GAME_ACTOR* a) {
    const REACTION_NODE* n = MultiAnim_GetReactionTable(a)->heads[2];
    return n ? n->record : nullptr;
  }
  static const BALL_HAPPENING* View(const HAPPENING_RECORD* r) {
    return Ball_GetHappening(const_cast<HAPPENING_RECORD*>(r));
  }
  GAME_ACTOR* passer_ = nullptr;
  GAME_ACTOR* receiver_ = nullptr;
};

TEST_F(PASS_RELEASE_TEST, AFakeBitesLessWithEachFakeBeforeItAndNotAtAllFromTheFourth) {
  struct Case {
    int32_t fakes_before;
    float rating;
    float chance;
  };
  const Case cases[] = {
      {0, 35.0f, 0.9f}, {0, 20.0f, 0.9f},  {0, 99.0f, 0.3f},  {0, 62.5f, 0.65f},
      {1, 35.0f, 0.72f}, {2, 99.0f, 0.099f}, {3, 35.0f, 0.0f}, {7, 35.0f, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CourtEval_GetFakeBiteChance(c.fakes_before, c.rating), c.chance, 1e-5f)
        << c.fakes_before << " fakes, rating " << c.rating;
}

TEST_F(PASS_RELEASE_TEST, FakesQueueBitesUntilTheFourthAndCountThemselves) {
  const float target[4] = {0.0f, 0.0f, 600.0f, 1.0f};
  Place(receiver_, 0.0f, 600.0f);
  int32_t bites = 0;
  for (int32_t fake = 0; fake < 6; ++fake) {
    MultiAnim_InitReactionSlots();
    CourtEval_OnPassReleased(passer_, receiver_, passer_->physics->position, target, 800.0f, 1, 0, 1, 0);
    EXPECT_EQ(passer_->anim_state->pass_fake_count, fake + 1);
    int32_t here = 0;
    for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) {
      const HAPPENING_RECORD* r = Slot2(d);
      if (!r) continue;
      ++here;
      EXPECT_EQ(View(r)->flag, 1) << "a bite is the defender's own";
      EXPECT_EQ(Rules_GetReactionTarget(r), receiver_);
      EXPECT_EQ(Rules_GetReactionParameterActor(r, 1), passer_);
    }
    EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), here) << "one record a bite, nothing else";
    if (fake >= 3) EXPECT_EQ(here, 0) << "fake " << fake + 1;
    bites += here;
  }
  EXPECT_GT(bites, 0) << "five defenders bite the first fakes at 0.3 or more each";
  // A real pass clears the count: the next fake bites again at full chance.
  CourtEval_OnPassReleased(passer_, receiver_, passer_->physics->position, target, 800.0f, 1, 0, 0, 0);
  EXPECT_EQ(passer_->anim_state->pass_fake_count, 0);
}

TEST_F(PASS_RELEASE_TEST, TheAnglePenaltyPicksTheDefenderAheadOfAShortPassButNotOfALongOne) {
  // Along +z: the first defender stands just past the target, behind the
  // passing line; the second short of it on the line.
  GAME_ACTOR* behind = Slot(Away(), 1);
  GAME_ACTOR* ahead = Slot(Away(), 2);
  const float start[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (const float length : {1000.0f, 1523.0f, 1524.0f, 1600.0f}) {
    MultiAnim_InitReactionSlots();
    const float target[4] = {0.0f, 0.0f, length, 1.0f};
    Place(receiver_, 0.0f, length);
    Place(behind, 0.0f, length + 50.0f);
    Place(ahead, 0.0f, length - 300.0f);
    GAME_ACTOR* pick = CourtEval_ChoosePassDefender(passer_, receiver_, start, target, 900.0f, 1, 0);
    EXPECT_EQ(pick, length < 1524.0f ? ahead : behind) << length;
    ASSERT_EQ(MultiAnim_GetReactionRecordsInUse(), 1);
    ASSERT_NE(Slot2(pick), nullptr);
    EXPECT_EQ(Rules_GetReactionTarget(Slot2(pick)), receiver_);
    EXPECT_FLOAT_EQ(View(Slot2(pick))->pass_vector[2], length);
    EXPECT_FLOAT_EQ(View(Slot2(pick))->pass_speed, 900.0f);
  }
}

TEST_F(PASS_RELEASE_TEST, NobodyReactsToATinyPassAFakeOrAPassWithoutAReceiver) {
  const float start[4] = {10.0f, 0.0f, 10.0f, 1.0f};
  const float tiny[4] = {10.05f, 0.0f, 10.05f, 1.0f};
  const float target[4] = {10.0f, 0.0f, 500.0f, 1.0f};
  Place(Slot(Away(), 1), 10.0f, 12.0f);
  EXPECT_EQ(CourtEval_ChoosePassDefender(passer_, receiver_, start, tiny, 900.0f, 1, 0), nullptr);
  EXPECT_EQ(CourtEval_ChoosePassDefender(passer_, receiver_, start, target, 900.0f, 1, 1), nullptr);
  EXPECT_EQ(CourtEval_ChoosePassDefender(passer_, nullptr, start, target, 900.0f, 1, 0), nullptr);
  EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), 0);
  const float just[4] = {10.0f, 0.0f, 10.1f, 1.0f};
  EXPECT_NE(CourtEval_ChoosePassDefender(passer_, receiver_, start, just, 900.0f, 1, 0), nullptr);
}

TEST_F(PASS_RELEASE_TEST, ARealPassIsQueuedRemembersItsPasserAndKindAndHandsAUsersReceiverHisControl) {
  const float target[4] = {0.0f, 0.0f, 700.0f, 1.0f};
  Place(receiver_, 0.0f, 700.0f);
  Place(Slot(Away(), 3), 50.0f, 650.0f);
  passer_->controller->user_slot = 3;
  Ball_GetCurrentBall()->flags = 0x40u | 0x100000u | 0x8u | 0x10u;
  CourtEval_OnPassReleased(passer_, receiver_, passer_->physics->position, target, 800.0f, 2, 0, 0, 0);
  EXPECT_EQ(Ball_GetCurrentBall()->flags, 0x10u | 0x1u);
  EXPECT_EQ(CourtEval_GetLastPasserSlot(), 3);
  EXPECT_EQ(CourtEval_GetLastPassKind(), 2);
  // The pass is the defence's slot-2 happening (value the inbound flag);
  // the reacting defender's own intercept takes its place in his slot.
  ASSERT_EQ(MultiAnim_GetReactionRecordsInUse(), 2);
  for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) {
    const HAPPENING_RECORD* r = Slot2(d);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Rules_GetReactionTarget(r), receiver_);
    EXPECT_EQ(View(r)->flag, d == Slot(Away(), 3) ? 1 : 0);
    EXPECT_EQ(View(r)->value, 0);
  }
  // Once the rows have run, the pool is empty again.
  for (int32_t f = 0; f < 240 && MultiAnim_GetReactionRecordsInUse() > 0; ++f) {
    GameTimer_SetRootSeconds(50.0f + f / 60.0f);
    MultiAnim_StepAllReactionSlots();
  }
  EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), 0);
  // A user's receiver takes control mode 6.
  receiver_->controller->user_slot = 4;
  CourtEval_OnPassReleased(passer_, receiver_, passer_->physics->position, target, 800.0f, 1, 0, 0, 0);
  EXPECT_EQ(receiver_->controller->mode, 6);
  // Out of live play nothing is queued and the kind stays.
  GameType_SetState(16);
  MultiAnim_InitReactionSlots();
  CourtEval_OnPassReleased(passer_, receiver_, passer_->physics->position, target, 800.0f, 5, 0, 0, 0);
  EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), 0);
  EXPECT_EQ(CourtEval_GetLastPassKind(), 1);
  passer_->controller->user_slot = receiver_->controller->user_slot = -1;
}

}  // namespace pass_release_test
