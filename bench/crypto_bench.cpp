// MD5, SHA-1 and Blowfish throughput against nettle on the same buffers, at
// 1 KiB, 16 KiB and 1 MiB, each alternated with ours; the median ratios are
// printed after the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_ratio.h"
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

// Calls per pass so that a pass covers at least 64 KiB.
int64_t Calls(int64_t bytes) { return std::max<int64_t>(1, (64 << 10) / bytes); }

// range(0): bytes per call. Ours and nettle take turns on the same buffer.
void BM_Md5(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const int64_t calls = Calls(state.range(0));
  std::vector<bench_ratio::SIDE> sides = {{"ours", [&] {
                                             KZMD5_CONTEXT c;
                                             uint8_t d[16];
                                             for (int64_t i = 0; i < calls; ++i) {
                                               File_Md5(&c, Buffer().data(), n, d);
                                               benchmark::DoNotOptimize(d);
                                             }
                                           }}};
#ifdef KZ_BENCH_NETTLE
  sides.push_back({"nettle", [&] {
                     md5_ctx c;
                     uint8_t d[16];
                     for (int64_t i = 0; i < calls; ++i) {
                       md5_init(&c);
                       md5_update(&c, n, Buffer().data());
                       md5_digest(&c, sizeof(d), d);
                       benchmark::DoNotOptimize(d);
                     }
                   }});
#endif
  bench_ratio::Alternate(state, sides);
}

void BM_Sha1(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const int64_t calls = Calls(state.range(0));
  std::vector<bench_ratio::SIDE> sides = {{"ours", [&] {
                                             KZSHA1_CONTEXT c;
                                             uint8_t d[20];
                                             for (int64_t i = 0; i < calls; ++i) {
                                               File_Sha1(&c, Buffer().data(), n, d);
                                               benchmark::DoNotOptimize(d);
                                             }
                                           }}};
#ifdef KZ_BENCH_NETTLE
  sides.push_back({"nettle", [&] {
                     sha1_ctx c;
                     uint8_t d[20];
                     for (int64_t i = 0; i < calls; ++i) {
                       sha1_init(&c);
                       sha1_update(&c, n, Buffer().data());
                       sha1_digest(&c, sizeof(d), d);
                       benchmark::DoNotOptimize(d);
                     }
                   }});
#endif
  bench_ratio::Alternate(state, sides);
}

void BM_Blowfish(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const int64_t calls = Calls(state.range(0));
  std::vector<uint8_t> out(n);
  KZBLOWFISH_CONTEXT ours;
  File_BlowfishSetKey(&ours, kKey, sizeof(kKey));
  std::vector<bench_ratio::SIDE> sides = {{"ours", [&] {
                                             for (int64_t i = 0; i < calls; ++i) {
                                               File_BlowfishEncipher(&ours, out.data(), n, Buffer().data(), n);
                                               benchmark::ClobberMemory();
                                             }
                                           }}};
#ifdef KZ_BENCH_NETTLE
  blowfish_ctx nettle;
  blowfish_set_key(&nettle, sizeof(kKey), kKey);
  sides.push_back({"nettle", [&] {
                     for (int64_t i = 0; i < calls; ++i) {
                       blowfish_encrypt(&nettle, n, out.data(), Buffer().data());
                       benchmark::ClobberMemory();
                     }
                   }});
#endif
  bench_ratio::Alternate(state, sides);
}

BENCHMARK(BM_Md5)->Arg(1 << 10)->Arg(16 << 10)->Arg(1 << 20);
BENCHMARK(BM_Sha1)->Arg(1 << 10)->Arg(16 << 10)->Arg(1 << 20);
BENCHMARK(BM_Blowfish)->Arg(1 << 10)->Arg(16 << 10)->Arg(1 << 20);

}  // namespace crypto_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Throughput ratios to nettle on the same buffer (above 1 is faster):");
  const struct {
    const char* name;
    const char* goal;
  } algorithms[] = {{"BM_Md5", ">= 0.85x"}, {"BM_Sha1", ">= 0.9x"}, {"BM_Blowfish", ">= 0.9x"}};
  for (const auto& a : algorithms)
    for (const char* size : {"1024", "16384", "1048576"})
      bench_ratio::PrintRatio(reporter, std::string(a.name + 3) + " " + size + " bytes vs nettle",
                              std::string(a.name) + "/" + size, "ours", "nettle", bench_ratio::RATIO_SPEED, a.goal);
  benchmark::Shutdown();
  return 0;
}
