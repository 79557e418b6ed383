// Audio streams: reads planned along the interleave, dealt to the channels,
// played by the voice chain, with pause marks, underruns and failed reads;
// the frame loop on the pull mixer hears a file stream through.
#include "audio/streams/audio_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "tests/audio/voice/voice_fixture.h"

namespace {

using voice_fixture::VoiceTest;

// A device holding one file in memory; it can fail its next read.
class BYTES_DEVICE : public KZFILEDEVICE {
 public:
  using KZFILEDEVICE::OpenForRead;
  using KZFILEDEVICE::Read;
  // The hash covers the five characters of the prefix, colon included, so names that start with
  // STRM: are routed to this device.
  BYTES_DEVICE() { SetNameHash(Util_HashWideString(u"STRM:", 5)); }
  std::vector<uint8_t> bytes;
  std::atomic<int> fail_next{0};
  std::vector<uint64_t> offsets;  // main thread reads only after completion

 protected:
  // The name is ignored, so whatever follows the prefix opens the same bytes. The size is taken
  // here, so a test must fill the bytes before the stream opens its file.
  int DoOpenForRead(KZFILEHANDLE* handle, const char16_t*) override {
    handle->mode = KZFILEHANDLE_MODE_READ;
    handle->device = this;
    handle->size = bytes.size();
    return 1;
  }
  int DoClose(KZFILEHANDLE*) override { return 1; }
  int DoRead(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) override {
    // Logged before the failure check, so a failed attempt leaves its offset in the list too.
    offsets.push_back(offset);
    // The exchange clears the flag as it reads it, so setting it once fails exactly one read and
    // the retry goes through.
    if (fail_next.exchange(0)) {
      SetHandleError(handle, "BYTES read failed");
      return 0;
    }
    if (offset + count > bytes.size()) {
      SetHandleError(handle, "BYTES read past end");
      return 0;
    }
    std::memcpy(buffer, bytes.data() + offset, count);
    return 1;
  }
};

struct EVENTS {
  std::vector<int> codes;
  // The user pointer is the EVENTS object that Make registers; the codes keep their order of
  // arrival, which the tests compare.
  static void Record(KZAUDIOSTREAM*, int32_t code, void* user, int32_t) {
    static_cast<EVENTS*>(user)->codes.push_back(code);
  }
};

class StreamTest : public VoiceTest {
 protected:
  void SetUp() override {
    Open(PLATFORM_AUDIO_MODE_PULL, 2);
    Audio_InitStreamSystem();
    device.bytes.clear();
    ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&device));
  }
  void TearDown() override {
    // The streams go first, while the device and the blocks they were given still exist.
    streams.clear();
    File_GetFileSystem().UnregisterDevice(&device);
    for (void* p : blocks) Main_GetMainHeap()->Free(p, 0, __LINE__);
    blocks.clear();
    VoiceTest::TearDown();
  }
  // Returns zeroed memory aligned to 16 bytes. The fixture keeps ownership and frees it in
  // TearDown, so a test must not free it.
  uint8_t* Block(uint32_t bytes) {
    auto* p = static_cast<uint8_t*>(Util_AllocMemory(bytes, 16, 0, __LINE__));
    std::memset(p, 0, bytes);
    blocks.push_back(p);
    return p;
  }
  // Builds a stream ready for queueing but not started. channel_bytes is the share of one channel:
  // with 2 channels and 98304, the stream gets a single block of 196608 bytes. The default
  // interleave is larger than any test's data, so it never splits a mono stream.
  KZAUDIOSTREAM* Make(uint32_t channels, uint32_t kind, uint32_t rate, uint32_t read_bytes, uint32_t channel_bytes,
                      uint32_t interleave = 0x7FFFFFFF) {
    streams.push_back(std::make_unique<KZAUDIOSTREAM>());
    KZAUDIOSTREAM* s = streams.back().get();
    Audio_ResetStream(s);
    Audio_SetStreamChannels(s, channels);
    Audio_SetStreamKind(s, kind);
    Audio_SetStreamRate(s, rate);
    Audio_SetStreamInterleave(s, interleave);
    Audio_SetStreamReadBuffer(s, Block(read_bytes), read_bytes);
    Audio_SetStreamChannelMemory(s, Block(channel_bytes * channels), channel_bytes * channels);
    Audio_SetStreamCallback(s, &EVENTS::Record, &events);
    return s;
  }
  // One frame: the streams' update, the request thread's completions, the
  // voice service and the mix of the frame's samples.
  std::vector<float> Frame(float dt = 1.0f / 60.0f) {
    // Streams update first so that they can issue reads, then finished requests are delivered,
    // then the voices are serviced and mixed. At 1/60 s the mix is 800 samples for each of the two
    // output channels, returned interleaved.
    Audio_UpdateStreams();
    Util_GetGlobalAsyncThread()->Update();
    Service(dt);
    return Render(uint32_t(std::lround(dt * PLATFORM_AUDIO_MIX_RATE)));
  }
  // Frames until the request thread has answered the read in flight.
  void SettleRead(KZAUDIOSTREAM* s) {
    // Gives up after 2000 yields, so a stuck request fails the test's own checks instead of
    // hanging it. It only waits and delivers nothing itself; the callers run it between frames so
    // that the test does not outrun the request thread.
    for (int i = 0; i < 2000 && s->read_state.load() == AUDIO_READ_IN_FLIGHT; ++i) std::this_thread::yield();
  }

  BYTES_DEVICE device;
  EVENTS events;
  std::vector<void*> blocks;
  std::vector<std::unique_ptr<KZAUDIOSTREAM>> streams;
};

