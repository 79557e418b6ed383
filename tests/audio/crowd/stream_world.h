// Sequence streams over a bank file in memory ("BANK:crowd.bnk": a tone),
// and the arena's speech lookups as the crowd and ambience code reach
// them: every line key or line number is a one-second range of the bank.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "audio/sound/sound_handle.h"
#include "audio/streams/sequence_stream.h"
#include "audio/system/audio_services.h"
#include "audio/system/audio_system.h"
#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "engine/thread/async_thread.h"
#include "tests/audio/voice/voice_fixture.h"
#include "tests/support/memory_file_device.h"

namespace stream_world {

class BANK_DEVICE : public test_support::MEMORY_FILE_DEVICE {};

constexpr uint32_t kRate = 22050;
inline const AUDIO_STREAM_SOURCE kBank = {u"BANK:crowd.bnk", {1, kRate, 0}, {1, kRate, 0, 1}};

// What the lookups were asked.
struct LOOKUPS {
  std::vector<std::pair<int32_t, int32_t>> fills;  // (slot, key)
  std::vector<int32_t> lines;                        // lines fetched
  int32_t missing_take = -1, missing_line = -1;      // a line that has no take / no line
  int32_t match_updating = 0;
  std::vector<int32_t> events;
  int32_t arena = 0;
};
inline LOOKUPS lookups;

inline AUDIO_STREAM_RANGE Range(int32_t n) {
  const uint32_t second = kRate * 2;
  const uint32_t start = uint32_t(n % 4) * second;
  return {&kBank, start, start + second, 1.0f};
}

class StreamWorld : public voice_fixture::VoiceTest {
 protected:
  void SetUp() override {
    Open(PLATFORM_AUDIO_MODE_PULL, 2);
    Audio_SetStreamHeap(Main_GetMainHeap());
    Audio_InitSequenceStreams();
    ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&device));
    const uint32_t frames = kRate * 4;
    device.bytes.resize(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
      const int16_t v = int16_t(std::lround(12000.0 * std::sin(2.0 * 3.14159265358979 * 300.0 * i / kRate)));
      std::memcpy(device.bytes.data() + i * 2, &v, 2);
    }
    lookups = LOOKUPS{};
    services = {};
    services.Arena_FillSpeechLookup = [](int32_t slot, int32_t key, AUDIOSTREAM_SEQUENCE* s, AUDIO_LOOKUP_END_HOOK hook,
                                    uint32_t argument) -> int32_t {
      lookups.fills.push_back({slot, key});
      s->AppendStream(Range(key), key, 0, 0);
      s->SetEndHook(hook, argument);
      return 1;
    };
    services.Arena_GetSpeechLookupSource = [](int32_t) { return &kBank; };
    services.Arena_PickSpeechTake = [](int32_t, int32_t line, int32_t, int32_t, int32_t* take) -> int32_t {
      if (line == lookups.missing_take) return 0;
      *take = 0;
      return 1;
    };
    services.Arena_GetSpeechLine = [](int32_t, int32_t line, int32_t, int32_t, SPEECH_LINE_REF* out) -> int32_t {
      if (line == lookups.missing_line) return 0;
      lookups.lines.push_back(line);
      const AUDIO_STREAM_RANGE r = Range(line);
      *out = SPEECH_LINE_REF{};
      out->kind = SPEECH_LINE_STREAMED;
      out->source = r.source;
      out->start = r.start;
      out->end = r.end;
      out->seconds = r.seconds;
      out->entry_index = line;
      return 1;
    };
    services.Main_IsMatchUpdating = [] { return lookups.match_updating; };
    services.ScriptBind_RaiseGameEvent = [](int32_t e) { lookups.events.push_back(e); };
    services.Overlay_GetArenaIndex = [] { return lookups.arena; };
    Audio_SetServices(&services);
  }
  void TearDown() override {
    Audio_ResetFades();
    Audio_SetServices(nullptr);
    File_GetFileSystem().UnregisterDevice(&device);
    VoiceTest::TearDown();
  }
  std::vector<float> Frame(float dt = 1.0f / 60.0f) {
    Audio_UpdateSequenceStreams(dt);
    Audio_UpdateFades(dt);
    Audio_UpdateStreams();
    Util_GetGlobalAsyncThread()->Update();
    Service(dt);
    return Render(uint32_t(std::lround(dt * PLATFORM_AUDIO_MIX_RATE)));
  }
  // Frames until the condition holds, at least `least` of them; the bank
  // reads run on the loading thread, so a busy machine may take more frames
  // than the sounds themselves: at most five seconds of waiting.
  template <typename DONE>
  int FramesUntil(DONE done, int least = 0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int frames = 0;
    for (; frames < least || !done(); ++frames) {
      if (frames >= least && std::chrono::steady_clock::now() > until) break;
      if (frames >= least) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      OnFrame(Frame());
    }
    return frames;
  }
  // Every frame FramesUntil renders, for a test to listen to.
  std::function<void(const std::vector<float>&)> OnFrame = [](const std::vector<float>&) {};
  AUDIO_SERVICES services;
  BANK_DEVICE device;
};

}  // namespace stream_world
