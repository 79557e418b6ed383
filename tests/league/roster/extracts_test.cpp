#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/league/copy_roster_fixture.h"
#include "engine/memory/main_heap.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/extracts.h"
#include "league/roster/index_map.h"

namespace extracts_test {

using copy_roster_fixture::COPY_ROSTER;

class Extracts : public COPY_ROSTER {
 protected:
  PLAYERDATA* Player(int32_t i) { return Row<PLAYERDATA>(ROSTER_TABLE_PLAYERS, i); }
  TEAMDATA* Team(int32_t i) { return Row<TEAMDATA>(ROSTER_TABLE_TEAMS, i); }
  // Where the extract's copy of an installed record comes from: the
  // installed row whose unique id or team id it carries.
  static std::vector<int32_t> ExtractPlayerIds(ROSTERDATA* e) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < e->header.tables[ROSTER_TABLE_PLAYERS].count; ++i)
      ids.push_back(Row<PLAYERDATA>(e, ROSTER_TABLE_PLAYERS, i)->unique_id);
    return ids;
  }
};

TEST_F(Extracts, CollectingATeamReachesItsRecordsOnceEach) {
  ROSTER_INDEX_MAP map;
  RosterData_InitIndexMap(&map);
  EXPECT_EQ(map.entries[ROSTER_TABLE_PLAYERS].capacity, copy_roster_fixture::kPlayers);
  EXPECT_EQ(RosterData_MapAddTeam(&map, Team(0)), 0);
  EXPECT_EQ(RosterData_MapAddTeam(&map, Team(0)), 0) << "already there: its position";
  const ROSTER_INDEX_MAP_ENTRY& players = map.entries[ROSTER_TABLE_PLAYERS];
  ASSERT_EQ(players.used, 3) << "the starter and the depth-chart player are list players";
  EXPECT_EQ(players.records[0].get(), reinterpret_cast<uint8_t*>(Player(1)));
  EXPECT_EQ(players.records[1].get(), reinterpret_cast<uint8_t*>(Player(0)));
  EXPECT_EQ(map.entries[ROSTER_TABLE_COLLEGES].used, 1);
  EXPECT_EQ(map.entries[ROSTER_TABLE_HEADS].used, 1);
  EXPECT_EQ(map.entries[ROSTER_TABLE_STAFF].used, 1);
  EXPECT_EQ(map.entries[ROSTER_TABLE_STAFF_STATS].used, 1);
  EXPECT_EQ(map.entries[ROSTER_TABLE_TEAM_STATS].used, 2);
  EXPECT_EQ(map.entries[ROSTER_TABLE_RECORDS].used, 1);
  // Player 0's slot 9 lies past the four stat rows: a null entry.
  const ROSTER_INDEX_MAP_ENTRY& stats = map.entries[ROSTER_TABLE_PLAYER_STATS];
  ASSERT_EQ(stats.used, 2);
  EXPECT_EQ(stats.records[0].get(), Row<uint8_t>(ROSTER_TABLE_PLAYER_STATS, 1));
  EXPECT_EQ(stats.records[1].get(), nullptr);
  EXPECT_EQ(map.entries[ROSTER_TABLE_TEAMS].used, 1) << "the players' team is the same team";

  // Team 2 shares player 1 and adds player 4.
  EXPECT_EQ(RosterData_MapAddTeam(&map, Team(2)), 1);
  EXPECT_EQ(players.used, 4);
  EXPECT_EQ(RosterData_MapIndexOf(Player(4), &map, -7), 3);
  EXPECT_EQ(RosterData_MapIndexOf(Player(3), &map, -7), -7);
  RosterData_FreeIndexMap(&map);
  EXPECT_EQ(map.entries[ROSTER_TABLE_PLAYERS].records, nullptr);
}

