// The in-game menus among the program's menus pushed by name: the pause
// list's camera row opens the camera settings menu, and the featured-game
// launcher sets its game up over the shipped league's teams 513 and 514.
#include <gtest/gtest.h>

#include "frontend/menus/pause_rows.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "league/game_mode/settings/user_setup.h"
#include "presentation/overlay/menus/camera_menu.h"
#include "presentation/overlay/menus/shot_chart.h"
#include "shell/main/wiring/gameplay_services.h"
#include "tests/league/roster_fixture.h"
#include "ui/menu/menu_names.h"
#include "ui/menu/menu_process.h"

namespace overlay_menus_wiring_test {

class OverlayMenusWiring : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    Main_InstallOverlayMenusWiring();
    id = VelkoMenu_CreateProcess(0x0CA3, nullptr);
    process = VelkoMenu_FindProcess(id);
  }
  void TearDown() override {
    VelkoMenu_DestroyProcess(id);
    Overlay_GetCameraMenuServices() = CAMERA_MENU_SERVICES{};
    Overlay_GetShotChartServices() = SHOT_CHART_SERVICES{};
    GameType_DestroyCurrent();
    GameMode_ResetGameSettings();
    GameMode_SetUserSide(0, 0);
    ROSTER_TEST::TearDown();
  }
  int32_t id = -1;
  MENU_PROCESS* process = nullptr;
};

TEST_F(OverlayMenusWiring, ThePauseListsCameraRowOpensTheCameraMenu) {
  ASSERT_NE(process, nullptr);
  const PAUSE_ROW& row = PAUSE_PLAYING_LIST[12];
  ASSERT_EQ(row.kind, PAUSE_ROW_SCREEN);
  ASSERT_EQ(VelkoMenu_PushMenuByName(process, row.target), 1) << "the row's screen is found by its name";
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), Overlay_GetCameraMenu());
  EXPECT_EQ(Overlay_IsCameraMenuOpen(), 1);
  VelkoMenu_PopMenu(process);
  EXPECT_EQ(Overlay_IsCameraMenuOpen(), 0);
}

TEST_F(OverlayMenusWiring, TheFeaturedGameRunsOnTheShippedLeaguesTeams) {
  ASSERT_NE(process, nullptr);
  LoadDefault();
  VelkoMenu_SetEventController(process, 0);
  ASSERT_EQ(VelkoMenu_PushMenuByName(process, FEATURED_GAME_MENU), 1);
  ASSERT_NE(GameMode_GetHomeTeam(), nullptr) << "teams 513 and 514 are in the default league";
  EXPECT_EQ(GameMode_GetHomeTeam()->team_id, FEATURED_GAME_HOME_ID);
  EXPECT_EQ(GameMode_GetAwayTeam()->team_id, FEATURED_GAME_AWAY_ID);
  EXPECT_EQ(GameMode_GetPlayType(), 3);
  EXPECT_EQ(GameMode_GetPlayTypeOption(), FEATURED_GAME_PLAY_OPTION);
  EXPECT_EQ(GameMode_GetUserSide(0), 1);
  EXPECT_EQ(GameType_GetCurrentKind(), 4);
}

}  // namespace overlay_menus_wiring_test
