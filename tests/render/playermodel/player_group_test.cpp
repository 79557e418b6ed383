// The scene player group over made-up rows: its set-up of each player, the
// forced and restored detail level, a refused allocation, the model sets
// and cloth slots it builds through the manager, the draw requests it hands
// on and the passes it runs.
#include "render/playermodel/player_group.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "league/game_mode/settings/general_options.h"
#include "league/records/player_data.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "render/playermodel/manager/player_cloth.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_model.h"
#include "render/playermodel/player_services.h"

namespace player_group_test {

class REFUSING_HEAP : public KZHEAPINTERFACE {
 public:
  explicit REFUSING_HEAP(int32_t allowed) : allowed(allowed) {}
  void* Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file, uint32_t line) override {
    ++asked;
    if (asked > allowed) return nullptr;
    ++live;
    return Main_GetMainHeap()->Alloc(size, alignment, placement, file, line);
  }
  void Free(void* block, uint32_t file, uint32_t line) override {
    --live;
    Main_GetMainHeap()->Free(block, file, line);
  }
  int32_t allowed;
  int32_t asked = 0;
  int32_t live = 0;
};

KZMATRIX* Pose() {
  alignas(16) static KZMATRIX joints[PLAYERMODEL_POSE_MATRICES];
  for (KZMATRIX& j : joints) j = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  return joints;
}

std::vector<int32_t> g_waits;

class PlayerGroup : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_level = GameMode_GetPlayerDetailLevel();
    GameMode_SetPlayerDetailLevel(2);
    PLAYERMODEL_SERVICES s = PlayerModel_EmptyServices();
    s.detail_level = [] { return GameMode_GetPlayerDetailLevel(); };
    PlayerModel_SetPlayerServices(&s);
    g_waits.clear();
    PLAYERGROUP_SERVICES g{};
    g.VelkoMenu_AddWaitCondition = [](void*, int32_t (*done)(), int32_t kind) -> int32_t {
      g_waits.push_back(done ? kind : 0);
      return 1;
    };
    PlayerGroup_SetServices(&g);
    rows.resize(4);
    for (size_t i = 0; i < rows.size(); ++i) {
      rows[i] = PLAYERDATA{};
      rows[i].word28 = 100u + static_cast<uint32_t>(i);
    }
    rows[1].word28 = 5500;  // a player id of the 5000s: no cloth
    rows[2].word116 = 2u << 10;  // own side bits: neither side
    rows[3].word116 = 1u << 10;
    home.team_id = 11;
    away.team_id = 12;
    home_uniform.word4 = 3u << 9;
    away_uniform.word4 = 1u << 9 | 1u;
    settings = PLAYERGROUP_SETTINGS{&home, &away, 0, 0, 0, &home_uniform, &away_uniform, sides};
  }
  void TearDown() override {
    PlayerGroup_Unload();
    PlayerGroup_SetServices(nullptr);
    PlayerModel_SetPlayerServices(nullptr);
    GameMode_SetPlayerDetailLevel(kept_level);
  }
  std::vector<const PLAYERDATA*> Rows() const {
    std::vector<const PLAYERDATA*> out;
    for (const PLAYERDATA& r : rows) out.push_back(&r);
    return out;
  }

  int32_t kept_level = 0;
  std::vector<PLAYERDATA> rows;
  TEAMDATA home{}, away{};
  UNIFORMDATA home_uniform{}, away_uniform{};
  int32_t sides[4] = {PLAYERGROUP_SIDE_HOME, PLAYERGROUP_SIDE_HOME, PLAYERGROUP_SIDE_OWN, PLAYERGROUP_SIDE_OWN};
  PLAYERGROUP_SETTINGS settings{};
};

