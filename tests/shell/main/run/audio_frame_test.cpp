// The program's own frames play a voice through SDL's disk audio driver:
// a 1 kHz 16-bit mono test sample at volume 0.5, pan 0, is in the file left
// and right at 0.5 from the first service pass after the request.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio/voice/voice_engine.h"
#include "engine/memory/main_heap.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "shell/main/run/module_init.h"
#include "ui/menu/menu_process.h"

namespace audio_frame_test {

TEST(AudioFrames, ATestToneReachesTheDiskDriverLeftAndRight) {
  char folder[] = "/tmp/kz_audio_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string file = std::string(folder) + "/mix.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  Main_InitModule();
  MENU_PROCESS* process = Main_GetMainProcess();
  ASSERT_NE(process, nullptr);
  // The device opens when the voice layer starts.
  Audio_ShutdownVoiceSystem();
  PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_DEVICE, 2);
  Audio_InitVoiceSystem();
  ASSERT_NE(Audio_GetEngine(), nullptr) << "the disk driver opens";
  ASSERT_EQ(PlatformAudio_GetDeviceChannels(Audio_GetEngine()), 2u);

  constexpr uint32_t kFrames = 44100;
  auto* data = static_cast<uint8_t*>(Util_AllocMemory(kFrames * 2, 16, 0, __LINE__));
  for (uint32_t i = 0; i < kFrames; ++i) {
    const int16_t v = int16_t(std::lround(32767.0 * std::sin(2.0 * 3.14159265358979 * 1000.0 * i / 44100.0)));
    std::memcpy(data + i * 2, &v, 2);
  }
  AUDIO_SAMPLE_DESC desc{};
  desc.kind = 1;
  desc.length = kFrames;
  desc.sample_rate = 44100;
  desc.data = data;
  desc.size = kFrames * 2;
  desc.loop_end = kFrames;
  AUDIO_SAMPLE_SET set{1, &desc};
  AUDIO_VOICE* voice = Audio_CreateVoiceList(&set, 1, -1, 1);
  ASSERT_NE(voice, nullptr);
  Audio_SetVoiceVolume(voice, 0.5f);
  Audio_SetVoicePan(voice, 0.0f);
  Audio_PlayVoices(voice);
  for (int frame = 0; frame < 60; ++frame) {
    Main_UpdateFrame(process);
    usleep(16667);
  }
  EXPECT_TRUE(voice->in_use);
  EXPECT_NE(voice->source_voice, nullptr);
  Audio_ShutdownVoiceSystem();  // closes the device: the file is complete
  Main_GetMainHeap()->Free(data, 0, __LINE__);
  PlayerModel_StopClothThreads();

  std::vector<float> mix;
  if (FILE* f = std::fopen(file.c_str(), "rb")) {
    float buffer[4096];
    for (size_t n; (n = std::fread(buffer, sizeof(float), 4096, f)) > 0;) mix.insert(mix.end(), buffer, buffer + n);
    std::fclose(f);
  }
  std::remove(file.c_str());
  rmdir(folder);
  // Silence until the first pass, then the tone: from the first sound on,
  // a whole number of periods (48 frames at 48 kHz is one millisecond).
  size_t first = 0;
  while (first < mix.size() && mix[first] == 0.0f) ++first;
  first -= first % 2;
  ASSERT_GT(mix.size(), first + 2 * 48000 / 5) << "at least 0.2 s of sound";
  for (uint32_t channel = 0; channel < 2; ++channel) {
    double sum = 0;
    const size_t frames = 48000 / 5;
    for (size_t i = 0; i < frames; ++i) sum += double(mix[first + i * 2 + channel]) * mix[first + i * 2 + channel];
    const double amplitude = std::sqrt(2.0 * sum / double(frames));
    EXPECT_NEAR(amplitude, 0.5, 0.005) << "channel " << channel;
  }
  unsetenv("SDL_DISKAUDIOFILE");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace audio_frame_test
