// A generic prop drawn on the OpenGL device (EGL surfaceless) with the
// match's lighting content from the presentation writer and read back: the
// material set-up hands the floor colour under the prop and the global
// lighting's grading to the prop's shader, so the plate's pixels are its
// colour over that floor, graded. Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "presentation/flow/flow_handlers.h"
#include "presentation/flow/generic_props.h"
#include "presentation/flow/global_lighting.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/view/view.h"
#include "platform/gpu/gl_device.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/presentation/presentation_writer.h"

namespace graded_prop_frame_test {

using namespace package_test;
namespace PW = presentation_writer;

constexpr int32_t kSize = 32;
constexpr uint32_t kCourt = 0x00C86432u, kBoard = 0x00204060u;

class GradedPropFrame : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = kSize;
    m->display_settings.height = kSize;
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    Gfx_RegisterTextureResourceHandler();
    Presentation_RegisterGlobalLightingHandler();
  }
  void TearDown() override {
    Unload();
    test_support::ResetResourceRegistry();
    Gfx_GetModuleData()->display_settings = kept;
    Gfx_SetBackBufferSize(kept.width, kept.height);
  }
  // The package is loaded before the pipeline starts: its floor map stays
  // in the package's memory, where the material set-up samples it.
  void Load(const PW::LIGHTING& lighting) {
    std::vector<uint8_t> file;
    ASSERT_EQ(PW::PresentationWriter_BuildLightingPackage(lighting, &file), 1);
    files.Add("lighting.iff", file);
    ASSERT_EQ(LoadPackage(&context, GLOBALLIGHTING_RESOURCE_CONTEXT, "lighting.iff", &heap, &work), 1);
    loaded = 1;
    Presentation_LoadGlobalLighting();
    ASSERT_NE(Presentation_CreateGenericProp(0), nullptr);
  }
  void Unload() {
    Presentation_DestroyGenericProp(0);
    Presentation_UnloadGlobalLighting();
    if (loaded) context.Unload();
    loaded = 0;
  }
  // The plate placed at (x, 0, z), seen square on from 300 units in front
  // of it: the pixel at the middle of the picture; 0 without a context.
  uint32_t DrawAt(float x, float z) {
    const float at[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, 0, z, 1};
    Presentation_SetGenericPropTransform(0, at);
    SetUpPipeline(0, &Make);
    if (!device) {
      TearDownPipeline();
      return 0;
    }
    GFX_VIEW view;
    Gfx_InitPerspectiveView(&view, nullptr);
    const KZVECTOR4 eye{x, 50.0f, z + 300.0f, 1.0f}, target{x, 50.0f, z, 1.0f};
    view.LookAt(&eye, &target);
    back_buffer_read::BACK_BUFFER_READ read(kSize, kSize);
    for (int frame = 0; frame < 2; ++frame) {
      Gfx_BeginFrame();
      Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
      Gfx_SetView(&view);
      Presentation_UpdateGenericProps(2);
      if (frame == 1) EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &read), 1);
      Gfx_EndFrame();
    }
    Gfx_WaitGpuIdle();
    EXPECT_EQ(read.done, 1);
    Gfx_SetView(nullptr);
    TearDownPipeline();
    return read.At(kSize / 2, kSize / 2);
  }

  GFX_DISPLAY_MODE kept{};
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;
  int32_t loaded = 0;
};

// A plain reference of the prop shader's grading, channel by channel.
uint32_t Graded(const float v[9], const float prop[4], uint32_t floor) {
  float c[3];
  for (int k = 0; k < 3; ++k) c[k] = prop[k] * static_cast<float>((floor >> (16 - 8 * k)) & 255u) / 255.0f;
  for (float& x : c) x = (x - v[GLOBALLIGHTING_MID_CONTRAST]) * v[GLOBALLIGHTING_CONTRAST] + v[GLOBALLIGHTING_MID_CONTRAST];
  const float luma = 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
  for (int k = 0; k < 3; ++k) {
    float x = luma + (c[k] - luma) * (1.0f + v[GLOBALLIGHTING_SATURATION]) + v[GLOBALLIGHTING_HUE_RED + k];
    if (v[GLOBALLIGHTING_ENABLE] > 0.5f)
      x = std::floor(x * v[GLOBALLIGHTING_STEPS] + 0.5f) * (1.0f / v[GLOBALLIGHTING_STEPS]);
    c[k] = std::clamp(x, 0.0f, 1.0f);
  }
  uint32_t out = 0xFF000000u;
  for (int k = 0; k < 3; ++k) out |= static_cast<uint32_t>(std::lround(c[k] * 255.0f)) << (16 - 8 * k);
  return out;
}

bool Within(uint32_t a, uint32_t b, int32_t d) {
  for (int s = 0; s < 24; s += 8)
    if (std::abs(static_cast<int32_t>((a >> s) & 255u) - static_cast<int32_t>((b >> s) & 255u)) > d) return false;
  return true;
}

// A court of one colour inside a board of another, 16 texels across.
PW::LIGHTING Court(const float values[9]) {
  PW::LIGHTING l;
  std::copy(values, values + 9, l.values);
  l.floor_size = 16;
  l.floor.assign(256, kCourt);
  for (uint32_t i = 0; i < 16; ++i) l.floor[i] = l.floor[15 * 16 + i] = l.floor[i * 16] = l.floor[i * 16 + 15] = kBoard;
  l.prop_colour[0] = 1.0f;
  l.prop_colour[1] = 0.75f;
  l.prop_colour[2] = 0.5f;
  return l;
}

TEST_F(GradedPropFrame, APropIsItsColourOverTheFloorUnderItGraded) {
  const float defaults[9] = {1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 8.0f, 0.4f};
  const float graded[9] = {1.5f, 0.4f, -0.5f, 0.05f, 0.0f, -0.05f, 0.0f, 8.0f, 0.4f};
  const float posterised[9] = {1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 4.0f, 0.4f};
  const PW::LIGHTING made_up = PW::PresentationWriter_DefaultLighting();
  const struct {
    const char* what;
    const float* values;
    float x, z;
    uint32_t floor;
  } cases[] = {
      {"the default lighting over the court", defaults, 0.0f, 0.0f, kCourt},
      {"contrast, saturation and hue", graded, 0.0f, 0.0f, kCourt},
      {"posterised to four steps", posterised, 0.0f, 0.0f, kCourt},
      {"far off the court: the board's edge texel", defaults, 5000.0f, -5000.0f, kBoard},
      {"the writer's made-up lighting", made_up.values, 0.0f, 0.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PW::LIGHTING l = c.floor ? Court(c.values) : made_up;
    Load(l);
    if (HasFatalFailure()) return;
    const uint32_t floor = static_cast<uint32_t>(Presentation_SampleFloorColour(std::vector<float>{c.x, 0, c.z, 1}.data()));
    if (c.floor) EXPECT_EQ(floor, c.floor);
    const uint32_t got = DrawAt(c.x, c.z);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    const uint32_t want = Graded(l.values, l.prop_colour, floor);
    EXPECT_TRUE(Within(got, want, 2)) << std::hex << "read " << got << ", graded " << want;
    Unload();
  }
}

}  // namespace graded_prop_frame_test