TEST(StreamTime, BytesToSecondsByKind) {
  struct CASE {
    uint32_t kind, bytes, rate;
    float seconds;
  } cases[] = {
      {7, 576000, 48000, 1.0f}, {1, 88200, 44100, 1.0f}, {4, 88200, 44100, 0.5f},
      {0, 22050, 44100, 0.5f},  {6, 6, 1, 1.0f},         {9, 0, 44100, 0.0f},
  };
  for (const CASE& c : cases) EXPECT_FLOAT_EQ(Audio_StreamBytesToSeconds(c.kind, c.bytes, c.rate), c.seconds) << c.kind;
  // Compressed kinds: bytes x 512 x 1/180, per channel.
  EXPECT_FLOAT_EQ(Audio_StreamBytesToSeconds(10, 180, 256), 1.0f);
}

TEST_F(StreamTest, DefaultReadSizeIsHalfTheReadBuffer) {
  KZAUDIOSTREAM* s = Make(1, 1, 44100, 65536, 98304);
  // More data than one read may carry, so the planned length is set by the limit of 32768 and not
  // by the end of the item.
  std::vector<uint8_t> data(100000, 7);
  int64_t id;
  ASSERT_TRUE(Audio_QueueStreamData(s, data.data(), uint32_t(data.size()), &id));
  ASSERT_TRUE(Audio_StartStream(s));
  // Make sets no maximum read, so this value comes from the stream itself: half of 65536. With
  // halves, one can be filled while the other is being dealt.
  EXPECT_EQ(s->max_read, 32768u);
  EXPECT_EQ(s->read_size, 65536u);
  ASSERT_TRUE(Audio_PlanStreamRead(s));
  EXPECT_EQ(s->plan_length, 32768u);
  // Planning alone does not move an item forward; its status is still the one it had when queued.
  EXPECT_EQ(Audio_GetStreamItemStatus(s, id), AUDIO_ITEM_PENDING);
}

