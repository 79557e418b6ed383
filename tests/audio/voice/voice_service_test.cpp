#include <memory>

#include "tests/audio/voice/voice_fixture.h"

namespace voice_service_test {
using namespace voice_fixture;

int released = 0;
void OnCode(AUDIO_VOICE*, int32_t code, uint32_t) {
  if (code == AUDIO_VOICE_RELEASED) ++released;
}

int ZeroCrossings(const std::vector<float>& out, uint32_t channels, uint32_t channel) {
  int n = 0;
  for (size_t i = channels; i < out.size(); i += channels)
    if ((out[i - channels + channel] < 0.0f) != (out[i + channel] < 0.0f)) ++n;
  return n;
}

float Rms(const std::vector<float>& out, uint32_t channels, uint32_t channel, size_t from) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = from * channels + channel; i < out.size(); i += channels, ++n) sum += double(out[i]) * out[i];
  return n ? float(std::sqrt(sum / double(n))) : 0.0f;
}

class VoiceService : public VoiceTest {};

// Without a device a buffer ends after its true play time, unpaused and
// unheld, then the chain is released with code 3.
TEST_F(VoiceService, NoDeviceBufferEndsAfterItsPlayTime) {
  Open(PLATFORM_AUDIO_MODE_NONE);
  EXPECT_EQ(Audio_GetEngine(), nullptr);
  SAMPLE s(1, 44100, 44100);  // 16-bit mono: 0.5 s
  AUDIO_VOICE* v = Audio_CreateVoiceList(&s.set, 1, -1, 0);
  ASSERT_NE(v, nullptr);
  released = 0;
  Audio_SetVoiceCallback(v, &OnCode, 0);
  Audio_PlayVoices(v);
  Service(0.0f);
  EXPECT_EQ(v->source_voice, AUDIO_NO_DEVICE_VOICE);
  EXPECT_EQ(v->buffer_count, 1);
  EXPECT_EQ(s.desc.use_count, 1);
  // Paused and held time does not count.
  Audio_PauseVoices(v);
  Service(5.0f);
  Audio_ResumeVoices(v);
  Audio_SetVoicePitch(v, AUDIO_HELD_PITCH);
  Service(5.0f);
  EXPECT_EQ(v->buffer_count, 1);
  Audio_SetVoicePitch(v, 0.0f);
  Service(0.49f);
  EXPECT_EQ(released, 0);
  Service(0.02f);
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(v->in_use);
  EXPECT_EQ(s.desc.use_count, 0);
}

// A chain whose second sample ends first: the ended voice leaves its
// chain, which goes on playing with its first, and once another sound has
// taken the freed voice, neither chain reaches the other's voices.
TEST_F(VoiceService, AVoiceEndingInsideItsChainLeavesTheChainWhole) {
  Open(PLATFORM_AUDIO_MODE_NONE);
  SAMPLE a(1, 44100, 44100), b(1, 44100, 4410);  // 0.5 s and 0.05 s
  AUDIO_SAMPLE_DESC pair[2] = {a.desc, b.desc};
  AUDIO_SAMPLE_SET set{2, pair};
  AUDIO_VOICE* head = Audio_CreateVoiceList(&set, 1, -1, 0);
  ASSERT_NE(head, nullptr);
  AUDIO_VOICE* second = Audio_GetSecondVoice(head);
  ASSERT_NE(second, nullptr);
  Audio_PlayVoices(head);
  Service(0.0f);
  Service(0.1f);
  EXPECT_FALSE(second->in_use);
  EXPECT_TRUE(head->in_use);
  EXPECT_EQ(head->next, -1);
  EXPECT_EQ(Audio_CountVoices(head), 1);
  // The freed voice goes to the next sound that asks.
  SAMPLE c(1, 44100, 44100);
  AUDIO_VOICE* other = Audio_CreateVoiceList(&c.set, 1, -1, 0);
  ASSERT_NE(other, nullptr);
  Audio_PlayVoices(other);
  EXPECT_EQ(Audio_CountVoices(head), 1);
  Service(0.5f);
  EXPECT_FALSE(head->in_use);
  for (int i = 0; i < AUDIO_VOICE_COUNT; ++i) {
    int steps = 0;
    for (AUDIO_VOICE* p = &Audio_GetVoices()[i]; p && steps <= AUDIO_VOICE_COUNT; p = Audio_FindVoiceByIndex(p->next))
      ++steps;
    EXPECT_LE(steps, 1) << "voice " << i;
  }
}

