// The effect materials drawn on the OpenGL device (Mesa's software
// rasterizer through EGL) with their own GLSL programs, read back: the
// look's shaders change a known image as their formulas say, mode 0 leaves
// the frame alone, and a composite draws its texture where it is placed.
// Skips without an OpenGL 3.3 core context.
#include <cmath>

#include "engine/memory/window.h"
#include "render/effects/blur_glow_dof.h"
#include "render/effects/fullscreen_effects.h"
#include "render/effects/screen_look.h"
#include "render/render_services.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"
#include "render/view/view.h"
#include "tests/render/scene/gl_draw_fixture.h"

namespace gl_effects_test {

using gl_draw_fixture::kSize;

// A 4 x 4 A8R8G8B8 texture of one colour, its device object made and filled.
struct SOLID {
  explicit SOLID(uint32_t argb) {
    Gfx_InitDeviceState(nullptr, nullptr);
    texture = static_cast<GFX_TEXTURE*>(Gfx_AllocGraphicsMemory(sizeof(GFX_TEXTURE), 16));
    Gfx_CreateTexture(texture, GFX_FORMAT_A8R8G8B8, 4, 4, 1, 1, 1, nullptr, 1, 0, nullptr, 0);
    memory = Gfx_AllocGraphicsMemory(Gfx_GetTextureByteSize(texture), 16);
    Gfx_AttachTextureMemory(texture, memory);
    for (uint32_t& t : texels) t = argb;
    Gfx_UploadTextureRect(texture, 0, 0, 0, 0, 0, 4, 4, 1, texels, 16, 0);
    Gfx_CreateGpuObjectNow(&texture->device);
    Gfx_CreateDeviceTexture(texture);
  }
  ~SOLID() {
    texture->last_use = 0;  // the test's frames are replayed in place
    Gfx_ReleaseTexture(texture);
    Gfx_FreeGraphicsMemory(memory);
    Gfx_FreeGraphicsMemory(texture);
    Gfx_ReleaseDeviceState();
  }
  GFX_TEXTURE* texture = nullptr;
  void* memory = nullptr;
  uint32_t texels[16];
};

class GL_EFFECTS : public gl_draw_fixture::GL_DRAW_TEST {
 protected:
  void SetUp() override {
    GL_DRAW_TEST::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Gfx_ResetLookState();
  }
  void TearDown() override {
    Gfx_SetView(nullptr);
    Gfx_ResetLookState();
    GL_DRAW_TEST::TearDown();
  }
  static float Luma(uint32_t argb) {
    return 0.299f * ((argb >> 16) & 255) + 0.587f * ((argb >> 8) & 255) + 0.114f * (argb & 255);
  }
};

constexpr uint32_t kSource = 0xffc86432u;  // (200, 100, 50)
constexpr uint32_t kClear = 0xff0000ffu;

TEST_F(GL_EFFECTS, EachLookChangesTheImageAsItsShaderSaysAndModeZeroDrawsNothing) {
  SOLID source(kSource);
  const uint32_t grey = static_cast<uint32_t>(Luma(kSource) + 0.5f);
  struct CASE {
    const char* what;
    int32_t mode;
    void (*set)();
    uint32_t want;
  } cases[] = {
      {"tone, whole desaturation and no tone: the luminance grey", 1,
       [] {
         Gfx_SetCurrentLookValue(LOOK_TONE_DESAT, 1);
         Gfx_SetCurrentLookValue(LOOK_TONE_AMOUNT, 0);
         Gfx_SetCurrentLookValue(LOOK_TONE_CONTRAST, 1);
         Gfx_SetCurrentLookValue(LOOK_TONE_BRIGHTNESS, 1);
       },
       0xff000000u | grey << 16 | grey << 8 | grey},
      {"tone at half brightness, no desaturation: half the image", 1,
       [] {
         Gfx_SetCurrentLookValue(LOOK_TONE_DESAT, 0);
         Gfx_SetCurrentLookValue(LOOK_TONE_AMOUNT, 0);
         Gfx_SetCurrentLookValue(LOOK_TONE_CONTRAST, 1);
         Gfx_SetCurrentLookValue(LOOK_TONE_BRIGHTNESS, 0.5f);
       },
       0xff643219u},
      {"posterise to two levels: each channel 0 or 1", 3,
       [] {
         Gfx_SetCurrentLookValue(LOOK_POSTERIZE_LEVELS, 2);
         Gfx_SetCurrentLookValue(LOOK_POSTERIZE_LIFT, 0);
       },
       0xffff0000u},
      {"mode 0: the frame stays", 0, [] {}, kClear},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    Gfx_ResetLookState();
    Gfx_SetLookMode(c.mode);
    c.set();
    NewFrame(kClear);
    Gfx_DrawLook(source.texture, nullptr);
    const std::vector<uint32_t> p = ReplayAndRead();
    for (uint32_t at : {0u, kSize - 1, kSize / 2 * kSize + kSize / 2, kSize * (kSize - 1), kSize * kSize - 1}) ExpectNear(p[at], c.want, "pixel");
  }
}

// The vignette over a plain tone look: the centre keeps the image, the
// corners darken by the strength; off, the corners keep it too.
TEST_F(GL_EFFECTS, TheVignetteDarkensTheCornersAndLeavesTheCentre) {
  SOLID source(kSource);
  for (int32_t on : {1, 0}) {
    SCOPED_TRACE(on ? "on" : "off");
    Gfx_ResetLookState();
    Gfx_SetLookMode(1);
    Gfx_SetCurrentLookValue(LOOK_TONE_DESAT, 0);
    Gfx_SetCurrentLookValue(LOOK_TONE_AMOUNT, 0);
    Gfx_SetCurrentLookValue(LOOK_TONE_CONTRAST, 1);
    Gfx_SetCurrentLookValue(LOOK_TONE_BRIGHTNESS, 1);
    Gfx_SetLookVignette(on);
    Gfx_SetLookVignetteStrength(1.0f);
    Gfx_SetLookVignetteShape(0.5f, 4.0f);  // black from r = 0.75 outward
    NewFrame(kClear);
    Gfx_DrawLook(source.texture, nullptr);
    const std::vector<uint32_t> p = ReplayAndRead();
    ExpectNear(p[kSize / 2 * kSize + kSize / 2], kSource, "centre");
    for (uint32_t at : {0u, kSize - 1, kSize * (kSize - 1), kSize * kSize - 1})
      ExpectNear(p[at], on ? 0xff000000u : kSource, "corner");
  }
}

TEST_F(GL_EFFECTS, ACompositeDrawsItsTextureWhereItIsPlacedWithItsColour) {
  SOLID source(0xffffffffu);
  NewFrame(kClear);
  // The right half of the back buffer, tinted green only.
  const COMPOSITE_OPTIONS tint = {0, 0, 15, 0xff00ff00u, 0};
  const float half = static_cast<float>(kSize / 2);
  Gfx_DrawTextureWithOptions(&tint, source.texture, half, half, static_cast<float>(kSize));
  const std::vector<uint32_t> p = ReplayAndRead();
  for (uint32_t y : {0u, kSize / 2, kSize - 1}) {
    ExpectNear(p[y * kSize + kSize / 2 - 1], kClear, "left half");
    ExpectNear(p[y * kSize + kSize / 2], 0xff00ff00u, "right half");
    ExpectNear(p[y * kSize + kSize - 1], 0xff00ff00u, "right edge");
  }
}

}  // namespace gl_effects_test

