// Text look-up: KZLOCALIZE::FindString over 20,000 ids held in three bound
// tables (most searches pass through newer tables first) against
// std::map::find of the same ids, the two alternated on the same shuffled
// ids. The ratio printed is the look-up's time over the map's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/localize/localize.h"
#include "tools/localize/localize_writer.h"

namespace localize_bench {

constexpr int kTables = 3;
constexpr size_t kIds = 20000;

struct SETUP {
  std::vector<uint32_t> ids;
  std::map<uint32_t, const char16_t*> map;

  SETUP() {
    std::mt19937 rng(5);
    for (int t = 0; t < kTables; ++t) {
      std::vector<LOCALIZE_WRITER_TEXT> texts;
      for (size_t i = 0; i < kIds / kTables + (t == 0 ? kIds % kTables : 0); ++i) {
        const uint32_t id = rng() | 1u;
        texts.push_back({id, u"a localised text of ordinary length"});
        ids.push_back(id);
      }
      std::vector<uint8_t> bytes;
      if (!LocalizeWriter_Build(texts, &bytes)) abort();
      void* data = Window_AllocPages(bytes.size(), 1);
      std::memcpy(data, bytes.data(), bytes.size());
      if (!Util_GetLocalize().BindTable(data, bytes.size())) abort();
    }
    std::shuffle(ids.begin(), ids.end(), rng);
    for (uint32_t id : ids) map[id] = Util_GetLocalize().FindString(id);
  }
};

// A pass looks every id up once; both sides walk the same shuffled ids.
void BM_FindString(benchmark::State& state) {
  static SETUP* setup = new SETUP();
  const SETUP& s = *setup;
  KZLOCALIZE& localize = Util_GetLocalize();
  bench_ratio::Alternate(state, {{"find", [&] {
                                    for (uint32_t id : s.ids) benchmark::DoNotOptimize(localize.FindString(id));
                                  }},
                                 {"map", [&] {
                                    for (uint32_t id : s.ids) benchmark::DoNotOptimize(s.map.find(id));
                                  }}});
}
BENCHMARK(BM_FindString);

}  // namespace localize_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to std::map::find of the same ids (below 1 is faster):");
  bench_ratio::PrintRatio(reporter, "KZLOCALIZE::FindString, 20,000 ids in 3 tables / std::map::find",
                          "BM_FindString", "find", "map", bench_ratio::RATIO_TIME, "<= 1");
  benchmark::Shutdown();
  return 0;
}
