#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "league/game_mode/teams/depth_chart.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/record_setters.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_operations.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"
#include "tools/roster/roster_writer.h"

namespace team_operations_test {

using roster_fixture::ROSTER_TEST;

constexpr RECORD_FIELD kMood = {116, 0, 7, 0};
constexpr RECORD_FIELD kRequestState = {296, 26, 3, 0};

std::vector<int32_t> filed;
int32_t requests_enabled = 1;
void File(PLAYERDATA*, TEAMDATA*, int32_t kind) { filed.push_back(kind); }
int32_t RequestsEnabled() { return requests_enabled; }

class TeamOperations : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    GameMode_SetLeagueMode(0);
    RosterRecord_SetTeamServices(nullptr);
    LoadDefault();
    team = RosterData_GetTeam(2);
    ASSERT_NE(team, nullptr);
    ASSERT_GE(team->player_count, 5);
    player = team->players[0].get();
  }
  void TearDown() override {
    GameMode_SetLeagueMode(0);
    GameMode_SetSeasonPhase(0);
    RosterRecord_SetTeamServices(nullptr);
  }
  TEAMDATA* team = nullptr;
  PLAYERDATA* player = nullptr;
};

TEST_F(TeamOperations, PayrollCountsOnlyPlayersUnderContract) {
  int32_t expected = 0;
  for (int32_t i = 0; i < team->player_count; ++i) {
    PLAYERDATA* p = team->players[i].get();
    RosterRecord_SetPlayerContract(p, 0, 1000 * (i + 1));
    RosterRecord_SetPlayerContract(p, 1, 77);
    RosterRecord_SetPlayerContractStatus(p, i % 2 ? 0 : 2);
    if (i % 2 == 0) expected += 1000 * (i + 1);
  }
  RosterRecord_StoreField(team, TEAMDATA_MODIFIED, 0);
  RosterRecord_UpdateTeamPayroll(team);
  EXPECT_EQ(team->payroll, expected);
  EXPECT_EQ(RosterRecord_ReadField(team, TEAMDATA_MODIFIED), 1);

  // Amounts of a damaged row cannot overflow the sum.
  for (int32_t i = 0; i < team->player_count; ++i) {
    RosterRecord_SetPlayerContract(team->players[i].get(), 0, 0x7FFFFFFF);
    RosterRecord_SetPlayerContractStatus(team->players[i].get(), 1);
  }
  RosterRecord_UpdateTeamPayroll(team);
  EXPECT_EQ(team->payroll, 0x7FFFFFFF);
}

TEST_F(TeamOperations, ContractYearsAdvanceClearAndRelease) {
  for (int32_t y = 0; y < 7; ++y) RosterRecord_SetPlayerContract(player, y, y + 1);
  RosterRecord_AdvanceContractYear(player);
  EXPECT_EQ(std::vector<int32_t>(player->contract, player->contract + 7), (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 0}));
  EXPECT_EQ(player->value304, 1);

  RosterRecord_ClearContract(player);
  EXPECT_EQ(std::vector<int32_t>(player->contract, player->contract + 7), std::vector<int32_t>(7, 0));

  RosterRecord_SetPlayerContract(player, 3, 9);
  RosterRecord_SetPlayerContractStatus(player, 5);
  player->appearance[7] |= 0x3Fu << 25;
  player->word208 |= 1u << 29;
  player->word288 |= 3u << 30;
  const uint32_t other_bits = player->appearance[7] & ~(0x1Fu << 25);
  RosterRecord_StoreField(player, PLAYERDATA_MODIFIED, 0);
  RosterRecord_ReleaseContract(player);
  EXPECT_EQ(RosterRecord_ReadField(player, PLAYERDATA_CONTRACT_STATUS), 0);
  EXPECT_EQ(player->appearance[7], other_bits) << "bits 25-29 only";
  EXPECT_EQ(player->word208 >> 29 & 1u, 0u);
  EXPECT_EQ(player->word288 >> 30, 0u);
  EXPECT_EQ(player->contract[3], 0);
  EXPECT_EQ(RosterRecord_ReadField(player, PLAYERDATA_MODIFIED), 1);

  // A locked roster keeps the contract.
  RosterRecord_SetPlayerContract(player, 0, 5);
  RosterData_PushWriteLock(1);
  RosterRecord_AdvanceContractYear(player);
  RosterRecord_ReleaseContract(player);
  RosterData_PopWriteLock();
  EXPECT_EQ(player->contract[0], 5);
}

