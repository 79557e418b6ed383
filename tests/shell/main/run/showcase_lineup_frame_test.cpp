// A single player's 3-D lineup in the program's own frames, drawn through
// OpenGL in a window on an Xvfb server of the test's own (skipped with a
// message without a server or a context), over the shipped data set: the
// pregame's lineup calls load the showcase sets, the set is found, a
// default player stands on its spot playing his pose and the fade ends it.
#include <gtest/gtest.h>

#include <cmath>

#include "league/records/teams/team_data.h"
#include "presentation/flow/pregame_states.h"
#include "presentation/overlay/menus/shot_chart.h"
#include "presentation/overlay/posed/showcase_scenes.h"
#include "presentation/overlay/posed/showcase_sets.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "tests/support/program_window.h"
#include "ui/menu/menu_names.h"
#include "ui/menu/menu_process.h"

namespace showcase_lineup_frame_test {

class SHOWCASE_LINEUP_FRAME : public program_window::PROGRAM_WINDOW {};

TEST_F(SHOWCASE_LINEUP_FRAME, APlayersLineupFindsItsShippedSetPosesHimOnItsSpotAndEndsWithTheFade) {
  ToTitle();
  VelkoMenu_SetEventController(process, 0);
  ASSERT_EQ(VelkoMenu_PushMenuByName(process, FEATURED_GAME_MENU), 1);
  for (int32_t frame = 0; frame < 3000 && VelkoMenu_GetCurrentMenu(process) != &MATCH_SCREEN; ++frame) Frame();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &MATCH_SCREEN) << "the match loaded";
  Frames(10);

  const PREGAME_SERVICES& pregame = Presentation_GetPregameServices();
  ASSERT_NE(pregame.Overlay_LoadLineupPackage, nullptr);
  ASSERT_NE(pregame.Overlay_IsLineupDone, nullptr);
  const PLAYERDATA* five[5] = {};
  ASSERT_GT(Presentation_GetLineupFive(Main_GetHomeGameTeam(), nullptr, five), 0);
  const void* handed[5] = {five[0], five[1], five[2], five[3], five[4]};
  pregame.Overlay_LoadLineupPackage(3);
  pregame.Overlay_StartLineup(3, handed);
  const OVERLAY_SHOWCASE_RUN& run = Overlay_GetShowcaseRun();
  EXPECT_EQ(run.active, 1);

  // The owner asks once a frame, as the lineup state does.
  int32_t frames = 0, started_at = -1, advanced = 0, done = 0;
  float last_time = -1.0f;
  while (frames < 900 && !done) {
    Frame();
    done = pregame.Overlay_IsLineupDone();
    EXPECT_EQ(pregame.Overlay_IsLineupAborted(), 0);
    if (run.started && started_at < 0) started_at = frames;
    advanced += run.started && run.models[0].primary.time != last_time;
    last_time = run.models[0].primary.time;
    ++frames;
  }
  ASSERT_GE(started_at, 0) << "the set was found in the shipped package";
  EXPECT_NE(Overlay_FindShowcaseSet(Overlay_GetShowcaseRow(3).set_hash, 0), nullptr);
  EXPECT_EQ(run.models[0].player, five[0]) << "the featured player of the five";
  EXPECT_EQ(run.models[0].valid, 1) << "posed from the default clip set's pose";
  EXPECT_NEAR(run.models[0].position.x, 0.0f, 1e-3f);
  EXPECT_NEAR(run.models[0].position.z, 400.0f, 1e-3f) << "on the set's spot";
  EXPECT_EQ(run.models[0].heading, 32768) << "facing the camera";
  EXPECT_GT(advanced, (frames - started_at) / 2) << "his clip ran";
  EXPECT_EQ(done, 1) << "the fade ran";
  EXPECT_GE(Overlay_GetShowcaseSetTime(run.set), Overlay_GetShowcaseRow(3).end_time - 0.05f) << "the set's time ran";
  pregame.Overlay_UnloadLineupPackage();
  EXPECT_EQ(Overlay_IsShowcaseActive(), 0);
}

}  // namespace showcase_lineup_frame_test
