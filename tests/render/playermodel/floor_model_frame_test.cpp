// One floor player's model set attached by hand and driven through one
// frame on the headless device in the manager's pass order (update, first
// and second main draws, clear): the main rig program runs as a job on
// "pusher" before the draws replay, the body is skinned with the second
// program's inline run and the head with the main program's palette, and a
// second main draw in the frame finds the work done. A frame nobody sees,
// or one whose update set nothing up, runs no program. The garments' own
// programs run only for their uniform styles at detail level 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/memory/window.h"
#include "league/roster/head_data.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/effects/instanced_effects.h"
#include "render/frame/frame_cycle.h"
#include "render/math/math_node.h"
#include "render/model/model.h"
#include "render/model/skin_palette.h"
#include "render/playermodel/head_morphs.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/model_services.h"
#include "render/playermodel/player_model_set.h"
#include "render/playermodel/player_services.h"
#include "render/rig/programs/body_template.h"
#include "render/rig/programs/floor_jersey_rig.h"
#include "render/rig/programs/floor_main.h"
#include "render/rig/programs/floor_secondary_rig.h"
#include "render/rig/programs/floor_shorts_rig.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "tests/render/playermodel/part_scene.h"
#include "tests/support/pipeline_fixture.h"
#include "tools/rig/rig_block_writer.h"

