// A started movie drawn through the movie material on the OpenGL device
// (EGL, surfaceless) for 30 frames: the frame read back is the decoded
// picture in colour, upright. Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "audio/movie/movie_draw.h"
#include "audio/movie/movie_player.h"
#include "audio/movie/movie_transform.h"
#include "audio/system/audio_system.h"
#include "engine/memory/main_heap.h"
#include "engine/time/timer.h"
#include "platform/gpu/gl_device.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/pipeline_fixture.h"
#include "tools/movie/movie_writer.h"

namespace movie_draw_gl_test {

constexpr int32_t kW = 64, kH = 48;
// The test's clock: the GPU thread reads it too.
std::atomic<uint32_t> g_ms{0};
uint32_t Ticks() { return g_ms.load(); }
int32_t g_ready = 0;
void OnState(MOVIE_PLAYER*, int32_t code, uint32_t) { g_ready = code == MOVIE_CODE_READY; }

class MovieDrawFrame : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = kW;
    m->display_settings.height = kH;
    // The clock is the test's before the GPU thread starts reading it.
    Util_SetTimerTickSource(&Ticks, 1);
    Util_InitTimer();
    SetUpPipeline(0, &Make);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    Audio_InitMovieSystem();
  }
  void TearDown() override {
    TearDownPipeline();
    Util_SetTimerTickSource(nullptr, 0);
    Util_InitTimer();
    Gfx_GetModuleData()->display_settings = kept;
  }
  GFX_DISPLAY_MODE kept{};
};

TEST_F(MovieDrawFrame, ThirtyFramesOfAStartedMovieMatchTheDecodedPictures) {
  MOVIE_WRITER_OPTIONS o;
  o.width = kW;
  o.height = kH;
  o.frame_count = 40;
  o.sample_rate = 0;
  std::vector<MOVIE_PICTURE> pictures;
  const std::vector<uint8_t> file =
      MovieWriter_Build(o, [](int32_t i) { return MovieWriter_ShapesPicture(kW, kH, i); }, &pictures);

  // The texture record and its pixels live in the address window.
  auto* player = new (Util_AllocMemory(sizeof(MOVIE_PLAYER), 16, 0, __LINE__)) MOVIE_PLAYER;
  MOVIE_OPEN_PARAMS params;
  params.image = file.data();
  params.image_size = uint32_t(file.size());
  player->Open(params, &OnState, 0, 0);
  for (int i = 0; i < 5 && !g_ready; ++i) g_ms += 33, Audio_UpdateMovies();
  ASSERT_TRUE(g_ready);
  void* buffer = Util_AllocMemory(player->BufferSize(), 16, 0, __LINE__);
  player->Start(buffer, nullptr, 0);

  back_buffer_read::BACK_BUFFER_READ read(kW, kH);
  for (int frame = 0; frame < 30; ++frame) {
    g_ms += 33;
    Audio_UpdateMovies();
    Gfx_BeginFrame();
    Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
    Movie_DrawPlayer(player, 0.0f, 0.0f, float(kW), float(kH));
    if (frame == 29) EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &read), 1);
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();
  }
  ASSERT_TRUE(read.done);
  ASSERT_EQ(player->GetState(), MOVIE_PLAYER_PLAYING);
  const MOVIE_PICTURE& p = pictures[player->decoder->frames_decoded - 1];
  int worst = 0;
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x) {
      const uint32_t want = Movie_ConvertToRGB(p.y[size_t(y * kW + x)], p.u[size_t(y / 2 * kW / 2 + x / 2)],
                                               p.v[size_t(y / 2 * kW / 2 + x / 2)]);
      const uint32_t got = read.At(x, y);
      for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(int((want >> shift) & 0xFF) - int((got >> shift) & 0xFF)));
    }
  EXPECT_LE(worst, 2);
  player->Stop();
  player->Close();
  player->~MOVIE_PLAYER();
  Main_GetMainHeap()->Free(player, 0, __LINE__);
  Main_GetMainHeap()->Free(buffer, 0, __LINE__);
}

}  // namespace movie_draw_gl_test
