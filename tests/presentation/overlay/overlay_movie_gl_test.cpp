// The overlay movie's quad drawn in the program's frame on the OpenGL
// device (EGL surfaceless) and read back: a red colour frame with a
// half-bright alpha frame over a blue frame blends half and half at the
// movie's own pixel size in the middle of the screen; without its alpha
// movie the red is opaque; paused, or in another pass, nothing is drawn.
// Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gpu/gl_device.h"
#include "presentation/overlay/media/movie.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/test_movie_player.h"

namespace overlay_movie_gl_test {

constexpr int32_t kW = 64, kH = 64;
constexpr uint32_t kBlue = 0xFF0000FFu;

class OverlayMovieGl : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = kW;
    m->display_settings.height = kH;
    SetUpPipeline(0, &Make);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    player.movies["red.mov"] = test_movie::Solid(16, 16, {test_movie::Yuv(255, 0, 0), test_movie::Yuv(255, 0, 0)});
    // Y 126: the shader's brightness 1.164383 x 110 / 255.
    player.movies["half.mov"] = test_movie::Solid(16, 16, {0xFF807E80u, 0xFF807E80u});
    player.Install();
  }
  void TearDown() override {
    if (device) player.Uninstall();
    TearDownPipeline();
    Gfx_GetModuleData()->display_settings = kept;
  }
  // One frame over blue with the movie's pass 2 drawn, read back.
  back_buffer_read::BACK_BUFFER_READ Draw() {
    back_buffer_read::BACK_BUFFER_READ read(kW, kH);
    Gfx_BeginFrame();
    Gfx_ClearFrame(kBlue, 0, 1.0f);
    Overlay_DrawMovie(2);
    EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &read), 1);
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();
    EXPECT_TRUE(read.done);
    return read;
  }
  void Play(const char* alpha) {
    ASSERT_EQ(Overlay_StartMovie("red.mov", alpha, 1, 0, 0, 1), 1);
    Overlay_SetMovieScreenMode(2);
    player.Pump();
    player.Pump();
    Overlay_UpdateMovie(0.02f);
    Overlay_UpdateMovie(0.02f);
    ASSERT_EQ(Overlay_IsMovieRunning(), 1);
    ASSERT_NE(Overlay_GetMovieState().colour_texture, nullptr);
  }
  static void ExpectNear(uint32_t got, uint32_t want, const char* what) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int g = int((got >> shift) & 255), w = int((want >> shift) & 255);
      EXPECT_LE(std::abs(g - w), 2) << what << std::hex << " got " << got << " want " << want;
    }
  }
  GFX_DISPLAY_MODE kept{};
  test_movie::TEST_MOVIE_PLAYER player;
};

TEST_F(OverlayMovieGl, ARedFrameWithAHalfAlphaFrameBlendsOverBlue) {
  Play("half.mov");
  ASSERT_EQ(Overlay_GetMovieState().has_alpha, 1);
  // Two frames: the first makes the textures' device objects.
  Draw();
  const back_buffer_read::BACK_BUFFER_READ p = Draw();
  const double a = 1.164383 * 110.0 / 255.0;
  const uint32_t r = uint32_t(255.0 * a + 0.5), b = uint32_t(255.0 * (1.0 - a) + 0.5);
  ExpectNear(p.At(32, 32), 0xFF000000u | r << 16 | b, "the middle: half red, half blue");
  ExpectNear(p.At(24, 24), 0xFF000000u | r << 16 | b, "the quad's first pixel");
  ExpectNear(p.At(39, 39), 0xFF000000u | r << 16 | b, "its last");
  ExpectNear(p.At(23, 32), kBlue, "left of the quad");
  ExpectNear(p.At(32, 40), kBlue, "below it");
  ExpectNear(p.At(2, 2), kBlue, "the corner");
  // Paused: the last frame's quad is not drawn.
  Overlay_PauseMovie();
  Overlay_UpdateMovie(0.02f);
  ExpectNear(Draw().At(32, 32), kBlue, "paused");
  Overlay_ResumeMovie();
  Overlay_UpdateMovie(0.02f);
  Overlay_SetMovieScreenMode(0);
  ExpectNear(Draw().At(32, 32), kBlue, "not the movie's pass");
}

TEST_F(OverlayMovieGl, WithoutItsAlphaMovieTheRedIsOpaque) {
  Play(nullptr);
  Draw();
  const back_buffer_read::BACK_BUFFER_READ p = Draw();
  ExpectNear(p.At(32, 32), 0xFFFF0000u, "red");
  ExpectNear(p.At(39, 39), 0xFFFF0000u, "the quad's last pixel");
  ExpectNear(p.At(40, 40), kBlue, "past it");
}

}  // namespace overlay_movie_gl_test
