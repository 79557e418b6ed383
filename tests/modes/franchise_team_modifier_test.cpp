// The franchise team modifier: its formula over the team's value and its
// gate outside franchise and career leagues.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "modes/franchise/franchise_ratings.h"

namespace franchise_team_modifier_test {

TEST(FranchiseTeamModifier, TeamFieldModifierRoundsHalvesAwayFromZero) {
  TEAMDATA team;
  std::memset(&team, 0, sizeof team);
  const struct {
    float value;
    int32_t index, modifier;
  } cases[] = {
      {1000.0f, 11, 2},  // +1.5
      {0.0f, 11, -2},    // -1.5
      {500.0f, 24, 0},   {750.0f, 32, 1},   {250.0f, 110, -1},
      {1000.0f, 0, 0},   // no weight
      {1000.0f, 149, 0}, {1000.0f, 151, 0}, {1000.0f, -1, 0},
      {NAN, 11, 0},      {1e30f, 11, 0},  // a damaged value moves nothing
  };
  for (const auto& c : cases) {
    team.value376 = c.value;
    EXPECT_EQ(Franchise_ComputeTeamFieldModifier(&team, c.index), c.modifier) << c.value << " " << c.index;
  }
  EXPECT_EQ(Franchise_ComputeTeamFieldModifier(nullptr, 11), 0);

  std::set<int32_t> weighted;
  for (int32_t i = 0; i < 151; ++i)
    if (FRANCHISE_TEAM_FIELD_WEIGHTS[i] != 0.0f) weighted.insert(i);
  EXPECT_EQ(weighted, (std::set<int32_t>{11, 14, 15, 16, 19, 24, 25, 26, 27, 28, 29, 30, 31, 32, 110}));
}

TEST(FranchiseTeamModifier, NoTeamModifierOutsideAFranchise) {
  TEAMDATA team;
  std::memset(&team, 0, sizeof team);
  team.value376 = 1000.0f;
  PLAYERDATA player;
  std::memset(&player, 0, sizeof player);
  EXPECT_EQ(Franchise_GetTeamFieldModifier(&player, 11, &team, 0), 0);
  EXPECT_EQ(Franchise_GetTeamFieldModifier(nullptr, 11, nullptr, 1), 0);
}

}  // namespace franchise_team_modifier_test
