#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/file/file_system.h"
#include "engine/file/memory_device.h"
#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/memory/main_heap.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/package/package_writer.h"

namespace roster_blob_test {

using roster_fixture::DefaultBlob;
using roster_fixture::Load32;
using roster_fixture::Row;
using roster_fixture::SetReference;
using roster_fixture::Store32;
using roster_fixture::TableStart;

class RosterBlob : public roster_fixture::ROSTER_TEST {
 protected:
  std::vector<uint8_t> Buffer() const {
    const uint8_t* b = reinterpret_cast<const uint8_t*>(RosterData_GetBuffer());
    return std::vector<uint8_t>(b, b + ROSTERDATA_SIZE);
  }
  static uint32_t FreeAgentBlock(const std::vector<uint8_t>& b) { return Row(b, ROSTER_TABLE_FREE_AGENTS, 0); }
};

TEST_F(RosterBlob, SaveThenLoadGivesTheSameRosterAndSavesOnlySelfRelativeBytes) {
  EXPECT_EQ(RosterData_GetSaveSize(), 0u);
  std::vector<uint8_t> nothing(8, 0xAB);
  RosterData_SaveTo(nothing.data());  // no roster: not even the byte count
  EXPECT_EQ(nothing, std::vector<uint8_t>(8, 0xAB));

  LoadDefault();
  EXPECT_EQ(RosterData_GetInstalled(), RosterData_GetBuffer());
  EXPECT_EQ(RosterData_GetSaveSize(), ROSTERDATA_SIZE + 4);
  const std::vector<uint8_t> installed = Buffer();
  const std::vector<uint8_t> saved = Saved();
  // The stored form is exactly what the writer wrote: every pointer went
  // back to its self-relative value, and the installed roster is as before.
  EXPECT_EQ(saved, RosterWriter_SavedForm(DefaultBlob()));
  EXPECT_EQ(Buffer(), installed);
  ASSERT_EQ(RosterData_LoadFrom(saved.data(), 0), 1);
  EXPECT_EQ(Buffer(), installed);
  // The absolute form is a window offset: the first player's team is team 0.
  EXPECT_EQ(RosterData_GetPlayer(0)->team.get(), RosterData_GetTeam(0));
  // Empty tables stay empty both ways.
  EXPECT_EQ(RosterData_GetInstalled()->header.tables[ROSTER_TABLE_PLAYERS_4].count, 0);
  EXPECT_EQ(RosterData_GetInstalled()->header.tables[ROSTER_TABLE_PLAYERS_4].records.offset, 0u);
  EXPECT_EQ(Load32(saved, 4 + 12 * ROSTER_TABLE_PLAYERS_4 + 4), 0u);
}

TEST_F(RosterBlob, FreeAgentSlotsPastTheCountAreUndoneTooAndClearedWhenTheyNameNothing) {
  std::vector<uint8_t> blob = DefaultBlob();
  const uint32_t block = FreeAgentBlock(blob);
  const uint32_t player = Row(blob, ROSTER_TABLE_PLAYERS, 7);
  for (uint32_t s = 3; s < 1000; ++s) Store32(&blob, block + 4 * s, 0);
  blob[block + 4000] = 3;
  blob[block + 4001] = 0;
  SetReference(&blob, block + 4 * 5, player);  // past the count, names a player
  Store32(&blob, block + 4 * 10, 0x7FFFFFF0u);   // past the count, names nothing
  ASSERT_EQ(Load(blob), 1) << RosterData_GetLastError();
  FREEAGENTDATA* fa = RosterData_GetFreeAgentBlock(0);
  ASSERT_NE(fa, nullptr);
  EXPECT_EQ(fa->count, 3);
  EXPECT_EQ(fa->players[0].get(), RosterData_GetPlayer(450));
  EXPECT_EQ(fa->players[5].get(), RosterData_GetPlayer(7));
  EXPECT_EQ(fa->players[10].offset, 0u);
  EXPECT_EQ(fa->players[3].offset, 0u);
  // Every slot goes back to its stored form: the slot past the count too.
  std::vector<uint8_t> expected = blob;
  Store32(&expected, block + 4 * 10, 0);
  EXPECT_EQ(Saved(), RosterWriter_SavedForm(expected));
}

// One damage to the default league per case; each is refused whole.
struct DAMAGE {
  const char* what;
  void (*apply)(std::vector<uint8_t>* b);
};

const DAMAGE kDamages[] = {
    {"negative count", [](std::vector<uint8_t>* b) { Store32(b, 12 * ROSTER_TABLE_TEAMS, 0xFFFFFFFFu); }},
    {"records without a place", [](std::vector<uint8_t>* b) { Store32(b, 12 * ROSTER_TABLE_PLAYERS_4, 5); }},
    {"table past the end", [](std::vector<uint8_t>* b) { Store32(b, 12 * ROSTER_TABLE_PLAYERS, 100000); }},
    {"table not aligned",
     [](std::vector<uint8_t>* b) { Store32(b, 12 * ROSTER_TABLE_TEAMS + 4, Load32(*b, 12 * ROSTER_TABLE_TEAMS + 4) + 2); }},
    {"table over the header", [](std::vector<uint8_t>* b) { SetReference(b, 12 * ROSTER_TABLE_STAFF + 4, 16); }},
    {"tables overlap",
     [](std::vector<uint8_t>* b) {
       SetReference(b, 12 * ROSTER_TABLE_TEAMS + 4, Row(*b, ROSTER_TABLE_PLAYERS, 3));
     }},
    {"reference outside the blob",
     [](std::vector<uint8_t>* b) { Store32(b, Row(*b, ROSTER_TABLE_PLAYERS, 2) + 20, 0x40000000u); }},
    {"team reference naming a player",
     [](std::vector<uint8_t>* b) {
       SetReference(b, Row(*b, ROSTER_TABLE_PLAYERS, 2) + 20, Row(*b, ROSTER_TABLE_PLAYERS, 9));
     }},
    {"player reference inside a row",
     [](std::vector<uint8_t>* b) { SetReference(b, Row(*b, ROSTER_TABLE_TEAMS, 1), Row(*b, ROSTER_TABLE_PLAYERS, 9) + 4); }},
    {"text outside the pool",
     [](std::vector<uint8_t>* b) { SetReference(b, Row(*b, ROSTER_TABLE_PLAYERS, 2), Row(*b, ROSTER_TABLE_TEAMS, 0)); }},
    {"text not terminated",
     [](std::vector<uint8_t>* b) {
       std::memset(b->data() + ROSTERDATA_SIZE - 8, 'x', 8);
       SetReference(b, Row(*b, ROSTER_TABLE_PLAYERS, 2), ROSTERDATA_SIZE - 8);
     }},
    {"text pool out of order",
     [](std::vector<uint8_t>* b) { SetReference(b, 480, roster_fixture::Target(*b, 484) - 2); }},
    {"free-agent count above 1000",
     [](std::vector<uint8_t>* b) {
       const uint32_t block = Row(*b, ROSTER_TABLE_FREE_AGENTS, 0);
       (*b)[block + 4000] = 0xE9;
       (*b)[block + 4001] = 0x03;
     }},
    {"free agent inside the count naming nothing",
     [](std::vector<uint8_t>* b) { Store32(b, Row(*b, ROSTER_TABLE_FREE_AGENTS, 0) + 8, 0x7FFFFFF0u); }},
};

TEST_F(RosterBlob, DamagedRostersAreRefusedWholeAndTheInstalledRosterStays) {
  LoadDefault();
  RosterData_MarkRosterChanged();  // the installed roster differs from the default now
  const std::vector<uint8_t> before = Buffer();
  for (const DAMAGE& d : kDamages) {
    std::vector<uint8_t> blob = DefaultBlob();
    d.apply(&blob);
    EXPECT_EQ(RosterData_ValidateBlob(blob.data(), ROSTERDATA_SIZE), 0) << d.what;
    EXPECT_EQ(Load(blob, 1), 0) << d.what;
    EXPECT_STRNE(RosterData_GetLastError(), "") << d.what;
    EXPECT_EQ(Buffer(), before) << d.what;
    EXPECT_EQ(RosterData_GetInstalled(), RosterData_GetBuffer()) << d.what;
  }
  // Too large for the buffer, or shorter than a header.
  std::vector<uint8_t> big = RosterWriter_SavedForm(DefaultBlob());
  Store32(&big, 0, ROSTERDATA_SIZE + 1);
  EXPECT_EQ(RosterData_LoadFrom(big.data(), 0), 0);
  std::vector<uint8_t> tiny = RosterWriter_SavedForm(std::vector<uint8_t>(100, 0));
  EXPECT_EQ(RosterData_LoadFrom(tiny.data(), 0), 0);
  EXPECT_EQ(RosterData_LoadFrom(nullptr, 0), 0);
  EXPECT_EQ(Buffer(), before);
}

// The fix-up checks each reference as it converts it: a blob it refuses,
// however far into its tables the fault lies, keeps every byte it had and
// gets the error the check alone gives.
TEST_F(RosterBlob, AFixUpThatRefusesABlobLeavesEveryByteOfItAsItWas) {
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  ROSTERDATA* blobs[8];
  for (ROSTERDATA*& b : blobs) {
    b = static_cast<ROSTERDATA*>(heap->Alloc(ROSTERDATA_SIZE, 16, KZHEAP_PLACEMENT_DEFAULT, 0, __LINE__));
    ASSERT_NE(b, nullptr);
  }
  const auto bytes = [](const ROSTERDATA* b) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(b);
    return std::vector<uint8_t>(p, p + ROSTERDATA_SIZE);
  };
  std::vector<DAMAGE> damages(std::begin(kDamages), std::end(kDamages));
  damages.push_back({"last team's last reference outside the blob", [](std::vector<uint8_t>* b) {
                       const int32_t teams = static_cast<int32_t>(Load32(*b, 12 * ROSTER_TABLE_TEAMS));
                       Store32(b, Row(*b, ROSTER_TABLE_TEAMS, teams - 1) + 484, 0x7FFFFFF0u);
                     }});
  // A slot past the free-agent count naming nothing is cleared only by a
  // fix-up that goes through.
  damages.push_back({"cleared slot, then a bad team reference", [](std::vector<uint8_t>* b) {
                       Store32(b, Row(*b, ROSTER_TABLE_FREE_AGENTS, 0) + 4 * 999, 0x7FFFFFF0u);
                       SetReference(b, Row(*b, ROSTER_TABLE_TEAMS, 3) + 4, Row(*b, ROSTER_TABLE_PLAYERS, 9) + 4);
                     }});
  for (const DAMAGE& d : damages) {
    std::vector<uint8_t> blob = DefaultBlob();
    d.apply(&blob);
    ASSERT_EQ(RosterData_ValidateBlob(blob.data(), ROSTERDATA_SIZE), 0) << d.what;
    const std::string error = RosterData_GetLastError();
    std::memcpy(blobs[0], blob.data(), ROSTERDATA_SIZE);
    EXPECT_EQ(RosterData_FixUpPointers(blobs[0]), 0) << d.what;
    EXPECT_EQ(RosterData_GetLastError(), error) << d.what;
    EXPECT_EQ(bytes(blobs[0]), blob) << d.what;
    EXPECT_EQ(RosterData_UnfixPointers(blobs[0]), 0) << d.what;  // not remembered as fixed
  }
  // A sound blob refused because eight are fixed up already stays as it was.
  LoadDefault();
  for (int i = 1; i < 8; ++i) {
    std::memcpy(blobs[i], DefaultBlob().data(), ROSTERDATA_SIZE);
    ASSERT_EQ(RosterData_FixUpPointers(blobs[i]), 1) << RosterData_GetLastError();
  }
  std::memcpy(blobs[0], DefaultBlob().data(), ROSTERDATA_SIZE);
  EXPECT_EQ(RosterData_FixUpPointers(blobs[0]), 0);
  EXPECT_EQ(bytes(blobs[0]), DefaultBlob());
  for (int i = 1; i < 8; ++i) {
    EXPECT_EQ(RosterData_UnfixPointers(blobs[i]), 1);
    EXPECT_EQ(bytes(blobs[i]), DefaultBlob());
  }
  for (ROSTERDATA* b : blobs) heap->Free(b, 0, __LINE__);
}

