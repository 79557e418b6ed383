#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/tracked_store.h"
#include "tests/league/roster_fixture.h"

namespace player_stats_test {

using roster_fixture::ROSTER_TEST;

uint32_t ChangedWord() { return static_cast<uint32_t*>(RosterData_GetTableRecord(ROSTER_TABLE_INFO, 0))[1]; }
void ClearChanged() { static_cast<uint32_t*>(RosterData_GetTableRecord(ROSTER_TABLE_INFO, 0))[1] = 0; }

class PlayerStats : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    RosterData_SetPlayerStatTrackingSuspended(0);
    RosterData_SetCopyServices(nullptr);
    LoadDefault();
  }
  void TearDown() override {
    RosterData_ClearWriteLocks();
    RosterData_SetSeasonStatPart(0);
    RosterData_DisableAlternateSeasonSlot();
    RosterData_SetPlayerStatTrackingSuspended(0);
    RosterData_SetCopyServices(nullptr);
  }
  static PLAYERDATA* TeamPlayer(int32_t team, int32_t n) { return RosterData_GetTeam(team)->players[n].get(); }
};

// ------------------------------------------------------------ tracked store

TEST_F(PlayerStats, LockGuardHoldsForHistoryRowsButNotForPlayerStatRows) {
  void* history = RosterData_GetTableRecord(ROSTER_TABLE_HISTORY, 0);
  ASSERT_NE(history, nullptr);
  std::vector<uint8_t> before(static_cast<uint8_t*>(history), static_cast<uint8_t*>(history) + 36);
  ClearChanged();
  RosterData_PushWriteLock(1);
  RosterData_TrackedStore(TRACKED_LEAGUE_HISTORY, history, {0, 0, 32, 0}, 77);
  EXPECT_EQ(std::memcmp(history, before.data(), 36), 0) << "field and mark untouched";
  EXPECT_EQ(ChangedWord(), 0u);

  PLAYERSTATDATA* row = RosterData_GetSeasonStatRecord(0);
  RosterData_SetPlayerStatCounter(row, 4, 1000);
  EXPECT_EQ(RosterData_ReadPlayerStatKind(row, 4), 1000);
  EXPECT_EQ(RosterRecord_ReadField(row, PLAYERSTATDATA_MODIFIED), 1);
  EXPECT_EQ(ChangedWord(), 1u);
  RosterData_PopWriteLock();

  RosterData_TrackedStore(TRACKED_LEAGUE_HISTORY, history, {0, 0, 32, 0}, 77);
  EXPECT_EQ(*static_cast<uint32_t*>(history), 77u);
  EXPECT_EQ(RosterRecord_ReadField(history, {32, 31, 1, 0}), 1);
}

TEST_F(PlayerStats, ACopyOutsideTheRosterSetsItsOwnMarkOnly) {
  PLAYERSTATDATA copy = {};
  ClearChanged();
  RosterData_SetPlayerStatCounter(&copy, 0, 5);
  EXPECT_EQ(RosterRecord_ReadField(&copy, PLAYERSTATDATA_MODIFIED), 1);
  EXPECT_EQ(ChangedWord(), 0u);
  uint8_t hall[40] = {};
  RosterData_TrackedStore(TRACKED_HALL_OF_FAME, hall, {0, 0, 8, 0}, 3);
  EXPECT_EQ(hall[0], 3);
  EXPECT_EQ(RosterRecord_ReadField(hall, {32, 28, 1, 0}), 1);
  EXPECT_EQ(ChangedWord(), 0u);
}

TEST_F(PlayerStats, BitFieldsClampAndWordsTruncate) {
  struct CASE {
    int32_t kind, value, read;
  };
  const CASE cases[] = {{0, 200, 127}, {0, -1, 127}, {1, 127, 127}, {2, 9000, 8191}, {11, 70000, 65535},
                        {16, -5, 32767}, {17, 70000, 70000 & 0xFFFF}, {18, 0x18000, -32768}, {18, -3, -3}};
  for (const CASE& c : cases) {
    PLAYERSTATDATA record = {};
    record.word8 = 0xFFFFFFFFu;  // neighbours keep their bits
    RosterData_WritePlayerStatKind(&record, c.kind, c.value);
    EXPECT_EQ(RosterData_ReadPlayerStatKind(&record, c.kind), c.read) << "kind " << c.kind << " value " << c.value;
    if (c.kind > 2) {
      EXPECT_EQ(record.word8, 0xFFFFFFFFu);
    }
  }
}

