// Sequence streams walking their sequences over real audio streams, the
// read-block pool, levels and sends, pauses, fades and borrowing streams
// from a pool by priority; two lines of a bank file heard back to back.
#include "audio/streams/sequence_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound/sound_handle.h"
#include "audio/streams/stream_bank.h"
#include "audio/system/audio_system.h"
#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "tests/audio/voice/voice_fixture.h"
#include "tools/audio/sound_set_writer.h"
#include "tests/support/memory_file_device.h"

namespace {

using voice_fixture::VoiceTest;

class BANK_DEVICE : public test_support::MEMORY_FILE_DEVICE {};

constexpr uint32_t kRate = 24000;
// The fields are channels, rate, interleave and kind. An interleave of 0 is accepted for one
// channel only.
const AUDIO_STREAM_FORMAT kMono = {1, kRate, 0, 1};
const AUDIO_STREAM_SOURCE kBank = {u"BANK:speech.bnk", {1, kRate, 0}, {1, kRate, 0, 1}};

// Step is a plain function without a user pointer, so its record and its answer are globals; SetUp
// resets both for each test.
std::vector<std::pair<int32_t, uint32_t>> g_calls;
int32_t g_answer = 0;
// Called with flag 0 while the sequence waits on the step, and with flag 1 when it is stopped. An
// answer of 0 keeps the sequence waiting and 1 lets it go on.
int32_t Step(int32_t flag, uint32_t argument) {
  g_calls.push_back({flag, argument});
  return g_answer;
}

class SequenceStreamTest : public VoiceTest {
 protected:
  void SetUp() override {
    Open(PLATFORM_AUDIO_MODE_PULL, 2);
    Audio_SetStreamHeap(Main_GetMainHeap());
    Audio_InitSequenceStreams();
    ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&device));
    g_calls.clear();
    g_answer = 0;
  }
  void TearDown() override {
    streams.clear();
    // Clears fades that a test left unfinished, so none carries over into the next test.
    Audio_ResetFades();
    File_GetFileSystem().UnregisterDevice(&device);
    VoiceTest::TearDown();
  }
  // Returns null when Init refuses, and then drops the object so that the list holds opened
  // streams only. Each stream has its own allocation, so pointers returned earlier survive the
  // growth of the list.
  SEQUENCE_STREAM* Open1(const AUDIO_STREAM_FORMAT& f = kMono, int32_t bus = -1) {
    streams.push_back(std::make_unique<SEQUENCE_STREAM>());
    if (!SEQUENCE_STREAM::Init(streams.back().get(), bus, &f, 0, u"test")) {
      streams.pop_back();
      return nullptr;
    }
    return streams.back().get();
  }
  std::vector<float> Frame(float dt = 1.0f / 60.0f) {
    // Sequences and fades run before the audio streams, and the voices and the mix come last. A
    // level set before the call has therefore reached the voice when it returns, and the tests
    // read it after one frame.
    Audio_UpdateSequenceStreams(dt);
    Audio_UpdateFades(dt);
    Audio_UpdateStreams();
    Util_GetGlobalAsyncThread()->Update();
    Service(dt);
    return Render(uint32_t(std::lround(dt * PLATFORM_AUDIO_MIX_RATE)));
  }
  // The bank: a ramped tone of `seconds`.
  void WriteBank(float seconds) {
    const uint32_t frames = uint32_t(kRate * seconds);
    device.bytes.resize(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
      // The rising level makes each stretch of the bank different, so a repeated or swapped part
      // cannot pass for the right one.
      const double env = 0.1 + 0.8 * i / frames;
      const int16_t v = int16_t(std::lround(32767.0 * env * std::sin(2.0 * 3.14159265358979 * 250.0 * i / kRate)));
      std::memcpy(device.bytes.data() + i * 2, &v, 2);
    }
  }
  AUDIO_STREAM_RANGE Line(uint32_t start_s, uint32_t end_s) {
    // Turns seconds into byte offsets at 2 bytes a sample: Line(1, 2) covers bytes 48000 to 96000.
    return {&kBank, start_s * kRate * 2, end_s * kRate * 2, float(end_s - start_s)};
  }

  BANK_DEVICE device;
  std::vector<std::unique_ptr<SEQUENCE_STREAM>> streams;
};

