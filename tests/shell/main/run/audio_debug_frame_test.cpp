// The program's own frames on the headless device: with the audio debug
// switch on, the main frame's debug-overlay step draws one batch of the
// voice rows (a mark for each free voice, a bar and a mark for the one in
// use); with it off the frame has no such draw.
#include <gtest/gtest.h>

#include "audio/voice/voice_engine.h"
#include "engine/memory/main_heap.h"
#include "render/device/headless_gpu.h"
#include "render/frame/frame_cycle.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "shell/main/run/module_init.h"
#include "tests/support/pipeline_fixture.h"
#include "ui/menu/menu_process.h"

namespace audio_debug_frame_test {

// The device draws of the last frame that draw `vertices` vertices.
int32_t DrawsOf(GPU_DEVICE* device, uint32_t vertices) {
  int32_t n = 0;
  for (uint32_t i = 0; i < GpuHeadless_GetCallCount(device); ++i) {
    const GPU_HEADLESS_CALL* c = GpuHeadless_GetCall(device, i);
    if (c->method == 29 && c->args[2] == vertices) ++n;
  }
  return n;
}

class AudioDebugFrames : public pipeline_fixture::PIPELINE_TEST {};

TEST_F(AudioDebugFrames, TheMainFrameDrawsTheVoiceRowsOnlyWhileTheSwitchIsOn) {
  Main_InitModule();
  MENU_PROCESS* process = Main_GetMainProcess();
  ASSERT_NE(process, nullptr);
  Audio_ShutdownVoiceSystem();
  PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_NONE, 2);
  Audio_InitVoiceSystem();
  auto* data = static_cast<uint8_t*>(Util_AllocMemory(4096, 16, 0, __LINE__));
  AUDIO_SAMPLE_DESC desc{};
  desc.kind = 1;
  desc.length = desc.loop_end = 2048;
  desc.sample_rate = 44100;
  desc.data = data;
  desc.size = 4096;
  AUDIO_SAMPLE_SET set{1, &desc};
  ASSERT_NE(Audio_CreateVoiceList(&set, 1, -1, 1), nullptr);
  // 127 free marks and a bar with its mark: 129 quads.
  constexpr uint32_t kRowVertices = 4 * (127 + 2);

  int32_t seen[2] = {};
  for (int32_t on = 0; on < 2; ++on) {
    Audio_SetVoiceDebug(on);
    Main_UpdateFrame(process);  // settles what the switch's first frame starts
    Gfx_WaitGpuIdle();
    GpuHeadless_ClearCalls(device);
    Main_SetLastRenderTick(0);
    Main_UpdateFrame(process);
    Gfx_WaitGpuIdle();
    seen[on] = DrawsOf(device, kRowVertices);
  }
  Audio_SetVoiceDebug(0);
  Audio_ShutdownVoiceSystem();
  PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_DEVICE, 2);
  Main_GetMainHeap()->Free(data, 0, __LINE__);
  PlayerModel_StopClothThreads();
  EXPECT_EQ(seen[0], 0) << "nothing while the switch is off";
  EXPECT_EQ(seen[1], 1) << "one batch of the voice rows while it is on";
}

}  // namespace audio_debug_frame_test