TEST_F(TeamOperations, CoachSettingsStopAtTheirBounds) {
  COACHDATA* coach = RosterRecord_GetTeamHeadStaff(team);
  ASSERT_NE(coach, nullptr);
  coach->tendencies[0] = 100;
  coach->tendencies[20] = 0;
  coach->tendencies[7] = 50;
  RosterRecord_RaiseCoachSetting00(team);
  RosterRecord_LowerCoachSetting20(team);
  EXPECT_EQ(coach->tendencies[0], 100);
  EXPECT_EQ(coach->tendencies[20], 0);
  coach->word116 &= ~0x80u;
  RosterRecord_RaiseCoachSetting07(team);
  RosterRecord_RaiseCoachSetting07(team);
  RosterRecord_LowerCoachSetting07(team);
  EXPECT_EQ(coach->tendencies[7], 51);
  EXPECT_NE(coach->word116 & 0x80u, 0u) << "staff mark";
  RosterRecord_LowerCoachSetting00(team);
  RosterRecord_RaiseCoachSetting20(team);
  EXPECT_EQ(coach->tendencies[0], 99);
  EXPECT_EQ(coach->tendencies[20], 1);
  // Without a head coach nothing happens (and nothing crashes).
  RosterRecord_RaiseCoachSetting(nullptr, 3);
  RosterRecord_RaiseCoachSetting(team, 21);
}

TEST_F(TeamOperations, BestPlayerIsTheFirstOfTheHighest) {
  PLAYERDATA* best = RosterRecord_GetTeamBestPlayer(team);
  ASSERT_NE(best, nullptr);
  for (int32_t i = 0; i < team->player_count; ++i)
    EXPECT_LE(RosterRecord_GetOverallFraction(team->players[i].get()), RosterRecord_GetOverallFraction(best));
  EXPECT_EQ(RosterRecord_GetBestPlayer(team->players, 0), nullptr);
  KZPTR32<PLAYERDATA> twins[3] = {};
  twins[1] = KZPTR32<PLAYERDATA>(player);
  twins[2] = KZPTR32<PLAYERDATA>(player);
  EXPECT_EQ(RosterRecord_GetBestPlayer(twins, 3), player) << "null entries passed over";
  team->player_count = 200;  // a damaged count walks 20 entries
  EXPECT_EQ(RosterRecord_GetTeamBestPlayer(team), best);
}

TEST_F(TeamOperations, MoodReactions) {
  GameMode_SetLeagueMode(1);
  GameMode_SetFranchiseOption(5, 1);
  ROSTERRECORD_TEAM_SERVICES services = {};
  services.are_requests_enabled = RequestsEnabled;
  services.file_player_request = File;
  RosterRecord_SetTeamServices(&services);
  struct CASE {
    int32_t old_mood, mood, contract, phase, request, enabled;
    int32_t request_after;
    std::vector<int32_t> filed;
  };
  const CASE cases[] = {
      {50, 35, 0, 13, 1, 1, 0, {1}},  // falls below 40: complaint, open request dropped
      {25, 15, 0, 13, 0, 1, 0, {0}},  // falls below 20: trade request, nothing further
      {15, 10, 0, 13, 0, 1, 0, {}},   // already below 20
      {25, 25, 1, 13, 0, 1, 4, {}},   // expiring contract below 30
      {50, 25, 0, 2, 0, 1, 4, {1}},   // in phase 2 a status of 0 counts as 1
      {50, 35, 0, 13, 2, 0, 2, {}},   // requests off
      {50, 35, 0, 14, 1, 1, 1, {}},   // never in the playoffs
  };
  for (const CASE& c : cases) {
    filed.clear();
    requests_enabled = c.enabled;
    GameMode_SetSeasonPhase(c.phase);
    RosterRecord_StoreField(player, kMood, c.old_mood);
    RosterRecord_StoreField(player, kRequestState, c.request);
    RosterRecord_SetPlayerContractStatus(player, c.contract);
    RosterRecord_UpdatePlayerMood(player, c.mood);
    EXPECT_EQ(RosterRecord_ReadField(player, kRequestState), c.request_after) << c.old_mood << "->" << c.mood;
    EXPECT_EQ(filed, c.filed) << c.old_mood << "->" << c.mood;
  }
  GameMode_SetLeagueMode(0);
  GameMode_SetSeasonPhase(13);
  filed.clear();
  RosterRecord_StoreField(player, kMood, 50);
  RosterRecord_UpdatePlayerMood(player, 10);
  EXPECT_TRUE(filed.empty()) << "no reactions outside a franchise or career";
}


// A player of another team, moved off it first.
PLAYERDATA* Stranger(TEAMDATA* home) {
  TEAMDATA* other = RosterData_GetTeam(RosterData_GetTeamIndex(home) + 1);
  PLAYERDATA* p = other->players[other->player_count - 1].get();
  EXPECT_GE(RosterRecord_RemovePlayerFromTeam(other, p), 0);
  return p;
}