TEST_F(SequenceStreamTest, ReadBlocksRunOutAtTheSixteenthMonoStream) {
  for (int i = 0; i < 15; ++i) ASSERT_NE(Open1(), nullptr) << i;
  // One bit per block in use: fifteen mono streams set bits 0 to 14.
  EXPECT_EQ(Audio_GetStreamBlockMask(), 0x7FFFu);
  EXPECT_EQ(Open1(), nullptr);
  // Freeing one block in the middle lets a mono stream in, not a stereo one.
  SEQUENCE_STREAM::Close(streams[4].get());
  // The fifth stream held bit 4, so closing it takes 0x10 out of 0x7FFF.
  EXPECT_EQ(Audio_GetStreamBlockMask(), 0x7FEFu);
  const AUDIO_STREAM_FORMAT stereo = {2, kRate, 4096, 1};
  EXPECT_EQ(Open1(stereo), nullptr);
  EXPECT_NE(Open1(), nullptr);
}

TEST_F(SequenceStreamTest, FormatsOutOfRangeAreRefused) {
  // In order: no channels, seven channels, kind 11, a rate of 0, and two channels without an
  // interleave.
  const AUDIO_STREAM_FORMAT bad[] = {{0, kRate, 0, 1}, {7, kRate, 4096, 1}, {1, kRate, 0, 11}, {1, 0, 0, 1},
                                     {2, kRate, 0, 1}};
  for (const AUDIO_STREAM_FORMAT& f : bad) EXPECT_EQ(Open1(f), nullptr) << f.channels << " " << f.kind;
  SEQUENCE_STREAM s;
  EXPECT_EQ(SEQUENCE_STREAM::Init(&s, -1, nullptr, 0, u""), 0);
  // A refused stream must not keep a read block, or repeated failures would use up the pool.
  EXPECT_EQ(Audio_GetStreamBlockMask(), 0u);
}

