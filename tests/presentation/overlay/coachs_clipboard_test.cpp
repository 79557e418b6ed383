// The coach's clipboard over a started match (teams bound, rules reset):
// the panel class tree, the ring, the gate's ten tests, the state machine
// against a recorded trace, the quick menus, play calls and the
// substitution board, each through the clipboard's own entry points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/game_mode/teams/depth_chart.h"
#include "league/game_mode/settings/user_setup.h"
#include "presentation/overlay/clipboard/clipboard_panels.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/play_calls.h"
#include "presentation/overlay/clipboard/quick_menus.h"
#include "presentation/overlay/clipboard/substitution_board.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_ui.h"
#include "ui/scene/ui_database.h"
#include "tests/support/match_fixture.h"
#include "tests/support/ui_heap_fixture.h"

namespace coachs_clipboard_test {

// Stubs without a result the clipboard needs write what they were asked to do here, in call order.
// Tests either look for one entry or compare the whole list, and clear it first when earlier
// entries would get in the way.
std::vector<std::string> g_trace;
// The user slot each controller is linked to, or -1 for none. The stub also answers -1 for a
// controller outside 0..9.
int32_t g_linked[10];
uint32_t g_pressed[10];
// An open timeout with no time left closes on the next update. A test that wants the clipboard to
// stay open must therefore set this first.
float g_time_left = 0.0f;
int32_t g_join_prompt = 0, g_inbound_flag = 0, g_sub_panel = 0, g_attract = 0, g_kind = -1;
int32_t g_rejected_below = 0;  // camera codes below this are rejected
// Offensive and defensive calls both land here, so an empty list proves that a choice called no
// play of either kind.
std::vector<uint32_t> g_plays_called;
uint32_t g_launchers = 0;  // behaviour table ids 0..n-1 hold launchers

void Hear(const std::string& s) { g_trace.push_back(s); }

class CLIPBOARD : public match_fixture::MATCH_TEST {
 protected:
  // The stubs go in before the clipboard starts, and the first update comes last because panels
  // accept nothing before it. Game state 8 is set because either team may use the clipboard in it,
  // so a test starts with the gate open for a controller that has a side.
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_trace.clear();
    g_plays_called.clear();
    for (int32_t& l : g_linked) l = -1;
    for (uint32_t& p : g_pressed) p = 0;
    g_time_left = 0.0f;
    g_join_prompt = g_inbound_flag = g_sub_panel = g_attract = 0;
    g_kind = -1;
    g_rejected_below = 0;
    g_launchers = 0;
    saved_ = Overlay_GetClipboardServices();
    OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
    s = OVERLAY_CLIPBOARD_SERVICES{};
    s.GameMode_GetLinkedUserSlot = [](int32_t u) { return u >= 0 && u < 10 ? g_linked[u] : -1; };
    s.Online_GetInputPressed = [](int32_t c) { return g_pressed[c]; };
    s.Online_IsControllerSlotFree = [](int32_t) { return 1; };
    s.Overlay_IsJoinPromptUp = [](int32_t) { return g_join_prompt; };
    s.Rules_IsInboundPassFlagSet = [] { return g_inbound_flag; };
    s.Overlay_IsSubstitutionPanelUp = [] { return g_sub_panel; };
    s.Arena_IsAttractDemoRunning = [] { return g_attract; };
    s.GameType_GetKind = [] { return g_kind; };
    // The lambda captures nothing and can still read flow_state_ because that member is static. At
    // -1 no real flow state is active.
    s.Overlay_IsFlowStateActive = [](int32_t state) { return state == flow_state_ ? 1 : 0; };
    s.Rules_StartTimeout = [](int32_t kind) { Hear("start timeout " + std::to_string(kind)); };
    s.Rules_GetTimeoutTimeLeft = [] { return g_time_left; };
    s.Rules_EndTimeout = [] { Hear("end timeout"); };
    s.Rules_SetInboundPlan = [](int32_t a, int32_t b, int32_t c) {
      Hear("plan " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    };
    s.VelkoMenu_UpdateSceneElements = [](uint32_t element, uint32_t event) {
      char text[32];
      std::snprintf(text, sizeof(text), "%08X %08X", element, event);
      Hear(text);
    };
    s.Camera_IsCodeAccepted = [](int32_t, int32_t code) { return code >= g_rejected_below ? 1 : 0; };
    s.Rules_CallPlay = [](TEAM_GAME_RECORD*, uint32_t play, int32_t) { g_plays_called.push_back(play); };
    s.Rules_CallDefensivePlay = [](TEAM_GAME_RECORD*, uint32_t play) { g_plays_called.push_back(play); };
    // The id spells out the request in its hex digits. Side 1, mode 3, category 0, slot 0 gives
    // 0x2000 + 0x300 + 0 + 1 = 0x2301. The added 1 keeps the last digit of slot 0 from being 0, so
    // a play is not mistaken for an empty one.
    s.PlayBook_GetPlay = [](int32_t side, int32_t mode, int32_t category, int32_t slot) {
      return static_cast<uint32_t>(0x1000 * (side + 1) + 0x100 * mode + 0x10 * category + slot + 1);
    };
    // Ids below g_launchers give 0x500 plus the id, the others give 0 for no launcher. A count of
    // 7 yields 0x500 to 0x506.
    s.Behavior_FindLauncher = [](int32_t id) { return id < static_cast<int32_t>(g_launchers) ? 0x500u + id : 0u; };
    flow_state_ = -1;
    GameType_SetState(8);
    Overlay_StartCoachsClipboard();
    Ready();
  }
  void TearDown() override {
    // The stop must run while the stubs are still installed, since closing the clipboard calls
    // services such as the scene update.
    Overlay_StopCoachsClipboard();
    Overlay_GetClipboardServices() = saved_;
    GameMode_SetPlayType(0);
    MATCH_TEST::TearDown();
  }
  // Every panel runs its first update.
  static void Ready() { Overlay_UpdateClipboard(0.0f); }
  // Home users 1 (side 1), away users 2.
  static void Sides(std::initializer_list<std::pair<int32_t, int32_t>> sides) {
    for (auto [user, side] : sides) GameMode_SetUserSide(user, side);
  }
  static void Frame(float dt, uint32_t pressed0 = 0) {
    // The pressed bits last for one input frame of controller 0 and are cleared right after, so
    // two presses in a row need two calls.
    g_pressed[0] = pressed0;
    Overlay_ClipboardInputFrame(dt);
    g_pressed[0] = 0;
  }
  // Full and Short return references into the match's own record. A test sets the number of
  // timeouts through them and later reads what the clipboard has charged.
  static int32_t& Full(int32_t side) { return Player_GetTeamGameRecord(side)->court_side->timeouts[0]; }
  static int32_t& Short(int32_t side) { return Player_GetTeamGameRecord(side)->court_side->timeouts[1]; }
  // Finds an entry anywhere in the trace and says nothing about order or repetition. Where order
  // matters, the tests compare g_trace itself.
  static bool Heard(const std::string& s) {
    for (const std::string& t : g_trace)
      if (t == s) return true;
    return false;
  }
  static int32_t flow_state_;
  OVERLAY_CLIPBOARD_SERVICES saved_;
};
int32_t CLIPBOARD::flow_state_ = -1;

// ---- class tree and sides

TEST_F(CLIPBOARD, APanelActsOnlyAfterItsFirstUpdateAndItsOwnerMatchesTheLinkedSlot) {
  // A panel built by hand with five rows, outside the clipboard's slots, so it gets its first
  // update here and not from Ready.
  CoachsClipboardPanel_Matchups panel(1u, 1u, 5);
  panel.Init();
  panel.Engage(3);
  EXPECT_EQ(panel.IsEngaged(), 0) << "not updated since its reset: nothing";
  EXPECT_EQ(panel.owner, -1);
  panel.Update(0.0f);
  panel.Engage(3);
  EXPECT_EQ(panel.owner, 3);
  EXPECT_EQ(panel.row, 0) << "engaging highlights row 0";
  // Controller 7 is linked to slot 3, the owner, and so counts as an owner too. Controller 6 has
  // no link and serves as the outsider.
  g_linked[7] = 3;
  EXPECT_EQ(panel.IsOwnedBy(7), 1) << "the partner of the owner";
  EXPECT_EQ(panel.IsOwnedBy(6), 0);
  panel.RowBack(3);
  EXPECT_EQ(panel.row, 0) << "clamped at the first row";
  // Nine steps over five rows would end at row 9, or at row 4 again after a full wrap. The RowBack
  // check above rules out wrapping, since from row 0 it stays at 0.
  for (int32_t i = 0; i < 9; ++i) panel.RowForward(3);
  EXPECT_EQ(panel.row, 4) << "clamped at the last of five rows";
  panel.Release(6);
  EXPECT_EQ(panel.IsEngaged(), 1) << "another controller cannot release it";
  // The linked partner may release the panel as well as its owner. Releasing also clears the row
  // to -1, so no row stays highlighted.
  panel.Back(7);
  EXPECT_EQ(panel.IsEngaged(), 0);
  EXPECT_EQ(panel.row, -1);
}

TEST_F(CLIPBOARD, TheControllersSideIsItsOwnElseItsLinkedSlotsElseNone) {
  // User sides count 1 for home and 2 for away, while the answer counts 0 for home, 1 for away and
  // 2 for none. Controller 2 has no side and takes the away side of its linked slot 1; controller
  // 3 has neither and gets 2.
  Sides({{0, 1}, {1, 2}});
  g_linked[2] = 1;
  g_linked[4] = 0;
  const struct {
    int32_t controller, side;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 0}, {10, 2}, {-1, 2}};
  for (const auto& c : cases) EXPECT_EQ(Overlay_GetControllerSide(c.controller), c.side) << c.controller;
}

