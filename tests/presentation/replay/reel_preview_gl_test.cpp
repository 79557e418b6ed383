// The reel maker's preview on the OpenGL device (EGL surfaceless): both
// targets made at the session's preview size, the preview pass rendered
// inside a frame and its colour target read back. A black fade's middle is
// the fade colour, a quarter in it covers three quarters, at its ends the
// picture is the cleared one; off the fade's pages nothing is drawn. The
// post-draw renders it for a photo's ready frame and not while it saves.
// The reel's overlay element stands at reel time and the match's overlays
// are left out of the preview under it. Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/memory/main_heap.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "platform/gpu/gl_device.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/replay/reel_drawing.h"
#include "presentation/replay/reel_events.h"
#include "presentation/replay/reel_export.h"
#include "presentation/replay/reel_playback.h"
#include "presentation/replay/reel_session.h"
#include "render/scene/scene_handlers.h"
#include "tests/support/package_test_fixture.h"
#include "tools/replay/reel_maker_content.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout_items.h"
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

// "HighlightCreate.iff" loaded, a reel of one 6 s clip with a style-0
// overlay event (2 s) at 1 s. The match's overlays are the program's overlay
// draw, whose scorebug hook paints the whole target red. Seeks put the
// element's scene at the reel time since the event, however many of the
// reel maker's overlay updates run while the reel stands (near its end
// too); playing moves it by the playhead's step. While it is shown the preview leaves the match's overlays out; before
// the event and once its 2 s have run they are drawn again.
TEST_F(ReelPreviewGl, TheReelsOverlayStandsAtReelTimeAndTheMatchsOverlaysAreLeftOutUnderIt) {
  SetUpPipeline(0, &Make);
  if (!device) {
    TearDownPipeline();
    GTEST_SKIP() << "no OpenGL 3.3 core context";
  }
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  VelkoMenu_RegisterLayoutHandlers();
  std::vector<uint8_t> bytes;
  ASSERT_EQ(reel_maker_content::ReelMakerContent_BuildPackage(&bytes), 1);
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work(1 << 16);
  KZSTATICCONTEXT context;
  files.Add("HighlightCreate.iff", bytes);
  ASSERT_EQ(package_test::LoadPackage(&context, REEL_LAYOUT_CONTEXT, "HighlightCreate.iff", &heap, &work), 1);
  ASSERT_GT(Replay_FindReelLayoutElements(), REEL_OVERLAY_STYLE_COUNT);
  EXPECT_FLOAT_EQ(Replay_GetOverlayStyleLength(0), reel_maker_content::kOverlayDurations[0]);
  EXPECT_FLOAT_EQ(Replay_GetOverlayStyleLength(1), reel_maker_content::kOverlayDurations[1]);
  auto* style = static_cast<MENU_LAYOUT*>(const_cast<void*>(Replay_GetReelOverlayStyleElement(0)));
  MENU_SCENE_ITEM* part = VelkoMenu_FindItem(style, Util_HashWideString(u"PART", KZHASH_NO_LIMIT));
  ASSERT_NE(part, nullptr);

  OVERLAY_REGISTRY_SERVICES o;
  o.Overlay_DrawScorebugOverlays = [] {
    const float all[4] = {0.0f, 0.0f, 4096.0f, 4096.0f};
    Replay_DrawFilledRect(nullptr, all, 0xFFFF0000u);
  };
  Overlay_SetRegistryServices(&o);
  Overlay_Init(Overlay_GetManager(), 0, 0);
  REEL_PREVIEW_SERVICES p;
  p.Overlay_DrawLayers = [] { Overlay_Draw(Overlay_GetManager(), nullptr, 0); };
  Replay_SetReelPreviewServices(&p);

  ReelMakerSession& s = Replay_GetReelMaker();
  Replay_PickPreviewSize(1280, 719, &s.preview_width, &s.preview_height);
  ASSERT_EQ(Replay_ResizePreviewTargets(), 1);
  s.clip_count = 1;
  s.save.clips[0].start = 0.0f;
  s.save.clips[0].length = s.reel_length = 6.0f;
  s.page = REEL_PAGE_TIMELINE;
  s.save.event_count = 1;
  s.save.events[0].type = REEL_KIND_OVERLAY;
  s.save.events[0].time = 1.0f;
  s.save.events[0].slot_a.i = 0;
  const uint32_t name = REEL_OVERLAY_STYLE_ELEMENTS[0];

  // Frames of the reel maker: its overlay updates (the element's time
  // after them kept), then the preview read.
  float updated = -1.0f;
  const auto frame = [&](int32_t updates) {
    for (int32_t u = 0; u < updates; ++u) Replay_UpdateReelOverlays(1.0f / 60.0f);
    updated = VelkoMenu_GetItemTime(part);
    PREVIEW_READ read;
    RenderAndRead(&read);
    EXPECT_EQ(read.done, 1);
    return read.done ? read.At(320, 180) & 0xFFFFFFu : 0u;
  };
  struct CASE {
    float seek;     // the playhead set, as a jump sets it (negative: played on by -seek)
    float element;  // the element's scene time; negative: not shown
  } cases[] = {{0.5f, -1.0f}, {1.5f, 0.5f}, {2.25f, 1.25f}, {1.1f, 0.1f}, {-0.25f, 0.35f},
               {2.95f, 1.95f},  // 10 updates from its end
               {3.5f, -1.0f}};
  for (const CASE& c : cases) {
    if (c.seek >= 0.0f) {
      s.playing = 0;
      Replay_SetPlayhead(c.seek);
      Replay_UpdateOverlayEvents();
    } else {
      s.playing = 1;
      Replay_AdvancePlayhead(-c.seek);
      s.playing = 0;
    }
    const uint32_t centre = frame(10);
    OVERLAY_ELEMENT* shown = Overlay_FindShownElement(Overlay_GetManager(), name);
    const float at = s.playhead;
    if (c.element < 0.0f) {
      EXPECT_EQ(shown, nullptr) << at;
      EXPECT_EQ(Replay_GetShownReelOverlay(), nullptr) << at;
      EXPECT_EQ(centre, 0xFF0000u) << "the match's overlays at " << at << ": " << std::hex << centre;
      continue;
    }
    ASSERT_NE(shown, nullptr) << at;
    EXPECT_EQ(Replay_GetShownReelOverlay(), shown);
    EXPECT_EQ(shown->state, OVERLAY_STATE_READY) << at;
    EXPECT_EQ(shown->layout, style) << at;
    EXPECT_NEAR(updated, c.element, 1e-5f) << "held at reel time through 10 updates, at " << at;
    EXPECT_NEAR(VelkoMenu_GetItemTime(part), c.element, 1e-5f) << "drawn at reel time, at " << at;
    EXPECT_TRUE(part->flags & MENU_ITEM_VISIBLE) << at;
    EXPECT_EQ(centre, 0u) << "no match overlay under the reel's, at " << at << ": " << std::hex << centre;
  }
  // Off the overlay pages neither is drawn.
  Replay_SetPlayhead(1.5f);
  Replay_UpdateOverlayEvents();
  s.page = REEL_PAGE_SLIDER;
  EXPECT_EQ(frame(1), 0u);
  s.page = REEL_PAGE_TIMELINE;
  Replay_SetPlayhead(0.0f);
  EXPECT_EQ(frame(1), 0xFF0000u);

  Overlay_Shutdown(Overlay_GetManager());
  Overlay_SetRegistryServices(nullptr);
  Replay_SetReelPreviewServices(nullptr);
  Replay_ReleasePreviewTargets();
  Replay_ClearReelLayoutElements();
  TearDownPipeline();
  context.Unload();
}

}  // namespace reel_preview_gl_test
