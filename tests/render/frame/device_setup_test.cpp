/*
 * Checks how display settings turn into device state, from plain format lookups up to resets of a
 * running device. The plain tests pass settings, sizes and adapter indexes to functions and
 * compare the results without running a frame. The fixture tests drive the headless device: a
 * change is stored first, a frame carries it to the thread that replays, and Gfx_WaitGpuIdle comes
 * before the device is asked for its parameters.
 */
#include <gtest/gtest.h>

#include "tests/support/pipeline_fixture.h"

namespace device_setup_test {

using pipeline_fixture::PIPELINE_TEST;

namespace {

GFX_DISPLAY_MODE Settings(int32_t colour, int32_t alpha, int32_t depth, int32_t stencil) {
  GFX_DISPLAY_MODE s = Gfx_DefaultDisplaySettings();
  s.colour_bits = colour;
  s.alpha_bits = alpha;
  s.depth_bits = depth;
  s.stencil_bits = stencil;
  return s;
}

}  // namespace

TEST(DisplayFormats, ColourAndDepthBitsPickTheirFormats) {
  struct CASE {
    int32_t colour, alpha, depth, stencil;
    uint32_t back, depth_format;
  };
  // A request need not be met exactly. 16+0 colour with 24+4 depth expects D24X8, which drops the
  // four stencil bits, and 20+3 with 20+1 expects the fallbacks A8R8G8B8 and D24X8.
  const CASE cases[] = {
      {24, 8, 24, 8, GPU_FMT_A8R8G8B8, GPU_FMT_D24S8},  // 21 and 75
      {30, 2, 24, 0, GPU_FMT_A2R10G10B10, GPU_FMT_D24X8},
      {24, 0, 16, 0, GPU_FMT_X8R8G8B8, GPU_FMT_D16},
      {15, 1, 15, 1, GPU_FMT_A1R5G5B5, GPU_FMT_D15S1},
      {16, 0, 28, 4, GPU_FMT_R5G6B5, GPU_FMT_D24X4S4},  // the rows go by the sum: 28 + 4
      {16, 0, 24, 4, GPU_FMT_R5G6B5, GPU_FMT_D24X8},
      {15, 0, 32, 0, GPU_FMT_X1R5G5B5, GPU_FMT_D32},
      {20, 3, 20, 1, GPU_FMT_A8R8G8B8, GPU_FMT_D24X8},  // anything else falls back
  };
  // The table compares names with names, so it would still pass if the constants were renumbered.
  // These three literals pin the values, which are those of Direct3D 9's D3DFORMAT.
  EXPECT_EQ(GPU_FMT_A8R8G8B8, 21u);
  EXPECT_EQ(GPU_FMT_A2R10G10B10, 35u);
  EXPECT_EQ(GPU_FMT_D24S8, 75u);
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colour << "+" << c.alpha << " / " << c.depth << "+" << c.stencil);
    GFX_DISPLAY_MODE s = Settings(c.colour, c.alpha, c.depth, c.stencil);
    EXPECT_EQ(Gfx_BackBufferFormat(&s), c.back);
    EXPECT_EQ(Gfx_DepthStencilFormat(&s), c.depth_format);
  }
  // The float flags matter here, not just the bit counts: 24+8 gives D24S8 in the table above, but
  // D24FS8 once float_depth is set.
  GFX_DISPLAY_MODE f = Settings(48, 16, 24, 8);
  f.float_colour = 1;
  f.float_depth = 1;
  EXPECT_EQ(Gfx_BackBufferFormat(&f), GPU_FMT_A16B16G16R16F);
  EXPECT_EQ(Gfx_DepthStencilFormat(&f), GPU_FMT_D24FS8);
}

