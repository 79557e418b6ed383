// The player-model manager: groups and their block, draw requests, the
// distance sort, the mark classes and the pass order of a frame.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "engine/memory/window.h"
#include "render/display/frame_pacing.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/playermodel/manager/cloth_step.h"
#include "render/playermodel/manager/player_cloth.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/manager/replay_poses.h"
#include "render/playermodel/manager/texture_pool.h"
#include "render/playermodel/manager/uniform_tables.h"
#include "render/playermodel/model_services.h"
#include "render/playermodel/player_model_set.h"
#include "render/playermodel/player_services.h"
#include "render/view/view.h"
#include "tests/render/playermodel/cloth/cloth_fixture.h"
#include "tests/render/playermodel/part_scene.h"
#include "tests/support/pipeline_fixture.h"

namespace player_manager_test {

class PLAYERS : public PLAYERGAMEDATA_ITERATOR {
 public:
  explicit PLAYERS(int32_t count) : records(static_cast<size_t>(count)) {}
  MATCH_PLAYER* First() override {
    at = 0;
    return current = records.empty() ? nullptr : &records[0];
  }
  MATCH_PLAYER* Next() override { return current = ++at < records.size() ? &records[at] : nullptr; }
  std::vector<MATCH_PLAYER> records;
  size_t at = 0;
};

class REFUSING_HEAP : public KZHEAPINTERFACE {
 public:
  void* Alloc(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {
    ++asked;
    return nullptr;
  }
  void Free(void*, uint32_t, uint32_t) override {}
  int32_t asked = 0;
};

int32_t Level0() { return 0; }

struct SERVICES {
  SERVICES() {
    PLAYERMODEL_SERVICES s = PlayerModel_EmptyServices();
    s.detail_level = &Level0;
    PlayerModel_SetPlayerServices(&s);
  }
  ~SERVICES() {
    PlayerModel_SetPlayerServices(nullptr);
    PlayerModel_SetModelServices(nullptr);
  }
};

const PLAYERMODEL_OPTIONS kOptions = {0, 1, 0};

// Identity joints enough for a pose and a player's world matrices.
KZMATRIX* Pose() {
  alignas(16) static KZMATRIX joints[PLAYERMODEL_POSE_MATRICES];
  for (KZMATRIX& j : joints) j = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  return joints;
}

TEST(PlayerManager, GroupsNestTheFirstMakesTheModuleAndTheLastEndsIt) {
  SERVICES services;
  const PLAYERMODEL_MANAGER& m = PlayerModel_GetManager();
  PLAYERS none(0), team(3), more(2);
  PlayerModel_BeginGroup(&none, Main_GetMainHeap(), &kOptions);
  EXPECT_EQ(m.level, 1) << "a group without players still counts";
  EXPECT_EQ(m.groups[0].block, nullptr);
  EXPECT_EQ(PlayerModel_GetPoolSize(), 6u) << "2 x 0 + 6 composition textures";
  EXPECT_EQ(PlayerCloth_GetUserCount(), 1);
  EXPECT_EQ(PlayerModel_GetCullingMode(), 2);
  EXPECT_EQ(PlayerModel_GetFaceInPlace(), 1);
  ASSERT_NE(m.mark_tables[0], nullptr);

  PlayerModel_BeginGroup(&team, Main_GetMainHeap(), &kOptions);
  EXPECT_EQ(m.level, 2);
  ASSERT_NE(m.groups[1].block, nullptr);
  EXPECT_EQ(m.groups[1].count, 3);
  std::vector<PLAYERMODEL_NODE*> listed;
  for (PLAYERMODEL_NODE* n = m.head.next; n != &m.head; n = n->next) listed.push_back(n);
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0], team.records[2].draw_node) << "each new node goes right after the head";
  for (MATCH_PLAYER& p : team.records) {
    auto* node = static_cast<PLAYERMODEL_NODE*>(p.draw_node);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->player, &p);
    ASSERT_NE(node->set, nullptr);
    EXPECT_EQ(node->set->attached, 1);
    ASSERT_NE(node->dynamic_record, nullptr) << "the floor and bench models wear cloth";
    EXPECT_EQ(reinterpret_cast<uintptr_t>(node->sweat_spray) % 16, 0u);
    EXPECT_EQ(node->rig_values[23], 0.0f);
  }
  EXPECT_EQ(static_cast<PLAYERMODEL_NODE*>(team.records[1].draw_node)->set->player_index, 1);
  // The pool was sized by the first group: after the bench pair it serves
  // two players' pairs and the third gets none.
  EXPECT_EQ(PlayerModel_GetPoolFreeCount(), 0u);
  EXPECT_NE(static_cast<PLAYERMODEL_DYNAMIC_RECORD*>(static_cast<PLAYERMODEL_NODE*>(team.records[1].draw_node)->dynamic_record)->textures[1], nullptr);
  EXPECT_EQ(static_cast<PLAYERMODEL_DYNAMIC_RECORD*>(static_cast<PLAYERMODEL_NODE*>(team.records[2].draw_node)->dynamic_record)->textures[0], nullptr);

  // A third level is refused.
  PlayerModel_BeginGroup(&more, Main_GetMainHeap(), &kOptions);
  EXPECT_EQ(m.level, 2);
  EXPECT_EQ(more.records[0].draw_node, nullptr);

  PlayerModel_EndGroup(&team);
  EXPECT_EQ(m.level, 1);
  EXPECT_EQ(m.groups[1].block, nullptr);
  EXPECT_EQ(team.records[0].draw_node, nullptr);
  EXPECT_EQ(m.head.next, &m.head);
  EXPECT_EQ(PlayerModel_GetPoolSize(), 6u) << "the module stays with the first group";
  PlayerModel_EndGroup(&none);
  EXPECT_EQ(m.level, 0);
  EXPECT_EQ(PlayerModel_GetPoolSize(), 0u);
  EXPECT_EQ(PlayerCloth_GetUserCount(), 0);
  EXPECT_EQ(m.mark_tables[0], nullptr);
  PlayerModel_EndGroup(&none);  // no group open: nothing
  EXPECT_EQ(m.level, 0);
}

