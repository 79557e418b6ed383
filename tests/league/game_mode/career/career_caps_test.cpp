#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "league/game_mode/career/career_caps.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_moments.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/career/career_tables.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "tests/league/small_roster_fixture.h"
#include "tools/career/career_table_writer.h"

namespace career_caps_test {

int advances = 0;
std::vector<int32_t> hook_calls;

class CareerCaps : public small_roster_fixture::SMALL_ROSTER {
 protected:
  void SetUp() override {
    SMALL_ROSTER::SetUp();
    const std::vector<uint8_t> bytes = CareerTableWriter_Build();
    ASSERT_EQ(GameMode_InstallCareerTables(bytes.data(), static_cast<uint32_t>(bytes.size())), 1)
        << GameMode_GetCareerTablesError();
    GameMode_ClearCareerData();
    std::memset(GameMode_GetCareerMomentState(), 0, sizeof(CAREER_MOMENT_STATE));
    GameMode_SetLeagueMode(3);
    GameMode_SetCareerPlayerIndex(0);
    advances = 0;
    hook_calls.clear();
    GAMEMODE_CAREER_CAPS_SERVICES s = {};
    s.advance_stage = [](void*) { ++advances; };
    s.post_game_hook = [](int32_t a, int32_t b, const int32_t* points) {
      hook_calls.insert(hook_calls.end(), {a, b, points ? 1 : 0});
    };
    GameMode_SetCareerCapsServices(&s);
  }
  void TearDown() override {
    GameMode_SetCareerCapsServices(nullptr);
    GameMode_SetCareerPlayerIndex(-1);
    GameMode_SetLeagueMode(0);
    GameMode_ResetCareerTables();
    SMALL_ROSTER::TearDown();
  }
  static PLAYERDATA* Player() { return GameMode_GetCareerPlayer(); }
  static void SetArchetype(int32_t archetype) { RosterRecord_StoreField(Player(), PLAYERDATA_ROLE, archetype); }
  static void SetBody(int32_t position, float height) {
    RosterRecord_StoreField(Player(), PLAYERDATA_POSITION, position);
    Player()->height_cm = height;
  }
};

TEST_F(CareerCaps, TableCapsFollowTheArchetypeAndCopyIntoTheCareer) {
  struct CASE {
    int32_t archetype, field, cap;
  };
  const CASE cases[] = {
      {19, 2, 75}, {0, 2, 95}, {0, 0, 85}, {1, 0, 99}, {30, 2, 90},
      {0, 40, 95},   // a level field reads the top level
      {0, 3, 99},    // a row the data does not give
      {0, 150, 99},  // the last field
      {0, 151, 99},  // past the table
  };
  for (const CASE& c : cases) {
    SetArchetype(c.archetype);
    EXPECT_EQ(GameMode_GetTableRatingCap(c.field), c.cap) << c.archetype << " / " << c.field;
  }

  SetArchetype(19);
  GameMode_CopyRatingCaps(nullptr);
  EXPECT_EQ(advances, 1);
  const CAREER_DATA* data = GameMode_GetCareerData();
  EXPECT_EQ(data->RatingCaps[0], 95);
  EXPECT_EQ(data->RatingCaps[2], 75);
  EXPECT_EQ(data->RatingCaps[150], 99);
  EXPECT_EQ(GameMode_GetRatingCap(2), 75);

  GameMode_SetCareerPlayerIndex(-1);
  EXPECT_EQ(GameMode_GetTableRatingCap(2), 99);
}

TEST_F(CareerCaps, CareerCapRulesAndRaising) {
  CAREER_DATA* data = GameMode_GetCareerData();
  data->RatingCaps[0] = 60;
  data->RatingCaps[40] = 50;
  EXPECT_EQ(GameMode_GetRatingCap(0), 60);
  EXPECT_EQ(GameMode_GetRatingCap(40), 95);  // level fields ignore the stored cap
  EXPECT_EQ(GameMode_GetRatingCap(-1), 99);
  GameMode_SetPrebuiltFlag(1);
  EXPECT_EQ(GameMode_GetRatingCap(0), 99);
  EXPECT_EQ(GameMode_GetRatingCap(40), 95);
  GameMode_SetPrebuiltFlag(0);

  struct CASE {
    int32_t cap, amount, raised;
  };
  for (const CASE& c : {CASE{97, 5, 99}, CASE{97, 1, 98}, CASE{99, 1, 99}, CASE{50, -80, 0}}) {
    data->RatingCaps[7] = static_cast<uint8_t>(c.cap);
    GameMode_RaiseRatingCap(7, c.amount);
    EXPECT_EQ(data->RatingCaps[7], c.raised) << c.cap << " + " << c.amount;
  }
  GameMode_RaiseRatingCap(151, 1);  // outside the caps: nothing, no stray write
  EXPECT_EQ(data->RatingCapsPad, 0);
}

TEST_F(CareerCaps, UpgradeCost) {
  SetArchetype(0);
  struct CASE {
    int32_t field, from, to, cost;
  };
  const CASE cases[] = {
      {3, 60, 60, 0},    {3, 60, 59, 0},
      {3, 60, 61, 461},  // multiplier 1.0: (131.63 + 131.63) x 1.75 = 460.705
      {3, 60, 62, 934},  // + (135.32 x 2) x 1.75 = 934.325
      {57, 60, 61, 346},  // multiplier 0.5: 345.52875
      {0, 60, 61, 518},   // multiplier 1.25: 518.29
  };
  for (const CASE& c : cases)
    EXPECT_EQ(GameMode_GetUpgradeCost(c.field, c.from, c.to), c.cost) << c.field << ": " << c.from << ".." << c.to;
  GameMode_SetCareerPlayerIndex(-1);
  EXPECT_EQ(GameMode_GetUpgradeCost(3, 60, 61), 0);
}

TEST_F(CareerCaps, HeightBoundsAndFactor) {
  EXPECT_FLOAT_EQ(GameMode_GetMinHeight(0), 170.18f);
  EXPECT_FLOAT_EQ(GameMode_GetMaxHeight(0), 200.66f);
  EXPECT_FLOAT_EQ(GameMode_GetMinHeight(4), 203.2f);
  EXPECT_FLOAT_EQ(GameMode_GetMaxHeight(4), 218.44f);  // the padding after it does not count
  EXPECT_EQ(GameMode_GetMaxHeight(5), 0.0f);
  EXPECT_EQ(GameMode_GetMinHeight(6), 0.0f);

  struct CASE {
    int32_t position;
    float height, factor;
  };
  const CASE cases[] = {
      {0, 190.0f, 0.95f}, {0, 190.5f, 0.95f}, {0, 150.0f, 1.25f}, {0, 201.0f, 1.0f},
      {1, 177.8f, 1.3f},  {1, 205.0f, 0.7f},  {4, 230.0f, 1.0f},
      {5, 190.0f, 1.0f},  // the empty sixth row
      {7, 190.0f, 1.0f},  // a position with no row
  };
  for (const CASE& c : cases) {
    SetBody(c.position, c.height);
    EXPECT_FLOAT_EQ(GameMode_GetHeightFactor(), c.factor) << c.position << " at " << c.height;
  }
  GameMode_SetCareerPlayerIndex(-1);
  EXPECT_EQ(GameMode_GetHeightFactor(), 1.0f);
}

TEST_F(CareerCaps, SettlingTakesBackTheRewardsOfWonMoments) {
  CAREER_MOMENT_STATE* m = GameMode_GetCareerMomentState();
  m->active_kind = 5;
  m->recent_count = 3;
  m->recent[0] = {14, 0};  // won: 1000
  m->recent[1] = {2, 1};   // lost: nothing to take back
  m->recent[2] = {19, 0};  // won: 2000
  m->recent[3] = {20, 0};  // past the count
  GameMode_SetCareerPoints(0, 5000);
  GameMode_SetCareerPointsTotal(0, 7000);
  GameMode_SettleGoalCosts(nullptr);
  EXPECT_EQ(GameMode_GetCareerPoints(0), 2000);
  EXPECT_EQ(GameMode_GetCareerPointsTotal(), 7000);
  EXPECT_EQ(m->active_kind, 0);
  EXPECT_EQ(m->recent_count, 3);
  EXPECT_EQ(GameMode_GetCostsSettled(), 1);
  EXPECT_EQ(GameMode_GetLeagueOptions() & 3u, 3u);
  EXPECT_EQ(hook_calls, (std::vector<int32_t>{0, 1, 0}));

  GameMode_SetCareerPoints(0, 500);  // never below 0
  GameMode_SettleGoalCosts(nullptr);
  EXPECT_EQ(GameMode_GetCareerPoints(0), 0);

  m->recent_count = 99;  // a damaged count reads the five entries
  m->recent[4] = {0, 0};
  GameMode_SetCareerPoints(0, 10000);
  GameMode_SettleGoalCosts(nullptr);
  EXPECT_EQ(GameMode_GetCareerPoints(0), 10000 - 1000 - 2000 - 2000);
}

}  // namespace career_caps_test
