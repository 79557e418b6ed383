// The made-up referees drawn on the OpenGL device (EGL surfaceless): two
// placed at known transforms either side of the court's centre line, their
// passes 0 to 3 replayed, show their uniform in the screen rows between
// their feet and their heads and nothing above them or between them. The
// test skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "platform/gpu/gl_device.h"
#include "presentation/arena/models/referee_models.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/view/view.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/arena/arena_writer.h"

namespace referee_models_gl_test {

using namespace package_test;
// The display settings, the pixel reader and the bounds in project all take their size from these
// two, so a change here keeps them in step.
constexpr int32_t kWidth = 320, kHeight = 200;

class REFEREE_MODELS_GL : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  // The package is built in memory first, then the pipeline comes up, and only with a device are
  // the handlers registered and the package loaded. loaded turns 1 last, so TearDown can tell a
  // full set-up from one that stopped early.
  void SetUp() override {
    std::vector<PLAYER_CONTENT_ITEM> items;
    ASSERT_EQ(arena_writer::ArenaWriter_RefereeItems(&items), 1);
    std::vector<uint8_t> file;
    ASSERT_EQ(PlayerContentWriter_BuildPackage(items, &file), 1);
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = kWidth;
    m->display_settings.height = kHeight;
    SetUpPipeline(0, &Make);
    // GTEST_SKIP returns from SetUp and the test body does not run, but TearDown still does, here
    // with loaded at 0.
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    test_support::ResetResourceRegistry();
    Gfx_RegisterTextureResourceHandler();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    files.Add("referees.iff", file);
    ASSERT_EQ(LoadPackage(&context, Hash("referees.iff"), "referees.iff", &heap, &work), 1);
    loaded = 1;
  }
  // The GPU is idle before the package the referees were drawn from is unloaded, and the handlers
  // are unlinked only after that. The pipeline comes down whether or not a package was loaded.
  void TearDown() override {
    Arena_DestroyReferees();
    if (loaded) {
      Gfx_WaitGpuIdle();
      Util_UnloadContextByHash(Hash("referees.iff"));
      Gfx_GetSceneResourceHandler()->Unlink();
      Gfx_GetTextureResourceHandler()->Unlink();
    }
    // The view the test set was a local of its body and is gone by now.
    Gfx_SetView(nullptr);
    TearDownPipeline();
    Gfx_GetModuleData()->display_settings = kept;
    Gfx_SetBackBufferSize(kept.width, kept.height);
  }
  GFX_DISPLAY_MODE kept{};
  // Members rather than locals of SetUp, since the context loaded there must last until TearDown
  // unloads it.
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 20);
  KZSTATICCONTEXT context;
  int32_t loaded = 0;
};

TEST_F(REFEREE_MODELS_GL, TwoPlacedRefereesShowInTheirScreenRows) {
  Arena_CreateReferees();
  ASSERT_NE(Arena_GetReferee(2), nullptr);
  const KZVECTOR4 eye{0.0f, 100.0f, -700.0f, 1.0f}, focus{0.0f, 100.0f, 0.0f, 1.0f};
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  view.LookAt(&eye, &focus);
  // Referees 1 and 2 at x = -120 and +120 facing the eye; 3 not placed.
  const float xs[2] = {-120.0f, 120.0f};
  // One 4x4 matrix per channel and referee: channel k starts at float 16 * k.
  alignas(16) static float channels[2][ARENA_MODEL_CHANNELS * 16];
  alignas(16) static float transforms[2][16];
  back_buffer_read::BACK_BUFFER_READ read(kWidth, kHeight);
  for (int frame = 0; frame < 2; ++frame) {
    for (int32_t i = 0; i < 2; ++i) {
      // The translation sits in elements 12 to 14, so referee 1 gets -120, 0, 0 there. Both
      // matrices are written afresh each frame, before the scale is applied to the transform; the
      // channels stay unscaled.
      const float t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, xs[i], 0, 0, 1};
      std::copy(t, t + 16, transforms[i]);
      for (int32_t k = 0; k < ARENA_MODEL_CHANNELS; ++k) std::copy(t, t + 16, channels[i] + 16 * k);
      Arena_ScaleRefereeTransform(i + 1, transforms[i]);
      Arena_PlaceReferee(i + 1, channels[i], transforms[i], nullptr, nullptr);
    }
    Gfx_BeginFrame();
    Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
    Gfx_SetView(&view);
    for (int32_t pass = 0; pass < 4; ++pass) Arena_DrawReferees(pass);
    // Only the second frame is read back, and the callback is added after the four passes so that
    // it follows their draws.
    if (frame == 1) {
      ASSERT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &read), 1);
    }
    Gfx_EndFrame();
  }
  Gfx_WaitGpuIdle();
  ASSERT_EQ(read.done, 1);
  // Gives the pixel of a world point, truncated to whole numbers, and returns true only if the
  // point is in front of the eye and at least one pixel inside the edges: x 1 to 318, y 1 to 198.
  const auto project = [&view](float x, float y, float z, int32_t* px, int32_t* py) {
    const KZVECTOR4 point{x, y, z, 1.0f};
    KZVECTOR4 out;
    view.Project(&point, &out);
    *px = static_cast<int32_t>(out.x);
    *py = static_cast<int32_t>(out.y);
    return out.w > 0.0f && *px >= 1 && *py >= 1 && *px < kWidth - 1 && *py < kHeight - 1;
  };
  // The mask drops the alpha byte, so the clear 0xFF000000 counts as dark and any other colour as
  // lit.
  const auto lit = [&read](int32_t x, int32_t y) { return (read.At(x, y) & 0xFFFFFFu) != 0u; };
  for (int32_t i = 0; i < 2; ++i) {
    // The feet stand at y = 0, so the figure's height times this referee's own scale is the height
    // of his head.
    const float h = arena_writer::ARENA_WRITER_FIGURE_HEIGHT * Arena_GetRefereeScale(i + 1);
    int32_t x = 0, y = 0;
    // The body's rows, from the knees to the chest.
    for (float at : {0.25f, 0.5f, 0.7f}) {
      ASSERT_TRUE(project(xs[i], h * at, 0.0f, &x, &y));
      EXPECT_TRUE(lit(x, y)) << "referee " << i + 1 << " at " << at << " of his height: " << std::hex << read.At(x, y);
    }
    // Above his head the clear shows.
    ASSERT_TRUE(project(xs[i], h + 25.0f, 0.0f, &x, &y));
    EXPECT_FALSE(lit(x, y)) << "above referee " << i + 1 << std::hex << ": " << read.At(x, y);
  }
  int32_t x = 0, y = 0;
  ASSERT_TRUE(project(0.0f, 90.0f, 0.0f, &x, &y));
  EXPECT_FALSE(lit(x, y)) << "between them, where the unplaced third would stand";
}

}  // namespace referee_models_gl_test
