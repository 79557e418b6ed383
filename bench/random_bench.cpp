// Draws per second of the engine's generator against std::mt19937_64. The
// sequences differ; only the cost of one 64-bit value is compared.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "engine/math/random.h"

namespace {

constexpr int kBatch = 4096;

double g_engine_ns = 0.0;
double g_reference_ns = 0.0;

void BM_RandomGenerator(benchmark::State& state) {
  RANDOM_GENERATOR g;
  g.Seed(1);
  for (auto _ : state) {
    uint64_t sum = 0;
    for (int i = 0; i < kBatch; ++i) sum += g.Next();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_Mt19937_64(benchmark::State& state) {
  std::mt19937_64 g(1);
  for (auto _ : state) {
    uint64_t sum = 0;
    for (int i = 0; i < kBatch; ++i) sum += g();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

// Both measured back to back in one pass, the better of several rounds, so
// that the printed ratio compares like with like.
template <typename Gen>
double NanosecondsPerValue(Gen& g) {
  double best = 1e30;
  for (int round = 0; round < 15; ++round) {
    const auto t0 = std::chrono::steady_clock::now();
    uint64_t sum = 0;
    for (int i = 0; i < 1 << 22; ++i) sum += g();
    benchmark::DoNotOptimize(sum);
    const auto t1 = std::chrono::steady_clock::now();
    const double ns = std::chrono::duration<double, std::nano>(t1 - t0).count() / (1 << 22);
    if (ns < best) best = ns;
  }
  return best;
}

void BM_Ratio(benchmark::State& state) {
  RANDOM_GENERATOR engine;
  engine.Seed(1);
  std::mt19937_64 reference(1);
  auto next = [&engine]() { return engine.Next(); };
  for (auto _ : state) {
    g_engine_ns = NanosecondsPerValue(next);
    g_reference_ns = NanosecondsPerValue(reference);
  }
  state.counters["engine_ns"] = g_engine_ns;
  state.counters["mt19937_64_ns"] = g_reference_ns;
  state.counters["speedup"] = g_reference_ns / g_engine_ns;
}

}  // namespace

BENCHMARK(BM_RandomGenerator);
BENCHMARK(BM_Mt19937_64);
BENCHMARK(BM_Ratio)->Iterations(1);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("RANDOM_GENERATOR::Next %.3f ns, std::mt19937_64 %.3f ns per value: %.2fx faster\n",
              g_engine_ns, g_reference_ns, g_reference_ns / g_engine_ns);
  return 0;
}
