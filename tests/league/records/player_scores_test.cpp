// Player scores and record generation: standing score and value, the
// contract projections, player key, birth dates, regenerated attributes,
// the season contribution through the handed-down statistics engine, and
// the cleared player (also under the write lock).
#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/random.h"
#include "league/records/player_data.h"
#include "league/records/player_scores.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/record_setters.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "engine/memory/window.h"
#include "league/records/record_utils.h"
#include "league/roster/league_date.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace player_scores_test {

class PlayerScores : public ::testing::Test {
 protected:
  void SetUp() override {
    RosterRecord_SetServices(nullptr);
    RosterRecord_SetPlayerMarkSuppressed(0);
    RosterData_SetScheduleServices(nullptr);
    std::memset(&p, 0, sizeof p);
    for (int16_t& s : p.stat_slots) s = -1;
  }
  void TearDown() override { RosterData_SetScheduleServices(nullptr); }
  void SetAllRatings(int32_t rating, int32_t level) {
    for (int32_t i = 0; i < RATING_BYTE_COUNT; ++i) RosterRecord_SetRating(&p, i, rating);
    for (int32_t i = RATING_BYTE_COUNT; i < RATING_COUNT; ++i) RosterRecord_SetRatingLevel(&p, i, level);
  }
  PLAYERDATA p;
};

TEST_F(PlayerScores, StandingScoreAndStoredStanding) {
  struct Case {
    int32_t rating33;
    float value120;
    float score;    // with rating 33
    float standing;
  } cases[] = {
      {70, 0.0f, 0.0f, 0.0f},    // 70 or less adds nothing
      {50, 0.0f, 0.0f, 0.0f},
      {99, 0.0f, 50.0f, 50.0f * 0.006666667f},
      {99, 20.0f, 150.0f, 1.0f},  // 150 and more store 1
      {70, 40.0f, 200.0f, 1.0f},
      {70, -1.0f, -5.0f, 0.0f},   // a negative score stores 0
  };
  for (const Case& c : cases) {
    RosterRecord_SetRating(&p, 33, c.rating33);
    p.value120 = c.value120;
    EXPECT_FLOAT_EQ(RosterRecord_GetStandingScore(&p, 1), c.score) << c.rating33 << " " << c.value120;
    EXPECT_FLOAT_EQ(RosterRecord_GetStandingScore(&p, 0), c.value120 * 5.0f);
    p.word208 = 0;
    RosterRecord_UpdateStanding(&p);
    EXPECT_FLOAT_EQ(p.standing124, c.standing);
    EXPECT_EQ(RosterRecord_ReadField(&p, PLAYERDATA_MODIFIED), 1);
  }
}

TEST_F(PlayerScores, ContractProjectionAndSeries) {
  p.contract[3] = 777;
  struct Case {
    int32_t amount, years, kind, expected;
  } cases[] = {
      {1000000, 3, 1, 1300000}, {1000000, 2, 4, 900000}, {1000000, 2, 2, 1100000}, {1000000, 5, 3, 1000000},
      {1000000, 0, 1, 1000000}, {1000000, 0, 2, 1000000}, {1000000, 0, 3, 1000000}, {1000000, 0, 4, 1000000},
      {1000000, 3, 0, 777},     // as stored
      {1001, 2, 2, 1101},        // 5 % of 1001 is 50.05: 50 a year
      {1010, 1, 4, 959},         // 50.5 rounds away from zero
  };
  for (const Case& c : cases)
    EXPECT_EQ(RosterRecord_ProjectContractAmount(c.amount, c.years, &p, c.kind), c.expected)
        << c.amount << " " << c.years << " " << c.kind;

  for (int32_t& y : p.contract) y = -1;
  RosterRecord_SetContractSeries(&p, 1, 4, 1000, 5);
  const int32_t expected[7] = {-1, -1, -1, -1, -1, 1000, 1100};
  for (int32_t y = 0; y < 7; ++y) EXPECT_EQ(p.contract[y], expected[y]) << y;
  RosterRecord_SetContractSeries(&p, 4, 3, 2000, 0);
  EXPECT_EQ(p.contract[0], 2000);
  EXPECT_EQ(p.contract[1], 1900);
  EXPECT_EQ(p.contract[2], 1800);
  RosterRecord_SetContractSalary(&p, 7, 5);  // no eighth year: nothing past the array
  EXPECT_EQ(p.unique_id, 0);
}

