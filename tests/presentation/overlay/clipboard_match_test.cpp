// The clipboard in a fixture match's frames with one human controller
// (user 0, home, driving the home point guard): its substitution menu
// cycles the player at position 0 and, timing out, queues him as the
// pending substitute of the point guard's court slot; a timeout the rules
// grant opens the clipboard, and it closes when the rules' timeout ends.
#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "league/game_mode/settings/user_setup.h"
#include "presentation/overlay/clipboard/clipboard_panels.h"
#include "presentation/overlay/clipboard/clipboard_rules.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/quick_menus.h"
#include "presentation/overlay/clipboard/substitution_board.h"
#include "tests/support/match_fixture.h"

namespace clipboard_match_test {

constexpr float kDt = 1.0f / 60.0f;
uint32_t g_pressed = 0;

class CLIPBOARD_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    saved_services_ = Overlay_GetClipboardServices();
    saved_flow_ = Rules_GetFlowServices();
    OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
    s = OVERLAY_CLIPBOARD_SERVICES{};
    s.Online_GetInputPressed = [](int32_t c) { return c == 0 ? g_pressed : 0u; };
    s.Online_IsControllerSlotFree = [](int32_t c) { return c == 0 ? 0 : 1; };
    s.VelkoMenu_UpdateSceneElements = [](uint32_t, uint32_t) {};
    Overlay_FillClipboardRulesCalls(&s);
    RULES_FLOW_SERVICES flow = saved_flow_;
    flow.Overlay_IsTimeoutMenuGame = &Overlay_IsTimeoutMenuGame;
    flow.Presentation_PostTimeoutEvent = [](TEAM_GAME_RECORD* team, int32_t) { Overlay_OpenClipboardForTimeout(team); };
    Rules_SetFlowServices(&flow);
    GameMode_SetUserSide(0, 1);
    offence_ = StartLivePossession(11);
    guard_ = Slot(offence_, 1);
    Actor_AssignToUser(guard_, 0);
    Overlay_StartCoachsClipboard();
    Overlay_ClipboardInputFrame(0.0f);
  }
  void TearDown() override {
    Overlay_StopCoachsClipboard();
    Overlay_GetClipboardServices() = saved_services_;
    Rules_SetFlowServices(&saved_flow_);
    g_pressed = 0;
    GAME_START_TEST::TearDown();
  }
  // One match frame: gameplay, then the clipboard's input frame.
  static void Frame(uint32_t pressed = 0) {
    Player_StepGameFrame(kDt);
    g_pressed = pressed;
    Overlay_ClipboardInputFrame(kDt);
    g_pressed = 0;
  }
  TEAM_GAME_RECORD* offence_ = nullptr;
  GAME_ACTOR* guard_ = nullptr;
  OVERLAY_CLIPBOARD_SERVICES saved_services_;
  RULES_FLOW_SERVICES saved_flow_;
};

TEST_F(CLIPBOARD_MATCH, TheSubstitutionMenuCyclesPositionZeroAndItsTimeOutQueuesTheSubstitute) {
  ASSERT_EQ(Overlay_GetControllerSide(0), 0);
  ASSERT_EQ(Overlay_CanUseClipboard(0), 1) << "live play, the user's team holds the ball";
  Frame(0x800u);
  ASSERT_EQ(Overlay_GetQuickMenuKind(0), QUICK_MENU_SUBSTITUTION);
  int32_t position = -1;
  ASSERT_EQ(Overlay_GetClaimedPosition(&position, 0), 1);
  EXPECT_EQ(position, 0) << "the point guard's position";
  PLAYERDATA* on_court = Actor_GetPlayerRow(guard_);
  EXPECT_EQ(Overlay_GetShownPlayer(0, 0), on_court);
  Frame(0x4u);  // entry 0: the next substitute of position 0
  PLAYERDATA* chosen = Overlay_GetShownPlayer(0, 0);
  ASSERT_NE(chosen, nullptr);
  ASSERT_NE(chosen, on_court);
  EXPECT_EQ(Overlay_IsQuickMenuOpen(0), 1) << "the substitution menu stays open on a choice";
  int32_t frames = 0;
  TeamCoachRecord* record = offence_->control;
  while (Overlay_IsQuickMenuOpen(0) && frames < 600) Frame(), ++frames;
  EXPECT_NEAR(static_cast<float>(frames) * kDt, 3.0f, 2.0f * kDt) << "the 3 s idle time-out";
  EXPECT_EQ(record->requested[0], chosen) << "queued for court slot 1, the point guard's";
  EXPECT_NE(record->substitution_flags & TEAM_COACH_SUB_REQUEST, 0u) << "the substitutions pending";
  EXPECT_EQ(Overlay_IsControllerOnBoard(0), 0);
}

TEST_F(CLIPBOARD_MATCH, ACalledTimeoutOpensTheClipboardAndItClosesWhenTheRulesTimeoutEnds) {
  int32_t& short_left = offence_->court_side->timeouts[1];
  const int32_t full_before = offence_->court_side->timeouts[0];
  short_left = 1;
  ASSERT_EQ(Rules_CallTimeout(offence_, 0, 0), 1);
  EXPECT_EQ(Overlay_GetClipboardState(), CLIPBOARD_OPEN);
  EXPECT_EQ(short_left, 0) << "charged once, by the clipboard";
  EXPECT_EQ(offence_->court_side->timeouts[0], full_before);
  int32_t frames = 0, assigned_at = -1, owner = -1, rules_end = -1, closed_at = -1;
  while (frames < 3000 && closed_at < 0) {
    Frame();
    ++frames;
    if (assigned_at < 0 && Overlay_IsPanelSlotEngaged(10)) {
      assigned_at = frames;
      owner = Overlay_GetClipboardPanel(10)->owner;
    }
    if (rules_end < 0 && GameType_GetCurrentStateId() != 17) rules_end = frames;
    if (Overlay_GetClipboardState() == CLIPBOARD_LIVE) closed_at = frames;
  }
  EXPECT_NEAR(static_cast<float>(rules_end) * kDt, RULES_TIMEOUT_SHORT, 0.5f) << "the rules' short timeout";
  EXPECT_EQ(closed_at, rules_end) << "the clipboard closes in the frame the rules' timeout ends";
  EXPECT_NEAR(static_cast<float>(assigned_at) * kDt, 0.5f, 2.0f * kDt) << "the user's panel after 0.5 s";
  EXPECT_EQ(owner, 0) << "the only home controller gets the substitutions panel";
  EXPECT_EQ(Overlay_IsPanelSlotEngaged(10), 0);
}

}  // namespace clipboard_match_test