TEST(PlayerManager, AFailedBlockLeavesNoNodesAndRequestsAreIgnored) {
  SERVICES services;
  REFUSING_HEAP heap;
  PLAYERS team(2);
  PlayerModel_BeginGroup(&team, &heap, &kOptions);
  EXPECT_EQ(heap.asked, 1);
  EXPECT_EQ(PlayerModel_GetManager().level, 1);
  EXPECT_EQ(team.records[0].draw_node, nullptr);
  PLAYERMODEL_DRAWREQUEST request{};
  request.mode = 4;
  PlayerModel_SetDrawRequest(&team.records[0], &request);
  for (int32_t pass : {3, 5, 1, 2, 7, 0, 4, 6, 8, -1}) PlayerModel_DrawPass(pass);
  EXPECT_EQ(team.records[0].draw_node, nullptr);
  PlayerModel_EndGroup(&team);
  EXPECT_EQ(PlayerModel_GetManager().level, 0);
}

TEST(PlayerManager, RequestsTakeTheMarkOfTheirModeAndTheirWords) {
  SERVICES services;
  PLAYERS team(1);
  PlayerModel_BeginGroup(&team, Main_GetMainHeap(), &kOptions);
  auto* node = static_cast<PLAYERMODEL_NODE*>(team.records[0].draw_node);
  ASSERT_NE(node, nullptr);
  const int32_t marks[5] = {0, 0, 1, 0, 1};
  for (int32_t alternate : {0, 1}) {
    if (alternate) PlayerModel_SelectMarkTables();
    for (int32_t mode = 0; mode <= 4; ++mode) {
      PLAYERMODEL_DRAWREQUEST r{};
      r.mode = mode;
      r.pose = Pose();
      r.world_matrices = Pose();
      r.alternate_table = alternate;
      PlayerModel_SetDrawRequest(&team.records[0], &r);
      EXPECT_EQ(node->mark_index, marks[mode]) << mode << " " << alternate;
    }
  }
  PLAYERMODEL_DRAWREQUEST r{};
  r.mode = 3;
  r.pose = nullptr;
  PlayerModel_SetDrawRequest(&team.records[0], &r);
  EXPECT_EQ(node->mode, 0) << "no pose: not drawn";
  r.pose = r.world_matrices = Pose();
  r.highlight = 7;
  r.alternate_shoes = 2;
  r.cloth_time_step = 0.25f;
  r.refresh = 1;
  r.effect_group = 5;
  r.sweat_amount = 1.5f;
  r.dynamic_state = 0xabcu;
  r.sweat_active = 1;
  r.sweat_spread = 1.0f;
  r.sweat_velocity[0] = 400.0f;
  PlayerModel_SetDrawRequest(&team.records[0], &r);
  EXPECT_EQ(node->mode, 3);
  EXPECT_EQ(node->highlight, 1);
  EXPECT_EQ(node->alternate_shoes, 1);
  EXPECT_EQ(node->cloth_time_step, 0.25f);
  EXPECT_EQ(node->refresh, 1);
  EXPECT_EQ(node->effect_group, 5);
  auto* dynamic = static_cast<PLAYERMODEL_DYNAMIC_RECORD*>(node->dynamic_record);
  EXPECT_EQ(dynamic->state[1], 0xabcu);
  EXPECT_EQ(dynamic->accumulated, 1.5f);
  auto* spray = static_cast<PLAYERSWEAT_SPRAY*>(node->sweat_spray);
  EXPECT_EQ(spray->active, 1);
  EXPECT_EQ(spray->velocity[0], 200.0f);
  PlayerModel_DrawPass(7);
  EXPECT_EQ(node->mode, 0) << "the end of the frame clears the mode";
  EXPECT_EQ(PlayerModel_GetNodeDistance(node), PLAYERMODEL_NOT_DRAWN_DISTANCE);
  PlayerModel_EndGroup(&team);
}

