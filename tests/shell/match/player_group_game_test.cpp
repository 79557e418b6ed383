// A scene player group of two default players on the program's own data
// set, outside any match: the program's frames load their head, shoe,
// uniform and cloth packages until the group is ready, its shown players
// get model sets and cloth slots at full detail with culling off, the
// first update's requests carry the cloth reset once, the group's passes
// (1, 2, 7) draw both players' bodies and then their heads and leave them
// undrawn for the next frame, and a refresh to another body type rebuilds
// that player's garments on the new body's cloth definitions.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/loading/loading_thread.h"
#include "league/game_mode/settings/general_options.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"
#include "render/frame/frame_cycle.h"
#include "render/playermodel/cloth/cloth_resource.h"
#include "render/playermodel/manager/player_cloth.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/manager/uniform_tables.h"
#include "render/playermodel/model_services.h"
#include "render/playermodel/player_group.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_model.h"
#include "render/playermodel/player_model_set.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/scene/scene_records.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "tests/shell/match/program_game.h"
#include "tools/players/player_content_writer.h"

namespace player_group_game_test {

// The skinned draws in the order they were made: the player and the
// floor-model part (0-2 the body pass's, 3-4 the head pass's) of each.
struct DRAWS {
  std::vector<std::pair<int32_t, int32_t>> trace;
  std::vector<std::pair<const GFX_SCENE_PART*, std::pair<int32_t, int32_t>>> owners;
  uint32_t (*through)(GFX_SCENE_PART*, const GFX_PALETTE_BLOCK*) = nullptr;
};
DRAWS* g_draws = nullptr;

KZMATRIX* Pose(int32_t player) {
  alignas(16) static KZMATRIX joints[2][PLAYERMODEL_POSE_MATRICES];
  for (KZMATRIX& j : joints[player]) j = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  for (KZMATRIX& j : joints[player]) j.m[3][0] = 60.0f * static_cast<float>(player);
  return joints[player];
}

class PLAYER_GROUP_GAME : public program_game::PROGRAM_GAME {};

TEST_F(PLAYER_GROUP_GAME, TwoDefaultPlayersAreReadyAreDrawnBodiesThenHeadsAndTakeANewBodysGarments) {
  // The program opened without a window shows no frames; this test looks
  // at its draws, as a scene on screen would be seen.
  PlayerModel_SetFramesShown(1);
  MENU_PROCESS* process = Main_GetMainProcess();
  ASSERT_NE(process, nullptr);
  TEAMDATA* home = RosterData_GetTeam(0);
  TEAMDATA* away = RosterData_GetTeam(1);
  ASSERT_NE(home, nullptr);
  ASSERT_NE(away, nullptr);
  const PLAYERDATA* rows[2] = {home->players[0].get(), away->players[0].get()};
  ASSERT_NE(rows[0], nullptr);
  ASSERT_NE(rows[1], nullptr);
  const int32_t sides[2] = {PLAYERGROUP_SIDE_HOME, PLAYERGROUP_SIDE_AWAY};
  const PLAYERGROUP_SETTINGS settings{home, away, 0, 0, 0, nullptr, nullptr, sides};
  const int32_t level = GameMode_GetPlayerDetailLevel();

  // The players' shared scenes (bodies, jerseys) come from the game data
  // package, loaded by whoever shows the group, as the match loads it.
  static KZSTATICCONTEXT game_data;
  ASSERT_EQ(Loading_GetService().LoadStaticContext(&game_data, 0x3df16510u, u"gamedata.iff", nullptr, nullptr, nullptr,
                                                   nullptr, 0, 0, 0, 0),
            1);
  MATCH_PLAYER* records = PlayerGroup_Load(rows, 2, &settings);
  ASSERT_NE(records, nullptr);
  int32_t frames = 0;
  for (; !PlayerGroup_IsReady() && frames < 600; ++frames) Main_UpdateFrame(process);
  ASSERT_EQ(PlayerGroup_IsReady(), 1) << "after " << frames << " frames";
  EXPECT_EQ(GameMode_GetPlayerDetailLevel(), level) << "the set-up put the level back";
  const PLAYERGROUP_STATE& g = PlayerGroup_GetState();
  for (int32_t i = 0; i < 2; ++i) {
    PLAYERLOADER_GAME& loader = g.loaders[i];
    EXPECT_EQ(loader.IsLoaded(), 1) << i;
    EXPECT_NE(loader.FindResource(PLAYERLOADER_LOOKUP_PLAYER, PLAYERLOADER_TEXTURE_TYPE, PLAYER_CONTENT_FACE_TEXTURE),
              nullptr)
        << "his head package's face texture, player " << i;
    EXPECT_EQ(records[i].team, i == 0 ? home : away);
  }
  // Both sides' uniforms and the shorts cloth are in their contexts.
  for (int32_t c : {PLAYERGROUP_SHORTS, PLAYERGROUP_HOME_UNIFORM, PLAYERGROUP_AWAY_UNIFORM, PLAYERGROUP_HOME_CLOTH,
                    PLAYERGROUP_AWAY_CLOTH})
    EXPECT_NE(Util_FindContext(&Util_GetResourceRegistry().contexts, PLAYERGROUP_CONTEXT_HASHES[c]), nullptr) << c;

  PlayerGroup_Begin();
  ASSERT_EQ(PlayerGroup_IsActive(), 1);
  EXPECT_EQ(GameMode_GetPlayerDetailLevel(), 0);
  EXPECT_EQ(PlayerModel_GetCullingMode(), 0);
  for (int32_t i = 0; i < 2; ++i) {
    auto* node = static_cast<PLAYERMODEL_NODE*>(records[i].draw_node);
    ASSERT_NE(node, nullptr) << i;
    ASSERT_NE(node->set, nullptr);
    EXPECT_EQ(node->set->attached, 1);
    EXPECT_NE(g.jerseys[i], nullptr);
    EXPECT_NE(g.shorts[i], nullptr);
  }

  // Every skinned draw is heard with the pass that made it.
  DRAWS draws;
  g_draws = &draws;
  PLAYERMODEL_MODEL_SERVICES services = PlayerModel_GetModelServices();
  const PLAYERMODEL_MODEL_SERVICES kept = services;
  draws.through = services.draw_skinned_mesh;
  services.draw_skinned_mesh = [](GFX_SCENE_PART* record, const GFX_PALETTE_BLOCK* palette) -> uint32_t {
    for (const auto& [part, owner] : g_draws->owners)
      if (part == record) g_draws->trace.push_back(owner);
    return g_draws->through ? g_draws->through(record, palette) : 0;
  };
  for (int32_t i = 0; i < 2; ++i) {
    PLAYERMODEL_SET* set = static_cast<PLAYERMODEL_NODE*>(records[i].draw_node)->set;
    for (int32_t part = 0; part < 5; ++part) {
      GFX_SCENE_INSTANCE* instance = PLAYERMODEL_SET::GetPart(set, 3, part);
      for (int32_t k = 0; instance && instance->parts && k < instance->part_count; ++k)
        draws.owners.push_back(
            {reinterpret_cast<GFX_SCENE_PART*>(instance->Parts() + GFX_SCENE_PART_SIZE * k), {i, part}});
    }
  }
  ASSERT_FALSE(draws.owners.empty()) << "the floor models have parts";
  PlayerModel_SetModelServices(&services);

  // One frame as the scene draws it: the requests, the update pass (no
  // draws), then the group's passes.
  auto draw_frame = [&](int32_t frame) {
    draws.trace.clear();
    Gfx_BeginFrame();
    for (int32_t i = 0; i < 2; ++i) {
      PLAYERMODEL_DRAWREQUEST request{};
      request.mode = 3;
      request.pose = request.world_matrices = Pose(i);
      PlayerGroup_UpdateDrawRequest(&request, 0, 1.0f / 60.0f, i);
      EXPECT_EQ(request.refresh, frame == 0 && i == 0 ? 1 : 0) << "the cloth reset rides the first update only";
    }
    PlayerGroup_DrawUpdatePass();
    EXPECT_TRUE(draws.trace.empty()) << "the update pass draws nothing";
    for (int32_t i = 0; i < 2; ++i)
      EXPECT_EQ(static_cast<PLAYERMODEL_NODE*>(records[i].draw_node)->mode, 3) << i;
    PlayerGroup_DrawPasses();
    Gfx_EndFrame();
    // Bodies (pass 1) all come before heads (pass 2), both players in each.
    std::set<int32_t> bodies, heads;
    size_t first_head = draws.trace.size();
    for (size_t k = 0; k < draws.trace.size(); ++k) {
      const auto [player, part] = draws.trace[k];
      if (part < 3) {
        EXPECT_LT(k, first_head) << "a body drawn after a head, frame " << frame;
        bodies.insert(player);
      } else {
        if (first_head == draws.trace.size()) first_head = k;
        heads.insert(player);
      }
    }
    EXPECT_EQ(bodies, (std::set<int32_t>{0, 1})) << "frame " << frame;
    EXPECT_EQ(heads, (std::set<int32_t>{0, 1})) << "frame " << frame;
    // Pass 7 ends the frame: nobody is drawn until his next request.
    for (int32_t i = 0; i < 2; ++i)
      EXPECT_EQ(static_cast<PLAYERMODEL_NODE*>(records[i].draw_node)->mode, 0) << i;
  };
  draw_frame(0);
  draw_frame(1);

  // Another body type: the player's jersey and shorts are built again from
  // that body's cloth definitions, the other player's stay as they were.
  const UNIFORM_MODEL_TABLES& tables = PlayerModel_GetUniformModelTables();
  auto jersey_definition = [&](const MATCH_PLAYER* p, int32_t kind) {
    return tables.jerseys[UNIFORM_TABLE_CLOTH][PlayerCloth_GetNeckStyle(p)][kind];
  };
  auto shorts_definition = [&](const MATCH_PLAYER* p, int32_t kind) {
    return tables.shorts[UNIFORM_TABLE_CLOTH][PlayerCloth_GetShortsCut(p)][kind];
  };
  const int32_t kind = PlayerCloth_GetBodyType(&records[0]);
  ASSERT_GE(kind, 0);
  ASSERT_LT(kind, UNIFORM_BODY_KINDS);
  const int32_t other_kind = kind == 2 ? 1 : 2;
  ASSERT_NE(g.jerseys[0]->instance, nullptr);
  ASSERT_NE(g.shorts[0]->instance, nullptr);
  EXPECT_EQ(g.jerseys[0]->instance->resource.get(), jersey_definition(&records[0], kind));
  EXPECT_EQ(g.shorts[0]->instance->resource.get(), shorts_definition(&records[0], kind));
  ASSERT_NE(jersey_definition(&records[0], other_kind), nullptr) << "the data set has the other body's jersey";
  ASSERT_NE(shorts_definition(&records[0], other_kind), nullptr) << "and its shorts";
  ASSERT_NE(jersey_definition(&records[0], other_kind), jersey_definition(&records[0], kind));
  ASSERT_NE(shorts_definition(&records[0], other_kind), shorts_definition(&records[0], kind));
  const CLOTH_INSTANCE* other_jersey = g.jerseys[1]->instance;
  PLAYERDATA changed = *rows[0];
  changed.appearance[0] = (changed.appearance[0] & ~(7u << 9)) | static_cast<uint32_t>(other_kind) << 9;
  PlayerGroup_RefreshPlayer(rows[0], &changed, 0);
  ASSERT_NE(g.jerseys[0]->instance, nullptr);
  ASSERT_NE(g.shorts[0]->instance, nullptr);
  EXPECT_EQ(g.jerseys[0]->instance->resource.get(), jersey_definition(&records[0], other_kind));
  EXPECT_EQ(g.shorts[0]->instance->resource.get(), shorts_definition(&records[0], other_kind));
  EXPECT_EQ(g.jerseys[1]->instance, other_jersey);
  // The same body type again keeps the garments.
  const CLOTH_INSTANCE* rebuilt = g.jerseys[0]->instance;
  PlayerGroup_RefreshPlayer(&changed, &changed, 0);
  EXPECT_EQ(g.jerseys[0]->instance, rebuilt);
  for (int32_t frames_left = 600; !PlayerGroup_IsReady() && frames_left > 0; --frames_left) Main_UpdateFrame(process);
  ASSERT_EQ(PlayerGroup_IsReady(), 1);
  draw_frame(2);
  PlayerModel_SetModelServices(&kept);
  g_draws = nullptr;

  PlayerGroup_End();
  EXPECT_EQ(GameMode_GetPlayerDetailLevel(), level);
  EXPECT_EQ(records[0].draw_node, nullptr);
  PlayerGroup_Unload();
  for (int32_t i = 0; i < 600 && !Loading_GetService().IsIdle(); ++i) Main_UpdateFrame(process);
  for (uint32_t hash : PLAYERGROUP_CONTEXT_HASHES)
    EXPECT_EQ(Util_FindContext(&Util_GetResourceRegistry().contexts, hash), nullptr) << std::hex << hash;
  Loading_GetService().UnloadContext(&game_data, nullptr, 0);
}

}  // namespace player_group_game_test