// Two lines lose their holds together, the gap starts after the second,
// and the two are heard back to back with no gap or repeat at the join.
TEST_F(SequenceStreamTest, TwoLinesAndAGapPlayAsOneRun) {
  WriteBank(2.0f);
  SEQUENCE_STREAM* s = Open1();
  ASSERT_NE(s, nullptr);
  AUDIOSTREAM_SEQUENCE seq;
  ASSERT_TRUE(seq.AppendStream(Line(0, 1), 1, 0, 0));
  ASSERT_TRUE(seq.AppendStream(Line(1, 2), 2, 0, 0));
  ASSERT_TRUE(seq.AppendGap(0.5f));
  ASSERT_TRUE(seq.AppendCallback(&Step, 7));
  // Played through a stream channel bound to the stream.
  STREAM_CHANNEL channel{};
  STREAM_CHANNEL::InitDirect(&channel, s);
  ASSERT_TRUE(STREAM_CHANNEL::Play(&channel, &seq));
  EXPECT_TRUE(STREAM_CHANNEL::IsBusy(&channel));
  // Playing has already moved past the first line. Both lines are released at once so that their
  // data can be read ahead across the join; the run is 1 + 1 + 0.5 seconds with the gap.
  EXPECT_EQ(s->index, 1);
  EXPECT_FLOAT_EQ(s->run_seconds, 2.5f);
  // A removed mark reads as finished, which is how the test sees that neither line is held back
  // any more.
  EXPECT_EQ(Audio_GetStreamItemStatus(&s->audio, s->holds[0]), AUDIO_ITEM_FINISHED) << "mark removed";
  EXPECT_EQ(Audio_GetStreamItemStatus(&s->audio, s->holds[1]), AUDIO_ITEM_FINISHED) << "mark removed";
  std::vector<float> left;
  int frames_to_gap = -1;
  for (int f = 0; f < 200 && SEQUENCE_STREAM::IsBusy(s); ++f) {
    std::vector<float> out = Frame();
    for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
    // Index 2 is the gap. The walk may enter it only when the second line has been played, not
    // merely read.
    if (frames_to_gap < 0 && s->index == 2) {
      frames_to_gap = f;
      EXPECT_EQ(Audio_GetStreamItemStatus(&s->audio, s->sequence.segments[1].play_ticket), AUDIO_ITEM_FINISHED);
    }
    // The step is answered with 1 only after it has been called once with 0, so the run covers
    // both waiting on the step and leaving it.
    if (s->index == 3 && !g_calls.empty()) g_answer = 1;
  }
  // The two lines last 120 frames; 110 leaves some room for sound handed to the output ahead of
  // time.
  EXPECT_GE(frames_to_gap, 110) << "the gap waits for both lines";
  EXPECT_FALSE(SEQUENCE_STREAM::IsBusy(s));
  EXPECT_EQ(Audio_GetStreamStarveCount(&s->audio), 0u);
  EXPECT_GT(s->audio.total_read, s->audio.max_read) << "more than one read request";
  // The voice starts at the head of a frame's mix; at 24000 Hz into the
  // 48000 Hz mix every second mixed frame is a file sample exactly, scaled
  // by one gain, across both lines and their join.
  const size_t per_frame = PLATFORM_AUDIO_MIX_RATE / 60;
  size_t first = 0;
  while (first < left.size() && std::fabs(left[first]) < 1e-6f) ++first;
  ASSERT_LT(first, left.size());
  // The tone starts from zero, so the first audible sample comes slightly after the true start.
  // Rounding down to a multiple of 800 finds the head of that frame: 1602 becomes 1600, for
  // example.
  const size_t start = first / per_frame * per_frame;
  const uint32_t samples = uint32_t(device.bytes.size() / 2);
  // The comparison reads two mixed samples for each file sample, 96000 in all for the two seconds.
  ASSERT_GT(left.size(), start + 2 * size_t(samples));
  auto source = [&](uint32_t k) {
    int16_t v;
    std::memcpy(&v, device.bytes.data() + k * 2, 2);
    return float(v) / 32768.0f;
  };
  // Sample 6024 lies 62.75 periods into the 250 Hz tone, where the sine is at full swing. Dividing
  // by a value near zero would make the gain useless.
  const uint32_t probe = kRate / 4 + 24;  // a peak near 0.25 s
  ASSERT_GT(std::fabs(source(probe)), 0.1f);
  const float gain = left[start + 2 * probe] / source(probe);
  EXPECT_GT(gain, 0.1f);
  // Only the first four differences are printed in full, while all of them are counted, so a shift
  // by one sample does not flood the log.
  int mismatches = 0;
  for (uint32_t k = 0; k < samples; ++k)
    if (std::fabs(left[start + 2 * size_t(k)] - gain * source(k)) > 1e-5f && ++mismatches < 5)
      ADD_FAILURE() << "sample " << k << (k >= kRate ? " (second line)" : "") << ": " << left[start + 2 * size_t(k)]
                    << " against " << gain * source(k);
  EXPECT_EQ(mismatches, 0);
}

// A clocked stream walks by the frames: with the device stalled (nothing
// mixed) its one-second line is done and its step called after a second of
// frames, where an unclocked stream waits on the device.
TEST_F(SequenceStreamTest, AClockedStreamWalksByTheFramesWhileTheDeviceStalls) {
  WriteBank(2.0f);
  SEQUENCE_STREAM* clocked = Open1();
  SEQUENCE_STREAM* device_paced = Open1();
  ASSERT_NE(clocked, nullptr);
  ASSERT_NE(device_paced, nullptr);
  SEQUENCE_STREAM::SetClocked(clocked, 1);
  AUDIOSTREAM_SEQUENCE first;
  ASSERT_TRUE(first.AppendStream(Line(0, 1), 1, 0, 0));
  ASSERT_TRUE(first.AppendCallback(&Step, 7));
  // The step finishes on its first call, so the moment the stream goes idle is the end of the
  // line.
  g_answer = 1;
  ASSERT_TRUE(SEQUENCE_STREAM::Start(clocked, &first));
  // The same sequence starts both streams, so the clock is the only difference between them.
  ASSERT_TRUE(SEQUENCE_STREAM::Start(device_paced, &first));
  int32_t done_at = -1;
  for (int32_t f = 1; f <= 90; ++f) {
    // Only the sequences are updated here. Without the voice service and the mix nothing is
    // consumed, which stands in for a stalled device.
    Audio_UpdateSequenceStreams(1.0f / 60.0f);
    if (done_at < 0 && !SEQUENCE_STREAM::IsBusy(clocked)) done_at = f;
  }
  EXPECT_EQ(done_at, 61) << "the first frame past its second";
  EXPECT_EQ(g_calls, (std::vector<std::pair<int32_t, uint32_t>>{{0, 7}})) << "only the clocked stream's step";
  EXPECT_TRUE(SEQUENCE_STREAM::IsBusy(device_paced)) << "waits for the stalled device";
}

