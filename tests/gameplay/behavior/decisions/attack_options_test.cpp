#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/decisions/attack_options.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/drills/drill_course.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "league/records/ratings/rating_scheme.h"
#include "tests/gameplay/behavior/draw_count.h"
#include "tests/support/match_fixture.h"

namespace attack_options_test {

using draw_count::DrawsSince;
using match_fixture::MATCH_TEST;

constexpr int32_t kAttributes[] = {7, 8, 9, 10, 12, 13, 14};

class ATTACK_OPTIONS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    a_ = Slot(Home(), 1);
    row_ = Actor_GetPlayerRow(a_);
    for (int32_t n : kAttributes) kept_.push_back(RosterRecord_GetAttribute(row_, n));
    Only({});
    Place(a_, 0.0f, 0.0f);  // 1274 from the basket at +z
    random_ = Util_GetGameRandomGenerator();
    Util_GetGameRandomGenerator().Seed(75);
  }
  void TearDown() override {
    for (size_t i = 0; i < kept_.size(); ++i) row_->attributes[kAttributes[i]] = static_cast<uint8_t>(kept_[i]);
    GameType_SetDrillActor(0, nullptr);
    GameType_SetZoneCourse(nullptr);
    Behavior_SetPlayCallSetting(0, 0);
    TeamAI_SetRecordKind(0, 0);
    Player_GetTeamCoachRecord(0)->call_flag = 0;
    Util_GetGameRandomGenerator() = random_;
    MATCH_TEST::TearDown();
  }
  // Every option attribute 0 but the given ones at 50.
  void Only(std::initializer_list<int32_t> set) {
    for (int32_t n : kAttributes) row_->attributes[n] = static_cast<uint8_t>(0);
    for (int32_t n : set) row_->attributes[n] = static_cast<uint8_t>(50);
  }
  // The codes a picker gives over many draws.
  GAME_ACTOR* a_ = nullptr;
  PLAYERDATA* row_ = nullptr;
  std::vector<int32_t> kept_;
  RANDOM_GENERATOR random_;
};

TEST_F(ATTACK_OPTIONS_TEST, RuleBit18DropsCodesThreeAndFourFromTheFirstPicker) {
  Only({12, 13, 10});
  auto first = [&] { return Behavior_PickHandlerAttackOption(a_, 0, 0); };
  EXPECT_EQ(draw_count::PicksSeen(first), (1u << 3) | (1u << 4) | (1u << 0));
  GameType_SetRuleWord(2, 1u << 18);
  EXPECT_EQ(draw_count::PicksSeen(first), 1u << 0);
  Only({12, 13});
  EXPECT_EQ(draw_count::PicksSeen(first), 1u << 0) << "every weight 0: the last pair";
  // The follow-up picker triples them (the 548.64..914.4 band for code 3).
  Place(a_, 0.0f, 1274.445f - 800.0f);
  auto follow = [&] { return Behavior_PickHandlerFollowUpOption(a_, 0, 0); };
  EXPECT_EQ(draw_count::PicksSeen(follow), (1u << 3) | (1u << 4));
}

TEST_F(ATTACK_OPTIONS_TEST, FromTheThirdChainedOptionCodesOneAndTwoWeighNothing) {
  Only({8, 9});
  EXPECT_EQ(draw_count::PicksSeen([&] { return Behavior_PickHandlerAttackOption(a_, 0, 2); }), (1u << 1) | (1u << 2));
  EXPECT_EQ(draw_count::PicksSeen([&] { return Behavior_PickHandlerAttackOption(a_, 0, 3); }), 1u << 0);
  EXPECT_EQ(draw_count::PicksSeen([&] { return Behavior_PickHandlerAttackOption(a_, 1, 0); }), 1u << 2) << "no code 1 after 1";
  // Code 5 needs 304.8 < d < 762 and no drill actor.
  Only({7});
  EXPECT_EQ(draw_count::PicksSeen([&] { return Behavior_PickHandlerAttackOption(a_, 0, 0); }), 1u << 0);
  Place(a_, 0.0f, 1274.445f - 500.0f);
  EXPECT_EQ(draw_count::PicksSeen([&] { return Behavior_PickHandlerAttackOption(a_, 0, 0); }), 1u << 5);
}

// At 800 cm with x = -600 code 3 is offered (the signed x is below 457.2);
// at x = +600 it is not.
TEST_F(ATTACK_OPTIONS_TEST, TheFollowUpBandTestsTheSignedX) {
  Only({12});
  const float z = 1274.445f - std::sqrt(800.0f * 800.0f - 600.0f * 600.0f);
  Place(a_, -600.0f, z);
  EXPECT_EQ(draw_count::PicksSeen([&] { return Behavior_PickHandlerFollowUpOption(a_, 4, 0); }), 1u << 3);
  Place(a_, 600.0f, z);
  EXPECT_EQ(draw_count::PicksSeen([&] { return Behavior_PickHandlerFollowUpOption(a_, 4, 0); }), 1u << 0) << "code 0 of weight 0";
}