TEST_F(PlayerStats, TheMarkSetterKeepsAZeroOnlyWhileSuspended) {
  PLAYERSTATDATA record = {};
  RosterData_SetPlayerStatMark(&record, 0);
  EXPECT_EQ(RosterRecord_ReadField(&record, PLAYERSTATDATA_MODIFIED), 1);
  RosterData_SetPlayerStatTrackingSuspended(1);
  RosterData_SetPlayerStatMark(&record, 0);
  EXPECT_EQ(RosterRecord_ReadField(&record, PLAYERSTATDATA_MODIFIED), 0);
}

TEST_F(PlayerStats, RosterInfoCopiesFourWordsWhenAllThreeArePresent) {
  const uint32_t source[4] = {1, 2, 3, 4};
  uint32_t destination[4] = {};
  RosterData_CopyRosterInfo(destination, source, nullptr);
  EXPECT_EQ(destination[0], 0u);
  int map_token = 0;
  const auto* map = reinterpret_cast<const ROSTER_INDEX_MAP*>(&map_token);
  RosterData_CopyRosterInfo(destination, source, map);
  EXPECT_EQ(std::memcmp(destination, source, 16), 0);
}

// ------------------------------------------------------------ kinds, slots

TEST_F(PlayerStats, LevelKindsShareOneField) {
  PLAYERSTATDATA record = {};
  RosterData_WritePlayerStatKind(&record, 25, 9);
  EXPECT_EQ(RosterRecord_ReadField(&record, PLAYERSTATDATA_LEVEL_A), 2);
  EXPECT_EQ(RosterData_ReadPlayerStatKind(&record, 24), 0);
  EXPECT_EQ(RosterData_ReadPlayerStatKind(&record, 25), 1);
  RosterData_WritePlayerStatKind(&record, 26, 0);
  EXPECT_EQ(RosterRecord_ReadField(&record, PLAYERSTATDATA_LEVEL_A), 0);
  RosterData_WritePlayerStatKind(&record, 30, -4);
  EXPECT_EQ(RosterData_ReadPlayerStatKind(&record, 30), 1);
  EXPECT_EQ(RosterData_ReadPlayerStatKind(&record, 33), 0);
  EXPECT_EQ(RosterData_ReadPlayerStatKind(&record, 34), -1);
  const PLAYERSTATDATA before = record;
  RosterData_WritePlayerStatKind(&record, 35, 1);
  RosterData_WritePlayerStatKind(&record, -1, 1);
  RosterData_WritePlayerStatKind(&record, 34, 1);
  EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << "kinds 34, 35 and -1 store nothing";
  EXPECT_EQ(RosterData_ReadPlayerStatKind(&record, 35), 0);
}

TEST_F(PlayerStats, CareerTotalOfKind34CountsSeasonRecords) {
  PLAYERDATA* p = TeamPlayer(0, 0);
  p->stat_slots[0] = 3;
  p->stat_slots[4] = 4;
  p->stat_slots[21] = 5;
  p->stat_slots[22] = 6;
  p->stat_slots[23] = 7;
  p->stat_slots[9] = 2000;  // not below the row count: no record
  EXPECT_EQ(RosterData_GetPlayerSeasonStat(p, 34), -3);
  EXPECT_EQ(RosterData_ReadPlayerStatSlot(p, 24, 34), 0);
  EXPECT_EQ(RosterData_ReadPlayerStatSlot(p, 9, 34), 0);
}

