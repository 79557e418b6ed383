// The bench rig program against the same steps over plain scalar
// operations (bench_rig_reference.h), on the same seeded poses; the
// on-court player's main program's driver network against the same terms
// through one general scalar routine per term kind.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "bench/bench_body_reference.h"
#include "bench/bench_ratio.h"
#include "bench/bench_rig_reference.h"
#include "render/rig/programs/announcer_rig.h"
#include "render/rig/programs/announcer_rig_steps.h"
#include "render/rig/programs/bench_rig.h"
#include "render/rig/programs/body_template_steps.h"
#include "render/rig/programs/floor_face_group_steps.h"
#include "render/rig/programs/floor_jersey_rig.h"
#include "render/rig/programs/floor_main.h"
#include "render/rig/programs/floor_main_steps.h"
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
                  RIG_FACE_GROUP_INPUT* face) {
  const int32_t copies[8] = {564, 692, 820, 1204, 1332, 1396, 1460, 1668};
  for (int32_t i = 0; i < 8; ++i) model[i] = inputs[copies[i] / 4];
  float sum[RIG_FLOOR_HANDED_PLACE + RIG_FLOOR_HANDED_TERMS];
  for (int32_t k = 475; k <= 625; ++k) sum[k] = b[k];
  for (int32_t k = RIG_FLOOR_HANDED_PLACE; k < RIG_FLOOR_HANDED_PLACE + RIG_FLOOR_HANDED_TERMS; ++k) sum[k] = -0.0f;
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
  for (int32_t k = 475; k <= 625; ++k) face->sum[k - 475] = sum[k];
  int32_t h = RIG_FLOOR_HANDED_PLACE;
  for (int32_t i = 0; i < RIG_FACE_LIDS; ++i) {
    const RIG_FLOOR_LID_ROW& row = RIG_FLOOR_LID_ROWS[i];
    face->lid[i].head = b[row.rest];
    for (int32_t t = 0; t < row.before; ++t) face->lid[i].head += sum[h++];
    face->lid[i].tail_count = row.terms - row.before;
    for (int32_t t = 0; t < face->lid[i].tail_count; ++t) face->lid[i].tail[t] = sum[h++];
  }
  face->look_weight = w627;
  face->follow_weight = w631;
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
    RIG_FACE_GROUP_INPUT face;
  };
  std::vector<OUT> ours(runs), scalar(runs);
  double worst = 0;
  for (int i = 0; i < runs; ++i) {
    RigFloor_EvaluateDrivers(block.data(), inputs[i].data(), ours[i].part, ours[i].model, &ours[i].face);
    NaiveDrivers(block.data(), inputs[i].data(), terms, scalar[i].part, scalar[i].model, &scalar[i].face);
    for (int32_t k = 0; k < RIG_FACE_SUMS; ++k)
      worst = std::fmax(worst, std::fabs(ours[i].face.sum[k] - scalar[i].face.sum[k]));
    for (int32_t k = 0; k < RIG_FACE_LIDS; ++k) {
      worst = std::fmax(worst, std::fabs(ours[i].face.lid[k].head - scalar[i].face.lid[k].head));
      for (int32_t t = 0; t < ours[i].face.lid[k].tail_count; ++t)
        worst = std::fmax(worst, std::fabs(ours[i].face.lid[k].tail[t] - scalar[i].face.lid[k].tail[t]));
    }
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
           NaiveDrivers(block.data(), inputs[i].data(), terms, scalar[i].part, scalar[i].model, &scalar[i].face);
         benchmark::ClobberMemory();
       }}};
  bench_ratio::Alternate(state, sides);
  state.counters["largest_difference"] = worst;
}

BENCHMARK(BM_FloorMainNetwork);

// The jersey program against its own steps over scalar operations: the
// same section code instantiated with BENCH_SCALAR_BODY_OPS.
struct alignas(16) BODY_POSE {
  KZMATRIX c[RIG_BODY_CHANNELS];
  float inputs[425];
};
struct alignas(16) BODY_BONES {
  KZMATRIX o[RIG_BODY_OUTPUTS];
  float part[20];
};

