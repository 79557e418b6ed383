#include <gtest/gtest.h>

#include <vector>

#include "league/records/player_data.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace roster_lookup_test {

using roster_fixture::Row;
using roster_fixture::Store32;

class RosterLookup : public roster_fixture::ROSTER_TEST {};

TEST_F(RosterLookup, NothingIsFoundWithoutARosterAndIndicesOutOfRangeGiveNull) {
  EXPECT_EQ(RosterData_GetPlayer(0), nullptr);
  EXPECT_EQ(RosterData_GetPlayerCount(), 0);
  EXPECT_EQ(RosterData_FindPlayerById(1), nullptr);
  EXPECT_EQ(RosterData_FindTeamById(0, nullptr), nullptr);
  EXPECT_EQ(RosterData_GetPlayerListCount(), 0);
  LoadDefault();
  const int32_t count = RosterData_GetPlayerCount();
  EXPECT_EQ(count, 710);
  EXPECT_EQ(RosterData_GetPlayer(-1), nullptr);
  EXPECT_EQ(RosterData_GetPlayer(count), nullptr);
  EXPECT_EQ(RosterData_GetPlayerIndex(RosterData_GetPlayer(count - 1) + 1), -1);
  EXPECT_EQ(RosterData_GetPlayerIndex(nullptr), -1);
  EXPECT_EQ(RosterData_GetPlayerIndex(RosterData_GetPlayer(17)), 17);
}

// The stored players are the rows of the second player table, never the
// league's players; out of range and without a roster there is none.
TEST_F(RosterLookup, StoredPlayersAreTheSecondPlayerTablesRows) {
  EXPECT_EQ(RosterData_GetStoredPlayer(0), nullptr);
  LoadDefault();
  const int32_t count = RosterData_GetTableCount(ROSTER_TABLE_PLAYERS_3);
  ASSERT_GT(count, 0);
  struct CASE {
    int32_t index;
    bool exists;
  };
  for (const CASE c : {CASE{-1, false}, CASE{0, true}, CASE{count - 1, true}, CASE{count, false}}) {
    SCOPED_TRACE(c.index);
    PLAYERDATA* stored = RosterData_GetStoredPlayer(c.index);
    EXPECT_EQ(stored, c.exists ? RosterData_GetTableRecord(ROSTER_TABLE_PLAYERS_3, c.index) : nullptr);
    if (stored) EXPECT_EQ(RosterData_GetPlayerIndex(stored), -1);
  }
}

TEST_F(RosterLookup, StepsWrapAndAnOutsideRowStartsOverOrGivesNull) {
  LoadDefault();
  const int32_t n = RosterData_GetStadiumCount();
  ASSERT_GT(n, 1);
  EXPECT_EQ(RosterData_GetNextStadium(RosterData_GetStadium(n - 1)), RosterData_GetStadium(0));
  EXPECT_EQ(RosterData_GetPreviousStadium(RosterData_GetStadium(0)), RosterData_GetStadium(n - 1));
  const STADIUMDATA* outside = reinterpret_cast<const STADIUMDATA*>(RosterData_GetTeam(0));
  EXPECT_EQ(RosterData_GetPreviousStadium(outside), nullptr);
  EXPECT_EQ(RosterData_GetNextStadium(outside), RosterData_GetStadium(0));
  EXPECT_EQ(RosterData_GetNextTeam(RosterData_GetTeam(3)), RosterData_GetTeam(4));
}

TEST_F(RosterLookup, TheIdCacheFollowsRebuildsAndChecksTheIdOfTheRowItNames) {
  std::vector<uint8_t> blob = roster_fixture::DefaultBlob();
  // Players 3 and 9 share unique id 7 (player 6's own id is 7 as well).
  auto set_id = [&blob](int32_t index, uint16_t id) {
    const uint32_t at = Row(blob, ROSTER_TABLE_PLAYERS, index) + 282;
    blob[at] = static_cast<uint8_t>(id);
    blob[at + 1] = static_cast<uint8_t>(id >> 8);
  };
  set_id(6, 5000);
  set_id(3, 7);
  set_id(9, 7);
  set_id(20, 4321);  // above the cache: the scan finds it
  ASSERT_EQ(Load(blob), 1);
  EXPECT_EQ(RosterData_FindPlayerById(7), RosterData_GetPlayer(9));
  EXPECT_EQ(RosterData_FindPlayerById(4321), RosterData_GetPlayer(20));
  EXPECT_EQ(RosterData_FindPlayerById(70000), nullptr);
  // A changed player count rebuilds the cache in table order: still 9.
  RosterData_GetInstalled()->header.tables[ROSTER_TABLE_PLAYERS].count -= 1;
  EXPECT_EQ(RosterData_FindPlayerById(7), RosterData_GetPlayer(9));
  RosterData_GetInstalled()->header.tables[ROSTER_TABLE_PLAYERS].count += 1;
  // An edited id with the checksum and count unchanged: the cached row no
  // longer carries id 7, so the lookup builds again and finds player 3.
  RosterData_GetPlayer(9)->unique_id = 4999;
  EXPECT_EQ(RosterData_FindPlayerById(7), RosterData_GetPlayer(3));
  EXPECT_EQ(RosterData_FindPlayerById(4999), RosterData_GetPlayer(9));
}

