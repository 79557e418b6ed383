// The container reader: header checks, the chunk chain and its ring, frame
// descriptors handed out in place, looping, and the damaged and failing
// files (states 6, 7 and 8), from memory and from a file on its thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "audio/movie/movie_reader.h"
#include "engine/file/file_device.h"
#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"

namespace movie_reader_test {

// A device holding one file in memory that can fail its reads.
class MOVIE_BYTES_DEVICE : public KZFILEDEVICE {
 public:
  using KZFILEDEVICE::OpenForRead;
  using KZFILEDEVICE::Read;
  // The name is hashed with its colon, five characters in all. Paths starting with it reach this
  // device.
  MOVIE_BYTES_DEVICE() { SetNameHash(Util_HashWideString(u"MOVT:", 5)); }
  std::vector<uint8_t> bytes;
  // Atomic because the reads happen on the file thread while the test sets the flag and looks at
  // the count.
  std::atomic<int> fail{0};
  std::atomic<int> reads{0};
  std::vector<uint64_t> offsets;  // looked at once the reads are done

 protected:
  int DoOpenForRead(KZFILEHANDLE* handle, const char16_t* path) override {
    // The path arrives without the device name. Any other file counts as missing.
    if (std::u16string(path) != u"a.mov") return 0;
    handle->mode = KZFILEHANDLE_MODE_READ;
    handle->device = this;
    handle->size = bytes.size();
    return 1;
  }
  int DoClose(KZFILEHANDLE*) override { return 1; }
  int DoRead(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) override {
    // Noted before the checks, so failed reads appear in the offsets and in the count as well.
    offsets.push_back(offset);
    ++reads;
    // A read that goes past the end fails as a whole and copies nothing; there are no partial
    // reads.
    if (fail.load() || offset + count > bytes.size()) {
      SetHandleError(handle, "MOVT read failed");
      return 0;
    }
    std::memcpy(buffer, bytes.data() + offset, count);
    return 1;
  }
};

// Copies bytes instead of storing through a cast pointer, so `at` needs no alignment. The four
// bytes must already exist in the vector.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

// Chunks of frames {video bytes, audio bytes}; byte values name the frame.
std::vector<uint8_t> Movie(const std::vector<std::vector<std::pair<uint32_t, uint32_t>>>& chunks) {
  std::vector<std::vector<uint8_t>> bodies;
  uint32_t frames = 0;
  for (const auto& c : chunks) {
    // A chunk starts with the size of the next chunk and its own frame count, 8 bytes together,
    // followed by 12 bytes per frame: video size, audio size and offset.
    std::vector<uint8_t> b(8 + 12 * c.size());
    Put32(b, 4, uint32_t(c.size()));
    for (size_t i = 0; i < c.size(); ++i) {
      Put32(b, 8 + 12 * i, c[i].first);
      Put32(b, 12 + 12 * i, c[i].second);
      // Offsets count from the start of the chunk. For frames {10, 0}, {0, 6} and {7, 3} the index
      // ends at 8 + 36 = 44, so they lie at 44, 54 and 60.
      Put32(b, 16 + 12 * i, uint32_t(b.size()));
      // Audio follows its video without a gap, and both carry the frame's number. The numbering
      // runs on across chunks.
      b.insert(b.end(), c[i].first + c[i].second, uint8_t(frames++));
    }
    bodies.push_back(b);
  }
  uint32_t largest = 0;
  for (size_t i = 0; i < bodies.size(); ++i) {
    // Needs a second pass, because a chunk names the size of its successor, which is known only
    // once all bodies are built. The last chunk names 0.
    Put32(bodies[i], 0, i + 1 < bodies.size() ? uint32_t(bodies[i + 1].size()) : 0);
    largest = std::max(largest, uint32_t(bodies[i].size()));
  }
  MOVIE_HEADER h{};
  h.version = 2;
  h.width = 32;
  h.height = 16;
  h.frame_count = frames;
  h.rate_numerator = 30;
  h.rate_denominator = 1;
  h.largest_chunk = largest;
  h.first_chunk = uint32_t(bodies[0].size());
  std::vector<uint8_t> file(sizeof(h));
  std::memcpy(file.data(), &h, sizeof(h));
  for (const auto& b : bodies) file.insert(file.end(), b.begin(), b.end());
  return file;
}

// The reference points into the vector's storage and is no longer valid once the vector is
// resized.
MOVIE_HEADER& HeaderOf(std::vector<uint8_t>& file) { return *reinterpret_cast<MOVIE_HEADER*>(file.data()); }

// Steps a reader until its state leaves `from` (file reads take a moment).
int32_t StepPast(MOVIE_READER& r, int32_t from) {
  // After five seconds the old state is returned, so a read that never finishes fails the caller's
  // check instead of hanging.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int32_t s = r.Step();
  while (s == from && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s = r.Step();
  }
  return s;
}

TEST(MOVIE_READER_TEST, HeaderChecks) {
  struct CASE {
    const char* name;
    void (*edit)(MOVIE_HEADER&);
    int32_t state;
  };
  const CASE cases[] = {
      {"version in 16 bits, byte 2 set", [](MOVIE_HEADER& h) { h.vertical_range = 1; }, 3},
      {"version 3", [](MOVIE_HEADER& h) { h.version = 3; }, 8},
      {"width not a multiple of 16", [](MOVIE_HEADER& h) { h.width = 40; }, 8},
      {"height past 4096", [](MOVIE_HEADER& h) { h.height = 4112; }, 8},
      {"no frames", [](MOVIE_HEADER& h) { h.frame_count = 0; }, 8},
      {"rate denominator 0", [](MOVIE_HEADER& h) { h.rate_denominator = 0; }, 8},
      {"first chunk above the largest", [](MOVIE_HEADER& h) { h.largest_chunk = h.first_chunk - 1; }, 8},
  };
  for (const CASE& c : cases) {
    // Built anew for each case, so that one edit does not carry over into the next.
    std::vector<uint8_t> file = Movie({{{10, 0}, {10, 4}}});
    c.edit(HeaderOf(file));
    MOVIE_READER r;
    r.OpenMemory(file.data(), uint32_t(file.size()));
    // The first step gives 2 even for a bad header; the fields are judged in the second.
    EXPECT_EQ(r.Step(), 2) << c.name;
    EXPECT_EQ(r.Step(), c.state) << c.name;
  }
  std::vector<uint8_t> only_header = Movie({{{10, 0}}});
  // Leaves a valid header with no chunk behind it, which is refused in the first step already.
  only_header.resize(4096);
  MOVIE_READER r;
  r.OpenMemory(only_header.data(), 4096);
  EXPECT_EQ(r.Step(), 8);
}

TEST(MOVIE_READER_TEST, OneChunkPlaysThroughThenLoopsFromTheFirstChunk) {
  std::vector<uint8_t> file = Movie({{{10, 0}, {0, 6}, {7, 3}}});
  for (int loop : {0, 1}) {
    MOVIE_READER r;
    r.OpenMemory(file.data(), uint32_t(file.size()));
    r.Step();
    ASSERT_EQ(r.Step(), 3);
    r.StartStreaming(loop);
    EXPECT_EQ(r.Step(), 5);
    const MOVIE_FRAME_DESC* f = r.NextFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->number, 0u);
    EXPECT_EQ(f->video_bytes, 10u);
    // A part of zero bytes is handed out as a null pointer, not as a pointer to nothing; the next
    // frame shows the same for video.
    EXPECT_EQ(f->audio, nullptr);
    f = r.NextFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->video, nullptr);
    EXPECT_EQ(f->audio_bytes, 6u);
    EXPECT_EQ(f->audio[0], 1);
    f = r.NextFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->audio, f->video + 7);
    if (!loop) {
      EXPECT_EQ(r.NextFrame(), nullptr);
      EXPECT_EQ(r.GetState(), 6);
      continue;
    }
    // Looping: the first chunk comes again from byte 4096.
    EXPECT_EQ(r.NextFrame(), nullptr);
    // A null frame is not the end when looping: the reader needs further steps to bring the chunk
    // back.
    r.Step();
    r.Step();
    f = r.NextFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->number, 0u);
    EXPECT_EQ(f->video[0], 0);
    // The pointer leads into the caller's image itself: 4096 for the header, 8 for the chunk's
    // head and 3 x 12 = 36 for its index.
    EXPECT_EQ(f->video, file.data() + 4096 + 8 + 36);
  }
}