void ScalarJersey(const BODY_POSE& in, BODY_BONES* out) {
  alignas(16) RIG_BODY_FRAME f;
  RigBody_Begin(&f, &in.c[0].m[0][0], in.inputs, &out->o[0].m[0][0], out->part, RIG_BODY_OUTPUT_MAP{0},
                RIG_FLOOR_JERSEY_TUNING);
  RIG_BODY_STEPS<bench_body_reference::BENCH_SCALAR_BODY_OPS>::EvaluateAll(&f, RIG_FLOOR_BODY_TABLE);
}

void BM_FloorJerseyRig(benchmark::State& state) {
  const int poses = bench_ratio::Smoke() ? 4 : 64;
  std::mt19937 random(105);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::vector<BODY_POSE> in(poses);
  for (BODY_POSE& p : in) {
    const POSE body = RandomPose(&random);
    for (int c = 0; c < RIG_BODY_CHANNELS; ++c) p.c[c] = body.c[c % RIG_BENCH_CHANNELS];
    p.c[0].m[3][1] = 100.0f + 10.0f * u(random);
    std::memset(p.inputs, 0, sizeof(p.inputs));
    p.inputs[12] = 300.0f * u(random), p.inputs[13] = 160.0f + 40.0f * u(random), p.inputs[14] = 300.0f * u(random);
    for (int w = 368; w <= 370; ++w) p.inputs[w] = 0.5f + 0.5f * u(random);
  }
  std::vector<BODY_BONES> ours(poses), scalar(poses);
  double worst = 0;
  for (int i = 0; i < poses; ++i) {
    Rig_EvaluateFloorJersey(&in[i].c[0].m[0][0], in[i].inputs, &ours[i].o[0].m[0][0], ours[i].part, nullptr);
    ScalarJersey(in[i], &scalar[i]);
    for (int k = 0; k < RIG_BODY_OUTPUTS; ++k)
      for (int r = 0; r < 4; ++r)
        for (int j = 0; j < 4; ++j)
          worst = std::fmax(worst, std::fabs(ours[i].o[k].m[r][j] - scalar[i].o[k].m[r][j]));
    for (int e = 0; e < 20; ++e) worst = std::fmax(worst, std::fabs(ours[i].part[e] - scalar[i].part[e]));
  }
  if (!(worst < 0.05)) {
    state.SkipWithError("the program and the scalar steps disagree");
    return;
  }
  std::vector<bench_ratio::SIDE> sides = {
      {"ours", [&] {
         for (int i = 0; i < poses; ++i)
           Rig_EvaluateFloorJersey(&in[i].c[0].m[0][0], in[i].inputs, &ours[i].o[0].m[0][0], ours[i].part, nullptr);
         benchmark::ClobberMemory();
       }},
      {"scalar", [&] {
         for (int i = 0; i < poses; ++i) ScalarJersey(in[i], &scalar[i]);
         benchmark::ClobberMemory();
       }}};
  bench_ratio::Alternate(state, sides);
  state.counters["largest_difference"] = worst;
}

BENCHMARK(BM_FloorJerseyRig);

// The whole main program and the announcer's against the same steps over
// the scalar operations: the template's sections, the face group's and the
// announcer's control stage instantiated with BENCH_SCALAR_BODY_OPS, the
// main program's network through the scalar terms above.
constexpr int kHeadChannels = 53;
struct alignas(16) HEAD_POSE {
  KZMATRIX c[kHeadChannels];
  float inputs[RIG_ANNOUNCER_INPUT_BYTES / 4];
};
struct alignas(16) HEAD_BONES {
  KZMATRIX o[RIG_ANNOUNCER_OUTPUTS];
  float part[RIG_ANNOUNCER_PART_VALUES], model[RIG_ANNOUNCER_MODEL_VALUES];
};