TEST_F(CLIPBOARD, TheRingStepsByTwoWithinASideAndNeverReachesThePlayCallSlots) {
  // Slots come in pairs, the even one for home and the odd one for away. Slots 4 and 5 are passed
  // over, so 2 leads to 6, and a side's ring is 0, 2, 6, 8, 10, 12. Six steps are one full lap.
  const struct {
    int32_t from, n, to;
  } cases[] = {{2, 1, 6}, {3, 1, 7}, {6, -1, 2}, {0, -1, 12}, {12, 1, 0}, {13, 1, 1}, {1, -1, 13}, {0, 6, 0}};
  for (const auto& c : cases) EXPECT_EQ(Overlay_StepPanelRing(c.from, c.n), c.to) << c.from << " by " << c.n;
  for (int32_t start = 0; start < 2; ++start) {
    int32_t slot = start;
    // Twelve steps make two laps of the six-panel ring, so the step over the wrap is checked along
    // with the others.
    for (int32_t i = 0; i < 12; ++i) {
      slot = Overlay_StepPanelRing(slot, 1);
      EXPECT_NE(slot, 4);
      EXPECT_NE(slot, 5);
      EXPECT_EQ(slot & 1, start) << "paging stays on the side";
    }
  }
}

// ---- the gate, one failing test each

TEST_F(CLIPBOARD, TheGateRefusesForEachOfItsTestsAlone) {
  Sides({{0, 1}});
  ASSERT_EQ(Overlay_CanUseClipboard(0), 1) << "dead ball (state 8): either team may";
  // Each case holds a change that makes one test fail and another that takes it back. Captureless
  // lambdas fit plain function pointers, so their state is the stub globals or the match itself.
  struct CASE {
    const char* test;
    void (*fail)();
    void (*undo)();
  };
  const CASE cases[] = {
      {"1 attract demo", [] { g_attract = 1; }, [] { g_attract = 0; }},
      {"2 play type 6, game type kind 7",
       [] {
         GameMode_SetPlayType(6);
         g_kind = 7;
       },
       [] {
         GameMode_SetPlayType(0);
         g_kind = -1;
       }},
      {"3 join prompt", [] { g_join_prompt = 1; }, [] { g_join_prompt = 0; }},
      {"4 button bit 0x40",
       [] { Player_FindBySlot(Player_GetTeamGameRecord(0), 3)->controller->buttons |= 0x40u; },
       [] { Player_FindBySlot(Player_GetTeamGameRecord(0), 3)->controller->buttons &= ~0x40u; }},
      {"5 play type 3 option 1",
       [] {
         GameMode_SetPlayType(3);
         GameMode_SetPlayTypeOption(1);
       },
       [] {
         GameMode_SetPlayType(0);
         GameMode_SetPlayTypeOption(0);
       }},
      {"6 rule word 4 below 2", [] { GameType_SetRuleWord(4, 1); }, [] { GameType_SetRuleWord(4, 5); }},
      {"7 state 12 without flow state 18", [] { GameType_SetState(12); }, [] { GameType_SetState(8); }},
      {"8 inbound pass flag", [] { g_inbound_flag = 1; }, [] { g_inbound_flag = 0; }},
      {"9 substitution panel up", [] { g_sub_panel = 1; }, [] { g_sub_panel = 0; }},
      {"10 offence in live play with a dead ball",
       [] {
         // The undo puts back the state alone. The offence may stay set, because in state 8 the
         // gate does not ask who has the ball.
         GameType_SetState(GAME_STATE_LIVE);
         Rules_GetState()->offence = Player_GetTeamGameRecord(0);
       },
       [] { GameType_SetState(8); }},
  };
  // The gate must open again after each undo. Otherwise a leftover from one case would make all
  // later cases pass for the wrong reason.
  for (const CASE& c : cases) {
    c.fail();
    EXPECT_EQ(Overlay_CanUseClipboard(0), 0) << c.test;
    c.undo();
    EXPECT_EQ(Overlay_CanUseClipboard(0), 1) << "after " << c.test;
  }
  EXPECT_EQ(Overlay_CanUseClipboard(3), 0) << "test 10: a controller without a side has no team";
  EXPECT_EQ(Overlay_CanUseClipboard(10), 0);
  // The flow state that test 7 asks for is now active, so state 12 is accepted at that point and
  // the later tests are not reached.
  flow_state_ = 18;
  GameType_SetState(12);
  EXPECT_EQ(Overlay_CanUseClipboard(0), 1) << "state 12 answers flow state 18 and skips the rest";
}

// ---- the state machine

