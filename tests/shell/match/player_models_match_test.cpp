// The match's player models: the screen's start gives every in-match player
// and staff record its model set in one block of the main heap, the frames
// draw the manager's passes over them, and the end gives everything back.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gameplay/gametype/core/game_type_current.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/player_model_set.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "tests/league/roster_fixture.h"
#include "tests/support/match_fixture.h"
#include "ui/menu/menu_process.h"

namespace player_models_match_test {
namespace {

std::vector<std::string> g_passes;

class PLAYER_MODELS_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    // The session's records come from the default league's first two teams.
    RosterData_Init();
    ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(roster_fixture::DefaultBlob()).data(), 1), 1);
    GameMode_SetHomeTeam(RosterData_GetTeam(0));
    GameMode_SetAwayTeam(RosterData_GetTeam(1));
    services = Match_EmptyWorld();
    Match_SetServices(&services);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1234, nullptr));
    process->frame_seconds = 1.0f / 60.0f;
  }
  void TearDown() override {
    Match_SetTrace(nullptr);
    Main_EndMatch();
    GameType_DestroyCurrent();
    Match_SetServices(nullptr);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    GameMode_SetHomeTeam(nullptr);
    GameMode_SetAwayTeam(nullptr);
    RosterData_Init();
    GAME_START_TEST::TearDown();
  }
  MATCH_SERVICES services{};
  MENU_PROCESS* process = nullptr;
};

TEST_F(PLAYER_MODELS_MATCH, EveryRecordGetsItsSetInOneBlockUntilTheMatchEnds) {
  Main_OnMatchScreenEnter(process);
  ASSERT_EQ(Main_GetActiveMatch(), 1);
  const PLAYERMODEL_MANAGER& m = PlayerModel_GetManager();
  ASSERT_EQ(m.level, 1);
  ASSERT_NE(m.groups[0].block, nullptr) << m.groups[0].count;
  std::set<const void*> listed;
  for (const PLAYERMODEL_NODE* n = m.head.next; n != &m.head; n = n->next) listed.insert(n);
  int32_t records = 0;
  for (MATCH_PLAYER* p = Main_GetFirstGamePlayer(1); p; p = Main_GetNextGamePlayerOrStaff(p, 1), ++records) {
    auto* node = static_cast<PLAYERMODEL_NODE*>(p->draw_node);
    ASSERT_NE(node, nullptr) << records;
    EXPECT_EQ(node->player, p);
    ASSERT_NE(node->set, nullptr);
    EXPECT_EQ(node->set->attached, 1);
    EXPECT_EQ(listed.count(node), 1u);
    const auto* at = reinterpret_cast<const uint8_t*>(node);
    const auto* block = static_cast<const uint8_t*>(m.groups[0].block);
    EXPECT_TRUE(at >= block) << "every node lies in the group's block";
  }
  EXPECT_EQ(records, m.groups[0].count);
  EXPECT_EQ(static_cast<int32_t>(listed.size()), records);
  EXPECT_GE(records, 10);
  for (int32_t f = 0; f < 5; ++f) {
    Main_OnMatchScreenUpdate(process);
    g_passes.clear();
    Match_SetTrace([](const char* name) {
      if (std::string(name).rfind("PlayerModel_DrawPass", 0) == 0) g_passes.push_back(name);
    });
    Main_OnMatchScreenDraw();
    Match_SetTrace(nullptr);
    const std::vector<std::string> frame = {"PlayerModel_DrawPass(3)", "PlayerModel_DrawPass(5)",
                                            "PlayerModel_DrawPass(1)", "PlayerModel_DrawPass(2)",
                                            "PlayerModel_DrawPass(7)"};
    EXPECT_EQ(g_passes, frame) << f;
  }
  for (const PLAYERMODEL_NODE* n = m.head.next; n != &m.head; n = n->next)
    EXPECT_EQ(n->mode, 0) << "the end-of-frame pass clears every mode";
  Main_OnMatchScreenExit(process);
  EXPECT_EQ(m.level, 0);
  EXPECT_EQ(m.head.next, &m.head);
  for (MATCH_PLAYER* p = Main_GetFirstGamePlayer(1); p; p = Main_GetNextGamePlayerOrStaff(p, 1))
    EXPECT_EQ(p->draw_node, nullptr);
}

}  // namespace
}  // namespace player_models_match_test
