// The bench rig program against the same steps over plain scalar
// operations (bench_rig_reference.h), on the same seeded poses; the
// on-court player's main program's driver network against the same terms
// through one general scalar routine per term kind.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_ratio.h"
#include "bench/bench_rig_reference.h"
#include "render/rig/programs/bench_rig.h"
#include "render/rig/programs/floor_main.h"
#include "tools/rig/rig_block_writer.h"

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

// The network's terms as a plain list, each with its record and its place,
// and one general routine per kind: a remap of either field order, an
// n-knot curve found by a search, the sums added in the list's order.
struct NAIVE_TERM {
  int32_t input, kind, record, place;  // kind 0 input remap, 1 and 2 curves of 3 and 4 knots, 3 constant remap
};

std::vector<NAIVE_TERM> NaiveTerms() {
  std::vector<NAIVE_TERM> terms;
  int32_t remap = 5784, curve = 9840, t = 0;
  for (const RIG_FLOOR_INPUT_TERMS& in : RIG_FLOOR_INPUT_ORDER) {
    for (int32_t i = 0; i < in.terms + in.parts; ++i) {
      const int32_t kind = i < in.terms ? in.kind : 0;
      terms.push_back({in.input, kind, kind == 0 ? remap : curve, RIG_FLOOR_TERM_PLACE[t++]});
      (kind == 0 ? remap : curve) -= kind == 0 ? 4 : 8;
    }
  }
  for (int32_t c = 0; c < RIG_FLOOR_CONSTANT_REMAPS; ++c) terms.push_back({-1, 3, 1035 - 5 * c, RIG_FLOOR_TERM_PLACE[t++]});
  return terms;
}

float NaiveRemap(float x, float lower, float upper, float gain, float offset) {
  const float v = std::min(std::max(x, lower), upper);
  return (v - lower) * gain + offset;
}

float NaiveCurve(const float* values, const float* knots, int32_t n, float x) {
  if (x <= knots[0]) return values[0];
  for (int32_t i = 0; i + 1 < n; ++i)
    if (x < knots[i + 1]) return values[i] + (x - knots[i]) / (knots[i + 1] - knots[i]) * (values[i + 1] - values[i]);
  return values[n - 1];
}

void NaiveDrivers(const float* b, const float* inputs, const std::vector<NAIVE_TERM>& terms, float* part, float* model,
                  float* sum) {
  const int32_t copies[8] = {564, 692, 820, 1204, 1332, 1396, 1460, 1668};
  for (int32_t i = 0; i < 8; ++i) model[i] = inputs[copies[i] / 4];
  for (int32_t k = 475; k <= 625; ++k) sum[k] = b[k];
  for (int32_t k = 168; k <= 172; ++k) sum[k] = b[k];
  for (const NAIVE_TERM& t : terms) {
    const float* r = b + t.record;
    float v;
    if (t.kind == 3)
      v = NaiveRemap(r[0], r[4], r[3], r[1], r[2]);
    else if (t.kind == 0)
      v = NaiveRemap(inputs[t.input / 4], r[3], r[2], r[0], r[1]);
    else
      v = NaiveCurve(r, r + 4, t.kind == 1 ? 3 : 4, inputs[t.input / 4]);
    if (t.place >= 0)
      sum[t.place] += v;
    else
      part[-1 - t.place] = v;
  }
  const float w627 = NaiveRemap(inputs[1488 / 4], b[629], b[628], b[627], b[630]);
  const float w631 = NaiveRemap(inputs[1484 / 4], b[633], b[632], b[631], b[634]);
  sum[475] = b[475] - w627;
  sum[476] = b[476] - w631;
}

void BM_FloorMainNetwork(benchmark::State& state) {
  const int runs = bench_ratio::Smoke() ? 2 : 32;
  const std::vector<float> block = RigBlockWriter_FloorMain();
  const std::vector<NAIVE_TERM> terms = NaiveTerms();
  std::mt19937 random(29);
  std::uniform_real_distribution<float> u(-0.25f, 1.25f);
  std::vector<std::vector<float>> inputs(runs, std::vector<float>(428));
  for (auto& in : inputs)
    for (float& v : in) v = u(random);
  struct OUT {
    float part[16], model[10];
    RIG_FLOOR_FACE_INPUT face;
  };
  std::vector<OUT> ours(runs), scalar(runs);
  double worst = 0;
  for (int i = 0; i < runs; ++i) {
    RigFloor_EvaluateDrivers(block.data(), inputs[i].data(), ours[i].part, ours[i].model, &ours[i].face);
    NaiveDrivers(block.data(), inputs[i].data(), terms, scalar[i].part, scalar[i].model, scalar[i].face.sum);
    for (int32_t k = 475; k <= 625; ++k) worst = std::fmax(worst, std::fabs(ours[i].face.sum[k] - scalar[i].face.sum[k]));
    for (int32_t k = 0; k < RIG_FLOOR_PART_VALUES; ++k)
      worst = std::fmax(worst, std::fabs(ours[i].part[k] - scalar[i].part[k]));
  }
  if (!(worst < 1e-4)) {
    state.SkipWithError("the network and the scalar terms disagree");
    return;
  }
  std::vector<bench_ratio::SIDE> sides = {
      {"ours", [&] {
         for (int i = 0; i < runs; ++i)
           RigFloor_EvaluateDrivers(block.data(), inputs[i].data(), ours[i].part, ours[i].model, &ours[i].face);
         benchmark::ClobberMemory();
       }},
      {"scalar", [&] {
         for (int i = 0; i < runs; ++i)
           NaiveDrivers(block.data(), inputs[i].data(), terms, scalar[i].part, scalar[i].model, scalar[i].face.sum);
         benchmark::ClobberMemory();
       }}};
  bench_ratio::Alternate(state, sides);
  state.counters["largest_difference"] = worst;
}

BENCHMARK(BM_FloorMainNetwork);

}  // namespace rig_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratios to the reference on the same data (below 1 is faster):");
  bench_ratio::PrintRatio(reporter, "bench rig program, 64 poses vs scalar steps", "BM_BenchRig", "ours", "scalar",
                          bench_ratio::RATIO_TIME, "<= 0.6");
  bench_ratio::PrintRatio(reporter, "floor main driver network, 32 runs vs scalar terms", "BM_FloorMainNetwork",
                          "ours", "scalar", bench_ratio::RATIO_TIME, "<= 0.6");
  benchmark::Shutdown();
  return 0;
}
