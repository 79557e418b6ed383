#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/season/living_season.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace living_season_test {

using roster_fixture::ROSTER_TEST;

// The world the living season talks to, set per test.
struct WORLD {
  int32_t sync_running = 0;
  int32_t sync_done = 1;
  int32_t download = 1;  // "kavtoday.iff" downloaded
  uint32_t version = 7;
  int32_t package_state = 1;
  uint32_t item_version = GAMEMODE_LIVING_DATA_VERSION;
  int32_t import_ok = 1;
  int32_t cancel_slot = -1;
  int32_t loads = 0;
  int32_t recorded = 0;
  int32_t package = 0;  // stands for the loaded package
};
WORLD world;

uint32_t Day(int32_t day) { return RosterData_MakeDate(2010, 10, day, 0, 0); }

int32_t ImportTwoDays(SCHEDULE* schedule, const void*, uint32_t, uint32_t* data_date) {
  // Day 3: teams 0 v 1 and 2 v 3; day 4: 1 v 0, already final.
  const int32_t teams[3][2] = {{0, 1}, {2, 3}, {1, 0}};
  for (int32_t i = 0; i < 3; ++i) {
    uint32_t date = i < 2 ? Day(3) : Day(4);
    RosterData_SetDateTime(&date, 19, 30);
    SCHEDULE_GAME* g = RosterData_InsertGame(schedule, date);
    RosterData_SetGameTeam0(g, RosterData_GetTeam(teams[i][0]));
    RosterData_SetGameTeam1(g, RosterData_GetTeam(teams[i][1]));
    RosterData_SetGamePeriodScore(g, 0, 0, 20 + i);
    if (!world.import_ok) return 0;  // fails half-way
  }
  RosterData_MarkGamePlayed(&schedule->list.games[2], 0);
  RosterData_SetGameStatus(&schedule->list.games[2], 2);
  *data_date = Day(3);
  return 1;
}

GAMEMODE_LIVING_SERVICES Services() {
  GAMEMODE_LIVING_SERVICES s = {};
  s.is_sync_running = [] { return world.sync_running; };
  s.is_sync_done = [] { return world.sync_done; };
  s.get_download_version = [](const char*, uint32_t* v) {
    *v = world.version;
    return world.download;
  };
  s.is_service_reachable = [] { return 1; };
  s.is_download_complete = [] { return world.download; };
  s.take_cancel_press = [](int32_t slot) { return slot == world.cancel_slot ? 1 : 0; };
  s.load_package = [](const char*, GAMEMODE_SHARED_CACHE*) -> void* {
    ++world.loads;
    return &world.package;
  };
  s.get_package_state = [](void*) { return world.package_state; };
  s.find_package_item = [](void*, int32_t item, uint32_t* size) -> const void* {
    static const uint8_t data[16] = {};
    *size = item == GAMEMODE_LIVING_ITEM_DATA ? sizeof data : 4;
    return item == GAMEMODE_LIVING_ITEM_DATA ? static_cast<const void*>(data) : &world.item_version;
  };
  s.import_living_data = ImportTwoDays;
  s.record_game = [](SCHEDULE*, SCHEDULE_GAME*) { ++world.recorded; };
  return s;
}

class LivingSeason : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    RosterData_SetScheduleServices(nullptr);
    RosterData_SetScheduleStoreCalls(nullptr);
    static const bool started = [] {
      RosterData_InitScheduleModule();
      return true;
    }();
    (void)started;
    RosterData_ClearSchedule(nullptr);
    world = WORLD{};
    GameMode_InitLivingSeason();
    const GAMEMODE_LIVING_SERVICES s = Services();
    GameMode_SetLivingServices(&s);
    GameMode_EnableLivingSeason();
    GameMode_EnsureLivingSchedule();
    ASSERT_NE(GameMode_GetLivingSchedule(), nullptr);
  }
  void TearDown() override {
    GameMode_InitLivingSeason();
    GameMode_SetLivingServices(nullptr);
    ROSTER_TEST::TearDown();
  }
  // Steps the machine at 60 frames a second until the dialog closes.
  static int32_t RunMachine(float seconds_limit = 200.0f) {
    for (float t = 0; t < seconds_limit; t += 1.0f / 60.0f)
      if (GameMode_StepLivingSeasonLoad(1.0f / 60.0f)) return GameMode_GetLivingLoadResult();
    return -1;
  }
};

TEST_F(LivingSeason, StartsEmptyWithoutServices) {
  GameMode_InitLivingSeason();
  GameMode_SetLivingServices(nullptr);
  EXPECT_EQ(GameMode_GetLivingSchedule(), nullptr);
  EXPECT_EQ(GameMode_IsLivingSeasonGame(), 0);
  EXPECT_EQ(GameMode_IsLiveFeedIdle(), 1);
  GameMode_EnableLivingSeason();
  GameMode_EnsureLivingSchedule();
  EXPECT_EQ(GameMode_IsLivingSeasonAvailable(), 0) << "no sync service, no download";
  EXPECT_EQ(GameMode_LoadLivingSeason(nullptr, 1), 0);
  EXPECT_EQ(GameMode_PrepareLivingSeasonGame(), nullptr);
}