TEST(DisplayFormats, IntervalsAndWidescreen) {
  EXPECT_EQ(Gfx_PresentInterval(3, 0), GPU_PRESENT_INTERVAL_THREE);
  // A nonzero second argument cuts 3 down to ONE, yet leaves 0 as IMMEDIATE.
  EXPECT_EQ(Gfx_PresentInterval(3, 1), GPU_PRESENT_INTERVAL_ONE);
  EXPECT_EQ(Gfx_PresentInterval(0, 0), GPU_PRESENT_INTERVAL_IMMEDIATE);
  EXPECT_EQ(Gfx_PresentInterval(0, 1), GPU_PRESENT_INTERVAL_IMMEDIATE);
  EXPECT_EQ(Gfx_PresentInterval(9, 0), GPU_PRESENT_INTERVAL_FOUR) << "clamped to 0..4";
  struct SIZE {
    int32_t w, h, wide;
  };
  // 1280/720 and 1920/1080 are about 1.78 and count as wide, while 1024/768 (1.33) and 1280/1024
  // (1.25) do not. A zero width must give 0 too.
  for (SIZE s : {SIZE{1280, 720, 1}, SIZE{1920, 1080, 1}, SIZE{1024, 768, 0}, SIZE{1280, 1024, 0}, SIZE{0, 720, 0}})
    EXPECT_EQ(Gfx_IsWidescreen(s.w, s.h), s.wide) << s.w << " x " << s.h;
}

// Settings -> parameters -> settings keeps what the formats can carry.
TEST(DisplayFormats, TableRowsRoundTripThroughThePresentParameters) {
  struct ROW {
    int32_t colour, alpha, floating;
  };
  for (ROW r : {ROW{24, 8, 0}, ROW{24, 0, 0}, ROW{16, 0, 0}, ROW{15, 0, 0}, ROW{30, 2, 0}, ROW{96, 32, 1}}) {
    struct DEPTH {
      int32_t depth, stencil, floating;
    };
    for (DEPTH d : {DEPTH{24, 8, 0}, DEPTH{16, 0, 0}, DEPTH{15, 1, 0}, DEPTH{24, 8, 1}, DEPTH{32, 0, 0}}) {
      GFX_DISPLAY_MODE s = Settings(r.colour, r.alpha, d.depth, d.stencil);
      s.float_colour = r.floating;
      s.float_depth = d.floating;
      // Full screen, because the 75 Hz has to come back: Direct3D 9 requires a refresh rate of
      // zero in a windowed device's parameters.
      s.windowed = 0;
      s.refresh_rate = 75;
      s.width = 1920;
      s.height = 1080;
      GPU_PRESENT_PARAMETERS p;
      Gfx_BuildPresentParameters(nullptr, &p, &s);
      GFX_DISPLAY_MODE back;
      Gfx_DisplaySettingsFromMode(&p, &back);
      SCOPED_TRACE(testing::Message() << r.colour << "/" << r.alpha << " " << d.depth << "/" << d.stencil);
      if (r.colour != 96) {  // 96 + 32 is a sum of its own: the any-other row
        EXPECT_EQ(back.colour_bits, r.colour);
        EXPECT_EQ(back.alpha_bits, r.alpha);
      }
      EXPECT_EQ(back.depth_bits, d.depth);
      EXPECT_EQ(back.stencil_bits, d.stencil);
      EXPECT_EQ(back.float_depth, d.floating);
      EXPECT_EQ(back.refresh_rate, 75);
      EXPECT_EQ(back.wide, 1);
      EXPECT_EQ(back.width, 1920);
    }
  }
}

