// Field lists against a plain growing byte-vector encoder of the same body
// (goal: time at most 0.8; the list allocates nothing), and beside it the
// throughput of 8 MB written through an enciphered stream to a loopback
// acceptor (reported).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "audio/system/keystream.h"
#include "bench/bench_ratio.h"
#include "engine/crypto/blowfish.h"
#include "net/fields/field_list.h"
#include "net/stream/cypher_stream.h"

namespace {

using bench_ratio::PrintRatio;
using bench_ratio::RATIO_REPORTER;

// 20 fields: ten integers, five texts, three 64-bit values, two binaries.
struct SOURCE_FIELD {
  // ReferencePass writes bytes when there are any and value otherwise, so a text or binary field
  // must never be empty: its decoder goes by the tag instead.
  uint32_t name, tag;
  uint64_t value;
  std::vector<uint8_t> bytes;
};

const std::vector<SOURCE_FIELD>& Fields() {
  static const std::vector<SOURCE_FIELD> fields = [] {
    std::vector<SOURCE_FIELD> f;
    const char* texts[] = {"player_one", "a", "the quick brown fox", "ONLINE", "x7"};
    for (uint32_t i = 0; i < 20; ++i) {
      // Names start at 0x1000 because a zero name ends the table in ReferencePass. The largest
      // value, 19 x 0x01010101, fits in 32 bits, so the integer fields lose nothing in the cast to
      // int32_t.
      SOURCE_FIELD s{0x1000 + i * 77, 0, i * 0x01010101ull, {}};
      if (i < 10) {
        s.tag = FIELD_TAG_INT;
      } else if (i < 15) {
        s.tag = FIELD_TAG_STRING;
        // The terminating zero is part of the field, so "a" takes 2 bytes.
        s.bytes.assign(texts[i - 10], texts[i - 10] + std::strlen(texts[i - 10]) + 1);
      } else if (i < 18) {
        s.tag = FIELD_TAG_U64;
      } else {
        s.tag = FIELD_TAG_BINARY;
        s.bytes.assign(40 + i, static_cast<uint8_t>(i));
      }
      f.push_back(s);
    }
    return f;
  }();
  return fields;
}

void Put32(std::vector<uint8_t>& v, uint32_t x) {
  // Most significant byte first: 0x1000 becomes 00 00 10 00.
  v.push_back(static_cast<uint8_t>(x >> 24));
  v.push_back(static_cast<uint8_t>(x >> 16));
  v.push_back(static_cast<uint8_t>(x >> 8));
  v.push_back(static_cast<uint8_t>(x));
}

uint32_t Get32(const uint8_t* p) {
  // Each byte is widened before its shift, so a top byte of 0x80 or more does not land in the sign
  // bit of an int.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The reference: encode into a vector that grows as it goes, decode into a
// vector of fields with their own byte vectors.
size_t ReferencePass() {
  const std::vector<SOURCE_FIELD>& f = Fields();
  // Entries of 16 bytes go to table and the variable-length bytes to data, so offsets can be
  // written before the table's final size is known.
  std::vector<uint8_t> table, data;
  for (const SOURCE_FIELD& s : f) {
    Put32(table, s.name);
    Put32(table, s.tag);
    if (!s.bytes.empty()) {
      // The offset is the size of data before this field is appended, so it must be written first.
      // The first text takes 11 bytes, so the second gets offset 11 and length 2.
      Put32(table, static_cast<uint32_t>(data.size()));
      Put32(table, static_cast<uint32_t>(s.bytes.size()));
      data.insert(data.end(), s.bytes.begin(), s.bytes.end());
    } else {
      Put32(table, static_cast<uint32_t>(s.value >> 32));
      Put32(table, static_cast<uint32_t>(s.value));
    }
  }
  // One zero entry ends the table, then the data follows and the whole is padded to a multiple of
  // 8. For these fields that is 320 + 16 + 160 = 496 bytes, which needs no padding.
  table.resize(table.size() + 16, 0);
  table.insert(table.end(), data.begin(), data.end());
  table.resize((table.size() + 7) / 8 * 8, 0);
  std::vector<SOURCE_FIELD> back;
  size_t n = 0;
  while (Get32(table.data() + n * 16) != 0) ++n;
  // Skips the n entries and the zero one; with 20 fields the data starts at byte 336.
  const uint8_t* area = table.data() + (n + 1) * 16;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* e = table.data() + i * 16;
    SOURCE_FIELD s{Get32(e), Get32(e + 4), 0, {}};
    if (s.tag == FIELD_TAG_STRING || s.tag == FIELD_TAG_BINARY) {
      const uint32_t off = Get32(e + 8), len = Get32(e + 12);
      s.bytes.assign(area + off, area + off + len);
    } else {
      s.value = (uint64_t{Get32(e + 8)} << 32) | Get32(e + 12);
    }
    back.push_back(std::move(s));
  }
  // The sum depends on both the encoded and the decoded side, which gives the caller a result to
  // keep alive.
  return table.size() + back.size();
}

struct LISTS {
  // Storage for both lists and the body, handed in by the caller so that a pass needs no buffers
  // of its own. It must cover what Fields() holds, now 20 entries and 160 data bytes.
  FIELD_ENTRY a_entries[32], b_entries[32];
  uint8_t a_data[1024], b_data[1024], body[2048];
};

size_t OursPass(LISTS& l) {
  FIELD_LIST a, b;
  Tangler_InitFieldList(&a, l.a_entries, 32, l.a_data, sizeof l.a_data);
  for (const SOURCE_FIELD& s : Fields()) {
    if (s.tag == FIELD_TAG_INT) Tangler_AddIntField(&a, s.name, static_cast<int32_t>(s.value), 1);
    else if (s.tag == FIELD_TAG_STRING) Tangler_AddStringField(&a, s.name, reinterpret_cast<const char*>(s.bytes.data()), 1);
    else if (s.tag == FIELD_TAG_U64) Tangler_AddMessageField(&a, s.name, s.value, 1);
    else Tangler_AddBinaryField(&a, s.name, s.bytes.data(), static_cast<uint32_t>(s.bytes.size()), 1);
  }
  const uint32_t n = Tangler_WriteFieldList(&a, l.body, sizeof l.body);
  Tangler_InitFieldList(&b, l.b_entries, 32, l.b_data, sizeof l.b_data);
  Tangler_ReadFieldList(&b, l.body, n);
  return n + b.count;
}

void BM_FieldList(benchmark::State& state) {
  static LISTS lists;
  // The names must match those main passes to PrintRatio. The lambdas can use lists without
  // capturing it because it is static.
  bench_ratio::Alternate(state, {{"vector", [] { benchmark::DoNotOptimize(ReferencePass()); }},
                                 {"list", [] { benchmark::DoNotOptimize(OursPass(lists)); }}});
}
BENCHMARK(BM_FieldList);

// 8 MB through a stream to an acceptor on loopback that seeds and drains.
double StreamMegabytesPerSecond() {
  constexpr uint32_t kTotal = 8u << 20;
  static const uint8_t key[32] = {7};
  Util_StartSockets();
  KZSOCKETSTREAM listener, peer;
  // Port 0 lets the system choose a free port, which the stream below reads from local_address.
  // Returning here is simple because the thread has not started yet.
  if (listener.OpenListener(0) != KZSOCKET_OK) return 0;
  // Written by the acceptor thread and read by this one, hence atomic.
  std::atomic<uint32_t> drained{0};
  std::thread acceptor([&] {
    if (listener.Accept(&peer, 10.0f) != KZSOCKET_OK) return;
    uint8_t seed[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    KZBLOWFISH_CONTEXT c;
    File_BlowfishSetKey(&c, key, 32);
    // The seed is enciphered in place with the key the stream is given, and sent before the
    // acceptor reads anything.
    File_BlowfishEncipher(&c, seed, 16, seed, 16);
    uint32_t sent = 0;
    peer.Send(seed, 16, &sent, 5.0f);
    std::vector<uint8_t> buffer(1 << 16);
    // The bytes are counted as they arrive and not deciphered, so the figure covers enciphering
    // and transport but no work of a receiving stream. An error, a timeout or an empty read ends
    // the loop early.
    while (drained.load() < kTotal) {
      uint32_t got = 0;
      if (peer.Receive(buffer.data(), static_cast<uint32_t>(buffer.size()), &got, 10.0f, 0.0f) != KZSOCKET_OK || !got)
        break;
      drained.fetch_add(got);
    }
  });
  KZCYPHERSTREAM s;
  // The ring holds 16 chunks of 4096 bytes against 2048 to be written, and it has to outlive the
  // stream that uses it.
  std::vector<uint8_t> ring(1 << 16), chunk(4096, 0x5A);
  Tangler_StartCypherStream(&s, KZSOCKETADDRESS{KZSOCKET_LOOPBACK, listener.local_address.port, 0}, ring.data(),
                            static_cast<uint32_t>(ring.size()), key, 0);
  while (Tangler_GetCypherStreamState(&s) == CYPHERSTREAM_CONNECTING) std::this_thread::yield();
  if (Tangler_GetCypherStreamState(&s) != CYPHERSTREAM_CONNECTED) std::fprintf(stderr, "the stream did not connect\n");
  // The clock starts once connecting is over, so the handshake is not timed.
  const auto t0 = std::chrono::steady_clock::now();
  for (uint32_t done = 0; done < kTotal && Tangler_GetCypherStreamState(&s) == CYPHERSTREAM_CONNECTED;) {
    // A refused write leaves done as it was, so the same chunk is tried again after a yield.
    if (Tangler_WriteCypherStream(&s, chunk.data(), 4096)) done += 4096;
    else std::this_thread::yield();
  }
  if (Tangler_GetCypherStreamState(&s) != CYPHERSTREAM_CONNECTED)
    std::fprintf(stderr, "the stream closed after %u bytes\n", drained.load());
  // An accepted write may still be waiting in the ring, so the clock runs until the acceptor has
  // counted all the bytes or the stream has closed.
  while (drained.load() < kTotal && Tangler_GetCypherStreamState(&s) == CYPHERSTREAM_CONNECTED)
    std::this_thread::yield();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  Tangler_StopCypherStream(&s);
  // Interrupt comes before join, because join waits for an acceptor that may still be inside a
  // Receive of up to 10 seconds. The join must happen before returning, as the thread uses this
  // function's locals.
  peer.Interrupt();
  acceptor.join();
  // Based on the bytes that really arrived, so a broken run shows a lower figure; 8 MB in 0.1 s
  // gives 80.
  return seconds > 0 ? static_cast<double>(drained.load()) / (1 << 20) / seconds : 0;
}

}  // namespace

int main(int argc, char** argv) {
  RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratios to the reference (below 1 is faster):");
  PrintRatio(reporter, "field list write+read / growing vector encoder", "BM_FieldList", "list", "vector",
             bench_ratio::RATIO_TIME, "<= 0.80");
  // Measured once, after the ratio, and outside the benchmark library, so it is not repeated or
  // averaged.
  std::printf("enciphered stream, 8 MB to a loopback acceptor: %.1f MB/s (reported)\n", StreamMegabytesPerSecond());
  benchmark::Shutdown();
  return 0;
}
