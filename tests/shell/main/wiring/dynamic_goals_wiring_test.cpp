// The dynamic goals in a career fixture match with the shell's wiring: at a
// stoppage the career engine offers its player a goal, the screen arms its
// flow with the goal's stat on the rating indicator, the same goal is not
// offered twice in a period, and outside career mode none is; the screen
// is pushed by its name on the main process and its handler follows it, as
// the super-sim's screen is (whose pop takes only its own screen off).
// With the program's UI side the push asks the match cache for the
// screen's package: its scene binds once loaded, with the handler attached
// to it; a controller's confirm presses next through the UI runtime and the
// flow steps to the goal list; back pops the screen and the package goes.
// Without the package the screen comes up with no scene and back still
// pops it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/hooks.h"
#include "engine/loading/loading_thread.h"
#include "engine/memory/main_heap.h"
#include "engine/resource/resource_handler.h"
#include "engine/thread/thread.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/career/dynamic_goal_offers.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/shared_cache.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_ui.h"
#include "presentation/overlay/panels/dynamic_goals.h"
#include "presentation/overlay/panels/rating_indicator.h"
#include "presentation/overlay/posed/super_sim.h"
#include "shell/main/run/main_run.h"
#include "shell/main/wiring/gameplay_services.h"
#include "tests/league/small_roster_fixture.h"
#include "tests/support/file_helpers_test.h"
#include "tests/support/match_fixture.h"
#include "tests/support/menu_input_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tests/support/ui_heap_fixture.h"
#include "tools/overlay/panels_writer.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_element_draw.h"

namespace dynamic_goals_wiring_test {

class DYNAMIC_GOALS_WIRING : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    static const std::vector<uint8_t> blob = small_roster_fixture::BuildSmallRoster();
    RosterData_SetServices(nullptr);
    RosterData_SetInstallSteps(nullptr);
    RosterData_Init();
    ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(blob).data(), 0), 1) << RosterData_GetLastError();
    had_schedule_ = RosterData_HasSchedule();
    // A game to play when the load left no schedule (an earlier test freed
    // the one it made).
    fallback_ = !RosterData_GetCurrentScheduledGame();
    if (fallback_) RosterData_SetCurrentGame(&fallback_game_);
    saved_ = Overlay_GetDynamicGoalsServices();
    Overlay_GetDynamicGoalsServices() = DYNAMIC_GOALS_SERVICES{};
    override_ = Overlay_GetRatingStatOverride();
    GameMode_SetLeagueMode(3);
    GameMode_SetCareerPlayerIndex(0);
    GameMode_SetGoalsIntroSeen(0);
    Main_InstallDynamicGoalsWiring();
    StartLivePossession(5);
    Overlay_Init(Overlay_GetManager(), 0, 0);
    id_ = VelkoMenu_CreateProcess(0x0CA3, nullptr);
    main_ = Main_GetMainProcess();
    Main_SetMainProcess(VelkoMenu_FindProcess(id_));
    Overlay_StartDynamicGoals();
  }
  void TearDown() override {
    Overlay_EndDynamicGoals();
    Main_SetMainProcess(main_);
    VelkoMenu_DestroyProcess(id_);
    Overlay_Shutdown(Overlay_GetManager());
    Overlay_SetRatingStatOverride(override_);
    Overlay_GetDynamicGoalsServices() = saved_;
    GameMode_SetGoalsIntroSeen(0);
    GameMode_SetCareerPlayerIndex(-1);
    GameMode_SetLeagueMode(0);
    if (!had_schedule_ && RosterData_HasSchedule()) RosterData_FreeSchedule(nullptr);
    if (fallback_) RosterData_SetCurrentGame(static_cast<SCHEDULE_GAME*>(nullptr));
    RosterData_Init();
    GAME_START_TEST::TearDown();
  }
  // A stoppage: play held with the game clock stopped at the time.
  static void Stoppage(float clock) {
    Rules_SetGameClock(clock);
    Rules_StopGameClock();
    GameType_SetState(8);
    Overlay_UpdateDynamicGoals(1.0f / 60.0f);
  }
  DYNAMIC_GOALS_SERVICES saved_;
  SCHEDULE_GAME fallback_game_{};
  int32_t had_schedule_ = 0, fallback_ = 0, override_ = 0, id_ = -1;
  MENU_PROCESS* main_ = nullptr;
};