TEST_F(RosterBlob, AFixedUpBlobIsNeitherInstalledNorFixedUpTwiceAndOnlyAFixedOneIsUndone) {
  LoadDefault();
  ROSTERDATA* installed = RosterData_GetInstalled();
  const std::vector<uint8_t> before = Buffer();
  EXPECT_EQ(RosterData_Install(installed, 1), 0);
  EXPECT_EQ(RosterData_FixUpPointers(installed), 0);
  EXPECT_EQ(Buffer(), before);
  // An undo and a fix-up in a row are the identity; a second undo is refused.
  ASSERT_EQ(RosterData_UnfixPointers(installed), 1);
  EXPECT_EQ(Buffer(), DefaultBlob());
  EXPECT_EQ(RosterData_UnfixPointers(installed), 0);
  ASSERT_EQ(RosterData_FixUpPointers(installed), 1);
  EXPECT_EQ(Buffer(), before);
}

TEST_F(RosterBlob, WriteLockStackHoldsEightEntriesAboveItsBase) {
  EXPECT_EQ(RosterData_IsWriteLocked(), 0);
  EXPECT_EQ(RosterData_PopWriteLock(), -1);
  EXPECT_EQ(RosterData_PushWriteLock(1), 1);  // the depth stayed at 0
  RosterData_ClearWriteLocks();
  for (int i = 0; i < 10; ++i) RosterData_PushWriteLock(1);
  EXPECT_EQ(RosterData_PopWriteLock(), 7);
  EXPECT_EQ(RosterData_IsWriteLocked(), 1);
  EXPECT_EQ(RosterData_CanWriteStats(), 0);
  RosterData_PushWriteLock(0);  // opens the roster within a section
  EXPECT_EQ(RosterData_IsWriteLocked(), 0);
  RosterData_PopWriteLock();
  LoadDefault();
  int32_t outside = 0;
  EXPECT_EQ(RosterData_CanWrite(&outside), 1);
  EXPECT_EQ(RosterData_CanWrite(RosterData_GetPlayer(0)), 0);
  RosterData_ClearWriteLocks();
  EXPECT_EQ(RosterData_IsWriteLocked(), 0);
  EXPECT_EQ(RosterData_CanWrite(RosterData_GetPlayer(0)), 1);
}

