// The match frame keeps the living season's live feed going: a feed whose
// download finished during the match is taken in and its package let go in
// that frame, and one still loading waits for a later frame.
#include <gtest/gtest.h>

#include "league/game_mode/season/living_season.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "tests/support/match_fixture.h"
#include "ui/menu/menu_process.h"

namespace living_season_frame_test {
namespace {
int32_t g_package_state = 0;
int32_t g_unloads = 0;
int32_t g_package = 0;
}  // namespace

class LIVING_SEASON_FRAME : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    saved = GameMode_GetLivingServices();
    GameMode_InitLivingSeason();
    g_package_state = 0;
    g_unloads = 0;
    GAMEMODE_LIVING_SERVICES s{};
    s.get_download_version = [](const char*, uint32_t* version) {
      *version = 9;
      return 1;
    };
    s.load_package = [](const char*, GAMEMODE_SHARED_CACHE*) -> void* { return &g_package; };
    s.get_package_state = [](void*) { return g_package_state; };
    s.unload_package = [](void* p) { g_unloads += p == &g_package ? 1 : 100; };
    GameMode_SetLivingServices(&s);
    services = Match_EmptyWorld();
    Match_SetServices(&services);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1234, nullptr));
    process->frame_seconds = 1.0f / 60.0f;
    Main_StartMatch(1);
  }
  void TearDown() override {
    Main_EndMatch();
    Match_SetServices(nullptr);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    GameMode_InitLivingSeason();
    GameMode_SetLivingServices(&saved);
    GAME_START_TEST::TearDown();
  }
  GAMEMODE_LIVING_SERVICES saved{};
  MATCH_SERVICES services{};
  MENU_PROCESS* process = nullptr;
};

TEST_F(LIVING_SEASON_FRAME, AFeedThatArrivesDuringTheMatchIsTakenInByTheFrame) {
  GameMode_LoadLiveFeed(nullptr);
  ASSERT_EQ(GameMode_IsLiveFeedIdle(), 0);
  Main_UpdateMatch(process);
  EXPECT_EQ(GameMode_IsLiveFeedIdle(), 0) << "still loading: the feed waits";
  EXPECT_EQ(g_unloads, 0);
  g_package_state = 1;
  Main_UpdateMatch(process);
  EXPECT_EQ(GameMode_IsLiveFeedIdle(), 1);
  EXPECT_EQ(g_unloads, 1) << "the package is let go once";
  EXPECT_EQ(GameMode_GetLivingWords().live_feed_version, 9u);
  Main_UpdateMatch(process);
  EXPECT_EQ(g_unloads, 1);
}

}  // namespace living_season_frame_test
