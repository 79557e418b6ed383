// The program's own frames play two 1 s lines of a bank file, queued as one
// sequence on a sequence stream, through SDL's disk audio driver: the file
// holds every sample of both lines at the stream's mapped level, with no gap
// or repeat at the join.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio/sound/sound_handle.h"
#include "audio/streams/sequence_stream.h"
#include "audio/system/audio_system.h"
#include "audio/voice/voice_engine.h"
#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"
#include "engine/startup/engine_start.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "shell/main/run/main_run.h"
#include "shell/main/run/module_init.h"
#include "ui/menu/menu_process.h"
#include "tests/support/memory_file_device.h"

namespace sequence_stream_frame_test {

constexpr uint32_t kRate = 24000;

class BANK_DEVICE : public test_support::MEMORY_FILE_DEVICE {
 public:
  BANK_DEVICE() : MEMORY_FILE_DEVICE(u"LINES:") {}
};

TEST(SequenceStreamFrames, TwoLinesOfABankFileJoinSampleExactOnTheDiskDriver) {
  char folder[] = "/tmp/kz_lines_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string file = std::string(folder) + "/mix.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  // As the program starts: the engine gives the streams their heap first.
  Audio_InstallEngineServices();
  Util_StartEngine();
  Main_InitModule();
  MENU_PROCESS* process = Main_GetMainProcess();
  ASSERT_NE(process, nullptr);
  Audio_ShutdownVoiceSystem();
  PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_DEVICE, 2);
  Audio_InitVoiceSystem();
  ASSERT_NE(Audio_GetEngine(), nullptr) << "the disk driver opens";

  // Two seconds of a tone whose pitch and envelope differ per line; the
  // first sample is not 0, so the first sound heard is the file's first.
  BANK_DEVICE device;
  device.bytes.resize(2 * kRate * 2);
  for (uint32_t i = 0; i < 2 * kRate; ++i) {
    const double hz = i < kRate ? 220.0 : 330.0;
    const double env = 0.2 + 0.6 * (i % kRate) / kRate;
    const int16_t v = int16_t(std::lround(32767.0 * env * std::cos(2.0 * 3.14159265358979 * hz * i / kRate)));
    std::memcpy(device.bytes.data() + i * 2, &v, 2);
  }
  ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&device));
  static const AUDIO_STREAM_SOURCE source = {u"LINES:two.bnk", {1, kRate, 0}, {1, kRate, 0, 1}};
  const AUDIO_STREAM_FORMAT mono = {1, kRate, 0, 1};
  SEQUENCE_STREAM stream;
  ASSERT_TRUE(SEQUENCE_STREAM::Init(&stream, -1, &mono, 0, u"lines"));
  AUDIOSTREAM_SEQUENCE sequence;
  ASSERT_TRUE(sequence.AppendStream({&source, 0, kRate * 2, 1.0f}, 1, 0, 0));
  ASSERT_TRUE(sequence.AppendStream({&source, kRate * 2, kRate * 4, 1.0f}, 2, 0, 0));
  constexpr float kLevel = 0.64f;
  SEQUENCE_STREAM::SetVolume(&stream, kLevel);
  ASSERT_TRUE(SEQUENCE_STREAM::Start(&stream, &sequence));
  for (int frame = 0; frame < 200 && SEQUENCE_STREAM::IsBusy(&stream); ++frame) {
    Main_UpdateFrame(process);
    usleep(16667);
  }
  EXPECT_FALSE(SEQUENCE_STREAM::IsBusy(&stream)) << "both lines end";
  EXPECT_EQ(Audio_GetStreamStarveCount(&stream.audio), 0u);
  const float gain = Audio_MapLevel(kLevel);
  SEQUENCE_STREAM::Close(&stream);
  Audio_ShutdownVoiceSystem();  // closes the device: the file is complete
  File_GetFileSystem().UnregisterDevice(&device);
  PlayerModel_StopClothThreads();

  std::vector<float> mix;
  if (FILE* f = std::fopen(file.c_str(), "rb")) {
    float buffer[4096];
    for (size_t n; (n = std::fread(buffer, sizeof(float), 4096, f)) > 0;) mix.insert(mix.end(), buffer, buffer + n);
    std::fclose(f);
  }
  std::remove(file.c_str());
  rmdir(folder);
  unsetenv("SDL_DISKAUDIOFILE");
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  ASSERT_GT(gain, 0.1f);
  ASSERT_LT(gain, 0.9f) << "a level the curve changes";
  size_t first = 0;
  while (first < mix.size() && mix[first] == 0.0f) ++first;
  first -= first % 2;
  // At 24000 Hz into the 48000 Hz mix every second mixed frame is a file
  // sample exactly, on both channels of the centred stream.
  ASSERT_GT(mix.size(), first + 2 * 2 * size_t(2 * kRate)) << "both lines were mixed";
  int mismatches = 0;
  for (uint32_t k = 0; k < 2 * kRate; ++k) {
    int16_t v;
    std::memcpy(&v, device.bytes.data() + k * 2, 2);
    const float want = gain * float(v) / 32768.0f;
    for (uint32_t channel = 0; channel < 2; ++channel) {
      const float got = mix[first + 4 * size_t(k) + channel];
      if (std::fabs(got - want) > 1e-5f && ++mismatches < 5)
        ADD_FAILURE() << "sample " << k << (k >= kRate ? " (second line)" : "") << " channel " << channel << ": "
                      << got << " against " << want;
    }
  }
  EXPECT_EQ(mismatches, 0);
  // After the second line, silence: nothing repeated.
  for (size_t i = first + 4 * size_t(2 * kRate); i < mix.size() && i < first + 4 * size_t(2 * kRate) + 4800; ++i)
    ASSERT_EQ(mix[i], 0.0f) << "after the last sample, at " << (i - first) / 2;
}

}  // namespace sequence_stream_frame_test
