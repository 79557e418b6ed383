#include "platform/audio/audio_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace audio_device_test {

struct ENGINE {
  IXAudio2* engine = nullptr;
  IXAudio2MasteringVoice* master = nullptr;
  explicit ENGINE(uint32_t channels) {
    PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_PULL, channels);
    engine = PlatformAudio_CreateEngine();
    EXPECT_EQ(engine->CreateMasteringVoice(&master, 0, 0, 0, 0, nullptr), 1);
  }
  ~ENGINE() {
    engine->Release();
    PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_DEVICE, 2);
  }
};

PLATFORM_WAVE_FORMAT Pcm16(uint16_t channels, uint32_t rate) {
  PLATFORM_WAVE_FORMAT f{};
  f.format_tag = PLATFORM_WAVE_FORMAT_PCM;
  f.channels = channels;
  f.samples_per_sec = rate;
  f.bits_per_sample = 16;
  f.block_align = uint16_t(channels * 2);
  f.avg_bytes_per_sec = rate * f.block_align;
  return f;
}

// A constant mono signal routed to one mix channel comes out of the
// device's channels as the fold says.
TEST(PlatformAudio, FoldsTheSixMixChannelsToTheDevice) {
  struct CASE {
    uint32_t device_channels;
    uint32_t mix_channel;
    std::vector<float> expected;
  };
  const float k = 0.70710678f;
  const CASE cases[] = {
      {2, 0, {1, 0}}, {2, 2, {k, k}}, {2, 3, {0, 0}}, {2, 4, {k, 0}}, {2, 5, {0, k}},
      {6, 3, {0, 0, 0, 1, 0, 0}}, {1, 1, {0.5f}}, {4, 4, {0, 0, 1, 0}},
  };
  std::vector<int16_t> data(4800, 16384);  // 0.5
  for (const CASE& c : cases) {
    ENGINE e(c.device_channels);
    ASSERT_EQ(PlatformAudio_GetDeviceChannels(e.engine), c.device_channels);
    PLATFORM_WAVE_FORMAT f = Pcm16(1, 48000);
    IXAudio2SourceVoice* v = nullptr;
    ASSERT_EQ(e.engine->CreateSourceVoice(&v, &f, 0, 2.0f, nullptr, nullptr, nullptr), 1);
    float m[6] = {};
    m[c.mix_channel] = 2.0f;  // 0.5 x 2 = 1
    ASSERT_EQ(v->SetOutputMatrix(e.master, 1, 6, m, 0), 1);
    XAUDIO2_BUFFER b{};
    b.audio_bytes = uint32_t(data.size() * 2);
    b.audio_data = reinterpret_cast<const uint8_t*>(data.data());
    ASSERT_EQ(v->SubmitSourceBuffer(&b, nullptr), 1);
    v->Start(0, 0);
    std::vector<float> out(100 * c.device_channels);
    ASSERT_EQ(PlatformAudio_Render(e.engine, out.data(), 100), 1);
    for (uint32_t ch = 0; ch < c.device_channels; ++ch)
      EXPECT_NEAR(out[50 * c.device_channels + ch], c.expected[ch], 1e-5f)
          << c.device_channels << " channels, mix channel " << c.mix_channel << ", out " << ch;
  }
}

struct COUNTER final : IXAudio2VoiceCallback {
  std::vector<void*> ended;
  void OnBufferEnd(void* context) override { ended.push_back(context); }
};

