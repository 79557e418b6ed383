#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound/sound_handle.h"
#include "audio/system/audio_services.h"
#include "engine/core/boot.h"
#include "engine/time/timer.h"
#include "gameplay/players/order/player_frame.h"
#include "online/session/online_frame.h"
#include "render/display/display.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "shell/main/run/module_init.h"
#include "ui/menu/menu_process.h"

namespace frame_test {

namespace frame_test_local {

std::vector<std::string> calls;
void Record(const char* call) { calls.push_back(call); }

uint32_t fake_ms = 1000000;
uint32_t FakeTicks() { return fake_ms; }
// The frame pacing's wait reads a clock of its own that a frame always outlasts.
uint64_t PacingTicks() {
  static uint64_t ticks = 0;
  return ticks += 1000000;
}

// A frame clock in milliseconds that the test moves by hand.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Util_SetTimerTickSource(&FakeTicks, 1);
    Gfx_SetFramePacingTimer(&PacingTicks);
    Online_ResetSessionView();
    Main_InitModule();
    process = Main_GetMainProcess();
    ASSERT_NE(process, nullptr);
    Online_ResetSessionView();  // module initialisation exchanged input once
    // A display change an earlier test left is settled now, before the
    // tests count frames: a pending one moves the generation only at a frame
    // start, and the dispatch's handlers close a frame of their own, whose
    // start may be the one that moves it. How many frames the earlier tests
    // ran (time-bound loops) decides which of the two is left.
    for (int pass = 0; pass < 4; ++pass) {
      if (Gfx_IsDisplayChangePending()) {
        Gfx_BeginFrame();
        Gfx_EndFrame();
      }
      const uint32_t generation = Gfx_GetDisplayGeneration();
      Gfx_DispatchDisplayEvents();
      if (!Gfx_IsDisplayChangePending() && Gfx_GetDisplayGeneration() == generation) break;
    }
    ASSERT_EQ(Gfx_IsDisplayChangePending(), 0);
    calls.clear();
  }
  void TearDown() override {
    Main_SetFrameTrace(nullptr);
    Main_ClearScreenHold();
    Gfx_EndFixedFrameRate();
    Gfx_SetFrameIntervalRequest(0, 1, 0);
    Gfx_SetFramePacingTimer(nullptr);
    Online_ResetSessionView();
    Util_GetBootModuleData()->quit_flag.store(0);
    Util_SetTimerTickSource(nullptr, 0);
    PlayerModel_StopClothThreads();  // module initialisation started them
  }
  void Advance(uint32_t ms) { fake_ms += ms; }
  MENU_PROCESS* process = nullptr;
};

}  // namespace frame_test_local

using frame_test_local::FrameTest;

TEST_F(FrameTest, OneFrameCallsEveryStepInItsOrder) {
  Advance(16);
  Main_UpdateFrame(process);  // the loader's one-time idle notice
  // A rendered front-end frame without the draft room or career scenes,
  // after the loader's one-time idle notice: every update step and every
  // draw step but those; Main_GetFrameTime refreshes the game mode's frame
  // rate itself. A frame nobody sees still begins and ends the graphics
  // frame, but of the draw steps runs only its begin, view, memory sample
  // and end.
  for (const int32_t shown : {1, 0}) {
    Gfx_DispatchDisplayEvents();
    Main_SetFramesShown(shown);
    Advance(16);
    Main_SetLastRenderTick(0);
    frame_test_local::calls.clear();
    Main_SetFrameTrace(&frame_test_local::Record);
    const uint32_t frames = Gfx_GetFrameCount();
    Main_UpdateFrame(process);
    Main_SetFrameTrace(nullptr);
    Main_SetFramesShown(1);
    EXPECT_EQ(Gfx_GetFrameCount(), frames + 1) << "shown " << shown;
    std::vector<std::string> expected;
    for (MAIN_STEP_LIST<MAIN_FRAME> list : {Main_GetFrameUpdateSteps(), Main_GetFrameDrawSteps()}) {
      for (int32_t i = 0; i < list.count; ++i) {
        const std::string name = list.steps[i].name;
        if (name == "GAME_LOADER::NotifyIdle" || name == "Arena_RunSceneQueuePass") continue;
        if (!shown && list.steps == Main_GetFrameDrawSteps().steps && name != "Gfx_BeginFrame" &&
            name != "Gfx_SetView" && name != "Arena_SampleMemoryStatus" && name != "Gfx_EndFrame")
          continue;
        expected.push_back(name);
        if (name == "Main_GetFrameTime") expected.push_back("GameMode_RefreshFrameRate");
      }
    }
    EXPECT_EQ(frame_test_local::calls, expected) << "shown " << shown;
  }
}