TEST_F(CLIPBOARD, AFullTimeoutOpensHandsOutThePanelsAtHalfASecondAndClosesWhenTheTimeRunsOut) {
  Sides({{2, 1}, {5, 1}, {7, 2}});
  Full(0) = 3;
  // The time must be set before the opening, since at 0 the first update would end the timeout at
  // once.
  g_time_left = 60.0f;
  Overlay_OpenClipboard(0, CLIPBOARD_TIMEOUT_FULL, 0, 0);
  EXPECT_EQ(Overlay_GetClipboardState(), CLIPBOARD_OPEN);
  EXPECT_EQ(Full(0), 2) << "the clipboard charges the full timeout";
  EXPECT_TRUE(Heard("start timeout 1"));
  // Drops the entries of the opening, so that the exact comparison below sees just what the
  // handing out of the panels sends.
  g_trace.clear();
  for (int32_t i = 0; i < 4; ++i) Overlay_UpdateClipboard(0.1f);
  EXPECT_EQ(Overlay_IsPanelSlotEngaged(10), 0) << "0.4 s: nothing handed out";
  // The fifth step of 0.1 s brings the open time to 0.5 s, the moment at which the panels are
  // given to their controllers.
  Overlay_UpdateClipboard(0.1f);
  EXPECT_EQ(Overlay_IsPanelSlotEngaged(10), 1);
  EXPECT_EQ(Overlay_GetClipboardPanel(10)->owner, 5) << "the highest-numbered home controller";
  EXPECT_EQ(Overlay_GetClipboardPanel(11)->owner, 7);
  EXPECT_EQ(Overlay_IsSingleSideClipboard(), 0);
  // With users on both sides there is no single user side, and 2 is the answer for none.
  EXPECT_EQ(Overlay_GetClipboardUserSide(), 2);
  EXPECT_EQ(Overlay_GetBoardViewMode(0), 1) << "the board starts in view mode";
  int32_t slot = -1;
  EXPECT_EQ(Overlay_GetCurrentPanelSlot(&slot, 0), 1);
  EXPECT_EQ(slot, 10);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"3ACF63A0 923C763F", "3ACF63A0 AF3C9967"}));
  g_trace.clear();
  // Running out of time is noticed by the next update, not at the moment the service starts to
  // report 0. That update ends the timeout and closes the clipboard in one go.
  g_time_left = 0.0f;
  Overlay_UpdateClipboard(0.1f);
  EXPECT_EQ(Overlay_GetClipboardState(), CLIPBOARD_LIVE);
  EXPECT_EQ(Overlay_IsPanelSlotEngaged(10), 0) << "the close releases every panel";
  EXPECT_TRUE(Heard("end timeout"));
  EXPECT_TRUE(Heard("3ACF63A0 04AB6415"));
}

TEST_F(CLIPBOARD, ChoosingTheKindIsTheTimeoutTeamsAndConfirmingOpens) {
  Sides({{0, 1}, {1, 2}});
  Full(0) = 2;
  Short(0) = 1;
  // Kind 2 asks the team to choose between a full and a short timeout. Nothing is charged until
  // the choice is confirmed.
  Overlay_OpenClipboard(0, 2, 0, 0);
  EXPECT_EQ(Overlay_GetClipboardState(), CLIPBOARD_CHOOSING);
  EXPECT_EQ(Overlay_GetTimeoutChoice(), CLIPBOARD_TIMEOUT_FULL) << "a full one left is the default";
  // Input 400 toggles the choice and input 4 confirms it. Controller 1 belongs to the away team
  // and the timeout to the home team, so both must leave things as they are.
  Overlay_OnClipboardInput400(1);
  Overlay_OnClipboardInput4(1);
  EXPECT_EQ(Overlay_GetTimeoutChoice(), CLIPBOARD_TIMEOUT_FULL) << "the other team cannot toggle";
  EXPECT_EQ(Overlay_GetClipboardState(), CLIPBOARD_CHOOSING) << "nor confirm";
  Overlay_OnClipboardInput400(0);
  EXPECT_EQ(Overlay_GetTimeoutChoice(), CLIPBOARD_TIMEOUT_SHORT);
  g_time_left = 20.0f;
  Overlay_OnClipboardInput4(0);
  EXPECT_EQ(Overlay_GetClipboardState(), CLIPBOARD_OPEN);
  // The short count falls from 1 to 0 and the full count stays at 2: confirming charges the kind
  // chosen at that moment, not the default. The kind passed on is 0 for short and 1 for full.
  EXPECT_EQ(Short(0), 0);
  EXPECT_EQ(Full(0), 2);
  EXPECT_TRUE(Heard("start timeout 0"));
}

TEST_F(CLIPBOARD, TheChoiceWithoutInputAndWithoutTimeouts) {
  Full(0) = 0;
  Short(0) = 0;
  Overlay_OpenClipboard(0, 2, 0, 0);
  EXPECT_EQ(Overlay_GetClipboardState(), CLIPBOARD_LIVE) << "nothing left: closed at once";
  EXPECT_EQ(Overlay_GetTimeoutChoice(), CLIPBOARD_TIMEOUT_NONE);
  // Equal counts are picked on purpose. The default is a full timeout just when more full ones
  // than short ones are left, so 2 against 2 must give a short one.
  Full(0) = 2;
  Short(0) = 2;
  g_time_left = 20.0f;
  Overlay_OpenClipboard(0, 2, 0, 0);
  for (int32_t i = 0; i < 79; ++i) Overlay_UpdateClipboard(0.1f);
  EXPECT_EQ(Overlay_GetClipboardState(), CLIPBOARD_CHOOSING) << "7.9 s";
  // The choice is made for the team after eight seconds. Three more steps lead to about 8.2 s,
  // which leaves room for the rounding that adds up over many float steps of 0.1.
  for (int32_t i = 0; i < 3; ++i) Overlay_UpdateClipboard(0.1f);
  EXPECT_EQ(Overlay_GetClipboardState(), CLIPBOARD_OPEN);
  EXPECT_EQ(Short(0), 1) << "full is not greater than short: a short one";
  EXPECT_EQ(Full(0), 2);
}

TEST_F(CLIPBOARD, ThePresentationsOpenWaitsInTheOpeningStateAndChargesNothing) {
  Full(1) = 1;
  g_time_left = 10.0f;
  // The last argument marks an opening by the presentation. It passes through the opening state
  // first and leaves the team's timeouts untouched, since no timeout is started here.
  Overlay_OpenClipboard(1, CLIPBOARD_TIMEOUT_FULL, 0, 1);
  EXPECT_EQ(Overlay_GetClipboardState(), CLIPBOARD_OPENING);
  EXPECT_EQ(Full(1), 1);
  for (int32_t i = 0; i < 26; ++i) Overlay_UpdateClipboard(0.1f);
  EXPECT_EQ(Overlay_GetClipboardState(), CLIPBOARD_OPENING) << "2.6 s";
  // After 26 steps the clipboard still waits and after 29 steps, 2.9 s, it is open. The test holds
  // the limit between the two and does not depend on the exact frame.
  for (int32_t i = 0; i < 3; ++i) Overlay_UpdateClipboard(0.1f);
  EXPECT_EQ(Overlay_GetClipboardState(), CLIPBOARD_OPEN);
  EXPECT_FALSE(Heard("start timeout 1")) << "the presentation's open starts no timeout";
}

TEST_F(CLIPBOARD, AnInboundPlanNeedsAllThreePicksAndEveryCloseResetsThePicks) {
  auto* home = static_cast<CoachsClipboardPanel_Inbounding*>(Overlay_GetClipboardPanel(12));
  auto* away = static_cast<CoachsClipboardPanel_Inbounding*>(Overlay_GetClipboardPanel(13));
  g_time_left = 10.0f;
  Overlay_OpenClipboard(0, CLIPBOARD_TIMEOUT_SHORT, 0, 0);
  // The home side lacks its third pick, the play, which is still -1. The check after the close
  // counts entries that begin with "plan" in the whole trace, so neither this half plan nor the
  // away picks of 0, 0 and 0 may be sent.
  home->picks[0] = 1;
  home->picks[1] = 2;
  away->picks[0] = away->picks[1] = away->picks[2] = 0;
  Overlay_CloseClipboard();
  EXPECT_EQ(std::count_if(g_trace.begin(), g_trace.end(), [](const std::string& s) { return s.rfind("plan", 0) == 0; }),
            0);
  EXPECT_EQ(home->picks[1], -1);
  EXPECT_EQ(away->picks[0], -1);
  // The close has reset the picks, so all three are set again. Setting just the third would leave
  // the first two at -1.
  Overlay_OpenClipboard(0, CLIPBOARD_TIMEOUT_SHORT, 0, 0);
  home->picks[0] = 1;
  home->picks[1] = 2;
  home->picks[2] = 4;
  Overlay_CloseClipboard();
  // The plan lists the receiver before the inbounder, the other way round from the picks. Picks 1,
  // 2, 4 become receiver 2 + 1 = 3, inbounder 1 + 1 = 2 and play 4, which is passed on unshifted.
  EXPECT_TRUE(Heard("plan 3 2 4")) << "receiver + 1, inbounder + 1, the play";
}

