/*
 * Checks zlib decompression against input compressed with zlib itself or with the LZ encoder, so
 * expected output is known byte for byte. Data makes a repeatable buffer, Deflate compresses it,
 * and the result goes through whole-block, in-place, step-by-step or callback-fed inflation. The
 * callback path runs through InflateStream, which wires Read to a READER cursor over the stored
 * bytes. Failure cases damage one thing at a time in a stream that was valid before.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/codec/zlib_stream.h"
#include "tools/lz/lz_encoder.h"

namespace zlib_stream_test {

// Runs of seven equal bytes stepping from 0 to 49 compress well, while noise of up to 199 on about
// a quarter of the bytes keeps literals in the stream. The largest sum is 49 + 199 = 248, so the
// cast loses nothing. A fixed seed gives the same bytes on each run.
std::vector<uint8_t> Data(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>((i / 7) % 50 + (rng() % 4 == 0 ? rng() % 200 : 0));
  return v;
}

// Positive window_bits from 9 to 15 make zlib write its two-byte header and Adler-32 trailer
// around the data. Sizing the output by deflateBound is what lets one Z_FINISH call reach
// Z_STREAM_END.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data, int window_bits) {
  z_stream s{};
  EXPECT_EQ(deflateInit2(&s, 6, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::vector<uint8_t> out(deflateBound(&s, data.size()));
  s.next_in = const_cast<Bytef*>(data.data());
  s.avail_in = static_cast<uInt>(data.size());
  s.next_out = out.data();
  s.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

struct READER {
  const uint8_t* data;
  uint32_t left;
  uint32_t reads;
};

// All or nothing: asking for more than is left returns 0 and consumes nothing. The call is counted
// before that test, so a count of zero proves the callback was not reached at all.
int Read(void* context, void* buffer, uint32_t count) {
  READER* r = static_cast<READER*>(context);
  ++r->reads;
  if (count > r->left) return 0;
  std::memcpy(buffer, r->data, count);
  r->data += count;
  r->left -= count;
  return 1;
}

uint32_t InflateStream(const std::vector<uint8_t>& stored, std::vector<uint8_t>* out,
                       uint32_t capacity, uint32_t work_size, uint32_t* reads = nullptr) {
  READER r{stored.data(), static_cast<uint32_t>(stored.size()), 0};
  std::vector<uint8_t> work(work_size);
  // Zero-filling the whole capacity keeps bytes of an earlier call from passing a later
  // comparison.
  out->assign(capacity, 0);
  uint32_t n = File_InflateStream(Read, &r, out->data(), capacity,
                                  static_cast<uint32_t>(stored.size()), work.data(), work_size);
  if (reads) *reads = r.reads;
  return n;
}

// A header is valid when cmf * 256 + flg divides by 31, the method nibble is 8 and no preset
// dictionary is asked for. 0x789C is 30876 = 31 * 996, while 0x789D leaves 1. 0x78BB and 0x7918
// both divide by 31, but the first has the dictionary bit 0x20 set and the second names method 9.
TEST(ZlibStream, RecognisesHeaders) {
  struct {
    uint8_t cmf, flg;
    int ok;
  } cases[] = {{0x78, 0x9C, 1}, {0x78, 0xDA, 1}, {0x78, 0x01, 1},
               {0x78, 0x9D, 0}, {0x78, 0xBB, 0}, {0x79, 0x18, 0}};
  for (auto& c : cases) EXPECT_EQ(File_IsZlibHeader(c.cmf, c.flg), c.ok) << int(c.cmf) << " " << int(c.flg);
}

TEST(ZlibStream, ArenaRoundsAndRefuses) {
  alignas(16) uint8_t bytes[64];
  FILE_ARENA arena;
  File_ArenaInit(&arena, bytes, sizeof(bytes));
  void* a = File_ArenaAlloc(&arena, 1, 3);
  void* b = File_ArenaAlloc(&arena, 2, 8);
  EXPECT_EQ(a, bytes);
  EXPECT_EQ(b, bytes + 16);
  // The 3-byte request was rounded up to 16 and the next took 2 * 8 = 16, so 32 of the 64 bytes
  // remain and 33 is one too many.
  EXPECT_EQ(File_ArenaAlloc(&arena, 1, 33), nullptr);
  EXPECT_EQ(File_ArenaAlloc(&arena, 0x10000, 0x10000), nullptr);  // no 32-bit wrap
}

TEST(ZlibStream, InflateBlockApartAndInPlace) {
  std::vector<uint8_t> data = Data(200000, 1);
  std::vector<uint8_t> z = Deflate(data, 15);
  std::vector<uint8_t> out(200000);
  // The length goes in as the room available and comes out as the bytes produced, so it is set
  // again before each call.
  uint32_t length = 200000;
  ASSERT_TRUE(File_InflateBlock(out.data(), &length, z.data(), static_cast<uint32_t>(z.size())));
  EXPECT_EQ(length, 200000u);
  EXPECT_EQ(out, data);
  // Too little room fails and leaves the length alone.
  length = 1000;
  EXPECT_FALSE(File_InflateBlock(out.data(), &length, z.data(), static_cast<uint32_t>(z.size())));
  EXPECT_EQ(length, 1000u);

  // In place: the stream lies in the last part of the destination buffer.
  LZ_ENCODED_BLOCK b;
  ASSERT_TRUE(LzEncoder_EncodeZlibBlock(data.data(), 200000, 9, &b));
  // The extra bytes keep the write position from overtaking compressed input not yet read. The
  // stream must end flush with the buffer for that margin to count, and the 16 bytes ahead of it
  // in the encoded block are left out.
  std::vector<uint8_t> place(200000 + b.extra);
  const size_t stream = b.bytes.size() - 16;
  std::memcpy(place.data() + place.size() - stream, b.bytes.data() + 16, stream);
  length = 200000;
  ASSERT_TRUE(File_InflateBlock(place.data(), &length, place.data() + place.size() - stream,
                                static_cast<uint32_t>(stream)));
  EXPECT_EQ(length, 200000u);
  EXPECT_EQ(0, std::memcmp(place.data(), data.data(), 200000));

  // A damaged stream (Adler-32) fails both ways.
  z.back() ^= 1;
  length = 200000;
  EXPECT_FALSE(File_InflateBuffer(out.data(), &length, z.data(), static_cast<uint32_t>(z.size())));
  EXPECT_FALSE(File_InflateInPlace(out.data(), &length, z.data(), static_cast<uint32_t>(z.size())));
  EXPECT_EQ(length, 200000u);
}

TEST(ZlibStream, IncrementalStreamReportsEnd) {
  std::vector<uint8_t> data = Data(100000, 2);
  std::vector<uint8_t> z = Deflate(data, 15);
  auto s = std::make_unique<KZINFLATESTREAM>();
  std::vector<uint8_t> out(100000);
  ASSERT_TRUE(s->Init(out.data(), 4096, z.data(), 1000));
  size_t fed = 1000, produced = 0;
  // The bound turns a Step that never finishes into a failed expectation instead of a hang.
  for (int guard = 0; guard < 10000; ++guard) {
    // The argument says whether input remains beyond what was already handed over; it turns false
    // once the last piece is in.
    if (!s->Step(fed < z.size())) break;
    if (s->stream.avail_in == 0 && fed < z.size()) {
      uint32_t n = static_cast<uint32_t>(std::min<size_t>(1000, z.size() - fed));
      s->SetInput(z.data() + fed, n);
      fed += n;
    }
    if (s->stream.avail_out == 0) {
      produced += 4096;
      s->SetOutput(out.data() + produced, static_cast<uint32_t>(std::min<size_t>(4096, 100000 - produced)));
    }
  }
  // The loop leaves on any false from Step, so the result is what tells a proper end from an
  // error.
  EXPECT_EQ(s->result, Z_STREAM_END);
  EXPECT_EQ(s->stream.total_out, 100000u);
  EXPECT_TRUE(s->End(0));
  EXPECT_EQ(out, data);
}

TEST(ZlibStream, InflateStreamBareAndTagged) {
  std::vector<uint8_t> data = Data(150000, 3);
  std::vector<uint8_t> bare = Deflate(data, 15);
  LZ_ENCODED_BLOCK tagged;
  ASSERT_TRUE(LzEncoder_EncodeZlibBlock(data.data(), 150000, 6, &tagged));
  std::vector<uint8_t> a, b;
  const uint32_t work = KZINFLATE_STREAM_MIN_WORK + 4096;
  EXPECT_EQ(InflateStream(bare, &a, 150000, work), 150000u);
  EXPECT_EQ(InflateStream(tagged.bytes, &b, 150000, work), 150000u);
  EXPECT_EQ(a, data);
  EXPECT_EQ(b, data);
  // Smaller windows (CINFO below 7) take less of the arena.
  EXPECT_EQ(InflateStream(Deflate(data, 9), &a, 150000, work), 150000u);
  EXPECT_EQ(a, data);

  uint32_t reads = 0;
  // With a work area of exactly the minimum, this stream is refused before anything is read.
  EXPECT_EQ(InflateStream(bare, &a, 150000, KZINFLATE_STREAM_MIN_WORK, &reads), 0u);
  EXPECT_EQ(reads, 0u);
  // Output larger than the destination: the bytes that fit arrive, but the
  // block is a failure.
  EXPECT_EQ(InflateStream(bare, &a, 100000, work), 0u);
  EXPECT_EQ(0, std::memcmp(a.data(), data.data(), 100000));
  // Damage, truncation and a tagged size the stream does not reach.
  std::vector<uint8_t> bad = bare;
  // The second last byte belongs to the four-byte Adler-32, so the data still inflates and just
  // the checksum disagrees.
  bad[bad.size() - 2] ^= 0x10;
  EXPECT_EQ(InflateStream(bad, &a, 150000, work), 0u);
  bad.assign(bare.begin(), bare.end() - 3);
  EXPECT_EQ(InflateStream(bad, &a, 150000, work), 0u);
  bad = tagged.bytes;
  bad[7] += 1;
  // Room for 160000 bytes rules out a lack of space for the 150000 the stream yields.
  EXPECT_EQ(InflateStream(bad, &a, 160000, work), 0u);
  bad = tagged.bytes;
  bad[0] = 'X';
  EXPECT_EQ(InflateStream(bad, &a, 150000, work), 0u);
}

}  // namespace zlib_stream_test
