// Court-side figure sets: 600 figures updated and drawn over 300 frames
// (levels redistributed, each figure posed only inside its pose distance
// and only when its time changed, its level of detail chosen by distance)
// against posing every figure every frame at its finest level and drawing
// it (each side sets up the prop material before a draw). The figures stand
// in rows from 5 m to 60 m from the camera; the figure is the shipped
// court-side fan (thirteen joints, a near and a far part). The two
// alternate in one benchmark, median of five. Goal: at most 0.3 of the
// plain time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "bench/bench_memory_package.h"
#include "bench/bench_ratio.h"
#include "engine/hash/name_hash.h"
#include "engine/math/matrix.h"
#include "presentation/arena/figures/figure_set.h"
#include "presentation/arena/figures/media_figures.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/flow/global_lighting.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"
#include "tools/arena/board_content_writer.h"

namespace {

constexpr int32_t kFigures = 600;
constexpr int32_t kFrames = 300;
constexpr uint32_t kPackage = 0xf16e0002u;

// The figure package: the shipped court-side fan.
bench_package::MEMORY_PACKAGE* LoadFigurePackage() {
  PLAYER_CONTENT_ITEM scene;
  for (PLAYER_CONTENT_ITEM& item : BoardContentWriter_FigureScenes())
    if (item.name_hash == Util_HashWideString(ARENA_COURTSIDE_FIGURE_SCENE, 64)) scene = std::move(item);
  if (scene.record.empty()) std::abort();
  return new bench_package::MEMORY_PACKAGE(0xf16e0003u, {scene}, "figure.iff", u"pkgmem:figure.iff", kPackage);
}

void BM_FigureSet(benchmark::State& state) {
  static bench_package::MEMORY_PACKAGE* package = LoadFigurePackage();
  (void)package;
  static ARENA_FIGURE_DEFINITION rows[4];
  const uint32_t kFigureScene = Util_HashWideString(ARENA_COURTSIDE_FIGURE_SCENE, 64);
  const uint32_t near_part = Util_HashWideString(ARENA_COURTSIDE_FIGURE_PARTS[0], 64);
  const uint32_t far_part = Util_HashWideString(ARENA_COURTSIDE_FIGURE_PARTS[1], 64);
  const int32_t groups[3] = {2, 3, 1};
  for (int i = 0; i < 3; ++i) {
    rows[i] = ARENA_FIGURE_DEFINITION{};
    rows[i].id = 0xf16e0100u + static_cast<uint32_t>(i);
    rows[i].scene = kFigureScene;
    rows[i].skinned_part = near_part;
    rows[i].group = groups[i];
    rows[i].pose_distance = 1500.0f;
    rows[i].lods[0] = {near_part, 1200.0f, nullptr};
    rows[i].lods[1] = {far_part, 1e9f, nullptr};
  }
  rows[3] = ARENA_FIGURE_DEFINITION{};
  Arena_ResolveFigureDefinitions(rows);
  if (!rows[0].resolved_scene || !rows[0].skinned) std::abort();
  std::vector<ARENA_FIGURE_PLACEMENT> placements(kFigures);
  for (int32_t i = 0; i < kFigures; ++i) {
    ARENA_FIGURE_PLACEMENT& p = placements[i];
    p = ARENA_FIGURE_PLACEMENT{};
    p.name_hash = rows[i % 3].id;
    p.position[0] = static_cast<float>(i % 40) * 60.0f - 1200.0f;
    p.position[2] = -500.0f - static_cast<float>(i / 40) * 370.0f;
  }
  RANDOM_GENERATOR random;
  random.Seed(7);
  ARENA_FIGURE_SET* set = Arena_BuildFigureSet(rows, placements.data(), kFigures, random);
  if (!set || set->figure_count != kFigures) std::abort();
  static GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{0.0f, 180.0f, 0.0f, 1.0f}, at{0.0f, 100.0f, -2000.0f, 1.0f};
  view.LookAt(&eye, &at);
  Gfx_SetView(&view);
  int32_t sink = 0;
  constexpr float dt = 1.0f / 60.0f;
  bench_ratio::Alternate(
      state, {{"set", [&] {
                 for (int32_t frame = 0; frame < kFrames; ++frame) {
                   const float e = 0.5f + 0.5f * std::sin(static_cast<float>(frame) * 0.05f);
                   Arena_UpdateFigureSet(set, dt, e);
                   sink += Arena_DrawFigureSetLive(set, 1);
                 }
                 benchmark::ClobberMemory();
               }},
              {"every figure", [&] {
                 for (int32_t frame = 0; frame < kFrames; ++frame) {
                   for (int32_t i = 0; i < set->figure_count; ++i) {
                     ARENA_FIGURE& f = set->figures[i];
                     f.time += dt;
                     f.posed_time = std::numeric_limits<float>::quiet_NaN();
                     Arena_PoseFigure(&f, f.time);
                     GFX_SCENE_PART* part = f.row->lods[0].resolved;
                     part->local = f.transform;
                     KZMATRIX* world = part->world_matrices.get();
                     for (int32_t j = 0; world && j < f.joint_count; ++j)
                       Util_MultiplyMatrices(&world[j], &f.joints[j], &f.transform);
                     Presentation_SetupPropMaterial(&f.transform.m[0][0], 0.0f);
                     sink += Gfx_DrawScenePart(part);
                   }
                 }
                 benchmark::ClobberMemory();
               }}});
  benchmark::DoNotOptimize(sink);
  Arena_DestroyFigureSet(set);
}
BENCHMARK(BM_FigureSet);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to posing and drawing every figure every frame at its finest level (below 1 is faster):");
  char note[160];
  std::snprintf(note, sizeof note, "600 figures over 300 frames: %.1f ms, every figure %.1f ms",
                reporter.PassTime("BM_FigureSet", "set") / 1e6, reporter.PassTime("BM_FigureSet", "every figure") / 1e6);
  bench_ratio::PrintRatio(reporter, "figure set vs posing every figure", "BM_FigureSet", "set", "every figure",
                          bench_ratio::RATIO_TIME, "0.3 or less", note);
  benchmark::Shutdown();
  return 0;
}
