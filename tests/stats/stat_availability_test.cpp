#include <gtest/gtest.h>

#include <initializer_list>

#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/box_lines.h"
#include "league/season/season_lines.h"
#include "league/season/split_stats.h"
#include "stats/availability/stat_availability.h"

namespace stat_availability_test {

bool In(int32_t id, std::initializer_list<std::pair<int32_t, int32_t>> spans) {
  for (const auto& s : spans)
    if (id >= s.first && id <= s.second) return true;
  return false;
}

// The stored-stat rule written the other way round: by player and team
// class, as the screens' designers listed it. The tables must give the
// same verdict for every stored stat and scope.
int32_t PlayerClass(int32_t id) {
  if (In(id, {{1, 4}, {7, 8}, {13, 19}, {55, 55}, {70, 70}, {72, 73}, {97, 97}})) return 1;
  if (In(id, {{5, 6}, {9, 12}, {21, 54}, {56, 68}, {77, 80}, {98, 98}, {101, 102}})) return 2;
  if (In(id, {{20, 20}, {69, 69}, {74, 76}, {91, 96}, {99, 100}, {103, 106}})) return 3;
  return 4;  // 71, 81..90
}
int32_t TeamClass(int32_t id) {
  return In(id, {{56, 58}, {71, 71}, {74, 77}, {81, 90}, {97, 97}, {104, 106}}) ? 2 : 1;
}
bool BoxLine(int32_t id) { return In(id, {{1, 4}, {7, 8}, {13, 19}, {55, 55}, {69, 73}, {97, 97}}); }
bool LineA(int32_t id) { return In(id, {{1, 4}, {7, 8}, {13, 19}, {55, 55}, {70, 73}, {97, 97}}); }
bool RecordC(int32_t id) { return In(id, {{1, 4}, {7, 8}, {13, 19}, {55, 55}, {70, 71}}); }
bool RecordD(int32_t id) { return In(id, {{1, 4}, {7, 8}, {13, 19}, {55, 55}, {70, 70}, {74, 76}}); }

int32_t ByPlayerClass(int32_t id, int32_t scope) {
  const int32_t c = PlayerClass(id);
  if (scope <= 11) return c <= 2;
  if (scope <= 15 || (scope >= 32 && scope <= 37)) return BoxLine(id);
  if (scope == 16) return LineA(id);
  if (scope <= 18 || (scope >= 28 && scope <= 31)) return RecordC(id);
  if (scope <= 25 || scope == 38) return c == 1 || c == 4;
  return 1;  // 26, 27
}
int32_t ByTeamClass(int32_t id, int32_t scope) {
  if (scope <= 11) return TeamClass(id) == 1;
  if (scope <= 14 || (scope >= 32 && scope <= 37)) return BoxLine(id);
  if (scope <= 18 || (scope >= 28 && scope <= 31)) return RecordD(id);  // 15, 16 never reach the rule
  if (scope <= 23 || scope == 38) return 1;
  return 0;  // 25..27
}

TEST(StatAvailability, TheClassRuleAndTheSetRuleAgree) {
  for (int32_t id = 1; id <= 106; ++id)
    for (int32_t scope = 0; scope <= 38; ++scope) {
      EXPECT_EQ(Stats_IsPlayerStatAvailable(id, scope), ByPlayerClass(id, scope)) << id << " in " << scope;
      if (scope != 15 && scope != 16 && scope != 24)
        EXPECT_EQ(Stats_IsTeamStatAvailable(id, scope), ByTeamClass(id, scope)) << id << " in " << scope;
    }
}

// The stored lines' own membership tests hold exactly the listed ids.
TEST(StatAvailability, TheStoredLinesHoldTheirFieldSets) {
  for (int32_t id = 1; id <= 106; ++id) {
    EXPECT_EQ(RosterData_IsBoxLineStat(id) != 0, BoxLine(id)) << id;
    EXPECT_EQ(RosterData_IsStoredStatA(id) != 0, LineA(id)) << id;
    EXPECT_EQ(RosterData_IsStoredStatB(id) != 0, In(id, {{1, 4}, {7, 8}, {13, 19}, {38, 38}, {55, 55}, {74, 76}}))
        << id;
    EXPECT_EQ(RosterData_IsStoredStatC(id) != 0, RecordC(id)) << id;
    EXPECT_EQ(RosterData_IsStoredStatD(id) != 0, RecordD(id)) << id;
  }
}

class StatSlots : public ::testing::Test {
 protected:
  void TearDown() override {
    Stats_SetGameContext(nullptr, nullptr, nullptr);
    Stats_SetTeamLineContext(nullptr);
  }
  int record = 0;
};

TEST_F(StatSlots, EdgeCases) {
  struct CASE {
    int32_t id, scope, player, team;
  };
  const CASE cases[] = {
      {20, 0, 0, 1},   {20, 26, 1, 0},  {20, 27, 1, 0},  {5, 19, 0, 1},   {69, 0, 0, 1},  {69, 12, 1, 1},
      {71, 0, 0, 0},   {71, 11, 0, 0},  {71, 19, 1, 1},  {71, 25, 1, 0},  {71, 38, 1, 1}, {71, 16, 1, 0},
      {71, 17, 1, 0},  {38, 16, 0, 0},  {1, 19, 1, 1},   {1, 25, 1, 0},   {1, 26, 1, 0},  {1, 27, 1, 0},
      {107, 0, 0, 0},  {107, 20, 0, 0}, {0, 0, 1, 1},    {0, 38, 1, 1},   {0, 24, 1, 0},  {183, 24, 1, 0},
      {183, 25, 1, 0}, {183, 1, 0, 0},  {183, 19, 1, 1}, {109, 16, 1, 0}, {113, 16, 1, 0}, {143, 17, 1, 1},
      {212, 19, 0, 0}, {217, 19, 0, 0}, {1, 39, 0, 0},   {0, 39, 0, 0},   {-1, 0, 0, 0},  {224, 0, 0, 0},
      {108, 0, 1, 1},  {174, 19, 1, 1}, {121, 24, 1, 0},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(Stats_IsPlayerStatAvailable(c.id, c.scope), c.player) << c.id << " in " << c.scope;
    EXPECT_EQ(Stats_IsTeamStatAvailable(c.id, c.scope), c.team) << c.id << " in " << c.scope;
  }
  // The entries alone: team 71 lacks line B and record D; team 38 is in line B.
  EXPECT_EQ(Stats_TestTeamEntry(71, 16), 0);
  EXPECT_EQ(Stats_TestTeamEntry(38, 16), 1);
  EXPECT_EQ(Stats_TestTeamEntry(71, 17), 0);
  EXPECT_EQ(Stats_TestPlayerEntry(38, 16), 0);

  // Team scopes 15 and 16 are answered by their slot, for every id 0..223.
  for (int32_t id : {0, 1, 107, 204, 217})
    for (int32_t scope : {15, 16}) EXPECT_EQ(Stats_IsTeamStatAvailable(id, scope), 0) << id << " in " << scope;
  Stats_SetGameContext(&record, nullptr, nullptr);
  Stats_SetTeamLineContext(&record);
  for (int32_t id : {0, 1, 107, 204, 217})
    for (int32_t scope : {15, 16}) EXPECT_EQ(Stats_IsTeamStatAvailable(id, scope), 1) << id << " in " << scope;
  EXPECT_EQ(Stats_IsTeamStatAvailable(224, 15), 0);
  EXPECT_EQ(Stats_IsTeamStatAvailable(0, 24), 0);
  EXPECT_EQ(Stats_IsPlayerStatAvailable(107, 15), 0);  // players never read the slots
}

TEST(StatAvailability, AliasQueriesAndLeagueTeams) {
  EXPECT_EQ(Stats_IsAliasId(216), 0);
  EXPECT_EQ(Stats_IsAliasId(217), 1);
  EXPECT_EQ(Stats_IsAliasId(300), 1);
  EXPECT_EQ(Stats_GetAliasTarget(55), 0);
  EXPECT_EQ(Stats_GetAliasTarget(217), 217);
  EXPECT_EQ(Stats_GetAliasTarget(300), 300);
  EXPECT_EQ(Stats_GetAliasTarget(218), 0);  // no script stat chosen

  TEAMDATA team = {};
  EXPECT_EQ(Stats_IsLeagueTeam(nullptr), 0);
  RosterRecord_StoreField(&team, TEAMDATA_DIVISION, 5);
  EXPECT_EQ(Stats_IsLeagueTeam(&team), 1);
  RosterRecord_StoreField(&team, TEAMDATA_DIVISION, 6);
  EXPECT_EQ(Stats_IsLeagueTeam(&team), 0);
  RosterRecord_StoreField(&team, TEAMDATA_GROUP, 4);
  EXPECT_EQ(Stats_IsLeagueTeam(&team), 1);
  EXPECT_EQ(Stats_GetOpponentTeam(nullptr, 0), nullptr);
  EXPECT_EQ(Stats_GetOpponentTeam(&team, 15), nullptr);  // no game context
  EXPECT_EQ(Stats_GetOpponentTeam(&team, 0), nullptr);   // in no match and no set-up
}

}  // namespace stat_availability_test