int32_t InChart(const TEAMDATA* team, const PLAYERDATA* p) {
  for (const auto& e : team->starters)
    if (e.get() == p) return 1;
  for (const auto& e : team->depth_chart)
    if (e.get() == p) return 1;
  return 0;
}

TEST_F(TeamOperations, AddAndRemovePlayers) {
  const int32_t count = team->player_count;
  PLAYERDATA* newcomer = Stranger(team);
  EXPECT_EQ(newcomer->team.get(), nullptr);
  RosterRecord_SetMinutesAllotment(newcomer, 30);
  ASSERT_EQ(RosterRecord_AddPlayerToTeam(team, newcomer), 1);
  EXPECT_EQ(team->player_count, count + 1);
  EXPECT_EQ(team->players[count].get(), newcomer);
  EXPECT_EQ(newcomer->team.get(), team);
  EXPECT_EQ(newcomer->reference276.offset, Window_ToOffset(team)) << "a league division names the league team";
  EXPECT_EQ(RosterRecord_ReadField(newcomer, PLAYERDATA_MINUTES), 0);

  // Removing a middle player closes the gap (the chart's rebuild may then
  // order the list anew) and clears him from the chart.
  PLAYERDATA* leaving = team->players[1].get();
  std::multiset<const PLAYERDATA*> staying;
  for (int32_t i = 0; i <= count; ++i)
    if (i != 1) staying.insert(team->players[i].get());
  RosterRecord_RemovePlayerFromTeam(team, leaving);
  EXPECT_EQ(team->player_count, count);
  std::multiset<const PLAYERDATA*> listed;
  for (int32_t i = 0; i < count; ++i) listed.insert(team->players[i].get());
  EXPECT_EQ(listed, staying);
  EXPECT_FALSE(team->players[count]);
  EXPECT_EQ(leaving->team.get(), nullptr);
  EXPECT_EQ(InChart(team, leaving), 0);
  // Not listed (any more): the count, nothing changed.
  const std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(team), reinterpret_cast<uint8_t*>(team) + sizeof(TEAMDATA));
  EXPECT_EQ(RosterRecord_RemovePlayerFromTeam(team, leaving), count);
  EXPECT_EQ(RosterRecord_RemovePlayerFromTeam(team, nullptr), count);
  EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(team), reinterpret_cast<uint8_t*>(team) + sizeof(TEAMDATA)),
            before);

  // Into the rotation: listed, his team set, the rotation's minutes shared out.
  RosterRecord_AddPlayerToRotation(team, leaving);
  EXPECT_EQ(team->players[count].get(), leaving);
  EXPECT_EQ(leaving->team.get(), team);
  EXPECT_EQ(RosterRecord_AreMinutesComplete(team, 0), 1);

  // A team outside the league divisions keeps +276, unless it is a custom team.
  TEAMDATA* outside = RosterData_GetTeam(5);
  RosterRecord_StoreField(outside, TEAMDATA_DIVISION, 6);
  PLAYERDATA* a = Stranger(outside);
  a->reference276 = KZPTR32<uint8_t>();
  RosterRecord_AddPlayerToTeam(outside, a);
  EXPECT_FALSE(a->reference276);
  RosterRecord_StoreField(outside, TEAMDATA_GROUP, 4);
  PLAYERDATA* b = Stranger(outside);
  RosterRecord_AddPlayerToTeam(outside, b);
  EXPECT_EQ(b->reference276.offset, Window_ToOffset(outside));
}

TEST_F(TeamOperations, AFullListRefusesAnotherPlayer) {
  PLAYERDATA* extra = Stranger(team);
  while (team->player_count < 20) ASSERT_EQ(RosterRecord_AppendTeamPlayer(team, extra), 1);
  const uint32_t name = team->name.offset;
  EXPECT_EQ(RosterRecord_AppendTeamPlayer(team, extra), 0);
  EXPECT_EQ(team->player_count, 20);
  EXPECT_EQ(team->name.offset, name) << "nothing written past the list";
  PLAYERDATA* late = Stranger(RosterData_GetTeam(10));
  RosterRecord_SetMinutesAllotment(late, 25);
  EXPECT_EQ(RosterRecord_AddPlayerToTeam(team, late), 0);
  EXPECT_EQ(RosterRecord_ReadField(late, PLAYERDATA_MINUTES), 0) << "minutes cleared even so";
  EXPECT_EQ(late->team.get(), nullptr);
  RosterRecord_AddPlayerToRotation(team, late);
  EXPECT_EQ(team->player_count, 20);
  EXPECT_EQ(late->team.get(), nullptr);

  // A write-locked roster keeps its lists.
  TEAMDATA* other = RosterData_GetTeam(7);
  const int32_t count = other->player_count;
  RosterData_PushWriteLock(1);
  RosterRecord_AddPlayerToTeam(other, late);
  RosterRecord_RemovePlayerFromTeam(other, other->players[0].get());
  RosterData_PopWriteLock();
  EXPECT_EQ(other->player_count, count);
  EXPECT_EQ(late->team.get(), nullptr);
}