TEST(Adapters, ModesComeFromTheDirect3DObjectsChecks) {
  GFX_ADAPTER_RECORD record{};
  ASSERT_EQ(Gfx_EnumAdapterModes(&record, 0), 1);
  // Three X8R8G8B8 modes, twice (full screen and windowed), by every
  // back-buffer format but A1R5G5B5 and every depth format but D15S1 and
  // D32F.
  EXPECT_EQ(record.mode_count, 3 * 2 * 5 * 7);
  EXPECT_EQ(record.desktop_valid, 1);
  int32_t desktops = 0, wides = 0;
  for (GFX_MODE_NODE* n = record.modes; n; n = n->next) {
    desktops += n->settings.desktop_mode;
    wides += n->settings.wide;
  }
  // One size of the three is the desktop's, and it appears in 2 window modes by 5 by 7 formats: 70
  // of the 210 nodes.
  EXPECT_EQ(desktops, 2 * 5 * 7) << "1280 x 720 X8R8G8B8 at 60 is the desktop";
  EXPECT_EQ(wides, 2 * record.mode_count / 3);
  GFX_ADAPTER_RECORD none{};
  EXPECT_EQ(Gfx_EnumAdapterModes(&none, 3), 0);
  EXPECT_EQ(none.mode_count, 0);
  EXPECT_EQ(Gfx_CountAdapters(), 1);
  GFX_DISPLAY_MODE mode;
  // Valid mode indexes run from 0 to count - 1; the count itself is one past the end and must be
  // refused.
  EXPECT_EQ(Gfx_GetAdapterMode(0, Gfx_GetAdapterModeCount(0), &mode), 0);
  EXPECT_EQ(Gfx_GetAdapterMode(0, 0, &mode), 1);
  EXPECT_EQ(mode.kind, 2);
}

// A settings change accepted on a lost device has to wait for the first reset that works and must
// not be dropped. SetLost 1 means lost with no reset possible yet, 2 means lost but ready to be
// reset.
TEST_F(PIPELINE_TEST, AChangeMadeWhileLostAppliesAtTheFirstGoodResetThenBumpsTwice) {
  GpuHeadless_SetLost(device, 1);
  Frame();  // the replay finds the device lost
  Gfx_WaitGpuIdle();
  ASSERT_EQ(Gfx_IsDeviceLost(), 1);
  GFX_DISPLAY_MODE s = *Gfx_GetDisplaySettings();
  s.width = s.window_width = 1920;
  s.height = s.window_height = 1080;
  ASSERT_EQ(Gfx_ApplyDisplaySettings(&s), 1);
  const uint32_t before = Gfx_GetDisplayGeneration();
  Frame();  // still lost: the reset is skipped
  Gfx_WaitGpuIdle();
  EXPECT_EQ(GpuHeadless_GetParameters(device).back_buffer_width, 1280u);
  EXPECT_EQ(Gfx_GetDisplayGeneration(), before);

  GpuHeadless_SetLost(device, 2);
  Frame();  // the first good reset
  Gfx_WaitGpuIdle();
  EXPECT_EQ(Gfx_IsDeviceLost(), 0);
  EXPECT_EQ(GpuHeadless_GetParameters(device).back_buffer_width, 1920u);
  EXPECT_EQ(GpuHeadless_GetParameters(device).back_buffer_height, 1080u);
  const uint32_t reset = Gfx_GetDisplayGeneration();
  EXPECT_NE(reset, before);
  Frame();
  Frame();
  Frame();
  // Each bump adds 2, so the total is reset + 4 after three frames: two of them bump and the last
  // finds nothing left to count down.
  EXPECT_EQ(Gfx_GetDisplayGeneration(), reset + 2 * 2) << "two bumps after the reset, then none";
  EXPECT_EQ(Gfx_GetModuleData()->countdown, 0);

  GFX_DISPLAY_MODE other = s;
  other.adapter = 1;
  EXPECT_EQ(Gfx_ApplyDisplaySettings(&other), 0);
  EXPECT_EQ(Gfx_GetModuleData()->countdown, 0);
}

TEST_F(PIPELINE_TEST, TheIntervalOptionReachesTheDeviceAtTheNextReset) {
  GFX_DISPLAY_MODE s = *Gfx_GetDisplaySettings();
  s.windowed = 0;
  Gfx_ApplyDisplaySettings(&s);
  Gfx_SetOption(GFX_OPTION_VSYNC, 3);
  Frame();
  Gfx_WaitGpuIdle();
  EXPECT_EQ(GpuHeadless_GetParameters(device).presentation_interval, GPU_PRESENT_INTERVAL_THREE);
  s.windowed = 1;
  Gfx_ApplyDisplaySettings(&s);
  Frame();
  Gfx_WaitGpuIdle();
  EXPECT_EQ(GpuHeadless_GetParameters(device).presentation_interval, GPU_PRESENT_INTERVAL_ONE);
  // Written straight into the options, past Gfx_SetOption. The three frames then let the countdown
  // begun by the last reset run out.
  Gfx_GetModuleData()->options[GFX_OPTION_VSYNC] = 0;
  for (int i = 0; i < 3; ++i) Frame();
}

