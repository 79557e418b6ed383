// Evaluating faces: 20 facial poses a frame, each into the 52 float
// channels and 20 transforms of a face rig, through their pairs and the
// pose's blend of them, against a plain per-channel sampling of the same
// expressions at the same times straight into the outputs, without the
// pair and pose blends, alternated. Goal: 1.5 times the reference's time
// or less.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/memory/window.h"
#include "gameplay/anim/clip/curve_anim.h"
#include "gameplay/anim/clip/curve_keys.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "presentation/events/facial_controller.h"
#include "tools/anim/curve_writer.h"

namespace {

constexpr int kFaces = 20;
constexpr int kExpressions = 4;  // rows 6.. of the table
constexpr uint64_t kMemory = 1 << 20;

// An expression of 20 rotating-and-moving joints and 52 values over one
// second, each curve of a few keys.
CURVE_DESCRIPTION Expression(int seed) {
  CURVE_DESCRIPTION d;
  d.end_time = 60;
  const auto curve = [seed](int k) {
    std::vector<CURVE_WRITER_KEY> keys;
    for (int t = 0; t <= 60; t += 20) keys.push_back({t, ((seed * 37 + k * 11 + t * 3) % 1500) - 750, 2, 2, 0.0f});
    return keys;
  };
  for (int j = 0; j < FACIAL_RIG_TRANSFORM_COUNT; ++j) {
    CURVE_WRITER_CHANNEL c{2, {}};
    for (int k = 0; k < 6; ++k) c.curves.push_back(curve(j * 6 + k));
    d.channels.push_back(c);
  }
  for (int v = 0; v < FACIAL_RIG_FLOAT_COUNT; ++v) d.channels.push_back({3, {curve(200 + v)}});
  return d;
}

void BM_EvaluateFaces(benchmark::State& state) {
  auto* memory = static_cast<uint8_t*>(Window_AllocPages(kMemory, 1));
  uint32_t used = 0;
  const CURVEANIM_RECORD* records[kExpressions];
  FACE_CLIP* table = TeamAI_GetFaceClipTable();
  for (int e = 0; e < kExpressions; ++e) {
    std::vector<uint8_t> bytes;
    if (CurveWriter_Build(Expression(e), &bytes) != 1 || used + bytes.size() > kMemory) std::abort();
    auto* r = reinterpret_cast<CURVEANIM_RECORD*>(memory + used);
    std::memcpy(r, bytes.data(), bytes.size());
    used += (uint32_t(bytes.size()) + 15u) & ~15u;
    if (!Anim_CheckCurveAnimation(r, bytes.size())) std::abort();
    Anim_FixUpCurveRecord(r, 1);
    records[e] = r;
    table[6 + e].animation = r;
  }
  // Every face blends: its pair 1 with a fade, half of them toward pair 2.
  FACIAL_POSE poses[kFaces];
  for (int f = 0; f < kFaces; ++f) {
    FACIAL_POSE& p = poses[f];
    p = FACIAL_POSE{};
    p.pairs[0] = {6 + f % kExpressions, 0.01f * f, 6 + (f + 1) % kExpressions, 0.3f + 0.01f * f, 0.4f};
    p.pairs[1] = {6 + (f + 2) % kExpressions, 0.5f, 6 + (f + 3) % kExpressions, 0.6f, 0.7f};
    p.pair_blend = f % 2 ? 0.35f : 0.0f;
  }
  static float floats[kFaces][FACIAL_RIG_FLOAT_COUNT];
  static KZMATRIX transforms[kFaces][FACIAL_RIG_TRANSFORM_COUNT];
  // The reference: each expression a pose names sampled at its time into
  // buffers of every channel, then the rig's counts copied out; no blends.
  static float values[CURVEANIM_MAX_CHANNELS];
  static KZMATRIX matrices[CURVEANIM_MAX_CHANNELS];
  auto reference = [&] {
    for (int f = 0; f < kFaces; ++f) {
      const FACIAL_POSE& p = poses[f];
      const FACIAL_PAIR* pairs[2] = {&p.pairs[0], p.pair_blend != 0.0f ? &p.pairs[1] : nullptr};
      for (const FACIAL_PAIR* pair : pairs) {
        if (!pair) continue;
        for (const auto& [row, time] : {std::pair{pair->expression_a, pair->time_a}, {pair->expression_b, pair->time_b}}) {
          Anim_SampleCurveAnimation(table[row].animation, float(int(time * 60.0f)), matrices, values);
          std::memcpy(floats[f], values, sizeof floats[f]);
          std::memcpy(transforms[f], matrices, sizeof transforms[f]);
        }
      }
    }
  };
  auto ours = [&] {
    for (int f = 0; f < kFaces; ++f)
      Presentation_EvaluateFacialPose(&poses[f], floats[f], transforms[f], FACIAL_RIG_FLOAT_COUNT,
                                      FACIAL_RIG_TRANSFORM_COUNT);
  };
  ours();
  if (floats[0][0] == 0.0f && transforms[0][0].m[3][0] == 0.0f) std::abort();
  bench_ratio::Alternate(state, {{"faces",
                                  [&] {
                                    ours();
                                    benchmark::DoNotOptimize(floats);
                                  }},
                                 {"sampling", [&] {
                                    reference();
                                    benchmark::DoNotOptimize(floats);
                                  }}});
  for (int e = 0; e < kExpressions; ++e) table[6 + e].animation = nullptr;
  (void)records;
  Window_FreePages(memory, kMemory);
}
BENCHMARK(BM_EvaluateFaces);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to plain sampling of the same expressions (below 1 is faster):");
  char note[96];
  std::snprintf(note, sizeof note, "%.0f ns and %.0f ns a frame of %d faces",
                reporter.PassTime("BM_EvaluateFaces", "faces"), reporter.PassTime("BM_EvaluateFaces", "sampling"),
                kFaces);
  bench_ratio::PrintRatio(reporter, "20 faces' poses through their pairs and blends vs plain sampling",
                          "BM_EvaluateFaces", "faces", "sampling", bench_ratio::RATIO_TIME, "<= 1.5", note);
  benchmark::Shutdown();
  return 0;
}