TEST_F(PlayerGroup, EachPlayerIsSetUpFromHisRowAndSide) {
  const std::vector<const PLAYERDATA*> r = Rows();
  MATCH_PLAYER* records = PlayerGroup_Load(r.data(), 4, &settings);
  ASSERT_NE(records, nullptr);
  const PLAYERGROUP_STATE& g = PlayerGroup_GetState();
  EXPECT_EQ(g.count, 4);
  EXPECT_EQ(records[0].staff, 0);
  EXPECT_EQ(records[1].staff, 1) << "player 5500 has no cloth";
  // Entry 2 reads the row's own side: bits 2 (neither) and 1 both make an
  // away player, set up as side 1.
  for (int32_t i : {2, 3}) {
    EXPECT_EQ(records[i].team, &away) << i;
    EXPECT_EQ(records[i].uniform, &away_uniform) << i;
  }
  EXPECT_EQ(records[0].team, &home);
  EXPECT_EQ(records[0].uniform, &home_uniform);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(records[i].roster_row, &rows[static_cast<size_t>(i)]);
    EXPECT_EQ(records[i].loader, &g.loaders[i]);
    EXPECT_EQ(g.hidden[i], 0);
  }
  EXPECT_EQ(g_waits, std::vector<int32_t>{3}) << "a loading wait until the group is ready";
  EXPECT_EQ(GameMode_GetPlayerDetailLevel(), 2) << "the level is put back after the set-up";
  // Asking again with no rows hands back the same records.
  EXPECT_EQ(PlayerGroup_Load(nullptr, 0, &settings), records);
  EXPECT_EQ(PlayerGroup_Load(r.data(), -1, &settings), records);

  PLAYERGROUP_ITERATOR players;
  EXPECT_EQ(PlayerIterator_Count(&players), 4);
  EXPECT_EQ(PlayerGroup_FindByRow(&rows[2]), 2);
  PLAYERDATA stranger{};
  EXPECT_EQ(PlayerGroup_FindByRow(&stranger), -1);
  void* cloth[3] = {&stranger, &stranger, &stranger};
  EXPECT_EQ(PlayerGroup_GetCloth(cloth, &stranger), 0);
  EXPECT_EQ(cloth[0], nullptr);
}

TEST_F(PlayerGroup, PackageNamesByNeckStyleAndCut) {
  struct Case {
    int32_t style, cut;
    const char16_t* cloth;
    const char16_t* shading;
  } cases[] = {{0, 0, u"cloth_u.iff", u"ao_u.iff"},
               {4, 2, u"cloth_wishbone.iff", u"ao_wishbone.iff"},
               {2, 1, u"cloth_vtri.iff", u"ao_vtri_retro.iff"},
               {6, 1, u"classic_v.iff", u"ao_v_classic.iff"},
               {5, 0, u"classic_u.iff", u"ao_u_classic.iff"},
               {7, 0, nullptr, nullptr},
               {1, 3, u"cloth_v.iff", nullptr}};
  for (const Case& c : cases) {
    EXPECT_EQ(std::u16string(PlayerGroup_ClothPackage(c.style) ? PlayerGroup_ClothPackage(c.style) : u""),
              std::u16string(c.cloth ? c.cloth : u""));
    EXPECT_EQ(std::u16string(PlayerGroup_ShadingPackage(c.style, c.cut) ? PlayerGroup_ShadingPackage(c.style, c.cut)
                                                                         : u""),
              std::u16string(c.shading ? c.shading : u""));
  }
}

TEST_F(PlayerGroup, AFailedAllocationLeavesNoGroupBehind) {
  const std::vector<const PLAYERDATA*> r = Rows();
  for (int32_t allowed = 0; allowed < 6; ++allowed) {
    REFUSING_HEAP heap(allowed);
    PLAYERGROUP_SERVICES g{};
    g.heap = &heap;
    PlayerGroup_SetServices(&g);
    EXPECT_EQ(PlayerGroup_Load(r.data(), 4, &settings), nullptr) << allowed;
    const PLAYERGROUP_STATE& s = PlayerGroup_GetState();
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.records, nullptr);
    EXPECT_EQ(s.loaders, nullptr);
    EXPECT_EQ(s.hidden, nullptr);
    EXPECT_EQ(heap.live, 0) << "what was taken is given back";
    EXPECT_EQ(PlayerGroup_First(), nullptr);
    EXPECT_EQ(GameMode_GetPlayerDetailLevel(), 2);
  }
}

