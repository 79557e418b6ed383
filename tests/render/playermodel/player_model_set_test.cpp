#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/memory/window.h"
#include "render/playermodel/model_services.h"
#include "render/playermodel/player_model_set.h"
#include "render/playermodel/player_services.h"
#include "render/render_services.h"

namespace player_model_set_test {

int32_t g_level = 0;
int32_t g_sideline = 0;
int32_t g_color_binds = 0;

// The detail level and the sideline-character setting as a test sets them;
// the low-detail colour binder counts its calls.
struct SetWorld : ::testing::Test {
  void SetUp() override {
    PLAYERMODEL_SERVICES s = PlayerModel_EmptyServices();
    s.detail_level = [] { return g_level; };
    PlayerModel_SetPlayerServices(&s);
    GFX_RENDER_SERVICES r{};
    r.Main_GetConfigValue = [](int32_t key) { return key == 16 ? g_sideline : 0; };
    Gfx_SetRenderServices(&r);
    PLAYERMODEL_MODEL_SERVICES m{};
    m.bind_variant_colors = [](PLAYERMODEL*, MATCH_PLAYER*, uint32_t) { ++g_color_binds; };
    PlayerModel_SetModelServices(&m);
    g_level = g_sideline = g_color_binds = 0;
  }
  void TearDown() override {
    PlayerModel_SetPlayerServices(nullptr);
    Gfx_SetRenderServices(nullptr);
    PlayerModel_SetModelServices(nullptr);
  }
  // A set in window memory, as the manager's block holds it.
  PLAYERMODEL_SET* NewSet() {
    memory = std::make_unique<WINDOW_BLOCK>();
    return new (memory->bytes) PLAYERMODEL_SET();
  }
  struct WINDOW_BLOCK {
    alignas(64) uint8_t bytes[2 * sizeof(PLAYERMODEL_SET) + 64];
  };
  std::unique_ptr<WINDOW_BLOCK> memory;
};

std::vector<uint32_t> Linked(PLAYERMODEL_SET* set) {
  std::vector<uint32_t> out;
  for (PLAYERMODEL* m = set->sentinel.next; m != &set->sentinel; m = m->next) out.push_back(m->class_hash);
  return out;
}

TEST_F(SetWorld, EachDetailLevelLinksItsModelsAndSelectsThemByMode) {
  struct CASE {
    int32_t level, sideline;
    std::vector<uint32_t> linked;
    uint32_t reflection[4], main[4];  // modes 1..4
    uint32_t floor_tag;
    int32_t cloth;
  };
  const uint32_t F = PLAYERMODEL_FLOOR_CLASS, FN = PLAYERMODEL_FLOOR_NOCLOTH_CLASS, G = PLAYERMODEL_GAMEPLAY_CLASS,
                 B = PLAYERMODEL_BENCH_CLASS, BN = PLAYERMODEL_BENCH_NOCLOTH_CLASS, R = PLAYERMODEL_REFLECTION_CLASS,
                 RL = PLAYERMODEL_REFLECTION_LO_CLASS;
  const CASE cases[] = {{0, 0, {F, B, R}, {R, R, R, R}, {B, B, F, F}, 1, 1},
                        {1, 0, {F, B, R, RL}, {R, R, RL, RL}, {B, B, F, F}, 0, 1},
                        {2, 0, {FN, G, BN, RL}, {RL, RL, RL, RL}, {BN, FN, G, FN}, 0, 0},
                        {2, 1, {FN, G, BN, RL}, {RL, RL, RL, RL}, {BN, BN, G, FN}, 0, 0},
                        {2, 2, {FN, G, BN, RL}, {RL, RL, RL, RL}, {BN, FN, G, FN}, 0, 0}};
  for (const CASE& c : cases) {
    g_level = c.level;
    g_sideline = c.sideline;
    PLAYERMODEL_SET* set = NewSet();
    EXPECT_EQ(Linked(set), c.linked) << c.level;
    EXPECT_EQ(set->table[0].reflection, nullptr);
    EXPECT_EQ(set->table[0].main, nullptr);
    for (int32_t mode = 1; mode <= 4; ++mode) {
      EXPECT_EQ(set->table[mode].reflection->class_hash, c.reflection[mode - 1]) << c.level << " mode " << mode;
      EXPECT_EQ(set->table[mode].main->class_hash, c.main[mode - 1]) << c.level << " mode " << mode;
    }
    EXPECT_EQ(set->floor.GetTag(), c.floor_tag);
    EXPECT_EQ(set->sentinel.class_hash, PLAYERMODEL_REFLECTION_CLASS);
    EXPECT_EQ(PLAYERMODEL_SET::HasCloth(set, 0), c.cloth) << c.level;
    EXPECT_EQ(PLAYERMODEL_SET::HasCloth(set, 1), 0);
    set->~PLAYERMODEL_SET();
  }
}

TEST_F(SetWorld, AnUnmeasuredTemplateInstantiatesNothingAndAMeasuredOneBuildsAtTheCursor) {
  g_level = 2;
  PLAYERMODEL_SET* set = NewSet();
  uint8_t* cursor = memory->bytes + sizeof(PLAYERMODEL_SET);
  uint8_t* const start = cursor;
  EXPECT_EQ(PLAYERMODEL_SET::Instantiate(set, nullptr, &cursor), nullptr);
  EXPECT_EQ(cursor, start);
  // Without model resources every part is empty: the set record alone.
  PLAYERMODEL_SET::Prepare(set);
  EXPECT_EQ(set->instance_size, static_cast<int32_t>(sizeof(PLAYERMODEL_SET)));
  EXPECT_EQ(set->instance_alignment, 16u);
  EXPECT_EQ(sizeof(PLAYERMODEL_SET) % 16, 0u);
  PLAYERMODEL_SET* made = PLAYERMODEL_SET::Instantiate(set, nullptr, &cursor);
  ASSERT_EQ(made, reinterpret_cast<PLAYERMODEL_SET*>(start));
  EXPECT_EQ(cursor, start + sizeof(PLAYERMODEL_SET));
  EXPECT_EQ(made->instance_size, set->instance_size);
  EXPECT_EQ(made->attached, 0);
  EXPECT_EQ(Linked(made), Linked(set));
  made->~PLAYERMODEL_SET();
  set->~PLAYERMODEL_SET();
}

TEST_F(SetWorld, TheInstanceSizeGrowsByEachModelsRoundingInListOrder) {
  g_level = 2;
  PLAYERMODEL_SET* set = NewSet();
  // Two built parts of 10 bytes at alignment 16 (counted with their stored
  // size): the bench model without cloth, then the low reflection.
  auto* stand_in = reinterpret_cast<GFX_SCENE_INSTANCE*>(memory->bytes);
  set->bench_nocloth.part = PLAYERMODEL_PART{stand_in, 1, 10, 16, 0};
  set->reflection_lo.part = PLAYERMODEL_PART{stand_in, 1, 10, 16, 0};
  PLAYERMODEL_SET::Measure(set, nullptr);
  EXPECT_EQ(set->instance_size, static_cast<int32_t>(sizeof(PLAYERMODEL_SET)) + 26);
  EXPECT_EQ(set->instance_alignment, 16u);
  set->~PLAYERMODEL_SET();
}

TEST_F(SetWorld, PerFrameOperationsNeedAnAttachedSetAndADrawnMode) {
  g_level = 2;
  PLAYERMODEL_SET* set = NewSet();
  PLAYERMODEL_SET::Prepare(set);
  PLAYERMODEL_NODE node{};
  node.mode = 3;
  PLAYERMODEL_SET::Update(set, &node);
  EXPECT_EQ(node.updated, 0);  // not attached
  const PLAYERMODEL_OPTIONS options{0, 0, 0};
  PLAYERMODEL_SET::Attach(set, nullptr, &options);
  PLAYERMODEL_SET::Attach(set, nullptr, &options);
  EXPECT_EQ(g_color_binds, 4);  // once per low-detail model, the second Attach does nothing
  EXPECT_EQ(set->attached, 1);
  node.mode = 0;
  PLAYERMODEL_SET::Update(set, &node);
  EXPECT_EQ(node.updated, 0);
  node.mode = 3;
  PLAYERMODEL_SET::Update(set, &node);
  EXPECT_EQ(node.updated, 1);
  PLAYERMODEL_SET::ClearFlags(set, &node);
  EXPECT_EQ(node.updated, 0);
  for (int32_t mode = 0; mode <= 4; ++mode) {
    node.mode = mode;
    set->floor.on_court[0] = 7;
    PLAYERMODEL_SET::MarkOnCourt(set, &node);
    EXPECT_EQ(set->floor.on_court[0], mode >= 3 ? 1 : 0) << mode;
  }
  PLAYERMODEL_SET::Release(set);
  EXPECT_EQ(set->attached, 0);
  node.mode = 3;
  PLAYERMODEL_SET::Update(set, &node);
  EXPECT_EQ(node.updated, 0);
  set->~PLAYERMODEL_SET();
}

TEST(PlayerModelBase, PartsAVariantLacksAreNullAndAModelWithoutAMainPartIsCulled) {
  PLAYERMODEL_REFLECTION reflection;
  PLAYERMODEL_BENCH bench;
  PLAYERMODEL_FLOOR floor;
  for (int32_t i : {-1, 0, 1, 3, 4, 5}) EXPECT_EQ(reflection.GetPart(i), nullptr) << i;
  for (int32_t i : {0, 1, 4}) EXPECT_EQ(bench.GetPart(i), nullptr) << i;
  EXPECT_EQ(floor.GetPart(5), nullptr);
  reflection.part.instance = reinterpret_cast<GFX_SCENE_INSTANCE*>(&reflection);
  EXPECT_EQ(reflection.GetMainInstance(), reflection.part.instance);
  reflection.part.instance = nullptr;
  KZMATRIX world[16]{};
  for (int32_t mode : {0, 1, 2}) {
    PlayerModel_SetCullingMode(mode);
    EXPECT_EQ(PlayerModel_IsCulled(&floor, world), 1) << mode;
  }
  PlayerModel_SetCullingMode(2);
  PLAYERMODEL_NODE node{};
  node.updated = 1;
  EXPECT_EQ(PlayerModel_TakeUpdated(&node), 1);
  EXPECT_EQ(PlayerModel_TakeUpdated(&node), 0);
}

TEST(PlayerModelBase, BodyKindsAboveThreeAreTheDefaultBody) {
  MATCH_PLAYER player{};
  for (int32_t kind = 0; kind < 8; ++kind) {
    player.row.appearance[0] = static_cast<uint32_t>(kind) << 9;
    EXPECT_EQ(PlayerModel_GetBodyKind(&player), kind <= 3 ? kind : 1) << kind;
  }
  EXPECT_EQ(PLAYERMODEL_FLOOR_BODIES[2], 0x7da47411u);
}

// The floor job graph's links, recorded.
std::vector<std::pair<int, int>>* g_links = nullptr;
KZJOBGRAPH_JOB* Job(int i) { return reinterpret_cast<KZJOBGRAPH_JOB*>(static_cast<uintptr_t>(i) * 16); }
int Record(KZJOBGRAPH_JOB* dependent, KZJOBGRAPH_JOB* prerequisite) {
  g_links->push_back({static_cast<int>(reinterpret_cast<uintptr_t>(dependent) / 16),
                      static_cast<int>(reinterpret_cast<uintptr_t>(prerequisite) / 16)});
  return 1;
}

TEST(FloorJobs, TheLinksFollowTheGraphAndSkipMissingJobs) {
  // 1-4 the runners' jobs, 5 head, 6 body, 7 jersey, 8 shorts.
  std::vector<std::pair<int, int>> links;
  g_links = &links;
  PLAYERMODEL_FLOOR_JOBS all{Job(1), Job(2), Job(3), Job(4), Job(5), Job(6), Job(7), Job(8)};
  PlayerModel_LinkFloorJobs(&all, &Record);
  EXPECT_EQ(links, (std::vector<std::pair<int, int>>{{6, 1}, {2, 1}, {2, 3}, {2, 4}, {7, 3}, {8, 4}, {5, 2}}));
  // The floor model's own frame: runner 1 runs inline (no job 1), no extra
  // jobs and no skinning jobs: nothing is linked.
  links.clear();
  PLAYERMODEL_FLOOR_JOBS frame{nullptr, Job(2), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  PlayerModel_LinkFloorJobs(&frame, &Record);
  EXPECT_TRUE(links.empty());
  // Extra jobs without job 1: job 2 waits for 3 and 4 only.
  PLAYERMODEL_FLOOR_JOBS extra{nullptr, Job(2), Job(3), Job(4), Job(5), nullptr, nullptr, Job(8)};
  PlayerModel_LinkFloorJobs(&extra, &Record);
  EXPECT_EQ(links, (std::vector<std::pair<int, int>>{{2, 3}, {2, 4}, {8, 4}, {5, 2}}));
  g_links = nullptr;
}

}  // namespace player_model_set_test
