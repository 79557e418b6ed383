// A rack of shipped balls drawn through the ball queue on the OpenGL device
// (EGL surfaceless) and the back buffer read back: the queue's three passes
// over the whole rack draw the very pixels that the same passes draw when
// each ball is queued and drawn alone, and the frame's model timing still
// counts the balls' recording and palettes. Skips without an OpenGL 3.3
// core context.
#include <gtest/gtest.h>

#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "platform/gpu/gl_device.h"
#include "presentation/arena/court/ball_queue.h"
#include "presentation/arena/court/court_services.h"
#include "render/command/module_data.h"
#include "render/device/headless_device.h"
#include "render/frame/frame_cycle.h"
#include "render/model/model.h"
#include "render/scene/scene_handlers.h"
#include "render/view/view.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/arena/hoop_writer.h"

namespace ball_queue_gl_test {

using namespace package_test;
constexpr int32_t kSize = 128;
constexpr uint32_t kBackground = 0xFF204080u;

class BallQueueGl : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = kSize;
    m->display_settings.height = kSize;
    test_support::ResetResourceRegistry();
    // A rack contest: the extended store is there.
    services.play_type = [] { return 5; };
    services.play_variant = [] { return 1; };
    Arena_SetCourtServices(&services);
  }
  void TearDown() override {
    Arena_ClearSceneModelQueue();
    Arena_SetCourtServices(nullptr);
    test_support::ResetResourceRegistry();
    Gfx_GetModuleData()->display_settings = kept;
    Gfx_SetBackBufferSize(kept.width, kept.height);
  }
  GFX_DISPLAY_MODE kept{};
  ARENA_COURT_SERVICES services{};
};

TEST_F(BallQueueGl, ARackDrawnInOneGoDrawsWhatItsBallsDrawnAloneDrawAndIsTimed) {
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  constexpr int32_t kFile = 1;  // the regular ball's package
  std::vector<uint8_t> bytes, work(256 * 1024);
  ASSERT_EQ(HoopWriter_BuildBallPackage(&bytes, kFile), 1);
  PACKAGE_FILES files;
  TEST_HEAP heap;
  files.Add(HOOP_WRITER_BALL_FILES[kFile].name, bytes);
  KZSTATICCONTEXT data;
  ASSERT_EQ(LoadPackage(&data, ARENA_BALL_PACKAGES[0], HOOP_WRITER_BALL_FILES[kFile].name, &heap, &work), 1);
  Arena_LoadBallModels();
  ASSERT_NE(Arena_GetBallQueue().models[0].main_part, nullptr);
  ASSERT_NE(Arena_GetBallQueue().extended, nullptr);
  SetUpPipeline(0, &Make);
  if (!device) {
    TearDownPipeline();
    data.Unload();
    GTEST_SKIP() << "no OpenGL 3.3 core context";
  }
  // Fourteen balls, more than the static store, in front of the camera;
  // the back row stands past the glass on the camera's side and is also
  // drawn mirrored.
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{0.0f, 90.0f, 1520.0f, 1.0f}, at{0.0f, 10.0f, 1280.0f, 1.0f};
  view.LookAt(&eye, &at);
  std::vector<KZMATRIX> rack(14);
  for (size_t i = 0; i < rack.size(); ++i) {
    KZMATRIX& m = rack[i];
    m = {};
    for (int32_t k = 0; k < 4; ++k) m.m[k][k] = 1.0f;
    m.m[3][0] = static_cast<float>(i % 5) * 30.0f - 60.0f;
    m.m[3][1] = 12.0f;
    m.m[3][2] = 1240.0f + static_cast<float>(i / 5) * 45.0f;
  }
  int32_t behind = 0;
  KZMATRIX mirrored;
  for (const KZMATRIX& m : rack) behind += Arena_MirrorBallMatrix(&m, eye.z, &mirrored);
  ASSERT_GT(behind, 0);
  const int32_t reflected = Gfx_TestDeviceCapability() ? static_cast<int32_t>(rack.size()) : 0;

  int32_t drawn[3] = {};
  uint64_t total = 0, palette = 0;
  const auto frame = [&](bool together, back_buffer_read::BACK_BUFFER_READ* read) {
    Gfx_BeginFrame();
    Gfx_ResetModelTimers();
    Gfx_ClearFrame(kBackground, 0, 1.0f);
    Gfx_SetView(&view);
    drawn[0] = drawn[1] = drawn[2] = 0;
    // Each pass over the rack, or over each ball queued alone: the draws
    // come in the same order either way.
    for (int32_t pass = 0; pass < 3; ++pass) {
      const auto draw = [&] {
        if (pass < 2) Arena_DrawQueuedBalls(pass);
        else Arena_DrawMirroredBalls();
        drawn[pass] += Arena_GetBallQueue().drawn[pass];
        Arena_ResetBallQueue();
      };
      if (together) {
        for (const KZMATRIX& m : rack) ASSERT_EQ(Arena_QueueBall(&m, 0), 1);
        draw();
      } else {
        for (const KZMATRIX& m : rack) {
          ASSERT_EQ(Arena_QueueBall(&m, 0), 1);
          draw();
        }
      }
    }
    total = Gfx_GetModelTicks(GFX_MODEL_TIMER_TOTAL);
    palette = Gfx_GetModelTicks(GFX_MODEL_TIMER_PALETTE);
    EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, read), 1);
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();
    Gfx_SetView(nullptr);
  };
  back_buffer_read::BACK_BUFFER_READ alone(kSize, kSize), together(kSize, kSize);
  frame(false, &alone);
  frame(true, &together);
  TearDownPipeline();
  data.Unload();
  ASSERT_EQ(alone.done, 1);
  ASSERT_EQ(together.done, 1);
  EXPECT_EQ(drawn[0], reflected);
  EXPECT_EQ(drawn[1], static_cast<int32_t>(rack.size()));
  EXPECT_EQ(drawn[2], behind);
  EXPECT_GT(palette, 0u) << "the rack's palettes are timed";
  EXPECT_GT(total, palette) << "and its recording with them";
  int32_t ball_pixels = 0, differing = 0;
  for (int32_t y = 0; y < kSize; ++y)
    for (int32_t x = 0; x < kSize; ++x) {
      ball_pixels += together.At(x, y) != kBackground;
      differing += together.At(x, y) != alone.At(x, y);
    }
  EXPECT_GT(ball_pixels, 200) << "the rack is in view";
  EXPECT_EQ(differing, 0);
}

}  // namespace ball_queue_gl_test
