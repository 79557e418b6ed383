#include "gameplay/behavior/modules/decision_rolls.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/teams/team_data.h"
#include "tests/support/match_fixture.h"

namespace decision_rolls_test {
namespace {

TEAMDATA g_home{}, g_away{};

// A match whose teams' data the staff value reads; the home team's head
// staff record lives in window pages (a team names it by offset).
class Rolls : public match_fixture::MATCH_TEST {
 protected:
  COACHDATA* staff = nullptr;
  void SetUp() override {
    MATCH_TEST::SetUp();
    g_home = TEAMDATA{};
    g_away = TEAMDATA{};
    GAMEPLAY_MATCH_TEAMS teams = match_fixture::Teams();
    teams.home_team = [] { return &g_home; };
    teams.away_team = [] { return &g_away; };
    Player_SetMatchTeams(&teams);
    const GAMEPLAY_MATCH_TEAMS kept = teams;
    Start();
    Player_SetMatchTeams(&kept);
    staff = static_cast<COACHDATA*>(Window_AllocPages(sizeof(COACHDATA), 1));
    *staff = COACHDATA{};
    Util_GetGameRandomGenerator().Seed(7);
  }
  void TearDown() override {
    g_home.staff[0] = nullptr;
    Window_FreePages(staff, sizeof(COACHDATA));
    MATCH_TEST::TearDown();
  }
};

TEST_F(Rolls, TheStaffValueIsTheStaffRatingPlusTheKindOffsetHeldTo0To10) {
  GAME_ACTOR* home = Slot(Home(), 1);
  GAME_ACTOR* away = Slot(Away(), 1);
  struct {
    int32_t rating;  // -1: no staff record
    int32_t kind;
    int32_t expected;
  } const cases[] = {
      {-1, 0, 3}, {-1, 1, 5}, {-1, 2, 7}, {-1, 3, 9}, {-1, 7, 5},  // a kind outside 0..3 adds nothing
      {1, 0, 0},  {9, 3, 10}, {6, 1, 6},  {0x107, 2, 9},           // only the low byte counts
  };
  for (const auto& c : cases) {
    g_home.staff[0] = c.rating < 0 ? nullptr : staff;
    staff->word120 = static_cast<uint32_t>(c.rating < 0 ? 0 : c.rating);
    Home()->kind_word = c.kind;
    EXPECT_EQ(Behavior_GetStaffValue(home), c.expected) << c.rating << " " << c.kind;
  }
  // The away side reads the away team (no staff record there); an actor
  // without a team record reads the home team's with kind 1.
  Away()->kind_word = 0;
  EXPECT_EQ(Behavior_GetStaffValue(away), BEHAVIOR_STAFF_NONE - 2);
  EXPECT_EQ(Behavior_GetStaffValue(nullptr), 7);
}

TEST_F(Rolls, SpeedByDistance) {
  struct {
    float distance, speed;
  } const cases[] = {{0.0f, 0.41f},     {152.4f, 0.41f}, {761.99994f, 0.655f}, {1371.6f, 0.9f},
                     {1371.61f, 0.91f}, {5000.0f, 0.91f}, {100.0f, 0.41f}};
  for (const auto& c : cases) EXPECT_NEAR(Behavior_GetSpeedByDistance(c.distance), c.speed, 1e-5f) << c.distance;
}

TEST_F(Rolls, AWeightedPickTakesThePairItsDrawFallsIn) {
  const BEHAVIOR_WEIGHTED_PAIR zero[] = {{4, 0.0f}, {5, 0.0f}, {6, 0.0f}};
  const BEHAVIOR_WEIGHTED_LIST all_zero{zero, 3, 0.0f};
  EXPECT_EQ(Behavior_PickWeighted(&all_zero), 6) << "the last pair";
  const BEHAVIOR_WEIGHTED_LIST empty{zero, 0, 0.0f};
  EXPECT_EQ(Behavior_PickWeighted(&empty), 0) << "no pairs, no last pair";
  EXPECT_EQ(Behavior_PickWeighted(nullptr), 0);
  const BEHAVIOR_WEIGHTED_PAIR one[] = {{1, 0.0f}, {2, 3.0f}, {3, 0.0f}};
  const BEHAVIOR_WEIGHTED_LIST only_two{one, 3, 3.0f};
  for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(Behavior_PickWeighted(&only_two), 2);
  const BEHAVIOR_WEIGHTED_PAIR three[] = {{7, 1.0f}, {8, 1.0f}, {9, 2.0f}};
  const BEHAVIOR_WEIGHTED_LIST spread{three, 3, 4.0f};
  int32_t counts[3] = {};
  for (int32_t i = 0; i < 4000; ++i) ++counts[Behavior_PickWeighted(&spread) - 7];
  EXPECT_NEAR(counts[0], 1000, 120);
  EXPECT_NEAR(counts[1], 1000, 120);
  EXPECT_NEAR(counts[2], 2000, 150);
}

TEST_F(Rolls, ReactionDelaysByKindAndIndex) {
  EXPECT_EQ(Behavior_GetReactionDelay(0, 1), 0.0f);
  EXPECT_EQ(Behavior_GetReactionDelay(5, 2), 0.0f);
  EXPECT_EQ(Behavior_GetReactionDelay(2, 3), 0.0f);
  EXPECT_EQ(Behavior_GetReactionDelay(2, 6), 0.0f);
  EXPECT_EQ(Behavior_GetReactionDelay(2, -1), 0.0f);
  for (int32_t i = 0; i < 50; ++i) {
    const float a = Behavior_GetReactionDelay(5, 1);
    EXPECT_GE(a, 0.1f);
    EXPECT_LT(a, 0.3f);
    const float b = Behavior_GetReactionDelay(1, 2);
    EXPECT_GE(b, 0.0f);
    EXPECT_LT(b, 0.2f);
  }
}

TEST_F(Rolls, TheStateRollIsOffForEventMarksAndStateThree) {
  GAME_ACTOR* a = Slot(Home(), 2);
  Home()->kind_word = 3;
  staff->word120 = 10;
  g_home.staff[0] = staff;  // staff value 10: the curve gives 0.8
  int32_t ones = 0;
  for (int32_t i = 0; i < 400; ++i) ones += Behavior_RollByState(a);
  EXPECT_NEAR(ones, 320, 40);
  for (int32_t mark : {1, 2, 8}) {
    a->anim_state->event_mark = mark;
    for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(Behavior_RollByState(a), 0) << mark;
  }
  a->anim_state->event_mark = 3;
  GameType_SetState(3);
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(Behavior_RollByState(a), 0);
}

TEST_F(Rolls, TheLatePeriodRollAppliesInOddEarlyPeriodsOrWithTimeLeft) {
  GAME_ACTOR* a = Slot(Home(), 2);
  Home()->kind_word = 0;  // no staff record: value 3, the curve gives 0.2
  struct {
    int32_t period;
    float clock;
    bool rolled;
  } const cases[] = {{2, 30.0f, false}, {3, 30.0f, true}, {5, 30.0f, false}, {-1, 30.0f, true}, {2, 90.0f, true}};
  for (const auto& c : cases) {
    match_fixture::SetClock(c.period, c.clock);
    int32_t ones = 0;
    for (int32_t i = 0; i < 200; ++i) ones += Behavior_RollLatePeriod(a);
    if (c.rolled) EXPECT_NEAR(ones, 60, 30) << c.period;
    else EXPECT_EQ(ones, 200) << c.period;
  }
}

TEST_F(Rolls, TheRatingRuleAndTheLateClockWindow) {
  EXPECT_EQ(Behavior_AdjustRatingForRule(70), 70);
  GameType_SetRuleWord(2, 1u << 16);
  EXPECT_EQ(Behavior_AdjustRatingForRule(70), 75);
  EXPECT_EQ(Behavior_AdjustRatingForRule(65), 65);
  struct {
    int32_t period;
    float clock;
    int32_t margin;
    int32_t expected;
  } const cases[] = {{2, 28.0f, 5, 1}, {2, 35.0f, 5, 1}, {2, 27.9f, 0, 0}, {2, 35.1f, 0, 0},
                     {4, 30.0f, 5, 0}, {4, 30.0f, 0, 1}, {4, 30.0f, -3, 1}};
  for (const auto& c : cases) {
    match_fixture::SetClock(c.period, c.clock);
    match_fixture::SetMargin(c.margin);  // the home team is the offence
    EXPECT_EQ(Behavior_IsLateClockWindow(), c.expected) << c.period << " " << c.clock << " " << c.margin;
  }
}

TEST_F(Rolls, TheRampEasesComputerActorsByTheirSlotsRate) {
  GAME_ACTOR* a = Slot(Home(), 2);
  GameTimer_StepRoot(0.1f);
  ASSERT_EQ(a->controller->user_slot, -1);
  GameType_SetState(10);
  EXPECT_NEAR(Behavior_RampSpeed(a, 0.2f, 0.9f, 0.0f, 1.0f), 0.2f + 0.1f * 0.505f, 1e-6f);
  EXPECT_EQ(Behavior_RampSpeed(a, 0.95f, 0.9f, 0.0f, 1.0f), 0.9f) << "at or above the target: the target";
  EXPECT_EQ(Behavior_RampSpeed(a, 0.2f, 0.9f, 0.0f, 0.21f), 0.21f) << "held to the range";
  GameType_SetState(14);
  EXPECT_NEAR(Behavior_RampSpeed(a, 0.2f, 0.9f, 0.0f, 1.0f), 0.2f + 0.1f * 0.305f, 1e-6f);
  GameType_SetState(2);
  EXPECT_NEAR(Behavior_RampSpeed(a, 0.2f, 0.9f, 0.0f, 1.0f), 0.2f + 0.1f * 0.55f, 1e-6f);
  a->controller->user_slot = 0;
  EXPECT_EQ(Behavior_RampSpeed(a, 0.2f, 0.9f, 0.0f, 1.0f), 0.9f) << "a human gets the target";
  a->controller->user_slot = -1;
  GameType_SetDrillRunning(1);
  a->anim_player->clip_word = 1u << 7;
  EXPECT_EQ(Behavior_RampSpeed(a, 0.2f, 0.3f, 0.0f, 1.0f), 0.635f);
  a->anim_player->clip_word = 1u << 4;
  EXPECT_EQ(Behavior_RampSpeed(a, 0.2f, 0.3f, 0.0f, 1.0f), 0.41f);
  a->anim_player->clip_word = 0;
  EXPECT_EQ(Behavior_RampSpeed(a, 0.2f, 0.3f, 0.0f, 1.0f), 0.91f);
  GameType_SetDrillRunning(0);
}

TEST_F(Rolls, TheSlotTimerScoresAndTheCategoryScore) {
  GAME_ACTOR* a = Slot(Home(), 3);
  GameTimer* lane = Rules_GetLaneClock(3);
  float& t = lane->value;
  Rules_StartGameClock();
  GameTimer_Release(lane);
  t = 0.6f;
  EXPECT_EQ(Behavior_ScoreTimerCue(a), -1.0f) << "the timer rule is off";
  EXPECT_EQ(Behavior_IsSlotTimerLow(a), 0);
  GameType_SetRuleWord(2, 1u << 5);
  EXPECT_EQ(Behavior_ScoreTimerCue(a), 0.05f);
  EXPECT_EQ(Behavior_IsSlotTimerLow(a), 0);
  a->anim_state->flag_word1 |= 1u << 6;
  EXPECT_EQ(Behavior_ScoreTimerCue(a), 0.4f);
  t = 0.4f;
  EXPECT_EQ(Behavior_IsSlotTimerLow(a), 1);
  GameTimer_Hold(lane);  // the lane clock is held
  EXPECT_EQ(Behavior_ScoreTimerCue(a), -1.0f);
  EXPECT_EQ(Behavior_IsSlotTimerLow(a), 0);
  GameTimer_Release(lane);
  t = 0.8f;
  EXPECT_EQ(Behavior_ScoreTimerCue(a), -1.0f);
  // Options 8 and 10 of the ball-handler table are these scores.
  t = 0.4f;
  EXPECT_EQ(BEHAVIOR_HANDLER_OPTION_TABLE[8](nullptr, nullptr, nullptr, a), Behavior_ScoreTimerCue(a));
  EXPECT_EQ(Behavior_IsCategory20Or21(a), -1.0f);
  EXPECT_EQ(BEHAVIOR_HANDLER_OPTION_TABLE[10](nullptr, nullptr, nullptr, a), -1.0f);
}

TEST_F(Rolls, ScoreRangesFollowTheMarginAndTheMatchClass) {
  GAME_ACTOR* a = Slot(Home(), 1);
  const int32_t match_class = Behavior_GetMatchClass();
  for (int32_t margin : {-4, 0, 1, 6}) {
    match_fixture::SetMargin(margin);
    const int32_t index = Behavior_GetScoreRangeIndex(a);
    EXPECT_EQ(index, (margin < 1 ? 1 : 0) + 2 * match_class);
    for (int32_t i = 0; i < 20; ++i) {
      const float v = Behavior_RandomScoreRangeA(a);
      EXPECT_GE(v, BEHAVIOR_SCORE_RANGE_A[index].lo);
      EXPECT_LE(v, BEHAVIOR_SCORE_RANGE_A[index].hi);
      const float c = Behavior_RandomRangeByClass(a);  // no game event 102: no bonus
      EXPECT_GE(c, BEHAVIOR_SCORE_RANGE_C[index].lo);
      EXPECT_LE(c, BEHAVIOR_SCORE_RANGE_C[index].hi);
    }
  }
}

TEST_F(Rolls, TheBestRecordByOverallSkipsTheExcludedOne) {
  PLAYERDATA* best = Behavior_GetBestOtherByOverall(Home(), nullptr);
  ASSERT_NE(best, nullptr);
  PLAYERDATA* second = Behavior_GetBestOtherByOverall(Home(), best);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, best);
  for (PLAYERDATA* p = Home()->first_player_fn(); p; p = Home()->next_player_fn(p)) {
    EXPECT_LE(RosterRecord_GetOverallFraction(p), RosterRecord_GetOverallFraction(best));
    if (p != best) EXPECT_LE(RosterRecord_GetOverallFraction(p), RosterRecord_GetOverallFraction(second));
  }
  EXPECT_EQ(Behavior_GetBestOtherByOverall(nullptr, nullptr), nullptr);
  // Options 1 and 2 by the ratings, option 0 by weight 1.0.
  std::set<int32_t> options;
  for (int32_t i = 0; i < 200; ++i) options.insert(Behavior_PickDrillOption(Slot(Home(), 1)));
  EXPECT_TRUE(options.count(1) && options.count(2));
  EXPECT_TRUE(options.size() == 2 || options.count(0));
}

}  // namespace
}  // namespace decision_rolls_test
