// The reel maker's preview on the OpenGL device (EGL surfaceless): both
// targets made at the session's preview size, the preview pass rendered
// inside a frame and its colour target read back. A black fade's middle is
// the fade colour, a quarter in it covers three quarters, at its ends the
// picture is the cleared one; off the fade's pages nothing is drawn. The
// post-draw renders it for a photo's ready frame and not while it saves.
// Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/memory/main_heap.h"
#include "platform/gpu/gl_device.h"
#include "presentation/replay/reel_drawing.h"
#include "presentation/replay/reel_export.h"
#include "presentation/replay/reel_session.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/texture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"

namespace reel_preview_gl_test {

struct PREVIEW_READ {
  std::vector<uint32_t> pixels;
  int32_t width = 0;
  int32_t done = 0;
  static void Callback(GFX_REPLAY_CONTEXT*, void* data) {
    auto* r = static_cast<PREVIEW_READ*>(data);
    GPU_DEVICE* d = Gfx_GetThreadDevice();
    GFX_TEXTURE* colour = Replay_GetPreviewColourTarget();
    if (!d || !colour) return;
    const GPU_HANDLE surface = Gfx_GetTargetSurface(colour, 0, 0);
    if (!surface) return;
    r->width = static_cast<int32_t>(colour->width);
    r->pixels.assign(static_cast<size_t>(colour->width) * colour->height, 0);
    r->done = d->GetRenderTargetData(surface, r->pixels.data(), colour->width * 4) == GPU_OK;
    d->Release(surface);
  }
  uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Largest difference of the red, green and blue bytes.
int32_t Distance(uint32_t a, uint32_t b) {
  int32_t most = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int32_t d = std::abs(static_cast<int32_t>(a >> shift & 0xFF) - static_cast<int32_t>(b >> shift & 0xFF));
    most = d > most ? d : most;
  }
  return most;
}

class ReelPreviewGl : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Replay_ResetReelMaker();
    REEL_MAKER_SERVICES v;
    v.GameMode_GetReelHeap = &Main_GetMainHeap;
    Replay_SetReelMakerServices(&v);
  }
  void TearDown() override {
    Replay_ReleasePreviewTargets();
    Replay_ResetReelMaker();
    Replay_SetReelMakerServices(nullptr);
    test_support::ResetResourceRegistry();
  }
  // Two frames of the editing screen's post-draw, the target read after the
  // second.
  void RenderAndRead(PREVIEW_READ* read) {
    for (int frame = 0; frame < 2; ++frame) {
      Gfx_BeginFrame();
      Replay_PostDrawReelMaker();
      if (frame == 1) {
        EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &PREVIEW_READ::Callback, read), 1);
      }
      Gfx_EndFrame();
    }
    Gfx_WaitGpuIdle();
  }
};

TEST_F(ReelPreviewGl, TheFadeCoversThePreviewFullyAtItsMiddleInPartAQuarterInAndNotAtItsEnds) {
  SetUpPipeline(0, &Make);
  if (!device) {
    TearDownPipeline();
    GTEST_SKIP() << "no OpenGL 3.3 core context";
  }
  ReelMakerSession& s = Replay_GetReelMaker();
  Replay_PickPreviewSize(1280, 719, &s.preview_width, &s.preview_height);  // one row short of 1280 x 720
  ASSERT_EQ(Replay_ResizePreviewTargets(), 1);
  ASSERT_EQ(Replay_GetPreviewColourTarget()->width, 640u);
  ASSERT_EQ(Replay_GetPreviewDepthTarget()->height, 360u);
  EXPECT_EQ(Replay_GetPreviewTarget(), Replay_GetPreviewColourTarget()) << "the exporter reads the preview";
  s.clip_count = 1;
  s.page = REEL_PAGE_TIMELINE;
  s.fade_colour = 0xFF3060C0u;
  s.fade_total = 2.0f;

  struct CASE {
    float remaining;
    int32_t page;
    uint32_t expected;
  } cases[] = {
      {1.0f, REEL_PAGE_TIMELINE, 0x3060C0u},   // the middle: the colour itself
      {1.5f, REEL_PAGE_TIMELINE, 0x244890u},   // u = 0.25: alpha 0.75 over the cleared black
      {2.0f, REEL_PAGE_TIMELINE, 0x000000u},   // its start
      {1.0f, REEL_PAGE_SLIDER, 0x000000u},     // not a page the fade is drawn on
      {1.0f, REEL_PAGE_EXPORTING, 0x3060C0u},  // the export's frames carry it
  };
  for (const CASE& c : cases) {
    s.fade_remaining = c.remaining;
    s.page = c.page;
    PREVIEW_READ read;
    RenderAndRead(&read);
    ASSERT_EQ(read.done, 1);
    for (const auto& [x, y] : {std::pair{320, 180}, std::pair{2, 2}, std::pair{637, 357}})
      EXPECT_LE(Distance(read.At(x, y), c.expected), 2)
          << "remaining " << c.remaining << " page " << c.page << " at " << x << "," << y << ": " << std::hex
          << read.At(x, y);
  }

  // A photo whose frame is ready is saved from this frame's picture: the
  // post-draw renders it and moves on; while it is saved nothing renders
  // (the picture saved stays as it was).
  s.page = REEL_PAGE_TIMELINE;
  s.fade_remaining = 1.0f;
  s.flags = (s.flags & ~REEL_FLAG_PHOTO_MASK) | 3u;
  PREVIEW_READ photo;
  RenderAndRead(&photo);
  EXPECT_EQ(s.flags & REEL_FLAG_PHOTO_MASK, 4u);
  ASSERT_EQ(photo.done, 1);
  EXPECT_LE(Distance(photo.At(320, 180), 0x3060C0u), 2);
  s.fade_colour = 0xFFFFFFFFu;
  PREVIEW_READ saving;
  RenderAndRead(&saving);
  ASSERT_EQ(saving.done, 1);
  EXPECT_LE(Distance(saving.At(320, 180), 0x3060C0u), 2) << std::hex << saving.At(320, 180);
  s.flags &= ~REEL_FLAG_PHOTO_MASK;
  s.fade_colour = 0xFF3060C0u;

  // A back buffer of 921,600 pixels remakes both at 1280 x 720.
  Replay_PickPreviewSize(1280, 720, &s.preview_width, &s.preview_height);
  ASSERT_EQ(Replay_ResizePreviewTargets(), 1);
  EXPECT_EQ(Replay_GetPreviewColourTarget()->width, 1280u);
  EXPECT_EQ(Replay_GetPreviewDepthTarget()->height, 720u);
  s.page = REEL_PAGE_TIMELINE;
  s.fade_remaining = 1.0f;
  PREVIEW_READ large;
  RenderAndRead(&large);
  Replay_ReleasePreviewTargets();
  EXPECT_EQ(Replay_GetPreviewColourTarget(), nullptr);
  EXPECT_EQ(Replay_GetPreviewTarget(), nullptr);
  TearDownPipeline();
  ASSERT_EQ(large.done, 1);
  EXPECT_LE(Distance(large.At(1279, 719), 0x3060C0u), 2) << std::hex << large.At(1279, 719);
}

}  // namespace reel_preview_gl_test
