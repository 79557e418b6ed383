#include <gtest/gtest.h>

#include <vector>

#include "league/game_mode/franchise_options.h"
#include "league/game_mode/league_header.h"
#include "league/records/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/record_setters.h"
#include "league/records/team_data.h"
#include "league/records/team_operations.h"
#include "league/records/team_queries.h"
#include "roster_fixture.h"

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

}  // namespace team_operations_test