std::vector<HEAD_POSE> HeadPoses(int count, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::vector<HEAD_POSE> poses(count);
  for (HEAD_POSE& p : poses) {
    const POSE body = RandomPose(&random);
    for (int c = 0; c < kHeadChannels; ++c) p.c[c] = body.c[c % RIG_BENCH_CHANNELS];
    p.c[0].m[3][1] = 100.0f + 10.0f * u(random);
    // Controls and drivers a little beyond their usual 0-1.
    for (float& v : p.inputs) v = 0.5f + 0.75f * u(random);
    // Matrix 3 (the head-follow source) a turn; the eye-look points of
    // matrices 16 and 17 and the look-at target about the head.
    const POSE turn = RandomPose(&random);
    std::memcpy(p.inputs + 48, &turn.c[1], sizeof(KZMATRIX));
    for (int j = 0; j < 3; ++j) p.inputs[268 + j] = 30.0f * u(random), p.inputs[284 + j] = 30.0f * u(random);
    p.inputs[12] = 300.0f * u(random), p.inputs[13] = 160.0f + 40.0f * u(random), p.inputs[14] = 300.0f * u(random);
  }
  return poses;
}

double Largest(const HEAD_BONES& a, const HEAD_BONES& b) {
  double worst = 0;
  for (int k = 0; k < RIG_ANNOUNCER_OUTPUTS; ++k)
    for (int r = 0; r < 4; ++r)
      for (int j = 0; j < 4; ++j) worst = std::fmax(worst, std::fabs(a.o[k].m[r][j] - b.o[k].m[r][j]));
  for (int e = 0; e < RIG_ANNOUNCER_PART_VALUES; ++e) worst = std::fmax(worst, std::fabs(a.part[e] - b.part[e]));
  for (int e = 0; e < RIG_ANNOUNCER_MODEL_VALUES; ++e) worst = std::fmax(worst, std::fabs(a.model[e] - b.model[e]));
  // A NaN on either side is a disagreement.
  return worst == worst ? worst : 1e30;
}

using SCALAR_OPS = bench_body_reference::BENCH_SCALAR_BODY_OPS;

// The main program's driver stage through the scalar terms.
struct SCALAR_DRIVERS {
  static void Evaluate(const float* block, const float* inputs, float* part, float* model, RIG_FACE_GROUP_INPUT* face) {
    static const std::vector<NAIVE_TERM> terms = NaiveTerms();
    NaiveDrivers(block, inputs, terms, part, model, face);
  }
};

// Both sides run once on every pose and must agree (difference(i) after
// the two runs of pose i), then are timed alternately.
void RatioOfSides(benchmark::State& state, const std::function<void(int)>& ours,
                  const std::function<void(int)>& scalar, int count, const std::function<double(int)>& difference) {
  double worst = 0;
  for (int i = 0; i < count; ++i) {
    ours(i);
    scalar(i);
    worst = std::fmax(worst, difference(i));
  }
  if (!(worst < 0.05)) {
    state.SkipWithError("the program and the scalar steps disagree");
    return;
  }
  std::vector<bench_ratio::SIDE> sides = {{"ours", [&] {
                                             for (int i = 0; i < count; ++i) ours(i);
                                             benchmark::ClobberMemory();
                                           }},
                                          {"scalar", [&] {
                                             for (int i = 0; i < count; ++i) scalar(i);
                                             benchmark::ClobberMemory();
                                           }}};
  bench_ratio::Alternate(state, sides);
  state.counters["largest_difference"] = worst;
}

// The program run on its block directly: Rig_EvaluateFloorMain less the
// instance's block look-up.
void BM_FloorMainRig(benchmark::State& state) {
  const int poses = bench_ratio::Smoke() ? 4 : 32;
  const std::vector<float> block = RigBlockWriter_FloorMain();
  const std::vector<HEAD_POSE> in = HeadPoses(poses, 31);
  std::vector<HEAD_BONES> ours(poses), scalar(poses);
  const auto run_ours = [&](int i) {
    RigFloor_EvaluateWithBlock(block.data(), &in[i].c[0].m[0][0], in[i].inputs, &ours[i].o[0].m[0][0], ours[i].part,
                               ours[i].model);
  };
  const auto run_scalar = [&](int i) {
    RIG_FLOOR_MAIN_STEPS<SCALAR_OPS, SCALAR_DRIVERS>::Evaluate(block.data(), &in[i].c[0].m[0][0], in[i].inputs,
                                                             &scalar[i].o[0].m[0][0], scalar[i].part, scalar[i].model);
  };
  RatioOfSides(state, run_ours, run_scalar, poses, [&](int i) { return Largest(ours[i], scalar[i]); });
}

