// The shipped home net drawn on the OpenGL device (EGL surfaceless) from
// its side and the back buffer read back: the net's cloth hangs from the
// rim, and a ball low in the net pushes its narrow bottom out, so the
// drawn net is wider there than the same net without the ball. Skips
// without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "platform/gpu/gl_device.h"
#include "presentation/arena/court/baskets.h"
#include "presentation/arena/court/court_indicators.h"
#include "presentation/arena/court/court_services.h"
#include "presentation/arena/venue/arena_scene.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/playermodel/cloth/cloth_resource.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "render/playermodel/cloth/scene_cloth.h"
#include "render/scene/scene_handlers.h"
#include "render/view/view.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/arena/hoop_writer.h"

namespace net_cloth_gl_test {

using namespace package_test;
constexpr int32_t kSize = 128;
constexpr uint32_t kBackground = 0xFF204080u;

class NetClothGl : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = kSize;
    m->display_settings.height = kSize;
    test_support::ResetResourceRegistry();
  }
  void TearDown() override {
    Arena_ReleaseBaskets();
    PlayerModel_StopClothThreads();
    PlayerModel_GetClothHandler()->Unlink();
    test_support::ResetResourceRegistry();
    Gfx_GetModuleData()->display_settings = kept;
    Gfx_SetBackBufferSize(kept.width, kept.height);
  }
  GFX_DISPLAY_MODE kept{};
};

TEST_F(NetClothGl, ABallLowInTheNetWidensItsDrawnBottom) {
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  PlayerModel_RegisterClothHandler();
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work(1024 * 1024), bytes;
  std::vector<PLAYER_CONTENT_ITEM> items;
  ASSERT_EQ(HoopWriter_HoopItems(&items), 1);
  ASSERT_EQ(PlayerContentWriter_BuildPackage(items, &bytes), 1);
  files.Add("gamedata.iff", bytes);
  KZSTATICCONTEXT data;
  ASSERT_EQ(LoadPackage(&data, ARENA_INDICATOR_CONTEXT, "gamedata.iff", &heap, &work), 1);
  const int32_t processor = -1;
  const UTIL_LIST_ENTRY entry{&processor, nullptr};
  UTIL_COUNTED_LIST workers = {-1, 1, &entry};
  ASSERT_EQ(PlayerModel_StartClothThreads(1, &workers), 1);
  SetUpPipeline(0, &Make);
  if (!device) {
    TearDownPipeline();
    data.Unload();
    GTEST_SKIP() << "no OpenGL 3.3 core context";
  }
  // From the side of the home basket, level with the net's middle.
  KZMATRIX frame;
  Arena_GetBasketTransform(0, &frame);
  const float x = frame.m[3][0], y = frame.m[3][1], z = frame.m[3][2];
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{x + 90.0f, y - 5.0f, z, 1.0f}, target{x, y - 5.0f, z, 1.0f};
  view.LookAt(&eye, &target);
  // The drawn net's width (pixels off the background) summed over the
  // rows from just above its bottom ring at rest to below it.
  KZVECTOR4 bottom{};
  const KZVECTOR4 bottom_at{x, y + 15.84f - 40.0f, z, 1.0f};
  view.Project(&bottom_at, &bottom);
  const auto width = [&](const back_buffer_read::BACK_BUFFER_READ& r) {
    int32_t n = 0;
    for (int32_t j = static_cast<int32_t>(bottom.y) - 6; j <= static_cast<int32_t>(bottom.y) + 10; ++j)
      for (int32_t i = 0; j >= 0 && j < kSize && i < kSize; ++i) n += r.At(i, j) != kBackground;
    return n;
  };
  const auto play = [&](const float* ball, back_buffer_read::BACK_BUFFER_READ* read) {
    Arena_InitBaskets(0);
    if (ball) Arena_SetNetBallOverride(ball, 1.0f);
    for (int32_t f = 0; f < 60; ++f) {
      Gfx_BeginFrame();
      Gfx_ClearFrame(kBackground, 0, 1.0f);
      Gfx_SetView(&view);
      Arena_UpdateBaskets(1.0f / 60.0f);
      Arena_DrawBaskets(2);
      if (f == 59) EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, read), 1);
      Gfx_EndFrame();
    }
    Gfx_WaitGpuIdle();
    Gfx_SetView(nullptr);
    Arena_ReleaseBaskets();
  };
  back_buffer_read::BACK_BUFFER_READ empty(kSize, kSize), caught(kSize, kSize);
  play(nullptr, &empty);
  const float ball[4] = {x, y - 20.0f, z, 1.0f};
  play(ball, &caught);
  TearDownPipeline();
  data.Unload();
  ASSERT_EQ(empty.done, 1);
  ASSERT_EQ(caught.done, 1);
  const int32_t rest = width(empty), pushed = width(caught);
  EXPECT_GT(rest, 0) << "the net hangs to its bottom ring";
  EXPECT_GT(pushed, rest + 16) << "the ball pushes the bottom ring out: " << rest << " against " << pushed;
}

}  // namespace net_cloth_gl_test