TEST_F(LivingSeason, MachineEndsOnMissingDownloadWaitAndCancel) {
  struct CASE {
    const char* what;
    int32_t download, sync_running, cancel_slot;
    int32_t result;
    float at_least, at_most;  // seconds until the dialog closes
  } cases[] = {
      {"missing download", 0, 0, -1, GAMEMODE_LIVING_FAILED, 1.0f, 1.1f},
      {"sync never ends", 1, 1, -1, GAMEMODE_LIVING_FAILED, 120.0f, 120.6f},
      {"cancel while waiting", 1, 1, 9, GAMEMODE_LIVING_CANCELLED, 3.0f, 3.6f},
  };
  for (const CASE& c : cases) {
    world.download = c.download;
    world.sync_running = c.sync_running;
    world.sync_done = !c.sync_running;
    world.cancel_slot = c.cancel_slot;
    int32_t frames = 0;
    int32_t saw_waiting = 0;
    while (!GameMode_StepLivingSeasonLoad(1.0f / 60.0f) && frames < 60 * 200) {
      ++frames;
      saw_waiting |= GameMode_IsLivingWaitingText();
      if (GameMode_IsLivingWaitingText()) {
        EXPECT_EQ(GameMode_GetLivingTokenText(), GAMEMODE_LIVING_TEXT_WAITING);
      }
    }
    const float seconds = static_cast<float>(frames + 1) / 60.0f;
    EXPECT_EQ(GameMode_GetLivingLoadResult(), c.result) << c.what;
    EXPECT_GE(seconds, c.at_least) << c.what;
    EXPECT_LE(seconds, c.at_most) << c.what;
    EXPECT_EQ(saw_waiting, c.sync_running) << c.what;
    EXPECT_EQ(GameMode_GetLivingLoadState(), 1) << c.what << ": the machine resets";
    EXPECT_EQ(GameMode_GetLivingTokenText(),
              c.result == GAMEMODE_LIVING_FAILED ? GAMEMODE_LIVING_TEXT_FAILED : 0u) << c.what;
    EXPECT_EQ(world.loads, 0) << c.what;
  }
}

TEST_F(LivingSeason, WithoutTheImportTheLoadFailsAndKeepsTheOldData) {
  ASSERT_EQ(GameMode_LoadLivingSeason(nullptr, 0), 1);
  const int32_t games = RosterData_GetGameCount(&GameMode_GetLivingSchedule()->list);
  ASSERT_EQ(games, 3);
  struct CASE {
    const char* what;
    int32_t import_ok, package_state;
    uint32_t item_version;
  } cases[] = {{"no import", 0, 1, 2}, {"package failed", 1, -1, 2}, {"version 3", 1, 1, 3}};
  for (const CASE& c : cases) {
    world.import_ok = c.import_ok;
    world.package_state = c.package_state;
    world.item_version = c.item_version;
    EXPECT_EQ(GameMode_LoadLivingSeason(nullptr, 1), 0) << c.what;
    EXPECT_EQ(GameMode_GetLivingLoadResult(), GAMEMODE_LIVING_FAILED) << c.what;
    EXPECT_EQ(GameMode_IsLivingSeasonLoaded(), 1) << c.what;
    EXPECT_EQ(RosterData_GetGameCount(&GameMode_GetLivingSchedule()->list), games) << c.what;
  }
  GAMEMODE_LIVING_SERVICES s = Services();
  s.import_living_data = nullptr;
  GameMode_SetLivingServices(&s);
  EXPECT_EQ(GameMode_LoadLivingSeason(nullptr, 1), 0);
  EXPECT_EQ(GameMode_GetLivingLoadResult(), GAMEMODE_LIVING_FAILED);
  EXPECT_EQ(RosterData_GetSchedule(), nullptr) << "the living schedule is uninstalled again";
}

TEST_F(LivingSeason, LoadsOnceAndAForcedLoadReloads) {
  ASSERT_EQ(GameMode_LoadLivingSeason(nullptr, 0), 1);
  EXPECT_EQ(GameMode_GetLivingLoadResult(), GAMEMODE_LIVING_OK);
  EXPECT_EQ(GameMode_GetLivingTokenText(), GAMEMODE_LIVING_TEXT_LOADED);
  EXPECT_EQ(world.loads, 1);
  EXPECT_EQ(world.recorded, 3) << "every game imported into the statistics";
  EXPECT_EQ(GameMode_GetLivingWords().data_version, 7u);
  EXPECT_EQ(GameMode_GetLivingDate(), Day(3));
  EXPECT_EQ(GameMode_IsLivingDataCurrent(), 1);

  EXPECT_EQ(GameMode_LoadLivingSeason(nullptr, 0), 1);
  EXPECT_EQ(world.loads, 1) << "current data are not loaded again";
  EXPECT_EQ(GameMode_LoadLivingSeason(nullptr, 1), 1);
  EXPECT_EQ(world.loads, 2) << "a forced load reloads";
  EXPECT_EQ(RosterData_GetGameCount(&GameMode_GetLivingSchedule()->list), 3) << "reset before the import";

  world.version = 8;
  EXPECT_EQ(GameMode_IsLivingDataCurrent(), 0);
  EXPECT_EQ(GameMode_LoadLivingSeason(nullptr, 0), 1);
  EXPECT_EQ(world.loads, 3) << "a newer download is loaded";
}