TEST_F(PlayerScores, PlayerKeyFromTheUniqueId) {
  const struct {
    uint16_t id;
    int32_t key;
  } cases[] = {{0, 32767}, {100, 32867}, {32766, 65533}, {32767, 32767}, {40000, 40000}, {65535, 65535}};
  for (const auto& c : cases) {
    p.unique_id = c.id;
    RosterRecord_UpdatePlayerKey(&p);
    EXPECT_EQ(RosterRecord_ReadField(&p, PLAYERDATA_ID_KEY), c.key) << c.id;
  }
}

TEST_F(PlayerScores, BirthDatesForAnAge) {
  Util_SeedRandom(7);
  int32_t latest_month = 0;
  for (int32_t i = 0; i < 300; ++i) {
    RosterRecord_SetRandomBirthDate(&p, 19);
    const int32_t month = RosterRecord_ReadField(&p, PLAYERDATA_BIRTH_MONTH);
    const int32_t day = RosterRecord_ReadField(&p, PLAYERDATA_BIRTH_DAY);
    EXPECT_EQ(RosterRecord_ReadField(&p, PLAYERDATA_BIRTH_YEAR), 1992);
    ASSERT_GE(month, 1);
    ASSERT_LE(month, 7) << "a 19-year-old is born January to July";
    ASSERT_GE(day, 1);
    ASSERT_LE(day, RosterData_GetDaysInMonth(1992, month - 1));
    latest_month = month > latest_month ? month : latest_month;
  }
  EXPECT_EQ(latest_month, 7);
  latest_month = 0;
  for (int32_t i = 0; i < 300; ++i) {
    RosterRecord_SetRandomBirthDate(&p, 25);
    const int32_t month = RosterRecord_ReadField(&p, PLAYERDATA_BIRTH_MONTH);
    latest_month = month > latest_month ? month : latest_month;
    ASSERT_LE(RosterRecord_ReadField(&p, PLAYERDATA_BIRTH_DAY), RosterData_GetDaysInMonth(1986, month - 1));
  }
  EXPECT_EQ(latest_month, 12);
}

// The attributes that follow from one rating each, and the blended ones.
constexpr int32_t kScaledAttributes[] = {1, 2, 3, 4, 31, 38, 51, 52, 55, 58, 5};

TEST_F(PlayerScores, RegeneratedAttributesFollowTheRatings) {
  SetAllRatings(45, 40);
  std::memset(p.attributes, 99, sizeof p.attributes);
  RosterRecord_RegenerateAttributes(&p);
  for (int32_t a : kScaledAttributes) EXPECT_EQ(p.attributes[a], 0) << a;
  EXPECT_LT(p.attributes[59], 98);
  EXPECT_GE(p.attributes[0], 10);
  EXPECT_EQ(p.attributes[6], 99) << "attributes not listed stay";

  SetAllRatings(90, 95);
  for (int32_t round = 0; round < 20; ++round) {
    RosterRecord_RegenerateAttributes(&p);
    for (int32_t a : kScaledAttributes) {
      EXPECT_GE(p.attributes[a], 60) << a;
      EXPECT_LE(p.attributes[a], 90) << a;
    }
  }
}

