// Ten on-court players' model sets driven through a frame on the headless
// device: each set's Update (its rig set-up and the main program's job)
// and both main draws (the second program's inline run, the parameter
// writes, the skinned body and head), against the same ten bodies and
// heads drawn skinned with Gfx_DrawSkinnedModel from matrices given
// directly; both sides begin, end and wait out a frame. The scenes are the
// default data set's floor head and default body. Goal: 1.5 or less (what
// the models add on top of plain skinning). A third benchmark times the two
// rig programs alone on each player's tables of a frame, against the same
// skinned frame: the least the models' frame can cost while both programs
// run once a player; the models' frame in its rotation gives what the
// models cost around the programs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/memory/window.h"
#include "presentation/arena/arena_player_draws.h"
#include "render/command/module_data.h"
#include "render/device/headless_gpu.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "render/model/model.h"
#include "render/model/model_draw.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/model_services.h"
#include "render/playermodel/player_model_set.h"
#include "render/playermodel/player_services.h"
#include "render/playermodel/head_morphs.h"
#include "render/playermodel/player_model_variants.h"
#include "render/rig/programs/floor_main.h"
#include "render/rig/programs/floor_main_layout.h"
#include "render/rig/programs/floor_secondary_rig.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "tools/players/player_scene_writer.h"

namespace {

constexpr int32_t kPlayers = 10;

// A scene record bound in window pages of its own.
struct BOUND_SCENE {
  uint8_t* bytes = nullptr;
  uint64_t pages = 0;
  explicit BOUND_SCENE(const std::vector<uint8_t>& record) {
    pages = (record.size() + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    bytes = static_cast<uint8_t*>(Window_AllocPages(pages, 1));
    if (!bytes) std::abort();
    std::memcpy(bytes, record.data(), record.size());
    if (!Gfx_BindSceneData(Scene(), static_cast<uint32_t>(record.size()), nullptr, nullptr)) std::abort();
  }
  ~BOUND_SCENE() {
    Gfx_UnbindSceneData(Scene(), nullptr);
    Window_FreePages(bytes, pages);
  }
  BOUND_SCENE(const BOUND_SCENE&) = delete;
  BOUND_SCENE& operator=(const BOUND_SCENE&) = delete;
  GFX_SCENE_INSTANCE* Scene() const { return reinterpret_cast<GFX_SCENE_INSTANCE*>(bytes); }
  GFX_SCENE_PART* Part() const { return reinterpret_cast<GFX_SCENE_PART*>(Scene()->Parts()); }
};

const uint32_t kAllShown[1] = {0xFFFFFFFFu};

// The reference's draw of one record: its model skinned from matrices.
void DrawDirect(const GFX_SCENE_PART* record, const KZMATRIX* matrices) {
  GFX_MODEL* model = record->model.get();
  const auto* nodes = reinterpret_cast<const GFX_SCENE_NODE*>(record->drawing_record.get());
  const float* weights = model->morph_count ? reinterpret_cast<const float*>(record->parameter_values.get()) : nullptr;
  const uint32_t* words =
      record->switch_words && Gfx_GetModelGroupWordCount(model) ? record->switch_words.get() : kAllShown;
  Gfx_DrawSkinnedModel(model, matrices, nodes, weights, 0, words);
}

struct PLAYER {
  std::unique_ptr<BOUND_SCENE> body, head;
  uint8_t* set_memory = nullptr;
  PLAYERMODEL_SET* set = nullptr;
  MATCH_PLAYER record{};
  PLAYERMODEL_NODE node{};
  alignas(16) KZMATRIX pose[PLAYERMODEL_POSE_MATRICES];
  alignas(16) KZMATRIX world[20];
  alignas(16) KZMATRIX head_matrices[PLAYER_SCENE_HEAD_JOINTS];
  alignas(16) KZMATRIX body_matrices[PLAYER_SCENE_BODY_JOINTS];
  float rig_values[24] = {};
  // The programs' own run: a frame's table block as Update wrote it, the
  // parts' value arrays copied, and outputs of their own.
  std::vector<uint8_t> table;
  std::vector<float> head_values, body_values;
  alignas(16) KZMATRIX main_outputs[RIG_FLOOR_MAIN_OUTPUTS];
  alignas(16) KZMATRIX second_outputs[RIG_BODY_OUTPUTS];
  float program_values[24] = {};
};

// The block's table (pose and hands) and, after it, the main program's inputs.
constexpr size_t kTableBytes = 0x1400;
constexpr size_t kInputsOffset = 3392;

int32_t Level0() { return 0; }
int32_t PlayType0() { return 0; }

struct WORLD {
  std::vector<std::unique_ptr<PLAYER>> players;