TEST_F(FrameTest, FrameTimeIsClampedAboveButNotBelow) {
  struct CASE {
    uint32_t elapsed_ms;
    float expected;
  };
  const CASE cases[] = {{200, 1.0f / 15.0f}, {1, 0.001f}, {66, 0.066f}, {0, 0.0f}};
  for (const CASE& c : cases) {
    Main_SetLastFrameTick(Util_ReadTimer());
    Advance(c.elapsed_ms);
    EXPECT_FLOAT_EQ(Main_GetFrameTime(), c.expected) << c.elapsed_ms << " ms";
    EXPECT_FLOAT_EQ(Main_GetRawFrameSeconds(), c.elapsed_ms * 0.001f);
  }
}

TEST_F(FrameTest, FixedStepReplacesTheMeasuredTime) {
  Gfx_BeginFixedFrameRate(60.0f);
  Main_SetLastFrameTick(Util_ReadTimer());
  Advance(200);
  EXPECT_FLOAT_EQ(Main_GetFrameTime(), 1.0f / 60.0f);
  Gfx_EndFixedFrameRate();
  Gfx_BeginFixedFrameRate(20.0f);
  Gfx_SetFrameIntervalRequest(0, 2, 0);  // 0.1 s: the pacing's own limit
  EXPECT_FLOAT_EQ(Main_GetFrameTime(), 1.0f / 15.0f);
}

TEST_F(FrameTest, OutOfStepFramesTooCloseToTheLastRenderAreNotRendered) {
  Online_GetSessionView().peer_state = {2, 0, 0};
  Main_SetLastRenderTick(0);
  Advance(30);
  // A display change an earlier test left rebuilds the effect targets,
  // which runs an empty frame of its own: dispatch it first.
  Gfx_DispatchDisplayEvents();
  uint32_t frames = Gfx_GetFrameCount();
  Main_UpdateFrame(process);
  EXPECT_EQ(Gfx_GetFrameCount(), frames + 1);
  EXPECT_EQ(Gfx_GetFramePacingMode(), 2);

  Advance(30);
  Main_SetFrameTrace(&frame_test_local::Record);
  EXPECT_EQ(Main_UpdateFrame(process), 1);
  EXPECT_EQ(Gfx_GetFrameCount(), frames + 1) << "30 ms after the last render";
  ASSERT_FALSE(frame_test_local::calls.empty());
  EXPECT_EQ(frame_test_local::calls.back(), "skip render");
  EXPECT_EQ(frame_test_local::calls[frame_test_local::calls.size() - 2], "Online_UpdateMenus")
      << "every update still runs";

  Advance(30);  // 60 ms since the last rendered frame
  Main_UpdateFrame(process);
  EXPECT_EQ(Gfx_GetFrameCount(), frames + 2);
}

TEST_F(FrameTest, InStepFramesAreAlwaysRendered) {
  Main_SetLastRenderTick(0);
  uint32_t frames = Gfx_GetFrameCount();
  for (uint32_t ms : {30u, 1u, 0u}) {
    Advance(ms);
    Main_UpdateFrame(process);
  }
  EXPECT_EQ(Gfx_GetFrameCount(), frames + 3);
  EXPECT_EQ(Gfx_GetFramePacingMode(), 0);
}

// A held screen keeps its last rendered frame: every update runs, nothing
// is rendered until the hold is cleared.
TEST_F(FrameTest, AHeldScreenIsNotRenderedUntilItsHoldIsCleared) {
  Main_SetLastRenderTick(0);
  Gfx_DispatchDisplayEvents();
  const uint32_t frames = Gfx_GetFrameCount();
  Main_SetScreenHold();
  Main_SetFrameTrace(&frame_test_local::Record);
  for (uint32_t ms : {30u, 30u}) {
    Advance(ms);
    EXPECT_EQ(Main_UpdateFrame(process), 1);
  }
  Main_ClearScreenHold();
  EXPECT_EQ(Gfx_GetFrameCount(), frames) << "nothing rendered while held";
  ASSERT_FALSE(frame_test_local::calls.empty());
  EXPECT_EQ(frame_test_local::calls.back(), "skip render");
  EXPECT_EQ(frame_test_local::calls[frame_test_local::calls.size() - 2], "Online_UpdateMenus");
  Advance(30);
  Main_UpdateFrame(process);
  EXPECT_EQ(Gfx_GetFrameCount(), frames + 1);
}

TEST_F(FrameTest, AQuitInFrameNStillRendersFrameN) {
  Advance(16);
  EXPECT_EQ(Main_UpdateFrame(process), 1);
  uint32_t frames = Gfx_GetFrameCount();
  Util_GetBootModuleData()->quit_flag.store(1);
  Advance(16);
  EXPECT_EQ(Main_UpdateFrame(process), 0);
  EXPECT_EQ(Gfx_GetFrameCount(), frames + 1);
}