TEST_F(PlayerScores, RegenerationDrawsTheSameSequenceFromTheSameSeed) {
  SetAllRatings(75, 80);
  RosterRecord_SetPlayerRole(&p, 5);
  Util_SeedRandom(99);
  RosterRecord_RegenerateAttributes(&p);
  uint8_t first[92];
  std::memcpy(first, p.attributes, sizeof first);
  const uint64_t next = Util_GetRandomGenerator().Next();
  Util_SeedRandom(99);
  RosterRecord_RegenerateAttributes(&p);
  EXPECT_EQ(std::memcmp(first, p.attributes, sizeof first), 0);
  EXPECT_EQ(Util_GetRandomGenerator().Next(), next) << "thirteen draws, no more";
  // Role 5 spans 55..85: attribute 0 stays inside it within the +-3 noise.
  EXPECT_GE(p.attributes[0], 52);
  EXPECT_LE(p.attributes[0], 88);

  // Role 31 has no table entry: attribute 0 stays, and its draw is not taken.
  RosterRecord_SetPlayerRole(&p, 31);
  p.attributes[0] = 77;
  Util_SeedRandom(99);
  RosterRecord_RegenerateAttributes(&p);
  EXPECT_EQ(p.attributes[0], 77);
  EXPECT_EQ(std::memcmp(first + 1, p.attributes + 1, sizeof first - 1), 0);
}

// ----------------------------------------------- with the default league

class LeagueScores : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    RosterData_SetScheduleServices(nullptr);
    LoadDefault();
  }
  void TearDown() override {
    RosterData_SetScheduleServices(nullptr);
    RosterData_ClearWriteLocks();
    RosterData_SetSeasonStatPart(0);
  }
  static float games_of_team;
  static float TeamValue(const TEAMDATA*, int32_t stat, int32_t scope, int32_t) {
    return stat == 70 && scope == 23 ? games_of_team : 0.0f;
  }
};
float LeagueScores::games_of_team = 0.0f;

TEST_F(LeagueScores, ContributionUsesTheTeamGamesOfTheEngine) {
  TEAMDATA* team = RosterData_GetTeam(0);
  PLAYERDATA* player = team->players[0].get();
  ASSERT_NE(player, nullptr);
  const int32_t kinds[] = {0, 10, 11, 12, 13};
  const int32_t values[] = {10, 8, 2, 1, 1};
  for (int32_t i = 0; i < 5; ++i) RosterData_SetPlayerSeasonStat(player, team, kinds[i], values[i]);

  EXPECT_EQ(RosterRecord_GetSeasonContribution(player), 0) << "no engine: no team games, no share";
  SCHEDULE_SERVICES s = {};
  s.get_team_value = TeamValue;
  RosterData_SetScheduleServices(&s);
  games_of_team = 10.0f;
  // r = 1: 8 x 0.8 + 2 x 0.8 + 3 + 3, minutes ratio 1 (48 a game without games).
  EXPECT_EQ(RosterRecord_GetSeasonContribution(player), 14);
  games_of_team = 13.0f;  // 10.4 > 10 games played: below the share
  EXPECT_EQ(RosterRecord_GetSeasonContribution(player), 0);

  PLAYERDATA free_agent = *player;
  free_agent.team = nullptr;
  EXPECT_EQ(RosterRecord_GetSeasonContribution(&free_agent), 0);
  EXPECT_EQ(RosterRecord_GetSeasonValue(&free_agent, 0, -1.0f, 0), 0.0f);
  RosterData_SetSeasonStatPart(1);
  RosterRecord_GetSeasonValue(player, 1, -1.0f, 0);
  EXPECT_EQ(RosterData_GetSeasonStatPart(), 1) << "the selector comes back as it was";
}

