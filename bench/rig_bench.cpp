// The bench rig program against the same steps over plain scalar
// operations (bench_rig_reference.h), on the same seeded poses.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_ratio.h"
#include "bench/bench_rig_reference.h"
#include "render/rig/programs/bench_rig.h"

namespace rig_bench {

struct alignas(16) POSE {
  KZMATRIX c[RIG_BENCH_CHANNELS];
};
struct alignas(16) BONES {
  KZMATRIX o[RIG_BENCH_OUTPUTS];
};

// Every channel turned by up to about 70 degrees about a random axis, the
// root moved about the court.
POSE RandomPose(std::mt19937* random) {
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  POSE p;
  for (KZMATRIX& m : p.c) {
    float x, y, z, n;
    do {
      x = u(*random), y = u(*random), z = u(*random);
      n = std::sqrt(x * x + y * y + z * z);
    } while (n < 0.1f || n > 1.0f);
    x /= n, y /= n, z /= n;
    const float a = 1.2f * u(*random), c = std::cos(a), s = std::sin(a), k = 1.0f - c;
    m = KZMATRIX{{{c + x * x * k, x * y * k + z * s, x * z * k - y * s, 0.0f},
                  {x * y * k - z * s, c + y * y * k, y * z * k + x * s, 0.0f},
                  {x * z * k + y * s, y * z * k - x * s, c + z * z * k, 0.0f},
                  {0.0f, 0.0f, 0.0f, 1.0f}}};
  }
  for (int j = 0; j < 3; ++j) p.c[0].m[3][j] = 300.0f * u(*random);
  return p;
}

void BM_BenchRig(benchmark::State& state) {
  const int poses = bench_ratio::Smoke() ? 4 : 64;
  std::mt19937 random(23);
  std::vector<POSE> in(poses);
  for (POSE& p : in) p = RandomPose(&random);
  std::vector<BONES> ours(poses), scalar(poses);
  // The two sides compute the same bones.
  double worst = 0;
  for (int i = 0; i < poses; ++i) {
    Rig_EvaluateBenchA(&in[i].c[0].m[0][0], nullptr, &ours[i].o[0].m[0][0], nullptr, nullptr);
    bench_rig_reference::Evaluate(&in[i].c[0].m[0][0], &scalar[i].o[0].m[0][0]);
    for (int k = 0; k < RIG_BENCH_OUTPUTS; ++k)
      for (int r = 0; r < 4; ++r)
        for (int j = 0; j < 4; ++j)
          worst = std::fmax(worst, std::fabs(ours[i].o[k].m[r][j] - scalar[i].o[k].m[r][j]));
  }
  if (!(worst < 0.05)) {
    state.SkipWithError("the program and the scalar steps disagree");
    return;
  }
  std::vector<bench_ratio::SIDE> sides = {
      {"ours", [&] {
         for (int i = 0; i < poses; ++i)
           Rig_EvaluateBenchA(&in[i].c[0].m[0][0], nullptr, &ours[i].o[0].m[0][0], nullptr, nullptr);
         benchmark::ClobberMemory();
       }},
      {"scalar", [&] {
         for (int i = 0; i < poses; ++i) bench_rig_reference::Evaluate(&in[i].c[0].m[0][0], &scalar[i].o[0].m[0][0]);
         benchmark::ClobberMemory();
       }}};
  bench_ratio::Alternate(state, sides);
  state.counters["largest_difference"] = worst;
}

BENCHMARK(BM_BenchRig);

}  // namespace rig_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratios to the reference on the same data (below 1 is faster):");
  bench_ratio::PrintRatio(reporter, "bench rig program, 64 poses vs scalar steps", "BM_BenchRig", "ours", "scalar",
                          bench_ratio::RATIO_TIME, "<= 0.6");
  benchmark::Shutdown();
  return 0;
}