TEST_F(FrameTest, LaggingPeersAreRemovedAndALaggingLocalMachineDropsAll) {
  ONLINE_SESSION_VIEW& view = Online_GetSessionView();
  view.local_machine = 5;
  view.lag_words[1] = (100u << 1) | 1;  // under the limit of 360
  view.lag_words[3] = (361u << 1) | 1;
  view.lag_words[4] = 361u << 1;        // not in use
  view.lag_words[5] = (400u << 1) | 1;  // this machine: stop here
  view.lag_words[7] = (900u << 1) | 1;
  Main_SyncOnlinePeers(0.016f);
  EXPECT_EQ(view.removed[1], 0);
  EXPECT_EQ(view.removed[3], 2);
  EXPECT_EQ(view.removed[4], 0);
  EXPECT_EQ(view.dropped_all, 1);
  EXPECT_EQ(view.removed[7], 0) << "nothing after the local machine";
  EXPECT_EQ(view.inputs_sent, 1u);
}

TEST_F(FrameTest, ResourceSyncEntriesAdvanceThroughTheirStates) {
  MAIN_RESOURCE_SYNC_TABLE& table = Main_GetResourceSyncTable();
  ASSERT_EQ(table.active, 1);
  table.entries[0] = {0, 0, 0, 0, 0, 0, 0, 1, 0.0f};           // no data kind: straight to the machines
  table.entries[1] = {7, 0, 0x1234, 0x5678, 0, 0, 0, 1, 0.0f};  // must be found first
  Main_UpdateResourceSyncTable(0.5f);
  EXPECT_EQ(table.entries[0].state, 3u);
  EXPECT_EQ(table.entries[1].state, 2u);
  EXPECT_FLOAT_EQ(table.entries[1].age, 0.0f);
  Main_UpdateResourceSyncTable(0.5f);
  EXPECT_EQ(table.entries[0].state, 0u);
  EXPECT_EQ(table.entries[0].age, 0.0f) << "cleared whole";
  EXPECT_EQ(table.entries[1].state, 2u) << "no registered resource";
  EXPECT_FLOAT_EQ(table.entries[1].age, 0.5f);
  Main_ClearResourceSyncTable();
  EXPECT_EQ(table.entries[1].state, 0u);
}

// The sound layer's fades advance once a frame, in the audio update, and
// fire when they end: a handle fading from 0 to 1 over 0.1 s at 60 frames
// a second is at 1/6 after one frame and done in the sixth or seventh.
TEST_F(FrameTest, AHandleFadeAdvancesOnceAFrameAndItsCallbackFiresThroughTheMainLoop) {
  Gfx_BeginFixedFrameRate(60.0f);
  static SOUND_HANDLE handle;
  handle = SOUND_HANDLE{};
  handle.playing = 1;
  static int32_t fired_at = -1;
  fired_at = -1;
  static int32_t frame = 0;
  frame = 0;
  ASSERT_EQ(Audio_FadeHandle(&handle, [](void*, SOUND_HANDLE*) { fired_at = frame; }, 1.0f, 0.1f, nullptr), nullptr);
  for (frame = 1; frame <= 10 && fired_at < 0; ++frame) {
    Main_UpdateFrame(process);
    if (frame == 1) EXPECT_NEAR(handle.volume, 1.0f / 6.0f, 1e-4f) << "one step of 1/60 s";
  }
  EXPECT_GE(fired_at, 6);
  EXPECT_LE(fired_at, 7);
  EXPECT_FLOAT_EQ(handle.volume, 1.0f);
  EXPECT_EQ(Audio_IsHandleFading(&handle), 0);
}

// Entries a later module fills: the music-event state's step gets the frame
// time, the start-up asks the public-address speech once.
TEST_F(FrameTest, TheMusicEventStepAndThePublicAddressStartRunTheirEntries) {
  static float seconds = -1.0f;
  static int32_t chosen = 0;
  seconds = -1.0f;
  chosen = 0;
  const AUDIO_SERVICES* installed = &Audio_GetServices();
  static AUDIO_SERVICES services;
  services = *installed;
  services.Audio_UpdateMusicEvents = [](float dt) { seconds = dt; };
  services.Audio_InitPublicAddress = [] { ++chosen; };
  Audio_SetServices(&services);
  Gfx_BeginFixedFrameRate(60.0f);
  Main_UpdateFrame(process);
  EXPECT_FLOAT_EQ(seconds, 1.0f / 60.0f);
  Main_InitModule();
  EXPECT_EQ(chosen, 1);
  Audio_SetServices(installed);
}

}  // namespace frame_test