TEST_F(PlayerStats, SelectorAndAlternateFlagChooseTheSlots) {
  PLAYERDATA* p = TeamPlayer(0, 1);
  TEAMDATA* team = RosterData_GetTeam(0);
  RosterData_SetSeasonStatPart(1);
  EXPECT_EQ(RosterData_SetPlayerSeasonStat(p, team, 0, 9), 1);
  EXPECT_GE(p->stat_slots[23], 0);
  p->stat_slots[1] = 100;
  RosterData_SetPlayerStatCounter(RosterData_GetSeasonStatRecord(100), 0, 44);
  EXPECT_EQ(RosterData_GetPlayerSeasonStatAt(p, 0, 1), 0) << "only the playoff record is visible";
  EXPECT_EQ(RosterData_GetPlayerSeasonStatAt(p, 0, 0), 9);
  EXPECT_EQ(RosterData_GetPlayerSeasonTeam(p, 0, 19, 5), team);

  p->stat_slots[22] = 101;
  RosterData_SetPlayerStatCounter(RosterData_GetSeasonStatRecord(101), 0, 22);
  RosterData_EnableAlternateSeasonSlot();
  EXPECT_EQ(RosterData_GetPlayerCurrentSeasonStat(p, 0), 22) << "the reader tests the alternate flag first";
  RosterData_SetPlayerSeasonStat(p, nullptr, 0, 10);
  EXPECT_EQ(RosterData_ReadPlayerStatSlot(p, 23, 0), 10) << "the writer tests the selector first";
  EXPECT_EQ(RosterData_ReadPlayerStatSlot(p, 22, 0), 22);
  EXPECT_EQ(RosterData_GetPlayerSeasonTeam(p, 0, 20, 0), team) << "the team query tests the selector first";

  RosterData_SetSeasonStatPart(0);
  RosterData_DisableAlternateSeasonSlot();
  EXPECT_EQ(RosterData_GetPlayerSeasonStatAt(p, 0, 1), 44);
  EXPECT_EQ(RosterData_GetPlayerSeasonTeam(p, 0, 21, 0), nullptr) << "scope 21 reads last season: no team stored";
  EXPECT_EQ(RosterData_GetPlayerSeasonTeam(p, 0, 24, 0), nullptr);
}

TEST_F(PlayerStats, TeamsOfASeasonAndAdds) {
  PLAYERDATA* p = TeamPlayer(2, 0);
  TEAMDATA* first = RosterData_GetTeam(2);
  TEAMDATA* second = RosterData_GetTeam(3);
  RosterData_SetPlayerSeasonStat(p, first, 17, 10);
  RosterData_AddPlayerSeasonStat(p, second, 17, 5);
  RosterData_AddPlayerSeasonStat(p, first, 17, 1);
  EXPECT_EQ(RosterData_GetPlayerCurrentSeasonStat(p, 17), 16);
  EXPECT_EQ(RosterData_GetPlayerSeasonTeam(p, 0, 22, 0), first);
  EXPECT_EQ(RosterData_GetPlayerSeasonTeam(p, 1, 22, 0), second);
}

TEST_F(PlayerStats, RebuildKeepsReferencedRecordsOffTheList) {
  PLAYERDATA* league = TeamPlayer(1, 2);
  league->stat_slots[23] = 17;
  league->stat_slots[3] = 18;
  PLAYERDATA* inactive = nullptr;
  for (int32_t i = 0; i < RosterData_GetTableCount(ROSTER_TABLE_PLAYERS) && !inactive; ++i) {
    PLAYERDATA* p = static_cast<PLAYERDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_PLAYERS, i));
    if (!RosterRecord_ReadField(p, PLAYERDATA_ACTIVE)) inactive = p;
  }
  ASSERT_NE(inactive, nullptr);
  inactive->stat_slots[5] = 19;
  RosterData_SetSeasonStatPart(1);
  RosterData_RebuildPlayerStatFreeList();
  EXPECT_EQ(RosterData_GetSeasonStatPart(), 0);
  const int32_t rows = RosterData_GetTableCount(ROSTER_TABLE_PLAYER_STATS);
  EXPECT_EQ(GameMode_GetFreePlayerStatCount(), rows - 2);
  EXPECT_EQ(GameMode_GetFreePlayerStatLowWater(), rows);
  for (int32_t i = 0; i < GameMode_GetFreePlayerStatCount(); ++i) {
    EXPECT_NE(GameMode_GetFreePlayerStatEntry(i), 17);
    EXPECT_NE(GameMode_GetFreePlayerStatEntry(i), 18);
  }
  EXPECT_EQ(GameMode_GetFreePlayerStatEntry(rows - 3), rows - 1) << "ascending";
  EXPECT_EQ(inactive->stat_slots[5], -1) << "an inactive player's slots are emptied";
  EXPECT_EQ(RosterData_AllocPlayerStatRecord(), rows - 1);
  EXPECT_EQ(GameMode_GetFreePlayerStatLowWater(), rows - 3);
}

