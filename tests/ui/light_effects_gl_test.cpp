// The arena lights' pass drawn on the OpenGL device (EGL surfaceless), read
// back from the back buffer: a glow is a white fan whose alpha is its
// intensity, added over the picture around the light's projected point; a
// flare light at the view's centre adds all eight elements there at full
// strength; a flare light 0.4375 view widths from the centre, and lights
// behind the eye, draw nothing. Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/resource/static_context.h"
#include "platform/gpu/gl_device.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "render/resource/texture_handler.h"
#include "render/view/view.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/players/player_texture_writer.h"
#include "ui/scene/light_effects.h"

namespace light_effects_gl_test {

using back_buffer_read::BACK_BUFFER_READ;
using scene_fixture::BOUND_SCENE;

constexpr int32_t kWidth = 96, kHeight = 64;
constexpr uint32_t kClear = 0xff000000u;

uint32_t Numbered(uint32_t context, const char16_t* digits) {
  return Util_ContinueHashWideString(context, digits, KZHASH_NO_LIMIT);
}

scene_writer::SCENE Light(const char16_t* name, float x, float y, float z) {
  scene_writer::SCENE s;
  scene_writer::ITEM light{name, 0};
  light.position[0] = x, light.position[1] = y, light.position[2] = z;
  s.items2.push_back(light);
  return s;
}

int32_t Channel(uint32_t p, int32_t shift) { return static_cast<int32_t>((p >> shift) & 0xFFu); }

class LightEffectsFrame : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept_ = m->display_settings;
    m->display_settings.width = kWidth;
    m->display_settings.height = kHeight;
    SetUpPipeline(0, &Make);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    test_support::ResetResourceRegistry();
    Gfx_RegisterTextureResourceHandler();
    // One white glow texture and two white flare textures, named as the
    // arena's numbered textures are.
    std::vector<PLAYER_TEXTURE_LAYER> layers = {{"glow", 16, 1, 0xFFFFFFFFu, Numbered(0x61394E2Du, u"000")},
                                                {"flare0", 16, 1, 0xFFFFFFFFu, Numbered(0xC86412FFu, u"000")},
                                                {"flare1", 16, 1, 0xFFFFFFFFu, Numbered(0xC86412FFu, u"001")}};
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(PlayerTextureWriter_BuildPackage(layers, &bytes));
    files_.Add("lights.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context_, "LIGHT_FRAME"_kzhash, "lights.iff", &heap_, &work_), 1);
    loaded_ = true;
    GameText_InitLightEffects();
    ASSERT_EQ(GameText_GetLightEffects().glow_count, 1);
    ASSERT_EQ(GameText_GetLightEffects().flare_count, 2);
  }
  void TearDown() override {
    GameText_ClearLightEffects();
    if (device) {
      TearDownPipeline();
      Gfx_GetModuleData()->display_settings = kept_;
    }
    if (loaded_) context_.Unload();
    test_support::ResetResourceRegistry();
  }
  // One frame through a perspective view from the origin toward -z: the
  // clear and the light pass.
  BACK_BUFFER_READ Frame() {
    BACK_BUFFER_READ read(kWidth, kHeight);
    Gfx_BeginFrame();
    Gfx_ClearFrame(kClear, 0, 1.0f);
    GFX_VIEW camera;
    Gfx_InitPerspectiveView(&camera, nullptr);
    Gfx_SetView(&camera);
    GameText_DrawLightEffects(&camera);
    EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &BACK_BUFFER_READ::Callback, &read), 1);
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();
    return read;
  }
  // The frame of the scene's lights only (the table refilled), after the
  // textures' device objects exist.
  BACK_BUFFER_READ FrameOf(const scene_writer::SCENE& lights, int32_t flare_mode, int32_t glow_size) {
    BOUND_SCENE scene(lights);
    EXPECT_EQ(scene.bound, 1);
    GameText_InitLightEffects();
    GameText_SetFlareMode(flare_mode);
    GameText_SetGlowSize(glow_size);
    GameText_AddSceneLights(scene.block.Scene());
    GameText_FlickerLights(1.0f / 60.0f);
    for (int i = 0; i < 3; ++i) Frame();
    return Frame();
  }
  GFX_DISPLAY_MODE kept_{};
  package_test::PACKAGE_FILES files_;
  package_test::TEST_HEAP heap_;
  std::vector<uint8_t> work_ = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context_;
  bool loaded_ = false;
};