TEST_F(StreamTest, LastPartialRoundIsSplitEvenly) {
  // One full round takes 2 x 4096 = 8192 bytes. The 1808 bytes left cannot fill another, so each
  // channel gets 904 of them; giving the first channel a whole block would leave the second one
  // short.
  device.bytes.assign(10000, 1);
  KZAUDIOSTREAM* s = Make(2, 1, 44100, 65536, 98304, 4096);
  int64_t id;
  ASSERT_TRUE(Audio_QueueStreamFile(s, u"STRM:line.bin", 0, 10000, &id));
  ASSERT_TRUE(Audio_StartStream(s));
  ASSERT_TRUE(Audio_PlanStreamRead(s));
  std::vector<std::pair<uint32_t, uint32_t>> records;
  // Each record holds a byte count and, in word, the channel it goes to.
  for (AUDIO_STREAM_SEGMENT* r = s->plan.head; r; r = r->next) records.push_back({r->bytes, r->word});
  const std::vector<std::pair<uint32_t, uint32_t>> want = {{4096, 0}, {4096, 1}, {904, 0}, {904, 1}};
  EXPECT_EQ(records, want);
  // The plan was made by hand above, so the read is issued by hand too; from here on the normal
  // frames carry it.
  Audio_IssueStreamRead(s);
  // Played through, each channel takes half and the item finishes.
  for (int f = 0; f < 200 && Audio_GetStreamItemStatus(s, id) != AUDIO_ITEM_FINISHED; ++f) {
    Frame();
    SettleRead(s);
  }
  EXPECT_EQ(Audio_GetStreamItemStatus(s, id), AUDIO_ITEM_FINISHED);
  EXPECT_EQ(s->total_read, 10000u);
  ASSERT_FALSE(events.codes.empty());
  EXPECT_EQ(events.codes[0], AUDIO_STREAM_STARTED);
}

TEST_F(StreamTest, StatusesMoveForwardAndEveryByteIsPlayed) {
  // A fixed seed keeps the random sizes and frame times the same on each run, so a failure can be
  // repeated.
  std::mt19937 rng(176);
  for (int round = 0; round < 4; ++round) {
    events.codes.clear();
    // Gives 2048, 4096, 8192 or 16384 bytes, so items of 1000 to 9999 bytes fall both below and
    // above the size of a read.
    const uint32_t read = 2048u << (rng() % 4);
    KZAUDIOSTREAM* s = Make(1, 1, 44100, read, 16384);
    std::vector<std::vector<uint8_t>> data;
    std::vector<int64_t> ids;
    uint64_t queued = 0;
    for (int i = 0; i < 5; ++i) {
      // The stream is given raw pointers into these vectors. Growing the outer vector moves the
      // inner ones but not their heap storage, so pointers queued earlier stay valid.
      data.emplace_back(1000 + rng() % 9000, uint8_t(i + 1));
      int64_t id;
      ASSERT_TRUE(Audio_QueueStreamData(s, data.back().data(), uint32_t(data.back().size()), &id));
      ids.push_back(id);
      queued += data.back().size();
    }
    ASSERT_TRUE(Audio_StartStream(s));
    std::vector<int32_t> last(ids.size(), AUDIO_ITEM_PENDING);
    uint64_t played = 0;
    for (int f = 0; f < 2000 && played < queued; ++f) {
      // Frame times from 1/30 down to 1/119 s vary how much is consumed between two updates.
      Frame(1.0f / float(30 + rng() % 90));
      // Counted afresh each frame from the finished items, so no item is added twice.
      played = 0;
      for (size_t i = 0; i < ids.size(); ++i) {
        const int32_t now = Audio_GetStreamItemStatus(s, ids[i]);
        // PENDING 4 -> BUFFERING 3 -> BUFFERED 2 -> PLAYING 1 -> FINISHED 0.
        ASSERT_LE(now, last[i]) << "item " << i << " frame " << f;
        last[i] = now;
        if (now == AUDIO_ITEM_FINISHED) played += data[i].size();
      }
    }
    EXPECT_EQ(played, queued) << "round " << round;
    // The stream must let go of its items before this round's data goes out of scope. The object
    // itself stays in the fixture's list until TearDown.
    Audio_DestroyStream(s);
  }
}

TEST_F(StreamTest, ShortItemStartsOnceAllIsRead) {
  KZAUDIOSTREAM* s = Make(1, 1, 44100, 65536, 98304);
  // Half a second is 44100 bytes at this rate, ten times what is queued. The start time can never
  // be reached, so the stream has to start because nothing is left to read.
  Audio_SetStreamStartTime(s, 0.5f);
  std::vector<uint8_t> data(4410, 3);  // 0.05 s
  int64_t id;
  ASSERT_TRUE(Audio_QueueStreamData(s, data.data(), uint32_t(data.size()), &id));
  ASSERT_TRUE(Audio_StartStream(s));
  for (int f = 0; f < 5 && events.codes.empty(); ++f) Frame();
  ASSERT_EQ(events.codes, std::vector<int>{AUDIO_STREAM_STARTED});
}

