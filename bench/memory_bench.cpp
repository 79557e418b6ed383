// Util_CopyMemory and Util_FillMemory against the C library's memcpy and
// memset measured in the same run, on blocks of 64 KiB and more.
// Goal: within 1.1x of the library's time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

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
void BM_Copy_Memcpy(benchmark::State& state) {
  const BUFFERS& b = Buffers();
  const size_t n = static_cast<size_t>(state.range(0));
  uint8_t* d = b.destination + state.range(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::memcpy(d, b.source, n));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * n);
}

void BM_Copy_Util(benchmark::State& state) {
  const BUFFERS& b = Buffers();
  const size_t n = static_cast<size_t>(state.range(0));
  uint8_t* d = b.destination + state.range(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Util_CopyMemory(d, b.source, n));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * n);
}

void BM_Fill_Memset(benchmark::State& state) {
  const BUFFERS& b = Buffers();
  const size_t n = static_cast<size_t>(state.range(0));
  uint8_t* d = b.destination + state.range(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::memset(d, 0xC3, n));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * n);
}

void BM_Fill_Util(benchmark::State& state) {
  const BUFFERS& b = Buffers();
  const size_t n = static_cast<size_t>(state.range(0));
  uint8_t* d = b.destination + state.range(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Util_FillMemory(d, 0xC3, n));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * n);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int64_t n : {int64_t{64} << 10, int64_t{1} << 20, int64_t{8} << 20})
    for (int64_t offset : {0, 3}) b->Args({n, offset});
  b->Repetitions(5);
}

BENCHMARK(BM_Copy_Memcpy)->Apply(Sizes);
BENCHMARK(BM_Copy_Util)->Apply(Sizes);
BENCHMARK(BM_Fill_Memset)->Apply(Sizes);
BENCHMARK(BM_Fill_Util)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  RATIO_REPORTER reporter;
  bench_ratio::RunInterleaved(argc, argv, &reporter);
  std::printf("\nTime ratios to the C library (below 1 is faster; goal <= 1.10):\n");
  for (const char* size : {"65536", "1048576", "8388608"}) {
    for (const char* offset : {"0", "3"}) {
      const std::string args = std::string("/") + size + "/" + offset;
      const std::string label = std::string(size) + " bytes, destination offset " + offset;
      PrintRatio(reporter, ("Util_CopyMemory / memcpy " + label).c_str(), "BM_Copy_Util" + args,
                 "BM_Copy_Memcpy" + args, "<= 1.10");
      PrintRatio(reporter, ("Util_FillMemory / memset " + label).c_str(), "BM_Fill_Util" + args,
                 "BM_Fill_Memset" + args, "<= 1.10");
    }
  }
  benchmark::Shutdown();
  return 0;
}
