// The ball draw queue: 115 balls of a rack contest queued and drawn in the
// three passes (reflection, main, mirror) through the ball models' loaded
// records, against finding the ball scene by its name and submitting its
// part for every ball and pass (no loaded records). The two alternate in
// one benchmark, median of five. Goal: at most 0.3 of the plain time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/bench_memory_package.h"
#include "bench/bench_ratio.h"
#include "engine/hash/name_hash.h"
#include "presentation/arena/court/ball_queue.h"
#include "presentation/arena/court/court_services.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/flow/global_lighting.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"
#include "tools/model/model_writer.h"

namespace {

constexpr int32_t kBalls = 115;

// The ball package: one scene named "ball" in BALL.
bench_package::MEMORY_PACKAGE* LoadBallPackage() {
  model_writer::SCENE_FORM form;
  form.name = u"ball";
  form.name_hash = ARENA_BALL_SCENE;
  form.part = u"ball";
  PLAYER_CONTENT_ITEM scene;
  scene.name_hash = ARENA_BALL_SCENE;
  scene.type_hash = GFX_SCENE_RESOURCE_TYPE;
  scene.record = model_writer::ModelWriter_BuildScene(model_writer::ModelWriter_PlateModel(-12, -12, 12, 12), form).bytes;
  return new bench_package::MEMORY_PACKAGE(0xba11be7cu, {scene}, "ball.iff", u"pkgmem:ball.iff", ARENA_BALL_PACKAGES[0]);
}

void BM_BallQueue(benchmark::State& state) {
  static bench_package::MEMORY_PACKAGE* package = LoadBallPackage();
  (void)package;
  ARENA_COURT_SERVICES services{};
  services.play_type = [] { return 5; };
  services.play_variant = [] { return 1; };
  Arena_SetCourtServices(&services);
  Arena_LoadBallModels();
  if (!Arena_GetBallQueue().models[0].main_part || !Arena_GetBallQueue().extended) std::abort();
  static GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{0.0f, 300.0f, 1500.0f, 1.0f}, at{0.0f, 0.0f, 1200.0f, 1.0f};
  view.LookAt(&eye, &at);
  Gfx_SetView(&view);
  std::vector<KZMATRIX> balls(kBalls);
  for (int32_t i = 0; i < kBalls; ++i) {
    balls[i] = {};
    for (int32_t k = 0; k < 4; ++k) balls[i].m[k][k] = 1.0f;
    balls[i].m[3][0] = static_cast<float>(i % 15) * 30.0f - 200.0f;
    balls[i].m[3][1] = 20.0f;
    balls[i].m[3][2] = 1100.0f + static_cast<float>(i / 15) * 40.0f;
  }
  // Each pass records into the writer emptied as a frame's start empties
  // it: without it the writer fills in the first passes and every later
  // draw is refused at once.
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer) std::abort();
  int32_t sink = 0;
  bench_ratio::Alternate(state, {{"queued", [&] {
                                    Gfx_RewindCommandWriter(writer);
                                    for (const KZMATRIX& m : balls) sink += Arena_QueueBall(&m, 0);
                                    Arena_DrawQueuedBalls(0);
                                    Arena_DrawQueuedBalls(1);
                                    Arena_DrawMirroredBalls();
                                    benchmark::ClobberMemory();
                                  }},
                                 {"by name", [&] {
                                    Gfx_RewindCommandWriter(writer);
                                    for (int32_t pass = 0; pass < 3; ++pass)
                                      for (const KZMATRIX& m : balls) {
                                        GFX_SCENE_INSTANCE* scene = Arena_FindScene(ARENA_BALL_SCENE, ARENA_BALL_PACKAGES[0]);
                                        auto* part = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
                                        KZMATRIX at_ball = m;
                                        if (pass == 2) Arena_MirrorBallMatrix(&m, view.camera_to_world.m[3][2], &at_ball);
                                        part->local = at_ball;
                                        Gfx_ComputeScenePartMatrices(part);
                                        Presentation_SetupPropMaterial(&at_ball.m[0][0], 0.0f);
                                        Arena_DrawScenePart(part);
                                        sink += static_cast<int32_t>(part->flags);
                                      }
                                    benchmark::ClobberMemory();
                                  }}});
  benchmark::DoNotOptimize(sink);
  Arena_ClearSceneModelQueue();
  Arena_SetCourtServices(nullptr);
}
BENCHMARK(BM_BallQueue);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to finding the ball scene by name for every ball and pass (below 1 is faster):");
  char note[128];
  std::snprintf(note, sizeof note, "115 balls in three passes: %.1f us, by name %.1f us",
                reporter.PassTime("BM_BallQueue", "queued") / 1000.0,
                reporter.PassTime("BM_BallQueue", "by name") / 1000.0);
  bench_ratio::PrintRatio(reporter, "ball queue vs finding the ball scene by name", "BM_BallQueue", "queued",
                          "by name", bench_ratio::RATIO_TIME, "0.3 or less", note);
  benchmark::Shutdown();
  return 0;
}
