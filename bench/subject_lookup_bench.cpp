// The subject name look-up: every one of the 1,315 subject hashes and as
// many hashes that are no subject's, through the sorted table's binary
// search against std::unordered_map on the same hashes, the two alternated
// in one benchmark. Both sides check the sum of the ids they find.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <unordered_map>
#include <vector>

#include "bench/bench_ratio.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/subject_table.h"

namespace {

struct KEYS {
  std::vector<uint32_t> hashes;  // hits and misses, shuffled
  std::unordered_map<uint32_t, int32_t> map;
  int64_t sum = 0;
  KEYS() {
    for (const OVERLAY_SUBJECT_ROW& r : kOverlaySubjectRows) {
      map.emplace(r.hash, r.id);
      hashes.push_back(r.hash);
      sum += r.id;
    }
    std::mt19937 rng(17);
    while (hashes.size() < 2 * map.size()) {
      const uint32_t h = rng();
      if (!map.count(h)) hashes.push_back(h);
    }
    std::shuffle(hashes.begin(), hashes.end(), rng);
  }
};

void BM_SubjectLookup(benchmark::State& state) {
  static const KEYS keys;
  bench_ratio::Alternate(state, {{"binary_search",
                                  [&] {
                                    int64_t sum = 0;
                                    for (uint32_t h : keys.hashes) sum += Overlay_FindSubjectId(h);
                                    if (sum != keys.sum) std::abort();
                                    benchmark::DoNotOptimize(sum);
                                  }},
                                 {"unordered_map", [&] {
                                    int64_t sum = 0;
                                    for (uint32_t h : keys.hashes) {
                                      const auto it = keys.map.find(h);
                                      sum += it == keys.map.end() ? 0 : it->second;
                                    }
                                    if (sum != keys.sum) std::abort();
                                    benchmark::DoNotOptimize(sum);
                                  }}});
}
BENCHMARK(BM_SubjectLookup)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to std::unordered_map (below 1 is faster):");
  char note[96];
  std::snprintf(note, sizeof note, "binary search %.1f us, unordered_map %.1f us per 2,630 look-ups",
                reporter.PassTime("BM_SubjectLookup", "binary_search") / 1e3,
                reporter.PassTime("BM_SubjectLookup", "unordered_map") / 1e3);
  bench_ratio::PrintRatio(reporter, "subject id look-up vs std::unordered_map", "BM_SubjectLookup", "binary_search",
                          "unordered_map", bench_ratio::RATIO_TIME, "<= 1.0", note);
  benchmark::Shutdown();
  return 0;
}
