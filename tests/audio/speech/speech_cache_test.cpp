// The speech prebuilt cache over a bank in memory: resident lines handed
// out with counted uses, the reader thread's refill of the next take and
// the main thread's copy (held back while the data is used), a failed read
// that keeps the old take, an unbind that waits for a read in flight, and
// the bind's refusals of damaged items.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "audio/speech/speech_cache.h"
#include "audio/speech/speech_lookup.h"
#include "audio/streams/stream_sequence.h"
#include "audio/system/audio_core.h"
#include "engine/file/file_system.h"
#include "engine/math/random.h"
#include "tests/support/memory_file_device.h"
#include "tools/audio/speech_cache_writer.h"

namespace speech_cache_test {
namespace {

// A bank device whose reads can be slowed or made to fail.
class SLOW_DEVICE : public test_support::MEMORY_FILE_DEVICE {
 public:
  // Atomics, because the test thread sets delay_ms and fail and polls the counters while the
  // cache's reader thread is inside DoRead.
  std::atomic<int> delay_ms{0}, fail{0}, reads{0}, in_read{0};

 protected:
  int DoRead(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) override {
    // in_read covers the whole call, the sleep included, so a test that sees 0 knows that no read
    // is inside the device. reads goes up before fail is looked at, so failed attempts count too.
    in_read = 1;
    if (delay_ms) std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms.load()));
    ++reads;
    const int ok = fail ? 0 : MEMORY_FILE_DEVICE::DoRead(handle, buffer, offset, count);
    in_read = 0;
    return ok;
  }
};

class SpeechCache : public ::testing::Test {
 protected:
  void SetUp() override {
    device.bytes.resize(4096);
    // i * 13 alone repeats every 256 bytes. Adding i >> 8 shifts each page by its number, so byte
    // 0 holds 0 and byte 256 holds 1, and a take copied from the wrong page does not compare
    // equal.
    for (size_t i = 0; i < device.bytes.size(); ++i) device.bytes[i] = uint8_t(i * 13 + (i >> 8));
    ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&device));
    SPEECH_CACHE_DESCRIPTION d;
    d.file = u"BANK:cache.bnk";
    d.seconds = 0.1f;
    // Three entries with five takes, and the traces number the takes across the whole cache: entry
    // 0 has takes 0 and 1, entry 1 has take 2, entry 2 has takes 3 and 4. Each pair is a begin and
    // end byte in the device.
    d.lines = {{100, 0, {{0, 400}, {400, 1000}}}, {100, 1, {{1000, 1200}}}, {250, 0, {{1200, 2000}, {2000, 2600}}}};
    stored = SpeechWriter_PrebuiltCache(d, device.bytes);
    // Words instead of bytes give the item 4-byte alignment. The + 1 leaves room for the remainder
    // of the division: 10 stored bytes get 3 words.
    item.assign(stored.size() / 4 + 1, 0);
    std::memcpy(item.data(), stored.data(), stored.size());
    Audio_InitSpeechCaches();
    cache = Audio_BindSpeechCache(reinterpret_cast<uint8_t*>(item.data()), uint32_t(stored.size()));
    ASSERT_NE(cache, nullptr) << Audio_GetSpeechCacheError();
    cache->EndGame();  // no refill flags: each test marks what it uses
  }
  void TearDown() override {
    // The unbind comes first because it waits for a read in flight, which still needs the device.
    // The test that unbinds for itself leaves cache null, so this call has to accept null.
    Audio_UnbindSpeechCache(cache);
    File_GetFileSystem().UnregisterDevice(&device);
  }
  // Frames until the cache is idle again (bounded).
  void Settle() {
    // This first update starts the read of a marked entry. Without it the loop would find the
    // cache idle at once and end before the refill had begun. Idle does not mean that no mark is
    // left: a failed read also ends idle, with refill still 1.
    Audio_UpdateSpeechCaches();
    for (int i = 0; i < 4000 && cache->GetReadState() != SPEECH_CACHE_IDLE; ++i) {
      std::this_thread::sleep_for(std::chrono::microseconds(500));
      Audio_UpdateSpeechCaches();
    }
    ASSERT_EQ(cache->GetReadState(), SPEECH_CACHE_IDLE);
  }
  // Makes no update while it waits, so a finished read stays in READ_DONE and the caller decides
  // when the copy may happen. The 4000 sleeps of 0.5 ms bound the wait at roughly 2 s, after which
  // the assert fails.
  void WaitForReadDone() {
    for (int i = 0; i < 4000 && cache->GetReadState() == SPEECH_CACHE_READING; ++i)
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    ASSERT_EQ(cache->GetReadState(), SPEECH_CACHE_READ_DONE);
  }
  bool Holds(const SPEECH_LINE_REF& ref, uint32_t begin, uint32_t end) {
    return ref.size == end - begin && std::memcmp(ref.data, device.bytes.data() + begin, ref.size) == 0;
  }
  SLOW_DEVICE device;
  std::vector<uint8_t> stored;
  std::vector<uint32_t> item;
  SPEECH_PREBUILT_CACHE* cache = nullptr;
};

