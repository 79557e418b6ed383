// Util_CopyMemory and Util_FillMemory against the C library's memcpy and
// memset measured in the same run, on blocks of 64 KiB and more.
// Goal: within 1.1x of the library's time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bench_ratio.h"
#include "engine/memory/memory.h"

namespace {

using bench_ratio::PrintRatio;
using bench_ratio::RATIO_REPORTER;

constexpr size_t kMaxBytes = 8 << 20;

struct BUFFERS {
  uint8_t* source;
  uint8_t* destination;
};

// Two 64-byte-aligned buffers, touched once so that no run pays for first faults.
const BUFFERS& Buffers() {
  static BUFFERS b = [] {
    BUFFERS s;
    s.source = static_cast<uint8_t*>(std::aligned_alloc(64, kMaxBytes + 64));
    s.destination = static_cast<uint8_t*>(std::aligned_alloc(64, kMaxBytes + 64));
    std::memset(s.source, 0x5A, kMaxBytes + 64);
    std::memset(s.destination, 0, kMaxBytes + 64);
    return s;
  }();
  return b;
}

// range(0): bytes; range(1): byte offset of the destination (alignment case).
// Ours and the library's take turns on the same buffers; a pass moves at
// least 8 MiB.
size_t Calls(size_t bytes) { return std::max<size_t>(1, kMaxBytes / bytes); }

void BM_Copy(benchmark::State& state) {
  const BUFFERS& b = Buffers();
  const size_t n = static_cast<size_t>(state.range(0)), calls = Calls(n);
  uint8_t* d = b.destination + state.range(1);
  bench_ratio::Alternate(state, {{"memcpy", [&] {
                                    for (size_t i = 0; i < calls; ++i) {
                                      benchmark::DoNotOptimize(std::memcpy(d, b.source, n));
                                      benchmark::ClobberMemory();
                                    }
                                  }},
                                 {"util", [&] {
                                    for (size_t i = 0; i < calls; ++i) {
                                      benchmark::DoNotOptimize(Util_CopyMemory(d, b.source, n));
                                      benchmark::ClobberMemory();
                                    }
                                  }}});
}

void BM_Fill(benchmark::State& state) {
  const BUFFERS& b = Buffers();
  const size_t n = static_cast<size_t>(state.range(0)), calls = Calls(n);
  uint8_t* d = b.destination + state.range(1);
  bench_ratio::Alternate(state, {{"memset", [&] {
                                    for (size_t i = 0; i < calls; ++i) {
                                      benchmark::DoNotOptimize(std::memset(d, 0xC3, n));
                                      benchmark::ClobberMemory();
                                    }
                                  }},
                                 {"util", [&] {
                                    for (size_t i = 0; i < calls; ++i) {
                                      benchmark::DoNotOptimize(Util_FillMemory(d, 0xC3, n));
                                      benchmark::ClobberMemory();
                                    }
                                  }}});
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int64_t n : {int64_t{64} << 10, int64_t{1} << 20, int64_t{8} << 20})
    for (int64_t offset : {0, 3}) b->Args({n, offset});
}

BENCHMARK(BM_Copy)->Apply(Sizes);
BENCHMARK(BM_Fill)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  using bench_ratio::RATIO_TIME;
  RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratios to the C library (below 1 is faster):");
  for (const char* size : {"65536", "1048576", "8388608"}) {
    for (const char* offset : {"0", "3"}) {
      const std::string args = std::string("/") + size + "/" + offset;
      const std::string label = std::string(size) + " bytes, destination offset " + offset;
      PrintRatio(reporter, "Util_CopyMemory / memcpy " + label, "BM_Copy" + args, "util", "memcpy", RATIO_TIME,
                 "<= 1.10");
      PrintRatio(reporter, "Util_FillMemory / memset " + label, "BM_Fill" + args, "util", "memset", RATIO_TIME,
                 "<= 1.10");
    }
  }
  benchmark::Shutdown();
  return 0;
}