BENCHMARK(BM_FloorMainRig);

// The announcer's joints' sums one component at a time, each run of a
// component's terms (and then of its routes) summed in table order.
struct SCALAR_SUMS {
  static void JointValues(const RIG_ANNOUNCER_FACE& face, RIG_ANNOUNCER_FACE_VALUES* v) {
    std::memcpy(v->pose, face.constant, sizeof(v->pose));
    float* pose = &v->pose[0][0];
    const RIG_ANNOUNCER_TERM* t = face.term;
    const RIG_ANNOUNCER_TERM* const terms_end = t + RIG_ANNOUNCER_TERMS;
    while (t < terms_end) {
      const int32_t at = 6 * t->joint + t->component;
      float s = pose[at];
      do {
        s += t->coefficient * v->form[t->form];
        ++t;
      } while (t < terms_end && 6 * t->joint + t->component == at);
      pose[at] = s;
    }
    const RIG_ANNOUNCER_ROUTE* r = face.route;
    const RIG_ANNOUNCER_ROUTE* const routes_end = r + RIG_ANNOUNCER_ROUTES;
    while (r < routes_end) {
      const int32_t at = 6 * r->joint + r->component;
      float s = pose[at];
      do {
        s += v->result[r->result];
        ++r;
      } while (r < routes_end && 6 * r->joint + r->component == at);
      pose[at] = s;
    }
    for (int32_t j = 0; j < RIG_ANNOUNCER_JOINTS; ++j)
      for (int32_t a = 0; a < 3; ++a)
        if (!(face.mask[j] >> a & 1)) v->pose[j][a] = 0.0f;
  }
};

void BM_AnnouncerRig(benchmark::State& state) {
  const int poses = bench_ratio::Smoke() ? 4 : 32;
  const std::vector<HEAD_POSE> in = HeadPoses(poses, 37);
  std::vector<HEAD_BONES> ours(poses), scalar(poses);
  const auto run_ours = [&](int i) {
    Rig_EvaluateAnnouncerA(&in[i].c[0].m[0][0], in[i].inputs, &ours[i].o[0].m[0][0], ours[i].part, ours[i].model);
  };
  const auto run_scalar = [&](int i) {
    RIG_ANNOUNCER_STEPS<SCALAR_OPS, SCALAR_SUMS>::Evaluate(RIG_ANNOUNCER_A_DATA, &in[i].c[0].m[0][0], in[i].inputs,
                                                          &scalar[i].o[0].m[0][0], scalar[i].part, scalar[i].model);
  };
  RatioOfSides(state, run_ours, run_scalar, poses, [&](int i) { return Largest(ours[i], scalar[i]); });
}

BENCHMARK(BM_AnnouncerRig);

}  // namespace rig_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratios to the reference on the same data (below 1 is faster):");
  bench_ratio::PrintRatio(reporter, "bench rig program, 64 poses vs scalar steps", "BM_BenchRig", "ours", "scalar",
                          bench_ratio::RATIO_TIME, "<= 0.6");
  bench_ratio::PrintRatio(reporter, "floor main driver network, 32 runs vs scalar terms", "BM_FloorMainNetwork",
                          "ours", "scalar", bench_ratio::RATIO_TIME, "<= 0.6");
  bench_ratio::PrintRatio(reporter, "floor jersey rig program, 64 poses vs scalar steps", "BM_FloorJerseyRig", "ours",
                          "scalar", bench_ratio::RATIO_TIME, "<= 0.6");
  bench_ratio::PrintRatio(reporter, "floor main rig program, 32 poses vs scalar steps", "BM_FloorMainRig", "ours",
                          "scalar", bench_ratio::RATIO_TIME, "<= 0.6");
  bench_ratio::PrintRatio(reporter, "announcer A rig program, 32 poses vs scalar steps", "BM_AnnouncerRig", "ours",
                          "scalar", bench_ratio::RATIO_TIME, "<= 0.6");
  benchmark::Shutdown();
  return 0;
}