TEST_F(SequenceStreamTest, CallbackStepIsPolledAndStopTellsIt) {
  SEQUENCE_STREAM* s = Open1();
  ASSERT_NE(s, nullptr);
  static int ended = -1;
  // The hook captures nothing and so writes to a static, which keeps its value when the test is
  // repeated in one process; hence the reset here.
  ended = -1;
  AUDIOSTREAM_SEQUENCE seq;
  ASSERT_TRUE(seq.AppendCallback(&Step, 3));
  // The comma expression stores the flag and answers 0.
  seq.SetEndHook([](int32_t flag, uint32_t) -> int32_t { return ended = flag, 0; }, 0);
  ASSERT_TRUE(SEQUENCE_STREAM::Start(s, &seq));
  for (int f = 0; f < 3; ++f) Frame();
  // One call a frame, each with flag 0, for as long as the answer is 0.
  EXPECT_EQ(g_calls, (std::vector<std::pair<int32_t, uint32_t>>{{0, 3}, {0, 3}, {0, 3}}));
  SEQUENCE_STREAM::Stop(s);
  // Stopping calls the waiting step once more with flag 1 and passes the same flag to the end
  // hook, so both learn that they were cut short.
  EXPECT_EQ(g_calls.back(), (std::pair<int32_t, uint32_t>{1, 3}));
  EXPECT_EQ(g_calls.size(), 4u);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(SEQUENCE_STREAM::IsBusy(s));
  EXPECT_EQ(s->sequence.count, 0);
}

TEST_F(SequenceStreamTest, LoopingSegmentNeverFinishes) {
  WriteBank(1.0f);
  SEQUENCE_STREAM* s = Open1();
  ASSERT_NE(s, nullptr);
  AUDIOSTREAM_SEQUENCE seq;
  // 12000 samples of 2 bytes each, half a second.
  AUDIO_STREAM_RANGE r = {&kBank, 0, kRate / 2 * 2, 0.5f};  // 0.5 s
  // The last argument makes the segment loop; the other tests pass 0 there.
  ASSERT_TRUE(seq.AppendStream(r, 1, 0, 1));
  ASSERT_TRUE(SEQUENCE_STREAM::Start(s, &seq));
  for (int f = 0; f < 120; ++f) Frame();
  EXPECT_TRUE(SEQUENCE_STREAM::IsBusy(s));
  // After 120 frames about two seconds have gone by against a length of 0.5, so the remaining time
  // is well below zero. A looping segment does not end when it runs out.
  EXPECT_LT(SEQUENCE_STREAM::GetRemainingTime(s), -1.0f);
}

