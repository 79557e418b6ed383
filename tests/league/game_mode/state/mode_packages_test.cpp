#include "league/game_mode/state/mode_packages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/hooks.h"
#include "engine/file/file_system.h"
#include "engine/file/memory_device.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/resource_registry.h"
#include "engine/thread/thread.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/songs/song_key_writer.h"

namespace mode_packages_test {

std::vector<std::string> calls;
int32_t profile_roster_ok = 1;
int32_t song_error = 0;
int32_t restore_ok = 1;
int32_t career_flag = 0;

const GAMEMODE_PACKAGE_SERVICES kServices = [] {
  GAMEMODE_PACKAGE_SERVICES s{};
  s.get_main_process = [] { return static_cast<void*>(&calls); };
  s.release_dynamic_textures = [] { calls.push_back("release textures"); };
  s.open_standard_popup = [](void*) { calls.push_back("popup"); };
  s.reset_franchise_screens = [] { calls.push_back("reset screens"); };
  s.load_profile_roster = [](void*) { return profile_roster_ok; };
  s.is_career_flag_set = [] { return career_flag; };
  s.set_historic_game_type = [](int32_t year) { calls.push_back("historic rules " + std::to_string(year)); };
  s.return_to_match_loading = [](void*) { calls.push_back("match loading"); };
  s.is_song_valid = [](int32_t song) { return song == 4 ? 1 : 0; };
  s.start_song = [](void*, int32_t song) {
    calls.push_back("song " + std::to_string(song));
    return song_error;
  };
  s.send_franchise_repair_request = [] {
    calls.push_back("repair");
    return 0;
  };
  s.is_drill_flag100_clear = [] { return 1; };
  return s;
}();

// Files on a memory device made the default device while a test runs.
struct DEFAULT_FILES {
  package_test::PACKAGE_FILES files;
  KZFILEDEVICE* previous = File_GetFileSystem().GetDefaultDevice();
  DEFAULT_FILES() { File_GetFileSystem().SetDefaultDevice(&files.device); }
  ~DEFAULT_FILES() { File_GetFileSystem().SetDefaultDevice(previous); }
};

class ModePackages : public roster_fixture::ROSTER_TEST {
 protected:
  DEFAULT_FILES files;
  package_test::TEST_HANDLER handler;
  LOADING_THREAD& loading = Loading_GetService();

  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    test_support::ResetResourceRegistry();
    loading.Init();
    Util_RegisterResourceHandler(&handler);
    calls.clear();
    profile_roster_ok = 1;
    song_error = 0;
    restore_ok = 1;
    career_flag = 0;
    GameMode_SetPackageServices(&kServices);
    GameMode_ClearLeagueHeader();
    // Other suites enter modes too; the states live for the program run.
    GameMode_UnloadGameModePackage();
    Settle();
    if (RosterData_HasSchedule()) RosterData_FreeSchedule(nullptr);
    GameMode_SetFranchisePackageState(0);
    GameMode_SetCareerPackageState(0);
  }
  void TearDown() override {
    GameMode_SetLeagueMode(0);
    GameMode_UnloadGameModePackage();
    // The franchise engine would unload its own packages; here nobody does.
    for (uint32_t hash : {FRANCHISE_CONTEXT_HASH, FRANCHISE_UI_CONTEXT_HASH, CAREERMODE_CONTEXT_HASH,
                          CAREER_UI_CONTEXT_HASH})
      if (GameMode_GetPackageContext(hash)->IsLinked()) loading.UnloadContext(GameMode_GetPackageContext(hash), nullptr, 0);
    Settle();
    GameMode_SetFranchisePackageState(0);
    GameMode_SetCareerPackageState(0);
    if (RosterData_HasSchedule()) RosterData_FreeSchedule(nullptr);
    GameMode_SetPackageServices(nullptr);
    handler.Unlink();
    RosterData_ClearWriteLocks();
  }
  // Runs completions until the loading thread has nothing left, however
  // long a loaded machine keeps the worker from its files.
  void Settle() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!loading.IsIdle() && std::chrono::steady_clock::now() < end) {
      KZLIBRARY::RunUpdateFunctions();
      KZTHREAD_PLATFORM::Yield();
    }
    ASSERT_TRUE(loading.IsIdle());
  }
  void AddPackage(const char* name) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.allocator_kind = package_test::kPermanentKind;
    b.data = package_test::Bytes(64, 1);
    d.blocks.push_back(b);
    d.items.push_back(package_test::Item(package_test::Hash(name), package_test::kType, {0}));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(PackageWriter_Build(d, &bytes));
    files.files.Add(name, bytes);
  }
  int Count(const std::string& call) { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

TEST_F(ModePackages, FranchiseEnteredTwiceLoadsOnceAndOnlyShowsThePopupAgain) {
  AddPackage("franchise.iff");
  AddPackage("Velko_Franchise.iff");
  AddPackage("gamemode.iff");
  GameMode_SetLeagueMode(1);  // the header's own load step, with the popup
  EXPECT_EQ(GameMode_GetFranchisePackageState(), 1);
  EXPECT_EQ(GameMode_GetGameModePackageState(), 1);
  EXPECT_TRUE(RosterData_HasSchedule()) << "the game-mode package brings the schedule";
  Settle();
  EXPECT_EQ(GameMode_GetGameModePackageState(), 2);
  GameMode_LoadModeResources(1);
  GameMode_LoadModeResources(0);
  Settle();
  EXPECT_EQ(Count("reset screens"), 1);
  EXPECT_EQ(Count("release textures"), 1);
  EXPECT_EQ(Count("popup"), 2) << "the first entry and the second that asked for it";
  EXPECT_EQ(handler.bound.size(), 3u) << "three packages, each bound once";
  EXPECT_TRUE(GameMode_GetPackageContext(GAMEMODE_CONTEXT_HASH)->IsLinked());

  GameMode_UnloadGameModePackage();
  Settle();
  EXPECT_EQ(GameMode_GetGameModePackageState(), 0);
  EXPECT_FALSE(RosterData_HasSchedule());
  EXPECT_FALSE(GameMode_GetPackageContext(GAMEMODE_CONTEXT_HASH)->IsLinked());
}

TEST_F(ModePackages, AFailedGameModePackageIsQueuedAgain) {
  files.files.Add("gamemode.iff", {1, 2, 3, 4});  // not a package
  GameMode_LoadGameModePackage();
  EXPECT_EQ(GameMode_GetGameModePackageState(), 1);
  GameMode_LoadGameModePackage();  // queued already: nothing
  Settle();
  EXPECT_EQ(GameMode_GetGameModePackageState(), 0);

  AddPackage("gamemode.iff");
  GameMode_LoadGameModePackage();
  EXPECT_EQ(GameMode_GetGameModePackageState(), 1);
  Settle();
  EXPECT_EQ(GameMode_GetGameModePackageState(), 2);
}

TEST_F(ModePackages, BracketModeInstallsAndRemovesItsSchedule) {
  GameMode_SetLeagueMode(2);
  ASSERT_TRUE(RosterData_HasSchedule());
  SCHEDULE* installed = RosterData_GetSchedule();
  GameMode_LoadModeResources(0);
  EXPECT_EQ(RosterData_GetSchedule(), installed) << "one schedule only";
  GameMode_UnloadModeResources();
  EXPECT_FALSE(RosterData_HasSchedule());
}

TEST_F(ModePackages, VenueWalksByKindNeverFindKindThirteen) {
  const int32_t count = RosterData_GetStadiumCount();
  ASSERT_GE(count, 4);
  auto set_kind = [](int32_t row, uint32_t kind) {
    STADIUMDATA* v = RosterData_GetStadium(row);
    v->word48 = (v->word48 & ~(0x1Fu << 17)) | kind << 17;
  };
  for (int32_t i = 0; i < count; ++i) set_kind(i, 13);
  EXPECT_EQ(GameMode_FindVenueOfKinds(0xFFFFFFFFu), nullptr) << "kind 13 maps to no bit";

  set_kind(1, 11);
  set_kind(3, 11);
  set_kind(2, 12);
  EXPECT_EQ(GameMode_FindVenueOfKinds(4096), RosterData_GetStadium(1)) << "kind 11 is bit 4096";
  EXPECT_EQ(GameMode_FindNextVenueOfKinds(RosterData_GetStadium(1), 4096), RosterData_GetStadium(3));
  EXPECT_EQ(GameMode_FindNextVenueOfKinds(RosterData_GetStadium(3), 4096), nullptr) << "no wrap to row 0";
  EXPECT_EQ(GameMode_FindVenueOfKinds(2048), RosterData_GetStadium(2)) << "kind 12 is bit 2048";
  const struct {
    int32_t kind;
    uint32_t bit;
  } kBits[] = {{0, 1}, {10, 1024}, {11, 4096}, {12, 2048}, {13, 0}, {14, 8192}, {15, 0}, {-1, 0}};
  for (const auto& c : kBits) EXPECT_EQ(GameMode_VenueKindBit(c.kind), c.bit) << c.kind;
}

TEST_F(ModePackages, StartupRosterWithTheProfileRosterSetsTheExhibitionPairing) {
  GameMode_LoadStartupRoster(&calls);
  TEAMDATA* home = RosterData_FindTeamById(17, nullptr);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(GameMode_GetHomeTeam(), home);
  EXPECT_EQ(GameMode_GetAwayTeam(), RosterData_FindTeamById(10, nullptr));
  EXPECT_EQ(GameMode_GetSavedHomeTeam(), home);
  EXPECT_EQ(GameMode_GetVenue(), home->arena.get());
}

TEST_F(ModePackages, HistoricStartNeedsBothTeamsThenPlaysTypeEightWithoutTheSchedule) {
  GameMode_SetLeagueMode(1);  // the game-mode package's schedule comes with it
  SCHEDULE* league_schedule = RosterData_GetSchedule();
  ASSERT_NE(league_schedule, nullptr);
  const int32_t situation = GameMode_GetMatchSituation();
  ASSERT_EQ(GameMode_SetHistoricGameIndex(1), 1);  // its teams are not in the roster
  GameMode_StartHistoricGame(&calls);
  EXPECT_EQ(GameMode_GetLeagueMode(), 1) << "a missing team starts nothing";
  EXPECT_EQ(GameMode_IsHistoricStarted(), 0);
  EXPECT_EQ(Count("match loading"), 0);

  TEAMDATA* home = RosterData_GetTeam(0);
  home->team_id = 584;  // matchup 0: 584 at 586, 1993
  RosterData_GetTeam(1)->team_id = 586;
  ASSERT_EQ(GameMode_SetHistoricGameIndex(0), 1);
  GameMode_StartHistoricGame(&calls);
  EXPECT_EQ(GameMode_IsHistoricStarted(), 1);
  EXPECT_EQ(GameMode_GetLeagueMode(), 0);
  EXPECT_EQ(GameMode_GetPlayType(), 8);
  EXPECT_EQ(GameMode_GetMatchSituation(), situation) << "no challenge column set";
  EXPECT_EQ(GameMode_GetHomeTeam(), home);
  EXPECT_EQ(GameMode_GetAwayTeam(), RosterData_GetTeam(1));
  EXPECT_EQ(GameMode_GetUserSide(0), 1);
  EXPECT_EQ(Count("historic rules 1993"), 1);
  EXPECT_EQ(Count("match loading"), 1);
  EXPECT_FALSE(RosterData_HasSchedule()) << "detached";
  RosterData_FreeSchedule(league_schedule);  // not freed by the start
}

TEST_F(ModePackages, ResumeAfterAMatchReturnsTheFirstError) {
  GameMode_SetLeagueMode(2);
  GameMode_SetLocalOptionA(1);
  song_error = 7;
  EXPECT_EQ(GameMode_ResumeLeagueAfterMatch(&calls), 7);
  EXPECT_EQ(Count("song 4"), 1);
  song_error = 0;
  EXPECT_EQ(GameMode_ResumeLeagueAfterMatch(&calls), 0) << "no slot parked: nothing to restore";
  EXPECT_EQ(Count("repair"), 0) << "no online franchise";
}

TEST_F(ModePackages, AnOnlineFranchiseResumesWithARepairRequestAndLeavesOutsideModeOne) {
  GameMode_EnterOnlineFranchise();
  ASSERT_NE(GameMode_GetOnlineFranchise(), nullptr);
  GameMode_SetLocalOptionA(1);
  GameMode_SetLeagueMode(2);
  EXPECT_EQ(GameMode_ResumeLeagueAfterMatch(&calls), 0);
  EXPECT_EQ(Count("song 4"), 0) << "no menu song in an online franchise";
  EXPECT_EQ(Count("repair"), 1);
  GameMode_LeaveOnlineFranchise();
  EXPECT_EQ(GameMode_GetOnlineFranchise(), nullptr);
}

TEST_F(ModePackages, ReturnToLeagueHandsTheFinishedMatchOver) {
  GameMode_SetLeagueMode(2);
  GameMode_SetLocalOptionA(1);
  GameMode_SetLeagueOptions01(1, 1);  // a finished match awaits
  GameMode_ProcessReturnToLeague(&calls, 1);
  EXPECT_EQ(Count("song 4"), 1) << "resumed once";
  EXPECT_EQ(GameMode_GetLeagueOption0(), 0);
  EXPECT_EQ(GameMode_GetLeagueOption1(), 0);
  EXPECT_EQ(GameMode_GetLeagueOption2(), 0) << "the match preparation cleared it again";

  calls.clear();
  GameMode_ProcessReturnToLeague(&calls, 0);
  EXPECT_EQ(Count("song 4"), 0) << "nothing awaits";
  GameMode_SetLeagueOption(1);
  GameMode_ProcessReturnToLeague(&calls, 0);
  EXPECT_EQ(GameMode_GetLeagueOption2(), 1) << "without the after-match step it stays";
}

TEST_F(ModePackages, ATrainingGameGivesItsSettingsBack) {
  const struct {
    int32_t third, during;
  } kCases[] = {{0, 1}, {2, 3}, {1, 1}, {5, 5}};
  for (const auto& c : kCases) {
    GameMode_SetTrainingSetting(0, 24);
    GameMode_SetTrainingSetting(1, 9);
    GameMode_SetTrainingSetting(2, c.third);
    GameMode_StartTrainingGame(0);
    EXPECT_EQ(GameMode_IsTrainingGameRunning(), 1);
    EXPECT_EQ(GameMode_GetTrainingSetting(0), 0);
    EXPECT_EQ(GameMode_GetTrainingSetting(1), 0);
    EXPECT_EQ(GameMode_GetTrainingSetting(2), c.during) << c.third;
    EXPECT_EQ(GameMode_GetTargetScore(), 15);
    GameMode_EndTrainingGame();
    EXPECT_EQ(GameMode_IsTrainingGameRunning(), 0);
    EXPECT_EQ(GameMode_GetTargetScore(), 21);
    EXPECT_EQ(GameMode_GetTrainingSetting(0), 24);
    EXPECT_EQ(GameMode_GetTrainingSetting(2), c.third);
  }
}

// The song tables know every third key of the default set.
const GAMEMODE_PACKAGE_SERVICES kSongServices = [] {
  GAMEMODE_PACKAGE_SERVICES s{};
  s.find_song = [](uint32_t key, int32_t* table, int32_t* entry, int32_t* id) {
    const std::vector<uint32_t> keys = SongKeyWriter_DefaultKeys();
    for (int32_t i = 0; i < GAMEMODE_SONG_LIST_ENTRIES; i += 3)
      if (keys[i] == key) {
        *table = i % 5;
        *entry = i;
        *id = 1000 + i;
        return 1;
      }
    return 0;
  };
  return s;
}();

TEST(ModePackageSongs, TheSongListEnablesTheKeysTheTablesKnow) {
  std::vector<uint8_t> file;
  ASSERT_EQ(SongKeyWriter_Build(SongKeyWriter_DefaultKeys(), &file), 1);
  EXPECT_EQ(SongKeyWriter_Build({1, 2, 3}, &file), 0) << "400 keys or none";
  ASSERT_EQ(SongKeyWriter_Build(SongKeyWriter_DefaultKeys(), &file), 1);
  ASSERT_EQ(GameMode_LoadSongKeys(file.data(), static_cast<uint32_t>(file.size())), 1);
  const uint32_t key7 = GameMode_GetSongKey(7);
  for (uint32_t cut : {0u, 8u, static_cast<uint32_t>(file.size() - 1)})
    EXPECT_EQ(GameMode_LoadSongKeys(file.data(), cut), 0) << cut;
  std::vector<uint8_t> bad = file;
  bad[0] ^= 1;
  EXPECT_EQ(GameMode_LoadSongKeys(bad.data(), static_cast<uint32_t>(bad.size())), 0);
  EXPECT_EQ(GameMode_GetSongKey(7), key7) << "a refused file keeps the keys";

  GameMode_SetPackageServices(nullptr);
  GameMode_GetSongList()->entries[4].word0 = 0xFFFFFFFFu;
  GameMode_ResetSongList();
  EXPECT_EQ(GameMode_GetSongList()->state, 6) << "no song tables: none found";
  EXPECT_EQ(GameMode_GetSongList()->entries[4].word0 & 1u, 0u);

  GameMode_SetPackageServices(&kSongServices);
  GameMode_ResetSongList();
  const GAMEMODE_SONG_LIST* list = GameMode_GetSongList();
  EXPECT_EQ(list->state, 5);
  EXPECT_EQ(list->entries[6].word0, 1u | (6u % 5) << 1 | 6u << 16);
  EXPECT_EQ(list->entries[6].song_id, 1006);
  EXPECT_EQ(list->entries[7].word0 & 1u, 0u);
  GameMode_SetPackageServices(nullptr);
}

}  // namespace mode_packages_test
