// Writing and reading back 1 MiB of fields of 1-32 bits through BIT_STREAM
// against a naive packer that moves one bit at a time, the two alternated in
// one benchmark over the same fields. Both sides check their read-back sum.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_ratio.h"
#include "league/game_mode/state/bit_stream.h"

namespace {

constexpr size_t kBytes = 1 << 20;

struct FIELDS {
  std::vector<int32_t> widths;
  std::vector<uint32_t> values;
  uint64_t sum = 0;
  FIELDS() {
    std::mt19937 rng(31);
    size_t bits = 0;
    while (bits + 32 <= kBytes * 8) {
      const int32_t n = static_cast<int32_t>(rng() % 32) + 1;
      const uint32_t v = n == 32 ? rng() : rng() & ((1u << n) - 1);
      widths.push_back(n);
      values.push_back(v);
      sum += v;
      bits += static_cast<size_t>(n);
    }
  }
};

// The reference: one bit per step, most significant first.
struct NAIVE {
  uint8_t* buffer;
  size_t bit = 0;
  void Write(int32_t n, uint32_t v) {
    for (int32_t i = n - 1; i >= 0; --i, ++bit) {
      const uint8_t mask = static_cast<uint8_t>(0x80u >> (bit & 7));
      if ((v >> i) & 1)
        buffer[bit >> 3] |= mask;
      else
        buffer[bit >> 3] &= static_cast<uint8_t>(~mask);
    }
  }
  uint32_t Read(int32_t n) {
    uint32_t v = 0;
    for (int32_t i = 0; i < n; ++i, ++bit) v = (v << 1) | ((buffer[bit >> 3] >> (7 - (bit & 7))) & 1u);
    return v;
  }
};

void BM_BitStream(benchmark::State& state) {
  static const FIELDS fields;
  std::vector<uint8_t> ours(kBytes + 8), theirs(kBytes + 8);
  const size_t count = fields.widths.size();
  bench_ratio::Alternate(
      state, {{"bit_stream",
               [&] {
                 BIT_STREAM w = GameMode_MakeWriteStream(ours.data(), static_cast<int32_t>(ours.size()), nullptr, nullptr);
                 for (size_t i = 0; i < count; ++i) w.WriteBits(fields.widths[i], fields.values[i]);
                 const int32_t length = w.Finish();
                 BIT_STREAM r = GameMode_MakeReadStream(ours.data(), length, nullptr, nullptr);
                 uint64_t sum = 0;
                 for (size_t i = 0; i < count; ++i) sum += r.ReadBits(fields.widths[i]);
                 if (sum != fields.sum) std::abort();
                 benchmark::DoNotOptimize(sum);
               }},
              {"bit_at_a_time", [&] {
                 NAIVE w{theirs.data()};
                 for (size_t i = 0; i < count; ++i) w.Write(fields.widths[i], fields.values[i]);
                 NAIVE r{theirs.data()};
                 uint64_t sum = 0;
                 for (size_t i = 0; i < count; ++i) sum += r.Read(fields.widths[i]);
                 if (sum != fields.sum) std::abort();
                 benchmark::DoNotOptimize(sum);
               }}});
}
BENCHMARK(BM_BitStream)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Speed ratio to a bit-at-a-time packer (above 1 is faster):");
  char note[96];
  std::snprintf(note, sizeof note, "BIT_STREAM %.2f ms, bit at a time %.2f ms per MiB written and read",
                reporter.PassTime("BM_BitStream", "bit_stream") / 1e6,
                reporter.PassTime("BM_BitStream", "bit_at_a_time") / 1e6);
  bench_ratio::PrintRatio(reporter, "BIT_STREAM write+read vs bit-at-a-time packer", "BM_BitStream", "bit_stream",
                          "bit_at_a_time", bench_ratio::RATIO_SPEED, ">= 4", note);
  benchmark::Shutdown();
  return 0;
}