namespace gl_effects_test {

// A blur pass of one tap from a solid 4 x 4 texture into a render target
// (the level's form: a ping-pong texture beside it). Half the size: the
// target takes the source's colour everywhere. Half the width only with a
// first pass along y: blurred straight from the source, no separate
// downsample (which could not halve one side and would leave the target
// reading itself).
TEST_F(GL_EFFECTS, ABlurPassDrawsIntoItsRenderTargetWithoutADownsampleAlongY) {
  SOLID source(0xff20c040u);
  const struct CASE {
    uint32_t width, height;
    int32_t mode;
    float direction[2];
  } cases[] = {{2, 2, 1, {1, 0}}, {2, 4, 2, {0, 1}}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    void* memory = Window_AllocPages(2 * sizeof(GFX_TEXTURE), 1);
    auto* targets = static_cast<GFX_TEXTURE*>(memory);
    std::memset(static_cast<void*>(targets), 0, 2 * sizeof(GFX_TEXTURE));
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(Gfx_CreateRenderTarget(&targets[i], 21, c.width, c.height, 1, 1, 1, nullptr, nullptr, 0), 1);
      Gfx_CreateGpuObjectNow(&targets[i].device);
    }
    NewFrame(kClear);
    Gfx_AddFilterUser();
    BLUR_PASS_LIST list{};
    list.count = 1;
    list.passes[0] = BLUR_PASS{1, 1.0f, {0, 1}, c.mode, 0, 0, {c.direction[0], c.direction[1]}, {15, 0, 0, 0}};
    Gfx_BlurChain(writer, &list, &targets[0], source.texture, &targets[1], nullptr);
    const std::vector<uint32_t> frame = ReplayAndRead();
    ExpectNear(frame[kSize / 2 * kSize + kSize / 2], kClear, "the frame stays");
    GPU_HANDLE surface = 0;
    ASSERT_EQ(device->GetSurfaceLevel(Gfx_PeekGpuObject(&targets[0].device), 0, &surface), GPU_OK);
    std::vector<uint32_t> p(c.width * c.height, 0);
    ASSERT_EQ(device->GetRenderTargetData(surface, p.data(), c.width * 4), GPU_OK);
    device->Release(surface);
    for (uint32_t t : p) ExpectNear(t, 0xff20c040u, "target pixel");
    Gfx_ReleaseFilterUser();
    for (int i = 0; i < 2; ++i) {
      targets[i].last_use = 0;
      Gfx_ReleaseTexture(&targets[i]);
    }
    Window_FreePages(memory, 2 * sizeof(GFX_TEXTURE));
  }
}

}  // namespace gl_effects_test