TEST_F(StreamTest, PauseMarkHoldsDataUntilRemoved) {
  KZAUDIOSTREAM* s = Make(1, 1, 44100, 16384, 16384);
  // Each part is 8820 bytes, or 0.1 s, so the first one plays out well inside the 120 frames
  // allowed.
  std::vector<uint8_t> a(8820, 1), b(8820, 2);
  int64_t first, mark, second;
  ASSERT_TRUE(Audio_QueueStreamData(s, a.data(), uint32_t(a.size()), &first));
  ASSERT_TRUE(Audio_QueueStreamPause(s, &mark));
  ASSERT_TRUE(Audio_QueueStreamData(s, b.data(), uint32_t(b.size()), &second));
  ASSERT_TRUE(Audio_StartStream(s));
  for (int f = 0; f < 120 && events.codes.size() < 2; ++f) Frame();
  // Reaching the mark with the channel empty is reported as running dry, although more data is
  // queued behind it.
  EXPECT_EQ(events.codes, (std::vector<int>{AUDIO_STREAM_STARTED, AUDIO_STREAM_RAN_DRY}));
  EXPECT_EQ(Audio_GetStreamItemStatus(s, first), AUDIO_ITEM_FINISHED);
  // Read ahead, but nothing dealt behind the mark.
  for (int f = 0; f < 10; ++f) Frame();
  // BUFFERING together with an empty channel shows where the mark acts: the bytes may be read from
  // the source, but they are not passed on to the voice.
  EXPECT_EQ(Audio_GetStreamItemStatus(s, second), AUDIO_ITEM_BUFFERING);
  EXPECT_EQ(s->channels[0].queued, 0u);
  // Running dry at a mark is intended silence and must not count as an underrun.
  EXPECT_EQ(Audio_GetStreamStarveCount(s), 0u);
  EXPECT_TRUE(Audio_RemoveStreamItem(s, mark));
  for (int f = 0; f < 120 && events.codes.size() < 3; ++f) Frame();
  ASSERT_GE(events.codes.size(), 3u);
  // The stream had already started once, so going on after the mark reports RESUMED and not a
  // second STARTED.
  EXPECT_EQ(events.codes[2], AUDIO_STREAM_RESUMED);
  // An item being read or played cannot be removed.
  EXPECT_FALSE(Audio_RemoveStreamItem(s, second));
}

TEST_F(StreamTest, DebugLinesNameItemsAndChunks) {
  device.bytes.assign(20000, 1);
  KZAUDIOSTREAM* s = Make(1, 1, 44100, 16384, 98304);
  // The last two numbers are start and end offsets, not a start and a length: 100 to 4100 is the
  // 4000 bytes shown in the debug line.
  ASSERT_TRUE(Audio_QueueStreamFile(s, u"STRM:bed.bin", 100, 4100, nullptr));
  ASSERT_TRUE(Audio_QueueStreamPause(s, nullptr));
  ASSERT_TRUE(Audio_StartStream(s));
  std::vector<std::string> lines;
  // The lambda captures nothing, so it can serve as a plain callback; the vector travels through
  // the user pointer.
  auto collect = [](const char* text, void* user) { static_cast<std::vector<std::string>*>(user)->push_back(text); };
  Audio_FormatStreamDebug(s, collect, &lines);
  EXPECT_EQ(lines, (std::vector<std::string>{" : 0", "[   0] PENDING   FILE 'STRM:bed.bin'(100) 4000  D:0 S:0 P:0",
                                             "PAUSE"}));
  // Stops as soon as bytes have been counted as read, so the item is caught while it is still
  // buffering and before any of it has played.
  for (int f = 0; f < 10 && s->total_read == 0; ++f) {
    Frame();
    SettleRead(s);
  }
  Audio_CompleteStreamReads();
  lines.clear();
  Audio_FormatStreamDebug(s, collect, &lines);
  // Guards the lookups below. lines[1] is the file item and lines[3] the chunk waiting for channel
  // 0; the line between them is not checked.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "[   0] BUFFERING FILE 'STRM:bed.bin'(100) 4000  D:4000 S:0 P:0");
  EXPECT_EQ(lines[3], "[   0] ch0 4000");
}

