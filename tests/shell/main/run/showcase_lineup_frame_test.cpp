// The 3-D lineups in the program's own frames, drawn through OpenGL in a
// window on an Xvfb server of the test's own (skipped with a message
// without a server or a context), over the shipped data set: the pregame's
// lineup calls load the showcase sets, the set is found, default players
// stand on its spots playing their poses and the fade ends the lineup.
#include <gtest/gtest.h>

#include <set>
#include <utility>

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

TEST_F(SHOWCASE_LINEUP_FRAME, ALineupFindsItsShippedSetPosesItsPlayersOnItsSpotsAndEndsWithTheFade) {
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
  ASSERT_EQ(Presentation_GetLineupFive(Main_GetHomeGameTeam(), nullptr, five), 5);
  const void* handed[5] = {five[0], five[1], five[2], five[3], five[4]};
  // The single player's lineup fades at its end; the whole side's (early
  // fade) at its last but one cue, 3 s in, so the fade covers the last.
  const struct {
    int32_t kind, players;
    float done_at;
  } kCases[] = {{3, 1, 3.0f}, {1, 5, 3.0f}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    pregame.Overlay_LoadLineupPackage(c.kind);
    pregame.Overlay_StartLineup(c.kind, handed);
    const OVERLAY_SHOWCASE_RUN& run = Overlay_GetShowcaseRun();
    EXPECT_EQ(run.active, 1);
    // The owner asks once a frame, as the lineup state does.
    int32_t frames = 0, started_at = -1, advanced = 0, done = 0;
    float last_times[OVERLAY_SHOWCASE_SLOTS] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    while (frames < 900 && !done) {
      Frame();
      done = pregame.Overlay_IsLineupDone();
      EXPECT_EQ(pregame.Overlay_IsLineupAborted(), 0);
      if (run.started && started_at < 0) started_at = frames;
      // A whole side's slots take turns, each playing in its segment.
      bool moved = false;
      for (int32_t slot = 0; slot < c.players; ++slot) {
        moved |= run.models[slot].primary.time != last_times[slot];
        last_times[slot] = run.models[slot].primary.time;
      }
      advanced += run.started && moved;
      ++frames;
    }
    ASSERT_GE(started_at, 0) << "the set was found in the shipped package";
    EXPECT_NE(Overlay_FindShowcaseSet(Overlay_GetShowcaseRow(c.kind).set_hash, 0), nullptr);
    EXPECT_EQ(done, 1) << "the fade ran";
    EXPECT_NEAR(static_cast<float>(frames - started_at) / 60.0f, c.done_at, 0.1f);
    EXPECT_GT(advanced, (frames - started_at) / 2) << "the clips ran";
    std::set<std::pair<float, float>> spots;
    for (int32_t slot = 0; slot < c.players; ++slot) {
      const OVERLAY_SHOWCASE_MODEL& m = run.models[slot];
      EXPECT_EQ(m.player, five[slot]);
      EXPECT_EQ(m.valid, 1) << "slot " << slot << " posed from the default clip set";
      EXPECT_EQ(m.heading, 32768) << "facing the camera";
      EXPECT_GE(m.position.z, 400.0f) << "on a spot of the set";
      spots.insert({m.position.x, m.position.z});
    }
    EXPECT_EQ(spots.size(), static_cast<size_t>(c.players)) << "each on his own spot";
    if (c.players == 1) EXPECT_EQ(run.models[0].position.x, 0.0f) << "the centre spot";
    EXPECT_GT(Overlay_GetShowcaseSetTime(run.set), 0.0f) << "the set's time ran";
    EXPECT_NEAR(pregame.Overlay_GetLineupTime(), static_cast<float>(frames) / 60.0f, 0.1f);
    pregame.Overlay_UnloadLineupPackage();
    EXPECT_EQ(Overlay_IsShowcaseActive(), 0);
  }
}

}  // namespace showcase_lineup_frame_test
