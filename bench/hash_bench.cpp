// Name hashes and CRC-32 against zlib's crc32 measured in the same run.
// Goals: a name hash of an 8-32 character NUL-terminated name within 1.1x of
// strlen + crc32 on the same name, the folding forms within 1.1x of the plain
// one, and Util_Crc32 at least half of crc32's throughput on 4 KiB and 1 MiB.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/hash/name_hash.h"

namespace {

using bench_ratio::PrintRatio;
using bench_ratio::RATIO_REPORTER;

struct NAMES {
  std::vector<std::string> narrow;
  std::vector<std::u16string> wide;
  std::vector<const char*> n;
  std::vector<const char16_t*> w;
};

// Identifier-like names of 8 to 32 characters, as the engine hashes them.
const NAMES& Names() {
  static NAMES names = [] {
    NAMES s;
    std::mt19937 rng(5);
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
    for (int i = 0; i < 1024; ++i) {
      std::string t;
      for (int k = 8 + static_cast<int>(rng() % 25); k > 0; --k) t += alphabet[rng() % 63];
      s.narrow.push_back(t);
      s.wide.push_back(std::u16string(t.begin(), t.end()));
    }
    for (auto& t : s.narrow) s.n.push_back(t.c_str());
    for (auto& t : s.wide) s.w.push_back(t.c_str());
    return s;
  }();
  return names;
}

void BM_Names_StrlenCrc32(benchmark::State& state) {
  const NAMES& s = Names();
  for (auto _ : state) {
    uint32_t acc = 0;
    for (const char* t : s.n)
      acc += static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(t), strlen(t)));
    benchmark::DoNotOptimize(acc);
  }
  state.SetItemsProcessed(state.iterations() * s.n.size());
}

template <uint32_t (*kHash)(const char*, int32_t)>
void BM_Names_Narrow(benchmark::State& state) {
  const NAMES& s = Names();
  for (auto _ : state) {
    uint32_t acc = 0;
    for (const char* t : s.n) acc += kHash(t, KZHASH_NO_LIMIT);
    benchmark::DoNotOptimize(acc);
  }
  state.SetItemsProcessed(state.iterations() * s.n.size());
}

template <uint32_t (*kHash)(const char16_t*, int32_t)>
void BM_Names_Wide(benchmark::State& state) {
  const NAMES& s = Names();
  for (auto _ : state) {
    uint32_t acc = 0;
    for (const char16_t* t : s.w) acc += kHash(t, KZHASH_NO_LIMIT);
    benchmark::DoNotOptimize(acc);
  }
  state.SetItemsProcessed(state.iterations() * s.w.size());
}

// The same passes taking turns inside one benchmark, keeping each one's
// fastest pass: on a shared machine this pairs ours with the reference far
// more tightly than separate runs can. Ratios are fastest pass over fastest pass.
enum { kRef, kPlain, kLower, kWide, kWideUpper, kWideLower, kPasses };
double paired_best[kPasses];

template <uint32_t (*kHash)(const char*, int32_t)>
uint32_t NarrowPass(const NAMES& s) {
  uint32_t acc = 0;
  for (const char* t : s.n) acc += kHash(t, KZHASH_NO_LIMIT);
  return acc;
}

template <uint32_t (*kHash)(const char16_t*, int32_t)>
uint32_t WidePass(const NAMES& s) {
  uint32_t acc = 0;
  for (const char16_t* t : s.w) acc += kHash(t, KZHASH_NO_LIMIT);
  return acc;
}

uint32_t ReferencePass(const NAMES& s) {
  uint32_t acc = 0;
  for (const char* t : s.n)
    acc += static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(t), strlen(t)));
  return acc;
}

void BM_Names_Paired(benchmark::State& state) {
  const NAMES& s = Names();
  uint32_t (*const passes[kPasses])(const NAMES&) = {
      ReferencePass,
      NarrowPass<Util_HashString>,
      NarrowPass<Util_HashStringLower>,
      WidePass<Util_HashWideString>,
      WidePass<Util_HashWideStringUpper>,
      WidePass<Util_HashWideStringLower>,
  };
  for (double& b : paired_best) b = 1e30;
  int round = 0;
  for (auto _ : state) {
    for (int j = 0; j < kPasses; ++j) {
      const int i = (j + round) % kPasses;  // a different order every round
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(passes[i](s));
      const double ns =
          std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
      if (ns < paired_best[i]) paired_best[i] = ns;
    }
    ++round;
  }
  state.counters["plain/ref"] = paired_best[kPlain] / paired_best[kRef];
  state.counters["lower/plain"] = paired_best[kLower] / paired_best[kPlain];
  state.counters["wide/ref"] = paired_best[kWide] / paired_best[kRef];
  state.counters["wupper/wide"] = paired_best[kWideUpper] / paired_best[kWide];
  state.counters["wlower/wide"] = paired_best[kWideLower] / paired_best[kWide];
}