TEST_F(StreamTest, PauseHoldsVoicesAndResumeReportsCode2) {
  KZAUDIOSTREAM* s = Make(1, 1, 44100, 65536, 98304);
  // One second of sound, so plenty is left when the stream starts and the pause cannot be mistaken
  // for the end of the data.
  std::vector<uint8_t> data(88200, 5);
  ASSERT_TRUE(Audio_QueueStreamData(s, data.data(), uint32_t(data.size()), nullptr));
  ASSERT_TRUE(Audio_StartStream(s));
  for (int f = 0; f < 20 && events.codes.empty(); ++f) Frame();
  ASSERT_EQ(events.codes, std::vector<int>{AUDIO_STREAM_STARTED});
  Audio_PauseStream(s);
  // The pause needs one frame to reach the voice. The queued amount is sampled only after it,
  // otherwise the last normal frame would change the number.
  Frame();
  EXPECT_EQ(Audio_GetVoicePitch(Audio_GetStreamVoices(s)), AUDIO_HELD_PITCH);
  const uint32_t queued = s->channels[0].queued;
  for (int f = 0; f < 5; ++f) Frame();
  EXPECT_EQ(s->channels[0].queued, queued) << "a held stream consumes nothing";
  Audio_ResumeStream(s);
  // Resuming also takes effect in the next update. It reports the same code as going on after a
  // pause mark.
  Frame();
  EXPECT_EQ(events.codes, (std::vector<int>{AUDIO_STREAM_STARTED, AUDIO_STREAM_RESUMED}));
}

TEST_F(StreamTest, FailedReadIsRetriedFromTheSameOffset) {
  device.bytes.assign(20000, 9);
  KZAUDIOSTREAM* s = Make(1, 1, 44100, 16384, 98304);
  ASSERT_TRUE(Audio_QueueStreamFile(s, u"STRM:bed.bin", 1000, 9000, nullptr));
  ASSERT_TRUE(Audio_StartStream(s));
  // Set before the first frame, so the very first read is the one that fails.
  device.fail_next = 1;
  for (int f = 0; f < 20 && s->total_read == 0; ++f) {
    Frame();
    SettleRead(s);
  }
  ASSERT_GE(device.offsets.size(), 2u);
  EXPECT_EQ(device.offsets[0], 1000u);
  // The same offset twice shows that the failed read was repeated and not skipped, which would
  // have lost its bytes.
  EXPECT_EQ(device.offsets[1], 1000u);
  // The range from 1000 to 9000 fits into one read of at most 8192 bytes. Exactly 8000 means that
  // the failed attempt was not counted.
  EXPECT_EQ(s->total_read, 8000u);
}

// xWMA chunk records: a header, the cumulative table, opaque packets.
std::vector<uint8_t> WmaRecord(uint32_t packets, uint32_t packet_size) {
  // 56 bytes of header, then 4 bytes of table and the packet itself for each packet, rounded up to
  // an even size. The filler 0xAB is not zero, so the packet bytes differ from the padding that
  // follows them in a slot.
  std::vector<uint8_t> r((56 + packets * (packet_size + 4) + 1) & ~1u, 0xAB);
  AUDIO_FORMAT_HEADER h{};
  h.format_hash = AUDIO_FORMAT_XWMA;
  h.channels = 1;
  h.block_align = packet_size;
  h.frame_factor = packets;
  h.sample_rate = 44100;
  h.same_format = 1;
  h.avg_bytes_per_sec = 4000;
  std::memcpy(r.data(), &h, sizeof h);
  for (uint32_t i = 0; i < packets; ++i) {
    // The table holds running totals, not sizes: the entries are 4096, 8192, 12288 and so on.
    const uint32_t c = (i + 1) * 4096;
    std::memcpy(r.data() + 56 + i * 4, &c, 4);
  }
  return r;
}