TEST_F(CLIPBOARD, InTheOpenClipboardInputsReachTheOwnedPanelOnlyThroughTheGate) {
  Sides({{0, 1}});
  g_time_left = 30.0f;
  Overlay_OpenClipboard(0, CLIPBOARD_TIMEOUT_SHORT, 0, 0);
  // Six frames of 0.1 s pass the half second at which the panels are handed out. No input is
  // pressed in them, so none can reach a panel early.
  for (int32_t i = 0; i < 6; ++i) Frame(0.1f);
  ASSERT_EQ(Overlay_GetClipboardPanel(10)->owner, 0);
  Frame(0.1f, 0x200u);  // the page input: to the next panel on the ring
  EXPECT_EQ(Overlay_IsPanelSlotEngaged(10), 0);
  EXPECT_EQ(Overlay_IsPanelSlotEngaged(12), 1);
  auto* inbounding = static_cast<CoachsClipboardPanel_HighlightPanel*>(Overlay_GetClipboardPanel(12));
  // Engaging put the highlight on row 0, and this input moves it one row forward. The same input
  // is sent again with the join prompt up, so the unchanged row shows that the gate held it back.
  Frame(0.1f, 0x800u);
  EXPECT_EQ(inbounding->row, 1);
  g_join_prompt = 1;
  Frame(0.1f, 0x800u);
  EXPECT_EQ(inbounding->row, 1) << "a failing gate ignores the owner";
  g_join_prompt = 0;
  Frame(0.1f, 0x8u);
  EXPECT_EQ(Overlay_GetClipboardState(), CLIPBOARD_LIVE) << "backing out of the last panel closes";
}

// ---- quick menus

TEST_F(CLIPBOARD, OneMenuASideTheSameDirectionClosesItAndItTimesOut) {
  Sides({{0, 1}, {1, 1}, {2, 2}});
  // Input 400 is one of the four directions. It opens the camera menu when the controller has no
  // menu, and the same input closes that menu again further down.
  Overlay_OnClipboardInput400(0);
  EXPECT_EQ(Overlay_GetQuickMenuKind(0), QUICK_MENU_CAMERA);
  Overlay_OnClipboardInput400(1);
  EXPECT_EQ(Overlay_IsQuickMenuOpen(1), 0) << "a team-mate has a menu open";
  Overlay_OnClipboardInput2000(2);
  EXPECT_EQ(Overlay_GetQuickMenuKind(2), QUICK_MENU_DEFENSIVE_STRATEGY) << "the away team defends: kind 5";
  Overlay_OnClipboardInput400(0);
  EXPECT_EQ(Overlay_IsQuickMenuOpen(0), 0) << "the same direction closes it";
  // The idle time counts in clipboard updates, and the inputs above take none of it. After 2.9 s
  // the away menu is still there, and at 3.1 s it is gone.
  Overlay_UpdateClipboard(2.9f);
  EXPECT_EQ(Overlay_IsQuickMenuOpen(2), 1);
  Overlay_UpdateClipboard(0.2f);
  EXPECT_EQ(Overlay_IsQuickMenuOpen(2), 0) << "3 s idle";
}

TEST_F(CLIPBOARD, FlowStatesAndPlayTypeSixNarrowTheKinds) {
  Sides({{0, 1}});
  // With the home team on offence, input 1000 would normally open the plays menu. That makes the
  // refusal in flow state 18 a result of the flow state.
  Rules_GetState()->offence = Player_GetTeamGameRecord(0);
  flow_state_ = 19;
  Overlay_OnClipboardInput400(0);
  EXPECT_EQ(Overlay_GetQuickMenuKind(0), QUICK_MENU_SUBSTITUTION) << "flow state 19: every direction";
  // The menu has to be closed between the steps, because a menu that is still open would change
  // what the next direction does.
  Overlay_CloseQuickMenu(0, 0);
  flow_state_ = 18;
  Overlay_OnClipboardInput1000(0);
  EXPECT_EQ(Overlay_IsQuickMenuOpen(0), 0) << "flow state 18: only the substitution menu";
  Overlay_OnClipboardInput800(0);
  EXPECT_EQ(Overlay_GetQuickMenuKind(0), QUICK_MENU_SUBSTITUTION);
  Overlay_CloseQuickMenu(0, 0);
  flow_state_ = -1;
  GameMode_SetPlayType(6);
  g_trace.clear();
  Overlay_OnClipboardInput400(0);
  EXPECT_EQ(Overlay_IsQuickMenuOpen(0), 0) << "play type 6: no camera menu";
  Overlay_OnClipboardInput1000(0);
  EXPECT_EQ(Overlay_GetQuickMenuKind(0), QUICK_MENU_PLAYS);
  EXPECT_TRUE(Heard("B4DA2D66 923C763F")) << "the legends element";
}

TEST_F(CLIPBOARD, APossessionChangeClosesPlayAndStrategyMenusOnly) {
  Sides({{0, 1}, {1, 2}, {2, 1}, {3, 2}});
  // The plays menu belongs to the team with the ball and the defensive strategy menu to the other
  // team, so a change of possession takes the ground from both. Camera and substitution menus do
  // not depend on the ball and stay open.
  Rules_GetState()->offence = Player_GetTeamGameRecord(0);
  Rules_GetState()->defence = Player_GetTeamGameRecord(1);
  Overlay_OpenQuickMenu(QUICK_MENU_PLAYS, 0);
  Overlay_OpenQuickMenu(QUICK_MENU_DEFENSIVE_STRATEGY, 1);
  ASSERT_EQ(Overlay_GetQuickMenuKind(0), QUICK_MENU_PLAYS);
  ASSERT_EQ(Overlay_GetQuickMenuKind(1), QUICK_MENU_DEFENSIVE_STRATEGY);
  Overlay_CloseMenusOnPossessionChange();
  EXPECT_EQ(Overlay_IsAnyQuickMenuOpen(), 0);
  Overlay_OpenQuickMenu(QUICK_MENU_CAMERA, 0);
  Overlay_OpenQuickMenu(QUICK_MENU_SUBSTITUTION, 1);
  Overlay_CloseMenusOnPossessionChange();
  EXPECT_EQ(Overlay_GetQuickMenuKind(0), QUICK_MENU_CAMERA);
  EXPECT_EQ(Overlay_GetQuickMenuKind(1), QUICK_MENU_SUBSTITUTION);
}