TEST_F(PIPELINE_TEST, SharedQuadIndicesAreMadeOnTheReplayingThread) {
  Gfx_BeginFrame();
  GPU_HANDLE* cell = nullptr;
  // Nothing has been built yet, so the handle is 0 and the caller gets a cell instead, which the
  // replay fills in later.
  EXPECT_EQ(Gfx_GetQuadIndexBuffer(Gfx_GetCommandWriter(), &cell), 0u);
  ASSERT_NE(cell, nullptr);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  const GPU_HANDLE made = *cell;
  EXPECT_NE(made, 0u);
  EXPECT_EQ(Gfx_GetQuadIndexBuffer(nullptr, nullptr), made);
  EXPECT_EQ(Gfx_GetQuadIndexCount(), 6 * Gfx_GetModuleData()->quad_capacity);
  const uint32_t* quads = Gfx_GetQuadIndexArray(nullptr, nullptr);
  ASSERT_NE(quads, nullptr);
  // Elements 6 to 11 are the second quad. Its vertices are 4 to 7, split along the 4-6 diagonal
  // into triangles 4,5,6 and 4,6,7.
  EXPECT_EQ(std::vector<uint32_t>(quads + 6, quads + 12), (std::vector<uint32_t>{4, 5, 6, 4, 6, 7}));
}

TEST_F(PIPELINE_TEST, CachedShaderSettersSkipTheSameShaderUntilTheFrameStart) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
  GPU_HANDLE shader = 0;
  ASSERT_EQ(device->CreateVertexShader("void main() {}", &shader), GPU_OK);
  const uint32_t invalid = GpuHeadless_GetCounts(device).invalid_calls;
  Gfx_SetVertexShaderCached(shader);
  EXPECT_EQ(m->shader_cache[1], shader);
  Gfx_SetVertexShaderCached(0xBAD);  // a shader the device does not know reaches it and is refused
  EXPECT_EQ(GpuHeadless_GetCounts(device).invalid_calls, invalid + 1);
  Gfx_SetVertexShaderCached(0xBAD);  // cached: not sent again
  EXPECT_EQ(GpuHeadless_GetCounts(device).invalid_calls, invalid + 1);
  device->Release(shader);
  Gfx_EndDeviceAccess();
  Frame();
  Gfx_WaitGpuIdle();
  // All ones stands for nothing cached, so the next setter call goes to the device again.
  EXPECT_EQ(m->shader_cache[1], 0xFFFFFFFFu) << "every frame start forgets the cache";
}

// Made again (as after a reset) by a thread that holds the device and
// from one that does not: the targets come back and device access ends as
// it was.
TEST_F(PIPELINE_TEST, CaptureTargetsMadeAgainLeaveTheDeviceAccessAsTheyFoundIt) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  // With access held, Gfx_CreateCaptureTargets must not end it for its caller; without it, the
  // function has to give back whatever it takes.
  for (int held : {1, 0}) {
    SCOPED_TRACE(held ? "access held" : "access not held");
    Gfx_ReleaseCaptureTargets();
    if (held) ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
    Gfx_CreateCaptureTargets();
    EXPECT_EQ(m->capture_targets, 1);
    EXPECT_NE(m->capture_colour, 0u);
    EXPECT_EQ(Gfx_HoldsDevice(), held);
    if (held) Gfx_EndDeviceAccess();
    Frame();
    Gfx_WaitGpuIdle();
  }
}

}  // namespace device_setup_test