TEST_F(StreamTest, WmaRecordsFillSlotsAndDamagedOnesEndTheItem) {
  PlatformAudio_SetVoiceFactory(&voice_fixture::RecordingFactory);
  KZAUDIOSTREAM* s = Make(1, 9, 44100, 16384, 16384);
  Audio_SetStreamChunkSize(s, 2048);
  std::vector<uint8_t> good = WmaRecord(2, 400);  // 56 + 808 = 864 bytes
  int64_t id;
  ASSERT_TRUE(Audio_QueueStreamData(s, good.data(), uint32_t(good.size()), &id));
  ASSERT_TRUE(Audio_StartStream(s));
  for (int f = 0; f < 4; ++f) Frame();
  // The record has only 864 bytes, yet the slot counts in full as 2048; the loop below checks that
  // the rest is zero and not left over from earlier use.
  ASSERT_EQ(s->channels[0].queued, 2048u);
  EXPECT_EQ(std::memcmp(s->channels[0].buffer, good.data(), good.size()), 0);
  for (uint32_t i = uint32_t(good.size()); i < 2048; ++i) ASSERT_EQ(s->channels[0].buffer[i], 0) << i;

  struct CASE {
    const char* what;
    uint32_t packets, packet_size;
  } cases[] = {{"larger than the slot", 6, 400}, {"zero packet size", 2, 0}, {"no packets", 0, 400}};
  for (const CASE& c : cases) {
    KZAUDIOSTREAM* bad = Make(1, 9, 44100, 16384, 16384);
    Audio_SetStreamChunkSize(bad, 2048);
    // For the zero packet size the record is built with 400 first and its header field overwritten
    // afterwards. The length stays that of a good record, so only the header gives the damage
    // away.
    std::vector<uint8_t> rec = WmaRecord(c.packets, c.packet_size ? c.packet_size : 400);
    uint32_t zero = 0;
    if (!c.packet_size) std::memcpy(rec.data() + 8, &zero, 4);
    int64_t bid;
    ASSERT_TRUE(Audio_QueueStreamData(bad, rec.data(), uint32_t(rec.size()), &bid));
    ASSERT_TRUE(Audio_StartStream(bad));
    for (int f = 0; f < 4; ++f) Frame();
    // A damaged record must finish its item. If it stayed pending, everything queued behind it
    // would wait forever.
    EXPECT_EQ(Audio_GetStreamItemStatus(bad, bid), AUDIO_ITEM_FINISHED) << c.what;
    EXPECT_EQ(bad->channels[0].queued, 0u) << c.what;
    EXPECT_NE(std::string(Audio_GetStreamLastError()).find("xWMA"), std::string::npos) << c.what;
    // Ends the stream while rec, which it was queued from, still exists.
    Audio_DestroyStream(bad);
  }
}