// Nodes in a list in the order given, with those distances.
struct LIST {
  explicit LIST(std::vector<float> distances) : nodes(distances.size()) {
    head.next = head.previous = &head;
    for (size_t i = 0; i < nodes.size(); ++i) {
      nodes[i].distance = distances[i];
      nodes[i].mode = static_cast<int32_t>(i);  // its first place
      nodes[i].previous = head.previous;
      nodes[i].next = &head;
      head.previous->next = &nodes[i];
      head.previous = &nodes[i];
    }
  }
  std::vector<int32_t> Forward() const {
    std::vector<int32_t> out;
    for (const PLAYERMODEL_NODE* n = head.next; n != &head; n = n->next) out.push_back(n->mode);
    return out;
  }
  std::vector<int32_t> Backward() const {
    std::vector<int32_t> out;
    for (const PLAYERMODEL_NODE* n = head.previous; n != &head; n = n->previous) out.push_back(n->mode);
    return out;
  }
  PLAYERMODEL_NODE head{};
  std::vector<PLAYERMODEL_NODE> nodes;
};

TEST(PlayerManager, TheSortOrdersByDistanceAndKeepsEqualOnesInOrder) {
  struct CASE {
    std::vector<float> distances;
    std::vector<int32_t> order;
  };
  const CASE cases[] = {
      {{}, {}},
      {{5}, {0}},
      {{3, 1, 2}, {1, 2, 0}},
      {{2, 2, 1, 2}, {2, 0, 1, 3}},
      {{1, 2, 3, 4}, {0, 1, 2, 3}},
      {{4, 3, 2, 1}, {3, 2, 1, 0}},
      {{PLAYERMODEL_NOT_DRAWN_DISTANCE, 0, PLAYERMODEL_NOT_DRAWN_DISTANCE, 7}, {1, 3, 0, 2}},
  };
  for (const CASE& c : cases) {
    LIST list(c.distances);
    PlayerModel_SortNodes(&list.head);
    EXPECT_EQ(list.Forward(), c.order);
    std::vector<int32_t> back(c.order.rbegin(), c.order.rend());
    EXPECT_EQ(list.Backward(), back) << "the previous links run from the farthest";
  }
}

TEST(PlayerManager, MarkClassesInOrderAndZeroStaysZero) {
  struct CASE {
    int32_t special, shoes, highlight, current, mark;
  };
  for (const CASE c : {CASE{1, 1, 1, 3, 8}, CASE{0, 1, 1, 3, 2}, CASE{0, 0, 1, 3, 4}, CASE{0, 0, 0, 3, 1},
                       CASE{1, 1, 1, 0, 0}}) {
    PLAYERMODEL_NODE node{};
    node.special = c.special;
    node.alternate_shoes = c.shoes;
    node.highlight = c.highlight;
    EXPECT_EQ(PlayerModel_NodeMarkClass(&node, c.current), c.mark);
  }
}