TEST_F(SequenceStreamTest, SubmixSendsCarryTheLevelNeverBelowTheFloor) {
  SEQUENCE_STREAM* s = Open1(kMono, 3);
  ASSERT_NE(s, nullptr);
  // Send 3 is the bus the stream was opened with, so the volume is expected on this send.
  SEQUENCE_STREAM::SetBusSend(s, 3, 1.0f);
  SEQUENCE_STREAM::SetVolume(s, 0.0f);
  Frame();
  AUDIO_VOICE* v = Audio_GetStreamVoices(&s->audio);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->volume, 0.0f);
  // At volume 0 the voice itself is silent, but its send stops at the floor and does not reach 0.
  EXPECT_FLOAT_EQ(v->send_level[3], AUDIO_MIN_SEND_LEVEL);
  SEQUENCE_STREAM::SetVolume(s, 0.5f);
  Frame();
  EXPECT_FLOAT_EQ(v->send_level[3], 0.5f);
  // The floor applies only where a send was set; the untouched send 4 stays at exactly 0.
  EXPECT_EQ(v->send_level[4], 0.0f);
  // Without a bus: the volume is the mapped level and the matrix rows hold.
  SEQUENCE_STREAM* m = Open1();
  SEQUENCE_STREAM::SetMatrix(m, 1, 2, 3, 4, 5, 6);
  // The values are stored in another order than they are passed: positions 1, 3, 2, 6, 4, 5 of the
  // arguments. Six different numbers make any swap visible.
  EXPECT_EQ(std::vector<float>(m->matrix, m->matrix + 6), (std::vector<float>{1, 3, 2, 6, 4, 5}));
  Frame();
  EXPECT_FLOAT_EQ(Audio_GetStreamVoices(&m->audio)->volume, Audio_MapLevel(1.0f));
  EXPECT_EQ(Audio_GetStreamVoices(&m->audio)->positioning, AUDIO_POSITION_MATRIX);
}

// A stream left open across a restart of the voice layer (the output
// device reopened) takes new voices: its volume 0 never reaches a stream
// opened after the restart.
TEST_F(SequenceStreamTest, AStreamOpenAcrossAVoiceRestartTakesNewVoicesAndLeavesTheNextStreamsAlone) {
  SEQUENCE_STREAM* idle = Open1();
  ASSERT_NE(idle, nullptr);
  SEQUENCE_STREAM::SetVolume(idle, 0.0f);
  Frame();
  // The first stream is still open here, and the voices it held end with the layer. A stream
  // opened afterwards could be given the same ones.
  Audio_ShutdownVoiceSystem();
  Audio_InitVoiceSystem();
  SEQUENCE_STREAM* next = Open1();
  ASSERT_NE(next, nullptr);
  for (int i = 0; i < 3; ++i) Frame();
  AUDIO_VOICE* a = Audio_GetStreamVoices(&idle->audio);
  AUDIO_VOICE* b = Audio_GetStreamVoices(&next->audio);
  ASSERT_NE(a, nullptr) << "the open stream holds voices again";
  ASSERT_NE(b, nullptr);
  // If both streams held one voice, the idle stream's volume of 0 would silence the new one.
  EXPECT_NE(a, b);
  EXPECT_EQ(a->volume, 0.0f);
  EXPECT_FLOAT_EQ(b->volume, Audio_MapLevel(1.0f));
}

TEST_F(SequenceStreamTest, TwoPausesAndOneResumeLeaveStreamsPaused) {
  SEQUENCE_STREAM* s = Open1();
  Audio_PauseSequenceStreams();
  Audio_PauseSequenceStreams();
  // Pauses are counted, so one resume takes back only one of the two. Callers that pause
  // independently do not restart each other's streams.
  Audio_ResumeSequenceStreams();
  EXPECT_TRUE(SEQUENCE_STREAM::IsPaused(s));
  // The audio stream underneath follows at once, without waiting for a frame.
  EXPECT_TRUE(s->audio.paused);
  Audio_ResumeSequenceStreams();
  EXPECT_FALSE(SEQUENCE_STREAM::IsPaused(s));
  EXPECT_FALSE(s->audio.paused);
  // Per stream: the count before answers.
  EXPECT_EQ(SEQUENCE_STREAM::Pause(s), 0);
  EXPECT_EQ(SEQUENCE_STREAM::Pause(s), 1);
  SEQUENCE_STREAM::Resume(s);
  EXPECT_TRUE(SEQUENCE_STREAM::IsPaused(s));
}