TEST_F(RosterBlob, AnEditEndsThePristineStateUntilTheFlagIsSetAgain) {
  EXPECT_EQ(RosterData_IsPristineRoster(), 0);
  LoadDefault();
  EXPECT_EQ(RosterData_IsPristineRoster(), 1);
  RosterRecord_SetPlayerMarkSuppressed(1);
  RosterRecord_StorePlayerField(RosterData_GetPlayer(3), PLAYERDATA_POSITION, 2);
  EXPECT_EQ(RosterData_IsPristineRoster(), 1);
  RosterRecord_SetPlayerMarkSuppressed(0);
  RosterRecord_StoreTeamField(RosterData_GetTeam(3), TEAMDATA_DIVISION, 2);
  EXPECT_EQ(RosterData_IsPristineRoster(), 0);
  RosterData_SetPristineFlag(1, RosterData_GetInstalled());
  EXPECT_EQ(RosterData_IsPristineRoster(), 1);
}

TEST_F(RosterBlob, SnapshotComesBackAndIsReleasedOnRequest) {
  LoadDefault();
  const std::vector<uint8_t> before = Buffer();
  ASSERT_EQ(RosterData_Snapshot(), 1);
  EXPECT_EQ(Buffer(), before);
  RosterRecord_StorePlayerField(RosterData_GetPlayer(1), PLAYERDATA_POSITION, 4);
  ASSERT_NE(Buffer(), before);
  ASSERT_EQ(RosterData_RestoreSnapshot(1), 1);
  EXPECT_EQ(Buffer(), before);
  EXPECT_EQ(RosterData_RestoreSnapshot(0), 0);  // released
}

