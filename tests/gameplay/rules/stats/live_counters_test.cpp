// The users' live counters, their listeners and the scoring runs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/live_counters.h"

namespace live_counters_test {
namespace {

struct USER {
  GAME_ACTOR actor{};
  ACTOR_CONTROLLER controller{};
  explicit USER(int32_t slot) {
    controller.user_slot = slot;
    actor.controller = &controller;
  }
};

struct HEARD {
  int32_t kind, slot, counter, amount;
};
std::vector<HEARD>& Heard() {
  static std::vector<HEARD> heard;
  return heard;
}

class LiveCounters : public ::testing::Test {
 protected:
  void SetUp() override {
    Rules_ResetLiveCounters();
    Heard().clear();
  }
  void TearDown() override { Rules_ResetLiveCounters(); }
};

TEST_F(LiveCounters, DerivedCountersUseFixedPointValues) {
  USER u(2);
  const struct {
    int32_t counter, amount;
  } adds[] = {{RULES_COUNTER_THREES_MADE, 3}, {RULES_COUNTER_TWOS_MADE, 4}, {RULES_COUNTER_FREE_THROWS_MADE, 5},
              {RULES_COUNTER_THREE_ATTEMPTS, 6}, {RULES_COUNTER_TWO_ATTEMPTS, 9}, {RULES_COUNTER_FREE_THROW_ATTEMPTS, 7},
              {RULES_COUNTER_DEFENSIVE_REBOUNDS, 2}, {RULES_COUNTER_OFFENSIVE_REBOUNDS, 1}};
  for (const auto& a : adds) Rules_AddPlayerGameStat(&u.actor, a.counter, a.amount);
  const struct {
    int32_t counter, value;
  } reads[] = {{RULES_COUNTER_POINTS, 22},           {RULES_COUNTER_REBOUNDS, 3},
               {RULES_COUNTER_FIELD_GOALS_MADE, 7},  {RULES_COUNTER_FIELD_GOAL_ATTEMPTS, 15},
               {RULES_COUNTER_FIELD_GOALS_MISSED, 8}, {RULES_COUNTER_FREE_THROWS_MISSED, 2},
               {RULES_COUNTER_DOUBLE_DOUBLE, 0},     {26, 0}};
  for (const auto& r : reads) EXPECT_EQ(Rules_GetPlayerGameStat(2, r.counter), r.value) << r.counter;
  EXPECT_EQ(Rules_GetPlayerGameStat(3, RULES_COUNTER_POINTS), 0) << "another user's row";
}

// 10 points, 10 rebounds and 9 assists: a double double, no triple double;
// one more assist makes it a triple double.
TEST_F(LiveCounters, DoubleAndTripleDoubleCountCategoriesOfTen) {
  USER u(1);
  Rules_AddPlayerGameStat(&u.actor, RULES_COUNTER_TWOS_MADE, 5);
  Rules_AddPlayerGameStat(&u.actor, RULES_COUNTER_DEFENSIVE_REBOUNDS, 10);
  Rules_AddUserAssists(1, 9);
  EXPECT_EQ(Rules_GetPlayerGameStat(1, RULES_COUNTER_DOUBLE_DOUBLE), 1);
  EXPECT_EQ(Rules_GetPlayerGameStat(1, RULES_COUNTER_TRIPLE_DOUBLE), 0);
  Rules_AddUserAssists(1, 1);
  EXPECT_EQ(Rules_GetPlayerGameStat(1, RULES_COUNTER_TRIPLE_DOUBLE), 1);
}

// Two listeners hear every change (computer players too, with slot -1); a
// third is refused. A subtraction beyond the counter is heard but changes
// nothing; a clear is heard with amount 0.
TEST_F(LiveCounters, ListenersHearEveryChangeAndAThirdIsRefused) {
  auto first = [](int32_t k, int32_t s, int32_t c, int32_t a, GAME_ACTOR*) { Heard().push_back({k, s, c, a}); };
  auto second = [](int32_t k, int32_t s, int32_t c, int32_t a, GAME_ACTOR*) { Heard().push_back({k + 10, s, c, a}); };
  auto third = [](int32_t, int32_t, int32_t, int32_t, GAME_ACTOR*) { ADD_FAILURE() << "a third listener heard"; };
  EXPECT_EQ(Rules_RegisterCounterListener(first), 1);
  EXPECT_EQ(Rules_RegisterCounterListener(second), 1);
  EXPECT_EQ(Rules_RegisterCounterListener(third), 0);
  USER u(4), computer(-1);
  Rules_AddPlayerGameStat(&u.actor, RULES_COUNTER_BLOCKS, 2);
  Rules_SubtractPlayerGameStat(&u.actor, RULES_COUNTER_BLOCKS, 3);
  EXPECT_EQ(Rules_GetPlayerGameStat(4, RULES_COUNTER_BLOCKS), 2) << "more than it holds: unchanged";
  Rules_SubtractPlayerGameStat(&u.actor, RULES_COUNTER_BLOCKS, 1);
  EXPECT_EQ(Rules_GetPlayerGameStat(4, RULES_COUNTER_BLOCKS), 1);
  Rules_ClearPlayerGameStat(&u.actor, RULES_COUNTER_BLOCKS);
  EXPECT_EQ(Rules_GetPlayerGameStat(4, RULES_COUNTER_BLOCKS), 0);
  Rules_AddPlayerGameStat(&computer.actor, RULES_COUNTER_STEALS, 1);
  for (int32_t slot = 0; slot < RULES_USER_COUNTER_ROWS; ++slot)
    EXPECT_EQ(Rules_GetPlayerGameStat(slot, RULES_COUNTER_STEALS), 0) << "a computer player has no row";
  const std::vector<HEARD> want = {{1, 4, 3, 2}, {11, 4, 3, 2}, {2, 4, 3, 3}, {12, 4, 3, 3}, {2, 4, 3, 1},
                                   {12, 4, 3, 1}, {3, 4, 3, 0}, {13, 4, 3, 0}, {1, -1, 4, 1}, {11, -1, 4, 1}};
  ASSERT_EQ(Heard().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(Heard()[i].kind, want[i].kind) << i;
    EXPECT_EQ(Heard()[i].slot, want[i].slot) << i;
    EXPECT_EQ(Heard()[i].counter, want[i].counter) << i;
    EXPECT_EQ(Heard()[i].amount, want[i].amount) << i;
  }
}

// An assisting control flag takes the player out of the users' counters.
TEST_F(LiveCounters, AControlFlagMakesThePlayerEarnNothing) {
  USER u(0);
  for (uint32_t flag : {0x8000u, 0x200000u}) {
    u.controller.assist_flags = flag;
    EXPECT_EQ(Rules_GetControllingUserSlot(&u.actor), -1) << flag;
  }
  u.controller.assist_flags = 0;
  EXPECT_EQ(Rules_GetControllingUserSlot(&u.actor), 0);
}

// Home 5, away 2, home 3: home's values 3, 3, then 8 from index 2 on;
// away's 0, 0, 0, then 2 from index 3 on.
TEST_F(LiveCounters, ScoringRunsCountPointsWhileTheOtherSideScoredAtMostN) {
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  const TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
  Rules_AddScoringRun(home, 5);
  Rules_AddScoringRun(away, 2);
  Rules_AddScoringRun(home, 3);
  Rules_AddScoringRun(away, 0);  // no points: nothing
  const int32_t want_home[] = {3, 3, 8, 8, 8, 8, 8, 8, 8, 8};
  const int32_t want_away[] = {0, 0, 0, 2, 2, 2, 2, 2, 2, 2};
  for (int32_t n = 0; n < RULES_SCORING_RUN_VALUES; ++n) {
    EXPECT_EQ(Rules_GetScoringRunValues(0)[n], want_home[n]) << n;
    EXPECT_EQ(Rules_GetScoringRunValues(1)[n], want_away[n]) << n;
  }
  int32_t points = -1, index = -1;
  EXPECT_EQ(Rules_GetBestRun8(home, &points, &index, nullptr), 0) << "8 at index 2 needs 10";
  Rules_GetRunNow(home, &points, nullptr);
  EXPECT_EQ(points, 3);
}

TEST_F(LiveCounters, TheBestRunNeedsEightPlusItsIndex) {
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  const struct {
    int32_t values[3];
    int32_t points, index;
  } cases[] = {{{7, 7, 7}, 0, 0}, {{8, 8, 8}, 8, 0}, {{9, 9, 12}, 12, 2}, {{9, 9, 9}, 9, 0}};
  for (const auto& c : cases) {
    Rules_ResetLiveCounters();
    int32_t* v = Rules_GetScoringRunValues(0);
    for (int32_t n = 0; n < 3; ++n) v[n] = c.values[n];
    Rules_GetScoringRunStartTimes(0)[c.index] = 40.0f + static_cast<float>(c.index);
    int32_t points = -1, index = -1;
    float start = -1.0f;
    Rules_GetBestRun8(home, &points, &index, &start);
    EXPECT_EQ(points, c.points) << c.values[0];
    EXPECT_EQ(index, c.index) << c.values[0];
    EXPECT_EQ(start, 40.0f + static_cast<float>(c.index));
  }
}

}  // namespace
}  // namespace live_counters_test
