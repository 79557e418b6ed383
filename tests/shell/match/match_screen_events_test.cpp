// What the match screen's events reach by their call names: activation
// re-applies the controller profiles, deactivation stops the vibration and
// applies the keyboard settings, a drill's preparation runs its match-start
// hook, and leaving the screen restores the stadium detail level from the
// configuration. The match leaves the front end and its clean-up returns
// to it; its session holds a reference on the match cache until its
// content is unloaded.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/input/controller.h"
#include "engine/input/controller_config.h"
#include "frontend/packages/frontend_packages.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/shared_cache.h"
#include "shell/config/config.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "tests/support/match_fixture.h"
#include "ui/menu/menu_process.h"

namespace match_screen_events_test {
namespace {

struct STOP {
  int32_t port;
  uint16_t a, b;
  bool operator==(const STOP& o) const { return port == o.port && a == o.a && b == o.b; }
};
std::vector<STOP> g_sent;
int32_t g_starts = 0;
int32_t g_override = 0;

}  // namespace

class MATCH_SCREEN_EVENTS : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    g_sent.clear();
    g_starts = g_override = 0;
    services = Match_EmptyWorld();
    services.is_override_enabled = [] { return g_override; };
    Match_SetServices(&services);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1234, nullptr));
    mode = Controller_GetKeyboardMouseMode();
    stadium = GameMode_GetStadiumDetailLevel();
    config = Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_STADIUMLOD);
    std::memcpy(&keys, Controller_GetActiveKeyTable(), sizeof keys);
  }
  void TearDown() override {
    Main_EndMatch();
    CourtEval_SetDrillMatchStartHook(nullptr);
    GameMode_SetOverrideEnabled(0);
    Actor_SetRumbleServices(nullptr);
    Controller_InstallKeyTable(&keys);
    Controller_SetKeyboardMouseMode(mode);
    GameMode_SetStadiumDetailLevel(stadium);
    Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_STADIUMLOD, config);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    Match_SetServices(nullptr);
    GAME_START_TEST::TearDown();
  }
  MATCH_SERVICES services{};
  MENU_PROCESS* process = nullptr;
  int32_t mode = 0, stadium = 0, config = 0;
  CONTROLLER_CONFIG keys{};
};

TEST_F(MATCH_SCREEN_EVENTS, ActivationAndDeactivationReachTheControllers) {
  Controller_SetKeyboardMouseMode(0);
  Main_OnMatchScreenActivate();
  EXPECT_EQ(Controller_GetKeyboardMouseMode(), 1) << "every port's profile applied again";

  // Deactivation: the users' motors (slots 0 and 2 hold controllers) are
  // stopped and the default key table is back in use.
  static const ACTOR_RUMBLE_SERVICES rumble = {
      [](int32_t user) { return user == 0 || user == 2 ? 1 : 0; },
      [](int32_t port, uint16_t a, uint16_t b) { g_sent.push_back({port, a, b}); },
  };
  Actor_SetRumbleServices(&rumble);
  CONTROLLER_CONFIG preset{}, standard{};
  Controller_BuildKeyPreset(CONTROLLER_KEY_PRESET_B, &preset);
  Controller_BuildKeyPreset(CONTROLLER_KEY_PRESET_DEFAULT, &standard);
  ASSERT_NE(std::memcmp(&preset, &standard, sizeof preset), 0);
  Controller_InstallKeyTable(&preset);
  Controller_SetKeyboardMouseMode(0);
  Main_OnMatchScreenDeactivate();
  EXPECT_EQ(g_sent, (std::vector<STOP>{{0, 0, 0}, {2, 0, 0}}));
  EXPECT_EQ(std::memcmp(Controller_GetActiveKeyTable(), &standard, sizeof standard), 0);
  EXPECT_EQ(Controller_GetKeyboardMouseMode(), 1);
}

// The preparation runs the drill's match-start hook only with the world's
// override switch on and drill mode on.
TEST_F(MATCH_SCREEN_EVENTS, ADrillsPreparationRunsItsMatchStartHook) {
  CourtEval_SetDrillMatchStartHook([] { ++g_starts; });
  struct CASE {
    int32_t world_override, drill_mode, starts;
  };
  for (const CASE c : {CASE{1, 1, 1}, CASE{0, 1, 0}, CASE{1, 0, 0}}) {
    g_starts = 0;
    g_override = c.world_override;
    GameMode_SetOverrideEnabled(c.drill_mode);
    Main_PrepareMatch(process);
    Main_UnloadMatchContent();
    EXPECT_EQ(g_starts, c.starts) << c.world_override << c.drill_mode;
  }
}

TEST_F(MATCH_SCREEN_EVENTS, LeavingTheScreenRestoresTheStadiumDetailLevel) {
  for (const int32_t level : {0, 2}) {
    Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_STADIUMLOD, level);
    GameMode_SetStadiumDetailLevel(7);
    Main_OnMatchScreenEnter(process);
    Main_OnMatchScreenExit(process);
    EXPECT_EQ(GameMode_GetStadiumDetailLevel(), level);
  }
}

TEST_F(MATCH_SCREEN_EVENTS, TheMatchLeavesTheFrontEndAndItsCleanUpReturnsToIt) {
  Main_EnterFrontEnd(1);
  ASSERT_EQ(Main_IsInFrontEnd(), 1);
  Main_OnMatchScreenEnter(process);
  ASSERT_EQ(Main_GetActiveMatch(), 1);
  EXPECT_EQ(Main_IsInFrontEnd(), 0) << "the preparation left the front end";
  Main_OnMatchScreenExit(process);
  EXPECT_EQ(Main_IsInFrontEnd(), 1) << "the clean-up entered it again";
  Main_LeaveFrontEnd();
  Main_UnloadFrontEndPackages(0);
}

TEST_F(MATCH_SCREEN_EVENTS, TheSessionHoldsTheMatchCacheUntilItsContentIsUnloaded) {
  SHARED_RESOURCE_CACHE* cache = GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH);
  ASSERT_NE(cache, nullptr);
  ASSERT_EQ(cache->start_count, 0) << "an earlier session kept its reference";
  Main_PrepareMatchSession(0);
  EXPECT_EQ(cache->start_count, 1);
  EXPECT_NE(GameMode_GetResourceCacheHeap(cache, 0), nullptr) << "its heap is carved from the main heap";
  Main_UnloadMatchContent();
  EXPECT_EQ(cache->start_count, 0);
  EXPECT_EQ(GameMode_GetResourceCacheHeap(cache, 0), nullptr) << "the last release gives the memory back";
}

}  // namespace match_screen_events_test