// The installation's fixed list, heard step by step.
std::vector<std::string>* g_steps = nullptr;
void Hear(const char* step) { g_steps->push_back(step); }
int32_t g_arena = 0;
int32_t g_arena_during = -1;
void RebuildHistory() { g_arena_during = g_arena; }

TEST_F(RosterBlob, InstallRunsItsStepsInOrderWithEveryMarkSuppressed) {
  std::vector<std::string> steps;
  g_steps = &steps;
  ROSTERDATA_INSTALL_STEPS table = {};
  table.arena = {[] { return g_arena; }, [](int32_t f) { g_arena = f; }};
  table.rebuild_history_summary = RebuildHistory;
  RosterData_SetInstallSteps(&table);
  RosterData_SetInstallTrace(Hear);
  RosterRecord_SetTeamMarkSuppressed(0);
  LoadDefault();
  RosterData_SetInstallTrace(nullptr);
  const std::vector<std::string> expected = {
      "RosterData_FixUpPointers",           "GameMode_ResetLeagueDate",
      "RosterRecord_InitLeagueStats",    "RosterRecord_PrepareTeams",
      "RosterData_RebuildPlayerStatFreeList", "RosterData_RebuildTeamStatFreeList",
      "RosterData_RebuildCoachStatFreeList", "RosterRecord_ApplyLineupTable",
      "RosterData_RebuildHistorySummary"};
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(g_arena_during, 1);
  EXPECT_EQ(g_arena, 0);
  EXPECT_EQ(RosterRecord_IsTeamMarkSuppressed(), 0);
  // The rebuild set the league date and the match teams (ids 17 and 10).
  EXPECT_EQ(GameMode_GetLeagueDate(), RosterData_MakeDate(2011, 6, 1, 11, 59));
  ASSERT_NE(GameMode_GetHomeTeam(), nullptr);
  EXPECT_EQ(GameMode_GetHomeTeam()->team_id, 17);
  EXPECT_EQ(GameMode_GetAwayTeam()->team_id, 10);
  EXPECT_EQ(GameMode_GetSavedHomeTeam(), GameMode_GetHomeTeam());
  EXPECT_EQ(static_cast<void*>(GameMode_GetVenue()), static_cast<void*>(GameMode_GetHomeTeam()->arena.get()));
  EXPECT_GE(GameMode_GetHomeUniform(), 0);
  g_steps = nullptr;
}