TEST_F(PlayerGroup, ShownAtFullDetailWithModelSetsClothSlotsAndNoCulling) {
  const std::vector<const PLAYERDATA*> r = Rows();
  settings.start_immediately = 1;
  MATCH_PLAYER* records = PlayerGroup_Load(r.data(), 2, &settings);
  ASSERT_NE(records, nullptr);
  EXPECT_TRUE(g_waits.empty()) << "started at once: no wait";
  PlayerModel_SetCullingMode(2);
  PlayerGroup_Begin();
  EXPECT_EQ(PlayerGroup_IsActive(), 1);
  EXPECT_EQ(GameMode_GetPlayerDetailLevel(), 0) << "shown at full detail";
  EXPECT_EQ(PlayerModel_GetCullingMode(), 0);
  const PLAYERGROUP_STATE& g = PlayerGroup_GetState();
  ASSERT_NE(g.cloth_block, nullptr);
  for (int32_t i = 0; i < 2; ++i) {
    auto* node = static_cast<PLAYERMODEL_NODE*>(records[i].draw_node);
    ASSERT_NE(node, nullptr) << "the manager built his model set";
    EXPECT_NE(g.jerseys[i], nullptr);
    EXPECT_NE(g.shorts[i], nullptr);
    EXPECT_NE(g.shared[i], nullptr);
    void* cloth[3] = {};
    EXPECT_EQ(PlayerGroup_GetCloth(cloth, &rows[static_cast<size_t>(i)]), 1);
    EXPECT_EQ(cloth[0], g.jerseys[i]);
    EXPECT_EQ(cloth[2], g.shared[i]);
  }

  // The first update carries the cloth reset once; a hidden player's
  // request is left alone.
  for (int32_t frame = 0; frame < 2; ++frame) {
    for (int32_t i = 0; i < 2; ++i) {
      PLAYERMODEL_DRAWREQUEST request{};
      request.mode = 3;
      request.pose = request.world_matrices = Pose();
      request.request_word = 0x77u;
      PlayerGroup_UpdateDrawRequest(&request, 0, 0.25f, i);
      EXPECT_EQ(request.jersey_slot, g.jerseys[i]);
      EXPECT_EQ(request.shorts_slot, g.shorts[i]);
      EXPECT_EQ(request.shared_slot, g.shared[i]);
      EXPECT_EQ(request.cloth_time_step, 0.25f);
      EXPECT_EQ(request.request_word, 0u);
      EXPECT_EQ(request.refresh, frame == 0 && i == 0 ? 1 : 0) << frame << " " << i;
      auto* node = static_cast<PLAYERMODEL_NODE*>(records[i].draw_node);
      EXPECT_EQ(node->mode, 3);
      EXPECT_EQ(node->refresh, request.refresh);
    }
    PlayerGroup_DrawTwoPass();
    for (int32_t i = 0; i < 2; ++i)
      EXPECT_EQ(static_cast<PLAYERMODEL_NODE*>(records[i].draw_node)->mode, 0) << "pass 7 ends the frame";
  }
  PlayerGroup_SetHidden(&rows[1], 1);
  PLAYERMODEL_DRAWREQUEST request{};
  PlayerGroup_UpdateDrawRequest(&request, 1, 0.5f, 1);
  EXPECT_EQ(request.jersey_slot, nullptr);
  // Indexes outside the group hand nothing on.
  PlayerGroup_UpdateDrawRequest(&request, 1, 0.5f, 2);
  PlayerGroup_UpdateDrawRequest(&request, 1, 0.5f, -1);
  EXPECT_EQ(request.jersey_slot, nullptr);

  // A refresh with a new body type rebuilds his garments in place.
  PLAYERDATA fatter = rows[0];
  fatter.appearance[0] = 2u << 9;
  PlayerGroup_RefreshPlayer(&rows[0], &fatter, 0);
  EXPECT_NE(g.jerseys[0], nullptr);
  PlayerGroup_RefreshPlayer(&rows[0], &fatter, 7);  // not in the group: nothing

  PlayerGroup_End();
  EXPECT_EQ(PlayerGroup_IsActive(), 0);
  EXPECT_EQ(GameMode_GetPlayerDetailLevel(), 2) << "the rest of the game's level is back";
  EXPECT_EQ(g.cloth_block, nullptr);
  EXPECT_EQ(records[0].draw_node, nullptr) << "the model sets are released";
  EXPECT_EQ(PlayerModel_GetManager().level, 0);
}

std::vector<std::u16string> g_asked;

