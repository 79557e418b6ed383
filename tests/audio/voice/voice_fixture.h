// The voice layer under one of the platform mixer's modes, with samples in
// the address window, a recording source voice and a factory of them.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "audio/streams/audio_stream.h"
#include "audio/voice/voice_engine.h"
#include "engine/memory/main_heap.h"

namespace voice_fixture {

// A sample whose data lives on the main heap (inside the window).
struct SAMPLE {
  AUDIO_SAMPLE_DESC desc{};
  AUDIO_SAMPLE_SET set{1, &desc};
  uint8_t* data = nullptr;

  SAMPLE(uint32_t kind, uint32_t rate, uint32_t bytes) {
    data = static_cast<uint8_t*>(Util_AllocMemory(bytes, 16, 0, __LINE__));
    std::memset(data, 0, bytes);
    desc.kind = kind;
    desc.sample_rate = rate;
    desc.data = data;
    desc.size = bytes;
  }
  ~SAMPLE() { Main_GetMainHeap()->Free(data, 0, __LINE__); }
  SAMPLE(const SAMPLE&) = delete;
  SAMPLE& operator=(const SAMPLE&) = delete;

  // 16-bit mono sine of `hz` at full scale; the loop is the whole sample.
  static SAMPLE* Sine(uint32_t rate, float hz, uint32_t frames, float amplitude = 1.0f) {
    auto* s = new SAMPLE(1, rate, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
      int16_t v = int16_t(std::lround(32767.0 * amplitude * std::sin(2.0 * 3.14159265358979 * hz * i / rate)));
      std::memcpy(s->data + i * 2, &v, 2);
    }
    s->desc.length = frames;
    s->desc.loop_end = frames;
    return s;
  }
};

// Records what the layer asks of a source voice.
struct RECORDING_VOICE final : IXAudio2SourceVoice {
  std::vector<std::string>* trace = nullptr;
  int id = 0;
  int started = 0;
  struct MATRIX {
    IXAudio2Voice* destination;
    uint32_t S, D;
    std::vector<float> m;
  };
  std::vector<MATRIX> matrices;
  std::vector<XAUDIO2_BUFFER> buffers;
  std::vector<XAUDIO2_FILTER_PARAMETERS> filters;

  void Log(const std::string& s) {
    if (trace) trace->push_back(s + " " + std::to_string(id));
  }
  int SetOutputMatrix(IXAudio2Voice* d, uint32_t S, uint32_t D, const float* m, uint32_t) override {
    matrices.push_back({d, S, D, std::vector<float>(m, m + S * D)});
    return 1;
  }
  int SetFilterParameters(const XAUDIO2_FILTER_PARAMETERS* p, uint32_t) override {
    filters.push_back(*p);
    return 1;
  }
  int SetEffectParameters(uint32_t, const void*, uint32_t, uint32_t) override { return 0; }
  void DestroyVoice() override {
    Log("destroy");
    delete this;
  }
  int Start(uint32_t, uint32_t) override {
    if (!started) Log("start");
    started = 1;
    return 1;
  }
  int Stop(uint32_t, uint32_t) override {
    started = 0;
    return 1;
  }
  int SubmitSourceBuffer(const XAUDIO2_BUFFER* b, const XAUDIO2_BUFFER_WMA* w) override {
    buffers.push_back(*b);
    Log(w ? "submit-wma" : "submit");
    return 1;
  }
  int FlushSourceBuffers() override { return 1; }
  int SetFrequencyRatio(float, uint32_t) override { return 1; }
};

inline std::vector<std::string>* g_trace = nullptr;
inline std::vector<RECORDING_VOICE*> g_made;

inline int RecordingFactory(IXAudio2SourceVoice** voice, const PLATFORM_WAVE_FORMAT* f, uint32_t,
                            IXAudio2VoiceCallback*, const XAUDIO2_VOICE_SENDS*) {
  auto* v = new RECORDING_VOICE;
  v->trace = g_trace;
  v->id = int(g_made.size());
  g_made.push_back(v);
  if (g_trace)
    g_trace->push_back("create " + std::to_string(v->id) + " tag " + std::to_string(f->format_tag) + " rate " +
                       std::to_string(f->samples_per_sec));
  *voice = v;
  return 1;
}

class VoiceTest : public ::testing::Test {
 protected:
  void Open(PLATFORM_AUDIO_MODE mode, uint32_t channels = 2) {
    PlatformAudio_SetMode(mode, channels);
    Audio_InitVoiceSystem();
  }
  void TearDown() override {
    Audio_ShutdownVoiceSystem();
    PlatformAudio_SetVoiceFactory(nullptr);
    PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_DEVICE, 2);
    g_trace = nullptr;
    g_made.clear();
  }
  // Services every voice once with `dt` seconds.
  static void Service(float dt) {
    for (int i = 0; i < AUDIO_VOICE_COUNT; ++i) Audio_ServiceVoice(&Audio_GetVoices()[i], dt);
    for (int i = 0; i < Audio_GetSubmixBusCount(); ++i) Audio_ServiceSubmixBus(i);
  }
  // A frame lasts a sixtieth of a second, time enough for the read its
  // stream issued; test frames run far faster, so they give the read its
  // time (at most two seconds on a loaded machine).
  static void GiveReadTime(const KZAUDIOSTREAM& stream) {
    for (int32_t ms = 0; ms < 2000 && stream.read_state.load() == AUDIO_READ_IN_FLIGHT; ++ms)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  static std::vector<float> Render(uint32_t frames, uint32_t channels = 2) {
    std::vector<float> out(size_t(frames) * channels);
    EXPECT_EQ(PlatformAudio_Render(Audio_GetEngine(), out.data(), frames), 1);
    return out;
  }
};

}  // namespace voice_fixture
