// The overlay movie's slots through the tests' own movie player: the corner
// ad's pair loaded in turn and started together, the quad's rectangle (own
// pixel size, fitted to the view), the load limits, the pause by hand and
// with the match frame, and the end. Then the movie system's own player
// over a written movie: played to its end, and a missing file.
#include "presentation/overlay/media/movie.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/system/audio_system.h"
#include "engine/file/file_system.h"
#include "render/command/module_data.h"
#include "render/effects/effect_material.h"
#include "render/effects/fullscreen_effects.h"
#include "tests/support/memory_file_device.h"
#include "tests/support/test_movie_player.h"
#include "tools/movie/movie_writer.h"

namespace overlay_movie_test {

int32_t match_updating = 0;

class OverlayMovie : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_size[0] = int32_t(Gfx_GetBackBufferWidth());
    kept_size[1] = int32_t(Gfx_GetBackBufferHeight());
    Gfx_SetBackBufferSize(1280, 720);
    player.movies["intro.mov"] = test_movie::Solid(64, 48, {test_movie::Yuv(255, 0, 0), test_movie::Yuv(0, 255, 0)});
    player.movies[OVERLAY_CORNER_AD_COLOUR] = test_movie::Solid(368, 160, {1, 2, 3});
    player.movies[OVERLAY_CORNER_AD_ALPHA] = test_movie::Solid(368, 160, {4, 5, 6});
    player.Install();
    OVERLAY_MOVIE_SERVICES s = Overlay_GetMovieServices();
    s.Main_IsMatchUpdating = [] { return match_updating; };
    Overlay_SetMovieServices(&s);
    match_updating = 0;
  }
  void TearDown() override {
    player.Uninstall();
    Gfx_SetBackBufferSize(kept_size[0], kept_size[1]);
  }
  static const OVERLAY_MOVIE_SLOT& Slot(int32_t i) { return *Overlay_GetMovieSlot(i); }
  static const OVERLAY_MOVIE_STATE& M() { return Overlay_GetMovieState(); }
  static void ExpectRectangle(float w, float h, float x, float y) {
    EXPECT_FLOAT_EQ(M().rectangle[0], w);
    EXPECT_FLOAT_EQ(M().rectangle[1], h);
    EXPECT_FLOAT_EQ(M().rectangle[2], x);
    EXPECT_FLOAT_EQ(M().rectangle[3], y);
  }
  test_movie::TEST_MOVIE_PLAYER player;
  int32_t kept_size[2] = {};
};

TEST_F(OverlayMovie, TheCornerAdLoadsItsPairInTurnPlaysThemTogetherAndEndsIdle) {
  Overlay_PlayCornerAd();
  ASSERT_EQ(player.loads, std::vector<std::string>{OVERLAY_CORNER_AD_COLOUR});
  EXPECT_EQ(player.options[0], 1);
  EXPECT_EQ(Slot(0).state, OVERLAY_MOVIE_LOADING);
  EXPECT_EQ(M().has_alpha, 1);
  ExpectRectangle(480, 160, 200, -280);
  player.Pump();
  EXPECT_EQ(Slot(0).state, OVERLAY_MOVIE_LOADED);
  EXPECT_EQ(Slot(0).data_size, 368u * 160u * 4u);
  ASSERT_EQ(player.loads.size(), 2u) << "the alpha movie once the colour one is loaded";
  EXPECT_EQ(player.loads[1], OVERLAY_CORNER_AD_ALPHA);
  EXPECT_EQ(Overlay_IsMovieReady(), 0);
  Overlay_UpdateMovie(0.02f);
  EXPECT_EQ(Overlay_IsMovieRunning(), 0) << "autoplay waits for the alpha movie";
  player.Pump();
  EXPECT_EQ(Overlay_IsMovieReady(), 1);
  Overlay_UpdateMovie(0.02f);
  ASSERT_EQ(Overlay_IsMovieRunning(), 1);
  EXPECT_EQ(Slot(1).state, OVERLAY_MOVIE_PLAYING);
  // Corners: bottom-left, bottom-right, top-left, top-right at depth 150.
  const float want[4][4] = {{-40, -360, 150, 1}, {440, -360, 150, 1}, {-40, -200, 150, 1}, {440, -200, 150, 1}};
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(M().corners[i][k], want[i][k]) << i << k;
  Overlay_UpdateMovie(0.02f);
  EXPECT_NE(M().colour_texture, nullptr);
  EXPECT_EQ(M().colour_texture, player.Of(0)->texture);
  EXPECT_EQ(M().alpha_texture, player.Of(1)->texture);
  EXPECT_FLOAT_EQ(player.Of(0)->volume, 1.0f);
  // Another movie while the ad runs: refused, but the ad's rectangle is set again.
  EXPECT_EQ(Overlay_PlayMovie("intro.mov", 1, 0, 0, 0), 0);
  EXPECT_EQ(player.loads.size(), 2u);
  Overlay_PlayCornerAd();
  EXPECT_EQ(player.loads.size(), 2u) << "a second ad does not start";
  ExpectRectangle(480, 160, 200, -280);
  // The players play out: both slots back to idle, buffers given back.
  for (int i = 0; i < 3; ++i) {
    player.Advance();
    Overlay_UpdateMovie(0.02f);
  }
  EXPECT_EQ(Overlay_IsMoviePlaying(), 0);
  EXPECT_EQ(Slot(0).state, OVERLAY_MOVIE_IDLE);
  EXPECT_EQ(Slot(1).state, OVERLAY_MOVIE_IDLE);
  EXPECT_EQ(Slot(0).data, nullptr);
  EXPECT_EQ(Slot(1).data, nullptr);
  EXPECT_EQ(M().has_alpha, 0);
}

