#include <gtest/gtest.h>

#include <cstring>

#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/league_state.h"

namespace franchise_options_test {

namespace GSF = game_settings_family;

class FranchiseOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = GameMode_Settings();
    phase = GameMode_GetSeasonPhase();
  }
  void TearDown() override {
    GameMode_Settings() = saved;
    GameMode_SetSeasonPhase(phase);
  }
  static void Store(int32_t word, int32_t value) { GSF::WriteWord(GameMode_Settings().franchise, word * 4, value); }
  GAME_SETTINGS saved;
  int32_t phase = 0;
  int32_t connection = 0;
};

TEST_F(FranchiseOptions, TheRecordStartsWithTheDefaults) {
  EXPECT_EQ(GameMode_GetSeasonLengthSetting(), 3);
  EXPECT_EQ(GameMode_GetSeasonLength(), 82);
  EXPECT_EQ(GameMode_GetFranchiseQuarterMinutes(), 12);
  EXPECT_EQ(GameMode_GetFranchiseOption2(), 1);
  EXPECT_EQ(GameMode_GetFranchiseOption5(), 1);
  EXPECT_EQ(GameMode_GetFranchiseWord(GAMEMODE_FRANCHISE_CONNECTION_WORD), 0);
  EXPECT_EQ(GameMode_GetOnlineFranchise(), nullptr);
}

TEST_F(FranchiseOptions, ANetworkGameReadsFixedValuesUnlessAnOnlineFranchiseIsSet) {
  GameMode_SetSeasonLengthSetting(0);
  GameMode_SetFranchiseQuarterMinutes(7);
  GameMode_SetFranchiseOption(5, 0);
  GameMode_SetNetworkGame(1);
  EXPECT_EQ(GameMode_GetSeasonLengthSetting(), 3);
  EXPECT_EQ(GameMode_GetFranchiseQuarterMinutes(), 5);
  EXPECT_EQ(GameMode_GetFranchiseOption5(), 1);
  EXPECT_EQ(GameMode_GetPlayoffAdvanceChoice(), 1);
  // Writes and connections are refused in a network game.
  GameMode_SetSeasonLengthSetting(2);
  GameMode_SetOnlineFranchise(&connection);
  EXPECT_EQ(GameMode_GetOnlineFranchise(), nullptr);
  EXPECT_EQ(GameMode_NextSeasonLengthSetting(), 0);
  GameMode_SetNetworkGame(0);
  EXPECT_EQ(GameMode_GetSeasonLengthSetting(), 0);

  GameMode_SetOnlineFranchise(&connection);
  GameMode_SetNetworkGame(1);
  EXPECT_EQ(GameMode_GetOnlineFranchise(), &connection);
  EXPECT_EQ(GameMode_GetSeasonLengthSetting(), 0);
  EXPECT_EQ(GameMode_GetFranchiseQuarterMinutes(), 7);
  EXPECT_EQ(GameMode_GetFranchiseOption5(), 0);
  GameMode_SetNetworkGame(0);
}

TEST_F(FranchiseOptions, AdvanceIntervals) {
  const struct {
    int32_t network, connected, playoffs, word4, word3, seconds;
  } cases[] = {
      {0, 0, 0, 10, 2, 14400}, {0, 0, 1, 10, 2, 21600}, {0, 0, 1, 10, 0, 43200}, {0, 0, 1, 9, 1, 28800},
      {0, 0, 1, 8, 0, 7200},   {0, 0, 0, 1, 0, 1},      {1, 0, 0, 10, 2, 3600},   {1, 1, 1, 10, 2, 21600},
      {0, 0, 0, 15, 0, 3600},  {0, 0, 0, -1, 0, 3600},  {0, 0, 1, 10, 5, 3600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.word4 << " " << c.word3 << " " << c.playoffs << " " << c.network);
    GameMode_SetOnlineFranchise(c.connected ? &connection : nullptr);
    Store(4, c.word4);
    Store(3, c.word3);
    GameMode_SetSeasonPhase(c.playoffs ? LEAGUE_HEADER_PLAYOFF_PHASE : 3);
    GameMode_SetNetworkGame(c.network);
    EXPECT_EQ(GameMode_GetAdvanceIntervalSeconds(), c.seconds);
    GameMode_SetNetworkGame(0);
  }
}

TEST_F(FranchiseOptions, TheCountSaturatesAtOneAndThirty) {
  Store(22, 29);
  EXPECT_EQ(GameMode_NextFranchiseCount(), 1);
  EXPECT_EQ(GameMode_GetFranchiseOption2(), 30);
  EXPECT_EQ(GameMode_NextFranchiseCount(), 0);
  EXPECT_EQ(GameMode_GetFranchiseOption2(), 30);
  Store(22, 1);
  EXPECT_EQ(GameMode_PreviousFranchiseCount(), 0);
  EXPECT_EQ(GameMode_GetFranchiseOption2(), 1);
  // The quarter length wraps instead.
  Store(6, 12);
  EXPECT_EQ(GameMode_NextFranchiseQuarterMinutes(), 1);
  EXPECT_EQ(GameMode_GetFranchiseQuarterMinutes(), 1);
  EXPECT_EQ(GameMode_GetFranchiseQuarterTextId(), GameMode_GetQuarterTextIdFor(1));
}

TEST_F(FranchiseOptions, AReadBlockKeepsTheLiveConnection) {
  GameMode_SetOnlineFranchise(&connection);
  uint8_t saved_block[GAMEMODE_FRANCHISE_BLOCK_SIZE];
  std::memset(saved_block, 0x5A, sizeof saved_block);
  std::memcpy(GameMode_Settings().franchise, saved_block, sizeof saved_block);
  EXPECT_EQ(GameMode_GetOnlineFranchise(), &connection);
  GameMode_SetOnlineFranchise(nullptr);
  std::memcpy(GameMode_Settings().franchise, saved_block, sizeof saved_block);
  EXPECT_EQ(GameMode_GetOnlineFranchise(), nullptr);
  EXPECT_EQ(GameMode_IsOnlineFranchiseGame(), 0);
}

TEST_F(FranchiseOptions, DefaultsAreLocalOnly) {
  std::memset(GameMode_Settings().franchise, 0, GAMEMODE_FRANCHISE_BLOCK_SIZE);
  GameMode_SetNetworkGame(1);
  GameMode_SetDefaultFranchiseOptions();
  GameMode_SetNetworkGame(0);
  EXPECT_EQ(GameMode_GetSeasonLengthSetting(), 0);
  GameMode_SetDefaultFranchiseOptions();
  EXPECT_EQ(GameMode_GetSeasonLengthSetting(), 3);
  EXPECT_EQ(GameMode_GetFranchiseQuarterMinutes(), 12);
  for (int32_t word : {17, 18}) EXPECT_EQ(GameMode_GetFranchiseSwitch(word), 1);
  for (int32_t n : {2, 4, 5, 7}) EXPECT_EQ(GameMode_GetFranchiseWord(20 + n), 1);
}

}  // namespace franchise_options_test
