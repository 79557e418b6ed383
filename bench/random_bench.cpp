// Draws per second of the engine's generator against std::mt19937_64, the two
// alternated in one benchmark. The sequences differ; only the cost of one
// 64-bit value is compared.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "bench/bench_ratio.h"
#include "engine/math/random.h"

namespace {

constexpr int kValues = 1 << 20;  // per pass

void BM_Random(benchmark::State& state) {
  RANDOM_GENERATOR engine;
  engine.Seed(1);
  std::mt19937_64 reference(1);
  // Each pass draws from a local copy, so that the generator's state can
  // live in registers as it does in a caller's loop.
  bench_ratio::Alternate(state, {{"engine", [&engine] {
                                    RANDOM_GENERATOR g = engine;
                                    uint64_t sum = 0;
                                    for (int i = 0; i < kValues; ++i) sum += g.Next();
                                    benchmark::DoNotOptimize(sum);
                                    engine = g;
                                  }},
                                 {"mt19937_64", [&reference] {
                                    std::mt19937_64 g = reference;
                                    uint64_t sum = 0;
                                    for (int i = 0; i < kValues; ++i) sum += g();
                                    benchmark::DoNotOptimize(sum);
                                    reference = g;
                                  }}});
}
BENCHMARK(BM_Random);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Speed ratio to std::mt19937_64 (above 1 is faster):");
  char note[96];
  std::snprintf(note, sizeof note, "RANDOM_GENERATOR::Next %.3f ns, std::mt19937_64 %.3f ns per value",
                reporter.PassTime("BM_Random", "engine") / kValues,
                reporter.PassTime("BM_Random", "mt19937_64") / kValues);
  bench_ratio::PrintRatio(reporter, "RANDOM_GENERATOR::Next vs std::mt19937_64", "BM_Random", "engine", "mt19937_64",
                          bench_ratio::RATIO_SPEED, nullptr, note);
  benchmark::Shutdown();
  return 0;
}
