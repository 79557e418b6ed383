#include <gtest/gtest.h>

#include "gameplay/coach/census.h"
#include "gameplay/players/order/game_order.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "tests/support/match_fixture.h"

namespace census_test {

class CENSUS_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    GameMode_SetPlayType(0);
    GameMode_SetPlayTypeOption(0);
    GameMode_SetPlayVariant(0);
    GameType_SetCensusServices(nullptr);
    GAME_START_TEST::TearDown();
  }
};

// The census the game start builds: a normal game has 3 announcers and no
// court-side spectators, a dunk contest 24 spectators and no announcers.
TEST_F(CENSUS_TEST, SpectatorsAndAnnouncersByTheKindOfGame) {
  struct CASE {
    const char* what;
    int32_t play_type, variant, spectators, announcers;
  } cases[] = {
      {"normal game", 0, 0, 0, 3},
      {"dunk contest", 4, 2, 24, 0},
      {"three-point contest", 4, 1, 0, 0},
  };
  for (const CASE& c : cases) {
    GameMode_SetPlayType(c.play_type);
    GameMode_SetPlayVariant(c.variant);
    GAME_ACTOR_COUNTS n{};
    Player_BuildActorCounts(&n);
    EXPECT_EQ(n.count[GAME_COUNT_KIND11], c.spectators) << c.what;
    EXPECT_EQ(n.count[GAME_COUNT_KIND12], c.announcers) << c.what;
  }
}

TEST_F(CENSUS_TEST, PracticeOptionsSetTheBenchesAndTheStaff) {
  GameMode_SetPlayType(3);
  int32_t c[GAMETYPE_CENSUS_COLUMNS] = {5, 0, 5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20};
  GameMode_SetPlayTypeOption(1);
  GameType_AdjustCensus(c, 5, 5);
  EXPECT_EQ(c[0], -1);
  EXPECT_EQ(c[2], -1);
  EXPECT_EQ(c[1], 7);
  EXPECT_EQ(c[3], 7);
  EXPECT_EQ(c[6], 3);
  EXPECT_EQ(c[4], 2);
  EXPECT_EQ(c[5], 2);
  GameMode_SetPlayTypeOption(0);
  GameType_AdjustCensus(c, 5, 5);
  EXPECT_EQ(c[1], 7) << "a roster of 12 less 5 starters";
  GameType_AdjustCensus(c, 11, 11);
  EXPECT_EQ(c[1], 1);
  GameType_AdjustCensus(c, 20, 20);
  EXPECT_EQ(c[1], 0) << "never below 0";
  GameMode_SetPlayTypeOption(6);
  GameType_AdjustCensus(c, 5, 5);
  EXPECT_EQ(c[1] + c[3] + c[4] + c[5] + c[6], 0);
  // The arena decides the last pool once it answers.
  GAMETYPE_CENSUS_SERVICES s{};
  s.Arena_IsLastPoolOn = [] { return 0; };
  GameType_SetCensusServices(&s);
  GameType_AdjustCensus(c, 5, 5);
  EXPECT_EQ(c[17], 0);
  GameType_AdjustCensus(nullptr, 5, 5);
}

}  // namespace census_test
