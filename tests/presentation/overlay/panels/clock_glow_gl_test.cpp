// The clock glow's shipped scene drawn on the OpenGL device (EGL
// surfaceless) and the back buffer read back: the glow's lighting turns
// the plate to the venue code's colour, blue for code 1, red for code 0.
// Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "platform/gpu/gl_device.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/overlay/panels/broadcast_panels.h"
#include "presentation/overlay/panels/panel_services.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/overlay/panels_writer.h"

namespace clock_glow_gl_test {

// Builds the glow package in memory, loads it through the resource registry and draws its scene
// part once per venue code, then compares the centre pixel with the colour the panel reports. The
// order matters: the scene handler is registered before the load, the panel's resource lookup is
// redirected before the scene starts, and pixels are looked at only after the GPU is idle. Display
// settings and panel services are global, so the fixture saves and restores them.
constexpr int32_t kSize = 64;
constexpr uint32_t kContext = Util_HashNameConst("CLOCK_GLOW_TEST");
constexpr uint32_t kClear = 0xFF000000u;

class ClockGlowGl : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept_ = m->display_settings;
    // Set before the pipeline is made in the test body, so the back buffer comes out at the size
    // the read-back expects.
    m->display_settings.width = kSize;
    m->display_settings.height = kSize;
    saved_ = Overlay_GetPanelServices();
    test_support::ResetResourceRegistry();
  }
  void TearDown() override {
    Overlay_StopGlowScene();
    Overlay_GetPanelServices() = saved_;
    test_support::ResetResourceRegistry();
    Gfx_GetModuleData()->display_settings = kept_;
    // Restoring the settings struct does not by itself resize the back buffer, so its size is put
    // back separately.
    Gfx_SetBackBufferSize(kept_.width, kept_.height);
  }
  GFX_DISPLAY_MODE kept_{};
  OVERLAY_PANEL_SERVICES saved_;
};

TEST_F(ClockGlowGl, TheLightingTurnsTheShippedPlateToTheVenueCodesColour) {
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work(1024 * 1024), bytes;
  ASSERT_EQ(panels_writer::PanelsWriter_BuildGlowPackage(&bytes), 1);
  files.Add("glow.iff", bytes);
  KZSTATICCONTEXT context;
  ASSERT_EQ(package_test::LoadPackage(&context, kContext, "glow.iff", &heap, &work), 1);
  // Limits the lookup to this test's context, so the scene found can only be the one just loaded.
  Overlay_GetPanelServices().VelkoMenu_FindUiResource = [](uint32_t name, uint32_t type) {
    return Util_FindResource(KZRESOURCE_DATA_KIND, kContext, name, type, 0, nullptr, 0);
  };
  Overlay_StartGlowScene();
  auto* scene = static_cast<GFX_SCENE_INSTANCE*>(Overlay_GetClockGlowScene());
  ASSERT_NE(scene, nullptr) << "the scene of the overlay package";
  ASSERT_GT(scene->part_count, 0);
  auto* part = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
  Gfx_ComputeScenePartMatrices(part);
  SetUpPipeline(0, &Make);
  // The skip below returns from the test body at once, so the pipeline and the package are
  // released by hand first.
  if (!device) {
    TearDownPipeline();
    context.Unload();
    GTEST_SKIP() << "no OpenGL 3.3 core context";
  }
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{0.0f, 0.0f, 200.0f, 1.0f}, target{0.0f, 0.0f, 0.0f, 1.0f};
  view.LookAt(&eye, &target);
  const auto draw = [&](int32_t venue_code, back_buffer_read::BACK_BUFFER_READ* read) {
    Overlay_SetClockGlowLighting(venue_code, 2, 1);
    for (int frame = 0; frame < 2; ++frame) {
      Gfx_BeginFrame();
      Gfx_ClearFrame(kClear, 0, 1.0f);
      Arena_ApplyVenueColour(0, nullptr);
      Gfx_SetView(&view);
      EXPECT_EQ(Gfx_DrawScenePart(part), 1);
      // Queued after the part, so the callback sees the finished plate. Only the second of the two
      // frames is read.
      if (frame == 1) EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, read), 1);
      Gfx_EndFrame();
    }
    // The callback writes through a pointer to the caller's buffer, so the GPU must be finished
    // before that buffer is used.
    Gfx_WaitGpuIdle();
    // The view is a local of this test, so the renderer must not keep its address.
    Gfx_SetView(nullptr);
  };
  back_buffer_read::BACK_BUFFER_READ blue(kSize, kSize), red(kSize, kSize);
  draw(1, &blue);
  // Taken before the next draw, whose lighting call replaces the colour.
  const uint32_t blue_colour = Overlay_GetClockGlowColour();
  draw(0, &red);
  const uint32_t red_colour = Overlay_GetClockGlowColour();
  // Torn down before the checks, because a failing ASSERT returns early and would skip the
  // cleanup.
  TearDownPipeline();
  context.Unload();
  ASSERT_EQ(blue.done, 1);
  ASSERT_EQ(red.done, 1);
  EXPECT_EQ(blue.At(0, 0), kClear) << "the plate's edge lies inside the view";
  const uint32_t b = blue.At(kSize / 2, kSize / 2), r = red.At(kSize / 2, kSize / 2);
  EXPECT_EQ(b, blue_colour) << std::hex << b;
  EXPECT_EQ(r, red_colour) << std::hex << r;
  // Red sits in bits 16 to 23 and blue in bits 0 to 7; for example 0xFF2040C0 has red 0x20 and
  // blue 0xC0. The equality checks alone would accept any colour the panel reports, so these two
  // also test the hue.
  EXPECT_GT(b & 255u, b >> 16 & 255u) << std::hex << b << ": blue over red";
  EXPECT_GT(r >> 16 & 255u, r & 255u) << std::hex << r << ": red over blue";
}

}  // namespace clock_glow_gl_test
