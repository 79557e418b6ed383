// The frame cycle on the OpenGL device (EGL surfaceless) for 30 frames:
// each frame clears, draws the screen fade at half coverage and a debug
// line over it; the last frame's back buffer, read back on "pusher" after
// both, matches the reference image in tests/render/data/ within 2 per
// channel. Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/diag/debug_text.h"
#include "platform/gpu/gl_device.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/device/headless_device.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "shell/timed/screen_fade.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/pipeline_fixture.h"

namespace screen_fade_frame_test {

constexpr int32_t kWidth = 64, kHeight = 32;
const std::string kReference = std::string(KZ_SOURCE_DIR) + "/tests/render/data/fade_and_debug_line.ppm";

// Binary PPM: "P6", width, height, 255, then RGB bytes.
int ReadPpm(const std::string& path, std::vector<uint8_t>* rgb) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  int w = 0, h = 0, max = 0;
  const int header = std::fscanf(f, "P6 %d %d %d", &w, &h, &max);
  std::fgetc(f);
  rgb->assign(static_cast<size_t>(kWidth) * kHeight * 3, 0);
  const size_t got = header == 3 && w == kWidth && h == kHeight && max == 255 ? std::fread(rgb->data(), 1, rgb->size(), f) : 0;
  std::fclose(f);
  return got == rgb->size();
}

void WritePpm(const std::string& path, const std::vector<uint32_t>& pixels) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6\n%d %d\n255\n", kWidth, kHeight);
  for (uint32_t p : pixels) {
    const uint8_t rgb[3] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
    std::fwrite(rgb, 1, 3, f);
  }
  std::fclose(f);
}

class FADE_FRAME : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = kWidth;
    m->display_settings.height = kHeight;
    SetUpPipeline(0, &Make);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    ASSERT_EQ(Gfx_GetBackBuffer()->width, kWidth);
    ASSERT_EQ(Gfx_GetBackBuffer()->height, kHeight);
    Gfx_CreateHeadlessDevice();  // as the display's start: the debug text's renderer
    ASSERT_EQ(Util_AcquireDebugFont(nullptr), 1);
    ASSERT_NE(Util_GetDebugFontTexture(), nullptr);
    Main_InitScreenFade();
  }
  void TearDown() override {
    Util_ReleaseDebugFont();
    Main_StopScreenFade();
    TearDownPipeline();
    Gfx_DestroyHeadlessDevice();
    Gfx_GetModuleData()->display_settings = kept;
  }
  GFX_DISPLAY_MODE kept{};
};

TEST_F(FADE_FRAME, ThirtyFramesOfAHalfFadeAndADebugLineMatchTheReferenceImage) {
  // A fade in from white over one second, half way through: half of it
  // still covers the frame.
  Main_FadeInFromColour(0, 0xFFFFFFFFu, 1.0f, nullptr, 0);
  Main_UpdateScreenFade(0.5f);
  ASSERT_FLOAT_EQ(Main_GetScreenFadeCoverage(), 0.5f);
  back_buffer_read::BACK_BUFFER_READ read(kWidth, kHeight);
  for (int frame = 0; frame < 30; ++frame) {
    Gfx_BeginFrame();
    Gfx_ClearFrame(0xFF204080u, 0, 1.0f);
    Main_DrawScreenFade(0);
    Util_DrawDebugText("KZ 133", 0, 4.0f, 8.0f, 0.0f, 0xFFFF0000u, nullptr, nullptr, 0, 0);
    if (frame == 29) ASSERT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &read), 1);
    Gfx_EndFrame();
  }
  Gfx_WaitGpuIdle();
  ASSERT_EQ(read.done, 1);

  // The fade alone: half of white over the clear.
  const uint32_t background = read.pixels[static_cast<size_t>(kHeight - 2) * kWidth + kWidth - 2];
  EXPECT_NEAR(static_cast<int>((background >> 16) & 255), (0x20 + 0xFF) / 2, 2);
  EXPECT_NEAR(static_cast<int>(background & 255), (0x80 + 0xFF) / 2, 2);
  if (std::getenv("KZ_WRITE_REFERENCE")) WritePpm(kReference, read.pixels);
  std::vector<uint8_t> reference;
  ASSERT_TRUE(ReadPpm(kReference, &reference)) << kReference;
  int reddish = 0;
  for (int32_t i = 0; i < kWidth * kHeight; ++i) {
    const uint32_t p = read.pixels[static_cast<size_t>(i)];
    const int got[3] = {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    for (int c = 0; c < 3; ++c)
      ASSERT_NEAR(got[c], reference[static_cast<size_t>(i) * 3 + c], 2) << "pixel " << i % kWidth << ", " << i / kWidth;
    reddish += got[0] == 255 && got[1] < 16;
  }
  EXPECT_GT(reddish, 20) << "the line's glyphs are drawn in its colour";
}

}  // namespace screen_fade_frame_test