TEST_F(PlayerStats, StealingTakesTheOldestRecordsInLeagueSlotOrder) {
  TeamPlayer(0, 0)->stat_slots[20] = 7;
  TeamPlayer(0, 3)->stat_slots[21] = 5;
  TeamPlayer(1, 0)->stat_slots[21] = 6;
  GameMode_SetFreePlayerStatCount(0);
  RosterData_GetSeasonStatRecord(5)->word8 = 0xFFFF;
  EXPECT_EQ(RosterData_AllocPlayerStatRecord(), 5);
  EXPECT_EQ(TeamPlayer(0, 3)->stat_slots[21], -1);
  EXPECT_EQ(RosterData_GetSeasonStatRecord(5)->word8, 0u) << "a stolen record is cleared";
  EXPECT_EQ(RosterData_AllocPlayerStatRecord(), 6);
  EXPECT_EQ(RosterData_AllocPlayerStatRecord(), 7);
  EXPECT_EQ(RosterData_AllocPlayerStatRecord(), -1);
  GameMode_SetFreePlayerStatCount(3);
  RosterData_PushWriteLock(1);
  EXPECT_EQ(RosterData_AllocPlayerStatRecord(), -1) << "no allocation under the write lock";
  RosterData_PopWriteLock();
}

TEST_F(ROSTER_TEST, SeasonStatRecordsAreCountedAndBoundedByTheRoster) {
  EXPECT_EQ(RosterData_GetSeasonStatRecordCount(), 0) << "no roster";
  EXPECT_EQ(RosterData_GetSeasonStatRecord(0), nullptr);
  LoadDefault();
  const int32_t count = RosterData_GetSeasonStatRecordCount();
  ASSERT_GT(count, 0);
  EXPECT_EQ(count, RosterData_GetTableCount(ROSTER_TABLE_PLAYER_STATS));
  EXPECT_EQ(RosterData_GetSeasonStatRecord(0), RosterData_GetTableRecord(ROSTER_TABLE_PLAYER_STATS, 0));
  EXPECT_NE(RosterData_GetSeasonStatRecord(count - 1), nullptr);
  EXPECT_EQ(RosterData_GetSeasonStatRecord(count), nullptr);
  EXPECT_EQ(RosterData_GetSeasonStatRecord(-1), nullptr);
}

TEST_F(PlayerStats, CloneCopiesTheRecordIntoANewOne) {
  PLAYERSTATDATA* source = RosterData_GetSeasonStatRecord(3);
  source->word20 = 0x12345678u;
  const int32_t copy = RosterData_ClonePlayerStatRecord(3);
  ASSERT_GE(copy, 0);
  EXPECT_EQ(std::memcmp(RosterData_GetSeasonStatRecord(copy), source, 40), 0);
  EXPECT_EQ(RosterData_ClonePlayerStatRecord(0x8003), -1);
  EXPECT_EQ(RosterData_ClonePlayerStatRecord(RosterData_GetTableCount(ROSTER_TABLE_PLAYER_STATS)), -1);
}

TEST_F(PlayerStats, HistoricPlayersShiftTheirSeasons) {
  PLAYERDATA* p = TeamPlayer(4, 0);
  RosterRecord_StoreField(p, PLAYERDATA_HISTORIC, 1);
  EXPECT_EQ(RosterData_GetHistoricSeasonOffset(p), 0);
  p->stat_slots[23] = 30;
  EXPECT_EQ(RosterData_GetHistoricSeasonOffset(p), 111) << "slot 23 without a year";
  p->stat_slots[23] = -1;
  p->stat_slots[0] = 31;
  RosterData_SetPlayerStatYear(RosterData_GetSeasonStatRecord(31), 86);  // 1986: 25 seasons back
  EXPECT_EQ(RosterData_GetHistoricSeasonOffset(p), 25);
  const int32_t free_before = GameMode_GetFreePlayerStatCount();
  RosterData_AdvancePlayerStatSeasons();
  EXPECT_EQ(GameMode_GetFreePlayerStatCount(), free_before) << "offset 22 or more releases nothing";
  EXPECT_EQ(p->stat_slots[1], 31);
  EXPECT_EQ(p->stat_slots[0], -1);
  EXPECT_EQ(RosterData_GetPlayerStatStealStart(), 21);
}