  WORLD() {
    // The pipeline on the headless device, its threads where the system
    // puts them and presents not waiting for a blank.
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    m->options[GFX_OPTION_MAIN_THREAD] = m->options[GFX_OPTION_GPU_THREAD] = -1;
    m->main_processor = m->gpu_processor = -1;
    m->options[GFX_OPTION_VSYNC] = 0;
    Gfx_SetPipelineWindow(0);
    Gfx_SetGraphicsModuleIndex(0);
    Gfx_InitPipeline();
    if (!Gfx_IsPipelineRunning()) std::abort();
    for (int i = 0; i < 3; ++i) {
      Gfx_BeginFrame();
      Gfx_EndFrame();
    }
    Gfx_WaitGpuIdle();

    static PLAYERMODEL_SERVICES services = PlayerModel_EmptyServices();
    services.detail_level = &Level0;
    services.play_type = &PlayType0;
    PlayerModel_SetPlayerServices(&services);
    PLAYERMODEL_MODEL_SERVICES draws{};
    draws.draw_skinned_mesh = &Arena_DrawSkinnedPart;
    draws.draw_mesh = &Arena_DrawScenePart;
    draws.draw_instance = &Arena_DrawSceneInstance;
    PlayerModel_SetModelServices(&draws);
    PlayerModel_SetCullingMode(0);

    const std::vector<PLAYER_CONTENT_ITEM> heads = PlayerSceneWriter_HeadScenes(1);
    const std::vector<PLAYER_CONTENT_ITEM> globals = PlayerSceneWriter_GlobalScenes();
    if (heads.empty() || globals.size() < 3) std::abort();
    const std::vector<uint8_t>& head_record = heads[0].record;   // the floor head
    const std::vector<uint8_t>& body_record = globals[2].record;  // the default body
    const PLAYERMODEL_OPTIONS options{1, 1, 0};
    for (int32_t p = 0; p < kPlayers; ++p) {
      auto player = std::make_unique<PLAYER>();
      PLAYER& x = *player;
      x.body = std::make_unique<BOUND_SCENE>(body_record);
      x.head = std::make_unique<BOUND_SCENE>(head_record);
      x.set_memory = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
      x.set = new (x.set_memory) PLAYERMODEL_SET();
      x.set->floor.Init();
      x.set->floor.parts[2].instance = x.body->Scene();
      x.set->floor.parts[3].instance = x.head->Scene();
      PLAYERMODEL_SET::Attach(x.set, &x.record, &options);
      if (!x.set->floor.runners[0].instance || !x.set->floor.runners[1].instance) std::abort();
      // Each player turned and placed apart, his pose joints turned a
      // little each.
      for (int32_t k = 0; k < PLAYERMODEL_POSE_MATRICES; ++k) {
        const float a = 0.05f * static_cast<float>((k + p) % 6);
        x.pose[k] = KZMATRIX{{{std::cos(a), 0, -std::sin(a), 0}, {0, 1, 0, 0}, {std::sin(a), 0, std::cos(a), 0},
                              {0, 0, 0, 1}}};
      }
      for (KZMATRIX& w : x.world) w = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
      x.world[0].m[3][0] = 100.0f * static_cast<float>(p);
      x.world[PLAYERMODEL_HEAD_BONE] = KZMATRIX{{{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 180, 0, 1}}};
      for (KZMATRIX& h : x.head_matrices) h = x.pose[p % PLAYERMODEL_POSE_MATRICES];
      for (KZMATRIX& b : x.body_matrices) b = x.pose[(p + 1) % PLAYERMODEL_POSE_MATRICES];
      x.node.player = &x.record;
      x.node.mode = 3;
      x.node.set = x.set;
      x.node.pose = x.pose;
      x.node.world_matrices = x.world;
      x.node.rig_values = x.rig_values;
      players.push_back(std::move(player));
    }
    // Each player's tables of one frame, kept for the programs' own run.
    Gfx_BeginFrame();
    for (auto& p : players) {
      PLAYERMODEL_SET::Update(p->set, &p->node);
      const GFX_PALETTE_BLOCK* head_palette = p->set->floor.palettes[1];
      if (!head_palette) std::abort();
      const uint8_t* data = head_palette->data.get();
      p->table.assign(data, data + kTableBytes);
      const PLAYERMODEL_FLOAT_BLOCK head = PlayerModel_GetPartFloatBlock(p->head->Scene());
      const PLAYERMODEL_FLOAT_BLOCK body = PlayerModel_GetPartFloatBlock(p->body->Scene());
      p->head_values.assign(head.values, head.values + head.count);
      p->body_values.assign(body.values, body.values + body.count);
      PLAYERMODEL_SET::DrawFirst(p->set, &p->node, 1);
      PLAYERMODEL_SET::DrawSecond(p->set, &p->node, 1);
      PLAYERMODEL_SET::ClearFlags(p->set, &p->node);
    }
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();
  }

