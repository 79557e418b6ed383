// The reel maker's editing-screen bars drawn over a frame on the OpenGL
// device (EGL surfaceless) and read back from the back buffer: the memory
// bar's segments with the current clip marked, the playhead, span and event
// markers on the timeline bar, the selection's colour for its length, the
// slider's fill, and with the interface hidden only the letterbox. Skips
// without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gpu/gl_device.h"
#include "presentation/replay/reel_drawing.h"
#include "presentation/replay/reel_events.h"
#include "presentation/replay/reel_session.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "ui/menu/ui_view.h"

namespace reel_bars_gl_test {

using back_buffer_read::BACK_BUFFER_READ;

// The display settings, the read-back and the probe mapping share this size, so a change here
// moves all three together.
constexpr int32_t kWidth = 1280, kHeight = 720;

// Compares the low three bytes one at a time and returns the largest difference, so errors do not
// add up across channels and the top byte is ignored. 0xBFBF00 against 0xBDC000 gives 2.
int32_t Distance(uint32_t a, uint32_t b) {
  int32_t most = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    // Both bytes become signed before the subtraction; unsigned operands would wrap when b's
    // channel is the larger.
    const int32_t d = std::abs(static_cast<int32_t>(a >> shift & 0xFF) - static_cast<int32_t>(b >> shift & 0xFF));
    most = d > most ? d : most;
  }
  return most;
}

class ReelBarsGl : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Replay_ResetReelMaker();
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    // The module data outlives the test, so TearDown puts this copy back and refreshes the display
    // flags again.
    kept_ = m->display_settings;
    m->display_settings.width = kWidth;
    m->display_settings.height = kHeight;
    VelkoMenu_UpdateDisplayFlags();
  }
  void TearDown() override {
    Replay_ResetReelMaker();
    Gfx_GetModuleData()->display_settings = kept_;
    VelkoMenu_UpdateDisplayFlags();
    test_support::ResetResourceRegistry();
  }
  // The editing screen's draw over a cleared frame, read back.
  void DrawAndRead(BACK_BUFFER_READ* read) {
    // Both frames draw the same bars, but the read callback is queued only in the second, after
    // the draw calls whose pixels it is to read.
    for (int frame = 0; frame < 2; ++frame) {
      Gfx_BeginFrame();
      Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
      Replay_DrawReelMaker();
      if (frame == 1) {
        EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &BACK_BUFFER_READ::Callback, read), 1);
      }
      Gfx_EndFrame();
    }
    // The callback writes into the caller's local reader, so the frame must be finished before
    // this returns and the caller looks at its result.
    Gfx_WaitGpuIdle();
  }
  GFX_DISPLAY_MODE kept_{};
};

// A point of the UI canvas (x right, y up, about the centre).
struct PROBE {
  float x, y;
  uint32_t colour;
  const char* what;
};