TEST_F(OverlayMovie, TheQuadTakesTheMoviesPixelSizeOrFitsTheViewsHeight) {
  const struct {
    const char* name;
    int32_t fit;
    float width, height;
  } cases[] = {
      {"no rectangle, no fit: its own pixels", 0, 64, 48},
      {"fit on 16:9 with a 4:3 movie: the full height", 1, 960, 720},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Overlay_PlayMovie("intro.mov", 1, 0, 0, 0), 1);
    if (c.fit) Overlay_FitMovieToView();
    player.Pump();
    ExpectRectangle(c.width, c.height, 0, 0);
    Overlay_UpdateMovie(0.02f);
    ASSERT_EQ(Overlay_IsMovieRunning(), 1);
    EXPECT_FLOAT_EQ(M().corners[0][0], -c.width / 2);
    EXPECT_FLOAT_EQ(M().corners[3][1], c.height / 2);
    Overlay_StopMovie();
    EXPECT_EQ(Overlay_IsMoviePlaying(), 0);
    EXPECT_EQ(M().fit_to_view, 0);
  }
}

TEST_F(OverlayMovie, LoadsOverTenSecondsAreGivenUp) {
  // The alpha movie still loading 10 s after the colour one: dropped, and
  // the colour movie plays alone.
  player.movies[OVERLAY_CORNER_AD_ALPHA].hold = 1;
  Overlay_PlayCornerAd();
  player.Pump();
  ASSERT_EQ(Slot(1).state, OVERLAY_MOVIE_LOADING);
  Overlay_UpdateMovie(6.0f);
  Overlay_UpdateMovie(4.0f);
  EXPECT_EQ(M().has_alpha, 1) << "10 s is still within the limit";
  EXPECT_EQ(Overlay_IsMovieRunning(), 0);
  Overlay_UpdateMovie(0.5f);
  EXPECT_EQ(M().has_alpha, 0);
  EXPECT_EQ(Overlay_IsMovieRunning(), 1) << "the colour movie alone";
  EXPECT_NE(Slot(1).state, OVERLAY_MOVIE_PLAYING);
  Overlay_StopMovie();
  // The colour movie itself held: stopped after 10 s, back to idle.
  player.movies["intro.mov"].hold = 1;
  ASSERT_EQ(Overlay_PlayMovie("intro.mov", 1, 0, 0, 0), 1);
  Overlay_UpdateMovie(10.0f);
  EXPECT_EQ(Slot(0).state, OVERLAY_MOVIE_LOADING);
  Overlay_UpdateMovie(0.1f);
  EXPECT_EQ(Slot(0).state, OVERLAY_MOVIE_IDLE);
  // A load refused: stopped (6) until the next start.
  EXPECT_EQ(Overlay_PlayMovie("nowhere.mov", 1, 0, 0, 0), 0);
  EXPECT_EQ(Overlay_IsMovieFinished(), 1);
  EXPECT_EQ(Overlay_IsMoviePlaying(), 0);
  player.movies["intro.mov"].hold = 0;
  EXPECT_EQ(Overlay_PlayMovie("intro.mov", 0, 0, 0, 0), 1) << "a failed movie does not block the next";
}