TEST_F(PlayerStats, RolloverReleasesTheOldestAndThePlayoffRecords) {
  PLAYERDATA* p = TeamPlayer(5, 1);
  p->stat_slots[0] = 40;
  p->stat_slots[21] = 41;
  p->stat_slots[22] = 42;
  p->stat_slots[23] = 43;
  p->counters196[2] = 0xFFFFFFFFu;  // +204: group A clears every field of it
  GameMode_SetSeasonAward(3, 1, p, 9);
  const int32_t count = GameMode_GetFreePlayerStatCount();
  RosterData_AdvancePlayerStatSeasons();
  EXPECT_EQ(GameMode_GetFreePlayerStatCount(), count + 3);
  EXPECT_EQ(GameMode_GetFreePlayerStatEntry(count), 41);
  EXPECT_EQ(GameMode_GetFreePlayerStatEntry(count + 1), 43);
  EXPECT_EQ(GameMode_GetFreePlayerStatEntry(count + 2), 42);
  EXPECT_EQ(p->stat_slots[1], 40);
  EXPECT_EQ(p->stat_slots[0], -1);
  EXPECT_EQ(p->stat_slots[22], -1);
  EXPECT_EQ(p->stat_slots[23], -1);
  EXPECT_EQ(p->counters196[2], 0u);
  EXPECT_EQ(GameMode_GetSeasonAward(3).player, nullptr);
}

TEST_F(PlayerStats, ReleasesFollowTheSelector) {
  PLAYERDATA* p = TeamPlayer(6, 0);
  p->stat_slots[2] = 50;
  p->stat_slots[23] = 51;
  const int32_t count = GameMode_GetFreePlayerStatCount();
  RosterData_SetSeasonStatPart(1);
  RosterData_ReleasePlayerSeasonStats(p);
  EXPECT_EQ(p->stat_slots[23], -1);
  EXPECT_EQ(p->stat_slots[2], 50);
  RosterData_SetSeasonStatPart(0);
  RosterData_ReleasePlayerSeasonStats(p);
  EXPECT_EQ(p->stat_slots[2], -1);
  EXPECT_EQ(GameMode_GetFreePlayerStatCount(), count + 2);
}

TEST_F(PlayerStats, APushIntoAFullListIsDroppedAndFoundByTheRebuild) {
  PLAYERDATA* p = TeamPlayer(7, 0);
  p->stat_slots[0] = 60;
  GameMode_SetFreePlayerStatCount(GAMEMODE_PLAYER_STAT_FREE_ENTRIES);
  RosterData_ReleasePlayerSeasonSlot(p, 0);
  EXPECT_EQ(p->stat_slots[0], -1);
  EXPECT_EQ(GameMode_GetFreePlayerStatCount(), GAMEMODE_PLAYER_STAT_FREE_ENTRIES);
  RosterData_RebuildPlayerStatFreeList();
  const int32_t rows = RosterData_GetTableCount(ROSTER_TABLE_PLAYER_STATS);
  EXPECT_EQ(GameMode_GetFreePlayerStatCount(), rows);
  EXPECT_EQ(GameMode_GetFreePlayerStatEntry(60), 60);
}

TEST_F(PlayerStats, SaveFormRoundTripsAndDamagedRecordsAreRefused) {
  ASSERT_EQ(RosterData_GetPlayerStatFreeListSaveSize(), 24004u);
  RosterData_AllocPlayerStatRecord();
  std::vector<uint8_t> saved(24004, 0xAB);
  RosterData_SavePlayerStatFreeList(saved.data());
  const int32_t count = GameMode_GetFreePlayerStatCount();
  int32_t stored;
  std::memcpy(&stored, saved.data(), 4);
  EXPECT_EQ(stored, count);
  RosterData_AllocPlayerStatRecord();
  ASSERT_EQ(RosterData_RestorePlayerStatFreeList(saved.data()), 1);
  EXPECT_EQ(GameMode_GetFreePlayerStatCount(), count);

  std::vector<uint8_t> bad = saved;
  const int32_t too_many = 12001;
  std::memcpy(bad.data(), &too_many, 4);
  RosterData_AllocPlayerStatRecord();
  const int32_t kept = GameMode_GetFreePlayerStatCount();
  EXPECT_EQ(RosterData_RestorePlayerStatFreeList(bad.data()), 0);
  bad = saved;
  const uint16_t outside = static_cast<uint16_t>(RosterData_GetTableCount(ROSTER_TABLE_PLAYER_STATS));
  std::memcpy(bad.data() + 4 + 2 * 10, &outside, 2);
  EXPECT_EQ(RosterData_RestorePlayerStatFreeList(bad.data()), 0);
  EXPECT_EQ(GameMode_GetFreePlayerStatCount(), kept) << "the list is kept";
}

