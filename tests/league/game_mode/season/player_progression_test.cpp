// Offseason progression: the stage and pace, the step's cap, playing-time
// factor and stored byte, the level-rise table, the attributes that follow
// the masked overall, the guard, the league walk and a seeded run over a
// small league recorded as golden rows (the order of the draws is
// behaviour).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/season/player_progression.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/field_access.h"
#include "league/records/ratings/league_rating_stats.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "tools/roster/roster_writer.h"

namespace player_progression_test {

// ------------------------------------------------- the step's pieces

TEST(ProgressionPieces, StageAndPace) {
  struct Case {
    int32_t a, e, d;
    float x, v;
    int32_t stage;
    float pace;
  } cases[] = {
      {22, 25, 30, 80.0f, 50.0f, 0, 2.8f},      // growing, pace clamped high
      {22, 25, 30, 50.0f, 60.0f, 0, 0.1f},      // and low
      {25, 25, 30, 61.0f, 58.0f, 0, 1.0f},      // exactly the end of growth is still growing
      {27, 25, 30, 61.0f, 58.0f, 1, 0.9f},      // prime, clamped to 0.9
      {30, 25, 30, 50.0f, 58.0f, 1, 0.0f},      // at the decline age: prime, clamped to 0
      {33, 27, 31, 0.0f, 0.0f, 2, 1.3f},        // (6/4 - 1) x 1.4 + 0.6; age term 0
      {40, 27, 31, 0.0f, 0.0f, 2, 4.0f},        // both terms at their tops
      {32, 31, 31, 0.0f, 0.0f, 2, 2.0f},        // equal ages: 2.0 without dividing
      {37, 31, 31, 0.0f, 0.0f, 2, 2.8f},        // equal ages with an age term of 0.8
      {32, 20, 10, 0.0f, 0.0f, 2, 0.6f},        // damaged: decline before growth ends
  };
  for (const Case& c : cases) {
    float pace = -1.0f;
    EXPECT_EQ(GameMode_GetProgressionStage(c.a, c.e, c.d, c.x, c.v, &pace), c.stage) << c.a << " " << c.e << " " << c.d;
    EXPECT_NEAR(pace, c.pace, 1e-5f) << c.a << " " << c.e << " " << c.d;
  }
}

TEST(ProgressionPieces, CapAndStoredByte) {
  struct Cap {
    int32_t v;
    float w, capped;
  } caps[] = {
      {80, 10.0f, 5.7f},   // (99 - 80) x 0.3
      {90, 3.0f, 2.7f},
      {84, 1.0f, 1.0f},    // 85 is not above 85
      {85, 0.5f, 0.5f},    // above 85 but within 0.3 of the room
      {99, 1.0f, 0.0f},    // no room left
      {110, 1.0f, 0.0f},   // a damaged byte past 99
      {90, -3.0f, -3.0f},  // losses are never capped
  };
  for (const Cap& c : caps) EXPECT_NEAR(GameMode_CapRatingStep(c.v, c.w), c.capped, 1e-5f) << c.v << " " << c.w;

  struct Byte {
    int32_t v;
    float w;
    int32_t stored;
  } bytes[] = {
      {99, 0.3f, 223},    // above 99.49 stores round(74.49 x 3)
      {110, -0.5f, 223},  // a damaged 110 comes back as 223
      {60, 0.5f, 107},    // 106.5 rounds away from zero
      {60, 1.4f, 109},
      {25, -1.0f, -3},    // below 25: negative, the raw setter stores 0
  };
  for (const Byte& b : bytes) EXPECT_EQ(GameMode_GetProgressedRatingByte(b.v, b.w), b.stored) << b.v << " " << b.w;
}

TEST(ProgressionPieces, LevelRiseTable) {
  struct Case {
    int32_t index, archetype, current;
    float chance;
  } cases[] = {
      {35, 0, 0, 0.1f}, {35, 1, 0, 0.4f}, {35, 1, 1, 0.2f}, {35, 1, 2, 0.1f}, {35, 4, 0, 0.2f},
      {35, 4, 1, 0.1f}, {35, 4, 2, 0.0f}, {35, 19, 0, 0.0f}, {40, 19, 0, 0.1f}, {56, 30, 0, 0.0f},
      {56, 28, 0, 0.1f}, {47, 12, 2, 0.1f}, {34, 1, 0, 0.0f}, {57, 1, 0, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(GameMode_GetLevelRiseProbability(c.index, c.archetype, c.current), c.chance)
        << c.index << " " << c.archetype << " " << c.current;
  for (int32_t j = 35; j <= 56; ++j)
    for (int32_t a = 0; a <= 31; ++a) {
      EXPECT_EQ(GameMode_GetLevelRiseProbability(j, a, 3), 0.0f);  // a level at 3 never rises
      if (a == 31) {
        for (int32_t l = 0; l < 4; ++l)
          EXPECT_EQ(GameMode_GetLevelRiseProbability(j, 31, l), GameMode_GetLevelRiseProbability(j, 30, l));
      }
    }
}

TEST(ProgressionPieces, AttributeFollowFactor) {
  struct Case {
    float before, after, f;
  } cases[] = {
      {0.5f, 0.5f, 0.0f},     {0.5f, 0.52f, 0.1f},  {0.5f, 0.48f, -0.1f}, {0.5f, 0.55f, 0.25f},
      {0.5f, 0.45f, -0.25f},  {0.5f, 0.8f, 0.25f},  {0.5f, 0.25f, -0.25f}, {0.8f, 0.79f, -0.03125f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(GameMode_GetAttributeFollowFactor(c.before, c.after), c.f, 1e-5f) << c.before << " " << c.after;
  EXPECT_EQ(GameMode_GetAttributeFollowFactor(0.6f, 0.6f), 0.0f);  // exactly: attributes stay as they are
}

// ------------------------------------------------- a small league

constexpr int32_t kPlayers = 8;
constexpr int32_t kTeams = 3;

struct PLAYER_SETUP {
  int32_t age, growth_end, decline, archetype, position, rating, level, team;  // team -1: none
};
// 0-2 on team 0 (division 0), 3 on team 1 (division 8, group 0: left out),
// 4 on team 2 (division 9, group 4: taking part), 5 and 6 free agents, 7
// in no list. The free-agent list also names player 0, who has a team.
constexpr PLAYER_SETUP kSetup[kPlayers] = {
    {21, 25, 31, 1, 0, 150, 0, 0},   // growing
    {25, 25, 31, 1, 1, 120, 1, 0},   // at the end of growth: levels at 0.6
    {28, 25, 31, 12, 2, 105, 2, 0},  // prime
    {27, 25, 31, 1, 3, 105, 0, 1},
    {34, 27, 31, 5, 4, 180, 1, 2},   // declining
    {33, 30, 30, 13, 2, 171, 2, -1}, // declining with equal ages
    {23, 26, 31, 31, 1, 90, 0, -1},  // archetype 31
    {23, 26, 31, 1, 0, 90, 0, -1},
};

std::vector<uint8_t> BuildLeague() {
  ROSTER_WRITER w;
  w.AddTable(ROSTER_TABLE_CHECKSUM, 1);
  w.AddTable(ROSTER_TABLE_INFO, 1);
  w.AddTable(ROSTER_TABLE_PLAYERS, kPlayers);
  w.AddTable(ROSTER_TABLE_FREE_AGENTS, 1);
  w.AddTable(ROSTER_TABLE_TEAMS, kTeams);
  const int32_t divisions[kTeams] = {0, 8, 9};
  const int32_t groups[kTeams] = {0, 0, 4};
  for (int32_t t = 0; t < kTeams; ++t) {
    auto* team = w.Record<TEAMDATA>(ROSTER_TABLE_TEAMS, t);
    team->team_id = static_cast<uint16_t>(3 + t);
    RosterRecord_StoreField(team, TEAMDATA_DIVISION, divisions[t]);
    RosterRecord_StoreField(team, TEAMDATA_GROUP, groups[t]);
  }
  for (int32_t i = 0; i < kPlayers; ++i) {
    const PLAYER_SETUP& s = kSetup[i];
    auto* p = w.Record<PLAYERDATA>(ROSTER_TABLE_PLAYERS, i);
    p->unique_id = static_cast<uint16_t>(200 + i);
    p->player_slot = 0xFFFF;
    for (int16_t& slot : p->stat_slots) slot = -1;
    p->height_cm = 190.0f + 4.0f * static_cast<float>(s.position);
    p->weight_lb = 200.0f;
    RosterRecord_StoreField(p, PLAYERDATA_BIRTH_YEAR, 2011 - s.age);
    RosterRecord_StoreField(p, PLAYERDATA_GROWTH_END_AGE, s.growth_end);
    RosterRecord_StoreField(p, PLAYERDATA_DECLINE_AGE, s.decline);
    RosterRecord_StoreField(p, PLAYERDATA_PROGRESSION_MARK, 1);
    RosterRecord_StoreField(p, PLAYERDATA_ROLE, s.archetype);
    RosterRecord_StoreField(p, PLAYERDATA_POSITION, s.position);
    for (int32_t r = 0; r < 35; ++r) p->ratings[r] = static_cast<uint8_t>(s.rating + 3 * (r % 5));
    for (int32_t l = 35; l <= 56; ++l) RosterRecord_StoreField(p, RosterRecord_GetLevelField(l), (s.level + l) % 3);
    for (int32_t k = 0; k < 92; ++k) p->attributes[k] = static_cast<uint8_t>(40 + k % 50);
    if (s.team >= 0) {
      const uint32_t team_row = w.Row(ROSTER_TABLE_TEAMS, s.team);
      auto* team = w.Record<TEAMDATA>(ROSTER_TABLE_TEAMS, s.team);
      w.SetReference(team_row + 4 * team->player_count, w.Row(ROSTER_TABLE_PLAYERS, i));
      ++team->player_count;
      w.SetReference(w.Row(ROSTER_TABLE_PLAYERS, i) + 20, team_row);
    }
  }
  auto* agents = w.Record<FREEAGENTDATA>(ROSTER_TABLE_FREE_AGENTS, 0);
  const int32_t listed[] = {5, 0, 6};
  for (int32_t n = 0; n < 3; ++n)
    w.SetReference(w.Row(ROSTER_TABLE_FREE_AGENTS, 0) + 4 * n, w.Row(ROSTER_TABLE_PLAYERS, listed[n]));
  agents->count = 3;
  EXPECT_TRUE(w.Finish());
  return w.Blob();
}

// Minutes: 100 for every team, the player's own by unique id.
float TeamMinutes(const TEAMDATA*, int32_t stat, int32_t scope, int32_t) {
  return stat == 174 && scope == 21 ? 100.0f : 0.0f;
}
float player_minutes[kPlayers] = {60, 35, 20, 50, 10, 0, 0, 0};
float PlayerMinutes(const PLAYERDATA* p, int32_t stat, int32_t scope, int32_t) {
  const int32_t i = p->unique_id - 200;
  return stat == 174 && scope == 19 && i >= 0 && i < kPlayers ? player_minutes[i] : 0.0f;
}
float value_row[PROGRESSION_VALUE_ROW_ENTRIES];
int32_t value_row_player = -1;
float* ValueRow(int32_t index) { return index == value_row_player ? value_row : nullptr; }

class Progression : public ::testing::Test {
 protected:
  void SetUp() override {
    RosterData_SetServices(nullptr);
    RosterData_SetInstallSteps(nullptr);
    RosterRecord_SetServices(nullptr);
    RosterRecord_SetCompositeRatingServices(nullptr);
    RosterData_Init();
    RosterData_ClearWriteLocks();
    RosterRecord_SetPlayerMarkSuppressed(0);
    GameMode_ClearLeagueHeader();
    static const std::vector<uint8_t> blob = BuildLeague();
    ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(blob).data(), 0), 1) << RosterData_GetLastError();
    // Fixed league ranges, so the masked overall does not hang on the
    // install's statistics.
    LEAGUE_RATING_STATS* stats = RosterRecord_GetLeagueRatingStats();
    for (auto& row : stats->fields)
      for (LEAGUE_RATING_RANGE& r : row) r = {25.0f, 99.0f};
    GAMEMODE_PROGRESSION_SERVICES services = {TeamMinutes, PlayerMinutes, nullptr, nullptr};
    GameMode_SetProgressionServices(&services);
    Util_GetGameRandomGenerator().Seed(20261217);
  }
  void TearDown() override {
    GameMode_SetProgressionServices(nullptr);
    RosterData_ClearWriteLocks();
  }
  static PLAYERDATA* P(int32_t i) { return RosterData_GetPlayer(i); }
  static float NextU(RANDOM_GENERATOR* g) { return Util_RandomBitsToFloat(static_cast<uint32_t>(g->Next())); }
  static std::vector<uint8_t> Bytes(const PLAYERDATA* p) {
    const uint8_t* b = reinterpret_cast<const uint8_t*>(p);
    return std::vector<uint8_t>(b, b + sizeof(PLAYERDATA));
  }
};

TEST_F(Progression, PlayingTimeScalesTheStep) {
  struct Case {
    int32_t player;
    float team_minutes, own, factor;
  } cases[] = {
      {0, 100.0f, 50.0f, 1.0f}, {0, 100.0f, 30.0f, 0.9f}, {0, 100.0f, 15.0f, 0.8f}, {0, 100.0f, 14.9f, 0.7f},
      {0, 0.9f, 50.0f, 0.8f},   // the team below one minute
      {0, 1.9f, 1.0f, 1.0f},    // truncated to 1: 1 / 1
      {5, 100.0f, 50.0f, 0.8f}, // a free agent
  };
  static float team_value, own_value;
  GAMEMODE_PROGRESSION_SERVICES services = {
      [](const TEAMDATA*, int32_t, int32_t, int32_t) { return team_value; },
      [](const PLAYERDATA*, int32_t, int32_t, int32_t) { return own_value; }, nullptr, nullptr};
  GameMode_SetProgressionServices(&services);
  for (const Case& c : cases) {
    team_value = c.team_minutes;
    own_value = c.own;
    EXPECT_FLOAT_EQ(GameMode_ScaleStepByMinutes(P(c.player), 2.0f), 2.0f * c.factor) << c.team_minutes << " " << c.own;
  }
  GameMode_SetProgressionServices(nullptr);  // no statistics engine: no minutes
  EXPECT_FLOAT_EQ(GameMode_ScaleStepByMinutes(P(0), 2.0f), 1.6f);
}

// The level pass by age: 1.0 before the end of growth, 0.6 from it to the
// decline age, none after; one draw per visited level, after the 35 of the
// ratings, and a level at 3 never rises.
TEST_F(Progression, LevelPassByAge) {
  struct Case {
    int32_t age, level;
    float factor;  // 0: no level visited
  } cases[] = {{21, 0, 1.0f}, {26, 0, 0.6f}, {29, 1, 0.6f}, {31, 0, 0.6f}, {32, 0, 0.0f}, {22, 3, 1.0f}};
  // Twenty seeds, so that a wrong factor meets a draw between the two chances.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    for (const Case& c : cases) {
      Util_GetGameRandomGenerator().Seed(seed);
      PLAYERDATA* p = P(7);
      RosterRecord_StoreField(p, PLAYERDATA_BIRTH_YEAR, 2011 - c.age);
      for (int32_t l = 35; l <= 56; ++l) RosterRecord_StoreField(p, RosterRecord_GetLevelField(l), c.level);
      RANDOM_GENERATOR g = Util_GetGameRandomGenerator();
      for (int32_t r = 0; r < 35; ++r) g.Next();
      int32_t expected[22];
      for (int32_t l = 35; l <= 56 && c.factor > 0.0f; ++l) {
        const float chance = GameMode_GetLevelRiseProbability(l, 1, c.level) * c.factor;
        expected[l - 35] = c.level + (NextU(&g) < chance ? 1 : 0);
      }
      GameMode_ProgressPlayer(p);
      int32_t rises = 0;
      for (int32_t l = 35; l <= 56; ++l) {
        const int32_t now = RosterRecord_GetRawFieldByIndex(p, l);
        EXPECT_EQ(now, c.factor > 0.0f ? expected[l - 35] : c.level) << "age " << c.age << " level " << l;
        rises += now - c.level;
      }
      if (c.level == 3) {
        EXPECT_EQ(rises, 0);
      }
      EXPECT_EQ(std::memcmp(&g, &Util_GetGameRandomGenerator(), sizeof g), 0) << "draws taken at age " << c.age;
    }
  }
}

// A declining player loses on every rating and shrinks the attributes of
// the falling list by f; a growing one raises those of the rising list.
TEST_F(Progression, AttributesFollowTheMaskedOverall) {
  const int32_t shrink[] = {57, 89, 62, 88, 108, 110, 115};
  const int32_t grow[] = {57, 89, 61, 86, 87, 111};
  for (const int32_t who : {4, 5, 0}) {
    PLAYERDATA* p = P(who);
    const bool declining = who != 0;
    std::vector<int32_t> before(151);
    for (int32_t i = 0; i < 149; ++i) before[i] = RosterRecord_GetRawFieldByIndex(p, i);
    const float m0 = RosterRecord_GetMaskedOverall(p);
    GameMode_ProgressPlayer(p);
    const float f = GameMode_GetAttributeFollowFactor(m0, RosterRecord_GetMaskedOverall(p));
    if (declining) {
      EXPECT_LT(f, 0.0f);
      for (int32_t i = 0; i < 35; ++i) EXPECT_LT(RosterRecord_GetRawFieldByIndex(p, i), before[i]) << who << " " << i;
      for (int32_t l = 35; l <= 56; ++l) EXPECT_EQ(RosterRecord_GetRawFieldByIndex(p, l), before[l]);
    } else {
      EXPECT_GT(f, 0.0f);
    }
    std::vector<int32_t> expected(before.begin(), before.begin() + 149);
    if (declining)
      for (const int32_t i : shrink) {
        const float a = static_cast<float>(before[i]);
        const float x = a + f * a;
        expected[i] = static_cast<int32_t>(x + 0.5f);
      }
    else
      for (const int32_t i : grow) {
        const float room = static_cast<float>(99 - before[i]);
        expected[i] = static_cast<int32_t>(99.0f - (room - f * room) + 0.5f);
      }
    for (int32_t i = 57; i < 149; ++i) EXPECT_EQ(RosterRecord_GetRawFieldByIndex(p, i), expected[i]) << who << " " << i;
  }
}

TEST_F(Progression, ArchetypeThirtyOneReadsAsThirty) {
  PLAYERDATA* a = P(6);  // archetype 31
  PLAYERDATA* b = P(7);
  std::memcpy(b->ratings, a->ratings, sizeof a->ratings);
  b->levels364 = a->levels364;
  b->levels368 = a->levels368;
  RosterRecord_StoreField(b, PLAYERDATA_ROLE, 30);
  RosterRecord_StoreField(b, PLAYERDATA_POSITION, RosterRecord_ReadField(a, PLAYERDATA_POSITION));
  b->height_cm = a->height_cm;
  const RANDOM_GENERATOR start = Util_GetGameRandomGenerator();
  GameMode_ProgressPlayer(a);
  Util_GetGameRandomGenerator() = start;
  GameMode_ProgressPlayer(b);
  EXPECT_EQ(std::memcmp(a->ratings, b->ratings, sizeof a->ratings), 0);
  EXPECT_EQ(a->levels364, b->levels364);
  EXPECT_EQ(a->levels368, b->levels368);
}

TEST_F(Progression, WriteLockedRosterKeepsEveryValue) {
  std::vector<std::vector<uint8_t>> before;
  for (int32_t i = 0; i < kPlayers; ++i) before.push_back(Bytes(P(i)));
  const RANDOM_GENERATOR start = Util_GetGameRandomGenerator();
  RosterData_PushWriteLock(1);
  GameMode_ProgressLeague();
  RosterData_PopWriteLock();
  for (int32_t i = 0; i < kPlayers; ++i) EXPECT_EQ(Bytes(P(i)), before[i]) << "player " << i;
  EXPECT_NE(std::memcmp(&start, &Util_GetGameRandomGenerator(), sizeof start), 0) << "the draws are still taken";
}

TEST_F(Progression, MarksAndValueRow) {
  PLAYERDATA* p = P(1);
  value_row_player = 1;
  std::memset(value_row, 0, sizeof value_row);
  GAMEMODE_PROGRESSION_SERVICES services = {TeamMinutes, PlayerMinutes, nullptr, ValueRow};
  GameMode_SetProgressionServices(&services);
  std::vector<int32_t> fields(57);
  for (int32_t i = 0; i < 57; ++i) fields[i] = RosterRecord_GetFieldByIndex(p, i);
  const float fraction = RosterRecord_GetOverallFraction(p);
  GameMode_ProgressPlayer(p);
  value_row_player = -1;
  EXPECT_EQ(RosterRecord_ReadField(p, PLAYERDATA_PROGRESSION_MARK), 0);
  EXPECT_EQ(RosterRecord_ReadField(p, PLAYERDATA_MODIFIED), 1);
  EXPECT_EQ(RosterRecord_GetCachedOverall(p), RosterRecord_FractionToCachedOverall(RosterRecord_GetOverallFraction(p)));
  EXPECT_FLOAT_EQ(value_row[0], fraction * 100.0f / 100.0f);
  for (int32_t i = 0; i < 57; ++i) EXPECT_EQ(value_row[1 + i], static_cast<float>(fields[i])) << i;
  EXPECT_EQ(value_row[58], 0.0f);
}

TEST_F(Progression, LeagueVisitsTakingPartTeamsThenFreeAgents) {
  // A damaged count byte: the walk stops at the 20 places of the list.
  RosterData_GetTeam(0)->player_count = 200;
  GameMode_ProgressLeague();
  const int32_t progressed[kPlayers] = {1, 1, 1, 0, 1, 1, 1, 0};
  for (int32_t i = 0; i < kPlayers; ++i)
    EXPECT_EQ(RosterRecord_ReadField(P(i), PLAYERDATA_PROGRESSION_MARK), progressed[i] ? 0 : 1) << "player " << i;
}

// A damaged height makes the overall fraction huge or no number: the
// ratings still read 25..99 and the pass completes.
TEST_F(Progression, ADamagedHeightStillProgresses) {
  for (const float height : {1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN()}) {
    P(0)->height_cm = height;
    GameMode_ProgressLeague();
    const int32_t overall = RosterRecord_GetOverallRating(P(0));
    EXPECT_TRUE(overall >= 25 && overall <= 99) << height;
    EXPECT_LE(RosterRecord_GetCachedOverall(P(0)), 99) << height;
  }
}

// One seeded offseason over the small league: each player's 35 rating
// bytes, two level words, the attributes that follow the overall and the
// cached overall. Players 3 (a team left out) and 7 (in no list) keep
// theirs; the rows of the other six were checked against a separate model
// of the rules, fed with the same draws and masked overalls.
TEST_F(Progression, SeededLeagueRunGolden) {
  GameMode_ProgressLeague();
  std::vector<std::string> rows;
  for (int32_t i = 0; i < kPlayers; ++i) {
    const PLAYERDATA* p = P(i);
    std::string row;
    char cell[16];
    for (const uint8_t r : p->ratings) {
      std::snprintf(cell, sizeof cell, "%02x", r);
      row += cell;
    }
    std::snprintf(cell, sizeof cell, " %08x", p->levels364);
    row += cell;
    std::snprintf(cell, sizeof cell, " %03x", p->levels368 & 0xFFFu);
    row += cell;
    for (const int32_t a : {57, 61, 62, 86, 87, 88, 89, 108, 110, 111, 115}) {
      std::snprintf(cell, sizeof cell, " %d", RosterRecord_GetRawFieldByIndex(p, a));
      row += cell;
    }
    std::snprintf(cell, sizeof cell, " %d", RosterRecord_GetCachedOverall(p));
    row += cell;
    rows.push_back(row);
  }
  const std::vector<std::string> golden = {
      "9d9c9fa3a7999fa2a3a79aa0a0a5a79b9da3a4a69c9ca0a5a9999e9fa3a69ba0a0a2a7 a2492492 964 42 46 45 70 71 71 73 41 43 46 48 75",
      "787e7e8185797b8184847a7d8183877b7e8083847b7e8182867b7c7f8485797e808486 24924965 25d 41 45 45 70 71 71 73 41 43 45 48 68",
      "696c6f7275696c6f7275696c6f7275696c6f7275696c6f7275696c6f7275696c6f7275 4a249259 492 40 44 45 69 70 71 72 41 43 44 48 64",
      "696c6f7275696c6f7275696c6f7275696c6f7275696c6f7275696c6f7275696c6f7275 92492492 924 40 44 45 69 70 71 72 41 43 44 48 0",
      "b0b4b7babcb0b3b6b9bcb0b4b6b9bdb1b4b7b9bcb0b3b7b9bdb0b3b7b9bcb1b4b7babd 24924924 249 39 44 44 69 70 70 71 40 42 44 47 91",
      "a6aaadb0b2a6a9adb0b3a5a8acafb3a6a9acafb3a5a9acafb2a6aaadafb3a6a9abb0b2 49249249 492 39 44 44 69 70 69 70 40 42 44 46 92",
      "606265686c60616569695d616667695e6164686a5d6064686b5e6166666a5e6264676a 92492492 924 42 46 45 70 71 71 73 41 43 46 48 54",
      "5a5d6063665a5d6063665a5d6063665a5d6063665a5d6063665a5d6063665a5d606366 92492492 924 40 44 45 69 70 71 72 41 43 44 48 0",
  };
  ASSERT_EQ(rows.size(), golden.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], golden[i]) << "player " << i;
}

}  // namespace player_progression_test