TEST_F(OverlayMovie, APauseClearsTheTexturesAndTheMatchFramePausesAndResumes) {
  ASSERT_EQ(Overlay_PlayMovie("intro.mov", 1, 0, 0, 0), 1);
  player.Pump();
  Overlay_UpdateMovie(0.02f);
  Overlay_UpdateMovie(0.02f);
  ASSERT_EQ(Overlay_IsMovieRunning(), 1);
  GFX_EFFECT_MATERIAL* material = Overlay_GetMovieMaterial();
  ASSERT_NE(material, nullptr);
  Gfx_SetEffectTexture(material, OVERLAY_MOVIE_COLOUR_TEXTURE, M().colour_texture);
  Overlay_PauseMovie();
  EXPECT_EQ(Slot(0).state, OVERLAY_MOVIE_PAUSED);
  EXPECT_EQ(player.Of(0)->paused, 1);
  Overlay_UpdateMovie(0.02f);
  EXPECT_EQ(Gfx_GetEffectTexture(material, OVERLAY_MOVIE_COLOUR_TEXTURE), nullptr);
  Overlay_ResumeMovie();
  EXPECT_EQ(Overlay_IsMovieRunning(), 1);
  EXPECT_EQ(player.Of(0)->paused, 0);
  // The match frame update running pauses it; stopped, it resumes.
  match_updating = 1;
  Overlay_UpdateMovie(0.02f);
  EXPECT_EQ(Slot(0).state, OVERLAY_MOVIE_PAUSED);
  EXPECT_EQ(M().paused_by_match, 1);
  player.Advance();
  EXPECT_EQ(player.Of(0)->frame, 0) << "a paused player shows no new frame";
  match_updating = 0;
  Overlay_UpdateMovie(0.02f);
  EXPECT_EQ(Slot(0).state, OVERLAY_MOVIE_PLAYING);
  EXPECT_EQ(M().paused_by_match, 0);
  Overlay_StopMovie();
  // With keep playing the match does not pause it.
  ASSERT_EQ(Overlay_PlayMovie("intro.mov", 1, 0, 0, 1), 1);
  player.Pump();
  Overlay_UpdateMovie(0.02f);
  match_updating = 1;
  Overlay_UpdateMovie(0.02f);
  EXPECT_EQ(Slot(0).state, OVERLAY_MOVIE_PLAYING);
}

// The movie system's own player over a movie the writer made.
class OverlayMovieOwnPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    MOVIE_WRITER_OPTIONS o;
    o.width = 32;
    o.height = 16;
    o.frame_count = 6;
    o.sample_rate = 0;
    device.bytes = MovieWriter_ShapesMovie(o);
    ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&device));
    ASSERT_TRUE(Audio_InitMovieSystem());
  }
  void TearDown() override {
    Overlay_StopMovie();
    File_GetFileSystem().UnregisterDevice(&device);
  }
  // Updates until the condition holds (the file thread reads meanwhile).
  template <typename DONE>
  bool Until(DONE done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Audio_UpdateMovies();
      Overlay_UpdateMovie(0.002f);
    }
    return true;
  }
  test_support::MEMORY_FILE_DEVICE device{u"MOVD:"};
};

TEST_F(OverlayMovieOwnPlayer, AWrittenMoviePlaysToItsEndAndAMissingOneStops) {
  ASSERT_EQ(Overlay_PlayMovie("MOVD:intro.mov", 0, 0, 0, 1), 1);
  EXPECT_EQ(Overlay_IsMoviePlaying(), 1);
  EXPECT_EQ(Overlay_StartMoviePlayback(), 0) << "not loaded yet";
  ASSERT_TRUE(Until([] { return Overlay_IsMovieReady() != 0; }));
  EXPECT_FLOAT_EQ(Overlay_GetMovieState().rectangle[0], 32.0f);
  ASSERT_EQ(Overlay_StartMoviePlayback(), 1);
  EXPECT_EQ(Overlay_IsMovieRunning(), 1);
  ASSERT_TRUE(Until([] { return Overlay_GetMovieState().colour_texture != nullptr; }));
  ASSERT_TRUE(Until([] { return Overlay_IsMoviePlaying() == 0; })) << "a six-frame movie ends";
  EXPECT_EQ(Audio_FirstMovie(), nullptr) << "its player closed";
  EXPECT_EQ(Overlay_PlayMovie("NOWHERE:intro.mov", 1, 0, 0, 0), 0);
  EXPECT_EQ(Overlay_IsMovieFinished(), 1);
  EXPECT_EQ(Audio_FirstMovie(), nullptr);
  device.bytes[0] = 9;  // the version: read and refused on the file thread
  ASSERT_EQ(Overlay_PlayMovie("MOVD:intro.mov", 1, 0, 0, 0), 1);
  ASSERT_TRUE(Until([] { return Overlay_IsMoviePlaying() == 0; }));
  EXPECT_EQ(Overlay_IsMovieFinished(), 1);
}

}  // namespace overlay_movie_test