TEST_F(PlayerStats, SelectionByModeAndPushRestore) {
  RosterData_SetSeasonStatPart(1);
  RosterData_SelectSeasonStatPartForMode();  // mode 0: regular season
  EXPECT_EQ(RosterData_GetSeasonStatPart(), 0);
  RosterData_RestoreSeasonStatPart();
  EXPECT_EQ(RosterData_GetSeasonStatPart(), 1);
  RosterData_PushRegularSeasonPart();
  EXPECT_EQ(RosterData_GetSeasonStatPart(), 0);
  RosterData_RestoreSeasonStatPart();
  RosterData_SelectDefaultSeasonStatPart();
  EXPECT_EQ(RosterData_GetSeasonStatPart(), 0);
  RosterData_PushPlayoffPart();
  EXPECT_EQ(RosterData_GetSeasonStatPart(), 1);
}

TEAMDATA* g_translated = nullptr;
TEST_F(PlayerStats, CopyTranslatesTeamsAndCopiesEveryField) {
  PLAYERSTATDATA source = {};
  source.first_team = RosterData_GetTeam(0);
  for (int32_t kind = 0; kind < 33; ++kind) RosterData_WritePlayerStatKind(&source, kind, kind * 37 + 1);
  RosterData_SetPlayerStatYear(&source, 99);
  PLAYERSTATDATA destination = {};
  EXPECT_EQ(RosterData_CopyPlayerStatRecord(&destination, &source, nullptr, nullptr), 0);
  int map_token = 0;
  const auto* map = reinterpret_cast<const ROSTER_INDEX_MAP*>(&map_token);
  g_translated = RosterData_GetTeam(9);
  const ROSTERDATA_COPY_SERVICES services = {[](const void* s, const ROSTER_INDEX_MAP*, ROSTERDATA*) -> void* {
    return s ? g_translated : nullptr;
  }, nullptr};
  RosterData_SetCopyServices(&services);
  EXPECT_EQ(RosterData_CopyPlayerStatRecord(&destination, &source, map, nullptr), 1);
  EXPECT_EQ(destination.first_team.get(), g_translated);
  EXPECT_EQ(destination.latest_team.get(), nullptr);
  EXPECT_EQ(std::memcmp(&destination.word8, &source.word8, 32), 0);
}

// ------------------------------------------------------------ model run

// A small league (two teams of five) with 30 records: allocation, stealing,
// releases, rollovers and rebuilds against a model of which slots hold a
// record; after every step each record is referenced by exactly one slot
// or is free.
class PlayerStatModel : public ROSTER_TEST {};

uint32_t Next(uint64_t* s) {
  *s = *s * 6364136223846793005ull + 1442695040888963407ull;
  return static_cast<uint32_t>(*s >> 33);
}