std::vector<uint8_t>& Bytes() {
  static std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> b(1 << 20);
    std::mt19937 rng(9);
    for (auto& v : b) v = static_cast<uint8_t>(rng());
    return b;
  }();
  return bytes;
}

void BM_Bytes_ZlibCrc32(benchmark::State& state) {
  const uint8_t* p = Bytes().data();
  const size_t n = static_cast<size_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(crc32(0, p, n));
  state.SetBytesProcessed(state.iterations() * n);
}

void BM_Bytes_UtilCrc32(benchmark::State& state) {
  const uint8_t* p = Bytes().data();
  const int64_t n = state.range(0);
  for (auto _ : state) benchmark::DoNotOptimize(Util_Crc32(p, n));
  state.SetBytesProcessed(state.iterations() * n);
}

constexpr int kRepetitions = 10;
BENCHMARK(BM_Names_StrlenCrc32)->Repetitions(kRepetitions);
BENCHMARK(BM_Names_Narrow<Util_HashString>)->Name("BM_Names_HashString")->Repetitions(kRepetitions);
BENCHMARK(BM_Names_Narrow<Util_HashStringLower>)
    ->Name("BM_Names_HashStringLower")
    ->Repetitions(kRepetitions);
BENCHMARK(BM_Names_Wide<Util_HashWideString>)
    ->Name("BM_Names_HashWideString")
    ->Repetitions(kRepetitions);
BENCHMARK(BM_Names_Wide<Util_HashWideStringUpper>)
    ->Name("BM_Names_HashWideStringUpper")
    ->Repetitions(kRepetitions);
BENCHMARK(BM_Names_Wide<Util_HashWideStringLower>)
    ->Name("BM_Names_HashWideStringLower")
    ->Repetitions(kRepetitions);
BENCHMARK(BM_Names_Paired)->Iterations(3000);
BENCHMARK(BM_Bytes_ZlibCrc32)->Arg(4096)->Arg(1 << 20)->Repetitions(kRepetitions);
BENCHMARK(BM_Bytes_UtilCrc32)->Arg(4096)->Arg(1 << 20)->Repetitions(kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  RATIO_REPORTER reporter;
  bench_ratio::RunInterleaved(argc, argv, &reporter);
  std::printf("\nTime ratios to the reference (below 1 is faster):\n");
  PrintRatio(reporter, "Util_HashString / strlen+crc32", "BM_Names_HashString",
             "BM_Names_StrlenCrc32", "<= 1.10");
  PrintRatio(reporter, "Util_HashWideString / strlen+crc32", "BM_Names_HashWideString",
             "BM_Names_StrlenCrc32", "<= 1.10");
  PrintRatio(reporter, "Util_HashStringLower / Util_HashString", "BM_Names_HashStringLower",
             "BM_Names_HashString", "<= 1.10");
  PrintRatio(reporter, "Util_HashWideStringUpper / Util_HashWideString",
             "BM_Names_HashWideStringUpper", "BM_Names_HashWideString", "<= 1.10");
  PrintRatio(reporter, "Util_HashWideStringLower / Util_HashWideString",
             "BM_Names_HashWideStringLower", "BM_Names_HashWideString", "<= 1.10");
  if (paired_best[kRef] > 0 && paired_best[kRef] < 1e30) {
    std::printf("The same, passes taking turns (fastest pass over fastest pass):\n");
    const struct {
      const char* what;
      int ours, reference;
    } paired[] = {
        {"Util_HashString / strlen+crc32", kPlain, kRef},
        {"Util_HashWideString / strlen+crc32", kWide, kRef},
        {"Util_HashStringLower / Util_HashString", kLower, kPlain},
        {"Util_HashWideStringUpper / Util_HashWideString", kWideUpper, kWide},
        {"Util_HashWideStringLower / Util_HashWideString", kWideLower, kWide},
    };
    for (const auto& r : paired)
      std::printf("ratio %-52s %6.3f  (goal <= 1.10)\n", r.what,
                  paired_best[r.ours] / paired_best[r.reference]);
  }
  std::printf("Throughput ratios to zlib crc32 (above 1 is faster):\n");
  PrintRatio(reporter, "Util_Crc32 4 KiB", "BM_Bytes_ZlibCrc32/4096", "BM_Bytes_UtilCrc32/4096",
             ">= 0.50");
  PrintRatio(reporter, "Util_Crc32 1 MiB", "BM_Bytes_ZlibCrc32/1048576",
             "BM_Bytes_UtilCrc32/1048576", ">= 0.50");
  benchmark::Shutdown();
  return 0;
}
