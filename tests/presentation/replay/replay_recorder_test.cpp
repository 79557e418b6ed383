// The recorder: the live document's layout, the hold reasons and what they
// stop and restart, a frame time of 0, the wrappers' refusal between
// frames, and detaching then attaching the live stream.
#include "presentation/replay/replay_recorder.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/memory/main_heap.h"
#include "league/game_mode/settings/settings_sections.h"
#include "presentation/replay/replay_stream.h"

namespace replay_recorder_test {

int g_held = -1;

class RECORDER : public ::testing::Test {
 protected:
  void SetUp() override {
    Replay_ClearRecorder();
    Replay_ClearCaptureHolds();
    REPLAY_RECORDER_SERVICES s;
    s.Replay_SetInstantReplayCaptureHeld = [](int32_t held) { g_held = held; };
    Replay_SetRecorderServices(&s);
    g_held = -1;
    ASSERT_EQ(Replay_LinkChannel(&channel, 0), 1);
    ASSERT_EQ(Replay_CreateRecorder(256 * 1024, Main_GetMainHeap()), 1);
  }
  void TearDown() override {
    Replay_UnlinkChannel(&channel);
    Replay_DestroyRecorder();
    Replay_ClearCaptureHolds();
    Replay_SetRecorderServices(nullptr);
  }
  // One match frame with a record of the test channel; 1 when it was kept.
  int Frame(float seconds) {
    const int began = Replay_BeginRecordedFrame(7, seconds);
    const int wrote = Replay_RecordState(&channel, "abcd", 4) != nullptr;
    if (began) Replay_EndRecordedFrame();
    return wrote;
  }
  REPLAY_CHANNEL channel{Replay_ChannelId('T', 's')};
};

TEST_F(RECORDER, TheDocumentHoldsSettingsRosterAndAStreamOverTheWholeBlock) {
  const REPLAY_DOCUMENT* d = Replay_GetLiveDocument();
  ASSERT_NE(d, nullptr);
  const uint8_t* base = reinterpret_cast<const uint8_t*>(d);
  EXPECT_EQ(d->total_size, 256u * 1024);
  EXPECT_EQ(d->settings_size, (GameMode_GetSettingsBlockSize() + 3u) & ~3u);
  EXPECT_EQ(d->settings.get(), base + 56);
  EXPECT_EQ(d->roster.get(), base + 56 + d->settings_size);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(d->stream.get()), base + 56 + d->settings_size + d->roster_size);
  EXPECT_EQ(56 + d->settings_size + d->roster_size + d->stream_size, d->total_size);
  EXPECT_FALSE(d->block_a);
  EXPECT_EQ(Replay_GetStreamCapacity(), d->stream_size);
  EXPECT_EQ(Replay_GetDocumentHeaderSize(), 56u);
  EXPECT_EQ(Replay_IsCapturing(), 0);
  // A block too small for a stream builds nothing.
  uint8_t small[64];
  EXPECT_EQ(Replay_BuildDocument(small, sizeof small), nullptr);
}

TEST_F(RECORDER, HoldReasonsStopOnlyForFiveAndTwoStaysUntilTheHoldsAreCleared) {
  // No reason set: releasing one that is not set still starts recording.
  Replay_ReleaseCapture(3);
  EXPECT_EQ(Replay_IsCapturing(), 1);
  EXPECT_EQ(g_held, 0);
  EXPECT_EQ(Frame(1.0f / 60), 1);

  Replay_HoldCapture(0);  // holds, but records on
  EXPECT_EQ(Replay_IsCapturing(), 1);
  EXPECT_EQ(g_held, 1);
  EXPECT_EQ(Frame(1.0f / 60), 1);
  Replay_ReleaseCapture(0);

  Replay_HoldCapture(5);
  EXPECT_EQ(Replay_IsCapturing(), 0);
  EXPECT_EQ(Frame(1.0f / 60), 0);
  Replay_ReleaseCapture(5);  // the last reason: recording goes on in the same stream
  EXPECT_EQ(Replay_IsCapturing(), 1);
  EXPECT_EQ(Frame(1.0f / 60), 1);
  EXPECT_EQ(Replay_GetFrameCount(Replay_GetLiveStream()), 3);

  Replay_StopRecording();
  Replay_HoldCapture(2);
  g_held = -1;
  Replay_ReleaseCapture(6);
  EXPECT_EQ(Replay_GetCaptureHolds(), 1u << 2);
  EXPECT_EQ(Replay_IsCapturing(), 0);
  EXPECT_EQ(g_held, -1) << "not told of a release";
  Replay_ClearCaptureHolds();
  Replay_ReleaseCapture(6);
  EXPECT_EQ(Replay_IsCapturing(), 1);
  Replay_HoldCapture(40);  // outside the word: ignored
  EXPECT_EQ(Replay_GetCaptureHolds(), 0u);
}

TEST_F(RECORDER, AFrameTimeOfZeroOpensNoFrameAndDetachThenAttachGivesAnEmptyStream) {
  Replay_StartRecording();
  EXPECT_EQ(Frame(0.0f), 0);
  EXPECT_EQ(Replay_GetFrameCount(Replay_GetLiveStream()), 0);
  EXPECT_EQ(Replay_RecordState(&channel, "abcd", 4), nullptr) << "between frames";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame(1.0f / 60), 1);
  REPLAY_STREAM* before = Replay_GetLiveStream();
  ASSERT_EQ(Replay_GetFrameCount(before), 5);

  uint8_t* memory = Replay_DetachLiveStream();
  EXPECT_EQ(memory, reinterpret_cast<uint8_t*>(before));
  EXPECT_EQ(Replay_GetLiveDocument(), nullptr);
  EXPECT_EQ(Replay_IsCapturing(), 0);
  EXPECT_EQ(Frame(1.0f / 60), 0);
  std::memset(memory, 0xEE, 512);  // the borrower writes over it

  ASSERT_EQ(Replay_AttachLiveStream(), 1);
  EXPECT_EQ(Replay_GetLiveStream(), before);
  EXPECT_EQ(Replay_GetFrameCount(Replay_GetLiveStream()), 0) << "the recording before is lost";
  EXPECT_EQ(Replay_AttachLiveStream(), 1);  // attached already
  Replay_StartRecording();
  EXPECT_EQ(Frame(1.0f / 60), 1);
}

}  // namespace replay_recorder_test