TEST_F(DYNAMIC_GOALS_WIRING, AStoppageOffersTheCareerPlayerAGoalOnceAPeriod) {
  ASSERT_EQ(Overlay_IsDynamicGoalsArmed(), 1) << "a career game with a scheduled game";
  ASSERT_NE(GameMode_GetCareerPlayerInGame(), nullptr);
  Overlay_SetRatingStatOverride(0);
  Stoppage(300.0f);
  // No marked event in the possession: trigger kind 1, whose goal counts
  // stat 55.
  EXPECT_EQ(Overlay_GetDynamicGoalsTriggerKind(), 1);
  EXPECT_EQ(Overlay_GetRatingStatOverride(), GameMode_GetDynamicGoalType(2)->stat);
  MENU_PROCESS* process = VelkoMenu_FindProcess(id_);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), Overlay_GetDynamicGoalsMenu()) << "pushed by its name";
  EXPECT_EQ(Overlay_IsDynamicGoalsScreenUp(), 1) << "its handler attached";
  // The flow: no user record, so the introduction once this match, then
  // the list; the career's flag stays as it was.
  Overlay_AdvanceDynamicGoals();
  EXPECT_EQ(Overlay_GetDynamicGoalsStep(), 1);
  Overlay_AdvanceDynamicGoals();
  EXPECT_EQ(Overlay_GetDynamicGoalsStep(), 2);
  EXPECT_EQ(GameMode_IsGoalsIntroSeen(), 0);

  // Ten seconds later, the same period: that goal was offered already.
  Overlay_SetRatingStatOverride(0);
  Stoppage(290.0f);
  EXPECT_EQ(Overlay_GetRatingStatOverride(), 0);
  EXPECT_EQ(Overlay_GetDynamicGoalsStep(), 2) << "the screen stays on its list";
  VelkoMenu_PopMenu(process);
  EXPECT_EQ(Overlay_IsDynamicGoalsScreenUp(), 0) << "detached as the screen goes";
  EXPECT_EQ(Overlay_GetDynamicGoalsStep(), 0);
}

TEST_F(DYNAMIC_GOALS_WIRING, OutsideCareerModeOrWithoutATriggerNoGoalIsOffered) {
  const int32_t period = Rules_GetCurrentPeriod();
  EXPECT_EQ(GameMode_OfferDynamicGoal(GAMEMODE_DYNAMIC_GOAL_NO_TRIGGER, period), 0);
  EXPECT_EQ(GameMode_OfferDynamicGoal(-1, period), 0);
  GameMode_SetLeagueMode(0);
  EXPECT_EQ(GameMode_OfferDynamicGoal(2, period), 0);
  GameMode_SetLeagueMode(3);
  EXPECT_EQ(GameMode_OfferDynamicGoal(2, period), 3) << "the free-throw goal";
  EXPECT_EQ(GameMode_OfferDynamicGoal(2, period), 0) << "once a period";
  EXPECT_EQ(GameMode_OfferDynamicGoal(2, period + 1), 3) << "again in the next";
  GameMode_ResetDynamicGoalOffers();
  EXPECT_EQ(GameMode_OfferDynamicGoal(2, period), 3) << "a new match";
}