TEST_F(CLIPBOARD, APlayerChoiceIgnoresEntriesForASecond) {
  Sides({{0, 1}});
  Overlay_OpenQuickMenu(QUICK_MENU_PLAYER_CHOICE, 0);
  ASSERT_EQ(Overlay_GetQuickMenuKind(0), QUICK_MENU_PLAYER_CHOICE);
  EXPECT_EQ(Overlay_GetPickerMode(), 3) << "no focus player: among those on court";
  EXPECT_NE(Overlay_GetPickerCandidate(0), nullptr);
  // The candidates are the five players on court, at 0 to 4, so index 5 is the first one past the
  // end.
  EXPECT_EQ(Overlay_GetPickerCandidate(5), nullptr);
  // An entry is refused while the menu is younger than one second. At 0.9 s the selection returns
  // 0 and the menu stays; 0.2 s later the same entry is taken and the picker ends with the menu.
  Overlay_UpdateClipboard(0.9f);
  EXPECT_EQ(Overlay_SelectQuickMenuEntry(0, 0), 0);
  EXPECT_EQ(Overlay_IsQuickMenuOpen(0), 1);
  Overlay_UpdateClipboard(0.2f);
  EXPECT_EQ(Overlay_SelectQuickMenuEntry(0, 0), 1);
  EXPECT_EQ(Overlay_IsQuickMenuOpen(0), 0);
  EXPECT_EQ(Overlay_IsPickerActive(), 0);
}

TEST_F(CLIPBOARD, TheCameraCycleSkipsRejectedCodesAndStopsAfterOneRoundWhenAllAre) {
  Sides({{0, 1}});
  Overlay_SetControllerCamera(0, 3);
  // The stub now accepts all codes. The codes run from 0 to 27, so one step forward from 27 wraps
  // to 0.
  g_rejected_below = 0;
  EXPECT_EQ(Overlay_StepCameraCode(0, 27, 1, QUICK_MENU_CAMERA_CODES, 0), 0) << "wraps";
  g_rejected_below = 10;
  EXPECT_EQ(Overlay_StepCameraCode(0, 27, 1, QUICK_MENU_CAMERA_CODES, 0), 10) << "skips 0..9";
  // Going back from 10, the codes 9 to 0 are rejected, and the search wraps to 27, the first
  // accepted one.
  EXPECT_EQ(Overlay_StepCameraCode(0, 10, -1, QUICK_MENU_CAMERA_CODES, 0), 27);
  // Codes end at 27, so a bound of 100 rejects them all. The search must then stop after one round
  // and return the code it started from, here 3, instead of running on.
  g_rejected_below = 100;
  EXPECT_EQ(Overlay_StepCameraCode(0, 3, 1, QUICK_MENU_CAMERA_CODES, 0), 3) << "every code rejected: kept";
  // The stub still rejects all codes at this point. The cycle entry counts as handled all the
  // same: it returns 1 and leaves the menu open.
  Overlay_OnClipboardInput400(0);
  ASSERT_EQ(Overlay_GetQuickMenuKind(0), QUICK_MENU_CAMERA);
  EXPECT_EQ(Overlay_SelectQuickMenuEntry(0, 5), 1);
  EXPECT_EQ(Overlay_IsQuickMenuOpen(0), 1) << "the cycle keeps the menu";
  EXPECT_EQ(Overlay_SelectQuickMenuEntry(0, 2), 0) << "an ignored entry";
  EXPECT_EQ(Overlay_SelectQuickMenuEntry(0, 1), 1);
  EXPECT_EQ(Overlay_IsQuickMenuOpen(0), 0) << "entry 1 sets code 5 and closes";
}

// ---- play calls

TEST_F(CLIPBOARD, SevenInboundSetsMakeTwoPagesAndEntrySevenWraps) {
  Sides({{0, 1}});
  Rules_GetState()->offence = Player_GetTeamGameRecord(0);
  // Seven sets fill a page of five and leave two for the second page, so the page count is 2. The
  // ids 0x500 to 0x504 are on page 0, 0x505 and 0x506 on page 1, and the rest of page 1 reads 0.
  g_launchers = 7;
  Overlay_OpenQuickMenu(QUICK_MENU_PLAYS, 0);
  ASSERT_EQ(Overlay_IsPlayListMode(0), 1) << "opened in game state 8";
  EXPECT_EQ(Overlay_GetPlayPageCount(0), 2);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Overlay_GetListedPlay(0, i), 0x500u + i);
  EXPECT_EQ(Overlay_SelectQuickMenuEntry(0, 7), 1);
  EXPECT_EQ(Overlay_GetPlayPage(0), 1);
  EXPECT_EQ(Overlay_GetListedPlay(0, 0), 0x505u);
  EXPECT_EQ(Overlay_GetListedPlay(0, 1), 0x506u);
  for (int32_t i = 2; i < 5; ++i) EXPECT_EQ(Overlay_GetListedPlay(0, i), 0u);
  // The second press on the last page leads back to page 0. The choice below is therefore made
  // from the first page, where choice 3 is 0x503; on page 1 that place is empty.
  Overlay_SelectQuickMenuEntry(0, 7);
  EXPECT_EQ(Overlay_GetPlayPage(0), 0);
  EXPECT_EQ(Overlay_SelectQuickMenuEntry(0, 2), 1) << "entry 2 is choice 3";
  EXPECT_EQ(g_plays_called, (std::vector<uint32_t>{0x503u}));
  EXPECT_EQ(Overlay_IsQuickMenuOpen(0), 0);
  EXPECT_EQ(Overlay_GetPlayChoice(0), -1);
  // With no sets at all there is still one page, and its five places are empty. The page count
  // does not drop to 0.
  g_launchers = 0;
  Overlay_OpenQuickMenu(QUICK_MENU_PLAYS, 0);
  EXPECT_EQ(Overlay_GetPlayPageCount(0), 1);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Overlay_GetListedPlay(0, i), 0u);
}

TEST_F(CLIPBOARD, DefensiveSetsUnderPlayTypeEightAndAnOffensiveMenuOfTheDefence) {
  Sides({{0, 1}, {1, 2}});
  Rules_GetState()->offence = Player_GetTeamGameRecord(0);
  Rules_GetState()->defence = Player_GetTeamGameRecord(1);
  GameMode_SetPlayType(8);
  Overlay_OpenQuickMenu(QUICK_MENU_DEFENSIVE_SETS, 1);
  ASSERT_EQ(Overlay_GetQuickMenuKind(1), QUICK_MENU_DEFENSIVE_SETS);
  // Under play type 8 a refused entry returns 0 and leaves the menu open, which is why entry 0 can
  // be chosen right after it.
  EXPECT_EQ(Overlay_SelectQuickMenuEntry(1, 1), 0) << "page 0: only set 0";
  EXPECT_EQ(Overlay_SelectQuickMenuEntry(1, 0), 1);
  EXPECT_EQ(g_plays_called, (std::vector<uint32_t>{0x2301u})) << "side 1, mode 3, page 0, set 0";
  GameMode_SetPlayType(0);
  g_plays_called.clear();
  // The state changes from the dead ball to live play, and the list of calls is emptied so that
  // the call above is not counted here. The entry still returns 1, since closing the menu counts
  // as handling it.
  GameType_SetState(GAME_STATE_LIVE);
  Overlay_OpenQuickMenu(QUICK_MENU_PLAYS, 1);
  ASSERT_EQ(Overlay_GetQuickMenuKind(1), QUICK_MENU_PLAYS);
  EXPECT_EQ(Overlay_SelectQuickMenuEntry(1, 0), 1);
  EXPECT_TRUE(g_plays_called.empty()) << "the other team has the ball: closed without a call";
  EXPECT_EQ(Overlay_IsQuickMenuOpen(1), 0);
}

// ---- the substitution board