TEST_F(LightEffectsFrame, GlowsAndFlaresAddOverThePictureWhereTheirLightsProject) {
  // A glow 500 units ahead: 100 units across at 60 degrees of view over
  // 96 pixels is about 16.6 pixels, around the centre (48, 32).
  BACK_BUFFER_READ glow = FrameOf(Light(u"Ceiling_LIGHT", 0.0f, 0.0f, -500.0f), 0, 100);
  ASSERT_EQ(glow.done, 1);
  const int32_t alpha = GameText_GetLightEffects().entries[0].intensity;
  ASSERT_GE(alpha, 128);
  ASSERT_LE(alpha, 150);
  EXPECT_GT(GameText_GetLightEffects().entries[0].projected[3], 0.0f) << "projected in front of the eye";
  for (int32_t shift : {0, 8, 16})
    EXPECT_NEAR(Channel(glow.At(48, 32), shift), alpha, 2) << "white x the intensity, added to black";
  int32_t lit = 0;
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      const bool near_centre = std::abs(x - 48) <= 10 && std::abs(y - 32) <= 10;
      if (!near_centre) EXPECT_EQ(glow.At(x, y) & 0xFFFFFFu, 0u) << x << ", " << y;
      lit += Channel(glow.At(x, y), 8) > 64;
    }
  EXPECT_GT(lit, 14 * 14) << "a square about 16 pixels across";
  EXPECT_LT(lit, 19 * 19);

  // A flare at the centre: strength 1, every element over the centre, each
  // adding its colour x its alpha.
  BACK_BUFFER_READ flare = FrameOf(Light(u"lens_flare", 0.0f, 0.0f, -500.0f), 0, 100);
  ASSERT_EQ(flare.done, 1);
  const uint32_t elements[] = {0x40E4913Bu, 0x406496E6u, 0x40C26557u, 0x40726A9Bu,
                               0x30726A9Bu, 0x20726A9Bu, 0x10FFFFFFu, 0x10FFFFFFu};
  for (int32_t shift : {0, 8, 16}) {
    int32_t want = 0;
    for (uint32_t e : elements) want += Channel(e, shift) * Channel(e, 24) / 255;
    EXPECT_NEAR(Channel(flare.At(48, 32), shift), std::min(want, 255), 8) << shift;
  }

  // Nothing for a flare 0.4375 widths from the centre (42 of 96 pixels;
  // 500 units ahead a pixel is 6.01 units), nor for lights behind the eye.
  struct ROW {
    const char* what;
    const char16_t* name;
    float x, z;
    int32_t flare_mode;
  };
  const ROW rows[] = {{"a flare at the edge of its reach", u"flare", 42.0f * 577.35f / 96.0f, -500.0f, 0},
                      {"a glow behind the eye", u"light", 0.0f, 500.0f, 0},
                      {"a glow and its flare behind the eye", u"light", 0.0f, 500.0f, 1}};
  for (const ROW& r : rows) {
    BACK_BUFFER_READ none = FrameOf(Light(r.name, r.x, 0.0f, r.z), r.flare_mode, 100);
    ASSERT_EQ(none.done, 1);
    int32_t wrong = 0;
    for (uint32_t p : none.pixels) wrong += (p & 0xFFFFFFu) != 0;
    EXPECT_EQ(wrong, 0) << r.what;
  }
}

}  // namespace light_effects_gl_test