// The packages asked for: both shorts sets, then each side's uniform and
// logo by the uniform's texts, cloth by its neck style and shading by neck
// style and cut (none with option bit 1); a name past the package path is
// refused whole. Then each player's loader asks for his own head.
TEST_F(PlayerGroup, EachSidesPackagesAreAskedForByItsUniform) {
  PLAYERMODEL_SERVICES s = PlayerModel_EmptyServices();
  s.detail_level = [] { return GameMode_GetPlayerDetailLevel(); };
  s.file_exists = [](const char16_t* path) -> int32_t {
    g_asked.emplace_back(path);
    return 0;
  };
  PlayerModel_SetPlayerServices(&s);
  // The uniform's texts are window references: the main heap's memory.
  auto* names = static_cast<char16_t(*)[80]>(Main_GetMainHeap()->Alloc(4 * 80 * 2, 4, KZHEAP_PLACEMENT_DEFAULT, 0, 0));
  ASSERT_NE(names, nullptr);
  std::memset(names, 0, 4 * 80 * 2);
  const char16_t* texts[3] = {u"HomeKit", u"HomeLogo", u"AwayKit"};
  for (int32_t t = 0; t < 3; ++t)
    for (int32_t i = 0; texts[t][i]; ++i) names[t][i] = texts[t][i];
  for (int32_t i = 0; i < 75; ++i) names[3][i] = u'x';  // longer than any package path
  home_uniform.text8 = names[0];
  home_uniform.text12 = names[1];
  home_uniform.word52 = 1u << 30;  // cut 1
  away_uniform.text8 = names[2];
  away_uniform.text12 = names[3];
  const std::vector<const PLAYERDATA*> r = Rows();
  struct Case {
    uint32_t options;
    std::vector<std::u16string> asked;
  } cases[] = {
      {0,
       {u"cloth_shorts.iff", u"cloth_retro_shorts.iff", u"HomeKit.iff", u"HomeLogo.iff", u"cloth_tri.iff",
        u"ao_tri_retro.iff", u"AwayKit.iff", u"cloth_v.iff", u"ao_v.iff", u"pshoe0100.iff", u"pshoe5500.iff"}},
      {PLAYERGROUP_NO_SHADING,
       {u"cloth_shorts.iff", u"cloth_retro_shorts.iff", u"HomeKit.iff", u"HomeLogo.iff", u"cloth_tri.iff",
        u"AwayKit.iff", u"cloth_v.iff", u"pshoe0100.iff", u"pshoe5500.iff"}},
  };
  for (const Case& c : cases) {
    g_asked.clear();
    settings.options = c.options;
    ASSERT_NE(PlayerGroup_Load(r.data(), 2, &settings), nullptr);
    EXPECT_EQ(g_asked, c.asked) << c.options;
    PlayerGroup_Unload();
  }
  home_uniform = UNIFORMDATA{};
  away_uniform = UNIFORMDATA{};
  Main_GetMainHeap()->Free(names, 0, 0);
}

// A group loaded again while shown: the first one's arrays go back to the
// heap, and the end still puts back the level the rest of the game shows.
TEST_F(PlayerGroup, LoadingOverAShownGroupKeepsTheLevelAndLeavesNothingBehind) {
  REFUSING_HEAP heap(1000);
  PLAYERGROUP_SERVICES g{};
  g.heap = &heap;
  PlayerGroup_SetServices(&g);
  const std::vector<const PLAYERDATA*> r = Rows();
  settings.start_immediately = 1;
  ASSERT_NE(PlayerGroup_Load(r.data(), 2, &settings), nullptr);
  const int32_t one_group = heap.live;
  PlayerGroup_Begin();
  PlayerGroup_Begin();
  EXPECT_EQ(GameMode_GetPlayerDetailLevel(), 0);
  MATCH_PLAYER* again = PlayerGroup_Load(r.data(), 2, &settings);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(heap.live, one_group) << "the first group's arrays were given back";
  EXPECT_EQ(PlayerGroup_IsActive(), 0) << "the first group was ended with it";
  EXPECT_EQ(GameMode_GetPlayerDetailLevel(), 2);
  PlayerGroup_Begin();
  PlayerGroup_End();
  EXPECT_EQ(GameMode_GetPlayerDetailLevel(), 2);
  PlayerGroup_Unload();
  EXPECT_EQ(heap.live, 0);
}

}  // namespace player_group_test