TEST_F(CLIPBOARD, TwoUsersClaimTheirOwnPlayersAndMovingSkipsTheOthersClaim) {
  Sides({{0, 1}, {1, 1}});
  // Player slots count from 1 and board positions from 0, so slots 2 and 3 are claimed as
  // positions 1 and 2. The two claims lie side by side to make the next move meet the other
  // user's.
  Actor_AssignToUser(Player_FindBySlot(Player_GetTeamGameRecord(0), 2), 0);
  Actor_AssignToUser(Player_FindBySlot(Player_GetTeamGameRecord(0), 3), 1);
  g_time_left = 30.0f;
  Overlay_OpenClipboard(0, CLIPBOARD_TIMEOUT_SHORT, 0, 0);
  EXPECT_EQ(Overlay_JoinSubstitutionBoard(0), 1);
  EXPECT_EQ(Overlay_GetPositionController(0, 1), 0) << "slot 2 is position 1";
  EXPECT_EQ(Overlay_GetPositionController(0, 2), 1);
  // The board starts in view mode, so it is switched off before the claim is moved.
  Overlay_SetBoardViewMode(0, 0);
  // A second argument of 1 moves down the list. From position 1 the next is 2, which controller 1
  // holds, so the claim lands on 3 and position 1 is set free, which reads as -1.
  Overlay_MoveBoardClaim(0, 1);
  EXPECT_EQ(Overlay_GetPositionController(0, 3), 0) << "position 2 is held: on to 3";
  EXPECT_EQ(Overlay_GetPositionController(0, 1), -1);
  Overlay_CloseClipboard();
  Sides({{2, 1}});
  Overlay_MoveBoardClaim(2, 1);
  int32_t p = -1;
  EXPECT_EQ(Overlay_GetClaimedPosition(&p, 2), 1);
  EXPECT_EQ(p, 0) << "no claim, moving down: the first free from 0";
  Sides({{4, 1}});
  // A second argument of 0 moves up. Without a claim of its own the controller starts its search
  // at the bottom position, 4, where the downward case started at 0.
  Overlay_MoveBoardClaim(4, 0);
  EXPECT_EQ(Overlay_GetClaimedPosition(&p, 4), 1);
  EXPECT_EQ(p, 4) << "moving up: the first free from 4";
}

TEST_F(CLIPBOARD, CyclingWrapsAndNeverShowsAPlayerTwice) {
  Sides({{0, 1}});
  Actor_AssignToUser(Player_FindBySlot(Player_GetTeamGameRecord(0), 1), 0);
  ASSERT_EQ(Overlay_JoinSubstitutionBoard(0), 1);
  // A reference to the board's live side, not a copy, so the loops below see each change as it is
  // made.
  const SUBSTITUTION_BOARD_SIDE& b = Overlay_GetSubstitutionBoard()->sides[0];
  std::vector<const PLAYERDATA*> seen;
  // The number of steps must be larger than one lap of the list, because seen[listed] is read at
  // the end.
  for (int32_t i = 0; i < 40; ++i) {
    Overlay_CycleSubstitute(0, 0, 1);
    const PLAYERDATA* shown = Overlay_GetShownPlayer(0, 0);
    ASSERT_NE(shown, nullptr);
    for (int32_t other = 1; other < 5; ++other) EXPECT_NE(shown, b.shown[other]) << "step " << i;
    seen.push_back(shown);
  }
  int32_t listed = 0;
  // The length of a lap is the number of listed players who are not shown at one of the other four
  // positions, since cycling skips those. With twelve listed and four shown elsewhere, the lap is
  // 8 and seen[8] must be the player of seen[0].
  for (const PLAYERDATA* p : b.candidates[0]) listed += p && p != b.shown[1] && p != b.shown[2] &&
                                                                p != b.shown[3] && p != b.shown[4];
  ASSERT_GT(listed, 1);
  EXPECT_EQ(seen[0], seen[listed]) << "one lap of the list comes back to the start";
}

// Presets 1..7 are the saved lineups (depth-chart levels 0..6) of a copy of
// the in-match team: a hole and a player no longer on the team are
// completed by the team's lineup filler, and the team keeps its own chart.
TEST_F(CLIPBOARD, PresetsAreTheSavedLineupsOfACopyCompletedByTheFiller) {
  Sides({{0, 1}});
  // The in-match home team: the fixture's home rows.
  static TEAMDATA home;
  // The team is static because the home_team lambda captures nothing and can reach no local
  // object. Being static it also keeps its contents between runs, so it is cleared before it is
  // filled.
  home = TEAMDATA{};
  for (int32_t i = 0; i < 12; ++i) home.players[i] = &match_fixture::Rows().rows[0][i];
  home.player_count = 12;
  const GAMEPLAY_MATCH_TEAMS kept = Player_GetMatchTeams();
  // A copy of the current table with one entry replaced, so the other team functions keep working.
  // The table kept above goes back in at the end.
  GAMEPLAY_MATCH_TEAMS teams = kept;
  teams.home_team = [] { return &home; };
  Player_SetMatchTeams(&teams);
  TEAMDATA* team = Player_GetHomeGameTeam();
  ASSERT_EQ(team, &home);
  PLAYERDATA* stranger = &match_fixture::Rows().rows[1][0];
  ASSERT_EQ(RosterData_IsPlayerOnTeam(team, stranger), 0);
  // Entry k of a level gets player (level + k) modulo 12. Level 2 holds players 2 to 6 and level 6
  // holds players 6 to 10, so each level has five different players and no two levels are alike.
  for (int32_t level = 0; level < DEPTH_CHART_LEVELS; ++level)
    for (int32_t k = 0; k < 5; ++k) GameMode_SetLineupEntry(team, level, k, team->players[(level + k) % team->player_count].get());
  // Level 2 gets both kinds of gap the filler has to close: an empty entry at 1 and a player of
  // the other team at 3. Entries 0, 2 and 4 stay as saved.
  GameMode_SetLineupEntry(team, 2, 1, nullptr);
  GameMode_SetLineupEntry(team, 2, 3, stranger);
  TEAMDATA before;
  // The picture is taken after the chart was edited and before the board is joined. The comparison
  // below runs over all bytes, so any write into the real team is noticed, including one that
  // fills the two gaps.
  std::memcpy(&before, team, sizeof(before));
  ASSERT_EQ(Overlay_JoinSubstitutionBoard(0), 1);
  EXPECT_EQ(std::memcmp(&before, team, sizeof(before)), 0) << "the board works on a copy";
  const SUBSTITUTION_BOARD_SIDE& b = Overlay_GetSubstitutionBoard()->sides[0];
  for (int32_t preset = 1; preset <= 7; ++preset)
    for (int32_t k = 0; k < 5; ++k) {
      ASSERT_NE(b.presets[preset][k], nullptr) << preset << " " << k;
      EXPECT_EQ(RosterData_IsPlayerOnTeam(team, b.presets[preset][k]), 1) << preset << " " << k;
      // Compares each entry with those before it, which covers all pairs of a preset. A filler
      // that picked somebody already in the lineup would fail here.
      for (int32_t j = 0; j < k; ++j) EXPECT_NE(b.presets[preset][j], b.presets[preset][k]) << preset;
    }
  EXPECT_EQ(b.presets[1][0], team->players[0].get()) << "preset 1 is the starting five";
  // Preset n shows level n - 1. Entry 0 of level 2 was left alone above, so it must come through
  // the filling unchanged.
  EXPECT_EQ(b.presets[3][0], GameMode_GetLineupEntry(team, 2, 0)) << "preset 3 is level 2 as saved, completed";
  EXPECT_EQ(b.presets[7][4], GameMode_GetLineupEntry(team, 6, 4)) << "preset 7 is level 6";
  EXPECT_EQ(Overlay_LeaveSubstitutionBoard(0, 0), 1);
  Player_SetMatchTeams(&kept);
}