TEST_F(SpeechCache, EachUseRefillsTheNextTakeAndOneTakeRereadsItself) {
  SPEECH_LINE_REF ref;
  ASSERT_EQ(cache->GetLine(100, 0, 0, &ref), 1);
  EXPECT_EQ(ref.kind, SPEECH_LINE_RESIDENT);
  EXPECT_TRUE(Holds(ref, 0, 400)) << "the first take as stored";
  EXPECT_STREQ(Audio_GetLastTrace(), "SPC::Lookup 0, 0, 400");
  EXPECT_EQ(cache->Entry(0)->refill, 1);
  Audio_UpdateSpeechCaches();
  EXPECT_STREQ(Audio_GetLastTrace(), "SPC Reading 0, 1");
  Settle();
  EXPECT_EQ(cache->Entry(0)->current, 1);
  EXPECT_EQ(cache->Entry(0)->refill, 0);
  ASSERT_EQ(cache->GetLine(100, 0, 0, &ref), 1);
  EXPECT_TRUE(Holds(ref, 400, 1000)) << "the next request hears the next take";
  // A line lasts as long as its take's samples (16-bit mono at 22,050 Hz),
  // not the cache's one stored length (0.1 s).
  {
    // AppendLine is what counts a use of the entry. The inner scope ends that use before Settle,
    // which would otherwise wait for a copy that is held back.
    AUDIOSTREAM_SEQUENCE q;
    ASSERT_EQ(q.AppendLine(ref, 100, 1, 0), 1);
    // The second take is bytes 400 to 1000: 600 bytes are 300 samples, about 0.0136 s.
    EXPECT_FLOAT_EQ(q.total_seconds, 300.0f / 22050.0f);
    EXPECT_FLOAT_EQ(AUDIOSTREAM_SEQUENCE::SegmentSeconds(q.segments[0]), 300.0f / 22050.0f);
  }
  Settle();
  ASSERT_EQ(cache->GetLine(100, 0, 0, &ref), 1);
  EXPECT_TRUE(Holds(ref, 0, 400)) << "and round again";
  Settle();
  // One take: read again after each use, always the same.
  for (int use = 0; use < 2; ++use) {
    ASSERT_EQ(cache->GetLine(100, 1, 0, &ref), 1);
    EXPECT_TRUE(Holds(ref, 1000, 1200));
    // Taken after GetLine and before Settle, because the read starts in an update and not in the
    // request. The difference is therefore exactly the one refill.
    const int before = device.reads;
    Settle();
    EXPECT_EQ(device.reads, before + 1);
    EXPECT_EQ(cache->Entry(1)->current, 0);
  }
  int32_t take = 0;
  EXPECT_EQ(cache->PickTake(250, 0, &take, 0, 0, 0), 1);
  EXPECT_EQ(take, 1);
  EXPECT_EQ(cache->PickTake(250, 1, &take, 0, 0, 0), 0);
}

TEST_F(SpeechCache, TwoUsesShareTheDataAndTheCopyWaitsForBothReleases) {
  SPEECH_LINE_REF a, b;
  ASSERT_EQ(cache->GetLine(250, 0, 0, &a), 1);
  ASSERT_EQ(cache->GetLine(250, 0, 0, &b), 1);
  EXPECT_EQ(a.data, b.data);
  {
    AUDIOSTREAM_SEQUENCE first, second;
    first.AppendLine(a, 250, 1, 0);
    second.AppendLine(b, 250, 1, 0);
    // Two appends, two uses. GetLine by itself adds none: the other tests fetch lines without
    // appending them and their copies still go through.
    EXPECT_EQ(cache->Entry(2)->use_count, 2);
    Audio_UpdateSpeechCaches();
    WaitForReadDone();
    // Each of these updates is a chance to copy. The read data has to stay apart from the resident
    // data, since both sequences still point at the latter.
    for (int frame = 0; frame < 3; ++frame) Audio_UpdateSpeechCaches();
    EXPECT_EQ(cache->GetReadState(), SPEECH_CACHE_READ_DONE) << "in use: not copied";
    EXPECT_TRUE(Holds(a, 1200, 2000));
    first.Reset();
    Audio_UpdateSpeechCaches();
    EXPECT_EQ(cache->GetReadState(), SPEECH_CACHE_READ_DONE) << "one use left";
  }
  EXPECT_EQ(cache->Entry(2)->use_count, 0);
  Audio_UpdateSpeechCaches();
  EXPECT_EQ(cache->GetReadState(), SPEECH_CACHE_IDLE);
  EXPECT_STREQ(Audio_GetLastTrace(), "SPC Copying 2, 4");
  ASSERT_EQ(cache->GetLine(250, 0, 0, &a), 1);
  EXPECT_TRUE(Holds(a, 2000, 2600));
}