TEST_F(LeagueScores, ClearedPlayerKeepsItsIdentityOnly) {
  PLAYERDATA* player = RosterData_GetTeam(1)->players[2].get();
  RosterData_SetPlayerSeasonStat(player, player->team.get(), 4, 30);
  RosterRecord_SetPlayerInjuryType(player, 5);
  const int32_t position = RosterRecord_GetPlayerPosition(player);
  const uint16_t id = player->unique_id, slot = player->player_slot;
  const uint32_t head = player->head.offset;
  ASSERT_NE(head, 0u);

  RosterData_PushWriteLock(1);
  const PLAYERDATA before = *player;
  RosterRecord_ClearPlayer(player);
  EXPECT_EQ(std::memcmp(&before, player, sizeof before), 0) << "the write lock keeps the row";
  RosterData_PopWriteLock();

  RosterRecord_ClearPlayer(player);
  PLAYERDATA expected;
  std::memset(&expected, 0, sizeof expected);
  RosterRecord_StoreField(&expected, PLAYERDATA_POSITION, position);
  expected.unique_id = id;
  expected.player_slot = slot;
  expected.head.offset = head;
  RosterRecord_StoreField(&expected, PLAYERDATA_MODIFIED, 1);
  EXPECT_EQ(std::memcmp(&expected, player, sizeof expected), 0);
  EXPECT_EQ(RosterRecord_GetRating(player, 0), 25) << "ratings are gone";
}


TEST_F(LeagueScores, AverageGameValueWalksThePlayedGamesUpToAPlayoffGame) {
  TEAMDATA* team = RosterData_GetTeam(0);
  TEAMDATA* other = RosterData_GetTeam(1);
  PLAYERDATA* player = team->players[0].get();
  EXPECT_EQ(RosterRecord_GetAverageGameValue(player, team, 0, 0xFFFFFFFFu), 0) << "no schedule";

  const SCHEDULE_CAPACITIES caps = {8, 4, 8, 2, 2};
  const uint32_t bytes = RosterData_GetScheduleSize(caps);
  void* memory = Window_AllocPages(bytes, 1);
  SCHEDULE* schedule = RosterData_AllocSchedule(memory, caps);
  ASSERT_NE(schedule, nullptr);
  ASSERT_EQ(RosterData_SetSchedule(schedule), nullptr);
  // played with a line, played with a line, played without one, not played,
  // a playoff game, then a played game past it
  const struct {
    int32_t played, line, kind, assists;
  } games[] = {{1, 1, 2, 6}, {1, 1, 2, 6}, {1, 0, 2, 0}, {0, 1, 2, 40}, {1, 1, 3, 40}, {1, 1, 2, 40}};
  int32_t day = 1;
  for (const auto& g : games) {
    SCHEDULE_GAME* game = RosterData_InsertGame(schedule, RosterData_MakeDate(2012, 0, day++, 19, 0));
    RosterData_SetGameTeam0(game, team);
    RosterData_SetGameTeam1(game, other);
    RosterData_SetGameKind(game, g.kind);
    RosterData_MarkGamePlayed(game, g.played);
    ASSERT_EQ(RosterData_AllocGameLines(&game->lines, &schedule->lines, 1, 1), 1);
    BOX_LINE* line = RosterData_GetGameLine(&game->lines, &schedule->lines, 0, 0);
    RosterData_SetBoxLinePlayer(line, g.line ? player : team->players[1].get());
    RosterData_SetBoxLineStat(line, 13, static_cast<float>(g.assists));
    RosterData_SetBoxLineStat(line, 14, 3.0f);
  }
  const float one = RosterRecord_ComputeSeasonValue(0, 6, 3, 0, 0, 0, 1, 1, 1.0f, 1.0f);
  ASSERT_GT(one, 0.0f);
  EXPECT_EQ(RosterRecord_GetAverageGameValue(player, team, 0, 0xFFFFFFFFu), static_cast<int32_t>(one));
  EXPECT_EQ(RosterRecord_GetAverageGameValue(team->players[1].get(), team, 0, 0xFFFFFFFFu),
            static_cast<int32_t>(RosterRecord_ComputeSeasonValue(0, 0, 3, 0, 0, 0, 1, 1, 1.0f, 1.0f)));
  RosterData_ClearSchedule(schedule);
  Window_FreePages(memory, bytes);
}

}  // namespace player_scores_test
