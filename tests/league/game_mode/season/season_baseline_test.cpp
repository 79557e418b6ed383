#include <gtest/gtest.h>

#include <cstring>

#include "league/game_mode/season/season_baseline.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/field_access.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"

namespace season_baseline_test {

class SeasonBaseline : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GameMode_Settings();
    std::memset(&a_, 0, sizeof a_);
    std::memset(&b_, 0, sizeof b_);
    a_.unique_id = 11;
    b_.unique_id = 12;
  }
  void TearDown() override {
    GameMode_ClearSeasonBaseline();
    GameMode_SetLeagueMode(0);
    GameMode_SetOnlineFranchise(nullptr);
    GameMode_Settings() = saved_;
  }
  GAME_SETTINGS saved_;
  PLAYERDATA a_, b_;
};

TEST_F(SeasonBaseline, TakenPlayersKeepTheirStartAndOnlyAFranchiseShowsIt) {
  RosterRecord_SetFieldByIndex(&a_, 3, 71);
  EXPECT_EQ(GameMode_GetBaselineField(&a_, 3), 0.0f) << "off before the first take";
  const PLAYERDATA* players[] = {&a_, nullptr};
  GameMode_TakeSeasonBaseline(players, 2);
  const float start = RosterRecord_GetOverallFraction(&a_);
  RosterRecord_SetFieldByIndex(&a_, 3, 80);
  EXPECT_EQ(GameMode_GetBaselineField(&a_, 3), 71.0f);
  EXPECT_EQ(GameMode_GetBaselineOverallFraction(&a_), start);
  EXPECT_NE(RosterRecord_GetOverallFraction(&a_), start) << "the rating moved the overall since";
  EXPECT_EQ(GameMode_GetBaselineField(&b_, 3), 0.0f) << "a player not taken";
  EXPECT_EQ(GameMode_GetBaselineField(&a_, 149), 0.0f) << "fields 0..148 only";
  b_.unique_id = SEASON_BASELINE_ID_LIMIT;
  const PLAYERDATA* outside[] = {&b_};
  GameMode_TakeSeasonBaseline(outside, 1);
  EXPECT_EQ(GameMode_GetBaselineField(&b_, 3), 0.0f) << "an id past the limit is skipped";

  struct Case {
    int32_t mode, option0, online;
    int32_t shown;
  } cases[] = {{1, 0, 0, 1}, {0, 0, 0, 0}, {3, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 1, 0}};
  static int32_t connection;
  for (const Case& c : cases) {
    GameMode_SetLeagueMode(c.mode);
    GameMode_SetFranchiseOption(0, c.option0);
    GameMode_SetOnlineFranchise(c.online ? &connection : nullptr);
    EXPECT_EQ(GameMode_IsProgressionShown(), c.shown) << c.mode << c.option0 << c.online;
  }
  GameMode_SetOnlineFranchise(nullptr);
  GameMode_SetFranchiseOption(0, 0);
  GameMode_SetLeagueMode(1);
  GameMode_ClearSeasonBaseline();
  EXPECT_EQ(GameMode_IsProgressionShown(), 0) << "cleared";
  EXPECT_EQ(GameMode_GetBaselineField(&a_, 3), 0.0f);
}

}  // namespace season_baseline_test
