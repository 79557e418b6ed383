#include <gtest/gtest.h>

#include <vector>

#include "engine/math/random.h"
#include "league/game_mode/career/career_goals.h"
#include "league/game_mode/state/match_link.h"
#include "modes/franchise/franchise_ratings.h"
#include "shell/main/career/career_goal_services.h"
#include "shell/main/league/match_link_services.h"
#include "tools/career/goal_table_writer.h"

namespace career_goal_services_test {

// The limit goal of the first role is drawn by the franchise engine's pick
// from the game generator: one draw, since no goal to reach has a weight.
TEST(CareerGoalServices, GoalsAreDrawnByTheFranchisePickFromTheGameGenerator) {
  Main_InstallCareerGoalServices();
  const std::vector<uint8_t> bytes = GoalTableWriter_Build();
  ASSERT_EQ(GameMode_InstallCoachGoalTables(bytes.data(), static_cast<uint32_t>(bytes.size())), 1);
  int32_t limit[COACH_GOAL_KINDS];
  GameMode_GetCoachGoalWeights(COACH_GOAL_LIMIT, 0, 0.6f, limit);
  for (uint32_t seed : {1u, 2u, 3u, 40u, 41u}) {
    Util_GetGameRandomGenerator().Seed(seed);
    const int32_t expected = Franchise_PickWeighted(COACH_GOAL_KINDS, limit);
    const uint64_t after_one = Util_GetGameRandomGenerator().Next();
    Util_GetGameRandomGenerator().Seed(seed);
    CAREER_GOAL_RECORD first, second;
    GameMode_PickCoachGoals(0, 0, 0.6f, 0.6f, 30, &first, &second);
    EXPECT_EQ(second.Kind, expected) << seed;
    EXPECT_TRUE(second.Kind == 0 || second.Kind == 11) << seed;
    EXPECT_EQ(Util_GetGameRandomGenerator().Next(), after_one) << "one draw";
  }
  GameMode_SetCoachGoalServices(nullptr);
  GameMode_ResetCoachGoalTables();
}

TEST(CareerGoalServices, TheMatchLinkGradesByTheRules) {
  Main_InstallMatchLinkServices();
  EXPECT_EQ(GameMode_MatchGradeFromScore(59.0f), 1);
  EXPECT_EQ(GameMode_MatchGradeFromScore(97.0f), 13);
  GameMode_SetMatchLink(nullptr);
  EXPECT_EQ(GameMode_MatchGradeFromScore(97.0f), 0);
}

}  // namespace career_goal_services_test
