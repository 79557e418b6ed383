#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/coach/career_control.h"
#include "gameplay/players/order/game_order.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/league_header.h"
#include "tests/league/small_roster_fixture.h"
#include "tests/support/match_fixture.h"

namespace career_control_test {

struct WORLD {
  GAME_ACTOR* career = nullptr;  // the actor whose row the career player's in-match record is
  PLAYERDATA* career_row = nullptr;
  std::vector<const char*> calls;
  std::vector<int32_t> off_court;
};
WORLD& World() {
  static WORLD w;
  return w;
}

class CAREER_CONTROL_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    World() = WORLD{};
    RosterData_SetServices(nullptr);
    RosterData_SetInstallSteps(nullptr);
    RosterData_Init();
    static const std::vector<uint8_t> blob = small_roster_fixture::BuildSmallRoster();
    ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(blob).data(), 0), 1);
    GameMode_SetCareerPlayerIndex(0);
    GameMode_SetLeagueMode(3);
    GameMode_SetCareerOption(1);
    GAMEMODE_CAREER_STATE_SERVICES state{};
    state.get_active_match = [] { return 1; };
    state.find_match_player_by_id = [](const PLAYERDATA*) { return World().career_row; };
    GameMode_SetCareerStateServices(&state);
    GAMETYPE_CAREER_SERVICES career{};
    career.Camera_UseCamera25 = [] { World().calls.push_back("camera 25"); };
    career.Camera_RestoreCamera = [] { World().calls.push_back("restore camera"); };
    career.Overlay_SetCareerOffCourt = [](int32_t flag) { World().off_court.push_back(flag); };
    career.CourtEval_StepUserControl = [] { World().calls.push_back("user control"); };
    GameType_SetCareerServices(&career);
    StartLiveGame(4);
    for (int32_t u = 0; u < GAMEMODE_USER_SETUPS; ++u) GameMode_GetUserSetup(u)->controller = GAMEMODE_NO_CONTROLLER;
    GameMode_GetUserSetup(3)->controller = 3;  // the one present user plays the home side
    GameMode_GetUserSetup(3)->side = 1;
  }
  void TearDown() override {
    GameType_SetCareerServices(nullptr);
    GameMode_SetCareerStateServices(nullptr);
    GameMode_SetCareerPlayerIndex(-1);
    GameMode_SetCareerOption(0);
    GameMode_SetLeagueMode(0);
    GAME_START_TEST::TearDown();
  }
  static int32_t UserControlled() {
    int32_t n = 0;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if (a->controller && a->controller->user_slot >= 0) ++n;
    return n;
  }
};

// The career player on the court takes the first present user of his side
// and the previous camera comes back; on the bench nobody is user-
// controlled, camera 25 shows and the overlay's off-court flag is set,
// until he returns. Run through the frame's contest step.
TEST_F(CAREER_CONTROL_TEST, TheCareerPlayerHoldsTheUserAndCamera25ShowsWhileHeSits) {
  GAME_ACTOR* player = Slot(Home(), 3);
  World().career_row = Actor_GetPlayerRow(player);
  GameType_StepContests(1.0f / 60.0f);
  EXPECT_EQ(player->controller->user_slot, 3);
  EXPECT_EQ(UserControlled(), 1);
  EXPECT_EQ(GameMode_GetUserRole(3), Actor_GetCourtSlot(player));
  EXPECT_EQ(World().off_court, std::vector<int32_t>{0});
  EXPECT_EQ(World().calls, std::vector<const char*>{"restore camera"});

  World().career_row = Actor_GetPlayerRow(Actor_GetFirstBench());  // sent to the bench
  World().calls.clear();
  for (int32_t f = 0; f < 3; ++f) Player_StepGameFrame(1.0f / 60.0f);
  GameType_UpdateCareerControl();
  EXPECT_EQ(UserControlled(), 0);
  EXPECT_EQ(GameMode_GetUserRole(3), 0);
  ASSERT_FALSE(World().calls.empty());
  EXPECT_STREQ(World().calls.back(), "camera 25");
  EXPECT_EQ(World().off_court.back(), 1);

  World().career_row = Actor_GetPlayerRow(player);  // back on the court
  GameType_UpdateCareerControl();
  EXPECT_EQ(player->controller->user_slot, 3);
  EXPECT_EQ(World().off_court.back(), 0);
  EXPECT_STREQ(World().calls.back(), "restore camera");
}

// Outside the career the ordinary user-control step runs instead.
TEST_F(CAREER_CONTROL_TEST, OutsideTheCareerTheUserControlStepRuns) {
  GameMode_SetCareerOption(0);
  GameType_UpdateCareerControl();
  EXPECT_EQ(World().calls, std::vector<const char*>{"user control"});
  EXPECT_TRUE(World().off_court.empty());
}

}  // namespace career_control_test
