/*
 * Runs a client stream against a listener in the same process, after checking the two parts it is
 * built on: the keystream generator and the byte ring. PEER seeds one generator for each direction
 * from kSeed, sends those 16 bytes under Blowfish, and both ends then hold the same keystreams.
 * From there each direction works only while both sides have taken the same number of bytes, in
 * the same order. The ring tests and the all-or-nothing write test need no socket; the others
 * start a PEER first, then a stream toward its address, and poll the stream's state.
 */
#include "net/stream/cypher_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "audio/system/keystream.h"
#include "engine/crypto/blowfish.h"

namespace cypher_stream_test {
namespace {

// Both ends use this key: the stream receives it at the start, and PEER enciphers the seed with
// it.
constexpr uint8_t kKey[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                              17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
// The bytes of the last three words differ from each other, so a seed unpacked in the wrong byte
// order gives other words and nothing deciphers.
constexpr uint32_t kSeed[4] = {0x11111111u, 0xDEADBEEFu, 0x01234567u, 0x89ABCDEFu};

// WHOLE sends the 16 seed bytes in one call, TWO_SEGMENTS sends 5 and then 11 after a pause, and
// NEVER accepts the connection but stays silent.
enum SEED_MODE { WHOLE, TWO_SEGMENTS, NEVER };

// The accepting peer: takes one connection, reads the peer id when told,
// sends the sealed seed and then deciphers what arrives.
class PEER {
 public:
  // Port 0 lets the system pick a free port, which Address() reads back from the listener. The
  // thread starts last, in the body, because Accept() uses the listener, the generators and
  // ready_, which is declared after thread_.
  PEER(SEED_MODE mode, bool expect_id) : mode_(mode), expect_id_(expect_id) {
    Util_StartSockets();
    EXPECT_EQ(listener_.OpenListener(0), KZSOCKET_OK);
    Audio_SeedKeystreamGenerator(&send_, kSeed[0], kSeed[1], kSeed[2], kSeed[3]);
    Audio_SeedKeystreamGenerator(&receive_, kSeed[0], kSeed[1], kSeed[2], kSeed[3]);
    thread_ = std::thread([this] { Accept(); });
  }
  // The interrupts come before the join because the thread may still be waiting in Accept() or
  // Receive(). The sockets are released only after the join, since the thread uses both until it
  // ends.
  ~PEER() {
    listener_.Interrupt();
    client_.Interrupt();
    thread_.join();
    client_.Release();
    listener_.Release();
  }
  KZSOCKETADDRESS Address() const { return KZSOCKETADDRESS{KZSOCKET_LOOPBACK, listener_.local_address.port, 0}; }
  // Waits at least ten seconds before giving up. ready_ is set once the seed is sent, or in NEVER
  // mode once the connection is accepted; if the accept or the id read fails it stays false. Until
  // this returns true, client_, id and bytes_before_seed belong to the accepting thread.
  bool WaitConnected() {
    for (int i = 0; i < 10000 && !ready_.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ready_.load();
  }
  // Reads n bytes from the stream's side and deciphers them.
  std::vector<uint8_t> Read(uint32_t n) {
    std::vector<uint8_t> out(n);
    uint32_t got = 0;
    // One Receive() may bring only part of the bytes, so the loop goes on until n have come. An
    // error or an empty receive ends it early, and the caller gets a shorter vector that fails its
    // comparison.
    while (got < n) {
      uint32_t k = 0;
      if (client_.Receive(out.data() + got, n - got, &k, 5.0f, 0.0f) != KZSOCKET_OK || k == 0) break;
      got += k;
    }
    out.resize(got);
    // Only the bytes that came are deciphered, so receive_ advances by exactly what the stream
    // sent.
    Audio_XorKeystream(&receive_, out.data(), out.data(), got);
    return out;
  }
  void Write(const std::vector<uint8_t>& plain) {
    // Enciphers a copy, so the caller can still compare its plain bytes with what the stream
    // reads.
    std::vector<uint8_t> bytes = plain;
    Audio_XorKeystream(&send_, bytes.data(), bytes.data(), static_cast<uint32_t>(bytes.size()));
    client_.SendAll(bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr, 0, 5.0f);
  }
  // Goes around the keystream: the seed must travel without touching send_, or the first
  // enciphered byte would not be at the start of the sequence.
  void WriteRaw(const void* bytes, uint32_t n) { client_.SendAll(bytes, n, nullptr, 0, 5.0f); }
  void Close() { client_.Close(0.0f); }
  std::vector<uint8_t> id;
  uint32_t bytes_before_seed = 0;

 private:
  void Accept() {
    if (listener_.Accept(&client_, 10.0f) != KZSOCKET_OK) return;
    if (expect_id_) {
      // The eight id bytes are read before the seed is sent, in as many receives as they take.
      id.resize(8);
      uint32_t got = 0;
      while (got < 8) {
        uint32_t k = 0;
        if (client_.Receive(id.data() + got, 8 - got, &k, 5.0f, 0.0f) != KZSOCKET_OK || k == 0) return;
        got += k;
      }
    } else {
      // The pause gives a stream that wrongly sends something first the time to do so before the
      // pending bytes are counted.
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      client_.GetPending(&bytes_before_seed);
    }
    // The connection stays open and silent, so the stream is left waiting for a seed.
    if (mode_ == NEVER) {
      ready_.store(true);
      return;
    }
    uint8_t seed[16];
    // Each word is laid out most significant byte first: 0x01234567 becomes 01 23 45 67, with
    // shifts of 24, 16, 8 and 0.
    for (int w = 0; w < 4; ++w)
      for (int b = 0; b < 4; ++b) seed[w * 4 + b] = static_cast<uint8_t>(kSeed[w] >> (24 - 8 * b));
    KZBLOWFISH_CONTEXT cipher;
    File_BlowfishSetKey(&cipher, kKey, 32);
    // Enciphered in place; 16 bytes are exactly two Blowfish blocks, so no padding is needed.
    File_BlowfishEncipher(&cipher, seed, 16, seed, 16);
    client_.SetDelay(0);
    if (mode_ == TWO_SEGMENTS) {
      // Five bytes end inside the first cipher block and one byte into the second word, so the
      // first part alone cannot be deciphered. The pause makes it likely that the two parts arrive
      // separately.
      WriteRaw(seed, 5);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      WriteRaw(seed + 5, 11);
    } else {
      WriteRaw(seed, 16);
    }
    ready_.store(true);
  }

  SEED_MODE mode_;
  bool expect_id_;
  KZSOCKETSTREAM listener_;
  KZSOCKETSTREAM client_;
  RANDOM_GENERATOR send_{};
  RANDOM_GENERATOR receive_{};
  std::thread thread_;
  std::atomic<bool> ready_{false};
};

// A stream started toward the peer with a 32-byte ring.
struct STARTED {
  KZCYPHERSTREAM s;
  uint8_t ring[32];
  explicit STARTED(const PEER& peer, float seed_timeout = CYPHERSTREAM_SEED_TIMEOUT) {
    // Set before the start, because the wait for the seed begins with it.
    s.seed_timeout = seed_timeout;
    // Peer id 0 sends no id, so the peer must be built with expect_id false; otherwise it would
    // wait for eight bytes that never come.
    Tangler_StartCypherStream(&s, peer.Address(), ring, sizeof ring, kKey, 0);
  }
};

// Returns the last state seen, not a yes or no, so a failed expectation prints where the stream
// stopped. The polling matters too: asking for the state is how a vanished peer gets noticed.
int32_t WaitState(KZCYPHERSTREAM* s, int32_t wanted) {
  int32_t state = Tangler_GetCypherStreamState(s);
  for (int i = 0; i < 10000 && state != wanted; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    state = Tangler_GetCypherStreamState(s);
  }
  return state;
}

// Counts up from first and wraps at 256: Bytes(4, 254) is 254, 255, 0, 1.
std::vector<uint8_t> Bytes(uint32_t n, uint8_t first) {
  std::vector<uint8_t> v(n);
  for (uint32_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(first + i);
  return v;
}

}  // namespace

TEST(Keystream, NoByteIsLeftAsItWasAndEqualSeedsGiveEqualStreams) {
  RANDOM_GENERATOR a{}, b{};
  Audio_SeedKeystreamGenerator(&a, 1, 2, 3, 4);
  Audio_SeedKeystreamGenerator(&b, 1, 2, 3, 4);
  std::vector<uint8_t> zeros(20000, 0), x(20000), y(20000);
  // XOR with zeros leaves the keystream itself in x. A zero in it would let a plain byte through
  // unchanged, which the count below rules out for these 20000 bytes.
  Audio_XorKeystream(&a, x.data(), zeros.data(), 20000);
  Audio_XorKeystream(&b, y.data(), zeros.data(), 20000);
  EXPECT_EQ(x, y);
  EXPECT_EQ(std::count(x.begin(), x.end(), 0), 0);
  // The fourth word sets the discarded run: another start of the sequence.
  RANDOM_GENERATOR c{};
  Audio_SeedKeystreamGenerator(&c, 1, 2, 3, 5);
  std::vector<uint8_t> z(64);
  Audio_XorKeystream(&c, z.data(), zeros.data(), 64);
  EXPECT_NE(std::vector<uint8_t>(x.begin(), x.begin() + 64), z);
  // In place.
  std::vector<uint8_t> data = Bytes(32, 0);
  // Both generators start again from one seed: the first enciphers data over itself, and the
  // second applies the same bytes again, which cancels them.
  Audio_SeedKeystreamGenerator(&a, 9, 9, 9, 9);
  Audio_SeedKeystreamGenerator(&b, 9, 9, 9, 9);
  Audio_XorKeystream(&a, data.data(), data.data(), 32);
  Audio_XorKeystream(&b, data.data(), data.data(), 32);
  EXPECT_EQ(data, Bytes(32, 0));
}

TEST(ByteRing, ContiguousPiecesAroundTheWrap) {
  uint8_t buffer[8];
  BYTE_RING r;
  Audio_RingInit(&r, buffer, 8);
  EXPECT_EQ(Audio_RingContiguousFree(&r), 8u);
  EXPECT_EQ(Audio_RingContiguousUsed(&r), 0u);
  Audio_RingCommit(&r, 6);
  Audio_RingConsume(&r, 5);  // head 5, count 1
  EXPECT_EQ(Audio_RingContiguousUsed(&r), 1u);
  EXPECT_EQ(Audio_RingContiguousFree(&r), 2u) << "tail 6 to the end";
  EXPECT_EQ(Audio_RingTail(&r), buffer + 6);
  // The count is now 5 with the head at 5, so used bytes lie at 5 to 7 and 0 to 1. Only the first
  // three are contiguous, and the free ones are 2 to 4.
  Audio_RingCommit(&r, 4);  // tail wraps to 2
  EXPECT_EQ(Audio_RingContiguousFree(&r), 3u) << "from the tail up to the head";
  EXPECT_EQ(Audio_RingContiguousUsed(&r), 3u) << "from the head to the end";
  EXPECT_EQ(Audio_RingFreeSpace(&r), 3u);
  // The tail meets the head at 5 again, as it would in an empty ring; here the ring must report no
  // space, not eight bytes.
  Audio_RingCommit(&r, 3);
  EXPECT_EQ(Audio_RingContiguousFree(&r), 0u) << "full";
}

// A producer and a consumer on two threads: every byte arrives once, in
// order, while the consumer moves the head under the producer's writes.
// Either side yields when it can do nothing, and gives up only after a
// minute: a loaded machine may keep the other thread off for long.
TEST(ByteRing, BytesPassInOrderBetweenTwoThreads) {
  // 61 is not a multiple of the 13-byte pieces below, so the end of the buffer cuts some pieces
  // short.
  static uint8_t buffer[61];
  BYTE_RING r;
  Audio_RingInit(&r, buffer, sizeof buffer);
  constexpr uint32_t kTotal = 200000;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::atomic<uint32_t> bad{0}, received{0};
  std::thread consumer([&] {
    uint32_t next = 0;
    while (next < kTotal && std::chrono::steady_clock::now() < end) {
      const uint32_t n = Audio_RingContiguousUsed(&r);
      if (!n) {
        std::this_thread::yield();
        continue;
      }
      const uint8_t* p = Audio_RingHead(&r);
      // Neighbouring values differ by 7 modulo 256, so a lost or doubled byte puts the bytes after
      // it out of step and they count as bad.
      for (uint32_t i = 0; i < n; ++i, ++next)
        if (p[i] != static_cast<uint8_t>(next * 7)) bad.fetch_add(1);
      // Consumed only after the bytes are checked: this call hands the space back to the producer,
      // which may overwrite it at once.
      Audio_RingConsume(&r, n);
    }
    received.store(next);
  });
  uint32_t written = 0;
  while (written < kTotal && std::chrono::steady_clock::now() < end) {
    uint32_t n = Audio_RingContiguousFree(&r);
    if (n > 13) n = 13;
    // Trims the last piece so that written ends on exactly kTotal, the count at which the consumer
    // stops.
    if (n > kTotal - written) n = kTotal - written;
    if (!n) {
      std::this_thread::yield();
      continue;
    }
    uint8_t* p = Audio_RingTail(&r);
    for (uint32_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>((written + i) * 7);
    // Committed after the bytes are in place, since from here on the consumer may read them.
    Audio_RingCommit(&r, n);
    written += n;
  }
  consumer.join();
  EXPECT_EQ(written, kTotal);
  EXPECT_EQ(received.load(), kTotal);
  EXPECT_EQ(bad.load(), 0u);
}

TEST(CypherStream, WritesAreAllOrNothingAndEncipheredAcrossTheWrap) {
  // A connected stream without its worker: the ring is the test's to read.
  KZCYPHERSTREAM s;
  uint8_t ring[16];
  Audio_RingInit(&s.send_ring, ring, 16);
  Audio_SeedKeystreamGenerator(&s.send_generator, 5, 6, 7, 8);
  // Seeded like the stream's own generator and advanced by the same counts, so it deciphers what
  // the stream put into the ring.
  RANDOM_GENERATOR twin{};
  Audio_SeedKeystreamGenerator(&twin, 5, 6, 7, 8);
  // The refused write must take no keystream either, or the first comparison with twin would fail.
  EXPECT_EQ(Tangler_WriteCypherStream(&s, ring, 1), 0) << "refused before the stream is connected";
  s.state.store(CYPHERSTREAM_CONNECTED);
  const std::vector<uint8_t> a = Bytes(10, 1);
  ASSERT_EQ(Tangler_WriteCypherStream(&s, a.data(), 10), 1);
  std::vector<uint8_t> first(ring, ring + 10);
  Audio_XorKeystream(&twin, first.data(), first.data(), 10);
  EXPECT_EQ(first, a);
  // Sent by the worker: the next write runs past the end of the buffer.
  Audio_RingConsume(&s.send_ring, 10);
  const std::vector<uint8_t> c = Bytes(9, 100);
  ASSERT_EQ(Tangler_WriteCypherStream(&s, c.data(), 9), 1);
  std::vector<uint8_t> in_order;
  // The nine bytes start at index 10: six fill 10 to 15 and three go to 0 to 2.
  for (uint32_t i = 0; i < 9; ++i) in_order.push_back(ring[(10 + i) % 16]);
  Audio_XorKeystream(&twin, in_order.data(), in_order.data(), 9);
  EXPECT_EQ(in_order, c);
  // Seven bytes are free: exactly seven go in, then not one more.
  const std::vector<uint8_t> b = Bytes(7, 50);
  ASSERT_EQ(Tangler_WriteCypherStream(&s, b.data(), 7), 1);
  const std::vector<uint8_t> before(ring, ring + 16);
  EXPECT_EQ(Tangler_WriteCypherStream(&s, b.data(), 1), 0);
  EXPECT_EQ(Audio_RingFreeSpace(&s.send_ring), 0u) << "full";
  EXPECT_EQ(std::vector<uint8_t>(ring, ring + 16), before) << "a refused write leaves the ring";
  // No worker or socket stands behind the connected state set above, so it is ended by hand before
  // s goes out of scope.
  s.state.store(CYPHERSTREAM_CLOSED);
}

TEST(CypherStream, ConnectsWithAndWithoutAPeerIdAndCarriesBytesBothWays) {
  // Id 0 means that no id is sent. The other value has eight different bytes, so the check below
  // also fixes their order, most significant first.
  for (uint64_t peer_id : {uint64_t{0}, uint64_t{0x0102030405060708ull}}) {
    PEER peer(WHOLE, peer_id != 0);
    KZCYPHERSTREAM s;
    uint8_t ring[64];
    EXPECT_EQ(Tangler_WriteCypherStream(&s, ring, 1), 0);
    ASSERT_EQ(Tangler_StartCypherStream(&s, peer.Address(), ring, sizeof ring, kKey, peer_id), 1);
    ASSERT_EQ(WaitState(&s, CYPHERSTREAM_CONNECTED), CYPHERSTREAM_CONNECTED) << peer_id;
    ASSERT_TRUE(peer.WaitConnected());
    if (peer_id) {
      EXPECT_EQ(peer.id, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    } else {
      EXPECT_EQ(peer.bytes_before_seed, 0u) << "nothing before the seed";
    }
    // Out: more than the ring holds in one go, so it wraps many times.
    std::vector<uint8_t> all;
    // 40 pieces of 23 make 920 bytes through a 64-byte ring, which holds two whole pieces at a
    // time. The peer reads only after the loop, so the bytes wait in the socket buffers.
    for (int k = 0; k < 40; ++k) {
      const std::vector<uint8_t> piece = Bytes(23, static_cast<uint8_t>(k * 7));
      int written = 0;
      // A refused write has taken nothing, so the same piece can be offered again whole until the
      // worker has made room.
      for (int tries = 0; tries < 10000 && !written; ++tries) {
        written = Tangler_WriteCypherStream(&s, piece.data(), 23);
        if (!written) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ASSERT_EQ(written, 1);
      all.insert(all.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(peer.Read(static_cast<uint32_t>(all.size())), all);
    // In.
    const std::vector<uint8_t> reply = Bytes(100, 3);
    peer.Write(reply);
    uint8_t buffer[100];
    const RANDOM_GENERATOR before = s.receive_generator;
    EXPECT_EQ(Tangler_ReadCypherStream(&s, buffer, 0, 1.0f, 0.0f), 1);
    EXPECT_EQ(std::memcmp(&before, &s.receive_generator, sizeof before), 0) << "length 0 takes no keystream";
    ASSERT_EQ(Tangler_ReadCypherStream(&s, buffer, 100, 5.0f, 0.0f), 1);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 100), reply);
    Tangler_StopCypherStream(&s);
    EXPECT_EQ(Tangler_GetCypherStreamState(&s), CYPHERSTREAM_CLOSED);
  }
}

// The stream has to keep the first five bytes and wait for the other eleven before it can decipher
// the seed.
TEST(CypherStream, ASeedInTwoSegmentsStillConnects) {
  PEER peer(TWO_SEGMENTS, false);
  STARTED c(peer);
  KZCYPHERSTREAM& s = c.s;
  EXPECT_EQ(WaitState(&s, CYPHERSTREAM_CONNECTED), CYPHERSTREAM_CONNECTED);
}

TEST(CypherStream, NoSeedInTimeClosesAndStopEndsAWaitingWorkerAtOnce) {
  {
    PEER peer(NEVER, false);
    STARTED c(peer, 0.3f);
    KZCYPHERSTREAM& s = c.s;
    EXPECT_EQ(WaitState(&s, CYPHERSTREAM_CLOSED), CYPHERSTREAM_CLOSED);
  }
  PEER peer(NEVER, false);
  STARTED c(peer);  // the 30-s seed time-out
  KZCYPHERSTREAM& s = c.s;
  // The peer has accepted by now, so the stream is still connecting only because it has no seed.
  ASSERT_TRUE(peer.WaitConnected());
  EXPECT_EQ(Tangler_GetCypherStreamState(&s), CYPHERSTREAM_CONNECTING);
  const auto start = std::chrono::steady_clock::now();
  Tangler_StopCypherStream(&s);
  // The generous bound allows for a slow machine and still lies well below the 30 seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "not the seed time-out";
  EXPECT_EQ(Tangler_GetCypherStreamState(&s), CYPHERSTREAM_CLOSED);
  Tangler_StopCypherStream(&s);  // twice is harmless
}

TEST(CypherStream, APeerThatGoesAwayClosesTheStream) {
  {
    PEER peer(WHOLE, false);
    STARTED c(peer);
    KZCYPHERSTREAM& s = c.s;
    ASSERT_EQ(WaitState(&s, CYPHERSTREAM_CONNECTED), CYPHERSTREAM_CONNECTED);
    ASSERT_TRUE(peer.WaitConnected());
    peer.Close();
    // The worker waits for writes; the state query notices.
    EXPECT_EQ(WaitState(&s, CYPHERSTREAM_CLOSED), CYPHERSTREAM_CLOSED);
    EXPECT_EQ(Tangler_GetCypherStreamBytesAvailable(&s), 0u);
  }
  // A read that fails part-way ends the connection.
  PEER peer(WHOLE, false);
  STARTED c(peer);
  KZCYPHERSTREAM& s = c.s;
  ASSERT_EQ(WaitState(&s, CYPHERSTREAM_CONNECTED), CYPHERSTREAM_CONNECTED);
  ASSERT_TRUE(peer.WaitConnected());
  peer.Write(Bytes(3, 0));
  for (int i = 0; i < 10000 && Tangler_GetCypherStreamBytesAvailable(&s) < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(Tangler_GetCypherStreamBytesAvailable(&s), 3u);
  uint8_t buffer[8];
  // Three of the eight bytes are there, so the read runs out of time, returns 0 and leaves the
  // stream closed.
  EXPECT_EQ(Tangler_ReadCypherStream(&s, buffer, 8, 0.3f, 0.0f), 0);
  EXPECT_EQ(Tangler_GetCypherStreamState(&s), CYPHERSTREAM_CLOSED);
  EXPECT_EQ(Tangler_ReadCypherStream(&s, buffer, 1, 0.3f, 0.0f), 0);
}

}  // namespace cypher_stream_test