// Two players in a frame: the prepare pass sorts them by distance from the
// view, the bodies draw nearest first and the heads farthest first.
class PlayerManagerFrame : public pipeline_fixture::PIPELINE_TEST {};
std::vector<const MATCH_PLAYER*>* g_drawn = nullptr;

TEST_F(PlayerManagerFrame, BodiesNearestFirstHeadsFarthestFirst) {
  SERVICES services;
  PLAYERMODEL_MODEL_SERVICES m{};
  m.setup_prop_material = [](PLAYERMODEL_NODE* node, int32_t) { g_drawn->push_back(node->player); };
  PlayerModel_SetModelServices(&m);
  std::vector<const MATCH_PLAYER*> drawn;
  g_drawn = &drawn;
  PLAYERS team(2);
  PlayerModel_BeginGroup(&team, Main_GetMainHeap(), &kOptions);
  alignas(16) static KZMATRIX world[2][20];
  for (int32_t p = 0; p < 2; ++p) {
    for (KZMATRIX& w : world[p]) w = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    world[p][0].m[3][2] = p == 0 ? -500.0f : -100.0f;  // player 0 the farther
  }
  for (int32_t frame = 0; frame < 2; ++frame) {
    drawn.clear();
    Gfx_BeginFrame();
    for (int32_t p = 0; p < 2; ++p) {
      PLAYERMODEL_DRAWREQUEST r{};
      r.mode = 3;
      r.pose = Pose();
      r.world_matrices = world[p];
      PlayerModel_SetDrawRequest(&team.records[p], &r);
    }
    for (int32_t pass : {3, 5, 1, 2, 7}) PlayerModel_DrawPass(pass);
    Gfx_EndFrame();
    const std::vector<const MATCH_PLAYER*> expected = {&team.records[1], &team.records[0], &team.records[0],
                                                       &team.records[1]};
    EXPECT_EQ(drawn, expected) << frame;
  }
  const PLAYERMODEL_MANAGER& mm = PlayerModel_GetManager();
  EXPECT_EQ(mm.head.next->player, &team.records[1]);
  EXPECT_LT(mm.head.next->distance, mm.head.previous->distance);
  Gfx_WaitGpuIdle();
  g_drawn = nullptr;
  PlayerModel_EndGroup(&team);
}

// A garment's cloth step in a frame: the slot is stamped with the frame and
// its anchor follows the body's joints; without a cloth instance no job is
// submitted.
TEST_F(PlayerManagerFrame, TheClothStepStampsTheSlotAndMovesItsAnchor) {
  part_scene::PART_SCENE body(8, 1, nullptr);
  PLAYERCLOTH_SHORTS_SLOT shorts{};
  PLAYERCLOTH_JERSEY_SLOT jersey{};
  PLAYERMODEL_NODE node{};
  node.shorts_slot = &shorts;
  node.jersey_slot = &jersey;
  node.cloth_time_step = 0.01f;
  EXPECT_EQ(PlayerCloth_StepGarment(&node, 0, body.instance, nullptr, 1.0f, 0), 0u) << "no open frame";
  Gfx_BeginFrame();
  const uint32_t frame = Gfx_GetCurrentCommandBuffer()->frame_number;
  EXPECT_EQ(PlayerCloth_StepGarment(&node, 0, body.instance, nullptr, 1.0f, 0), 0u) << "no cloth instance";
  EXPECT_EQ(PlayerCloth_StepGarment(&node, 1, body.instance, nullptr, 1.0f, 1), 0u);
  EXPECT_EQ(PlayerCloth_StepGarment(&node, 2, body.instance, nullptr, 1.0f, 0), 0u);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  EXPECT_EQ(shorts.frame_token, frame);
  EXPECT_EQ(jersey.frame_token, frame);
  EXPECT_FLOAT_EQ(PlayerCloth_GetShortsPull(&shorts).y, -0.4f) << "unresolved joints: at rest";
  PlayerCloth_DrawGarment(&node, 0, nullptr, nullptr, 0);  // nothing to draw
}

}  // namespace player_manager_test

