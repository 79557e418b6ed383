#include <memory>

#include "tests/audio/voice/voice_fixture.h"

namespace voice_routing_test {
using namespace voice_fixture;

class VoiceRouting : public VoiceTest {
 protected:
  void SetUp() override { Open(PLATFORM_AUDIO_MODE_PULL); }
  // A voice record whose source voice records the matrices it is given.
  AUDIO_VOICE record{};
  RECORDING_VOICE* voice = new RECORDING_VOICE;
  void TearDown() override {
    delete voice;
    VoiceTest::TearDown();
  }
  std::vector<float> Matrix(uint32_t kind, uint32_t S) {
    record.kind = kind;
    record.source_voice = voice;
    voice->matrices.clear();
    Audio_SetVoiceOutputMatrix(&record, S, 6, 1.0f, Audio_GetMasteringVoice());
    return voice->matrices.empty() ? std::vector<float>() : voice->matrices.back().m;
  }
};

// Gains to the six outputs (FL FR C LFE RL RR) by source channel.
TEST_F(VoiceRouting, PanBalanceAndMatrixTable) {
  struct CASE {
    const char* what;
    uint32_t S;
    int mode;
    float pan, balance;
    uint32_t source;
    float gains[6];
  };
  const CASE cases[] = {
      {"mono centre front", 1, 0, 0.0f, 1.0f, 0, {1, 1, 0, 0, 0, 0}},
      {"mono pan right", 1, 0, 1.0f, 1.0f, 0, {0, 1, 0, 0, 0, 0}},
      {"mono balance rear", 1, 0, 0.0f, -1.0f, 0, {0, 0, 0, 0, 1, 1}},
      {"mono half left, even balance", 1, 0, -0.5f, 0.0f, 0, {0.5f, 0.25f, 0, 0, 0.5f, 0.25f}},
      {"stereo pan left keeps left", 2, 0, -1.0f, 1.0f, 0, {1, 0, 0, 0, 0, 0}},
      {"stereo pan left silences right", 2, 0, -1.0f, 1.0f, 1, {0, 0, 0, 0, 0, 0}},
      {"six channels: LFE whatever pan", 6, 0, 0.7f, -0.4f, 5, {0, 0, 0, 1, 0, 0}},
      {"six channels: centre front weight", 6, 0, 0.7f, -0.4f, 2, {0, 0, 0.3f, 0, 0, 0}},
  };
  for (const CASE& c : cases) {
    record.positioning = c.mode;
    record.pan = c.pan;
    record.balance = c.balance;
    const std::vector<float> m = Matrix(c.S == 1 ? 1 : c.S == 2 ? 4 : 7, c.S);
    ASSERT_EQ(m.size(), c.S * 6) << c.what;
    for (uint32_t d = 0; d < 6; ++d) EXPECT_NEAR(m[d * c.S + c.source], c.gains[d], 1e-6f) << c.what << " out " << d;
  }
  // Matrix mode copies the gain matrix, scaled by the volume.
  record.positioning = AUDIO_POSITION_MATRIX;
  for (int d = 0; d < 8; ++d)
    for (int s = 0; s < 8; ++s) record.matrix[d][s] = float(d * 10 + s);
  record.source_voice = voice;
  Audio_SetVoiceOutputMatrix(&record, 2, 6, 0.5f, Audio_GetMasteringVoice());
  EXPECT_EQ(voice->matrices.back().m[4 * 2 + 1], 20.5f);
}

// The 3-D curve: full to the minimum distance, silent from the maximum,
// linear between; equal power across the speakers.
TEST_F(VoiceRouting, ThreeDimensionalVolumeCurve) {
  struct CASE {
    float min, max, z;
    float level;
  };
  const CASE cases[] = {
      {10, 100, -5, 1.0f}, {10, 100, -10, 1.0f}, {10, 100, -55, 0.5f}, {10, 100, -100, 0.0f},
      {10, 100, -300, 0.0f}, {0, 100, -50, 0.5f},
  };
  for (const CASE& c : cases) {
    record.positioning = AUDIO_POSITION_3D;
    record.min_distance = c.min;
    record.max_distance = c.max;
    const float at[4] = {0, 0, c.z, 1};
    std::memcpy(record.position, at, 16);
    const std::vector<float> m = Matrix(1, 1);
    float power = 0;
    for (float g : m) power += g * g;
    EXPECT_NEAR(std::sqrt(power), c.level, 1e-4f) << c.z;
  }
  // Straight ahead (front (0, 0, -1)) is the centre; to the right, front right.
  const float right[4] = {20, 0, 0, 1};
  std::memcpy(record.position, right, 16);
  record.min_distance = 50;
  record.max_distance = 100;
  std::vector<float> m = Matrix(1, 1);
  EXPECT_GT(m[1], 0.3f);
  EXPECT_GT(m[5], 0.3f);
  EXPECT_EQ(m[0], 0.0f);
  EXPECT_EQ(m[3], 0.0f);
}

TEST_F(VoiceRouting, OnlyTheVoicesOwnValuesRedoTheRouting) {
  std::unique_ptr<SAMPLE> s(SAMPLE::Sine(44100, 500.0f, 4410));
  AUDIO_VOICE* v = Audio_CreateVoiceList(&s->set, 1, -1, 1);
  Audio_SetVoiceVolume(v, 1.0f);
  Audio_PlayVoices(v);
  Audio_ApplyVoiceRequest(v);
  ASSERT_NE(v->source_voice, nullptr);
  // Swap in the recorder as the voice's source voice.
  IXAudio2SourceVoice* real = v->source_voice;
  v->source_voice = voice;
  Audio_SetVoicePositioning(v, AUDIO_POSITION_3D);
  Audio_RouteVoice(v);
  const size_t first = voice->matrices.size();
  EXPECT_GT(first, 0u);
  const float moved[4] = {5, 0, 3, 1};
  Audio_SetListenerPosition(moved);
  Audio_RouteVoice(v);
  EXPECT_EQ(voice->matrices.size(), first);
  Audio_SetVoicePosition(v, moved);
  Audio_RouteVoice(v);
  EXPECT_GT(voice->matrices.size(), first);
  v->source_voice = real;
  Audio_RouteVoice(v);
}

TEST_F(VoiceRouting, FilterRule) {
  struct CASE {
    int type;
    float cutoff, resonance, rate;
    int sent_type;
    float frequency, one_over_q;
  };
  const CASE cases[] = {
      {0, 20000.0f, 1.0f, 44100.0f, 0, 1.0f, 0.05f},     // above rate / 6
      {1, 44100.0f / 6, 30.0f, 44100.0f, 1, 1.0f, 1.5f},  // at rate / 6; resonance 30
      {2, 1000.0f, -45.0f, 48000.0f, 2, 0.1308063f, 1.5f},
      {7, 1000.0f, 10.0f, 48000.0f, 0, 0.1308063f, 0.5f},  // unknown type sent as 0
  };
  for (const CASE& c : cases) {
    XAUDIO2_FILTER_PARAMETERS p = Audio_FilterParameters(c.type, c.cutoff, c.resonance, c.rate);
    EXPECT_EQ(p.type, c.sent_type);
    EXPECT_NEAR(p.frequency, c.frequency, 2e-4f) << c.cutoff;
    EXPECT_NEAR(p.one_over_q, c.one_over_q, 1e-6f) << c.resonance;
  }
}

// A filtered voice in the mix: a 4 kHz tone through a 500 Hz low-pass comes
// out much quieter than unfiltered.
TEST_F(VoiceRouting, LowPassInTheMix) {
  std::unique_ptr<SAMPLE> s(SAMPLE::Sine(44100, 4000.0f, 44100));
  AUDIO_VOICE* v = Audio_CreateVoiceList(&s->set, 1, -1, 1);
  Audio_SetVoiceVolume(v, 1.0f);
  Audio_SetVoiceFilter(v, 0, 500.0f, 1.0f);
  Audio_PlayVoices(v);
  Service(0.0f);
  std::vector<float> out = Render(9600);
  double sum = 0;
  for (size_t i = 4800 * 2; i < out.size(); i += 2) sum += double(out[i]) * out[i];
  const float rms = float(std::sqrt(sum / 4800));
  EXPECT_LT(rms, 0.1f);
  EXPECT_GT(rms, 0.0f);
}

}  // namespace voice_routing_test