TEST_F(LivingSeason, SaveBlockRoundTripsAndRefusesDamage) {
  ASSERT_EQ(GameMode_LoadLivingSeason(nullptr, 0), 1);
  const uint32_t size = GameMode_GetLivingSaveSize();
  EXPECT_EQ(size, GAMEMODE_LIVING_SAVE_HEAD + GameMode_GetLivingSchedule()->size);
  std::vector<uint8_t> saved(size);
  ASSERT_EQ(GameMode_WriteLivingSave(saved.data()), size);

  GameMode_InitLivingSeason();
  GameMode_EnableLivingSeason();
  ASSERT_EQ(GameMode_ReadLivingSave(saved.data(), size), 1);
  EXPECT_EQ(GameMode_IsLivingSeasonLoaded(), 1);
  EXPECT_EQ(GameMode_GetLivingDate(), Day(3));
  std::vector<uint8_t> again(size);
  GameMode_WriteLivingSave(again.data());
  EXPECT_EQ(again, saved);

  std::vector<uint8_t> damaged = saved;
  const uint32_t count_at = GAMEMODE_LIVING_SAVE_HEAD + offsetof(SCHEDULE, list) + offsetof(SCHEDULE_GAME_LIST, count);
  const uint32_t huge = 100000;
  std::memcpy(damaged.data() + count_at, &huge, 4);
  std::memset(damaged.data(), 0xee, GAMEMODE_LIVING_SAVE_HEAD);
  EXPECT_EQ(GameMode_ReadLivingSave(damaged.data(), size), 0);
  EXPECT_EQ(GameMode_ReadLivingSave(saved.data(), size - 8), 0) << "short block";
  EXPECT_EQ(GameMode_ReadLivingSave(saved.data(), 3), 0);
  GameMode_WriteLivingSave(again.data());
  EXPECT_EQ(again, saved) << "a refused block changes nothing";
}

TEST_F(LivingSeason, LivingGameLeavesTheRecordAsItWas) {
  ASSERT_EQ(GameMode_LoadLivingSeason(nullptr, 0), 1);
  SCHEDULE* league = RosterData_AllocSchedule(nullptr, {4, 2, 2, 1, 1});
  ASSERT_NE(league, nullptr);
  RosterData_SetSchedule(league);
  GameMode_SetHomeTeam(RosterData_GetTeam(1));
  GameMode_SetAwayTeam(RosterData_GetTeam(0));

  SCHEDULE_GAME* real = GameMode_GetLivingGameOfDay(Day(3), 0);
  const SCHEDULE_GAME before = *real;
  SCHEDULE_GAME* play = GameMode_PrepareLivingSeasonGame();
  ASSERT_NE(play, nullptr);
  EXPECT_NE(play, real) << "a copy";
  EXPECT_TRUE(RosterData_IsHomeTeam(play, RosterData_GetTeam(1))) << "the selected sides";

  GameMode_InstallLivingSeasonGame(play);
  EXPECT_EQ(GameMode_IsLivingSeasonGame(), 1);
  EXPECT_EQ(RosterData_GetSchedule(), GameMode_GetLivingSchedule());
  EXPECT_EQ(RosterData_GetCurrentScheduledGame(), real);
  RosterData_PushWriteLock(0);
  RosterData_SetGamePeriodScore(real, 1, 2, 33);  // the match plays on the real record
  RosterData_SetGameStatus(real, 2);
  RosterData_PopWriteLock();

  GameMode_RestoreAfterLivingSeasonGame();
  EXPECT_EQ(std::memcmp(real, &before, sizeof before), 0);
  EXPECT_EQ(GameMode_IsLivingSeasonGame(), 0);
  EXPECT_EQ(RosterData_GetSchedule(), league) << "the league's schedule is back";
  RosterData_ClearSchedule(nullptr);
  RosterData_FreeSchedule(league);

  GameMode_SetHomeTeam(RosterData_GetTeam(2));
  GameMode_SetAwayTeam(RosterData_GetTeam(1));
  EXPECT_EQ(GameMode_PrepareLivingSeasonGame(), nullptr) << "no game of these two that day";
}

TEST_F(LivingSeason, ReleasedScheduleIsMadeAgainAfterTheMatch) {
  GameMode_ReleaseLivingSchedule();
  EXPECT_EQ(GameMode_GetLivingSchedule(), nullptr);
  EXPECT_EQ(GameMode_GetLivingFirstGame(), nullptr);
  EXPECT_EQ(GameMode_CountLivingGamesOfDay(Day(3)), 0);
  RosterData_PushWriteLock(1);
  GameMode_RestoreAfterLivingSeasonGame();
  RosterData_PopWriteLock();
  EXPECT_NE(GameMode_GetLivingSchedule(), nullptr);
}

}  // namespace living_season_test
