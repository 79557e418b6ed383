// The scene speech package as kzspeech writes it, each recording a tone of
// its own pitch in place of the synthesiser's, loaded through the package
// loader with the index and raw-data handlers; a test may drop sets or
// change the lines before it is written. Frames step what the audio update
// steps for streams, and mix here (pull mode) or on the device.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "audio/mix/mix_buses.h"
#include "audio/sound/sound_handle.h"
#include "audio/sound/sound_handlers.h"
#include "audio/speech/speech_index.h"
#include "audio/speech/speech_lookup.h"
#include "audio/system/audio_services.h"
#include "audio/system/audio_modules.h"
#include "audio/system/audio_system.h"
#include "audio/system/response_resources.h"
#include "engine/math/random.h"
#include "engine/thread/async_thread.h"
#include "tests/audio/voice/voice_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tools/audio/scene_speech_writer.h"

namespace scene_fixture {

constexpr uint32_t kContext = 0x5CE7E5u;

// The tone of recording n: its frequency.
inline double ToneOf(size_t n) { return 200.0 + 61.0 * double(n % 29); }

class SceneTest : public voice_fixture::VoiceTest {
 protected:
  void SetUp() override {
    Open(PLATFORM_AUDIO_MODE_PULL, 2);
    Audio_SetStreamHeap(Main_GetMainHeap());
    Audio_InitSequenceStreams();
    Audio_InitMixBuses();
    Audio_GetResourceHandlerInstance()->Init();
    index_handler.LinkFront(&handlers);
    list_handler.LinkFront(&handlers);
    Audio_GetRawDataHandler()->LinkFront(&handlers);
    Util_GetGameRandomGenerator().Seed(2);
    Audio_GetMatchSoundRandom().Seed(2);
    Util_SeedRandom(1);
    lines = SceneSpeech_Lines();
  }
  void TearDown() override {
    if (context.IsLinked())
      Util_UnloadContextByHash(kContext);
    else
      context.Unload();
    index_handler.Unlink();
    list_handler.Unlink();
    Audio_GetRawDataHandler()->Unlink();
    KZAUDIO_RESOURCEHANDLER_INSTANCE* i = Audio_GetResourceHandlerInstance();
    i->sound.Unlink();
    i->stream_bank.Unlink();
    i->permanent.Unlink();
    i->temporary.Unlink();
    Audio_SetServices(nullptr);
    Audio_ResetFades();
    VoiceTest::TearDown();
  }
  // Writes and loads the package of the lines whose set `keep` accepts;
  // `damage` may change the package before it is written (a refused item
  // then fails the load, the rest bound).
  void Load(const std::function<bool(int32_t set)>& keep = nullptr, float seconds = 0.2f,
            const std::function<void(PACKAGE_DESCRIPTION*)>& damage = nullptr) {
    std::vector<SCENE_SPEECH_LINE> kept;
    for (const SCENE_SPEECH_LINE& l : lines)
      if (!keep || keep(l.set)) kept.push_back(l);
    lines = kept;
    std::vector<std::vector<uint8_t>> pcm(lines.size());
    for (size_t n = 0; n < lines.size(); ++n) {
      const uint32_t frames = uint32_t(SCENE_SPEECH_RATE * seconds);
      pcm[n].resize(frames * 2);
      for (uint32_t i = 0; i < frames; ++i) {
        const int16_t v = int16_t(std::lround(12000.0 * std::sin(2.0 * 3.14159265358979 * ToneOf(n) * i / SCENE_SPEECH_RATE)));
        std::memcpy(pcm[n].data() + i * 2, &v, 2);
      }
    }
    std::vector<uint8_t> bank, file;
    PACKAGE_DESCRIPTION p = SceneSpeech_Package(lines, pcm, &bank, package_test::Path("scenespeech.bnk"));
    if (damage) damage(&p);
    ASSERT_TRUE(PackageWriter_Build(p, &file));
    files.Add("scenespeech.bnk", bank);
    files.Add("scenespeech.iff", file);
    ASSERT_EQ(Util_LoadContext(&context, kContext, package_test::Path("scenespeech.iff").c_str(), 0, &heap.list,
                               &handlers, work.data(), uint32_t(work.size()), 0, package_test::kTag, __LINE__),
              damage ? 0 : 1);
  }
  std::vector<float> Frame(float dt = 1.0f / 60.0f, bool pull = true) {
    Audio_UpdateSequenceStreams(dt);
    Audio_UpdateFades(dt);
    Audio_UpdateStreams();
    Util_GetGlobalAsyncThread()->Update();
    Service(dt);
    if (!pull) return {};
    return Render(uint32_t(std::lround(dt * PLATFORM_AUDIO_MIX_RATE)));
  }
  std::vector<SCENE_SPEECH_LINE> lines;
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZRESOURCEHANDLER_SENTINEL handlers;
  SPEECHINDEX_NEW_RESOURCE_HANDLER index_handler;
  SPEECHBANKSCHEDULE_RESOURCE_HANDLER list_handler;
  KZSTATICCONTEXT context;
};

// The strongest of a few tones in a stretch of mono samples (Goertzel).
inline double ToneLevel(const std::vector<float>& mono, size_t from, size_t count, double hz, double rate) {
  const double w = 2.0 * 3.14159265358979 * hz / rate, c = 2.0 * std::cos(w);
  double a = 0, b = 0;
  for (size_t i = from; i < from + count && i < mono.size(); ++i) {
    const double n = mono[i] + c * a - b;
    b = a;
    a = n;
  }
  return std::sqrt(a * a + b * b - c * a * b) / double(count);
}

// The stretches of mono samples that sound (above 1e-3), as [begin, end),
// parted by at least `gap` quiet samples.
inline std::vector<std::pair<size_t, size_t>> SoundingRuns(const std::vector<float>& mono, size_t gap = 480) {
  std::vector<std::pair<size_t, size_t>> runs;
  size_t quiet = gap;
  for (size_t i = 0; i < mono.size(); ++i) {
    if (std::fabs(mono[i]) <= 1e-3f) {
      ++quiet;
      continue;
    }
    if (quiet >= gap || runs.empty())
      runs.push_back({i, i + 1});
    else
      runs.back().second = i + 1;
    quiet = 0;
  }
  return runs;
}

}  // namespace scene_fixture