TEST_F(ReelBarsGl, TheBarsAndMarkersAreDrawnInTheirColoursAndOnlyTheLetterboxWithTheInterfaceHidden) {
  SetUpPipeline(0, &Make);
  if (!device) {
    // The pipeline is set up in the test body, not in SetUp, so each normal way out of the body
    // has to tear it down itself.
    TearDownPipeline();
    GTEST_SKIP() << "no OpenGL 3.3 core context";
  }
  ReelMakerSession& s = Replay_GetReelMaker();
  // Two clips of 500 bytes in a clip area of 1,000: 122.5 units each.
  s.buffer_size = static_cast<int32_t>(REEL_WORKING_AREA) + 1000;
  // Clip 1 starts at 10 s and lasts 10 s, so every time used below lies between 10 and 20 s.
  s.clip_count = 2;
  s.save.clips[0] = {{}, 500, 10.0f, 0.0f};
  s.save.clips[1] = {{}, 500, 10.0f, 10.0f};
  s.current_clip = 1;
  s.page = REEL_PAGE_TIMELINE;
  s.playhead = 15.0f;  // the clip's middle: x 0
  // A forward span from 11 s to 13 s and a speed change at 17.5 s.
  s.save.event_count = 3;
  s.save.events[0].type = REEL_KIND_SPAN_START;
  s.save.events[0].time = 11.0f;
  s.save.events[0].slot_a.f = 1.0f;
  s.save.events[1].type = REEL_KIND_SPAN_END;
  s.save.events[1].time = 13.0f;
  s.save.events[1].slot_b.f = 5.0f;
  // The bar is 324 units wide and centred on x 0: 17.5 s is three quarters through the clip, so
  // 0.75 * 324 - 162 = 81, where the first case probes.
  s.save.events[2].type = REEL_KIND_SPEED;
  s.save.events[2].time = 17.5f;

  // Equals the clear colour without its top byte, so a probe expecting it checks that no bar
  // covers that point.
  constexpr uint32_t kBlack = 0x000000u;
  // The cases share one session and each setter changes only what differs from the case before, so
  // their order matters. Unused probe slots are zeroed, leaving a null description.
  struct CASE {
    const char* name;
    void (*set)(ReelMakerSession& s);
    PROBE probes[6];
  } cases[] = {
      {"timeline",
       [](ReelMakerSession&) {},
       {{-200, -135, REEL_CLIP_COLOUR, "clip 0's segment"},
        {-60, -135, REEL_CURRENT_CLIP_COLOUR, "the current clip's segment"},
        {80, -135, kBlack, "past the clips"},
        {0, -30, REEL_PLAYHEAD_COLOUR, "the playhead"},
        {-100, -34, REEL_SPAN_COLOUR, "the span"},
        {81, -22, REEL_EVENT_MARKER_COLOUR, "the speed event"}}},
      {"a selection of 3.5 s",
       [](ReelMakerSession& s) {
         s.timeline.flags |= REEL_MARKING;
         s.timeline.mark_start = 11.5f;
         // With no end marked, the selection runs to the playhead: 11.5 to 15 s here, x -113.4 to
         // 0. The next case only moves the playhead to 12 s, which ends it at x -97.2, between its
         // two probes.
         s.timeline.mark_end = -1.0f;
       },
       {{-60, -28, 0x008000u, "green"}, {-20, -28, 0x008000u, "green"}, {10, -28, kBlack, "after the playhead"}}},
      {"a selection of 0.5 s",
       [](ReelMakerSession& s) { s.playhead = 12.0f; },
       {{-105, -28, 0xBFBF00u, "yellow"}, {-90, -28, kBlack, "after the selection"}}},
      {"the speed slider at its middle",
       [](ReelMakerSession& s) {
         s.timeline.flags = 0;
         s.playhead = 15.0f;
         s.page = REEL_PAGE_SLIDER;
         Replay_SetConfiguredTool(REEL_TOOL_SPEED);
         s.slider_value = 1.55f;
       },
       {{-130, -34, REEL_SLIDER_COLOUR, "filled"},
        {-80, -34, kBlack, "unfilled"},
        {0, -30, kBlack, "no playhead on the slider page"},
        {-60, -135, REEL_CURRENT_CLIP_COLOUR, "the memory bar"}}},
      {"the interface hidden in a 4:3 safe frame",
       [](ReelMakerSession& s) {
         s.page = REEL_PAGE_TIMELINE;
         s.letterbox = 1.0f;
         s.safe_half_width = 320.0f;
         s.safe_half_height = 240.0f;
       },
       {{-60, -135, kBlack, "no memory bar"},
        {0, -30, kBlack, "no playhead"},
        {-100, -34, kBlack, "no span"},
        {0, 210, REEL_LETTERBOX_COLOUR, "the top bar"},
        {0, -210, REEL_LETTERBOX_COLOUR, "the bottom bar"},
        {0, 0, kBlack, "the picture"}}},
      {"a photo closes the bars in",
       [](ReelMakerSession& s) { s.flags |= 2u; },
       {{0, 165, REEL_LETTERBOX_COLOUR, "the top bar, lower"},
        {-305, 0, REEL_LETTERBOX_COLOUR, "a side bar"},
        {-280, 0, kBlack, "the picture"}}},
      {"saving",
       [](ReelMakerSession& s) {
         // The letterbox amount is still 1 from the earlier case, so black at y 210 shows that the
         // saving page itself leaves the bars out.
         s.flags &= ~REEL_FLAG_PHOTO_MASK;
         s.page = REEL_PAGE_SAVING;
       },
       {{0, 210, kBlack, "nothing"}, {-60, -135, kBlack, "nothing"}}},
  };
  float hw = 0.0f, hh = 0.0f;
  VelkoMenu_GetCanvasHalfExtents(&hw, &hh);
  for (const CASE& c : cases) {
    c.set(s);
    BACK_BUFFER_READ read(kWidth, kHeight);
    DrawAndRead(&read);
    ASSERT_EQ(read.done, 1) << c.name;
    for (const PROBE& p : c.probes) {
      if (!p.what) continue;
      // Maps canvas units to pixels, with y flipped because pixel rows count downwards. The canvas
      // centre lands on pixel 640,360 whatever the half extents are.
      const auto px = static_cast<int32_t>((p.x + hw) * kWidth / (2.0f * hw));
      const auto py = static_cast<int32_t>((hh - p.y) * kHeight / (2.0f * hh));
      // Allows each channel to be off by up to 2, leaving room for rounding in blending and colour
      // conversion.
      EXPECT_LE(Distance(read.At(px, py), p.colour), 2)
          << c.name << ": " << p.what << " at " << p.x << "," << p.y << ": " << std::hex << read.At(px, py);
    }
  }
  TearDownPipeline();
}

}  // namespace reel_bars_gl_test