namespace floor_model_frame_test {

using part_scene::PART_SCENE;

namespace {

class FloorModelFrame : public pipeline_fixture::PIPELINE_TEST {};

// What the draws saw: per draw the record, its palette's bytes as recorded
// (the body's, complete at recording) and, on replay, whether it ran on
// "pusher" with the head palette already the main program's.
struct DRAW {
  const GFX_SCENE_PART* record;
  const GFX_PALETTE_BLOCK* palette;
  std::vector<uint8_t> bytes;
};
struct SEEN {
  std::vector<DRAW> draws;
  const GFX_PALETTE_BLOCK* head_palette = nullptr;
  const std::vector<float>* expected_head = nullptr;
  int32_t replays = 0, on_pusher = 0, head_ready = 0;
  // Palettes that must hold these floats when a draw replays.
  std::vector<std::pair<const GFX_PALETTE_BLOCK*, const std::vector<float>*>> written;
  int32_t written_ready = 0;
};
SEEN* g_seen = nullptr;
uint32_t g_palette_bytes = 0;

void OnReplay(GFX_REPLAY_CONTEXT*, void*) {
  SEEN& s = *g_seen;
  ++s.replays;
  s.on_pusher += Gfx_IsGpuThread() ? 1 : 0;
  if (s.head_palette && std::memcmp(s.head_palette->data.get(), s.expected_head->data(),
                                    4 * s.expected_head->size()) == 0)
    ++s.head_ready;
  bool all = !s.written.empty();
  for (const auto& [palette, floats] : s.written)
    all = all && std::memcmp(palette->data.get(), floats->data(), 4 * floats->size()) == 0;
  s.written_ready += all ? 1 : 0;
}

uint32_t RecordDraw(GFX_SCENE_PART* record, const GFX_PALETTE_BLOCK* palette) {
  const uint8_t* data = palette ? palette->data.get() : nullptr;
  g_seen->draws.push_back({record, palette, data ? std::vector<uint8_t>(data, data + g_palette_bytes)
                                                 : std::vector<uint8_t>()});
  Gfx_AddDrawCallback(nullptr, &OnReplay, nullptr);
  return 1;
}

int32_t Level0() { return 0; }

}  // namespace

TEST_F(FloorModelFrame, RigJobsRunBeforeTheDrawsAndTheSecondMainDrawDoesNoWorkAndAnUnseenFrameRunsNone) {
  PLAYERMODEL_SERVICES services = PlayerModel_EmptyServices();
  services.detail_level = &Level0;
  PlayerModel_SetPlayerServices(&services);
  PLAYERMODEL_MODEL_SERVICES draws{};
  draws.draw_skinned_mesh = &RecordDraw;
  draws.add_effect_instance = &Gfx_AddEffectInstance;
  PlayerModel_SetModelServices(&draws);
  PlayerModel_SetCullingMode(0);
  Gfx_ResetInstancedEffects();
  Gfx_SetInstancedEffectsEnabled(1);

  const std::vector<float> block = RigBlockWriter_FloorMain();
  PART_SCENE body(RIG_BODY_OUTPUTS, 40, nullptr), head(RIG_FLOOR_MAIN_OUTPUTS, 20, &block);
  // A set built and given its parts by hand: the body and the head used in
  // place.
  auto* set_memory = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  auto* set = new (set_memory) PLAYERMODEL_SET();
  set->floor.Init();
  set->floor.parts[2].instance = body.instance;
  set->floor.parts[3].instance = head.instance;
  MATCH_PLAYER player{};
  const PLAYERMODEL_OPTIONS options{1, 0, 0};  // no cloth; the effect on
  PLAYERMODEL_SET::Attach(set, &player, &options);
  ASSERT_EQ(set->floor.runners[0].instance, body.instance);
  ASSERT_EQ(set->floor.runners[1].instance, head.instance);
  EXPECT_EQ(set->floor.no_extra_jobs, 1);

  // The node: the actor at scale 1 turned a little, each pose joint a small
  // turn of its own, the head bone facing -x.
  alignas(16) static KZMATRIX pose[PLAYERMODEL_POSE_MATRICES];
  alignas(16) static KZMATRIX world[20];
  for (int32_t k = 0; k < PLAYERMODEL_POSE_MATRICES; ++k) {
    const float a = 0.05f * static_cast<float>(k % 6);
    pose[k] = KZMATRIX{{{std::cos(a), 0, -std::sin(a), 0}, {0, 1, 0, 0}, {std::sin(a), 0, std::cos(a), 0}, {0, 0, 0, 1}}};
  }
  for (KZMATRIX& m : world) m = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  world[0].m[3][1] = 100.0f;
  world[PLAYERMODEL_HEAD_BONE] = KZMATRIX{{{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 180, 0, 1}}};
  float rig_values[24] = {};
  PLAYERMODEL_NODE node{};
  node.player = &player;
  node.mode = 3;
  node.set = set;
  node.pose = pose;
  node.world_matrices = world;
  node.rig_values = rig_values;

  // The tables the model hands its programs: the pose (entry 0 the actor),
  // rest hands, then the channel block at rest.
  std::vector<float> table(5104 / 4, 0.0f);
  std::memcpy(table.data(), pose, 1472);
  std::memcpy(table.data(), world, 64);
  for (int32_t h = 0; h < 30; ++h)
    for (int32_t i = 0; i < 4; ++i) table[368 + 16 * h + 5 * i] = 1.0f;
  PlayerModel_FillChannelBlock(table.data() + 848, nullptr, nullptr, 0, 1.0f);
  const float* inputs = table.data() + 848;
  struct alignas(16) DIRECT {
    KZMATRIX main[RIG_FLOOR_MAIN_OUTPUTS], secondary[RIG_BODY_OUTPUTS];
    float part[40], model[12], second_model[12];
  };
  static DIRECT direct;
  Rig_EvaluateFloorMain(table.data(), inputs, head.instance, &direct.main[0].m[0][0], direct.part, direct.model);
  Rig_EnterFloorSecondary(table.data(), inputs, nullptr, &direct.secondary[0].m[0][0], direct.part,
                          direct.second_model);
  const float one = 1.0f;
  std::vector<float> expected_head(12 * RIG_FLOOR_MAIN_OUTPUTS), expected_body(12 * RIG_BODY_OUTPUTS);
  Gfx_BuildSkinPalette(expected_head.data(), head.mesh, direct.main, &one);
  Gfx_BuildSkinPaletteUnscaled(expected_body.data(), body.mesh, direct.secondary);

  SEEN seen;
  seen.expected_head = &expected_head;
  g_seen = &seen;
  g_palette_bytes = 48 * RIG_BODY_OUTPUTS;
  Gfx_BeginFrame();
  PLAYERMODEL_SET::Update(set, &node);  // pass 3
  ASSERT_NE(set->floor.palettes[0], nullptr);
  ASSERT_NE(set->floor.palettes[1], nullptr);
  seen.head_palette = set->floor.palettes[1];
  EXPECT_EQ(node.updated, 1);
  PLAYERMODEL_SET::DrawFirst(set, &node, 1);   // pass 1
  EXPECT_EQ(node.updated, 0);
  PLAYERMODEL_SET::DrawSecond(set, &node, 1);  // pass 2
  // A second main draw: the mark is taken, so no inline run rebuilds the
  // body palette (the marker stays).
  std::memset(set->floor.palettes[0]->data.get(), 0x5A, 48);
  PLAYERMODEL_SET::DrawFirst(set, &node, 1);
  // The updated frame's first main draw queues the player's effect
  // instance at his world transform; the second finds the mark taken.
  KZMATRIX effects[4];
  EXPECT_EQ(Gfx_GetEffectInstances(6, effects, 4), 1);
  EXPECT_EQ(effects[0].m[3][1], 100.0f);
  PLAYERMODEL_SET::ClearFlags(set, &node);     // pass 7
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();

  ASSERT_EQ(seen.draws.size(), 3u);
  EXPECT_EQ(seen.draws[0].record, body.part);
  EXPECT_EQ(seen.draws[0].palette, set->floor.palettes[0]);
  EXPECT_EQ(std::memcmp(seen.draws[0].bytes.data(), expected_body.data(), 48 * RIG_BODY_OUTPUTS), 0)
      << "the body is skinned with the second program's inline palette";
  EXPECT_EQ(seen.draws[1].record, head.part);
  EXPECT_EQ(seen.draws[1].palette, set->floor.palettes[1]);
  EXPECT_EQ(seen.draws[2].record, body.part);
  EXPECT_EQ(seen.draws[2].bytes[0], 0x5A) << "the second main draw rebuilt the body palette";
  EXPECT_EQ(seen.replays, 3);
  EXPECT_EQ(seen.on_pusher, 3);
  EXPECT_EQ(seen.head_ready, 3) << "every draw replayed after the main program's job wrote the head palette";
  // The rig value block: 0-9 from the main job, 12-21 from the inline run.
  EXPECT_EQ(std::memcmp(rig_values, direct.model, 10 * sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(rig_values + 12, direct.second_model, 10 * sizeof(float)), 0);
  EXPECT_EQ(node.updated, 0);

  // A frame nobody sees: the mark is set and taken as before, but no
  // palette is carved, no program runs (the inline runner's tables still
  // name the last frame's memory) and no part is drawn.
  PlayerModel_SetFramesShown(0);
  const float kUntouched = -7.0f;
  for (float& v : rig_values) v = kUntouched;
  seen = SEEN{};
  Gfx_BeginFrame();
  PLAYERMODEL_SET::Update(set, &node);
  EXPECT_EQ(node.updated, 1);
  EXPECT_EQ(set->floor.palettes[0], nullptr);
  EXPECT_EQ(set->floor.palettes[1], nullptr);
  PLAYERMODEL_SET::DrawFirst(set, &node, 1);
  PLAYERMODEL_SET::DrawSecond(set, &node, 1);
  EXPECT_EQ(node.updated, 0);
  EXPECT_EQ(set->floor.culled, 1);
  PLAYERMODEL_SET::CompleteRigJobs(set, &node);
  PLAYERMODEL_SET::ClearFlags(set, &node);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  PlayerModel_SetFramesShown(1);
  EXPECT_TRUE(seen.draws.empty());
  EXPECT_EQ(seen.replays, 0);
  for (float v : rig_values) EXPECT_EQ(v, kUntouched) << "a rig program ran";

  // A shown frame whose update sets nothing up (the node has no rig value
  // block): the draws run no program on what an earlier frame set up.
  node.rig_values = nullptr;
  Gfx_BeginFrame();
  PLAYERMODEL_SET::Update(set, &node);
  PLAYERMODEL_SET::DrawFirst(set, &node, 1);
  PLAYERMODEL_SET::DrawSecond(set, &node, 1);
  PLAYERMODEL_SET::ClearFlags(set, &node);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  for (float v : rig_values) EXPECT_EQ(v, kUntouched) << "a stale inline run";

  g_seen = nullptr;
  PLAYERMODEL_SET::Release(set);
  set->~PLAYERMODEL_SET();
  Window_FreePages(set_memory, KZWINDOW_GRANULE);
  PlayerModel_SetCullingMode(2);
  PlayerModel_SetModelServices(nullptr);
  PlayerModel_SetPlayerServices(nullptr);
  Gfx_ResetInstancedEffects();
}

// A part whose value array or skeleton is shorter than its program
// writes, and a head without the main rig's constant block, get no runner.
TEST(FloorModelRunners, ShortValueArraysAndAHeadWithoutItsBlockGetNoRunner) {
  const std::vector<float> block = RigBlockWriter_FloorMain();
  struct CASE {
    uint32_t body_floats, head_floats;
    bool head_block, body_runner, head_runner;
    uint32_t body_joints = RIG_BODY_OUTPUTS, head_joints = RIG_FLOOR_MAIN_OUTPUTS;
  };
  const CASE cases[] = {{35, 15, true, true, true},
                        {34, 15, true, false, true},
                        {35, 14, true, true, false},
                        {40, 20, false, true, false},
                        {35, 15, true, false, true, RIG_BODY_OUTPUTS - 1},
                        {35, 15, true, true, false, RIG_BODY_OUTPUTS, RIG_FLOOR_MAIN_OUTPUTS - 1}};
  for (const CASE& c : cases) {
    PART_SCENE body(c.body_joints, c.body_floats, nullptr);
    PART_SCENE head(c.head_joints, c.head_floats, c.head_block ? &block : nullptr);
    PLAYERMODEL_FLOOR floor;
    floor.Init();
    floor.parts[2].instance = body.instance;
    floor.parts[3].instance = head.instance;
    MATCH_PLAYER player{};
    const PLAYERMODEL_OPTIONS options{1, 1, 0};
    floor.AttachRigPrograms(&player, &options);
    EXPECT_EQ(floor.runners[0].instance != nullptr, c.body_runner) << c.body_floats << " " << c.body_joints;
    EXPECT_EQ(floor.runners[1].instance != nullptr, c.head_runner)
        << c.head_floats << " " << c.head_block << " " << c.head_joints;
    floor.FinishRigJobs();
  }
}

// Head morphs follow the record flag 0x100 (a created player's head); the
// one main program serves heads with and without it.
TEST(FloorModelRunners, HeadMorphsFollowTheCreatedFlagAndOneMainProgramServesBoth) {
  const std::vector<float> block = RigBlockWriter_FloorMain();
  HEADDATA morphs{};
  morphs.morph[0] = 255;
  morphs.morph[1] = 51;
  for (const uint32_t flags : {0x100u, 0u}) {
    PART_SCENE body(RIG_BODY_OUTPUTS, 40, nullptr), head(RIG_FLOOR_MAIN_OUTPUTS, 20, &block);
    head.mesh->morphs.get()[16].name_hash = PLAYERMODEL_HEAD_MORPH_HASHES[0];
    head.mesh->morphs.get()[17].name_hash = PLAYERMODEL_HEAD_MORPH_HASHES[1];
    head.values[16] = head.values[17] = -1.0f;
    PLAYERMODEL_FLOOR floor;
    floor.Init();
    floor.parts[2].instance = body.instance;
    floor.parts[3].instance = head.instance;
    MATCH_PLAYER player{};
    player.row.appearance[0] = flags;
    player.head_morph = &morphs;
    const PLAYERMODEL_OPTIONS options{1, 1, 0};
    floor.AttachRigPrograms(&player, &options);
    EXPECT_EQ(floor.runners[1].program, &Rig_EvaluateFloorMain) << flags;
    EXPECT_EQ(head.values[16], flags ? 1.0f : -1.0f) << flags;
    EXPECT_EQ(head.values[17], flags ? 51.0f * 0.003921569f : -1.0f) << flags;
    floor.FinishRigJobs();
  }
}

int32_t g_registrations = 0;

// The cloth set-up of Attach: only with cloth active (neither the options'
// nor the player's no-cloth flag) and all four parts; the effect target is
// registered the first time alone and only with the effect on; finishing
// the rig jobs stops the cloth.
TEST(FloorModelRunners, TheClothSetUpNeedsClothAllFourPartsAndRegistersTheEffectOnce) {
  PLAYERMODEL_MODEL_SERVICES services{};
  services.register_effect_target = [](int32_t kind, GFX_SCENE_PART*, GFX_MODEL*) {
    EXPECT_EQ(kind, 6);
    ++g_registrations;
  };
  PlayerModel_SetModelServices(&services);
  PART_SCENE shorts(RIG_BODY_OUTPUTS, 6, nullptr), jersey(RIG_BODY_OUTPUTS, 20, nullptr);
  PART_SCENE body(RIG_BODY_OUTPUTS, 40, nullptr), head(RIG_FLOOR_MAIN_OUTPUTS, 20, nullptr);
  struct CASE {
    int32_t no_cloth, no_effect, staff;
    bool all_parts;
    int32_t cloth_active, effect, started, registrations;
  };
  const CASE cases[] = {{0, 0, 0, true, 1, 1, 1, 1}, {0, 1, 0, true, 1, 0, 1, 0}, {1, 0, 0, true, 0, 1, 0, 0},
                        {0, 0, 1, true, 0, 1, 0, 0}, {0, 0, 0, false, 1, 1, 0, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "no cloth " << c.no_cloth << ", no effect " << c.no_effect << ", staff "
                                    << c.staff << ", all parts " << c.all_parts);
    g_registrations = 0;
    PLAYERMODEL_FLOOR floor;
    floor.Init();
    floor.parts[0].instance = c.all_parts ? shorts.instance : nullptr;
    floor.parts[1].instance = jersey.instance;
    floor.parts[2].instance = body.instance;
    floor.parts[3].instance = head.instance;
    MATCH_PLAYER player{};
    player.staff = c.staff;
    const PLAYERMODEL_OPTIONS options{c.no_cloth, c.no_effect, 0};
    floor.AttachRigPrograms(&player, &options);
    floor.AttachRigPrograms(&player, &options);  // a second attachment registers nothing more
    EXPECT_EQ(floor.cloth_active, c.cloth_active);
    EXPECT_EQ(floor.effect, c.effect);
    EXPECT_EQ(floor.cloth_started, c.started);
    EXPECT_EQ(g_registrations, c.registrations);
    floor.FinishRigJobs();
    EXPECT_EQ(floor.cloth_started, 0);
  }
  PlayerModel_SetModelServices(nullptr);
}

int32_t g_level = 0;

// The body's parameter 0x02879ee9 is 0.25 only with the garments' own
// programs: uniform style 5 or 6 at detail level 0.
TEST(FloorModelRunners, TheExtraJobsParameterFollowsStyleAndLevel) {
  PLAYERMODEL_SERVICES services = PlayerModel_EmptyServices();
  services.detail_level = [] { return g_level; };
  PlayerModel_SetPlayerServices(&services);
  PART_SCENE body(RIG_BODY_OUTPUTS, 40, nullptr);
  body.mesh->morphs.get()[3].name_hash = 0x02879ee9u;
  struct CASE {
    int32_t style, level;
    float value;
  };
  for (const CASE c : {CASE{5, 0, 0.25f}, CASE{6, 0, 0.25f}, CASE{4, 0, 1.0f}, CASE{0, 0, 1.0f}, CASE{5, 1, 1.0f},
                       CASE{6, 2, 1.0f}}) {
    g_level = c.level;
    uint32_t uniform[17] = {};
    uniform[1] = static_cast<uint32_t>(c.style) << 9;
    MATCH_PLAYER player{};
    player.uniform = uniform;
    PLAYERMODEL_FLOOR floor;
    floor.Init();
    floor.parts[2].instance = body.instance;
    floor.BindMaterials(&player, 0);
    EXPECT_EQ(body.values[3], c.value) << c.style << " at " << c.level;
    EXPECT_EQ(floor.no_extra_jobs, c.value == 1.0f ? 1 : 0);
  }
  PlayerModel_SetPlayerServices(nullptr);
}

// Uniform styles 5 and 6 bind the jersey's and the shorts' own programs
// away from detail level 2, but only level 0 schedules them: there they
// run as jobs on "pusher" and each garment is skinned with the palette its
// own job wrote; at level 1 both garments take the body palette.
TEST_F(FloorModelFrame, TheGarmentsOwnProgramsRunOnlyForTheirStylesAtLevelZero) {
  PLAYERMODEL_SERVICES services = PlayerModel_EmptyServices();
  services.detail_level = [] { return g_level; };
  PlayerModel_SetPlayerServices(&services);
  PLAYERMODEL_MODEL_SERVICES draws{};
  draws.draw_skinned_mesh = &RecordDraw;
  PlayerModel_SetModelServices(&draws);
  PlayerModel_SetCullingMode(0);

  const std::vector<float> block = RigBlockWriter_FloorMain();
  PART_SCENE shorts(RIG_BODY_OUTPUTS, 6, nullptr), jersey(RIG_BODY_OUTPUTS, 20, nullptr);
  PART_SCENE body(RIG_BODY_OUTPUTS, 40, nullptr), head(RIG_FLOOR_MAIN_OUTPUTS, 20, &block);
  alignas(16) static KZMATRIX pose[PLAYERMODEL_POSE_MATRICES];
  alignas(16) static KZMATRIX world[20];
  for (int32_t k = 0; k < PLAYERMODEL_POSE_MATRICES; ++k) {
    const float a = 0.07f * static_cast<float>(k % 5);
    pose[k] = KZMATRIX{{{std::cos(a), std::sin(a), 0, 0}, {-std::sin(a), std::cos(a), 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  }
  for (KZMATRIX& m : world) m = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  // The garments' programs run on the tables the model hands them: the pose
  // (entry 0 the actor), rest hands, the channel block at rest.
  std::vector<float> table(5104 / 4, 0.0f);
  std::memcpy(table.data(), pose, 1472);
  std::memcpy(table.data(), world, 64);
  for (int32_t h = 0; h < 30; ++h)
    for (int32_t i = 0; i < 4; ++i) table[368 + 16 * h + 5 * i] = 1.0f;
  PlayerModel_FillChannelBlock(table.data() + 848, nullptr, nullptr, 0, 1.0f);
  alignas(16) static KZMATRIX outputs[RIG_BODY_OUTPUTS];
  float part[40] = {};
  const float one = 1.0f;
  std::vector<float> expected_jersey(12 * RIG_BODY_OUTPUTS), expected_shorts(12 * RIG_BODY_OUTPUTS);
  Rig_EnterFloorJersey(table.data(), table.data() + 848, nullptr, &outputs[0].m[0][0], part, nullptr);
  Gfx_BuildSkinPalette(expected_jersey.data(), jersey.mesh, outputs, &one);
  Rig_EnterFloorShorts(table.data(), table.data() + 848, nullptr, &outputs[0].m[0][0], part, nullptr);
  Gfx_BuildSkinPalette(expected_shorts.data(), shorts.mesh, outputs, &one);
  ASSERT_NE(expected_jersey, expected_shorts);

  struct CASE {
    int32_t style, level;
    bool bound, scheduled;
  };
  for (const CASE c : {CASE{5, 0, true, true}, CASE{6, 0, true, true}, CASE{5, 1, true, false},
                       CASE{6, 1, true, false}, CASE{4, 0, false, false}, CASE{6, 2, false, false}}) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " at level " << c.level);
    g_level = c.level;
    uint32_t uniform[17] = {};
    uniform[1] = static_cast<uint32_t>(c.style) << 9;
    MATCH_PLAYER player{};
    player.uniform = uniform;
    PLAYERMODEL_FLOOR floor;
    floor.Init();
    const GFX_SCENE_INSTANCE* garments[2] = {shorts.instance, jersey.instance};
    floor.parts[0].instance = shorts.instance;
    floor.parts[1].instance = jersey.instance;
    floor.parts[2].instance = body.instance;
    floor.parts[3].instance = head.instance;
    const PLAYERMODEL_OPTIONS options{1, 1, 0};
    floor.AttachRigPrograms(&player, &options);
    EXPECT_EQ(floor.runners[2].instance, c.bound ? jersey.instance : nullptr);
    EXPECT_EQ(floor.runners[3].instance, c.bound ? shorts.instance : nullptr);
    EXPECT_EQ(floor.no_extra_jobs, c.scheduled ? 0 : 1);
    if (c.level == 2) {
      floor.FinishRigJobs();
      continue;
    }

    float rig_values[24] = {};
    int32_t shorts_slot = 0, jersey_slot = 0;
    PLAYERMODEL_NODE node{};
    node.player = &player;
    node.pose = pose;
    node.world_matrices = world;
    node.rig_values = rig_values;
    node.shorts_slot = &shorts_slot;
    node.jersey_slot = &jersey_slot;
    SEEN seen;
    g_seen = &seen;
    g_palette_bytes = 0;
    Gfx_BeginFrame();
    floor.Update(&node);
    ASSERT_NE(floor.palettes[0], nullptr);
    EXPECT_EQ(floor.palettes[2] != nullptr, c.scheduled);
    EXPECT_EQ(floor.palettes[3] != nullptr, c.scheduled);
    if (c.scheduled) seen.written = {{floor.palettes[2], &expected_jersey}, {floor.palettes[3], &expected_shorts}};
    floor.DrawFirst(&node);
    floor.DrawSecond(&node);
    const GFX_PALETTE_BLOCK* own[2] = {floor.palettes[3], floor.palettes[2]};
    const GFX_PALETTE_BLOCK* body_palette = floor.palettes[0];
    floor.ClearFlags(&node);
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();
    g_seen = nullptr;

    // Shorts, jersey, body, then the head.
    ASSERT_EQ(seen.draws.size(), 4u);
    for (int32_t g = 0; g < 2; ++g) {
      EXPECT_EQ(seen.draws[g].record, PlayerModel_GetFirstPart(garments[g])) << g;
      EXPECT_EQ(seen.draws[g].palette, c.scheduled ? own[g] : body_palette) << g;
    }
    EXPECT_EQ(seen.draws[2].record, body.part);
    EXPECT_EQ(seen.draws[3].record, head.part);
    EXPECT_EQ(seen.on_pusher, 4);
    EXPECT_EQ(seen.written_ready, c.scheduled ? 4 : 0) << "the garments' jobs wrote their palettes before the draws";
    floor.FinishRigJobs();
  }
  PlayerModel_SetCullingMode(2);
  PlayerModel_SetModelServices(nullptr);
  PlayerModel_SetPlayerServices(nullptr);
}

}  // namespace floor_model_frame_test