// A file stream heard through the mixer for longer than one read request:
// the rendered level follows the file's rising envelope with no gap or
// repeat, and the stream never runs dry while data is left to read.
TEST_F(StreamTest, FileStreamIsHeardWholeThroughTheMixer) {
  const uint32_t rate = 24000, frames = rate * 3 / 2;  // 1.5 s, 72000 bytes
  device.bytes.resize(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    // The level climbs steadily from 0.1 to 0.9, so a repeated stretch shows up as a drop and a
    // gap as a quiet window.
    const double env = 0.1 + 0.8 * i / frames;
    const int16_t v = int16_t(std::lround(32767.0 * env * std::sin(2.0 * 3.14159265358979 * 300.0 * i / rate)));
    std::memcpy(device.bytes.data() + i * 2, &v, 2);
  }
  KZAUDIOSTREAM* s = Make(1, 1, rate, 16384, 32768);
  int64_t id;
  ASSERT_TRUE(Audio_QueueStreamFile(s, u"STRM:music.bin", 0, device.bytes.size(), &id));
  ASSERT_TRUE(Audio_StartStream(s));
  Audio_SetVoiceVolume(Audio_GetStreamVoices(s), 1.0f);
  std::vector<float> left;
  // 150 frames are 2.5 s, which leaves a second beyond the file's 1.5 s for starting and draining.
  for (int f = 0; f < 150; ++f) {
    std::vector<float> out = Frame();
    // The mix is interleaved stereo, so every second value belongs to the left channel.
    for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
    SettleRead(s);
  }
  EXPECT_GT(s->total_read, 16384u / 2) << "more than one read request";
  // A read carries at most 8192 bytes, so the 72000 bytes need at least nine of them, and every
  // join between two reads is part of what is heard.
  EXPECT_EQ(s->total_read, device.bytes.size());
  EXPECT_EQ(Audio_GetStreamStarveCount(s), 0u);
  EXPECT_EQ(Audio_GetStreamItemStatus(s, id), AUDIO_ITEM_FINISHED);
  // Windows of 50 ms from the first sound: the level rises window by window.
  size_t start = 0;
  while (start < left.size() && std::fabs(left[start]) < 1e-4f) ++start;
  ASSERT_LT(start, left.size());
  // A window is 2400 samples, which holds 15 whole periods of the 300 Hz tone. Its level therefore
  // depends on the envelope and not on the phase where the window begins. 26 windows end before
  // the file does.
  const size_t window = PLATFORM_AUDIO_MIX_RATE / 20, count = 26;  // 1.3 s
  ASSERT_GT(left.size(), start + window * count);
  double previous = 0;
  for (size_t w = 0; w < count; ++w) {
    double sum = 0;
    for (size_t i = 0; i < window; ++i) sum += double(left[start + w * window + i]) * left[start + w * window + i];
    const double rms = std::sqrt(sum / window);
    // The envelope grows by about 0.027 from window to window; the factor allows 2 percent of
    // slack for resampling.
    EXPECT_GT(rms, previous * 0.98) << "window " << w;
    previous = rms;
  }
}

// A two-channel file interleaved in 4096-byte blocks plays through with
// both voices in step: no underrun while data is left, every byte played.
TEST_F(StreamTest, InterleavedStereoFilePlaysInStep) {
  const uint32_t rate = 24000, block = 4096, rounds = 14;  // 57344 bytes, about 1.2 s
  // Each round holds one block per channel, so the file is twice as long as the bytes of a single
  // channel: 114688.
  device.bytes.resize(size_t(rounds) * 2 * block);
  for (uint32_t r = 0; r < rounds; ++r)
    for (uint32_t c = 0; c < 2; ++c)
      for (uint32_t i = 0; i < block / 2; ++i) {
        // Counts on across the rounds, so each channel's sine continues smoothly from one of its
        // blocks to the next.
        const uint32_t frame = r * (block / 2) + i;
        const int16_t v = int16_t(std::lround((c ? 12000.0 : 8000.0) * std::sin(0.05 * frame)));
        // Block c of round r starts at (2r + c) x 4096; the second channel's second block, for
        // example, starts at 12288.
        std::memcpy(device.bytes.data() + (size_t(r) * 2 + c) * block + i * 2, &v, 2);
      }
  KZAUDIOSTREAM* s = Make(2, 1, rate, 32768, 32768, block);
  int64_t id;
  ASSERT_TRUE(Audio_QueueStreamFile(s, u"STRM:stereo.bin", 0, device.bytes.size(), &id));
  ASSERT_TRUE(Audio_StartStream(s));
  Audio_SetVoiceVolume(Audio_GetStreamVoices(s), 1.0f);
  double energy = 0;
  for (int f = 0; f < 150 && Audio_GetStreamItemStatus(s, id) != AUDIO_ITEM_FINISHED; ++f) {
    // Summed over both output channels; the check at the end only rules out a stream that finishes
    // in silence.
    for (float v : Frame()) energy += double(v) * v;
    SettleRead(s);
  }
  EXPECT_EQ(Audio_GetStreamItemStatus(s, id), AUDIO_ITEM_FINISHED);
  // With both channels fed by the same reads, an uneven deal would let one voice run out early and
  // be counted here.
  EXPECT_EQ(Audio_GetStreamStarveCount(s), 0u);
  EXPECT_EQ(s->total_read, device.bytes.size());
  EXPECT_GT(energy, 1.0);
}

}  // namespace