TEST_F(VoiceService, OneShotPlaysOneBufferAndEndsWithCode3) {
  Open(PLATFORM_AUDIO_MODE_PULL);
  std::unique_ptr<SAMPLE> s(SAMPLE::Sine(44100, 1000.0f, 4410));
  AUDIO_VOICE* v = Audio_CreateVoiceList(&s->set, 1, -1, 0);
  ASSERT_NE(v, nullptr);
  released = 0;
  Audio_SetVoiceCallback(v, &OnCode, 0);
  Audio_SetVoiceVolume(v, 1.0f);
  Audio_PlayVoices(v);
  Service(0.0f);
  EXPECT_EQ(v->buffer_count, 1);
  EXPECT_EQ(v->last_submitted->bytes, 8820u);
  Render(4900);  // past the 0.1 s sample
  Service(0.0f);
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(v->in_use);
  EXPECT_EQ(v->source_voice, nullptr);
  EXPECT_EQ(s->desc.use_count, 0);
}

TEST_F(VoiceService, LoopingVoiceNeverEnds) {
  Open(PLATFORM_AUDIO_MODE_PULL);
  std::unique_ptr<SAMPLE> s(SAMPLE::Sine(44100, 1000.0f, 441));
  AUDIO_VOICE* v = Audio_CreateVoiceList(&s->set, 1, -1, 1);
  Audio_SetVoiceVolume(v, 1.0f);
  Audio_PlayVoices(v);
  for (int i = 0; i < 20; ++i) {
    Service(0.1f);
    Render(4800);
  }
  EXPECT_TRUE(v->in_use);
  EXPECT_GT(PlatformAudio_GetSamplesPlayed(v->source_voice), 90000u);
  const std::vector<float> out = Render(4800);
  EXPECT_NEAR(Rms(out, 2, 0, 0), 0.7071f, 0.01f);
}

// The mixed output of a 1 kHz tone: volume 0.5, pan 0 gives 0.5 left and
// right; the -0.999 pitch halves its frequency; -1.0 holds it.
TEST_F(VoiceService, PitchAndLevelInTheMix) {
  Open(PLATFORM_AUDIO_MODE_PULL);
  std::unique_ptr<SAMPLE> s(SAMPLE::Sine(44100, 1000.0f, 44100));
  AUDIO_VOICE* v = Audio_CreateVoiceList(&s->set, 1, -1, 1);
  Audio_SetVoiceVolume(v, 0.5f);
  Audio_PlayVoices(v);
  Service(0.0f);
  std::vector<float> out = Render(24000);
  EXPECT_NEAR(Rms(out, 2, 0, 0) * std::sqrt(2.0f), 0.5f, 0.005f);
  EXPECT_NEAR(Rms(out, 2, 1, 0) * std::sqrt(2.0f), 0.5f, 0.005f);
  EXPECT_NEAR(ZeroCrossings(out, 2, 0), 1000, 3);  // 0.5 s of 1 kHz
  Audio_SetVoicePitch(v, -0.999f);
  Service(0.0f);
  out = Render(24000);
  EXPECT_NEAR(ZeroCrossings(out, 2, 0), 500, 3);
  Audio_SetVoicePitch(v, AUDIO_HELD_PITCH);
  Service(0.0f);
  const uint64_t played = PlatformAudio_GetSamplesPlayed(v->source_voice);
  out = Render(4800);
  EXPECT_EQ(PlatformAudio_GetSamplesPlayed(v->source_voice), played);
  EXPECT_EQ(Rms(out, 2, 0, 0), 0.0f);
}

TEST_F(VoiceService, PcmMarked48000PlaysAt44100) {
  Open(PLATFORM_AUDIO_MODE_PULL);
  std::unique_ptr<SAMPLE> s(SAMPLE::Sine(48000, 1000.0f, 48000));
  AUDIO_VOICE* v = Audio_CreateVoiceList(&s->set, 1, -1, 1);
  Audio_SetVoiceVolume(v, 1.0f);
  Audio_PlayVoices(v);
  Service(0.0f);
  ASSERT_NE(PlatformAudio_GetVoiceFormat(v->source_voice), nullptr);
  EXPECT_EQ(PlatformAudio_GetVoiceFormat(v->source_voice)->samples_per_sec, 44100u);
  const std::vector<float> out = Render(48000);
  EXPECT_NEAR(ZeroCrossings(out, 2, 0), 2 * 919, 4);  // 1000 x 44100 / 48000
}

