// The effect materials drawn on the OpenGL device (Mesa's software
// rasterizer through EGL) with their own GLSL programs, read back: the
// look's shaders change a known image as their formulas say, mode 0 leaves
// the frame alone, and a composite draws its texture where it is placed.
// Skips without an OpenGL 3.3 core context.
#include <cmath>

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
