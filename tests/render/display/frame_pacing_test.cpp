// Frame pacing: the requests' combination, the fixed-rate mode, the
// presentation interval the GPU thread swaps with and the end-of-frame wait
// on a clock the test drives.
#include "render/display/frame_pacing.h"

#include <gtest/gtest.h>

#include "engine/time/timer.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/device/headless_gpu.h"
#include "render/render_services.h"
#include "tests/support/pipeline_fixture.h"

namespace frame_pacing_test {

// Every read moves the clock by one millisecond.
uint64_t clock_ticks = 0;
int32_t reads = 0;
// One millisecond in timer ticks.
uint64_t Step() { return Util_TimerFrequency / 1000; }
// Because reading moves the time, a wait that polls the clock ends without real time passing. It
// can overshoot its goal by at most one step, hence the upper bounds of one extra Step() below.
uint64_t Clock() {
  ++reads;
  return clock_ticks += Step();
}

// Kept outside the fixture because the service is a plain function pointer and its lambda cannot
// capture anything.
int32_t config_value = 0;

class FramePacing : public ::testing::Test {
 protected:
  void SetUp() override {
    config_value = 0;
    GFX_RENDER_SERVICES s{};
    s.Main_GetConfigValue = [](int32_t key) { return key == 4 ? config_value : 0; };
    Gfx_SetRenderServices(&s);
    // Read before pacing starts, since pacing may change this option; TearDown puts it back.
    vsync = Gfx_GetOption(GFX_OPTION_VSYNC);
    Gfx_InitFramePacing();
    Gfx_SetFramePacingTimer(&Clock);
  }
  void TearDown() override {
    Gfx_SetFramePacingTimer(nullptr);
    Gfx_SetRenderServices(nullptr);
    // Returns requests and mode to their starting values. Initialising also registers the
    // frame-end hook, so the hook is removed only after this call.
    Gfx_InitFramePacing();
    // Other tests of the process run frames on clocks of their own.
    Gfx_RemoveFrameEndHook(&Gfx_WaitFramePacing);
    Gfx_SetOption(GFX_OPTION_VSYNC, vsync);
  }
  // The ticks one paced frame lasted after a first one.
  uint64_t PacedFrame() {
    // The first wait only sets the point from which the second one is measured.
    Gfx_WaitFramePacing();
    const uint64_t start = clock_ticks;
    Gfx_WaitFramePacing();
    return clock_ticks - start;
  }
  int32_t vsync = 1;
};

TEST_F(FramePacing, TheLargestRequestWinsAndNoneGivesOne) {
  struct CASE {
    int32_t requests[5];
    int32_t flags[5];
    int32_t interval, any_flag;
  };
  // The result is the largest request but at least 1, so all zeros give 1 and -4 loses to 2. One
  // raised flag in any slot is enough for the combined flag.
  const CASE cases[] = {
      {{1, 2, 1, 3, 1}, {0, 0, 0, 0, 0}, 3, 0},
      {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 1, 0},
      {{-4, 0, 0, 0, 2}, {0, 0, 1, 0, 0}, 2, 1},
  };
  for (const CASE& c : cases) {
    // Writes all five slots, so nothing is carried over from the previous case.
    for (int32_t i = 0; i < 5; ++i) Gfx_SetFrameIntervalRequest(i, c.requests[i], c.flags[i]);
    EXPECT_EQ(Gfx_GetFrameInterval(), c.interval) << c.requests[0] << "," << c.requests[1];
    EXPECT_EQ(Gfx_AnyFrameIntervalFlag(), c.any_flag);
    EXPECT_EQ(Gfx_GetPresentationInterval(), c.interval);
  }
  Gfx_SetFrameIntervalRequest(5, 9, 1);  // no such slot
  EXPECT_EQ(Gfx_GetFrameInterval(), 2);
}

TEST_F(FramePacing, AFixedRateWaitsOutTheIntervalUpToAFifteenthOfASecond) {
  Gfx_BeginFixedFrameRate(60.0f);
  EXPECT_FLOAT_EQ(Gfx_GetFramePeriod(), 1.0f / 60.0f);
  Gfx_SetFrameIntervalRequest(1, 2, 0);
  // Two intervals at 60 per second last 33.3 ms; in steps of 1 ms the wait ends by 34.3 ms.
  const uint64_t frame = PacedFrame();
  EXPECT_GE(frame, Util_SecondsToTicks(1.0f / 30.0f));
  EXPECT_LE(frame, Util_SecondsToTicks(1.0f / 30.0f) + Step());
  EXPECT_FLOAT_EQ(Gfx_GetFrameDeltaTime(), 2.0f / 60.0f);

  // Five intervals would last 83.3 ms, which is beyond the cap of 66.7 ms.
  Gfx_SetFrameIntervalRequest(1, 5, 0);
  const uint64_t capped = PacedFrame();
  EXPECT_GE(capped, Util_SecondsToTicks(GFX_FRAME_MAX_SECONDS));
  EXPECT_LE(capped, Util_SecondsToTicks(GFX_FRAME_MAX_SECONDS) + Step());
  EXPECT_FLOAT_EQ(Gfx_GetFrameDeltaTime(), GFX_FRAME_MAX_SECONDS) << "the step is capped too";
  EXPECT_EQ(Gfx_GetPresentationInterval(), 0) << "a fixed rate presents at once";

  // Entering again changes nothing; leaving takes the display's period.
  Gfx_BeginFixedFrameRate(20.0f);
  EXPECT_FLOAT_EQ(Gfx_GetFramePeriod(), 1.0f / 60.0f);
  Gfx_EndFixedFrameRate();
  EXPECT_EQ(Gfx_IsFixedStep(), 0);
  // The request of 5 outlives the fixed-rate mode and applies again once it ends.
  EXPECT_EQ(Gfx_GetPresentationInterval(), 5);
}

TEST_F(FramePacing, TheFirstFrameOfAFixedRateDoesNotWait) {
  // Leaves an earlier frame time behind, which entering the fixed rate must not wait from.
  Gfx_WaitFramePacing();
  Gfx_BeginFixedFrameRate(60.0f);
  reads = 0;
  Gfx_WaitFramePacing();
  EXPECT_EQ(reads, 1) << "one read, no wait";
  EXPECT_EQ(PacedFrame() >= Util_SecondsToTicks(1.0f / 60.0f), true);
}

TEST_F(FramePacing, NormalModeWaitsAHundredTwentiethAndModesOneAndTwoDoNot) {
  // A 120th of a second is 8.3 ms, so the wait ends by 9.3 ms.
  const uint64_t frame = PacedFrame();
  EXPECT_GE(frame, Util_SecondsToTicks(GFX_FRAME_MIN_SECONDS));
  EXPECT_LE(frame, Util_SecondsToTicks(GFX_FRAME_MIN_SECONDS) + Step());
  for (int32_t mode : {1, 2}) {
    Gfx_SetFramePacingMode(mode);
    // A single clock read, with no polling, moves the time by exactly one step.
    EXPECT_EQ(PacedFrame(), Step()) << "mode " << mode;
  }
  EXPECT_EQ(Gfx_IsFramePacingMode2(), 1);
}

TEST_F(FramePacing, ModeOnePresentsAtOnceAndStillReportsTheLargestRequest) {
  Gfx_SetFrameIntervalRequest(3, 4, 0);
  Gfx_SetFramePacingMode(1);
  EXPECT_EQ(Gfx_GetPresentationInterval(), 0);
  EXPECT_EQ(Gfx_GetFrameInterval(), 4);
  EXPECT_EQ(Gfx_IsFramePacingMode2(), 0);
  Gfx_SetFramePacingMode(0);
  EXPECT_EQ(Gfx_GetPresentationInterval(), 4);
}

TEST_F(FramePacing, OptionThreeFollowsOnlyWithConfigurationValueFour) {
  Gfx_SetOption(GFX_OPTION_VSYNC, 1);
  Gfx_SetFramePacingMode(1);
  EXPECT_EQ(Gfx_GetOption(GFX_OPTION_VSYNC), 1) << "value 4 unset: the option is left";
  config_value = 1;
  // Changing a request is enough to update the option; the mode was already 1.
  Gfx_SetFrameIntervalRequest(0, 3, 0);
  EXPECT_EQ(Gfx_GetOption(GFX_OPTION_VSYNC), 0) << "no interval in mode 1";
  Gfx_SetFramePacingMode(0);
  EXPECT_EQ(Gfx_GetOption(GFX_OPTION_VSYNC), 1) << "min(3, 1)";
}

TEST_F(FramePacing, TheWaitIsAFrameEndHook) {
  Gfx_BeginFixedFrameRate(60.0f);
  // Sets the starting point, so the wait measured next is the one run by the hook list.
  Gfx_WaitFramePacing();
  const uint64_t start = clock_ticks;
  Gfx_RunFrameEndHooks();
  EXPECT_GE(clock_ticks - start, Util_SecondsToTicks(1.0f / 60.0f));
  EXPECT_EQ(Gfx_AddFrameEndHook(&Gfx_WaitFramePacing, 1), 0) << "registered once";
}

}  // namespace frame_pacing_test

