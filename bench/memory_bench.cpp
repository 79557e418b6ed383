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

#include "engine/memory/memory.h"

namespace {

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

// Keeps each benchmark's best time per iteration over its repetitions (the
// machine may be shared), so that main can print the ratios.
class RATIO_REPORTER : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      std::string name = r.run_name.function_name;
      if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
      const double t = r.GetAdjustedRealTime();
      if (r.run_type == Run::RT_Iteration) {
        auto it = best.find(name);
        if (it == best.end() || t < it->second) best[name] = t;
      } else if (r.aggregate_name == "median") {
        median[name] = t;  // all that is reported with aggregates only
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Time of a over time of b; negative when either did not run.
  double Ratio(const std::string& a, const std::string& b) const {
    const double ta = Time(a), tb = Time(b);
    return ta <= 0 || tb <= 0 ? -1 : ta / tb;
  }
  double Time(const std::string& name) const {
    auto it = best.find(name);
    if (it != best.end()) return it->second;
    it = median.find(name);
    return it != median.end() ? it->second : -1;
  }
  std::map<std::string, double> best, median;
};

void PrintRatio(const RATIO_REPORTER& r, const char* what, const std::string& ours,
                const std::string& reference, const char* goal) {
  const double ratio = r.Ratio(ours, reference);
  if (ratio < 0) return;
  std::printf("ratio %-60s %6.3f  (goal %s)\n", what, ratio, goal);
}

}  // namespace

int main(int argc, char** argv) {
  // Repetitions of ours and of the reference take turns, so that a busy
  // moment of a shared machine does not fall on one side only; flags given
  // on the command line still win.
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  RATIO_REPORTER reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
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
