// Text look-up: KZLOCALIZE::FindString over 20,000 ids held in three bound
// tables (most searches pass through newer tables first) against
// std::map::find of the same ids, the two alternated on the same shuffled
// ids. The ratio printed is the look-up's time over the map's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <vector>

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

// Until the shared alternation helper is in bench_ratio.h: one pass of each
// side per iteration, the order rotating, a fixed number of iterations so
// that every repetition is one call and adds one ratio.
constexpr int kRepetitions = 5;
std::vector<double> g_ratios;

void BM_FindString(benchmark::State& state) {
  using CLOCK = std::chrono::steady_clock;
  static SETUP* setup = new SETUP();
  const SETUP& s = *setup;
  KZLOCALIZE& localize = Util_GetLocalize();
  auto find = [&] {
    for (uint32_t id : s.ids) benchmark::DoNotOptimize(localize.FindString(id));
  };
  auto map = [&] {
    for (uint32_t id : s.ids) benchmark::DoNotOptimize(s.map.find(id));
  };
  find();
  map();
  CLOCK::duration find_time{}, map_time{};
  int round = 0;
  for (auto _ : state) {
    for (int j = 0; j < 2; ++j) {
      const bool map_turn = (j + round) % 2;
      const auto t0 = CLOCK::now();
      map_turn ? map() : find();
      (map_turn ? map_time : find_time) += CLOCK::now() - t0;
    }
    ++round;
  }
  const double find_ns = std::chrono::duration<double, std::nano>(find_time).count() / round;
  const double map_ns = std::chrono::duration<double, std::nano>(map_time).count() / round;
  state.counters["find_ns"] = find_ns;
  state.counters["map_ns"] = map_ns;
  g_ratios.push_back(find_ns / map_ns);
}
BENCHMARK(BM_FindString)->Iterations(200)->Repetitions(kRepetitions);

}  // namespace localize_bench

int main(int argc, char** argv) {
  using localize_bench::g_ratios;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (!g_ratios.empty()) {
    std::sort(g_ratios.begin(), g_ratios.end());
    std::printf("ratio %-58s %7.3f  [%.3f-%.3f, %zu runs]  (goal <= 1)\n",
                "KZLOCALIZE::FindString, 20,000 ids in 3 tables / std::map::find", g_ratios[g_ratios.size() / 2],
                g_ratios.front(), g_ratios.back(), g_ratios.size());
  }
  benchmark::Shutdown();
  return 0;
}