TEST_F(DYNAMIC_GOALS_WIRING, TheSuperSimsScreenIsPushedByItsNameAndAttachesItsHandler) {
  const OVERLAY_SUPERSIM_SERVICES saved = Overlay_GetSuperSimServices();
  OVERLAY_SUPERSIM_SERVICES none{};
  Overlay_SetSuperSimServices(&none);
  Main_InstallSuperSimScreenWiring();
  UI_RegisterElementHandler(&Overlay_GetSuperSimElementHandler());
  MENU_PROCESS* process = VelkoMenu_FindProcess(id_);
  ASSERT_NE(Overlay_GetSuperSimServices().VelkoMenu_PushScreen, nullptr);
  Overlay_GetSuperSimServices().VelkoMenu_PushScreen(OVERLAY_SUPERSIM_SCREEN);
  ASSERT_NE(VelkoMenu_GetCurrentMenu(process), nullptr);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process)->name_hash, OVERLAY_SUPERSIM_SCREEN);
  EXPECT_EQ(Overlay_IsSuperSimRunning(), 1) << "attached: the screen runs";
  // Its pop leaves a menu above it alone, then takes the screen off.
  static const MENU_DEFINITION kAbove = {.name_hash = "DG_TEST_ABOVE"_kzhash};
  VelkoMenu_PushMenu(process, &kAbove);
  ASSERT_NE(Overlay_GetSuperSimServices().VelkoMenu_PopScreen, nullptr);
  Overlay_GetSuperSimServices().VelkoMenu_PopScreen();
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kAbove);
  VelkoMenu_PopMenu(process);
  Overlay_GetSuperSimServices().VelkoMenu_PopScreen();
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), nullptr);
  EXPECT_EQ(Overlay_IsSuperSimRunning(), 0);
  UI_UnregisterElementHandler(&Overlay_GetSuperSimElementHandler());
  Overlay_SetSuperSimServices(&saved);
}

// The program's UI side of the screen: an empty resource registry with the
// UI handlers, the UI runtime, the overlays' listener with the panels'
// routes, the match cache started and a default device that holds the
// shipped "DynamicGoals.iff" or nothing; slot 0's controller drives the
// menus.
class DYNAMIC_GOALS_SCENE : public DYNAMIC_GOALS_WIRING {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  void Start(bool with_package) {
    test_support::ResetResourceRegistry();
    VelkoMenu_RegisterUiResourceHandlers();
    Loading_GetService().Init();
    UiTest_EnsureUiHeap();
    VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
    ASSERT_EQ(VelkoMenu_InitUiRuntime(), 1);
    ui_ = VelkoMenu_GetUiSystem();
    saved_ui_ = Overlay_GetUiServices();
    Main_InstallPanelWiring();
    Overlay_AddUiHandler();
    GameMode_SetCacheServices(&kCache);
    GameMode_StartResourceCache(cache_, Main_GetMainHeap(), Main_GetMainHeap(), 0x100000, 0);
    started_ = GameMode_IsResourceCacheStarted(cache_);
    ASSERT_EQ(started_, 1);
    ASSERT_EQ(device_.mounted, true);
    if (with_package) {
      std::vector<uint8_t> bytes;
      ASSERT_EQ(panels_writer::PanelsWriter_BuildGoalsPackage(&bytes), 1);
      file_test::PutFile(device_ / "DynamicGoals.iff", std::string(bytes.begin(), bytes.end()));
    }
    saved_input_ = VelkoMenu_GetInputServices();
    VelkoMenu_SetInputServices(&menu_input_fixture::kSlotZero);
  }
  void TearDown() override {
    VelkoMenu_SetInputServices(saved_input_);
    Overlay_EndDynamicGoals();
    if (started_) {
      GameMode_StopResourceCache(cache_);
      Loading_GetService().WaitForAll();
    }
    GameMode_SetCacheServices(nullptr);
    Overlay_RemoveUiHandler();
    Overlay_SetUiServices(&saved_ui_);
    test_support::ResetResourceRegistry();
    DYNAMIC_GOALS_WIRING::TearDown();
  }
  // One frame: the menus with the buttons pressed, the loads' completions,
  // the match cache and the UI runtime.
  void Frame(uint32_t buttons = 0) {
    menu_input_fixture::pressed = buttons;
    VelkoMenu_UpdateProcess(id_, kDt);
    KZLIBRARY::RunUpdateFunctions();
    GameMode_UpdateResourceCache(cache_);
    UI_SYSTEM::Update(ui_, kDt);
  }
  template <typename DONE>
  void Settle(DONE done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end && !done()) {
      Frame();
      KZTHREAD_PLATFORM::Yield();
    }
  }
  static KZUIELEMENT* Tree() {
    return static_cast<KZUIELEMENT*>(VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, DYNAMIC_GOALS_SCREEN, KZUIELEMENT_TYPE));
  }
  static int32_t Visible(KZUIELEMENT* root, const char* part) {
    int32_t v = -1;
    KZUIDATABASE::GetInt(UiElement_Database(VelkoMenu_FindChildElement(root, Util_HashNameConst(part))),
                         KZUI_ATTR_VISIBLE, &v);
    return v;
  }
  static constexpr GAMEMODE_CACHE_SERVICES kCache = {
      .is_sync_point_reached = [](int32_t) { return 1; },
      .consume_sync_point = [](int32_t) {},
      .signal_sync_point = [](int32_t) {},
  };
  SHARED_RESOURCE_CACHE* cache_ = GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH);
  file_test::TEMP_DEFAULT_DEVICE device_{"dgscene:"};
  UI_SYSTEM* ui_ = nullptr;
  OVERLAY_UI_SERVICES saved_ui_;
  const MENU_INPUT_SERVICES* saved_input_ = nullptr;
  int32_t started_ = 0;
};