namespace player_manager_test {

// A replayed pose: kept for its row, shown by the node that names the row
// (drawn even after the frame's end cleared the live mode), scaled by the
// player's height; other nodes and rows that no node names are untouched,
// and the release takes it off the node.
TEST(PlayerManager, AReplayedPoseIsShownByItsPlayersNodeScaledByHisHeightUntilReleased) {
  SERVICES services;
  PLAYERS team(2);
  team.records[0].row.height_cm = 200.0f;
  PlayerModel_BeginGroup(&team, Main_GetMainHeap(), &kOptions);
  auto* node = static_cast<PLAYERMODEL_NODE*>(team.records[0].draw_node);
  auto* other = static_cast<PLAYERMODEL_NODE*>(team.records[1].draw_node);
  ASSERT_NE(node, nullptr);
  ASSERT_NE(other, nullptr);
  PLAYERMODEL_DRAWREQUEST r{};
  r.mode = 3;
  r.pose = r.world_matrices = Pose();
  for (MATCH_PLAYER& p : team.records) PlayerModel_SetDrawRequest(&p, &r);
  PlayerModel_DrawPass(7);
  ASSERT_EQ(node->mode, 0);

  KZMATRIX joints[21];
  for (int32_t j = 0; j < 21; ++j) {
    joints[j] = KZMATRIX{{{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {10.0f * static_cast<float>(j), 100, -50, 1}}};
  }
  const PLAYERDATA* row = &team.records[0].row;
  for (int32_t bad : {0, 25}) EXPECT_EQ(PlayerModel_SetReplayPose(row, joints, bad), 0) << bad;
  EXPECT_EQ(PlayerModel_SetReplayPose(nullptr, joints, 21), 0);
  ASSERT_EQ(PlayerModel_SetReplayPose(row, joints, 21), 1);
  const KZMATRIX* shown = PlayerModel_GetReplayPose(row);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(node->world_matrices, shown);
  EXPECT_EQ(node->mode, 4) << "drawn although the frame's end cleared it";
  const float k = 200.0f * 0.0053931614f * 0.95f;
  EXPECT_FLOAT_EQ(shown[7].m[0][2], -k);
  EXPECT_FLOAT_EQ(shown[7].m[2][0], k);
  EXPECT_FLOAT_EQ(shown[7].m[3][0], 70.0f) << "positions are not scaled";
  EXPECT_FLOAT_EQ(shown[23].m[0][0], 1.0f) << "joints past the replayed ones are the identity";
  EXPECT_FLOAT_EQ(node->pose[5].m[3][0], 0.0f);
  EXPECT_EQ(other->world_matrices, Pose()) << "another player's node keeps its request";

  // The live pose comes back as the node had it, the replayed one stays
  // readable; a second replayed pose takes the node over again.
  PlayerModel_RestoreLivePoses();
  EXPECT_EQ(node->world_matrices, Pose());
  EXPECT_EQ(node->pose, Pose());
  EXPECT_EQ(node->mode, 0);
  EXPECT_EQ(PlayerModel_GetReplayPose(row), shown);
  ASSERT_EQ(PlayerModel_SetReplayPose(row, joints, 21), 1);
  EXPECT_EQ(node->world_matrices, shown);

  // A row no node names is kept but read as no match record.
  PLAYERDATA loose{};
  EXPECT_EQ(PlayerModel_SetReplayPose(&loose, joints, 3), 1);
  EXPECT_NE(PlayerModel_GetReplayPose(&loose), nullptr);

  PlayerModel_ReleaseReplayPoses();
  EXPECT_EQ(PlayerModel_GetReplayPose(row), nullptr);
  EXPECT_EQ(node->mode, 0);
  EXPECT_EQ(node->world_matrices, nullptr);
  EXPECT_EQ(other->world_matrices, Pose());
  PlayerModel_EndGroup(&team);
}


// A blend time starts a blend from what the model showed, the live pose at
// first and a replayed one later, into the replayed poses: a frame's time
// further on at each pose, the replayed pose itself once the time has
// passed; without one (or with nothing shown before) the pose is the
// replayed one at once. The slot's two assets are the node's jersey and
// shorts slots.
TEST(PlayerManager, AReplayedPoseWithABlendTimeBlendsFromWhatTheModelShowedUntilTheTimeHasPassed) {
  SERVICES services;
  PLAYERS team(1);
  PlayerModel_BeginGroup(&team, Main_GetMainHeap(), &kOptions);
  auto* node = static_cast<PLAYERMODEL_NODE*>(team.records[0].draw_node);
  ASSERT_NE(node, nullptr);
  // A jersey slot with no cloth instance yet: the take-over keeps no cloth.
  void* jersey = Main_GetMainHeap()->Alloc(sizeof(PLAYERCLOTH_JERSEY_SLOT), 16, KZHEAP_PLACEMENT_DEFAULT, 0x54455354u,
                                           __LINE__);
  std::memset(jersey, 0, sizeof(PLAYERCLOTH_JERSEY_SLOT));
  PLAYERMODEL_DRAWREQUEST r{};
  r.mode = 3;
  r.pose = r.world_matrices = Pose();
  r.jersey_slot = jersey;
  PlayerModel_SetDrawRequest(&team.records[0], &r);
  const PLAYERDATA* row = &team.records[0].row;
  uint32_t assets[2] = {7, 7};
  ASSERT_EQ(PlayerModel_GetReplayAssets(row, assets), 1);
  EXPECT_EQ(assets[0], Window_ToOffset(jersey));
  EXPECT_EQ(assets[1], 0u) << "no shorts slot";
  PLAYERDATA loose{};
  EXPECT_EQ(PlayerModel_GetReplayAssets(&loose, assets), 0) << "no node names him";

  const auto joints_at = [](float x) {
    std::vector<KZMATRIX> j(21, KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, 0, 0, 1}}});
    return j;
  };
  const std::vector<KZMATRIX> a = joints_at(100.0f), b = joints_at(200.0f);
  const float dt = Gfx_GetFrameDeltaTime();
  ASSERT_GT(dt, 0.0f);
  float seconds = 0.0f, remaining = 0.0f;
  ASSERT_EQ(PlayerModel_SetReplayPose(row, a.data(), 21, 0.5f), 1);
  const KZMATRIX* shown = PlayerModel_GetReplayPose(row);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(node->world_matrices, shown);
  EXPECT_NEAR(shown[4].m[3][0], 100.0f * dt / 0.5f, 1e-3f) << "a frame on from the live pose";
  ASSERT_EQ(PlayerModel_GetReplayPoseBlend(row, &seconds, &remaining), 1);
  EXPECT_FLOAT_EQ(seconds, 0.5f);
  EXPECT_NEAR(remaining, 1.0f - dt / 0.5f, 1e-5f);
  int32_t frames = 1;
  for (; frames < 100 && (PlayerModel_GetReplayPoseBlend(row, &seconds, nullptr), seconds > 0.0f); ++frames) {
    const float before = shown[4].m[3][0];
    PlayerModel_SetReplayPose(row, a.data(), 21);
    EXPECT_GT(shown[4].m[3][0], before);
  }
  EXPECT_NEAR(static_cast<float>(frames) * dt, 0.5f, dt) << "the blend time's frames";
  EXPECT_EQ(shown[4].m[3][0], 100.0f) << "the replayed pose itself";
  PlayerModel_GetReplayPoseBlend(row, nullptr, &remaining);
  EXPECT_EQ(remaining, 0.0f);

  // From the replayed pose shown into the next; a pose without a blend
  // time while none runs is the pose itself.
  PlayerModel_SetReplayPose(row, b.data(), 21, 0.25f);
  EXPECT_NEAR(shown[4].m[3][0], 100.0f + 100.0f * dt / 0.25f, 1e-3f);
  for (int32_t f = 0; f < 40; ++f) PlayerModel_SetReplayPose(row, b.data(), 21);
  PlayerModel_SetReplayPose(row, a.data(), 21);
  EXPECT_EQ(shown[4].m[3][0], 100.0f);
  // Nothing shown before: nothing to blend from.
  ASSERT_EQ(PlayerModel_SetReplayPose(&loose, b.data(), 21, 0.5f), 1);
  EXPECT_EQ(PlayerModel_GetReplayPose(&loose)[4].m[3][0], 200.0f);
  PlayerModel_GetReplayPoseBlend(&loose, &seconds, nullptr);
  EXPECT_EQ(seconds, 0.0f);

  PlayerModel_ReleaseReplayPoses();
  EXPECT_EQ(PlayerModel_GetReplayPoseBlend(row, &seconds, &remaining), 0);
  PlayerModel_EndGroup(&team);
  Main_GetMainHeap()->Free(jersey, 0x54455354u, __LINE__);
}

}  // namespace player_manager_test