  // The sets released and the pipeline stopped before the scenes are
  // unbound (an unbind's deferred releases want no running frame service).
  ~WORLD() {
    for (auto& p : players) {
      PLAYERMODEL_SET::Release(p->set);
      p->set->~PLAYERMODEL_SET();
      Window_FreePages(p->set_memory, KZWINDOW_GRANULE);
    }
    Gfx_ShutdownPipeline();
    players.clear();
    PlayerModel_SetCullingMode(2);
    PlayerModel_SetModelServices(nullptr);
    PlayerModel_SetPlayerServices(nullptr);
  }
};

WORLD* g_world = nullptr;
WORLD& World() {
  if (!g_world) g_world = new WORLD();
  return *g_world;
}

void ModelsFrame(WORLD& w, int wait) {
  Gfx_BeginFrame();
  for (auto& p : w.players) {
    PLAYERMODEL_SET::Update(p->set, &p->node);
    PLAYERMODEL_SET::DrawFirst(p->set, &p->node, 1);
    PLAYERMODEL_SET::DrawSecond(p->set, &p->node, 1);
    PLAYERMODEL_SET::ClearFlags(p->set, &p->node);
  }
  Gfx_EndFrame();
  if (wait) Gfx_WaitGpuIdle();
}
void SkinnedFrame(WORLD& w, int wait) {
  Gfx_BeginFrame();
  for (auto& p : w.players) {
    DrawDirect(p->body->Part(), p->body_matrices);
    DrawDirect(p->head->Part(), p->head_matrices);
  }
  Gfx_EndFrame();
  if (wait) Gfx_WaitGpuIdle();
}

// Both rig programs of every player, run directly on his tables.
void ProgramsPass(WORLD& w) {
  for (auto& p : w.players) {
    const auto* table = reinterpret_cast<const float*>(p->table.data());
    const auto* inputs = reinterpret_cast<const float*>(p->table.data() + kInputsOffset);
    Rig_EvaluateFloorMain(table, inputs, p->head->Scene(), &p->main_outputs[0].m[0][0], p->head_values.data(),
                          p->program_values);
    Rig_EnterFloorSecondary(table, inputs, p->body->Scene(), &p->second_outputs[0].m[0][0], p->body_values.data(),
                            p->program_values + 12);
  }
  benchmark::DoNotOptimize(w.players.back()->main_outputs[0].m[0][0]);
}

// The whole frame: the replay (with the main program's jobs) waited out.
void BM_TenFloorPlayers(benchmark::State& state) {
  WORLD& w = World();
  bench_ratio::Alternate(state, {{"models", [&] { ModelsFrame(w, 1); }}, {"skinned", [&] { SkinnedFrame(w, 1); }}});
}
// The main thread's share: the frame handed to "pusher" and not waited
// for (a frame end still waits when the replay falls behind).
void BM_TenFloorPlayersMainThread(benchmark::State& state) {
  WORLD& w = World();
  bench_ratio::Alternate(state, {{"models", [&] { ModelsFrame(w, 0); }}, {"skinned", [&] { SkinnedFrame(w, 0); }}});
  Gfx_WaitGpuIdle();
}

// The two programs alone against the same waited skinned frame, with the
// models' frame in the same rotation: its time less the programs' is what
// the models add around the programs (rig set-up, the channel block,
// parameter writes, the jobs) on top of the same skinning.
void BM_TenFloorPlayersPrograms(benchmark::State& state) {
  WORLD& w = World();
  bench_ratio::Alternate(state, {{"models", [&] { ModelsFrame(w, 1); }},
                                 {"programs", [&] { ProgramsPass(w); }},
                                 {"skinned", [&] { SkinnedFrame(w, 1); }}});
  const auto models = state.counters.find("models_ns"), programs = state.counters.find("programs_ns");
  if (models != state.counters.end() && programs != state.counters.end())
    state.counters["around_ns"] = models->second.value - programs->second.value;
}

BENCHMARK(BM_TenFloorPlayers)->UseRealTime();
BENCHMARK(BM_TenFloorPlayersPrograms)->UseRealTime();
BENCHMARK(BM_TenFloorPlayersMainThread)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to plain skinned draws (below 1 is faster):");
  bench_ratio::PrintRatio(reporter, "ten floor players' update and draws", "BM_TenFloorPlayers", "models", "skinned",
                          bench_ratio::RATIO_TIME, "<= 1.5");
  bench_ratio::PrintRatio(reporter, "the same, main thread only", "BM_TenFloorPlayersMainThread", "models",
                          "skinned", bench_ratio::RATIO_TIME, nullptr);
  bench_ratio::PrintRatio(reporter, "the two rig programs alone, same players", "BM_TenFloorPlayersPrograms",
                          "programs", "skinned", bench_ratio::RATIO_TIME, nullptr);
  bench_ratio::PrintRatio(reporter, "the models' frame less the two programs' run", "BM_TenFloorPlayersPrograms",
                          "around", "skinned", bench_ratio::RATIO_TIME, nullptr);
  delete g_world;
  benchmark::Shutdown();
  return 0;
}