TEST_F(SequenceStreamTest, FadesMoveLinearlyAndEndAfterTheirTime) {
  SEQUENCE_STREAM* s = Open1();
  static int done = 0;
  done = 0;
  Audio_FadeStream(s, [](void*, SEQUENCE_STREAM*) { ++done; }, 0.0f, 0.5f, nullptr);
  EXPECT_TRUE(Audio_IsStreamFading(s));
  Audio_UpdateFades(0.25f);
  // Halfway through the 0.5 s the volume is halfway from 1 to the target of 0.
  EXPECT_FLOAT_EQ(s->volume, 0.5f);
  Audio_UpdateFades(0.25f);
  EXPECT_EQ(done, 0) << "ends in the first update after its time";
  Audio_UpdateFades(0.01f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(s->volume, 0.0f);
  EXPECT_FALSE(Audio_IsStreamFading(s));
}

// The answer stays 0 throughout, so the owner does not agree to give up its stream at once.
int32_t g_steal_answer = 0;
std::vector<int32_t> g_steals;
int32_t Steal(int32_t flag, void*) {
  g_steals.push_back(flag);
  return g_steal_answer;
}

TEST_F(SequenceStreamTest, PoliteAcquireFadesTheOwnerOutThenTakesTheStream) {
  g_steals.clear();
  STREAM_POOL pool{};
  SEQUENCE_STREAM* s = Open1();
  STREAM_POOL::Add(&pool, s);
  STREAM_CHANNEL low{}, high{};
  // A smaller number wins: 1 may ask for what 5 holds, but not the other way round.
  STREAM_CHANNEL::Init(&low, &pool, 5, &Steal, nullptr);
  STREAM_CHANNEL::Init(&high, &pool, 1, nullptr, nullptr);
  // The second argument asks politely. The result is 0 when the channel holds the stream, 1 when
  // it has to wait for the owner, and 2 when it gets nothing.
  ASSERT_EQ(STREAM_CHANNEL::Acquire(&low, 1), 0);
  EXPECT_EQ(low.stream, s);
  EXPECT_EQ(STREAM_CHANNEL::Acquire(&low, 1), 0) << "already held";
  EXPECT_EQ(STREAM_CHANNEL::Acquire(&high, 1), 1);
  // The owner's callback was called once, with flag 1; its own repeated acquire above did not
  // trigger it.
  EXPECT_EQ(g_steals, std::vector<int32_t>{1});
  EXPECT_TRUE(Audio_IsStreamFading(s));
  EXPECT_FLOAT_EQ(s->fade_remaining, 0.5f);
  EXPECT_EQ(s->fade_target, 0.0f);
  STREAM_CHANNEL::Release(&low);
  // The waiting channel is not handed the stream on release; it has to ask again. Taking it also
  // ends the fade, which would otherwise go on pulling the new owner's sound down to 0.
  EXPECT_EQ(STREAM_CHANNEL::Acquire(&high, 1), 0);
  EXPECT_EQ(high.stream, s);
  EXPECT_FALSE(Audio_IsStreamFading(s));
  // A channel of a larger number takes nothing from a smaller one.
  STREAM_CHANNEL other{};
  STREAM_CHANNEL::Init(&other, &pool, 9, nullptr, nullptr);
  EXPECT_EQ(STREAM_CHANNEL::Acquire(&other, 0), 2);
  // Impolite: the owner is told and loses it at once.
  STREAM_CHANNEL top{};
  STREAM_CHANNEL::Init(&top, &pool, 0, nullptr, nullptr);
  EXPECT_EQ(STREAM_CHANNEL::Acquire(&top, 0), 0);
  // The loser's pointer is cleared in the same call, so two channels never hold one stream.
  EXPECT_EQ(high.stream, nullptr);
  EXPECT_EQ(top.stream, s);
}

}  // namespace