namespace player_manager_test {

// The garments' cloth goes on simulating while a replay poses the model:
// the restore gives back each garment's anchor and particles as the live
// pose left them at the first take-over, byte for byte, and only to the
// instance they were taken from.
TEST(PlayerManager, TheLiveClothIsKeptAtTheTakeOverAndRestoredWithTheLivePose) {
  SERVICES services;
  PLAYERS team(1);
  PlayerModel_BeginGroup(&team, Main_GetMainHeap(), &kOptions);
  auto* node = static_cast<PLAYERMODEL_NODE*>(team.records[0].draw_node);
  ASSERT_NE(node, nullptr);
  cloth_fixture::WINDOW_BLOCK window;
  CLOTH_RESOURCE* strip = cloth_fixture::Bind(&window, cloth_fixture::Strip(16, 8));
  ASSERT_NE(strip, nullptr);
  PLAYERCLOTH_SHORTS_SLOT shorts{};
  PLAYERCLOTH_JERSEY_SLOT jersey{};
  shorts.instance = cloth_fixture::Instance(&window, strip);
  jersey.instance = cloth_fixture::Instance(&window, strip);
  const uint32_t instance_bytes = sizeof(CLOTH_INSTANCE) + 32 * 16;
  const float kDown[4] = {0.0f, -980.0f, 0.0f, 0.0f};
  cloth_fixture::PALETTE palette(1);
  // A palette moved a little each step, as a running player's would.
  auto step = [&](float x) {
    palette.Translate(0, x, 0.0f, 0.0f);
    for (CLOTH_INSTANCE* in : {shorts.instance, jersey.instance})
      PlayerModel_StepCloth(in, palette.data(), 1.0f, kDown, 1.0f / 60.0f);
    shorts.pull[0] = jersey.pushes[0] = x;
    shorts.direction[2] = jersey.direction[2] = -x;
  };
  PlayerModel_ResetCloth(shorts.instance, palette.data(), 1.0f);
  PlayerModel_ResetCloth(jersey.instance, palette.data(), 1.0f);
  PLAYERMODEL_DRAWREQUEST r{};
  r.mode = 3;
  r.pose = r.world_matrices = Pose();
  r.jersey_slot = &jersey;
  r.shorts_slot = &shorts;
  auto live = [&](float x) {
    step(x);
    PlayerModel_SetDrawRequest(&team.records[0], &r);
  };
  for (int32_t i = 1; i <= 5; ++i) live(static_cast<float>(i));
  const std::vector<uint8_t> kept_shorts(reinterpret_cast<uint8_t*>(shorts.instance),
                                         reinterpret_cast<uint8_t*>(shorts.instance) + instance_bytes);
  const std::vector<uint8_t> kept_jersey(reinterpret_cast<uint8_t*>(jersey.instance),
                                         reinterpret_cast<uint8_t*>(jersey.instance) + instance_bytes);
  const PLAYERCLOTH_SHORTS_SLOT kept_shorts_slot = shorts;
  const PLAYERCLOTH_JERSEY_SLOT kept_jersey_slot = jersey;

  // Replayed frames on other poses, a live request between them; the
  // frame token moves on with the replay's jobs.
  KZMATRIX joints[21];
  for (KZMATRIX& j : joints) j = *Pose();
  const PLAYERDATA* row = &team.records[0].row;
  for (int32_t i = 0; i < 30; ++i) {
    if (i == 10) live(40.0f);
    ASSERT_EQ(PlayerModel_SetReplayPose(row, joints, 21), 1);
    step(-20.0f * static_cast<float>(i));
    shorts.frame_token = jersey.frame_token = 100u + static_cast<uint32_t>(i);
  }
  ASSERT_NE(std::memcmp(shorts.instance, kept_shorts.data(), instance_bytes), 0) << "the replay moved the cloth";

  PlayerModel_RestoreLivePoses();
  EXPECT_EQ(node->world_matrices, Pose());
  EXPECT_EQ(std::memcmp(shorts.instance, kept_shorts.data(), instance_bytes), 0) << "the shorts' particles";
  EXPECT_EQ(std::memcmp(jersey.instance, kept_jersey.data(), instance_bytes), 0) << "the jersey's particles";
  EXPECT_EQ(std::memcmp(shorts.pull, kept_shorts_slot.pull, sizeof shorts.pull), 0);
  EXPECT_EQ(std::memcmp(shorts.direction, kept_shorts_slot.direction, sizeof shorts.direction), 0);
  EXPECT_EQ(std::memcmp(jersey.pushes, kept_jersey_slot.pushes, sizeof jersey.pushes), 0);
  EXPECT_EQ(std::memcmp(jersey.direction, kept_jersey_slot.direction, sizeof jersey.direction), 0);
  EXPECT_EQ(shorts.frame_token, 129u) << "the newest job's frame stays the slot's";
  EXPECT_EQ(jersey.frame_token, 129u);

  // A garment made again while the replay ran keeps its own state; a second
  // replay keeps the cloth again from its own take-over.
  ASSERT_EQ(PlayerModel_SetReplayPose(row, joints, 21), 1);
  CLOTH_INSTANCE* remade = cloth_fixture::Instance(&window, strip);
  PlayerModel_ResetCloth(remade, palette.data(), 1.0f);
  jersey.instance = remade;
  step(7.0f);
  const std::vector<uint8_t> own(reinterpret_cast<uint8_t*>(remade), reinterpret_cast<uint8_t*>(remade) + instance_bytes);
  PlayerModel_RestoreLivePoses();
  EXPECT_EQ(std::memcmp(remade, own.data(), instance_bytes), 0) << "not written with the other instance's bytes";
  EXPECT_EQ(std::memcmp(shorts.instance, kept_shorts.data(), instance_bytes), 0) << "kept at the second take-over";

  // Frame by frame: a playback posing every frame, a live request before
  // each pose, keeps the cloth of its first frame. One that ends without a
  // restore (a reel) leaves frames drawn on the live poses alone; a later
  // playback's take-over keeps the cloth as those left it, so its restore
  // shows the match as it was when it began.
  const uint32_t frame_before = Gfx_GetFrameNumber();
  auto shorts_now = [&] {
    return std::vector<uint8_t>(reinterpret_cast<uint8_t*>(shorts.instance),
                                reinterpret_cast<uint8_t*>(shorts.instance) + instance_bytes);
  };
  Gfx_SetFrameNumber(1000);
  const std::vector<uint8_t> reel_start = shorts_now();
  ASSERT_EQ(PlayerModel_SetReplayPose(row, joints, 21), 1);
  step(-50.0f);
  Gfx_SetFrameNumber(1001);
  live(8.0f);
  ASSERT_EQ(PlayerModel_SetReplayPose(row, joints, 21), 1);
  step(-60.0f);
  PlayerModel_RestoreLivePoses();
  EXPECT_EQ(shorts_now(), reel_start) << "a live request between consecutive replayed frames";
  ASSERT_EQ(PlayerModel_SetReplayPose(row, joints, 21), 1);
  step(-70.0f);
  for (uint32_t f = 1002; f <= 1004; ++f) {
    Gfx_SetFrameNumber(f);
    live(static_cast<float>(f - 990));
  }
  const std::vector<uint8_t> viewer_start = shorts_now();
  ASSERT_NE(viewer_start, reel_start);
  Gfx_SetFrameNumber(1005);
  ASSERT_EQ(PlayerModel_SetReplayPose(row, joints, 21), 1);
  step(-80.0f);
  Gfx_SetFrameNumber(1006);
  ASSERT_EQ(PlayerModel_SetReplayPose(row, joints, 21), 1);
  step(-90.0f);
  PlayerModel_RestoreLivePoses();
  EXPECT_EQ(shorts_now(), viewer_start) << "the cloth the live frames left, not the reel's first frame's";
  EXPECT_EQ(node->world_matrices, Pose());
  Gfx_SetFrameNumber(frame_before);

  PlayerModel_ReleaseReplayPoses();
  PlayerModel_EndGroup(&team);
}

}  // namespace player_manager_test