TEST(PlatformAudio, BuffersEndInOrderAndLoopsNeverEnd) {
  ENGINE e(2);
  COUNTER callback;
  PLATFORM_WAVE_FORMAT f = Pcm16(1, 48000);
  IXAudio2SourceVoice* v = nullptr;
  ASSERT_EQ(e.engine->CreateSourceVoice(&v, &f, 0, 2.0f, &callback, nullptr, nullptr), 1);
  std::vector<int16_t> data(480, 1000);
  XAUDIO2_BUFFER b{};
  b.audio_bytes = 960;
  b.audio_data = reinterpret_cast<const uint8_t*>(data.data());
  int a = 0, c = 0;
  b.context = &a;
  ASSERT_EQ(v->SubmitSourceBuffer(&b, nullptr), 1);
  b.context = &c;
  b.loop_count = XAUDIO2_LOOP_INFINITE;
  ASSERT_EQ(v->SubmitSourceBuffer(&b, nullptr), 1);
  XAUDIO2_BUFFER bad = b;
  bad.audio_bytes = 3;  // not whole frames
  EXPECT_EQ(v->SubmitSourceBuffer(&bad, nullptr), 0);
  bad = b;
  bad.loop_begin = 400;
  bad.loop_length = 100;  // past the end
  EXPECT_EQ(v->SubmitSourceBuffer(&bad, nullptr), 0);
  std::vector<float> out(2 * 4800);
  PlatformAudio_Render(e.engine, out.data(), 100);
  EXPECT_TRUE(callback.ended.empty()) << "stopped voices do not play";
  v->Start(0, 0);
  PlatformAudio_Render(e.engine, out.data(), 4800);
  ASSERT_EQ(callback.ended.size(), 1u);
  EXPECT_EQ(callback.ended[0], &a);
  EXPECT_NE(out[2 * 4700], 0.0f) << "the loop still plays";
  v->FlushSourceBuffers();
  ASSERT_EQ(callback.ended.size(), 2u);
  EXPECT_EQ(callback.ended[1], &c);
  // Compressed formats need a factory.
  PLATFORM_WAVE_FORMAT wma = f;
  wma.format_tag = PLATFORM_WAVE_FORMAT_WMAUDIO2;
  IXAudio2SourceVoice* w = nullptr;
  EXPECT_EQ(e.engine->CreateSourceVoice(&w, &wma, 0, 2.0f, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(w, nullptr);
}

// A submix voice with the reverb: an impulse in, a decaying tail out long
// after the dry sound has ended.
TEST(PlatformAudio, ReverbBusLeavesATail) {
  ENGINE e(2);
  PLATFORM_AUDIO_EFFECT* reverb = PlatformAudio_CreateReverb();
  XAUDIO2_EFFECT_DESCRIPTOR d{reverb, 1, 1};
  XAUDIO2_EFFECT_CHAIN chain{1, &d};
  IXAudio2SubmixVoice* bus = nullptr;
  ASSERT_EQ(e.engine->CreateSubmixVoice(&bus, 1, 48000, 0, 1, nullptr, &chain), 1);
  reverb->Release();  // the voice holds its own reference
  PLATFORM_REVERB_PARAMETERS p{};
  p.wet_dry_mix = 100;
  p.decay_time = 1.0f;
  p.density = 100;
  p.room_size = 100;
  EXPECT_EQ(bus->SetEffectParameters(0, &p, sizeof p, 0), 1);
  EXPECT_EQ(bus->SetEffectParameters(0, &p, 20, 0), 0);
  float to_master[6] = {1, 1, 0, 0, 0, 0};
  ASSERT_EQ(bus->SetOutputMatrix(e.master, 1, 6, to_master, 0), 1);
  XAUDIO2_SEND_DESCRIPTOR send{0, bus};
  XAUDIO2_VOICE_SENDS sends{1, &send};
  PLATFORM_WAVE_FORMAT f = Pcm16(1, 48000);
  IXAudio2SourceVoice* v = nullptr;
  ASSERT_EQ(e.engine->CreateSourceVoice(&v, &f, 0, 2.0f, nullptr, &sends, nullptr), 1);
  std::vector<int16_t> click(48, 0);
  click[0] = 32000;
  XAUDIO2_BUFFER b{};
  b.audio_bytes = 96;
  b.audio_data = reinterpret_cast<const uint8_t*>(click.data());
  ASSERT_EQ(v->SubmitSourceBuffer(&b, nullptr), 1);
  v->Start(0, 0);
  std::vector<float> out(2 * 48000);
  PlatformAudio_Render(e.engine, out.data(), 48000);
  double early = 0, late = 0;
  for (int i = 4800; i < 9600; ++i) early += std::fabs(out[i * 2]);
  for (int i = 38400; i < 43200; ++i) late += std::fabs(out[i * 2]);
  EXPECT_GT(early, 0.0);
  EXPECT_LT(late, early * 0.1) << "a 1 s decay is 60 dB down by then";
}

}  // namespace audio_device_test