namespace frame_pacing_test {

// "pusher" swaps with the stored interval while option 3 asks for
// vertical sync: at once in the fixed-rate mode or with option 3 off.
class FramePacingPresents : public pipeline_fixture::LOCKSTEP_PIPELINE_TEST {};

TEST_F(FramePacingPresents, TheGpuThreadSwapsWithTheStoredInterval) {
  Gfx_InitFramePacing();
  // Each read moves the time by a whole second, longer than any paced interval, so frames hardly
  // wait.
  Gfx_SetFramePacingTimer([]() -> uint64_t {
    static uint64_t t = 0;
    return t += Util_TimerFrequency;
  });
  Gfx_SetOption(GFX_OPTION_VSYNC, 1);
  struct CASE {
    int32_t fixed, vsync;
    uint32_t interval;
  };
  // The mode is entered and left again, so the third case shows that the interval returns; the
  // last one turns only the option off.
  const CASE cases[] = {{0, 1, GPU_PRESENT_INTERVAL_ONE},
                        {1, 1, GPU_PRESENT_INTERVAL_IMMEDIATE},
                        {0, 1, GPU_PRESENT_INTERVAL_ONE},
                        {0, 0, GPU_PRESENT_INTERVAL_IMMEDIATE}};
  for (const CASE& c : cases) {
    if (c.fixed) Gfx_BeginFixedFrameRate(60.0f);
    else Gfx_EndFixedFrameRate();
    Gfx_SetOption(GFX_OPTION_VSYNC, c.vsync);
    Frame();
    // The swap happens on the GPU thread, so its parameters are read only after that thread has
    // finished the frame.
    Gfx_WaitGpuIdle();
    EXPECT_EQ(GpuHeadless_GetParameters(device).presentation_interval, c.interval)
        << "fixed " << c.fixed << ", option 3 " << c.vsync;
  }
  Gfx_SetFramePacingTimer(nullptr);
  Gfx_InitFramePacing();
  // Follows the initialisation, which registers the hook again.
  Gfx_RemoveFrameEndHook(&Gfx_WaitFramePacing);
}

}  // namespace frame_pacing_test
