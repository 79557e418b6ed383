// Name hashes and CRC-32 against zlib's crc32 measured in the same run.
// Goals: a name hash of an 8-32 character NUL-terminated name within 1.1x of
// strlen + crc32 on the same name, the folding forms within 1.1x of the plain
// one, and Util_Crc32 at least half of crc32's throughput on 4 KiB and 1 MiB.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_buffer.h"
#include "bench/bench_ratio.h"
#include "engine/hash/name_hash.h"

namespace {

using bench_ratio::PrintRatio;
using bench_ratio::RATIO_REPORTER;

struct NAMES {
  bench_buffer::PAGE_BUFFER narrow_bytes, wide_bytes;
  std::vector<const char*> n;
  std::vector<const char16_t*> w;
};

// Identifier-like names of 8 to 32 characters, as the engine hashes them,
// each on a 16-byte boundary of one page-aligned buffer (one for the UTF-16
// forms): strings of their own land where the allocator's state of the
// moment puts them, a different placement in each process.
const NAMES& Names() {
  static NAMES names = [] {
    constexpr size_t kSlot = 16, kCount = 1024;
    NAMES s;
    std::mt19937 rng(5);
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
    std::vector<std::string> texts;
    size_t narrow = 0, wide = 0;
    for (size_t i = 0; i < kCount; ++i) {
      std::string t;
      for (int k = 8 + static_cast<int>(rng() % 25); k > 0; --k) t += alphabet[rng() % 63];
      narrow += (t.size() + 1 + kSlot - 1) / kSlot * kSlot;
      wide += (2 * (t.size() + 1) + kSlot - 1) / kSlot * kSlot;
      texts.push_back(std::move(t));
    }
    s.narrow_bytes.Resize(narrow);
    s.wide_bytes.Resize(wide);
    uint8_t* a = s.narrow_bytes.data();
    uint8_t* b = s.wide_bytes.data();
    for (const std::string& t : texts) {
      std::memcpy(a, t.c_str(), t.size() + 1);
      s.n.push_back(reinterpret_cast<const char*>(a));
      a += (t.size() + 1 + kSlot - 1) / kSlot * kSlot;
      char16_t* u = reinterpret_cast<char16_t*>(b);
      for (size_t k = 0; k <= t.size(); ++k) u[k] = static_cast<char16_t>(static_cast<unsigned char>(t.c_str()[k]));
      s.w.push_back(u);
      b += (2 * (t.size() + 1) + kSlot - 1) / kSlot * kSlot;
    }
    return s;
  }();
  return names;
}

template <uint32_t (*kHash)(const char*, int32_t)>
void NarrowPass(const NAMES& s) {
  uint32_t acc = 0;
  for (const char* t : s.n) acc += kHash(t, KZHASH_NO_LIMIT);
  benchmark::DoNotOptimize(acc);
}

template <uint32_t (*kHash)(const char16_t*, int32_t)>
void WidePass(const NAMES& s) {
  uint32_t acc = 0;
  for (const char16_t* t : s.w) acc += kHash(t, KZHASH_NO_LIMIT);
  benchmark::DoNotOptimize(acc);
}

void ReferencePass(const NAMES& s) {
  uint32_t acc = 0;
  for (const char* t : s.n)
    acc += static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(t), strlen(t)));
  benchmark::DoNotOptimize(acc);
}

// Every hash of the 1024 names and the reference take turns; a pass hashes
// the names four times.
void BM_Names(benchmark::State& state) {
  const NAMES& s = Names();
  auto side = [&s](const char* name, void (*pass)(const NAMES&)) {
    return bench_ratio::SIDE{name, [&s, pass] {
                               for (int i = 0; i < 4; ++i) pass(s);
                             }};
  };
  bench_ratio::Alternate(state, {side("crc32", ReferencePass), side("plain", NarrowPass<Util_HashString>),
                                 side("lower", NarrowPass<Util_HashStringLower>),
                                 side("wide", WidePass<Util_HashWideString>),
                                 side("wupper", WidePass<Util_HashWideStringUpper>),
                                 side("wlower", WidePass<Util_HashWideStringLower>)});
}
BENCHMARK(BM_Names);

std::vector<uint8_t>& Bytes() {
  static std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> b(1 << 20);
    std::mt19937 rng(9);
    for (auto& v : b) v = static_cast<uint8_t>(rng());
    return b;
  }();
  return bytes;
}

// range(0): bytes per call; a pass covers at least 256 KiB.
void BM_Crc32(benchmark::State& state) {
  const uint8_t* p = Bytes().data();
  const size_t n = static_cast<size_t>(state.range(0));
  const size_t calls = std::max<size_t>(1, (256 << 10) / n);
  bench_ratio::Alternate(state, {{"zlib", [=] {
                                    for (size_t i = 0; i < calls; ++i) benchmark::DoNotOptimize(crc32(0, p, n));
                                  }},
                                 {"util", [=] {
                                    for (size_t i = 0; i < calls; ++i) benchmark::DoNotOptimize(Util_Crc32(p, n));
                                  }}});
}
BENCHMARK(BM_Crc32)->Arg(4096)->Arg(1 << 20);

}  // namespace

int main(int argc, char** argv) {
  using bench_ratio::RATIO_SPEED;
  using bench_ratio::RATIO_TIME;
  RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratios to the reference (below 1 is faster):");
  const struct {
    const char* what;
    const char *ours, *reference;
  } names[] = {
      {"Util_HashString / strlen+crc32", "plain", "crc32"},
      {"Util_HashWideString / strlen+crc32", "wide", "crc32"},
      {"Util_HashStringLower / Util_HashString", "lower", "plain"},
      {"Util_HashWideStringUpper / Util_HashWideString", "wupper", "wide"},
      {"Util_HashWideStringLower / Util_HashWideString", "wlower", "wide"},
  };
  for (const auto& r : names) PrintRatio(reporter, r.what, "BM_Names", r.ours, r.reference, RATIO_TIME, "<= 1.10");
  bench_ratio::PrintHeading("Throughput ratios to zlib crc32 (above 1 is faster):");
  PrintRatio(reporter, "Util_Crc32 4 KiB", "BM_Crc32/4096", "util", "zlib", RATIO_SPEED, ">= 0.50");
  PrintRatio(reporter, "Util_Crc32 1 MiB", "BM_Crc32/1048576", "util", "zlib", RATIO_SPEED, ">= 0.50");
  benchmark::Shutdown();
  return 0;
}