TEST_F(CLIPBOARD, PresetsPastSevenShowTheCurrentLineupWithPendingSubstitutesAndLeavingUnappliedRestoresThePlan) {
  Sides({{0, 1}});
  Actor_AssignToUser(Player_FindBySlot(Player_GetTeamGameRecord(0), 1), 0);
  TeamCoachRecord* record = Player_GetTeamGameRecord(0)->control;
  PLAYERDATA* bench = &match_fixture::Rows().rows[0][9];
  // The substitute is queued for player slot 2, which the board shows as position 1. It has to be
  // queued before the board is joined, since joining is what reads it into the plan.
  ASSERT_EQ(Actor_AddPlayParticipant(record, 2, bench), 1);
  ASSERT_EQ(Overlay_JoinSubstitutionBoard(0), 1);
  const SUBSTITUTION_BOARD_SIDE& b = Overlay_GetSubstitutionBoard()->sides[0];
  EXPECT_EQ(b.planned[1], bench) << "the queued substitute is the plan";
  // Seven steps lead from preset 0 to preset 7. The eighth shows the current lineup instead of a
  // preset, and the ninth wraps to preset 0, so a full round takes nine steps.
  for (int32_t i = 0; i < 7; ++i) Overlay_NextLineupPreset(0);
  ASSERT_EQ(b.preset_index, 7);
  Overlay_NextLineupPreset(0);
  EXPECT_EQ(b.show_current, 1);
  EXPECT_EQ(b.shown[1], b.current[1]);
  Overlay_NextLineupPreset(0);
  EXPECT_EQ(b.show_current, 0);
  EXPECT_EQ(b.preset_index, 0);
  EXPECT_EQ(b.shown[1], bench) << "preset 0 is the plan";
  // The second argument, 0, leaves the board without applying. The queued substitute then drops
  // out of the plan, and position 1 goes back to the player on court.
  EXPECT_EQ(Overlay_LeaveSubstitutionBoard(0, 0), 1);
  EXPECT_EQ(b.planned[1], b.current[1]) << "left without applying: the plan is the lineup on court";
}

}  // namespace coachs_clipboard_test

namespace coachs_clipboard_test {

// Controllers of 10 or more, sides above 1 and slots above 13.
TEST_F(CLIPBOARD, OutOfRangeControllersSidesAndSlotsAreRefusedEverywhere) {
  Sides({{0, 1}});
  // Team 2 does not exist, so the opening must be refused without a change of state.
  Overlay_OpenClipboard(2, CLIPBOARD_TIMEOUT_FULL, 0, 0);
  EXPECT_EQ(Overlay_GetClipboardState(), CLIPBOARD_LIVE);
  EXPECT_EQ(Overlay_GetClipboardPanel(14), nullptr);
  EXPECT_EQ(Overlay_IsPanelSlotEngaged(14), 0);
  int32_t slot = 0;
  EXPECT_EQ(Overlay_GetCurrentPanelSlot(&slot, 2), 0);
  EXPECT_EQ(Overlay_FindPanelOfController(&slot, 10), 0);
  // The first call has a slot past the last one and the second a controller past the last one. The
  // loop after them checks every slot, because a bad index could engage a panel other than the one
  // named.
  Overlay_NextClipboardPanel(14, 0);
  Overlay_NextClipboardPanel(10, 10);
  for (int32_t slot_index = 0; slot_index < CLIPBOARD_PANEL_SLOTS; ++slot_index)
    EXPECT_EQ(Overlay_IsPanelSlotEngaged(slot_index), 0);
  // The input and release entry points that take nothing but a controller. Each must check the
  // controller itself before it is used as an index.
  void (*const entries[])(int32_t) = {
      &Overlay_OnClipboardInput400,    &Overlay_OnClipboardInput800,    &Overlay_OnClipboardInput2000,
      &Overlay_OnClipboardInput1000,   &Overlay_OnClipboardInput40000,  &Overlay_OnClipboardInput80000,
      &Overlay_OnClipboardInput10000,  &Overlay_OnClipboardInput20000,  &Overlay_OnClipboardInput400000,
      &Overlay_OnClipboardInput800000, &Overlay_OnClipboardInput100000, &Overlay_OnClipboardInput200000,
      &Overlay_OnClipboardInput4,      &Overlay_OnClipboardInput20,     &Overlay_OnClipboardInput8,
      &Overlay_OnClipboardInput10,     &Overlay_OnClipboardInput100,    &Overlay_OnClipboardInput200,
      &Overlay_OnClipboardInput40,     &Overlay_OnClipboardInput80,     &Overlay_OnClipboardRelease2000,
      &Overlay_OnClipboardRelease1000, &Overlay_OnClipboardRelease10000, &Overlay_OnClipboardRelease20000};
  // 10 is the first value past the range, 11 lies beyond it, and -1 catches a range check that
  // tests the upper end alone.
  for (int32_t controller : {10, 11, -1}) {
    for (auto entry : entries) entry(controller);
    EXPECT_EQ(Overlay_CanUseClipboard(controller), 0);
    Overlay_OpenQuickMenu(QUICK_MENU_CAMERA, controller);
    EXPECT_EQ(Overlay_GetQuickMenuKind(controller), 0);
    EXPECT_EQ(Overlay_JoinSubstitutionBoard(controller), 0);
  }
  EXPECT_EQ(Overlay_IsAnyQuickMenuOpen(), 0);
  EXPECT_EQ(Overlay_GetClipboardState(), CLIPBOARD_LIVE);
  EXPECT_EQ(Overlay_GetPositionController(3, 0), -1);
  EXPECT_EQ(Overlay_GetShownPlayer(0, 5), nullptr);
  EXPECT_EQ(Overlay_GetPickerCandidate(5), nullptr);
}

}  // namespace coachs_clipboard_test

