// The speech line queue over a real sequence stream: batches waiting,
// merging and lost, the 10 s rule for one-line batches, the wait expiry on
// a busy channel, lines without a batch, the public-address trace and the
// idle notice.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "audio/mix/mix_buses.h"
#include "audio/sound/sound_handle.h"
#include "audio/speech/speech_line_queue.h"
#include "audio/speech/speech_lookup.h"
#include "audio/system/audio_core.h"
#include "audio/system/audio_services.h"
#include "audio/system/audio_system.h"
#include "engine/memory/main_heap.h"
#include "engine/thread/async_thread.h"
#include "tests/audio/voice/voice_fixture.h"

namespace speech_line_queue_test {
namespace {

constexpr uint32_t kRate = 24000;
const AUDIO_STREAM_FORMAT kMono = {1, kRate, 0, 1};
const AUDIO_BUFFER_OWNER kOwner = {0.25f, kMono};
// kRate / 4 is 6000 samples, the 0.25 s that kOwner states. The two must change together, or the
// length the queue counts no longer matches the samples played.
int16_t g_tone[kRate / 4];

// Every line but 4040 exists as a resident 0.25 s tone.
class TONE_LOOKUP final : public SPEECH_LOOKUP {
 public:
  int32_t GetCategoryLine(int32_t, int32_t, int32_t, int32_t, SPEECH_LINE_REF*) override { return 0; }
  const AUDIO_STREAM_SOURCE* GetStreamName() override { return nullptr; }
  int32_t GetTakeList(int32_t, int32_t, int32_t, SPEECH_TAKE_RECORD*) override { return 0; }
  int32_t GetTakes(int32_t, int32_t, SPEECH_TAKE_RECORD*) override { return 0; }
  int32_t GetKeyValue(uint32_t) override { return 0; }
  int32_t GetCount() override { return 0; }
  int32_t IsPlayed(int32_t) override { return 0; }
  void Bind(const void*, const SPEECH_BANK*) override {}
  void BeginGame() override {}
  void EndGame() override {}
  // A null out asks only whether the line exists. The variant and take are ignored, so whatever
  // the choosers pick is found.
  int32_t GetLine(int32_t line, int32_t, int32_t, SPEECH_LINE_REF* out) override {
    if (line == 4040) return 0;
    if (out) {
      *out = {};
      // Resident data is used where it lies. g_tone and kOwner are globals, so they outlast the
      // sequences that point at them.
      out->kind = SPEECH_LINE_RESIDENT;
      out->owner = &kOwner;
      out->data = g_tone;
      out->size = sizeof g_tone;
    }
    return 1;
  }
};

int32_t g_flag_clears = 0;
int32_t g_idle_calls = 0;

class SpeechLineQueue : public voice_fixture::VoiceTest {
 protected:
  void SetUp() override {
    Open(PLATFORM_AUDIO_MODE_PULL, 2);
    Audio_SetStreamHeap(Main_GetMainHeap());
    Audio_InitSequenceStreams();
    Audio_InitMixBuses();
    for (size_t i = 0; i < std::size(g_tone); ++i) g_tone[i] = int16_t(8000.0 * std::sin(0.1 * double(i)));
    g_flag_clears = g_idle_calls = 0;
    services = {};
    services.ScriptBind_ClearSpeakingFlag = [] { ++g_flag_clears; };
    Audio_SetServices(&services);
    ASSERT_TRUE(SEQUENCE_STREAM::Init(&stream, -1, &kMono, 0, u"PublicAddress"));
    pool = {};
    // The queue plays through this pool, so the one stream in it is the single channel that the
    // batches compete for.
    STREAM_POOL::Add(&pool, &stream);
    SPEECH_LINE_QUEUE::Init(&queue, &pool, nullptr, nullptr, nullptr, [] { ++g_idle_calls; }, nullptr);
  }
  void TearDown() override {
    // The queue is stopped and released before its stream is closed, since it may still have a
    // sequence playing there.
    SPEECH_LINE_QUEUE::Stop(&queue, 0.0f);
    SPEECH_LINE_QUEUE::Release(&queue, nullptr);
    SEQUENCE_STREAM::Close(&stream);
    Audio_SetServices(nullptr);
    Audio_ResetFades();
    VoiceTest::TearDown();
  }
  // The queue is updated first, so a batch it starts is seen by the stream updates of the same
  // frame. Rendering dt's worth of samples keeps playback in step with the queue's wait times.
  void Frame(float dt = 1.0f / 60.0f) {
    SPEECH_LINE_QUEUE::Update(&queue, dt);
    Audio_UpdateSequenceStreams(dt);
    Audio_UpdateStreams();
    Util_GetGlobalAsyncThread()->Update();
    Service(dt);
    Render(uint32_t(std::lround(dt * PLATFORM_AUDIO_MIX_RATE)));
  }
  // Whole frames at 60 a second: 3.2 s is 192 frames and 2.1 s is 126.
  void Run(float seconds) {
    for (int32_t i = 0; i < int32_t(std::lround(seconds * 60.0f)); ++i) Frame();
  }
  // A batch of `gaps` pauses of `seconds` each, committed.
  void Batch(int32_t gaps, float seconds, float wait = 3.4028235e38f) {
    // Pauses stand in for lines because their lengths are exact and need no lookup. The default
    // wait is the largest finite float, so such a batch does not expire during a test.
    SPEECH_LINE_QUEUE::BeginBatch(&queue);
    queue.batch_wait = wait;
    for (int32_t i = 0; i < gaps; ++i) SPEECH_LINE_QUEUE::AppendPause(&queue, seconds);
    // Set again after the appends, so the commit sees this wait whatever the calls in between
    // leave in the field.
    queue.batch_wait = wait;
    SPEECH_LINE_QUEUE::CommitBatch(&queue);
  }
  AUDIO_SERVICES services{};
  SEQUENCE_STREAM stream;
  STREAM_POOL pool{};
  SPEECH_LINE_QUEUE queue;
  TONE_LOOKUP lookup;
};

TEST_F(SpeechLineQueue, ThreeBatchesOnABusyChannelWaitMergeAndAreLost) {
  Batch(1, 3.0f);
  ASSERT_TRUE(SPEECH_LINE_QUEUE::IsBusy(&queue)) << "the first batch plays at once";
  EXPECT_EQ(queue.is_waiting, 0);
  Batch(2, 0.5f);
  EXPECT_EQ(queue.is_waiting, 1);
  EXPECT_EQ(queue.merge_count, 1);
  // Two waiting segments plus three make 5, and 5 x 0.5 s is 2.5 s. merge_count is now 2, and the
  // next batch is turned away.
  Batch(3, 0.5f);
  EXPECT_EQ(queue.waiting.count, 5) << "the second is merged behind";
  EXPECT_EQ(queue.merge_count, 2);
  EXPECT_FLOAT_EQ(queue.waiting.total_seconds, 2.5f);
  Batch(1, 0.5f);
  EXPECT_EQ(queue.waiting.count, 5) << "the third is lost";
  // Just past the first batch's 3 s. The merged 2.5 s have then hardly begun, so the channel is
  // busy again with all five segments.
  Run(3.2f);
  EXPECT_EQ(queue.is_waiting, 0);
  EXPECT_TRUE(SPEECH_LINE_QUEUE::IsBusy(&queue)) << "the merged batch plays once the channel is free";
  EXPECT_EQ(stream.sequence.count, 5);
}

TEST_F(SpeechLineQueue, OneLineBatchIsNotMergedIntoTenSeconds) {
  Batch(1, 1.0f);
  Batch(2, 5.0f);
  ASSERT_FLOAT_EQ(queue.waiting.total_seconds, 10.0f);
  // The answer 1 means the line was found, not that it will be heard: the waiting count below
  // stays at 2.
  EXPECT_EQ(SPEECH_LINE_QUEUE::QueueLine(&queue, &lookup, 100, 0, 1, nullptr, nullptr), 1);
  EXPECT_EQ(queue.waiting.count, 2) << "one segment behind 10 s is refused";
  // This takes the total past 10 s, to 10.2 s, and is still accepted, because the limit applies to
  // batches of one segment.
  Batch(2, 0.1f);
  EXPECT_EQ(queue.waiting.count, 4) << "two segments still merge";
}

TEST_F(SpeechLineQueue, TwoSecondWaitOnAChannelBusyForThreeNeverPlays) {
  Batch(1, 3.0f);
  Batch(1, 0.5f, 2.0f);
  ASSERT_EQ(queue.is_waiting, 1);
  // Past the 2 s wait but short of the 3 s that the channel is busy. The later 1.2 s bring the
  // total to 3.3 s, when a batch still waiting would have started.
  Run(2.1f);
  EXPECT_EQ(queue.is_waiting, 0) << "dropped after its maximum wait";
  EXPECT_EQ(g_flag_clears, 1);
  Run(1.2f);
  EXPECT_FALSE(SPEECH_LINE_QUEUE::IsBusy(&queue)) << "nothing played after the 3 s";
  EXPECT_EQ(stream.sequence.count, 0);
}

TEST_F(SpeechLineQueue, LineWithoutABatchPlaysAloneAndTracesItsName) {
  queue.public_address = 1;
  // The line gets a batch of its own that is committed at once, so none is open afterwards. In the
  // trace the line is padded to five digits and the take to three, and intensity 1 reads as high.
  EXPECT_EQ(SPEECH_LINE_QUEUE::QueueLine(&queue, &lookup, 44209, 1, 2, nullptr, nullptr), 1);
  EXPECT_STREQ(Audio_GetLastTrace(), "PA Line 44209-002 at high intensity");
  EXPECT_TRUE(SPEECH_LINE_QUEUE::IsBusy(&queue));
  EXPECT_EQ(stream.sequence.count, 1);
  EXPECT_EQ(SPEECH_LINE_QUEUE::IsBatchOpen(&queue), 0);
  // A missing line appends nothing and leaves an open batch as it was.
  SPEECH_LINE_QUEUE::BeginBatch(&queue);
  SPEECH_LINE_QUEUE::AppendPause(&queue, 0.1f);
  // Preset to a value that no result gives, so the -1 checked below must have been written by the
  // call.
  int32_t entry = 7;
  EXPECT_EQ(SPEECH_LINE_QUEUE::QueueLine(&queue, &lookup, 4040, 0, 1, nullptr, &entry), 0);
  EXPECT_EQ(queue.batch.count, 1);
  EXPECT_EQ(SPEECH_LINE_QUEUE::QueueLine(&queue, &lookup, 4041, 0, 1, nullptr, &entry), 1);
  EXPECT_EQ(entry, -1) << "resident lines have no entry index";
  queue.public_address = 0;
  SPEECH_LINE_QUEUE::QueueLine(&queue, &lookup, 12, 7, 3, nullptr, nullptr);
  // An intensity without a name is traced as two question marks. The literal is split because
  // those two and the dash together form a trigraph, which a compiler honouring trigraphs turns
  // into a tilde.
  EXPECT_STREQ(Audio_GetLastTrace(), "Line 00012?" "?-003");
  queue.line_check = [](SPEECH_LOOKUP*, int32_t, int32_t, int32_t) { return 0; };
  EXPECT_EQ(SPEECH_LINE_QUEUE::QueueLine(&queue, &lookup, 12, 0, 3, nullptr, nullptr), 0);
  EXPECT_STREQ(Audio_GetLastTrace(), "Line 12 missing!! (at normal intensity)");
}

TEST_F(SpeechLineQueue, IdleNoticeRunsOnceWhenTheChannelFrees) {
  // The take chooser receives the intensity, so the intensity has to be chosen first: 1 from the
  // chooser below, then take 300 + 1 = 301.
  queue.take_chooser = [](int32_t line, int32_t intensity) { return line + intensity; };
  queue.intensity_chooser = [](int32_t) { return 1; };
  queue.public_address = 1;
  SPEECH_LINE_QUEUE::QueueLine(&queue, &lookup, 300, -1, -1, nullptr, nullptr);
  EXPECT_STREQ(Audio_GetLastTrace(), "PA Line 00300-301 at high intensity") << "free intensity and take chosen";
  // Armed while the line plays. The 0.25 s tone ends within the 0.5 s run and gives one call; the
  // 0.2 s after it show that the notice does not repeat.
  SPEECH_LINE_QUEUE::NotifyWhenIdle(&queue);
  Frame();
  EXPECT_EQ(g_idle_calls, 0);
  Run(0.5f);
  EXPECT_EQ(g_idle_calls, 1);
  Run(0.2f);
  EXPECT_EQ(g_idle_calls, 1);
  EXPECT_EQ(stream.owner, nullptr) << "a finished stream goes back to the pool";
}

}  // namespace
}  // namespace speech_line_queue_test
