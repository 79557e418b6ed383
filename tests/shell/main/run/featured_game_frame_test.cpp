// The featured-game launcher in the program's own frames, drawn through
// OpenGL in a window on an Xvfb server of the test's own (skipped with a
// message without a server or a context), over the shipped data set: the
// launcher pushed by its name from the title sets up teams 513 and 514,
// the match loads and its screen follows, and the two teams' players take
// the court.
#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/teams/team_data.h"
#include "presentation/overlay/menus/shot_chart.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "tests/support/program_window.h"
#include "ui/menu/menu_names.h"
#include "ui/menu/menu_process.h"

namespace featured_game_frame_test {

class FEATURED_GAME : public program_window::PROGRAM_WINDOW {};

TEST_F(FEATURED_GAME, TheLauncherPushedFromTheTitlePlaysTeams513And514) {
  ToTitle();
  VelkoMenu_SetEventController(process, 0);
  ASSERT_EQ(VelkoMenu_PushMenuByName(process, FEATURED_GAME_MENU), 1);
  EXPECT_EQ(GameMode_GetPlayType(), 3);
  EXPECT_EQ(GameMode_GetPlayTypeOption(), FEATURED_GAME_PLAY_OPTION);
  EXPECT_EQ(GameMode_GetUserSide(0), 1) << "the presser plays at home";
  for (int32_t frame = 0; frame < 3000 && VelkoMenu_GetCurrentMenu(process) != &MATCH_SCREEN; ++frame) Frame();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &MATCH_SCREEN) << "the match loaded and its screen followed";
  Frames(30);
  EXPECT_EQ(Main_GetActiveMatch(), 1);
  ASSERT_NE(Main_GetHomeGameTeam(), nullptr);
  ASSERT_NE(Main_GetAwayGameTeam(), nullptr);
  EXPECT_EQ(Main_GetHomeGameTeam()->team_id, FEATURED_GAME_HOME_ID);
  EXPECT_EQ(Main_GetAwayGameTeam()->team_id, FEATURED_GAME_AWAY_ID);
  int32_t players = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) ++players;
  EXPECT_GE(players, 10) << "both teams on the court";
  EXPECT_EQ(GameType_GetCurrentKind(), 4) << "a normal game";
  EXPECT_EQ(Main_GetMatchState(), 5) << "playing";
}

}  // namespace featured_game_frame_test
