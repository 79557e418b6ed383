// The HUD's screen helpers in frames. A HUD icon quad on the OpenGL device (EGL surfaceless), read
// back from the back buffer: a white texture's uv rectangle drawn in a
// colour covers half the texture's size times the rectangle around its
// point, in that colour, and nothing else; a null texture draws nothing.
// Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/math/matrix.h"
#include "engine/memory/window.h"
#include "platform/gpu/gl_device.h"
#include "presentation/hud/hud_components.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "render/resource/texture.h"
#include "render/view/view.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/pipeline_fixture.h"

namespace hud_screen_frames_test {

using back_buffer_read::BACK_BUFFER_READ;

constexpr int32_t kWidth = 96, kHeight = 64;
constexpr uint32_t kClear = 0xff000000u;
constexpr uint32_t kEdge = 16;

struct TEXTURE_BLOCK {
  GFX_TEXTURE texture;
  alignas(16) uint32_t pixels[kEdge * kEdge];
};

class HudIconFrame : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept_ = m->display_settings;
    m->display_settings.width = kWidth;
    m->display_settings.height = kHeight;
    SetUpPipeline(0, &Make);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    memory_ = Window_AllocPages(sizeof(TEXTURE_BLOCK), 1);
    block_ = new (memory_) TEXTURE_BLOCK();
    for (uint32_t& p : block_->pixels) p = 0xffffffffu;
    ASSERT_EQ(Gfx_CreateTexture(&block_->texture, 21, kEdge, kEdge, 1, 1, 1, block_->pixels, 1, 0, nullptr, 0), 1);
  }
  void TearDown() override {
    TearDownPipeline();
    Gfx_GetModuleData()->display_settings = kept_;
  }
  // One frame under a screen view (target pixels, y down): the clear and
  // the quad at (x, y).
  BACK_BUFFER_READ Frame(float x, float y, GFX_TEXTURE* texture, float u1, float v1, uint32_t colour, int32_t* drawn) {
    BACK_BUFFER_READ read(kWidth, kHeight);
    Gfx_BeginFrame();
    Gfx_ClearFrame(kClear, 0, 1.0f);
    GFX_VIEW view;
    Gfx_InitScreenView(&view, nullptr);
    Gfx_SetView(&view);
    const KZVECTOR4 at{x, y, 5.0f, 1.0f};
    *drawn = Presentation_DrawIconQuad(&at, texture, 0.0f, 0.0f, u1, v1, colour);
    EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &BACK_BUFFER_READ::Callback, &read), 1);
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();
    return read;
  }
  GFX_DISPLAY_MODE kept_{};
  void* memory_ = nullptr;
  TEXTURE_BLOCK* block_ = nullptr;
};

TEST_F(HudIconFrame, TheQuadCoversHalfTheTexturesSizeTimesItsUvRectangleInItsColour) {
  constexpr uint32_t kRing = 0xff3df049u;
  int32_t drawn = 0;
  // The first draw asks for the texture's device object, made where the
  // device lives: it shows from a later frame.
  for (int i = 0; i < 3; ++i) Frame(40.0f, 24.0f, &block_->texture, 0.5f, 1.0f, kRing, &drawn);
  BACK_BUFFER_READ r = Frame(40.0f, 24.0f, &block_->texture, 0.5f, 1.0f, kRing, &drawn);
  ASSERT_EQ(drawn, 1);
  ASSERT_EQ(r.done, 1);
  // Half-width 16 / 2 x 0.5 = 4, half-height 16 / 2 x 1 = 8: x 36..44, y 16..32.
  const auto near = [](uint32_t got, uint32_t want) {
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(static_cast<int>((got >> shift) & 255) - static_cast<int>((want >> shift) & 255)) > 2) return false;
    return true;
  };
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      const bool inside = x >= 37 && x <= 42 && y >= 17 && y <= 30;
      const bool outside = x < 35 || x > 44 || y < 15 || y > 32;
      if (inside) EXPECT_TRUE(near(r.At(x, y), kRing)) << x << ", " << y << std::hex << " " << r.At(x, y);
      if (outside) EXPECT_TRUE(near(r.At(x, y), kClear)) << x << ", " << y << std::hex << " " << r.At(x, y);
    }
  BACK_BUFFER_READ none = Frame(40.0f, 24.0f, nullptr, 1.0f, 1.0f, kRing, &drawn);
  EXPECT_EQ(drawn, 0);
  for (uint32_t p : none.pixels) ASSERT_TRUE(near(p, kClear));
}

// The off-screen test inside a frame on the headless device: behind the
// eye and outside the viewport count as off screen;
// a view handed in projects in place of the current one, against the
// current one's viewport.
class HudOffScreen : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  void SetUp() override { SetUpPipeline(0); }
  void TearDown() override { TearDownPipeline(); }
};

TEST_F(HudOffScreen, BehindTheEyeOrOutsideTheViewportIsOffScreen) {
  const KZVECTOR4 ahead{0, 0, -500, 1}, behind{0, 0, 500, 1}, wide{10000, 0, -500, 1};
  EXPECT_EQ(Presentation_IsOffScreen(&ahead, nullptr), 1) << "no current view outside a frame";
  Gfx_BeginFrame();
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);  // from the origin toward -z
  Gfx_SetView(&view);
  EXPECT_EQ(Presentation_IsOffScreen(&ahead, nullptr), 0);
  EXPECT_EQ(Presentation_IsOffScreen(&behind, nullptr), 1);
  EXPECT_EQ(Presentation_IsOffScreen(&wide, nullptr), 1);
  GFX_VIEW back;
  Gfx_InitPerspectiveView(&back, nullptr);
  const KZVECTOR4 eye{0, 0, 0, 1}, target{0, 0, 1, 1};
  back.LookAt(&eye, &target);
  EXPECT_EQ(Presentation_IsOffScreen(&behind, &back), 0) << "the view handed in sees it";
  EXPECT_EQ(Presentation_IsOffScreen(&ahead, &back), 1);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
}

}  // namespace hud_screen_frames_test
