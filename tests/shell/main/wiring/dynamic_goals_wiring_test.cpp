// The dynamic goals in a career fixture match with the shell's wiring: at a
// stoppage the career engine offers its player a goal, the screen arms its
// flow with the goal's stat on the rating indicator, the same goal is not
// offered twice in a period, and outside career mode none is; the screen
// is pushed by its name on the main process and its handler follows it, as
// the super-sim's screen is.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/career/dynamic_goal_offers.h"
#include "league/game_mode/state/league_header.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/dynamic_goals.h"
#include "presentation/overlay/panels/rating_indicator.h"
#include "presentation/overlay/posed/super_sim.h"
#include "shell/main/run/main_run.h"
#include "shell/main/wiring/gameplay_services.h"
#include "tests/league/small_roster_fixture.h"
#include "tests/support/match_fixture.h"
#include "ui/menu/menu_process.h"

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
    saved_ = Overlay_GetDynamicGoalsServices();
    Overlay_GetDynamicGoalsServices() = DYNAMIC_GOALS_SERVICES{};
    override_ = Overlay_GetRatingStatOverride();
    GameMode_SetLeagueMode(3);
    // Entering career mode installs its schedule only on the mode's first
    // package load, which an earlier test in the process may have made.
    if (!RosterData_HasSchedule()) {
      const SCHEDULE_CAPACITY* c = GameMode_GetScheduleCapacity(3);
      ASSERT_NE(c, nullptr);
      RosterData_SetSchedule(RosterData_AllocSchedule(
          nullptr, SCHEDULE_CAPACITIES{c->counts[0], c->counts[1], c->counts[2], c->counts[3], c->counts[4]}));
    }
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
  int32_t had_schedule_ = 0, override_ = 0, id_ = -1;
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
  VelkoMenu_PopMenu(process);
  EXPECT_EQ(Overlay_IsSuperSimRunning(), 0);
  UI_UnregisterElementHandler(&Overlay_GetSuperSimElementHandler());
  Overlay_SetSuperSimServices(&saved);
}

}  // namespace dynamic_goals_wiring_test
