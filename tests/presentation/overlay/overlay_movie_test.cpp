// The full-screen movie player's states as the boot-up screens drive it:
// opened, prepared by the movie's ready notice, started into a buffer of
// the movie heap, playing until the movie ends, stopped and reset; a movie
// that cannot be opened leaves it closed.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/movie/movie_player.h"
#include "audio/system/audio_system.h"
#include "engine/file/file_system.h"
#include "presentation/overlay/movie.h"
#include "tests/support/memory_file_device.h"
#include "tools/movie/movie_writer.h"

namespace overlay_movie_test {

class OverlayMovieTest : public ::testing::Test {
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
    }
    return true;
  }
  test_support::MEMORY_FILE_DEVICE device{u"MOVD:"};
};

TEST_F(OverlayMovieTest, OpenPrepareStartPlayToTheEndAndStop) {
  ASSERT_EQ(Overlay_OpenMovie("MOVD:intro.mov", 0, 0, 0, 1), 1);
  EXPECT_TRUE(Overlay_IsMovieOpen());
  EXPECT_FALSE(Overlay_StartMovie()) << "not prepared yet";
  ASSERT_TRUE(Until([] { return Overlay_IsMovieReady() != 0; }));
  Overlay_SetMovieVolume(0.5f);
  ASSERT_EQ(Overlay_StartMovie(), 1);
  EXPECT_TRUE(Overlay_IsMoviePlaying());
  EXPECT_FALSE(Overlay_IsMovieReady());
  ASSERT_TRUE(Until([] { return Overlay_IsMoviePlaying() == 0; })) << "a six-frame movie ends";
  EXPECT_TRUE(Overlay_IsMovieOpen());
  Overlay_StopMovie();
  EXPECT_FALSE(Overlay_IsMovieOpen());
  EXPECT_EQ(Audio_FirstMovie(), nullptr);
  EXPECT_EQ(Overlay_GetMovieVolume(), 0.5f);
}

TEST_F(OverlayMovieTest, MissingOrDamagedMoviesLeaveThePlayerClosed) {
  EXPECT_EQ(Overlay_OpenMovie("NOWHERE:intro.mov", 0, 0, 0, 1), 0);
  EXPECT_FALSE(Overlay_IsMovieOpen());
  EXPECT_EQ(Audio_FirstMovie(), nullptr);
  device.bytes[0] = 9;  // the version
  ASSERT_EQ(Overlay_OpenMovie("MOVD:intro.mov", 0, 0, 0, 1), 1);
  ASSERT_TRUE(Until([] { return Overlay_IsMovieOpen() == 0; }));
  EXPECT_FALSE(Overlay_StartMovie());
}

}  // namespace overlay_movie_test
