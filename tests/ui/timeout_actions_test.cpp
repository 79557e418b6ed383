#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/user_setup.h"
#include "tests/support/match_fixture.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/menu_process.h"
#include "ui/text/timeout_actions.h"

namespace timeout_actions_test {
namespace {

std::vector<int32_t> g_offered;
int32_t g_choice = 0;
int32_t g_closed = 0;

const MENU_DIALOG_ANSWERS kUser = {
    nullptr,
    [](void*, const MENU_BOX* box) {
      g_offered.clear();
      for (int32_t i = 0; box->buttons && i < box->button_count; ++i) g_offered.push_back(box->buttons[i].result);
    },
    [](void*, const MENU_BOX*) { return g_choice; }, nullptr};
const GAMETEXT_PAUSE_SERVICES kPause = {[](MENU_PROCESS*) { ++g_closed; }};

// A started match whose home side the menu's user plays.
class TimeoutActions : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    VelkoMenu_SetDialogAnswers(&kUser);
    GameText_SetPauseServices(&kPause);
    static const MENU_DEFINITION menu = {.name_hash = 0x7E01};
    process_ = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x7E01, &menu));
    ASSERT_NE(process_, nullptr);
    process_->event_controller = 0;
    saved_ = *GameMode_GetUserSetup(0);
    GameMode_GetUserSetup(0)->side = 1;
    g_offered = {-1};
    g_closed = 0;
  }
  void TearDown() override {
    *GameMode_GetUserSetup(0) = saved_;
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process_));
    GameText_SetPauseServices(nullptr);
    VelkoMenu_SetDialogAnswers(nullptr);
    MATCH_TEST::TearDown();
  }
  static RULES_COURT_SIDE* Side() { return Player_GetTeamGameRecord(0)->court_side; }
  MENU_PROCESS* process_ = nullptr;
  USER_SETUP saved_{};
};

TEST_F(TimeoutActions, TheDialogOffersTheKindsLeftAndTheChosenOneIsCalled) {
  ASSERT_NE(Side(), nullptr);
  Side()->timeouts[0] = 2, Side()->timeouts[1] = 0;
  g_choice = 0;
  GameText_CallTimeoutWithChoice(process_);
  EXPECT_EQ(g_offered, (std::vector<int32_t>{0, 1})) << "full timeouts only: no second-kind button";
  EXPECT_EQ(g_closed, 0) << "the first button does nothing";
  Side()->timeouts[0] = 0, Side()->timeouts[1] = 1;
  GameText_CallTimeoutWithChoice(process_);
  EXPECT_EQ(g_offered, (std::vector<int32_t>{0, 2}));
  Side()->timeouts[0] = 2, Side()->timeouts[1] = 1;
  g_choice = 1;
  GameText_CallTimeoutWithChoice(process_);
  EXPECT_EQ(g_offered, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(g_closed, 1) << "a kind chosen closes the pause menu";

  Side()->timeouts[0] = 0, Side()->timeouts[1] = 0;
  g_offered = {-1};
  GameText_CallTimeoutWithChoice(process_);
  EXPECT_EQ(g_offered, (std::vector<int32_t>{-1})) << "no timeouts: no dialog";
  Side()->timeouts[0] = 2;
  GameMode_GetUserSetup(0)->side = 0;
  GameText_CallTimeoutWithChoice(process_);
  EXPECT_EQ(g_offered, (std::vector<int32_t>{-1})) << "a user on neither side";
}

}  // namespace
}  // namespace timeout_actions_test
