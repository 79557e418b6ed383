#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "league/game_mode/state/bit_stream.h"

namespace bit_stream_test {

// The model: one bool per bit, most significant first, packed into bytes
// with the last partial byte padded with zeros.
struct BIT_LIST {
  std::vector<bool> bits;
  void Append(int32_t n, uint64_t value) {
    for (int32_t i = n - 1; i >= 0; --i) bits.push_back(((value >> i) & 1) != 0);
  }
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out((bits.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits.size(); ++i)
      if (bits[i]) out[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
    return out;
  }
};

struct FIELD {
  int32_t n;
  uint64_t value;  // may carry bits above n, which must be dropped
};

std::vector<FIELD> RandomFields(uint32_t seed, int32_t count) {
  std::mt19937_64 rng(seed);
  std::vector<FIELD> fields;
  for (int32_t i = 0; i < count; ++i) fields.push_back({static_cast<int32_t>(rng() % 32) + 1, rng()});
  return fields;
}

uint64_t Low(const FIELD& f) { return f.value & ((uint64_t{1} << f.n) - 1); }

TEST(BitStream, KnownBytes) {
  uint8_t buf[8] = {};
  BIT_STREAM w = GameMode_MakeWriteStream(buf, 8, nullptr, nullptr);
  w.WriteBits(3, 0b101);
  w.WriteBits(5, 0b00001);
  EXPECT_EQ(w.write_count, 1);
  EXPECT_EQ(buf[0], 0xA1);
  w.WriteBits(32, 0x12345678);
  EXPECT_EQ(w.Finish(), 5);
  EXPECT_EQ(std::vector<uint8_t>(buf, buf + 5), (std::vector<uint8_t>{0xA1, 0x12, 0x34, 0x56, 0x78}));
  // Nothing pending: Finish stores nothing.
  buf[5] = 0xEE;
  EXPECT_EQ(w.Finish(), 5);
  EXPECT_EQ(buf[5], 0xEE);
  EXPECT_EQ(w.finished, 0);

  BIT_STREAM r = GameMode_MakeReadStream(buf, 5, nullptr, nullptr);
  EXPECT_EQ(r.ReadBits(3), 5u);
  EXPECT_EQ(r.ReadBits(5), 1u);
  EXPECT_EQ(r.ReadBits(32), 0x12345678u);
}

TEST(BitStream, FinishPadsThePendingBits) {
  uint8_t buf[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  BIT_STREAM w = GameMode_MakeWriteStream(buf, 4, nullptr, nullptr);
  w.WriteBits(8, 0x11);
  w.WriteBits(3, 0b101);
  EXPECT_EQ(w.write_count, 1);
  EXPECT_EQ(w.Finish(), 2);
  EXPECT_EQ(buf[1], 0xA0);
  EXPECT_EQ(w.finished, 1);
  EXPECT_EQ(w.write_bit_count, 0);
}

struct SINK {
  std::vector<uint8_t> out;
  int32_t calls = 0;
  int32_t keep = 0;  // bytes left unconsumed per call
};

int32_t Drain(uint8_t* buffer, int32_t count, void* arg) {
  SINK* s = static_cast<SINK*>(arg);
  ++s->calls;
  const int32_t e = count > s->keep ? count - s->keep : count;
  s->out.insert(s->out.end(), buffer, buffer + e);
  return e;
}

struct SOURCE {
  std::vector<uint8_t> data;
  size_t at = 0;
  int32_t calls = 0;
  int32_t chunk = 0;  // at most this many bytes per call (0: as many as fit)
};

int32_t Fill(uint8_t* buffer, int32_t size, void* arg) {
  SOURCE* s = static_cast<SOURCE*>(arg);
  ++s->calls;
  size_t n = std::min<size_t>(static_cast<size_t>(size), s->data.size() - s->at);
  if (s->chunk > 0) n = std::min<size_t>(n, static_cast<size_t>(s->chunk));
  std::memcpy(buffer, s->data.data() + s->at, n);
  s->at += n;
  return static_cast<int32_t>(n);
}

TEST(BitStream, CallbacksComeOnlyWhenAByteHasNoRoom) {
  uint8_t buf[4] = {};
  SINK sink;
  BIT_STREAM w = GameMode_MakeWriteStream(buf, 4, Drain, &sink);
  w.WriteBits(32, 0xDEADBEEF);
  EXPECT_EQ(w.Finish(), 4);
  EXPECT_EQ(sink.calls, 0);  // exactly filled
  w.WriteBits(8, 0x42);
  EXPECT_EQ(sink.calls, 1);
  EXPECT_EQ(sink.out, (std::vector<uint8_t>{0xDE, 0xAD, 0xBE, 0xEF}));
  EXPECT_EQ(w.write_count, 1);
  EXPECT_EQ(buf[0], 0x42);

  uint8_t in[2] = {0xAB, 0xCD};
  SOURCE source;
  source.data = {0x77};
  BIT_STREAM r = GameMode_MakeReadStream(in, 2, Fill, &source);
  EXPECT_EQ(r.ReadBits(16), 0xABCDu);
  EXPECT_EQ(source.calls, 0);  // the last byte is read without asking
  EXPECT_EQ(r.ReadBits(8), 0x77u);
  EXPECT_EQ(source.calls, 1);
}

TEST(BitStream, FullBufferWithoutCallbackStaysInside) {
  // A buffer inside a larger one: nothing may land on the guard bytes.
  uint8_t outer[8];
  std::memset(outer, 0x5A, sizeof outer);
  BIT_STREAM w = GameMode_MakeWriteStream(outer + 2, 3, nullptr, nullptr);
  for (int32_t i = 0; i < 5; ++i) w.WriteBits(8, 0x10 + i);
  w.WriteBits(3, 7);
  EXPECT_EQ(w.Finish(), 3);
  EXPECT_EQ(std::vector<uint8_t>(outer, outer + 8),
            (std::vector<uint8_t>{0x5A, 0x5A, 0x10, 0x11, 0x12, 0x5A, 0x5A, 0x5A}));

  // Reading past the data without a refill reads zero bits.
  const uint8_t data[1] = {0xFF};
  BIT_STREAM r = GameMode_MakeReadStream(data, 1, nullptr, nullptr);
  EXPECT_EQ(r.ReadBits(4), 0xFu);
  EXPECT_EQ(r.ReadBits(12), 0xF00u);
  EXPECT_EQ(r.ReadBits(32), 0u);
}

// Random widths 1-32 against the bit list, into one large buffer and through
// small buffers drained and refilled by callbacks (fully or in part).
TEST(BitStream, RandomFieldsMatchTheBitList) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<FIELD> fields = RandomFields(seed, 3000);
    BIT_LIST model;
    for (const FIELD& f : fields) model.Append(f.n, f.value);
    const std::vector<uint8_t> expected = model.Bytes();

    std::vector<uint8_t> big(expected.size() + 4, 0);
    BIT_STREAM w = GameMode_MakeWriteStream(big.data(), static_cast<int32_t>(big.size()), nullptr, nullptr);
    for (const FIELD& f : fields) w.WriteBits(f.n, f.value);
    ASSERT_EQ(w.Finish(), static_cast<int32_t>(expected.size()));
    ASSERT_EQ(0, std::memcmp(big.data(), expected.data(), expected.size()));
    BIT_STREAM r = GameMode_MakeReadStream(big.data(), w.write_count, nullptr, nullptr);
    for (const FIELD& f : fields) ASSERT_EQ(r.ReadBits(f.n), Low(f));

    const int32_t small = 3 + static_cast<int32_t>(seed) * 2;
    std::vector<uint8_t> buf(static_cast<size_t>(small));
    SINK sink;
    sink.keep = seed % 3 == 0 ? 2 : 0;
    BIT_STREAM ws = GameMode_MakeWriteStream(buf.data(), small, Drain, &sink);
    for (const FIELD& f : fields) ws.WriteBits(f.n, f.value);
    const int32_t tail = ws.Finish();
    sink.out.insert(sink.out.end(), buf.begin(), buf.begin() + tail);
    ASSERT_EQ(sink.out, expected);

    SOURCE source;
    source.data = expected;
    source.chunk = seed % 2 == 0 ? small / 2 : 0;
    std::vector<uint8_t> rbuf(static_cast<size_t>(small));
    BIT_STREAM rs = GameMode_MakeReadStream(rbuf.data(), small, Fill, &source);
    rs.read_position = small;  // empty: the first read asks for data
    for (const FIELD& f : fields) ASSERT_EQ(rs.ReadBits(f.n), Low(f));
  }
}

}  // namespace bit_stream_test
