// The bench, gameplay and reflection models with their draws, effects and
// node switches heard through the model services.
#include <gtest/gtest.h>

#include <vector>

#include "render/frame/frame_cycle.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/model_services.h"
#include "render/playermodel/player_model_variants.h"
#include "render/playermodel/player_services.h"
#include "render/render_services.h"
#include "render/rig/programs/bench_rig.h"
#include "tests/render/playermodel/part_scene.h"
#include "tests/support/pipeline_fixture.h"

namespace light_models_test {

using part_scene::PART_SCENE;

struct HEARD {
  std::vector<const void*> skinned, meshes, instances;
  int32_t effects = 0, reflection_parameters = 0;
  std::vector<std::pair<uint32_t, int32_t>> switches;
};
HEARD* g_heard = nullptr;
int32_t g_level = 0, g_sideline = 0, g_match = 0;

struct LightModels : pipeline_fixture::PIPELINE_TEST {
  void SetUp() override {
    PIPELINE_TEST::SetUp();
    g_heard = &heard;
    g_level = g_sideline = g_match = 0;
    PLAYERMODEL_SERVICES s = PlayerModel_EmptyServices();
    s.detail_level = [] { return g_level; };
    PlayerModel_SetPlayerServices(&s);
    GFX_RENDER_SERVICES r{};
    r.Main_GetConfigValue = [](int32_t key) { return key == 16 ? g_sideline : 0; };
    r.Main_GetActiveMatch = [] { return g_match; };
    Gfx_SetRenderServices(&r);
    PLAYERMODEL_MODEL_SERVICES m{};
    m.draw_skinned_mesh = [](GFX_SCENE_PART* record, const GFX_PALETTE_BLOCK*) -> uint32_t {
      g_heard->skinned.push_back(record);
      return 1;
    };
    m.draw_mesh = [](GFX_SCENE_PART* record, const KZMATRIX*) { g_heard->meshes.push_back(record); };
    m.draw_instance = [](GFX_SCENE_INSTANCE* instance) { g_heard->instances.push_back(instance); };
    m.add_effect_instance = [](int32_t, const KZMATRIX*) { ++g_heard->effects; };
    m.set_node_enabled = [](GFX_SCENE_INSTANCE*, uint32_t name, int32_t on) { g_heard->switches.push_back({name, on}); };
    m.set_reflection_parameters = [](GFX_SCENE_NODE*) { ++g_heard->reflection_parameters; };
    PlayerModel_SetModelServices(&m);
    PlayerModel_SetCullingMode(0);
    for (KZMATRIX& w : world) w = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    for (KZMATRIX& p : pose) p = world[0];
    node.pose = pose;
    node.world_matrices = world;
    node.mode = 1;
  }
  void TearDown() override {
    PlayerModel_SetCullingMode(2);
    PlayerModel_SetModelServices(nullptr);
    Gfx_SetRenderServices(nullptr);
    PlayerModel_SetPlayerServices(nullptr);
    g_heard = nullptr;
    PIPELINE_TEST::TearDown();
  }
  HEARD heard;
  alignas(16) KZMATRIX world[20];
  alignas(16) KZMATRIX pose[23];
  PLAYERMODEL_NODE node{};
  MATCH_PLAYER player{};
};

// One frame: Update, both draws.
template <typename MODEL>
void DrawFrame(MODEL* model, PLAYERMODEL_NODE* node) {
  Gfx_BeginFrame();
  model->Update(node);
  model->DrawFirst(node);
  model->DrawSecond(node);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
}

TEST_F(LightModels, TheSidelineSettingHidesBenchPlayersOnlyDuringAMatch) {
  PART_SCENE body(32, 0, nullptr), head(32, 0, nullptr);
  struct CASE {
    int32_t sideline, match;
    size_t draws;
    int32_t effects;
  };
  for (const CASE c : {CASE{1, 1, 0, 0}, CASE{1, 0, 2, 1}, CASE{0, 1, 2, 1}, CASE{2, 1, 2, 1}}) {
    g_sideline = c.sideline, g_match = c.match;
    heard = HEARD{};
    PLAYERMODEL_BENCH bench;
    bench.body.instance = body.instance;
    bench.head.instance = head.instance;
    const PLAYERMODEL_OPTIONS options{0, 0, 0};
    bench.AttachRigPrograms(&player, &options);
    DrawFrame(&bench, &node);
    EXPECT_EQ(heard.skinned.size(), c.draws) << c.sideline << " " << c.match;
    EXPECT_EQ(heard.effects, c.effects) << c.sideline << " " << c.match;
    bench.FinishRigJobs();
  }
}

TEST_F(LightModels, ABenchModelWithoutAHeadRunsAndDrawsOnlyItsBody) {
  PART_SCENE body(32, 0, nullptr);
  PLAYERMODEL_BENCH bench;
  bench.body.instance = body.instance;
  const PLAYERMODEL_OPTIONS options{0, 1, 0};
  bench.AttachRigPrograms(&player, &options);
  EXPECT_EQ(bench.runners[0].instance, body.instance);
  EXPECT_EQ(bench.runners[1].instance, nullptr);
  Gfx_BeginFrame();
  bench.Update(&node);
  EXPECT_NE(bench.runners[0].GetJob(), nullptr);
  EXPECT_EQ(bench.head_palette, nullptr);
  bench.DrawFirst(&node);
  bench.DrawSecond(&node);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  EXPECT_EQ(heard.skinned, (std::vector<const void*>{body.part}));
  bench.FinishRigJobs();
  // A bench body short of the programs' 32 bones gets no runner.
  PART_SCENE short_body(31, 0, nullptr);
  PLAYERMODEL_BENCH other;
  other.body.instance = short_body.instance;
  other.AttachRigPrograms(&player, &options);
  EXPECT_EQ(other.runners[0].instance, nullptr);
  other.FinishRigJobs();
}

TEST_F(LightModels, TheBenchModelWithoutClothShowsOneShortsNodeByStyleAndNoneHighlighted) {
  PART_SCENE part(4, 0, nullptr);
  // Nodes 0xbd5d7bc8, 0xf9968b6f, 0x03f81af3 show for styles 0, 2, 1.
  struct CASE {
    int32_t style, highlight, no_cloth;
    int32_t on[3];
  };
  const CASE cases[] = {{0, 0, 0, {1, 0, 0}}, {1, 0, 0, {0, 0, 1}}, {2, 0, 0, {0, 1, 0}},
                        {3, 0, 0, {0, 0, 0}}, {2, 1, 0, {0, 0, 0}}, {0, 0, 1, {0, 0, 0}}};
  for (const CASE& c : cases) {
    heard = HEARD{};
    uint32_t uniform[17] = {};
    uniform[13] = static_cast<uint32_t>(c.style) << 30;
    player.uniform = uniform;
    PLAYERMODEL_BENCH_NOCLOTH model;
    model.part.instance = part.instance;
    const PLAYERMODEL_OPTIONS options{0, 0, 0};
    model.AttachRigPrograms(&player, &options);
    node.highlight = c.highlight;
    node.no_cloth = c.no_cloth;
    DrawFrame(&model, &node);
    const std::vector<std::pair<uint32_t, int32_t>> expected = {
        {0xbd5d7bc8u, c.on[0]}, {0xf9968b6fu, c.on[1]}, {0x03f81af3u, c.on[2]}};
    EXPECT_EQ(heard.switches, expected) << c.style << " " << c.highlight;
    EXPECT_EQ(heard.instances, (std::vector<const void*>{part.instance}));
  }
  node.highlight = node.no_cloth = 0;
  player.uniform = nullptr;
}

TEST_F(LightModels, TheGameplayModelDrawsOnlyItsBody) {
  PART_SCENE body(4, 0, nullptr), head(4, 0, nullptr), jersey(4, 0, nullptr), shorts(4, 0, nullptr);
  PLAYERMODEL_GAMEPLAY model;
  model.Init();
  model.parts[0].instance = shorts.instance;
  model.parts[1].instance = jersey.instance;
  model.parts[2].instance = body.instance;
  model.parts[3].instance = head.instance;
  DrawFrame(&model, &node);
  EXPECT_EQ(heard.instances, (std::vector<const void*>{body.instance}));
  EXPECT_TRUE(heard.skinned.empty());
  EXPECT_TRUE(heard.meshes.empty());
  EXPECT_EQ(heard.effects, 2);  // every BeginDraw queues the instance
}

TEST_F(LightModels, ReflectionParametersAreSetOnAttachExceptForTheLowModelAtLevelTwo) {
  PART_SCENE part(4, 0, nullptr);
  part.AddNodes({0x11, 0x22, 0x33});
  struct CASE {
    int32_t level, low, parameters;
  };
  for (const CASE c : {CASE{0, 0, 3}, CASE{2, 0, 3}, CASE{0, 1, 3}, CASE{1, 1, 3}, CASE{2, 1, 0}}) {
    g_level = c.level;
    heard = HEARD{};
    PLAYERMODEL_REFLECTION plain;
    PLAYERMODEL_REFLECTION_LO low;
    PLAYERMODEL_REFLECTION* model = c.low ? &low : &plain;
    model->part.instance = part.instance;
    const PLAYERMODEL_OPTIONS options{0, 0, 0};
    model->AttachRigPrograms(&player, &options);
    EXPECT_EQ(heard.reflection_parameters, c.parameters) << c.level << " " << c.low;
    DrawFrame(model, &node);
    EXPECT_EQ(heard.meshes, (std::vector<const void*>{part.part}));
  }
}

}  // namespace light_models_test