// xWMA chunks through a recording factory: one source voice while the
// format holds, the next made at a format change and switched to when the
// buffer before it ends.
TEST_F(VoiceService, WmaStreamSwitchesVoicesOnlyAtAFormatChange) {
  // Outlives the test: the live voices log their destruction at tear-down.
  static std::vector<std::string> trace;
  trace.clear();
  g_trace = &trace;
  PlatformAudio_SetVoiceFactory(&RecordingFactory);
  Open(PLATFORM_AUDIO_MODE_PULL);
  constexpr uint32_t kPackets = 2, kPacket = 64;
  constexpr uint32_t kChunk = sizeof(AUDIO_FORMAT_HEADER) + kPackets * 4 + kPackets * kPacket;
  SAMPLE s(10, 44100, kChunk * 3);
  const uint32_t rates[3] = {44100, 44100, 32000};
  for (uint32_t c = 0; c < 3; ++c) {
    AUDIO_FORMAT_HEADER h{};
    h.format_hash = AUDIO_FORMAT_XWMA;
    h.channels = 2;
    h.block_align = kPacket;
    h.frame_factor = kPackets;
    h.sample_rate = rates[c];
    h.same_format = c > 0;
    h.avg_bytes_per_sec = 4000;
    std::memcpy(s.data + c * kChunk, &h, sizeof h);
    const uint32_t table[kPackets] = {4096, 8192};
    std::memcpy(s.data + c * kChunk + sizeof h, table, sizeof table);
  }
  AUDIO_VOICE* v = Audio_CreateVoiceList(&s.set, 1, -1, 0);
  ASSERT_NE(v, nullptr);
  Audio_SetVoiceStreaming(v, 1);
  Audio_SetVoiceChunkSize(v, kChunk);
  Audio_AddStreamBytes(v, int32_t(kChunk * 3));
  Audio_PlayVoices(v);
  Service(0.0f);
  const std::vector<std::string> made = {"create 0 tag 353 rate 44100", "start 0", "create 1 tag 353 rate 44100",
                                         "destroy 0", "start 1", "submit-wma 1", "submit-wma 1",
                                         "create 2 tag 353 rate 32000", "submit-wma 2"};
  EXPECT_EQ(trace, made);
  EXPECT_EQ(v->buffer_count, 3);
  ASSERT_EQ(g_made.size(), 3u);
  EXPECT_EQ(g_made[1]->buffers[0].audio_bytes, kPackets * kPacket);
  // The first two buffers end: the format change takes over after the second.
  trace.clear();
  Audio_OnVoiceBufferEnd(&v->ring[0]);
  Service(0.0f);
  EXPECT_TRUE(trace.empty());
  Audio_OnVoiceBufferEnd(&v->ring[1]);
  Service(0.0f);
  const std::vector<std::string> switched = {"start 2", "destroy 1"};
  EXPECT_EQ(trace, switched);
  EXPECT_EQ(v->source_voice, g_made[2]);
}

TEST_F(VoiceService, WmaChunkChecks) {
  constexpr uint32_t kChunk = sizeof(AUDIO_FORMAT_HEADER) + 2 * 4 + 2 * 16;
  uint8_t chunk[kChunk] = {};
  AUDIO_FORMAT_HEADER h{};
  h.format_hash = AUDIO_FORMAT_XWMA;
  h.channels = 1;
  h.block_align = 16;
  h.frame_factor = 2;
  h.sample_rate = 22050;
  std::memcpy(chunk, &h, sizeof h);
  const uint32_t table[2] = {100, 200};
  std::memcpy(chunk + sizeof h, table, sizeof table);
  EXPECT_EQ(Audio_CheckWmaChunk(chunk, kChunk), 1);
  EXPECT_EQ(Audio_CheckWmaChunk(chunk, kChunk - 1), 0);  // packets past the end
  const uint32_t falling[2] = {200, 100};
  std::memcpy(chunk + sizeof h, falling, sizeof falling);
  EXPECT_EQ(Audio_CheckWmaChunk(chunk, kChunk), 0);
  h.frame_factor = 0x40000000u;  // count x 4 wraps 32 bits
  std::memcpy(chunk, &h, sizeof h);
  EXPECT_EQ(Audio_CheckWmaChunk(chunk, kChunk), 0);
}

}  // namespace voice_service_test