// ------------------------------------------------------------ packages

// Package files under a device prefix, in the address window.
struct FILES {
  alignas(4) uint8_t table[12 * 16];
  KZMEMORYFILEDEVICE device;
  std::vector<std::pair<void*, uint64_t>> pages;
  explicit FILES(const char* prefix) {
    KZMEMORYFILEDEVICE_MOUNT record{KZMEMORYFILEDEVICE_MOUNT_MAGIC, Util_HashString(prefix, KZHASH_NO_LIMIT),
                                    nullptr, table, sizeof table};
    device.Mount(&record);
    File_GetFileSystem().RegisterDevice(&device);
  }
  ~FILES() {
    File_GetFileSystem().UnregisterDevice(&device);
    device.RemoveAllFiles();
    for (auto& p : pages) Window_FreePages(p.first, p.second);
  }
  void Add(const char* name, const std::vector<uint8_t>& bytes) {
    void* p = Window_AllocPages(bytes.size(), 1);
    ASSERT_NE(p, nullptr);
    std::memcpy(p, bytes.data(), bytes.size());
    pages.push_back({p, bytes.size()});
    ASSERT_TRUE(device.AddFile(Util_HashString(name, KZHASH_NO_LIMIT), p, static_cast<uint32_t>(bytes.size())));
  }
};

struct LOG_LINE {
  int32_t line;
  std::string level, message;
};
std::vector<LOG_LINE>* g_log = nullptr;
int32_t g_paused = 0;
int32_t g_max_paused = 0;