namespace coachs_clipboard_test {

// The quick-menu scene: shown at the start; its removal once laid out
// closes both sides' menus, a scene that never laid out closes none.
TEST_F(CLIPBOARD, TheQuickMenuScenesRemovalClosesTheMenusOnceItLaidOut) {
  OVERLAY_MANAGER* manager = Overlay_GetManager();
  Overlay_Init(manager, 0u, 0u);
  // SetUp started the clipboard before this manager was initialised. The clipboard shows its
  // scenes when it starts, so it has to be stopped and started again for them to appear in the
  // manager.
  Overlay_StopCoachsClipboard();
  Overlay_StartCoachsClipboard();
  Ready();
  Sides({{0, 1}, {1, 2}});
  OVERLAY_ELEMENT* scene = Overlay_FindElement(manager, QUICK_MENU_SCENE, nullptr);
  ASSERT_NE(scene, nullptr) << "shown on layer 1 at the start";
  EXPECT_NE(Overlay_FindElement(manager, CLIPBOARD_SCENE, nullptr), nullptr);
  Overlay_OpenQuickMenu(QUICK_MENU_CAMERA, 0);
  Overlay_OpenQuickMenu(QUICK_MENU_CAMERA, 1);
  // The element has no scene pointer yet, so this removal counts as one of a scene that was never
  // laid out, and both menus must survive it.
  Overlay_HideElement(scene);
  EXPECT_EQ(Overlay_IsAnyQuickMenuOpen(), 1) << "never laid out: nothing closes";
  static int32_t laid_out = 0;
  // A set scene pointer is what marks the element as laid out. Nothing but an address is wanted
  // here, so a static integer supplies it.
  scene->scene = reinterpret_cast<UI_SCENE_NODE*>(&laid_out);
  Overlay_HideElement(scene);
  EXPECT_EQ(Overlay_IsAnyQuickMenuOpen(), 0);
  // The clipboard stops before its manager shuts down and is started again after it, because
  // TearDown stops it once more.
  Overlay_StopCoachsClipboard();
  Overlay_Shutdown(manager);
  Overlay_StartCoachsClipboard();
}

// Laid out, the quick-menu scene places each side's three menus: the
// home side's in anchor preset 4's rectangle (middle-left), the away
// side's in preset 6's (middle-right); other items are left alone.
TEST_F(CLIPBOARD, TheLaidOutSceneGivesEachSidesMenusTheirAnchorsRectangle) {
  UiTest_EnsureUiHeap();  // the value databases' entries
  OVERLAY_MANAGER* manager = Overlay_GetManager();
  Overlay_Init(manager, 0u, 0u);
  Overlay_StopCoachsClipboard();
  Overlay_StartCoachsClipboard();
  OVERLAY_ELEMENT* scene = Overlay_FindElement(manager, QUICK_MENU_SCENE, nullptr);
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(scene->ready_callback, nullptr);
  // The first three names are the home side's menus and the next three the away side's, so menu k
  // of a side is item 3 * side + k. The seventh name belongs to neither and serves as the control.
  const uint32_t items[7] = {0x1C769DD6u, 0x857FCC6Cu, 0xF62CA37Cu, 0x3403F5F1u, 0xAD0AA44Bu, 0x4665972Du, 0x12345678u};
  // Seven databases for the items and one more for the root.
  KZUIDYNAMICDATABASE values[8];
  UI_SCENE_NODE nodes[7];
  for (int32_t i = 0; i < 7; ++i) {
    const UI_VALUE name = UI_VALUE::Int(static_cast<int32_t>(items[i]));
    values[i].SetValue(OVERLAY_NODE_NAME_VALUE, &name);
    // The third field is the first child and the fourth the next sibling. The items form one flat
    // chain, the last one ends it with null, and the root below points to the first.
    nodes[i] = {0, &values[i], nullptr, i + 1 < 7 ? &nodes[i + 1] : nullptr};
  }
  UI_SCENE_NODE root{0, &values[7], &nodes[0], nullptr};
  scene->scene = &root;
  scene->ready_callback(scene);
  // The tree lives on this test's stack, so the element must not keep the pointer. With it
  // cleared, the element also counts as not laid out when the clipboard stops.
  scene->scene = nullptr;
  const auto read = [&](int32_t i, int32_t* x, int32_t* y, float* w, float* h) {
    // Position is stored as integers and size as floats. The reads are joined with a logical and,
    // so one absent value makes the whole read fail.
    return KZUIDATABASE::GetInt(&values[i], 0x1D57C093u, x) && KZUIDATABASE::GetInt(&values[i], 0x6A50F005u, y) &&
           KZUIDATABASE::GetFloat(&values[i], 0x17FF3730u, w) && KZUIDATABASE::GetFloat(&values[i], 0x60F807A6u, h);
  };
  for (int32_t side = 0; side < 2; ++side) {
    int32_t ax = 0, ay = 0;
    float aw = 0.0f, ah = 0.0f;
    Overlay_GetAnchorRect(side == 0 ? 4 : 6, &ax, &ay, &aw, &ah);
    for (int32_t k = 0; k < 3; ++k) {
      int32_t x = -1, y = -1;
      float w = -1.0f, h = -1.0f;
      ASSERT_TRUE(read(3 * side + k, &x, &y, &w, &h)) << side << " " << k;
      EXPECT_EQ(x, ax);
      EXPECT_EQ(y, ay);
      EXPECT_EQ(w, aw);
      EXPECT_EQ(h, ah);
    }
  }
  int32_t x = 0;
  EXPECT_FALSE(KZUIDATABASE::GetInt(&values[6], 0x1D57C093u, &x)) << "another item keeps its values";
  // Middle-left and middle-right: one title-safe third wide and high, the
  // middle row, at the safe area's left and right.
  int32_t lx = 0, ly = 0, rx = 0, ry = 0, whole_x = 0, whole_y = 0;
  float lw = 0.0f, lh = 0.0f, rw = 0.0f, rh = 0.0f, whole_w = 0.0f, whole_h = 0.0f;
  Overlay_GetAnchorRect(4, &lx, &ly, &lw, &lh);
  Overlay_GetAnchorRect(6, &rx, &ry, &rw, &rh);
  // Preset 0 is the whole safe area and serves as the measure for the two others.
  Overlay_GetAnchorRect(0, &whole_x, &whole_y, &whole_w, &whole_h);
  EXPECT_EQ(lx, whole_x);
  EXPECT_FLOAT_EQ(lw, whole_w / 3.0f);
  EXPECT_FLOAT_EQ(lh, whole_h / 3.0f);
  EXPECT_EQ(ly, ry);
  EXPECT_EQ(ly, whole_y + static_cast<int32_t>(std::lround(whole_h / 3.0f)));
  // Positions are rounded to whole units while sizes keep their fraction. In an area 1000 wide, a
  // third is 333.33 wide and the right one starts 667 from the left edge.
  EXPECT_EQ(rx, whole_x + static_cast<int32_t>(std::lround(2.0f * whole_w / 3.0f)));
  Overlay_StopCoachsClipboard();
  Overlay_Shutdown(manager);
  Overlay_StartCoachsClipboard();
}

}  // namespace coachs_clipboard_test

#include "gameplay/players/order/match_teams.h"
#include "presentation/overlay/presentation_subjects.h"

namespace coachs_clipboard_test {

// The side the clipboard shows: its single user's while it is open, else
// none; subject 1196 is the home team only while it shows the home side.
TEST_F(CLIPBOARD, TheShownSideIsTheSingleUsersWhileOpen) {
  const GAMEPLAY_MATCH_TEAMS teams = match_fixture::GameStartTeams();
  Player_SetMatchTeams(&teams);
  // The subject checks below compare pointers, so with one and the same team on both sides they
  // would prove nothing.
  ASSERT_NE(Player_GetHomeGameTeam(), Player_GetAwayGameTeam());
  // Both users are on the home side. Two users do not make a two-side clipboard; what counts is
  // whether both sides have one.
  Sides({{2, 1}, {5, 1}});
  Full(0) = 3;
  g_time_left = 60.0f;
  EXPECT_EQ(Overlay_GetClipboardShownSide(), 2);
  Overlay_OpenClipboard(0, CLIPBOARD_TIMEOUT_FULL, 0, 0);
  // Five steps reach the half second at which the panels are handed out, and the single-side
  // answer is asserted after that.
  for (int32_t i = 0; i < 5; ++i) Overlay_UpdateClipboard(0.1f);
  ASSERT_EQ(Overlay_IsSingleSideClipboard(), 1);
  EXPECT_EQ(Overlay_GetClipboardShownSide(), 0);
  EXPECT_EQ(Overlay_GetSubjectValue(1196), Player_GetHomeGameTeam());
  g_time_left = 0.0f;
  Overlay_UpdateClipboard(0.1f);
  EXPECT_EQ(Overlay_GetClipboardShownSide(), 2) << "closed";
  // The subject falls back to the away team once no side is shown. A closed clipboard therefore
  // gives the same answer as one that shows the away side.
  EXPECT_EQ(Overlay_GetSubjectValue(1196), Player_GetAwayGameTeam());
}

}  // namespace coachs_clipboard_test