TEST_F(Extracts, AFullEntryDropsFurtherRecordsAndTheyTranslateToNull) {
  ROSTER_INDEX_MAP map;
  RosterData_InitIndexMap(&map);
  ROSTER_INDEX_MAP_ENTRY& players = map.entries[ROSTER_TABLE_PLAYERS];
  players.capacity = 2;  // as if the table had held two players when the map was made
  EXPECT_EQ(RosterData_MapAddPlayer(&map, Player(5)), 0);
  EXPECT_EQ(RosterData_MapAddPlayer(&map, Player(4)), 1);
  EXPECT_EQ(RosterData_MapAddPlayer(&map, Player(3)), -1);
  EXPECT_EQ(players.used, 2);
  ASSERT_EQ(RosterData_BuildExtract(RosterData_GetWorkBuffer(), &map, nullptr), 1);
  ROSTERDATA* e = Extract();
  EXPECT_EQ(RosterData_MapTranslate(Player(4), &map, e), Row<PLAYERDATA>(e, ROSTER_TABLE_PLAYERS, 1));
  EXPECT_EQ(RosterData_MapTranslate(Player(3), &map, e), nullptr);
  EXPECT_EQ(RosterData_MapTranslate(nullptr, &map, e), nullptr);
  // Player 4 reached team 2, whose list reaches player 1: no room for it.
  EXPECT_EQ(Row<TEAMDATA>(e, ROSTER_TABLE_TEAMS, 0)->players[1].get(), nullptr);
  EXPECT_EQ(Row<TEAMDATA>(e, ROSTER_TABLE_TEAMS, 0)->players[0].get(), Row<PLAYERDATA>(e, ROSTER_TABLE_PLAYERS, 1));
  players.capacity = copy_roster_fixture::kPlayers;
  RosterData_FreeIndexMap(&map);
}