TEST_F(PlayerStatModel, EveryRecordIsInExactlyOnePlace) {
  ROSTER_WRITER_LEAGUE shape = RosterWriter_SmallLeague();
  shape.player_stats = 30;
  ROSTER_WRITER w(ROSTER_WRITER_SMALL_SIZE, 16 * 1024);
  ASSERT_EQ(RosterWriter_WriteLeague(&w, 3, shape), 1);
  ASSERT_EQ(Load(w.Blob(), 1), 1) << RosterData_GetLastError();
  const int32_t rows = RosterData_GetTableCount(ROSTER_TABLE_PLAYER_STATS);
  ASSERT_EQ(rows, 30);
  const int32_t players = RosterData_GetTableCount(ROSTER_TABLE_PLAYERS);
  std::vector<PLAYERDATA*> all;
  for (int32_t i = 0; i < players; ++i) all.push_back(static_cast<PLAYERDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_PLAYERS, i)));
  std::vector<PLAYERDATA*> members;
  for (int32_t t = 0; t < 2; ++t)
    for (int32_t n = 0; n < RosterData_GetTeam(t)->player_count; ++n) members.push_back(RosterData_GetTeam(t)->players[n].get());
  ASSERT_EQ(members.size(), 10u);
  auto id = [&](const PLAYERDATA* p) {
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == p) return static_cast<int32_t>(i);
    return -1;
  };

  std::vector<std::vector<int>> occupied(all.size(), std::vector<int>(24, 0));
  int32_t free_count = rows;
  int32_t selector = 0, alternate = 0;
  int32_t steals = 0;
  auto steal = [&]() {
    for (int32_t s = 21; s >= 0; --s)
      for (PLAYERDATA* q : members)
        if (occupied[id(q)][s]) {
          occupied[id(q)][s] = 0;
          ++steals;
          return true;
        }
    return false;
  };

  uint64_t seed = 0x5EA50;
  for (int32_t step = 0; step < 3000; ++step) {
    const uint32_t op = Next(&seed) % 100;
    PLAYERDATA* p = members[Next(&seed) % members.size()];
    auto& occ = occupied[id(p)];
    if (op < 55) {
      selector = Next(&seed) % 4 == 0;
      alternate = Next(&seed) % 4 == 0;
      RosterData_SetSeasonStatPart(selector);
      RosterData_SetAlternateSeasonSlot(alternate);
      const int32_t slot = selector ? 23 : alternate ? 22 : 0;
      const int32_t value = static_cast<int32_t>(Next(&seed) % 100);
      if (!occ[slot]) {
        if (free_count > 0) {
          --free_count;
          occ[slot] = 1;
        } else if (steal()) {
          occ[slot] = 1;
        }
      }
      RosterData_SetPlayerSeasonStat(p, RosterData_GetTeam(0), 0, value);
      if (occ[slot]) {
        ASSERT_EQ(RosterData_ReadPlayerStatSlot(p, slot, 0), value) << "step " << step;
      }
    } else if (op < 75) {
      const int32_t slot = static_cast<int32_t>(Next(&seed) % 24);
      RosterData_ReleasePlayerSeasonSlot(p, slot);
      if (occ[slot]) ++free_count;
      occ[slot] = 0;
    } else if (op < 83) {
      RosterData_SetSeasonStatPart(selector = 0);
      RosterData_ReleasePlayerSeasonStats(p);
      for (int32_t s = 0; s < 22; ++s) free_count += occ[s], occ[s] = 0;
    } else if (op < 93) {
      RosterData_AdvancePlayerStatSeasons();
      for (PLAYERDATA* q : all) {
        if (!RosterRecord_ReadField(q, PLAYERDATA_ACTIVE)) continue;
        auto& o = occupied[id(q)];
        free_count += o[21] + o[22] + o[23];
        for (int32_t s = 21; s >= 1; --s) o[s] = o[s - 1];
        o[0] = o[22] = o[23] = 0;
      }
    } else {
      RosterData_RebuildPlayerStatFreeList();
      selector = alternate = 0;
    }

    ASSERT_EQ(GameMode_GetFreePlayerStatCount(), free_count) << "step " << step << " op " << op;
    std::vector<int32_t> seen(rows, 0);
    for (size_t i = 0; i < all.size(); ++i)
      for (int32_t s = 0; s < 24; ++s) {
        const int16_t index = all[i]->stat_slots[s];
        ASSERT_EQ(index >= 0, occupied[i][s] == 1) << "step " << step << " player " << i << " slot " << s;
        if (index >= 0) ++seen[index];
      }
    for (int32_t i = 0; i < free_count; ++i) ++seen[GameMode_GetFreePlayerStatEntry(i)];
    for (int32_t r = 0; r < rows; ++r) ASSERT_EQ(seen[r], 1) << "step " << step << " record " << r;
  }
  EXPECT_GT(steals, 20) << "the run reaches the stealing path";
  RosterData_SetSeasonStatPart(0);
  RosterData_SetAlternateSeasonSlot(0);
}

}  // namespace player_stats_test