TEST(MOVIE_READER_TEST, DamagedChunksEndInError) {
  // A chunk naming a next chunk larger than the header's largest (the ring
  // slots' size) is refused before anything is put into a slot.
  std::vector<uint8_t> big = Movie({{{10, 0}}, {{10, 0}}});
  // The first field of the first chunk is the size of the next one.
  Put32(big, 4096, HeaderOf(big).largest_chunk + 1);
  // An index entry whose bytes run past its chunk.
  std::vector<uint8_t> entry = Movie({{{10, 0}, {10, 0}}});
  // Past the chunk's head and the first entry, 8 bytes into the second: its offset field.
  Put32(entry, 4096 + 8 + 12 + 8, 1000);
  // More entries than the chunk holds.
  std::vector<uint8_t> count = Movie({{{10, 0}}});
  Put32(count, 4096 + 4, 100000);
  for (std::vector<uint8_t>* file : {&big, &entry, &count}) {
    MOVIE_READER r;
    r.OpenMemory(file->data(), uint32_t(file->size()));
    r.Step();
    ASSERT_EQ(r.Step(), 3);
    r.StartStreaming(0);
    int32_t s = 0;
    // Damage may be found by Step or by NextFrame, so each round does both and reads the state
    // afterwards.
    for (int i = 0; i < 4; ++i) {
      s = r.Step();
      while (r.NextFrame()) {
      }
      s = r.GetState();
    }
    EXPECT_EQ(s, 8);
  }
  // Entry counts that end before the header's frame count.
  std::vector<uint8_t> short_count = Movie({{{10, 0}, {10, 0}}});
  // The index holds two frames and the header promises three. Both are handed out, and asking for
  // the third ends in 8, not in the normal end 6.
  HeaderOf(short_count).frame_count = 3;
  MOVIE_READER r;
  r.OpenMemory(short_count.data(), uint32_t(short_count.size()));
  r.Step();
  r.Step();
  r.StartStreaming(0);
  r.Step();
  r.Step();
  EXPECT_NE(r.NextFrame(), nullptr);
  EXPECT_NE(r.NextFrame(), nullptr);
  EXPECT_EQ(r.NextFrame(), nullptr);
  EXPECT_EQ(r.GetState(), 8);
}

class MovieFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&device)); }
  void TearDown() override { File_GetFileSystem().UnregisterDevice(&device); }
  MOVIE_BYTES_DEVICE device;
};

TEST_F(MovieFileTest, MissingFileIsState7) {
  MOVIE_READER r;
  // Unlike a damaged file, a missing one is known at once: the open itself fails, and stepping
  // does not change the state.
  EXPECT_FALSE(r.OpenFile(u"MOVT:b.mov", Main_GetMainHeap()));
  EXPECT_EQ(r.GetState(), 7);
  EXPECT_EQ(r.Step(), 7);
}

TEST_F(MovieFileTest, ChunksStreamThroughTheRingAndAFullRingWaits) {
  std::vector<std::vector<std::pair<uint32_t, uint32_t>>> chunks;
  for (int i = 0; i < 7; ++i) chunks.push_back({{20, 4}, {30, 0}});
  device.bytes = Movie(chunks);
  MOVIE_READER r;
  ASSERT_TRUE(r.OpenFile(u"MOVT:a.mov", Main_GetMainHeap()));
  EXPECT_EQ(r.Step(), 2);
  ASSERT_EQ(StepPast(r, 2), 3);
  r.StartStreaming(0);
  // Nothing consumed: the first chunk and three more fill the four slots.
  for (int i = 0; i < 40; ++i) StepPast(r, 4), std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // One read for the header and four for the chunks. A fifth chunk would have to overwrite a slot
  // whose frames were not taken yet.
  EXPECT_EQ(device.reads.load(), 1 + 4);
  uint32_t n = 0;
  for (int i = 0; i < 400 && r.GetState() == 5; ++i) {
    // Taking all the frames of a chunk is what frees its slot for the next read.
    while (const MOVIE_FRAME_DESC* f = r.NextFrame()) {
      ASSERT_EQ(f->number, n);
      ASSERT_EQ(f->video[0], uint8_t(n));  // the bytes of this frame, in place
      ++n;
    }
    r.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Seven chunks of two frames each, so every slot has been used again at least once apart from
  // the last.
  EXPECT_EQ(n, 14u);
  EXPECT_EQ(r.GetState(), 6);
}

TEST_F(MovieFileTest, ALoopingFileReadsItsFirstChunkAgainFromByte4096) {
  device.bytes = Movie({{{10, 0}, {12, 2}}});
  MOVIE_READER r;
  ASSERT_TRUE(r.OpenFile(u"MOVT:a.mov", Main_GetMainHeap()));
  r.Step();
  ASSERT_EQ(StepPast(r, 2), 3);
  r.StartStreaming(1);
  std::vector<uint32_t> numbers;
  for (int i = 0; i < 400 && numbers.size() < 7; ++i) {
    while (const MOVIE_FRAME_DESC* f = r.NextFrame()) numbers.push_back(f->number);
    r.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The offsets are a plain vector filled on the file thread, so the reader is stopped before they
  // are looked at.
  r.Reset();
  EXPECT_EQ((std::vector<uint32_t>(numbers.begin(), numbers.begin() + 5)), (std::vector<uint32_t>{0, 1, 0, 1, 0}));
  // Seven frames out of a chunk of two need the chunk four times, so at least three reads at its
  // position are certain.
  EXPECT_GE(std::count(device.offsets.begin(), device.offsets.end(), 4096u), 3);
}

TEST_F(MovieFileTest, FailedOrShortReadsEndTheMovie) {
  for (int mode : {0, 1}) {
    std::vector<std::vector<std::pair<uint32_t, uint32_t>>> chunks(3, {{20, 0}});
    device.bytes = Movie(chunks);
    // The device is shared by both passes, so the flag of the first has to be cleared for the
    // second.
    device.fail = 0;
    // The last chunk's read now passes the end of the bytes and fails in DoRead, after the earlier
    // chunks were read normally.
    if (mode == 1) device.bytes.resize(device.bytes.size() - 5);  // the last chunk is short
    MOVIE_READER r;
    ASSERT_TRUE(r.OpenFile(u"MOVT:a.mov", Main_GetMainHeap()));
    r.Step();
    ASSERT_EQ(StepPast(r, 2), 3);
    // Set once the header is in, so the reads of the chunks are the ones that fail.
    if (mode == 0) device.fail = 1;
    r.StartStreaming(0);
    uint32_t frames = 0;
    for (int i = 0; i < 400 && (r.GetState() == 4 || r.GetState() == 5); ++i) {
      while (const MOVIE_FRAME_DESC* f = r.NextFrame()) {
        EXPECT_EQ(f->video[0], uint8_t(frames));  // never stale bytes
        ++frames;
      }
      r.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A failed read ends the movie in 6, the same state as a normal end; 8 is kept for damaged
    // contents.
    EXPECT_EQ(r.GetState(), 6) << mode;
    EXPECT_LT(frames, 3u) << mode;
  }
}

}  // namespace movie_reader_test