class RosterReset : public roster_fixture::ROSTER_TEST {
 protected:
  FILES packages{"pkgmem:"};
  FILES shipped{"NO_SYNC_SERVICE:"};
  std::vector<LOG_LINE> log;
  void SetUp() override {
    ROSTER_TEST::SetUp();
    test_support::ResetResourceRegistry();
    Loading_GetService().Init();
    ASSERT_TRUE(Loading_GetService().manager.bound);
    RosterData_Init();  // the handlers join the registry's list
    g_log = &log;
    g_paused = g_max_paused = 0;
    ROSTERDATA_SERVICES s = {};
    s.log_line = [](const char*, int32_t line, const char* level, const char* message) {
      g_log->push_back({line, level, message});
    };
    s.pause_sync = [] { g_max_paused = ++g_paused; };
    s.resume_sync = [] { --g_paused; };
    RosterData_SetServices(&s);
  }
  void TearDown() override {
    Loading_GetService().WaitForAll();
    RosterData_SetServices(nullptr);
    g_log = nullptr;
  }
  bool Logged(int32_t line) const {
    for (const LOG_LINE& l : log)
      if (l.line == line) return true;
    return false;
  }
};

TEST_F(RosterReset, AGoodPackageInstallsWithoutTheFallbackAndTheContextIsUnloadedAfterTheLoad) {
  packages.Add("roster.iff", RosterWriter_BuildPackage(DefaultBlob()));
  // No dialog service: the reset waits for the loading service itself.
  RosterData_Reset(nullptr, u"pkgmem:roster.iff");
  EXPECT_EQ(RosterData_IsLoaded(), 1);
  ASSERT_NE(RosterData_GetInstalled(), nullptr);
  EXPECT_EQ(Saved(), RosterWriter_SavedForm(DefaultBlob()));
  EXPECT_TRUE(Logged(1278));
  EXPECT_TRUE(Logged(1283));  // nothing is cached: the CRC is reset
  EXPECT_FALSE(Logged(1293));
  EXPECT_EQ(RosterData_GetRosterCrc(), 0u);
  EXPECT_EQ(g_max_paused, 1);
  EXPECT_EQ(g_paused, 0);
  EXPECT_EQ(Util_FindContext(&Util_GetResourceRegistry().contexts, ROSTERDATA_CONTEXT_HASH), nullptr);
  ASSERT_NE(GameMode_GetHomeTeam(), nullptr);
  EXPECT_EQ(GameMode_GetHomeTeam()->team_id, 17);
}

TEST_F(RosterReset, ADamagedOrShortRosterFallsBackToTheShippedOne) {
  std::vector<uint8_t> damaged = DefaultBlob();
  Store32(&damaged, 12 * ROSTER_TABLE_TEAMS, 0xFFFFFFFFu);
  const std::vector<uint8_t> short_blob(DefaultBlob().begin(), DefaultBlob().begin() + 100000);
  shipped.Add("roster.iff", RosterWriter_BuildPackage(DefaultBlob()));
  packages.Add("damaged.iff", RosterWriter_BuildPackage(damaged));
  packages.Add("short.iff", RosterWriter_BuildPackage(short_blob));
  for (const char16_t* path : {u"pkgmem:damaged.iff", u"pkgmem:short.iff"}) {
    log.clear();
    RosterData_Init();
    RosterData_Reset(nullptr, path);
    EXPECT_TRUE(Logged(1293));
    EXPECT_EQ(RosterData_IsLoaded(), 1) << RosterData_GetLastError();
    EXPECT_EQ(Saved(), RosterWriter_SavedForm(DefaultBlob()));
  }
  // The shipped roster directly.
  RosterData_Init();
  RosterData_ResetToDefault();
  EXPECT_EQ(RosterData_IsLoaded(), 1);
}