namespace {

// The writer's stream bank: its description is read back and its lines
// play from the bank file through a sequence stream.
TEST_F(SequenceStreamTest, WrittenStreamBankPlaysItsLines) {
  std::vector<uint32_t> offsets;
  device.bytes = SoundSetWriter_StreamBankFile(&offsets);
  const uint32_t words[3] = {1, 22050, 0}, record[4] = {1, 22050, 0, 1};
  const std::vector<uint8_t> stored = SoundSetWriter_StreamDescription(u"BANK:crowd.bnk", words, record, offsets);
  AUDIO_STREAM_BANK bank;
  ASSERT_TRUE(Audio_ReadStreamBank(stored.data(), uint32_t(stored.size()), &bank)) << Audio_GetStreamBankError();
  ASSERT_EQ(bank.entry_count, 3u);
  uint32_t start, end;
  ASSERT_TRUE(Audio_GetStreamBankRange(&bank, 1, &start, &end));
  EXPECT_EQ(end - start, 22050u * 2);
  // The three entries are numbered 0 to 2, so 3 is the first one out of range.
  EXPECT_FALSE(Audio_GetStreamBankRange(&bank, 3, &start, &end));

  SEQUENCE_STREAM* s = Open1();
  ASSERT_NE(s, nullptr);
  AUDIOSTREAM_SEQUENCE seq;
  for (uint32_t e : {1u, 2u}) {
    Audio_GetStreamBankRange(&bank, e, &start, &end);
    // The range keeps a pointer to the bank's source, so the bank has to outlive the playback.
    ASSERT_TRUE(seq.AppendStream({&bank.source, start, end, 1.0f}, int32_t(e), 0, 0));
  }
  ASSERT_TRUE(SEQUENCE_STREAM::Start(s, &seq));
  // The stream was opened at 24000 Hz; starting the sequence switches it to the rate of the bank.
  EXPECT_EQ(s->audio.sample_rate, 22050u) << "formatted by the bank's record";
  double energy = 0;
  for (int f = 0; f < 200 && SEQUENCE_STREAM::IsBusy(s); ++f)
    for (float v : Frame()) energy += double(v) * v;
  EXPECT_FALSE(SEQUENCE_STREAM::IsBusy(s));
  EXPECT_GT(energy, 1.0);
  EXPECT_EQ(Audio_GetStreamStarveCount(&s->audio), 0u);

  // Damaged descriptions are refused with a reason.
  std::vector<uint8_t> bad = stored;
  bad.resize(bad.size() - 4);
  EXPECT_FALSE(Audio_ReadStreamBank(bad.data(), uint32_t(bad.size()), &bank));
  EXPECT_NE(std::string(Audio_GetStreamBankError()), "");
  // Starts again from the good description, so each refusal is caused by a single fault.
  bad = stored;
  bad[64 + 12] = 9;  // nine channels
  EXPECT_FALSE(Audio_ReadStreamBank(bad.data(), uint32_t(bad.size()), &bank));
}

// Lines go straight onto an audio stream: a streamed line's byte range, a
// resident line's buffer; any other kind is refused.
TEST_F(SequenceStreamTest, SubmitLineQueuesTheLinesBytes) {
  SEQUENCE_STREAM* s = Open1();
  ASSERT_NE(s, nullptr);
  std::vector<uint8_t> resident(4000, 3);
  SPEECH_LINE_REF streamed{};
  streamed.kind = SPEECH_LINE_STREAMED;
  streamed.source = &kBank;
  streamed.start = 100;
  streamed.end = 2100;
  SPEECH_LINE_REF buffer{};
  buffer.kind = SPEECH_LINE_RESIDENT;
  buffer.data = resident.data();
  buffer.size = uint32_t(resident.size());
  int64_t a, b, c;
  ASSERT_TRUE(Audio_SubmitLine(streamed, &s->audio, &a));
  ASSERT_TRUE(Audio_SubmitLine(buffer, &s->audio, &b));
  SPEECH_LINE_REF other{};
  other.kind = 5;
  EXPECT_FALSE(Audio_SubmitLine(other, &s->audio, &c));
  // A refused line also sets the ticket to -1, so the caller is not left with an uninitialised
  // value.
  EXPECT_EQ(c, -1);
  ASSERT_NE(a, b);
  const AUDIO_STREAM_ITEM* first = s->audio.items.head;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->kind, AUDIO_ITEM_FILE);
  EXPECT_EQ(first->start, 100u);
  // The total is the length of the range, 2100 - 100, and not its end.
  EXPECT_EQ(first->total, 2000u);
  ASSERT_NE(first->next, nullptr);
  EXPECT_EQ(first->next->kind, AUDIO_ITEM_DATA);
  EXPECT_EQ(first->next->total, 4000u);
  // The stream was never started, so the second line is still waiting in the queue.
  EXPECT_EQ(Audio_GetStreamItemStatus(&s->audio, b), AUDIO_ITEM_PENDING);
}

}  // namespace