TEST_F(TeamOperations, LineupTableFillsTheListsOfItsTeams) {
  ROSTER_WRITER w;
  w.AddTable(ROSTER_TABLE_CHECKSUM, 1);
  w.AddTable(ROSTER_TABLE_INFO, 1);
  w.AddTable(ROSTER_TABLE_PLAYERS, 12);
  w.AddTable(ROSTER_TABLE_TEAMS, 2);
  w.AddTable(ROSTER_TABLE_SPECIAL_TEAMS, 2);
  for (int32_t i = 0; i < 12; ++i) w.Record<PLAYERDATA>(ROSTER_TABLE_PLAYERS, i)->unique_id = static_cast<uint16_t>(i + 1);
  const uint32_t team_row = w.Row(ROSTER_TABLE_TEAMS, 0);
  w.Record<TEAMDATA>(ROSTER_TABLE_TEAMS, 0)->player_count = 2;
  w.SetReference(team_row + 0, w.Row(ROSTER_TABLE_PLAYERS, 10));
  w.SetReference(team_row + 4, w.Row(ROSTER_TABLE_PLAYERS, 11));
  const uint32_t lineup = w.Row(ROSTER_TABLE_SPECIAL_TEAMS, 0);
  w.SetReference(lineup, team_row);
  for (int32_t k : {0, 1, 2, 6}) w.SetReference(lineup + 4 * (1 + k), w.Row(ROSTER_TABLE_PLAYERS, k));
  w.SetReference(lineup + 4 * (1 + 3), w.Row(ROSTER_TABLE_TEAMS, 1));  // not a player: passed over
  // Row 1 names no team and changes nothing.
  w.SetReference(w.Row(ROSTER_TABLE_SPECIAL_TEAMS, 1) + 4, w.Row(ROSTER_TABLE_PLAYERS, 9));
  ASSERT_TRUE(w.Finish());
  ASSERT_EQ(Load(w.Blob(), 0), 1) << RosterData_GetLastError();

  RosterRecord_ApplyLineupTable(RosterData_GetInstalled());
  TEAMDATA* t = RosterData_GetTeam(0);
  auto player = [](int32_t i) { return RosterData_GetPlayer(i); };
  EXPECT_EQ(t->player_count, 4);
  for (int32_t k : {0, 1, 2, 6}) EXPECT_EQ(t->players[k].get(), player(k)) << k;
  EXPECT_FALSE(t->players[3]);
  for (int32_t k : {0, 1, 2}) EXPECT_EQ(t->starters[k].get(), player(k)) << k;
  EXPECT_FALSE(t->starters[3]);
  EXPECT_EQ(t->word500 & 1u, 1u) << "lineup-from-table mark";
  EXPECT_EQ(RosterData_GetTeam(1)->player_count, 0);
  RosterRecord_ApplyLineupTable(nullptr);
}

TEST_F(TeamOperations, PrepareTeamsAssignsRolesWhereNeeded) {
  static std::vector<int32_t> assigned;
  assigned.clear();
  ROSTERRECORD_TEAM_SERVICES services = {};
  services.assign_player_roles = [](TEAMDATA* t) { assigned.push_back(RosterData_GetTeamIndex(t)); };
  services.has_valid_roles = [](const TEAMDATA* t) { return RosterData_GetTeamIndex(t) == 1 ? 0 : 1; };
  RosterRecord_SetTeamServices(&services);
  for (int32_t i = 0; i < RosterData_GetTeamCount(); ++i) RosterRecord_StoreField(RosterData_GetTeam(i), TEAMDATA_GROUP, 2);
  RosterRecord_StoreField(RosterData_GetTeam(1), TEAMDATA_GROUP, 0);  // roles not valid
  RosterRecord_StoreField(RosterData_GetTeam(2), TEAMDATA_GROUP, 0);  // valid
  RosterRecord_StoreField(RosterData_GetTeam(3), TEAMDATA_GROUP, 4);
  RosterRecord_StoreField(RosterData_GetTeam(4), TEAMDATA_GROUP, 24);
  for (auto& e : RosterData_GetTeam(6)->depth_chart) e = KZPTR32<PLAYERDATA>();
  RosterRecord_PrepareTeams();
  EXPECT_EQ(assigned, (std::vector<int32_t>{1, 3, 4}));
  for (const auto& e : RosterData_GetTeam(6)->depth_chart) EXPECT_TRUE(e) << "an empty chart is built";
}

}  // namespace team_operations_test
