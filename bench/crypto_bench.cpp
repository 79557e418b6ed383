// MD5, SHA-1 and Blowfish throughput against nettle on the same buffers, at
// 1 KiB, 16 KiB and 1 MiB; the ratios are printed after the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/crypto/blowfish.h"
#include "engine/crypto/digest.h"

#if __has_include(<nettle/md5.h>)
#include <nettle/blowfish.h>
#include <nettle/md5.h>
#include <nettle/sha1.h>
#define KZ_BENCH_NETTLE 1
#endif

namespace crypto_bench {

const std::vector<uint8_t>& Buffer() {
  static const std::vector<uint8_t> buffer = [] {
    std::mt19937 rng(3);
    std::vector<uint8_t> v(1 << 20);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
  }();
  return buffer;
}

const uint8_t kKey[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Md5(benchmark::State& state) {
  KZMD5_CONTEXT c;
  uint8_t d[16];
  for (auto _ : state) {
    File_Md5(&c, Buffer().data(), static_cast<size_t>(state.range(0)), d);
    benchmark::DoNotOptimize(d);
  }
  SetBytes(state);
}

void BM_Sha1(benchmark::State& state) {
  KZSHA1_CONTEXT c;
  uint8_t d[20];
  for (auto _ : state) {
    File_Sha1(&c, Buffer().data(), static_cast<size_t>(state.range(0)), d);
    benchmark::DoNotOptimize(d);
  }
  SetBytes(state);
}

void BM_Blowfish(benchmark::State& state) {
  KZBLOWFISH_CONTEXT c;
  File_BlowfishSetKey(&c, kKey, sizeof(kKey));
  std::vector<uint8_t> out(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    File_BlowfishEncipher(&c, out.data(), out.size(), Buffer().data(), out.size());
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}

#ifdef KZ_BENCH_NETTLE
void BM_NettleMd5(benchmark::State& state) {
  md5_ctx c;
  uint8_t d[16];
  for (auto _ : state) {
    md5_init(&c);
    md5_update(&c, static_cast<size_t>(state.range(0)), Buffer().data());
    md5_digest(&c, sizeof(d), d);
    benchmark::DoNotOptimize(d);
  }
  SetBytes(state);
}

void BM_NettleSha1(benchmark::State& state) {
  sha1_ctx c;
  uint8_t d[20];
  for (auto _ : state) {
    sha1_init(&c);
    sha1_update(&c, static_cast<size_t>(state.range(0)), Buffer().data());
    sha1_digest(&c, sizeof(d), d);
    benchmark::DoNotOptimize(d);
  }
  SetBytes(state);
}

void BM_NettleBlowfish(benchmark::State& state) {
  blowfish_ctx c;
  blowfish_set_key(&c, sizeof(kKey), kKey);
  std::vector<uint8_t> out(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    blowfish_encrypt(&c, out.size(), out.data(), Buffer().data());
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}
BENCHMARK(BM_NettleMd5)->Arg(1 << 10)->Arg(16 << 10)->Arg(1 << 20);
BENCHMARK(BM_NettleSha1)->Arg(1 << 10)->Arg(16 << 10)->Arg(1 << 20);
BENCHMARK(BM_NettleBlowfish)->Arg(1 << 10)->Arg(16 << 10)->Arg(1 << 20);
#endif
BENCHMARK(BM_Md5)->Arg(1 << 10)->Arg(16 << 10)->Arg(1 << 20);
BENCHMARK(BM_Sha1)->Arg(1 << 10)->Arg(16 << 10)->Arg(1 << 20);
BENCHMARK(BM_Blowfish)->Arg(1 << 10)->Arg(16 << 10)->Arg(1 << 20);

class RATIO_REPORTER : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace crypto_bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  crypto_bench::RATIO_REPORTER reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  struct {
    const char* ours;
    const char* nettle;
    const char* goal;
  } pairs[] = {{"BM_Md5", "BM_NettleMd5", ">= 0.85x"},
               {"BM_Sha1", "BM_NettleSha1", ">= 0.9x"},
               {"BM_Blowfish", "BM_NettleBlowfish", ">= 0.9x"}};
  for (auto& p : pairs) {
    for (const char* size : {"1024", "16384", "1048576"}) {
      auto a = reporter.times.find(std::string(p.ours) + "/" + size);
      auto b = reporter.times.find(std::string(p.nettle) + "/" + size);
      if (a == reporter.times.end() || b == reporter.times.end()) continue;
      std::printf("%-12s %8s bytes: throughput vs nettle %5.2fx (goal %s)\n", p.ours, size,
                  b->second / a->second, p.goal);
    }
  }
  benchmark::Shutdown();
  return 0;
}