TEST_F(Extracts, SyncExtractHoldsTheLeagueTeamsWithTheirRecordsTranslated) {
  ASSERT_EQ(RosterData_BuildSyncExtract(), 1);
  ROSTERDATA* e = Extract();
  const ROSTERDATA_HEADER& h = e->header;

  // Teams of groups 0 and 6; the custom team (group 4) and its player stay out.
  ASSERT_EQ(h.tables[ROSTER_TABLE_TEAMS].count, 2);
  EXPECT_EQ(Row<TEAMDATA>(e, ROSTER_TABLE_TEAMS, 0)->team_id, 7);
  EXPECT_EQ(Row<TEAMDATA>(e, ROSTER_TABLE_TEAMS, 1)->team_id, 9);
  EXPECT_EQ(ExtractPlayerIds(e), (std::vector<int32_t>{101, 100, 102, 104})) << "player 1 is reached twice, copied once";

  // References point into the extract, position for position.
  const TEAMDATA* first = Row<TEAMDATA>(e, ROSTER_TABLE_TEAMS, 0);
  const TEAMDATA* third = Row<TEAMDATA>(e, ROSTER_TABLE_TEAMS, 1);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(first->players[i].get(), Row<PLAYERDATA>(e, ROSTER_TABLE_PLAYERS, i));
  EXPECT_EQ(third->players[1].get(), Row<PLAYERDATA>(e, ROSTER_TABLE_PLAYERS, 0));
  EXPECT_EQ(first->starters[0].get(), Row<PLAYERDATA>(e, ROSTER_TABLE_PLAYERS, 1));
  EXPECT_EQ(first->staff[0].get(), Row<COACHDATA>(e, ROSTER_TABLE_STAFF, 0));
  EXPECT_EQ(first->arena.get(), Row<STADIUMDATA>(e, ROSTER_TABLE_STADIUMS, 0));
  EXPECT_EQ(first->season_records[1].get(), Row<RECORDDATA>(e, ROSTER_TABLE_RECORDS, 0));
  EXPECT_EQ(first->stat_slots[0], 0);
  EXPECT_EQ(first->stat_slots[1], -1);
  EXPECT_EQ(first->stat_slots[2], 1);
  const PLAYERDATA* p0 = Row<PLAYERDATA>(e, ROSTER_TABLE_PLAYERS, 1);
  EXPECT_EQ(p0->team.get(), first);
  EXPECT_EQ(p0->college.get(), Row<COLLEGEDATA>(e, ROSTER_TABLE_COLLEGES, 0));
  EXPECT_EQ(p0->stat_slots[0], 0);
  EXPECT_EQ(p0->stat_slots[3], -1) << "a slot past the stat table has no row to translate";
  EXPECT_EQ(Row<PLAYERDATA>(e, ROSTER_TABLE_PLAYERS, 3)->team.get(), third);
  EXPECT_TRUE(InPool(e, first->name.get()));
  EXPECT_EQ(std::u16string(first->name.get()), u"First Team");
  EXPECT_EQ(std::u16string(p0->last_name.get()), u"FamilyA");

  // The second team has no venue: its place holds an all-zero record.
  ASSERT_EQ(h.tables[ROSTER_TABLE_STADIUMS].count, 2);
  EXPECT_EQ(third->arena.get(), nullptr);
  const std::vector<uint8_t> zero(sizeof(STADIUMDATA), 0);
  EXPECT_EQ(std::memcmp(Row<STADIUMDATA>(e, ROSTER_TABLE_STADIUMS, 1), zero.data(), zero.size()), 0);

  // Default home then default away uniform of team 0.
  ASSERT_EQ(h.tables[ROSTER_TABLE_UNIFORMS].count, 2);
  EXPECT_EQ(Row<UNIFORMDATA>(e, ROSTER_TABLE_UNIFORMS, 0)->colours[0], 0xFF000002u);
  EXPECT_EQ(Row<UNIFORMDATA>(e, ROSTER_TABLE_UNIFORMS, 1)->colours[0], 0xFF000000u);
  EXPECT_EQ(std::u16string(Row<UNIFORMDATA>(e, ROSTER_TABLE_UNIFORMS, 0)->text8.get()), u"Kit2");

  // Whole tables, and tables nothing reached.
  EXPECT_EQ(h.tables[ROSTER_TABLE_RATINGS].count, 2);
  EXPECT_EQ(h.tables[ROSTER_TABLE_PLAYBOOKS].count, 1);
  EXPECT_EQ(h.tables[ROSTER_TABLE_ONLINE_TEAM_UPDATES].count, 1);
  for (int32_t k : {ROSTER_TABLE_CHECKSUM, ROSTER_TABLE_FREE_AGENTS, ROSTER_TABLE_FIRST_NAMES, ROSTER_TABLE_SCHEDULE,
                    ROSTER_TABLE_TRADES, ROSTER_TABLE_INFO}) {
    EXPECT_EQ(h.tables[k].count, 0) << k;
    EXPECT_EQ(h.tables[k].records.offset, 0u) << k;
  }
  EXPECT_EQ(h.pool_end.get(), reinterpret_cast<char16_t*>(RosterData_GetWorkBuffer() + ROSTERDATA_WORK_SIZE));
}

TEST_F(Extracts, SyncExtractSortsTheNameRecordsCollectedInTeamOrder) {
  // Collected as GivenB, GivenA (team 0's list), then GivenE (team 2).
  ASSERT_EQ(RosterData_BuildSyncExtract(), 1);
  ROSTERDATA* e = Extract();
  ASSERT_EQ(e->header.tables[ROSTER_TABLE_LAST_NAMES].count, 3);
  std::vector<std::u16string> names;
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < 3; ++i) {
    const NAMEDATA* n = Row<NAMEDATA>(e, ROSTER_TABLE_LAST_NAMES, i);
    names.emplace_back(n->name.get());
    ids.push_back(n->first_id);
  }
  EXPECT_EQ(names, (std::vector<std::u16string>{u"GivenA", u"GivenB", u"GivenE"}));
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3})) << "whole records move";
}