// A drill handler deep in his chain has no pair at all: no option and no
// draw.
TEST_F(ATTACK_OPTIONS_TEST, ADrillHandlerAtChainFiveGetsNoFollowUpAndDrawsNothing) {
  Only({12, 13, 14, 7});
  GameType_SetDrillActor(0, a_);
  for (const int32_t chain : {5, 6}) {
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    EXPECT_EQ(Behavior_PickHandlerFollowUpOption(a_, 0, chain), 0);
    EXPECT_EQ(DrawsSince(before), 0);
  }
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  Behavior_PickHandlerFollowUpOption(a_, 0, 4);
  EXPECT_EQ(DrawsSince(before), 1);
}

TEST_F(ATTACK_OPTIONS_TEST, OptionStatesAndReadiness) {
  EXPECT_EQ(Behavior_IsAttackOptionRunning(a_, 1, 0), 0);
  EXPECT_EQ(Behavior_IsInAttackOptionState(a_, 0), 0);
  a_->behavior_stack->reaction_time = GameTimer_GetRootSeconds() + 1.0f;
  EXPECT_EQ(Behavior_IsReadyForOffensiveDecision(a_), 0) << "the reaction timer lies ahead";
  a_->behavior_stack->reaction_time = 0.0f;
  a_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Behavior_IsReadyForOffensiveDecision(a_), 1);
  GameType_SetDrillActor(0, Slot(Home(), 2));
  EXPECT_EQ(Behavior_IsReadyForOffensiveDecision(a_), 0) << "any drill with a drill actor";
  GameType_SetDrillActor(0, nullptr);
  a_->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Behavior_IsReadyForOffensiveDecision(a_), Anim_GetStateCategory(a_) == 2 || Anim_GetStateCategory(a_) == 3);
  a_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}

TEST_F(ATTACK_OPTIONS_TEST, ComputerHoldersFollowTheCallByKindAndSetting) {
  struct CASE {
    int32_t kind, setting, flag, expected;
  };
  for (const CASE& c : {CASE{3, 0, 0, 1}, CASE{5, 1, 0, 0}, CASE{4, 1, 7, 1}, CASE{3, 2, 1, 0}, CASE{2, 0, 1, 0}}) {
    TeamAI_SetRecordKind(0, c.kind);
    Behavior_SetPlayCallSetting(0, c.setting);
    Player_GetTeamCoachRecord(0)->call_flag = c.flag;
    EXPECT_EQ(Behavior_HolderFollowsTeamCall(a_), c.expected) << c.kind << " " << c.setting;
  }
  a_->controller->user_slot = 0;
  TeamAI_SetRecordKind(0, 3);
  Behavior_SetPlayCallSetting(0, 0);
  EXPECT_EQ(Behavior_HolderFollowsTeamCall(a_), 0) << "a user's holder";
  a_->controller->user_slot = -1;
}

// Without a zone course every try fails and the last try's point is kept
// in range; with the other side's zone the search ends inside it.
TEST_F(ATTACK_OPTIONS_TEST, DrillZoneSpotsStayInTheirRange) {
  float out[4];
  int32_t flags = -1;
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  Behavior_PickDrillZoneSpot(out, a_, &flags);
  EXPECT_EQ(DrawsSince(before, 300), 200) << "two draws for each of 100 tries";
  EXPECT_EQ(flags, 0);
  EXPECT_GE(out[0], -731.52f);
  EXPECT_LT(out[0], 731.52f);
  EXPECT_GE(out[2], 426.72f);
  EXPECT_LT(out[2], 1402.08f);
  static const GAMETYPE_ZONE zones[] = {
      {1, 0, 4, {{-800.0f, 400.0f}, {800.0f, 400.0f}, {800.0f, 1500.0f}, {-800.0f, 1500.0f}}}};
  static const GAMETYPE_ZONE_COURSE course = {zones, 1};
  GameType_SetZoneCourse(&course);
  Behavior_PickDrillZoneSpot(out, a_, &flags);  // a computer actor's side is -1: zone 0 is the other side's
  EXPECT_EQ(flags, 2) << "zone 0 is not zone 19";
  EXPECT_GE(out[2], 426.72f);
}

TEST_F(ATTACK_OPTIONS_TEST, PassLaneSidestepAwayFromTheNearestMate) {
  GAME_ACTOR* receiver = Slot(Home(), 2);
  GAME_ACTOR* mate = Slot(Home(), 3);
  for (GAME_ACTOR* m = Home()->first_player; m; m = Actor_GetNextTeammate(m)) Place(m, 0.0f, -1000.0f);
  Place(a_, 0.0f, 100.0f);
  Place(receiver, 0.0f, 900.0f);
  float out[4];
  Place(mate, 137.16f, 500.0f);
  EXPECT_EQ(Behavior_FindPassLaneSidestep(a_, receiver, out), 0) << "137.16 from the line";
  Place(mate, 100.0f, 500.0f);
  ASSERT_EQ(Behavior_FindPassLaneSidestep(a_, receiver, out), 1);
  EXPECT_NEAR(out[0], -243.84f, 1e-3f) << "away from the mate's side";
  EXPECT_NEAR(out[2], 100.0f, 1e-3f);
  EXPECT_FLOAT_EQ(out[3], 1.0f);
  // The ahead test takes the court position itself: a mate at negative z
  // does not count even ahead of the passer along the pass.
  Place(a_, 0.0f, -800.0f);
  Place(receiver, 0.0f, 0.0f);
  Place(mate, 50.0f, -300.0f);
  EXPECT_EQ(Behavior_FindPassLaneSidestep(a_, receiver, out), 0);
}

}  // namespace attack_options_test
