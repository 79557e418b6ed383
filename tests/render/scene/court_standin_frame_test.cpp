// The watched game's stand-in court from the default model package, drawn
// on the OpenGL device (EGL surfaceless) from a view over the court and
// read back: the painted lines' points land on line pixels, the boards
// and the paint show their colours, the ball is drawn where it is placed.
// Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "platform/gpu/gl_device.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_part.h"
#include "render/view/orbit_camera.h"
#include "render/view/view.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/model/court_writer.h"

namespace court_standin_frame_test {

using namespace package_test;
namespace MW = model_writer;

constexpr int32_t kWidth = 640, kHeight = 400;

class COURT_STANDIN : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = kWidth;
    m->display_settings.height = kHeight;
    SetUpPipeline(0, &Make);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    std::vector<uint8_t> file;
    ASSERT_EQ(MW::ModelWriter_BuildPackage(&file), 1);
    files.Add("models.iff", file);
    ASSERT_EQ(LoadPackage(&context, Hash("models.iff"), "models.iff", &heap, &work), 1);
    loaded = 1;
  }
  void TearDown() override {
    if (loaded) {
      // Unloaded right after the last frame: the releases outnumber the
      // spare records and no frame follows.
      Gfx_WaitGpuIdle();
      Util_UnloadContextByHash(Hash("models.iff"));
      Gfx_GetSceneResourceHandler()->Unlink();
    }
    Gfx_SetView(nullptr);
    TearDownPipeline();
    // The pipeline put back the size it found, this test's own: the size
    // before the test goes back too, or the next screen view is this one's.
    Gfx_GetModuleData()->display_settings = kept;
    Gfx_SetBackBufferSize(kept.width, kept.height);
  }
  static GFX_SCENE_PART* Part(int32_t piece) {
    const uint32_t hash = MW::ModelWriter_Hash(MW::COURT_SCENES[piece].name);
    const auto* scene = static_cast<const GFX_SCENE_INSTANCE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, hash, GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0));
    return Gfx_FindScenePart(scene, hash);
  }

  GFX_DISPLAY_MODE kept{};
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;
  int32_t loaded = 0;
};

TEST_F(COURT_STANDIN, TheLinesBoardsPaintAndBallLandWhereTheCourtProjects) {
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{0.0f, 2800.0f, 1400.0f, 1.0f}, target{0.0f, 0.0f, 0.0f, 1.0f};
  view.LookAt(&eye, &target);
  const float ball[3] = {300.0f, 120.0f, -500.0f};
  back_buffer_read::BACK_BUFFER_READ read(kWidth, kHeight);
  for (int frame = 0; frame < 2; ++frame) {
    Gfx_BeginFrame();
    Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
    Gfx_SetView(&view);
    for (int32_t p = 0; p < MW::COURT_PIECE_COUNT; ++p) {
      GFX_SCENE_PART* part = Part(p);
      ASSERT_NE(part, nullptr) << p;
      const float* at = p == MW::COURT_BALL ? ball : nullptr;
      part->world_matrices.get()[0] =
          KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {at ? at[0] : 0, at ? at[1] : 0, at ? at[2] : 0, 1}}};
      EXPECT_EQ(Gfx_DrawScenePart(part), 1) << p;
    }
    if (frame == 1) ASSERT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &read), 1);
    Gfx_EndFrame();
  }
  Gfx_WaitGpuIdle();
  ASSERT_EQ(read.done, 1);

  const auto project = [&view](float x, float y, float z, int32_t* px, int32_t* py) {
    const KZVECTOR4 point{x, y, z, 1.0f};
    KZVECTOR4 out;
    view.Project(&point, &out);
    *px = static_cast<int32_t>(out.x);
    *py = static_cast<int32_t>(out.y);
    return out.w > 0.0f && *px >= 2 && *py >= 2 && *px < kWidth - 2 && *py < kHeight - 2;
  };
  const auto white = [](uint32_t c) { return ((c >> 16) & 255) > 200 && ((c >> 8) & 255) > 200 && (c & 255) > 200; };
  // A line point lies on (or beside: a line is about a pixel wide here)
  // a line pixel.
  int32_t seen = 0;
  for (const auto& p : MW::ModelWriter_CourtLinePoints()) {
    int32_t x = 0, y = 0;
    if (!project(p[0], p[1], p[2], &x, &y)) continue;
    ++seen;
    bool on = false;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) on = on || white(read.At(x + dx, y + dy));
    EXPECT_TRUE(on) << "line point (" << p[0] << ", " << p[2] << ") at pixel " << x << ", " << y;
  }
  EXPECT_GE(seen, 16) << "the view sees the centre circle and both arcs";
  // Inside the centre circle the paint's colour, beside the lane the boards'.
  int32_t x = 0, y = 0;
  ASSERT_TRUE(project(0.0f, 0.0f, 60.0f, &x, &y));
  const auto near = [](uint32_t c, const std::array<float, 4>& colour) {
    const float got[3] = {((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f};
    for (int k = 0; k < 3; ++k)
      if (got[k] < colour[static_cast<size_t>(k)] - 0.1f || got[k] > colour[static_cast<size_t>(k)] + 0.1f) return false;
    return true;
  };
  EXPECT_TRUE(near(read.At(x, y), MW::COURT_SCENES[MW::COURT_PAINT].colour)) << std::hex << read.At(x, y);
  ASSERT_TRUE(project(450.0f, 0.0f, 400.0f, &x, &y));
  EXPECT_TRUE(near(read.At(x, y), MW::COURT_SCENES[MW::COURT_FLOOR].colour)) << std::hex << read.At(x, y);
  ASSERT_TRUE(project(ball[0], ball[1], ball[2], &x, &y));
  EXPECT_TRUE(near(read.At(x, y), MW::COURT_SCENES[MW::COURT_BALL].colour)) << std::hex << read.At(x, y);
}

}  // namespace court_standin_frame_test