namespace gl_effects_test {

// The depth-of-field level over a frame cleared green with full alpha: the
// frame copied, blurred at half size through both passes and put back
// where alpha asks for the blur.
TEST_F(GL_EFFECTS, TheDepthOfFieldLevelBlursTheFrameCopyAndPutsItBack) {
  Gfx_InitDeviceState(nullptr, nullptr);
  void* memory = Window_AllocPages(3 * sizeof(GFX_TEXTURE), 1);
  auto* t = static_cast<GFX_TEXTURE*>(memory);
  std::memset(static_cast<void*>(t), 0, 3 * sizeof(GFX_TEXTURE));
  ASSERT_EQ(Gfx_CreateRenderTarget(&t[0], 21, kSize, kSize, 1, 1, 1, nullptr, nullptr, 0), 1);
  for (int i = 1; i < 3; ++i) ASSERT_EQ(Gfx_CreateRenderTarget(&t[i], 21, kSize / 2, kSize / 2, 1, 1, 1, nullptr, nullptr, 0), 1);
  for (int i = 0; i < 3; ++i) Gfx_CreateGpuObjectNow(&t[i].device);
  EFFECT_LEVEL level = EFFECT_LEVEL_1;
  level.targets[0] = &t[1];
  level.targets[1] = &t[2];
  GFX_TEXTURE* kept = Gfx_GetLevelSource();
  Gfx_SetLevelSource(&t[0]);
  Gfx_AddFilterUser();
  NewFrame(0xff00ff00u);
  Gfx_RunEffectLevel(writer, &level.depth_of_field, &level, 1);
  const std::vector<uint32_t> frame = ReplayAndRead();

  for (int i = 0; i < 3; ++i) {
    GPU_HANDLE surface = 0;
    ASSERT_EQ(device->GetSurfaceLevel(Gfx_PeekGpuObject(&t[i].device), 0, &surface), GPU_OK);
    std::vector<uint32_t> p(t[i].width * t[i].height, 0);
    ASSERT_EQ(device->GetRenderTargetData(surface, p.data(), t[i].width * 4), GPU_OK);
    device->Release(surface);
    SCOPED_TRACE(testing::Message() << "texture " << i);
    ExpectNear(p[p.size() / 2 + t[i].width / 2], 0xff00ff00u, "centre");
  }
  ExpectNear(frame[kSize / 2 * kSize + kSize / 2], 0xff00ff00u, "the frame");
  Gfx_ReleaseFilterUser();
  Gfx_SetLevelSource(kept);
  for (int i = 0; i < 3; ++i) {
    t[i].last_use = 0;
    Gfx_ReleaseTexture(&t[i]);
  }
  Window_FreePages(memory, 3 * sizeof(GFX_TEXTURE));
  Gfx_ReleaseDeviceState();
}

}  // namespace gl_effects_test
