// The light shadows' pass on the OpenGL device (EGL surfaceless), its
// target read back: one black caster under two lights darkens the first
// two colour channels of the white target where it stands and leaves the
// other two white; of two targets index 2 is ignored. Skips without an
// OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "platform/gpu/gl_device.h"
#include "presentation/arena/court/light_shadows.h"
#include "presentation/arena/models/arena_model.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/view/view.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/model/model_writer.h"
#include "tools/players/player_content_writer.h"

namespace light_shadows_gl_test {

using namespace package_test;
// The shadow textures come out at 16 x 16 for this back buffer of 48 x 48. The read buffer, its
// row length and the middle pixel's index are written for 16, so another value here means changing
// them too.
constexpr int32_t kBack = 48;  // shadow textures of 16 x 16
constexpr uint32_t kCaster = 0x0ca57e25u;
constexpr uint32_t kPackage = 0x0ca57e26u;

// The shadow target's pixels (0xAARRGGBB, top row first), read on the
// thread that replays the frame after the pass.
struct TARGET_READ {
  // One 32-bit value per pixel, 256 in all. The copy in Callback takes a row as 16 * 4 = 64 bytes,
  // which has to match this width.
  std::vector<uint32_t> pixels = std::vector<uint32_t>(16 * 16, 0);
  // Becomes 1 only if the device reports GPU_OK for the copy. Otherwise the pixels stay 0, which
  // would pass for black, so the test checks this before it looks at a colour.
  int32_t done = 0;
  // Tells how far the callback got, for the failure message: 0 never ran, 1 ran, plus 2 with a
  // device, plus 4 with a surface. So 3 is a device without a surface, and 7 has both.
  int32_t called = 0;
  static void Callback(GFX_REPLAY_CONTEXT*, void* data) {
    auto* r = static_cast<TARGET_READ*>(data);
    GPU_DEVICE* d = Gfx_GetThreadDevice();
    GFX_TEXTURE* target = &Arena_GetShadowState().targets[0].render;
    const GPU_HANDLE surface = Gfx_GetTargetSurface(target, 0, 0);
    r->called = 1 + (d != nullptr) * 2 + (surface != 0) * 4;
    if (!d || !surface) return;
    r->done = d->GetRenderTargetData(surface, r->pixels.data(), 16 * 4) == GPU_OK;
    d->Release(surface);
  }
};

class LightShadowsGl : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    // The display size is set before the test brings the pipeline up and enables the shadows,
    // whose texture size follows from it. TearDown puts the kept settings back for the tests that
    // come after.
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = kBack;
    m->display_settings.height = kBack;
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    Gfx_RegisterTextureResourceHandler();
    // The caster: a black plate over x -30..30, y 0..60.
    model_writer::SCENE_FORM form;
    form.name = u"caster";
    form.name_hash = kCaster;
    form.part = u"caster";
    form.colour = {0.0f, 0.0f, 0.0f, 1.0f};
    PLAYER_CONTENT_ITEM scene;
    scene.name_hash = kCaster;
    scene.type_hash = GFX_SCENE_RESOURCE_TYPE;
    scene.record = model_writer::ModelWriter_BuildScene(model_writer::ModelWriter_PlateModel(-30, 0, 30, 60), form).bytes;
    std::vector<uint8_t> file;
    // A failed ASSERT here ends SetUp and skips the test body, but TearDown still runs. That is
    // why loaded is set only after LoadPackage has succeeded: it keeps TearDown from unloading a
    // context that was never filled.
    ASSERT_EQ(PlayerContentWriter_BuildPackage({scene}, &file), 1);
    files.Add("caster.iff", file);
    ASSERT_EQ(LoadPackage(&context, kPackage, "caster.iff", &heap, &work), 1);
    loaded = 1;
  }
  void TearDown() override {
    Arena_ReleaseLightShadows();
    if (loaded) context.Unload();
    test_support::ResetResourceRegistry();
    Gfx_GetModuleData()->display_settings = kept;
    Gfx_SetBackBufferSize(kept.width, kept.height);
  }
  GFX_DISPLAY_MODE kept{};
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;
  int32_t loaded = 0;
};

