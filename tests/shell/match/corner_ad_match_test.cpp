// The lower-corner advertisement in the shell's match frames: started by
// its script native (row 1480, as the program binds it), it plays while
// the frames go on; a movie update that
// runs inside the match frame's update (here from the frame's step trace)
// finds the match updating and pauses it, and the main loop's update after
// the frame resumes it. The match frame's flag is the one the shell hands
// the movie.
#include <gtest/gtest.h>

#include "presentation/overlay/media/movie.h"
#include "script/natives/native_call.h"
#include "shell/main/wiring/script_services.h"
#include "render/scene/primitive_batch.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "tests/support/test_movie_player.h"
#include "ui/menu/menu_process.h"

namespace corner_ad_match_test {

int32_t inner_states[2] = {-1, -1};
int32_t traced = 0;

// The first step of each match frame runs the movie's update inside it.
void Trace(const char*) {
  if (traced++ != 0) return;
  Overlay_UpdateMovie(0.0f);
  inner_states[0] = Overlay_GetMovieSlot(0)->state;
  inner_states[1] = Overlay_GetMovieState().paused_by_match;
}

class CornerAdMatchFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    world = Match_EmptyWorld();
    Match_SetServices(&world);
    Gfx_InitSceneDrawing();
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1235, nullptr));
    process->frame_seconds = 1.0f / 60.0f;
    player.movies[OVERLAY_CORNER_AD_COLOUR] = test_movie::Solid(368, 160, {1, 2, 3, 4, 5, 6});
    player.movies[OVERLAY_CORNER_AD_ALPHA] = test_movie::Solid(368, 160, {7, 8, 9, 10, 11, 12});
    player.Install();
    OVERLAY_MOVIE_SERVICES s = Overlay_GetMovieServices();
    s.Main_IsMatchUpdating = &Main_IsMatchUpdating;
    Overlay_SetMovieServices(&s);
  }
  void TearDown() override {
    Main_SetMatchFrameStepTrace(nullptr);
    player.Uninstall();
    Main_EndMatch();
    GameType_DestroyCurrent();
    Match_SetServices(nullptr);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
  }
  // A match frame, then the main loop's movie update after it.
  void Frame() {
    traced = 0;
    Main_UpdateMatch(process);
    Main_OnMatchScreenDraw();
    Overlay_UpdateMovie(1.0f / 60.0f);
  }
  MATCH_SERVICES world{};
  MENU_PROCESS* process = nullptr;
  test_movie::TEST_MOVIE_PLAYER player;
};

TEST_F(CornerAdMatchFrame, PausesWhileTheMatchFrameUpdatesAndResumesAfterIt) {
  Script_ResetNativeRows();
  Main_InstallScriptServices();
  uint32_t rows = 0;
  const SCRIPT_NATIVE_ROW* table = Script_GetNativesTable(1, &rows);
  ASSERT_GT(rows, 1480u);
  ASSERT_NE(table[1480].native, nullptr) << "the program binds the advertisement's row";
  table[1480].native();
  Script_ResetNativeRows();
  player.Pump();
  Frame();
  player.Pump();
  Frame();
  ASSERT_EQ(Overlay_IsMovieRunning(), 1) << "autoplay once both are loaded";
  // Updated only from the main loop, the ad plays on through the frames.
  for (int i = 0; i < 2; ++i) {
    player.Advance();
    Frame();
  }
  EXPECT_EQ(player.Of(0)->frame, 2);
  EXPECT_EQ(Overlay_IsMovieRunning(), 1);
  // An update inside the match frame pauses both players; the one after resumes them.
  Main_SetMatchFrameStepTrace(&Trace);
  Frame();
  EXPECT_EQ(inner_states[0], OVERLAY_MOVIE_PAUSED);
  EXPECT_EQ(inner_states[1], 1);
  EXPECT_EQ(Overlay_IsMovieRunning(), 1) << "resumed after the frame";
  EXPECT_EQ(Overlay_GetMovieState().paused_by_match, 0);
  EXPECT_EQ(player.Of(0)->paused, 0);
  EXPECT_EQ(player.Of(1)->paused, 0);
  Main_SetMatchFrameStepTrace(nullptr);
  // Played out, the ad leaves both slots idle.
  for (int i = 0; i < 4; ++i) {
    player.Advance();
    Frame();
  }
  EXPECT_EQ(Overlay_IsMoviePlaying(), 0);
}

}  // namespace corner_ad_match_test