TEST_F(DYNAMIC_GOALS_SCENE, TheOfferedScreensSceneBindsOnceLoadedAndItsNextPressStepsTheFlow) {
  Start(true);
  Stoppage(300.0f);
  MENU_PROCESS* process = VelkoMenu_FindProcess(id_);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), Overlay_GetDynamicGoalsMenu());
  EXPECT_EQ(Overlay_IsDynamicGoalsScreenUp(), 0) << "the handler waits for its scene";
  Settle([] { return Overlay_IsDynamicGoalsScreenUp() != 0; });
  ASSERT_EQ(Overlay_IsDynamicGoalsScreenUp(), 1);
  KZUIELEMENT* tree = Tree();
  ASSERT_NE(tree, nullptr) << "the package joined the UI contexts";
  EXPECT_EQ(UI_SYSTEM::IsDisplayed(ui_, tree), 1);
  EXPECT_EQ(tree->flags & 0x3u, 0x3u) << "the handler's root";
  // Shown, the scene asked for the first step: the introduction.
  EXPECT_EQ(Overlay_GetDynamicGoalsStep(), 1);
  EXPECT_EQ(Visible(tree, panels_writer::kGoalsIntro), 1);
  EXPECT_EQ(Visible(tree, panels_writer::kGoalsList), 0);

  Frame(MENU_BUTTON_CONFIRM);
  EXPECT_EQ(Overlay_GetDynamicGoalsStep(), 2) << "next pressed through the UI runtime";
  EXPECT_EQ(Visible(tree, panels_writer::kGoalsIntro), 0);
  EXPECT_EQ(Visible(tree, panels_writer::kGoalsList), 1);

  Frame(MENU_BUTTON_BACK);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), nullptr) << "back pops the screen";
  EXPECT_EQ(Overlay_IsDynamicGoalsScreenUp(), 0);
  EXPECT_EQ(UI_SYSTEM::IsDisplayed(ui_, tree), 0);
  Settle([this] { return GameMode_IsResourceCacheBusy(cache_) == 0; });
  EXPECT_EQ(GameMode_IsSharedResourceReady(cache_, DYNAMIC_GOALS_SCREEN), 0);
  EXPECT_EQ(Tree(), nullptr) << "the package given back";
}

TEST_F(DYNAMIC_GOALS_SCENE, WithoutItsPackageTheScreenComesUpWithNoSceneAndBackPopsIt) {
  Start(false);
  Stoppage(300.0f);
  MENU_PROCESS* process = VelkoMenu_FindProcess(id_);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), Overlay_GetDynamicGoalsMenu());
  Settle([] { return Overlay_IsDynamicGoalsScreenUp() != 0; });
  EXPECT_EQ(Overlay_IsDynamicGoalsScreenUp(), 1) << "the failed load ends the wait";
  EXPECT_EQ(Tree(), nullptr);
  Frame(MENU_BUTTON_CONFIRM);
  EXPECT_EQ(Overlay_GetDynamicGoalsStep(), 0) << "no scene: nothing to press";
  Frame(MENU_BUTTON_BACK);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), nullptr);
  EXPECT_EQ(Overlay_IsDynamicGoalsScreenUp(), 0);
}

}  // namespace dynamic_goals_wiring_test