TEST_F(LightShadowsGl, OneCasterUnderTwoLightsDarkensOnlyTheFirstTwoChannels) {
  GFX_SCENE_INSTANCE* caster = Arena_FindScene(kCaster, kPackage);
  ASSERT_NE(caster, nullptr);
  SetUpPipeline(0, &Make);
  // GTEST_SKIP returns from the body at once, so the pipeline has to be taken down before it.
  if (!device) {
    TearDownPipeline();
    GTEST_SKIP() << "no OpenGL 3.3 core context";
  }
  ASSERT_EQ(Arena_EnableLightShadows(1, 0.5f), 1);
  ASSERT_EQ(Arena_GetShadowTargetCount(), 1);
  EXPECT_EQ(Arena_GetShadowState().width, 16u);
  KZMATRIX at{};
  // The identity leaves the plate where it was modelled, its middle at (0, 30, 0), which is the
  // point the view looks at. The target's middle pixel therefore falls on the plate.
  for (int32_t i = 0; i < 4; ++i) at.m[i][i] = 1.0f;
  // The row's index selects the colour channel: light 0 draws into red and light 1 into green, as
  // the draw counts and the pixel masks below expect.
  const float lights[2][4] = {{0.0f, 1.0f, 0.0f, 0.0f}, {0.2f, 1.0f, 0.1f, 0.0f}};
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, &Arena_GetShadowState().targets[0].render);
  const KZVECTOR4 eye{0.0f, 30.0f, 200.0f, 1.0f}, target{0.0f, 30.0f, 0.0f, 1.0f};
  view.LookAt(&eye, &target);
  TARGET_READ read;
  for (int frame = 0; frame < 2; ++frame) {
    Gfx_BeginFrame();
    Gfx_SetView(&view);
    // Arena_ClearShadowQueues empties the queues at the end of each frame, so the caster is queued
    // again for each.
    ASSERT_EQ(Arena_QueueShadowCaster(caster, &at), 1);
    Arena_RenderLightShadows(0, 2, lights, 1);
    Arena_ClearShadowQueues();
    // Queued after the shadow pass and before the frame ends, so the replay reaches it once the
    // target is drawn. Only the second frame is read.
    if (frame == 1) EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &TARGET_READ::Callback, &read), 1);
    Gfx_EndFrame();
  }
  // The callback writes into the local read on another thread. Waiting here makes its result
  // complete before the checks, and before the targets are set up anew below.
  Gfx_WaitGpuIdle();
  Gfx_SetView(nullptr);
  // Two frames were drawn, yet the count is 1, so it covers one pass and does not add up over
  // frames.
  EXPECT_EQ(Arena_GetShadowState().channel_draws[0], 1);
  EXPECT_EQ(Arena_GetShadowState().channel_draws[1], 1);
  // Two targets: index 2 is ignored, index 1 taken.
  ASSERT_EQ(Arena_EnableLightShadows(2, 0.1f), 1);
  ASSERT_EQ(Arena_GetShadowTargetCount(), 2);
  Arena_SelectShadowTarget(2);
  EXPECT_EQ(Arena_GetShadowTargetIndex(), 0);
  Arena_SelectShadowTarget(1);
  EXPECT_EQ(Arena_GetShadowTargetIndex(), 1);
  EXPECT_EQ(Arena_GetShadowMap(), &Arena_GetShadowState().targets[1].map);
  Arena_ReleaseLightShadows();
  // Everything is released before the checks on the pixels, since a failed ASSERT would return and
  // leave the pipeline up.
  TearDownPipeline();
  ASSERT_EQ(read.done, 1) << read.called;
  // The caster covers the middle; the corners stay white.
  const uint32_t middle = read.pixels[8 * 16 + 8], corner = read.pixels[0];
  EXPECT_EQ(corner, 0xFFFFFFFFu) << std::hex << corner;
  // Pixels are 0xAARRGGBB, so these three masks together require the middle to be exactly
  // 0xFF0000FF.
  EXPECT_EQ(middle & 0x00FF0000u, 0u) << std::hex << middle << ": channel 0 (red) is the first light's";
  EXPECT_EQ(middle & 0x0000FF00u, 0u) << std::hex << middle << ": channel 1 (green) the second's";
  EXPECT_EQ(middle & 0xFF0000FFu, 0xFF0000FFu) << std::hex << middle << ": blue and alpha take no light";
}

}  // namespace light_shadows_gl_test