TEST_F(RosterReset, ADeltaItemIsAcceptedAndNeverChangesTheInstalledRoster) {
  std::vector<uint8_t> other = DefaultBlob();
  Store32(&other, Row(other, ROSTER_TABLE_INFO, 0), 0);  // differs from the default
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  block.data = other;
  d.blocks.push_back(block);
  PACKAGE_WRITER_ITEM item;
  item.name_hash = 1;
  item.type_hash = ROSTERDELTADATA_TYPE_HASH;
  item.offsets = {0};
  d.items.push_back(item);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(PackageWriter_Build(d, &bytes));
  packages.Add("delta.iff", bytes);
  shipped.Add("roster.iff", RosterWriter_BuildPackage(DefaultBlob()));
  // The package holds no roster item: the shipped roster is installed, and
  // the delta's image is not.
  RosterData_Reset(nullptr, u"pkgmem:delta.iff");
  EXPECT_TRUE(Logged(1293));
  EXPECT_EQ(Saved(), RosterWriter_SavedForm(DefaultBlob()));
}

// The layout signature of each of the 40 tables, as the format gives them.
constexpr uint32_t kSignatures[ROSTERDATA_TABLE_COUNT] = {
    0xb5f7e410, 0xdabaa4d3, 0x34e461d9, 0x34e461d9, 0x34e461d9, 0x34e461d9, 0x34e461d9, 0x34e461d9,
    0xb264d789, 0x97339d99, 0x45e6c0d5, 0x352f4ae3, 0x7fffee10, 0x7fffee10, 0x7fffee10, 0x7fffee10,
    0x7fffee10, 0x7a5de4f7, 0x25c87228, 0xb0689dec, 0x4a606a02, 0x51c2699b, 0x054f30a1, 0x054f30a1,
    0x87afec79, 0x2d78541d, 0x878049d8, 0x47d9f037, 0x47d9f037, 0x47d9f037, 0x47d9f037, 0x47d9f037,
    0xfc1c866e, 0x14f41517, 0x686c5045, 0xcfb295e8, 0x6efeec17, 0x4d689009, 0xb093c927, 0x95d6a9c5};

// The shipped package carries every table's signature, the empty tables'
// too, and saving the bound roster keeps them. A roster written when the
// empty tables carried 0 still binds and saves back unchanged: the
// signatures are stored, never checked.
TEST_F(RosterReset, EveryTableCarriesItsSignatureAndARosterWithoutThemStillLoads) {
  int32_t empty = 0;
  for (int32_t t = 0; t < ROSTERDATA_TABLE_COUNT; ++t) {
    EXPECT_EQ(Load32(DefaultBlob(), 12 * t + 8), kSignatures[t]) << t;
    if (Load32(DefaultBlob(), 12 * t) == 0) ++empty;
  }
  EXPECT_EQ(empty, 16);  // the play books hold rows
  std::vector<uint8_t> before = DefaultBlob();
  for (int32_t t = 0; t < ROSTERDATA_TABLE_COUNT; ++t)
    if (Load32(before, 12 * t) == 0) Store32(&before, 12 * t + 8, 0);
  packages.Add("roster.iff", RosterWriter_BuildPackage(DefaultBlob()));
  packages.Add("before.iff", RosterWriter_BuildPackage(before));

  RosterData_Reset(nullptr, u"pkgmem:roster.iff");
  ASSERT_EQ(RosterData_IsLoaded(), 1) << RosterData_GetLastError();
  const std::vector<uint8_t> saved = Saved();
  ASSERT_EQ(saved.size(), ROSTERDATA_SIZE + 4);
  for (int32_t t = 0; t < ROSTERDATA_TABLE_COUNT; ++t) EXPECT_EQ(Load32(saved, 4 + 12 * t + 8), kSignatures[t]) << t;

  log.clear();
  RosterData_Init();
  RosterData_Reset(nullptr, u"pkgmem:before.iff");
  EXPECT_FALSE(Logged(1293));
  ASSERT_EQ(RosterData_IsLoaded(), 1) << RosterData_GetLastError();
  EXPECT_EQ(Saved(), RosterWriter_SavedForm(before));
  EXPECT_EQ(RosterData_GetTeamCount(), 42);
  RosterData_Init();
  ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(before).data(), 1), 1) << RosterData_GetLastError();
  EXPECT_EQ(Saved(), RosterWriter_SavedForm(before));
}

}  // namespace roster_blob_test