TEST_F(Extracts, BuildRefusesArgumentsAndTablesPastTheBufferBeforeWriting) {
  uint8_t* buffer = RosterData_GetWorkBuffer();
  ROSTER_INDEX_MAP map;
  RosterData_InitIndexMap(&map);
  EXPECT_EQ(RosterData_BuildExtract(nullptr, &map, nullptr), 0);
  EXPECT_EQ(RosterData_BuildExtract(buffer, nullptr, &map), 0);

  // Free-agent blocks (4,008 bytes) of null entries: 153 fit behind the
  // header, 154 would pass 614,400 bytes.
  struct CASE {
    int32_t first, second, built;
  };
  for (const CASE c : {CASE{153, 0, 1}, CASE{100, 53, 1}, CASE{154, 0, 0}, CASE{100, 54, 0}}) {
    ROSTER_INDEX_MAP a{}, b{};
    std::vector<KZPTR32<uint8_t>> none(200);
    a.entries[ROSTER_TABLE_FREE_AGENTS] = {200, c.first, none.data(), 0};
    b.entries[ROSTER_TABLE_FREE_AGENTS] = {200, c.second, none.data(), 0};
    std::memset(buffer, 0xAB, ROSTERDATA_WORK_SIZE);
    EXPECT_EQ(RosterData_BuildExtract(buffer, &a, &b), c.built) << c.first << "+" << c.second;
    if (c.built) {
      EXPECT_EQ(reinterpret_cast<ROSTERDATA*>(buffer)->header.tables[ROSTER_TABLE_FREE_AGENTS].count, 153);
      EXPECT_EQ(b.entries[ROSTER_TABLE_FREE_AGENTS].base, c.first);
    } else {
      EXPECT_EQ(buffer[0], 0xAB);
      EXPECT_EQ(buffer[ROSTERDATA_WORK_SIZE - 1], 0xAB);
    }
  }
  RosterData_FreeIndexMap(&map);
}

TEST_F(Extracts, FreeAgentBlockTranslatesEverySlot) {
  ROSTER_INDEX_MAP map;
  RosterData_InitIndexMap(&map);
  RosterData_MapAddPlayer(&map, Player(5));
  ASSERT_EQ(RosterData_BuildExtract(RosterData_GetWorkBuffer(), &map, nullptr), 1);
  ROSTERDATA* e = Extract();
  auto* source = static_cast<FREEAGENTDATA*>(Util_AllocMemory(sizeof(FREEAGENTDATA), 4, 0, __LINE__));
  auto* copy = static_cast<FREEAGENTDATA*>(Util_AllocMemory(sizeof(FREEAGENTDATA), 4, 0, __LINE__));
  std::memset(source, 0, sizeof(FREEAGENTDATA));
  std::memset(copy, 0x11, sizeof(FREEAGENTDATA));
  source->players[0] = Player(3);
  source->players[999] = Player(5);
  source->count = 2;
  const ROSTERDATA_COPY_SERVICES services = {RosterData_MapTranslate, RosterData_MapIndexOf};
  RosterData_SetCopyServices(&services);
  EXPECT_EQ(RosterData_CopyFreeAgentBlock(copy, source, nullptr, e), 0);
  EXPECT_EQ(RosterData_CopyFreeAgentBlock(copy, source, &map, e), 1);
  EXPECT_EQ(copy->players[0].get(), nullptr) << "not in the map";
  EXPECT_EQ(copy->players[1].get(), nullptr);
  EXPECT_EQ(copy->players[999].get(), Row<PLAYERDATA>(e, ROSTER_TABLE_PLAYERS, 0));
  EXPECT_EQ(copy->count, 2);
  Main_GetMainHeap()->Free(source, 0, __LINE__);
  Main_GetMainHeap()->Free(copy, 0, __LINE__);
  RosterData_FreeIndexMap(&map);
}

}  // namespace extracts_test