TEST_F(SpeechCache, MissingLineAndFailedReadKeepTheOldTake) {
  SPEECH_LINE_REF ref;
  EXPECT_EQ(cache->GetLine(101, 0, 0, &ref), 0);
  EXPECT_EQ(cache->GetLine(100, 2, 0, &ref), 0);
  for (int32_t i = 0; i < cache->entry_count; ++i) EXPECT_EQ(cache->Entry(i)->refill, 0) << i;
  Audio_UpdateSpeechCaches();
  EXPECT_EQ(cache->GetReadState(), SPEECH_CACHE_IDLE) << "nothing to read";
  EXPECT_EQ(cache->GetLine(100, 0, 0, nullptr), 1) << "an existence test";
  // No data was handed out, so the take is not used up and nothing needs refilling.
  EXPECT_EQ(cache->Entry(0)->refill, 0);
  device.fail = 1;
  ASSERT_EQ(cache->GetLine(100, 0, 0, &ref), 1);
  // Ends at the first idle state, which here follows the failure. The mark survives it, so the
  // Settle after fail is cleared starts the same read again.
  Settle();
  EXPECT_STREQ(Audio_GetLastTrace(), "SPC Read Failed");
  EXPECT_EQ(cache->Entry(0)->current, 0);
  EXPECT_EQ(cache->Entry(0)->refill, 1) << "the same slot is read again later";
  EXPECT_TRUE(Holds(ref, 0, 400));
  device.fail = 0;
  Settle();
  EXPECT_EQ(cache->Entry(0)->current, 1);
}

TEST_F(SpeechCache, UnbindDuringAReadWaitsForTheThread) {
  // Long enough for the assert below to find the read still running, so that the unbind really has
  // something to wait for.
  device.delay_ms = 60;
  SPEECH_LINE_REF ref;
  ASSERT_EQ(cache->GetLine(100, 0, 0, &ref), 1);
  Audio_UpdateSpeechCaches();
  ASSERT_EQ(cache->GetReadState(), SPEECH_CACHE_READING);
  const int32_t caches = Audio_GetSpeechCacheCount();
  Audio_UnbindSpeechCache(cache);
  EXPECT_EQ(device.in_read, 0) << "the read ended before the unbind returned";
  EXPECT_EQ(device.reads, 1);
  EXPECT_EQ(Audio_GetSpeechCacheCount(), caches - 1);
  EXPECT_STREQ(Audio_GetLastTrace(), "SPC DeinitGame");
  // The cache is already unbound, and TearDown must not pass the stale pointer again.
  cache = nullptr;
}

TEST_F(SpeechCache, GameStartPicksTakesOnTheMatchSoundsGenerator) {
  Audio_GetMatchSoundRandom().Seed(5);
  // Unlike the fixture's setup, which clears the marks with EndGame, this leaves each entry with a
  // drawn current take and its refill flag set.
  cache->BeginGame();
  for (int32_t i = 0; i < cache->entry_count; ++i) {
    EXPECT_GE(cache->Entry(i)->current, 0);
    EXPECT_LT(cache->Entry(i)->current, cache->TakeCount(i));
    EXPECT_EQ(cache->Entry(i)->refill, 1);
  }
  Settle();
  cache->EndGame();
  for (int32_t i = 0; i < cache->entry_count; ++i) EXPECT_EQ(cache->Entry(i)->refill, 0);
}

TEST(SpeechCacheCheck, DamagedItemsAreRefused) {
  for (const SPEECH_CACHE_FUZZ_SEED& seed : SpeechWriter_CacheFuzzSeeds()) {
    std::vector<uint32_t> words(seed.second.size() / 4 + 1);
    std::memcpy(words.data(), seed.second.data(), seed.second.size());
    // Two of the seeds are well formed, one of them with no entries at all. The others have to be
    // refused.
    const bool sound = seed.first == "three_lines" || seed.first == "no_entries";
    EXPECT_EQ(Audio_CheckSpeechCache(reinterpret_cast<const uint8_t*>(words.data()), uint32_t(seed.second.size()), 4096),
              sound ? 1 : 0)
        << seed.first << ": " << Audio_GetSpeechCacheError();
  }
}

}  // namespace
}  // namespace speech_cache_test
