// The temporary clip store on a real "TMP:" folder: the opening deletion
// and the sweep's order, clip writes, reads and the parked recording byte
// for byte, the refusals, and damaged clip files that restore nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <utility>

#include "tests/support/clip_store_fixture.h"

namespace clip_store_test {

using clip_store_fixture::CLIP_STORE_TEST;

struct COMPLETION {
  int32_t calls = 0, number = 0, kind = 0;
};
COMPLETION g_done;
void OnDone(int32_t number, int32_t kind) {
  ++g_done.calls;
  g_done.number = number;
  g_done.kind = kind;
}

// The restore sets the live cursor to 0 s: the bytes but the cursor's.
std::vector<uint8_t> WithCursorOf(std::vector<uint8_t> bytes, const std::vector<uint8_t>& other) {
  const size_t at = static_cast<size_t>(reinterpret_cast<uint8_t*>(Replay_GetLiveStream()) -
                                        reinterpret_cast<uint8_t*>(Replay_GetLiveDocument()));
  for (size_t f : {offsetof(REPLAY_STREAM, play_frame), offsetof(REPLAY_STREAM, play_offset),
                   offsetof(REPLAY_STREAM, play_previous), offsetof(REPLAY_STREAM, flags)})
    std::memcpy(&bytes[at + f], &other[at + f], 4);
  return bytes;
}

void Touch(const std::string& path) { std::ofstream(path) << "stale"; }
bool Exists(const std::string& path) { return std::ifstream(path).good(); }

class CLIP_STORE : public CLIP_STORE_TEST {
 protected:
  void SetUp() override {
    CLIP_STORE_TEST::SetUp();
    g_done = {};
  }
  // A whole-document clip of the live recording as it stands.
  std::vector<uint8_t> WriteWholeClip(int32_t* number) {
    Settle();
    const std::vector<uint8_t> then = LiveBytes();
    g_done = {};
    Replay_WriteClip(REPLAY_CLIP_PLAY, &OnDone, -1, 0, -1.0f, -1.0f);
    for (int i = 0; i < 400 && !g_done.calls; ++i) Frame();
    EXPECT_EQ(g_done.calls, 1);
    EXPECT_EQ(g_done.kind, REPLAY_CLIP_PLAY);
    *number = g_done.number;
    return then;
  }
  void Read(int32_t kind, int32_t number, uint32_t size) {
    ASSERT_EQ(Replay_ReadClip(kind, number, static_cast<int32_t>(size), 0, 1), 1);
    Settle();
  }
};

TEST_F(CLIP_STORE, OpeningDeletesTheFirstPlayClipAndTheSweepDeletesEveryFileInOrderThenTheFourFilesAreReady) {
  for (int32_t kind = 0; kind < REPLAY_CLIP_KINDS; ++kind)
    for (int32_t n : {0, 1}) Touch(ClipPath(kind, n));
  Replay_OpenClipStore(Main_GetMainHeap(), 0);
  EXPECT_FALSE(Exists(ClipPath(0, 0)));
  EXPECT_TRUE(Exists(ClipPath(1, 0)));
  EXPECT_EQ(Replay_GetClipBufferBytes(), 0u);
  EXPECT_EQ(Replay_GetClipFileSize(), Replay_GetLiveDocumentSize() + Replay_GetClipHistorySize());

  // The sweep's trace: one deletion queued a frame while the previous one
  // has completed.
  std::vector<std::pair<int32_t, int32_t>> trace;
  for (int i = 0; i < 6000 && Replay_GetClipStoreState().sweep_number < REPLAY_CLIP_MAX_FILES; ++i) {
    Replay_UpdateClipStore(1.0f / 60.0f);
    const REPLAY_CLIP_STORE& s = Replay_GetClipStoreState();
    if (s.sweep_state == 2 && (trace.empty() || trace.back() != std::make_pair(s.sweep_number, s.sweep_kind)))
      trace.emplace_back(s.sweep_number, s.sweep_kind);
    Deliver();
  }
  std::vector<std::pair<int32_t, int32_t>> expected;
  for (int32_t n = 0; n <= REPLAY_CLIP_MAX_FILES; ++n)
    for (int32_t k = 0; k < REPLAY_CLIP_KINDS && (n < REPLAY_CLIP_MAX_FILES || k == 0); ++k)
      if (n || k) expected.emplace_back(n, k);
  ASSERT_EQ(trace.size(), expected.size());
  EXPECT_EQ(trace, expected);
  EXPECT_EQ(trace.back(), std::make_pair(1024, 0));
  Settle();
  // The stale files are gone; each kind's output file (number 0) was made
  // after the sweep passed it.
  for (int32_t kind = 0; kind < REPLAY_CLIP_KINDS; ++kind) {
    EXPECT_EQ(FileSize(ClipPath(kind, 0)), 0) << kind;
    EXPECT_FALSE(Exists(ClipPath(kind, 1))) << kind;
  }
}

TEST_F(CLIP_STORE, AStoreParkReadAndUnparkOnTmpGiveBackTheParkedLiveDocumentByteForByte) {
  Replay_OpenClipStore(Main_GetMainHeap(), 0);
  Record(120);
  Settle();
  // Park: the live recording as it stands goes to "TMP:tcurrent.tr".
  const std::vector<uint8_t> parked = LiveBytes();
  ASSERT_EQ(Replay_ParkRecording(0), 1);
  Settle();
  ASSERT_EQ(Replay_IsRecordingParked(), 1);
  EXPECT_EQ(FileSize(Path(u"TMP:tcurrent.tr")), static_cast<long>(parked.size() + Replay_GetClipHistorySize()));

  // Store: more play, then a whole-document clip under the kind's number.
  Record(60);
  int32_t number = -1;
  const std::vector<uint8_t> stored = WriteWholeClip(&number);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(FileSize(ClipPath(0, 0)), static_cast<long>(Replay_GetClipFileSize()));
  EXPECT_EQ(Replay_GetClipKindMaxSize(0), Replay_GetClipFileSize());
  Settle();
  EXPECT_EQ(FileSize(ClipPath(0, 1)), 0) << "the kind's next file is made ahead";

  // Read: the live recording moves on, the clip brings the stored one back
  // with its cursor at 0 s.
  Record(30);
  ASSERT_FALSE(LiveBytes() == stored);
  Read(0, 0, Replay_GetClipFileSize());
  EXPECT_EQ(Replay_IsClipReadDone(), 1);
  EXPECT_EQ(Replay_GetPlayPosition(Replay_GetLiveStream()), 0.0f);
  EXPECT_TRUE(WithCursorOf(LiveBytes(), stored) == stored);

  // Unpark: the parked document comes back byte for byte.
  Replay_UnparkRecording(0, 1);
  Settle();
  EXPECT_EQ(Replay_IsRecordingParked(), 0);
  EXPECT_TRUE(WithCursorOf(LiveBytes(), parked) == parked);
  REPLAY_STREAM* live = Replay_GetLiveStream();
  // Recording goes on in the same stream.
  Record(10);
  EXPECT_GT(Replay_GetWindowLength(live), 0.0f);
}

// How fast the file thread runs never shows in the match: a clip is stored
// after the same number of store steps whether the program's poll delivers
// the file thread's completions between the steps or never.
TEST_F(CLIP_STORE, AClipIsStoredAfterTheSameNumberOfStoreStepsHoweverTheCompletionsArrive) {
  Replay_OpenClipStore(Main_GetMainHeap(), 0);
  Record(120);
  Settle();
  int32_t steps[2] = {};
  for (int32_t polled = 0; polled < 2; ++polled) {
    Settle();
    g_done = {};
    Replay_WriteClip(REPLAY_CLIP_PLAY, &OnDone, -1, 0, -1.0f, -1.0f);
    while (!g_done.calls && steps[polled] < 100) {
      Replay_UpdateClipStore(1.0f / 60.0f);
      ++steps[polled];
      if (polled) Deliver();
    }
    EXPECT_EQ(g_done.calls, 1) << polled;
    EXPECT_GE(g_done.number, 0) << polled;
  }
  EXPECT_EQ(steps[0], steps[1]);
}

TEST_F(CLIP_STORE, RefusalsAnswerAtOnceAndTheParkIsCounted) {
  Replay_OpenClipStore(Main_GetMainHeap(), 0);
  Record(90);
  Settle();
  // A write while another is pending: answered with -1 at once (else its
  // capture's store would never end).
  Replay_WriteClip(0, &OnDone, -1, 0, -1.0f, -1.0f);  // runs
  Replay_WriteClip(0, &OnDone, -1, 0, -1.0f, -1.0f);  // pending
  EXPECT_EQ(g_done.calls, 0);
  Replay_WriteClip(0, &OnDone, -1, 0, -1.0f, -1.0f);
  EXPECT_EQ(g_done.calls, 1);
  EXPECT_EQ(g_done.number, -1);
  for (int i = 0; i < 800 && g_done.calls < 3; ++i) Frame();
  EXPECT_EQ(g_done.calls, 3) << "both taken writes complete";
  Settle();
  // File number 1024: refused for reading, and a write of it completes
  // with -1.
  EXPECT_EQ(Replay_ReadClip(0, 1024, 16, 1, 0), 0);
  EXPECT_EQ(Replay_ReadClip(0, 3, -1, 1, 0), 0);
  g_done = {};
  Replay_WriteClip(0, &OnDone, 1024, 0, -1.0f, -1.0f);
  for (int i = 0; i < 50 && !g_done.calls; ++i) Frame();
  EXPECT_EQ(g_done.calls, 1);
  EXPECT_EQ(g_done.number, -1);
  // A second park only counts; the recording is unparked at 0.
  ASSERT_EQ(Replay_ParkRecording(0), 1);
  Settle();
  EXPECT_EQ(Replay_ParkRecording(0), 1);
  EXPECT_EQ(Replay_GetParkCount(), 2);
  Replay_UnparkRecording(0, 0);
  Settle();
  EXPECT_EQ(Replay_IsRecordingParked(), 1);
  Replay_UnparkRecording(0, 0);
  Settle();
  EXPECT_EQ(Replay_IsRecordingParked(), 0);
  EXPECT_EQ(Replay_GetParkCount(), 0);
}

TEST_F(CLIP_STORE, ASpanClipIsReadBackAsASpanStream) {
  Replay_OpenClipStore(Main_GetMainHeap(), 0);
  Record(180);  // 3 s
  Settle();
  const uint32_t span = Replay_MeasureSpan(Replay_GetLiveStream(), 0, 1.0f, 2.0f, nullptr);
  ASSERT_GT(span, 0u);
  Replay_WriteClip(REPLAY_CLIP_AMBIENT, &OnDone, -1, 0, 1.0f, 2.0f);
  for (int i = 0; i < 400 && !g_done.calls; ++i) Frame();
  ASSERT_EQ(g_done.calls, 1);
  EXPECT_EQ(g_done.number, 0);
  EXPECT_EQ(FileSize(ClipPath(1, 0)), static_cast<long>(span));
  EXPECT_EQ(Replay_GetClipKindMaxSize(1), span);
  Record(60);
  Read(1, 0, span);
  EXPECT_EQ(Replay_IsClipReadDone(), 1);
  // The live stream holds the span: about a second, the frames 1 s to 2 s
  // into the window.
  REPLAY_STREAM* live = Replay_GetLiveStream();
  EXPECT_NEAR(Replay_GetWindowLength(live), 1.0f, 0.1f);
  clip_store_fixture::Applied().clear();
  Replay_Seek(live, 0.0f);
  Replay_ApplyPosition(live);
  ASSERT_FALSE(clip_store_fixture::Applied().empty());
  EXPECT_NEAR(static_cast<float>(clip_store_fixture::Applied().back()), 60.0f, 3.0f);
}

// Damaged whole-document clips: each restores nothing, the live recording
// stays and the read fails.
TEST_F(CLIP_STORE, ADamagedClipFileRestoresNothing) {
  Replay_OpenClipStore(Main_GetMainHeap(), 0);
  Record(120);
  int32_t number = -1;
  WriteWholeClip(&number);
  ASSERT_EQ(number, 0);
  Settle();
  const std::string path = ClipPath(0, 0);
  std::vector<char> clip(static_cast<size_t>(FileSize(path)));
  std::ifstream(path, std::ios::binary).read(clip.data(), static_cast<std::streamsize>(clip.size()));
  const uint32_t doc = Replay_GetClipHistorySize();
  const uint32_t stream = doc + static_cast<uint32_t>(reinterpret_cast<uint8_t*>(Replay_GetLiveStream()) -
                                                      reinterpret_cast<uint8_t*>(Replay_GetLiveDocument()));
  struct DAMAGE {
    const char* what;
    uint32_t offset;
    uint32_t value;
  } damages[] = {
      {"the document's stream elsewhere", doc + 48, 0x100u},
      {"the document's size", doc + 8, 12345u},
      {"a frame list head outside the block", stream + static_cast<uint32_t>(offsetof(REPLAY_STREAM, frame_head)), 0x7FFFFFF0u},
      {"the ring's write point outside", stream + static_cast<uint32_t>(offsetof(REPLAY_STREAM, write)), 4u},
      {"the history's arena outside", 0, 0},  // filled below
  };
  // The first arena's storage link (it follows the two arenas' bytes), far
  // outside the block.
  damages[4].offset = REPLAY_ARENA0_SIZE + REPLAY_ARENA1_SIZE;
  damages[4].value = 0x40000000u;
  Record(30);
  for (const DAMAGE& d : damages) {
    std::vector<char> bad = clip;
    std::memcpy(&bad[d.offset], &d.value, 4);
    std::ofstream(path, std::ios::binary).write(bad.data(), static_cast<std::streamsize>(bad.size()));
    const std::vector<uint8_t> live = LiveBytes();
    const uint32_t newest = static_cast<uint32_t>(Replay_GetEventClock());
    ASSERT_EQ(Replay_ReadClip(0, 0, static_cast<int32_t>(bad.size()), 0, 1), 1) << d.what;
    Settle();
    EXPECT_EQ(Replay_IsClipReadDone(), 0) << d.what;
    EXPECT_EQ(Replay_GetClipStoreState().read_state, 1) << d.what;
    EXPECT_TRUE(LiveBytes() == live) << d.what;
    EXPECT_EQ(static_cast<uint32_t>(Replay_GetEventClock()), newest) << d.what;
  }
}

}  // namespace clip_store_test
