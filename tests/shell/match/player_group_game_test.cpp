// A scene player group of two default players on the program's own data
// set, outside any match: the program's frames load their head, shoe,
// uniform and cloth packages until the group is ready, its shown players
// get model sets and cloth slots at full detail with culling off, the
// first update's requests carry the cloth reset once, and the passes 1, 2
// and 7 of a headless frame draw both players' bodies and heads.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/loading/loading_thread.h"
#include "league/game_mode/settings/general_options.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"
#include "render/frame/frame_cycle.h"
#include "render/playermodel/manager/player_manager.h"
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

// Skinned draws of the frame by pass, and the players whose floor model's
// parts they were.
struct DRAWS {
  int32_t pass = -1;
  std::map<int32_t, int32_t> count;               // pass -> skinned draws
  std::map<int32_t, std::set<int32_t>> players;   // pass -> players drawn
  std::map<const GFX_SCENE_PART*, std::set<int32_t>> owners;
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

TEST_F(PLAYER_GROUP_GAME, TwoDefaultPlayersLoadAreReadyAndTheirBodiesAndHeadsAreDrawnInPassesOneAndTwo) {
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
    ++g_draws->count[g_draws->pass];
    auto found = g_draws->owners.find(record);
    if (found != g_draws->owners.end())
      g_draws->players[g_draws->pass].insert(found->second.begin(), found->second.end());
    return g_draws->through ? g_draws->through(record, palette) : 0;
  };
  for (int32_t i = 0; i < 2; ++i) {
    PLAYERMODEL_SET* set = static_cast<PLAYERMODEL_NODE*>(records[i].draw_node)->set;
    for (int32_t part = 0; part < 5; ++part) {
      GFX_SCENE_INSTANCE* instance = PLAYERMODEL_SET::GetPart(set, 3, part);
      for (int32_t k = 0; instance && instance->parts && k < instance->part_count; ++k)
        draws.owners[reinterpret_cast<GFX_SCENE_PART*>(instance->Parts() + GFX_SCENE_PART_SIZE * k)].insert(i);
    }
  }
  ASSERT_FALSE(draws.owners.empty()) << "the floor models have parts";
  PlayerModel_SetModelServices(&services);

  for (int32_t frame = 0; frame < 2; ++frame) {
    draws.count.clear();
    draws.players.clear();
    Gfx_BeginFrame();
    for (int32_t i = 0; i < 2; ++i) {
      PLAYERMODEL_DRAWREQUEST request{};
      request.mode = 3;
      request.pose = request.world_matrices = Pose(i);
      PlayerGroup_UpdateDrawRequest(&request, 0, 1.0f / 60.0f, i);
      EXPECT_EQ(request.refresh, frame == 0 && i == 0 ? 1 : 0) << "the cloth reset rides the first update only";
    }
    draws.pass = 3;
    PlayerGroup_DrawUpdatePass();
    for (int32_t pass : {1, 2, 7}) {
      draws.pass = pass;
      PlayerModel_DrawPass(pass);
    }
    Gfx_EndFrame();
    EXPECT_EQ(draws.count[3], 0) << "the update pass draws nothing";
    EXPECT_EQ(draws.count[7], 0);
    for (int32_t pass : {1, 2}) {
      EXPECT_GT(draws.count[pass], 0) << "pass " << pass << " frame " << frame;
      EXPECT_EQ(draws.players[pass], (std::set<int32_t>{0, 1})) << "pass " << pass << " frame " << frame;
    }
  }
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