TEST_F(RosterLookup, TeamsByGroupLeagueOrderAndCustomSlots) {
  LoadDefault();
  EXPECT_EQ(RosterData_CountTeamsInGroup(0), 30);
  EXPECT_EQ(RosterData_CountTeamsInGroup(4), 10);
  EXPECT_EQ(RosterData_CountPopulatedTeamsInGroup(4), 0);
  EXPECT_EQ(RosterData_CountEmptyTeamsInGroup(4), 10);
  EXPECT_EQ(RosterData_FindCustomTeamSlot(), RosterData_GetTeam(30));
  EXPECT_EQ(RosterData_GetLeagueTeamCount(), 30);
  int32_t index = -1;
  EXPECT_EQ(RosterData_FindTeamById(17, &index), RosterData_GetTeam(17));
  EXPECT_EQ(index, 17);
  EXPECT_EQ(RosterData_FindTeamById(999, &index), nullptr);
  EXPECT_EQ(index, 42) << "the team count: past the featured teams";
  // Two custom teams take players: they join the league order after team 29.
  TEAMDATA* a = RosterData_GetTeam(33);
  TEAMDATA* b = RosterData_GetTeam(36);
  a->player_count = 1;
  b->player_count = 2;
  EXPECT_EQ(RosterData_GetLeagueTeamCount(), 32);
  EXPECT_EQ(RosterData_GetTeamByLeagueIndex(30), a);
  EXPECT_EQ(RosterData_GetTeamLeagueIndex(b), 31);
  EXPECT_EQ(RosterData_GetNextLeagueTeam(RosterData_GetTeam(29)), a);
  EXPECT_EQ(RosterData_GetNextLeagueTeam(b), RosterData_GetTeam(0));
  EXPECT_EQ(RosterData_GetPreviousLeagueTeam(RosterData_GetTeam(0)), b);
  EXPECT_EQ(RosterData_GetTeamRankInGroup(b), 1);
  EXPECT_EQ(RosterData_GetTeamByLeagueIndex(-1), nullptr);
}

TEST_F(RosterLookup, PlayersStaffVenuesAndTheFreeAgentList) {
  LoadDefault();
  TEAMDATA* team = RosterData_GetTeam(2);
  PLAYERDATA* p = team->players[4].get();
  EXPECT_EQ(RosterData_IsPlayerInTeamList(team, p), 1);
  EXPECT_EQ(RosterData_IsPlayerOnTeam(team, p), 1);
  EXPECT_EQ(RosterData_IsPlayerOnTeam(RosterData_GetTeam(3), p), 0);
  EXPECT_EQ(RosterData_FindTeamOfPlayerInSet(p), team);
  EXPECT_EQ(RosterData_CountUsedCreatedPlayers(), 0);
  EXPECT_EQ(RosterData_CountFreeCreatedPlayers(), 20);
  ASSERT_NE(RosterData_FindFreeCreatedPlayerSlot(), nullptr);
  EXPECT_EQ(RosterData_IsPlayerStatus1(RosterData_FindFreeCreatedPlayerSlot()), 1);
  EXPECT_EQ(RosterData_IsPlayerStatus2(RosterData_FindFreeTeamPlayerSlot()), 1);
  // Staff: role 0 first, and the n-th of a role skips the earlier ones.
  COACHDATA* coach = RosterData_GetTeamStaff(team, 0, 0);
  ASSERT_NE(coach, nullptr);
  EXPECT_EQ(RosterData_GetTeamStaff(team, 0, 1), nullptr);
  team->staff[5] = team->staff[0].get();
  EXPECT_EQ(RosterData_GetTeamStaff(team, 0, 1), coach);
  int32_t id = 0;
  EXPECT_EQ(RosterData_FindTeamOfRecord(coach, 0, &id), team);
  EXPECT_EQ(RosterData_FindTeamOfRecord(coach, 1, &id), nullptr);
  EXPECT_EQ(RosterData_FindTeamOfRecord(RosterData_GetStaff(125), 1, &id), nullptr);  // free staff
  EXPECT_EQ(id, -1);
  // An unknown venue id gives the first venue.
  EXPECT_EQ(RosterData_FindVenueById(12, nullptr), RosterData_GetStadium(12));
  EXPECT_EQ(RosterData_FindVenueById(999, nullptr), RosterData_GetStadium(0));
  EXPECT_EQ(RosterData_FindCollegeById(999, nullptr), nullptr);
  EXPECT_EQ(RosterData_FindCollegeById(33, nullptr), RosterData_GetCollege(33));
  // Free agents: position 5 is every position.
  EXPECT_EQ(RosterData_GetPlayerListCount(), 60);
  for (int32_t n : {0, 7, 59})
    EXPECT_EQ(RosterData_GetListPlayerAtPosition(n, 5), RosterData_GetPlayerListEntry(n));
  EXPECT_EQ(RosterData_CountListPlayersAtPosition(5), 60);
  EXPECT_EQ(RosterData_CountListPlayersAtPosition(2), 12);
  EXPECT_EQ(RosterData_GetPlayerListEntry(60), nullptr);
  int32_t slot = -1;
  EXPECT_EQ(RosterData_IsInPlayerList(RosterData_GetPlayerListEntry(7), &slot), 1);
  EXPECT_EQ(slot, 7);
  // A locked roster refuses a list store.
  RosterData_PushWriteLock(1);
  RosterData_SetPlayerListEntry(RosterData_GetFreeAgentBlock(0), 0, nullptr);
  EXPECT_NE(RosterData_GetPlayerListEntry(0), nullptr);
  RosterData_ClearWriteLocks();
  EXPECT_EQ(RosterData_GetGradeTextId(12), 0xf37b1eb7u);
}

}  // namespace roster_lookup_test
