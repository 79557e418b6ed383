// The clipboard in a fixture match's frames with one human controller
// (user 0, home, driving the home point guard): its substitution menu
// cycles the player at position 0 and, timing out, queues him as the
// pending substitute of the point guard's court slot; a timeout the rules
// grant opens the clipboard, and it closes when the rules' timeout ends.
#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/user_setup.h"
#include "presentation/overlay/clipboard/clipboard_panels.h"
#include "presentation/overlay/clipboard/clipboard_rules.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/matchups_inbounding.h"
#include "presentation/overlay/clipboard/quick_menus.h"
#include "presentation/overlay/clipboard/substitution_board.h"
#include "gameplay/coach/coach_settings.h"
#include "gameplay/rules/flow/inbound_plan.h"
#include "presentation/overlay/clipboard/clipboard_scene.h"
#include "presentation/overlay/clipboard/coach_settings_panels.h"
#include "render/scene/scene_records.h"
#include "engine/memory/window.h"
#include "presentation/overlay/clipboard/clipboard_text.h"
#include "tests/support/match_fixture.h"
#include "tests/support/ui_heap_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/menu/ui_current_element.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_parameters.h"

namespace clipboard_match_test {

// Plays a fixture match frame by frame, feeds the clipboard button words as controller 0, and
// checks the clipboard's state against the rules' and the team's records. The set-up replaces two
// global service tables, so that the clipboard reads its input from a test variable and a timeout
// granted by the rules opens it. The tests then advance through Frame, which steps gameplay before
// the clipboard, so a change in the rules can reach the clipboard within the same frame.
// Possession and the user's player are set before the clipboard starts, and the tables are put
// back once it has stopped.
constexpr float kDt = 1.0f / 60.0f;
// At namespace scope because the input lambda captures nothing. It is non-zero only during a
// Frame's clipboard call.
uint32_t g_pressed = 0;

class CLIPBOARD_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  // Both service tables are saved before anything changes them. The clipboard's is edited in place
  // through a reference, while the rules' is edited as a copy and takes effect only with
  // Rules_SetFlowServices.
  void SetUp() override {
    GAME_START_TEST::SetUp();
    saved_services_ = Overlay_GetClipboardServices();
    saved_flow_ = Rules_GetFlowServices();
    OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
    // Starts from a default table, so no entry set by an earlier user of the global table carries
    // over into these tests.
    s = OVERLAY_CLIPBOARD_SERVICES{};
    s.Online_GetInputPressed = [](int32_t c) { return c == 0 ? g_pressed : 0u; };
    // Answers 1 for controller 0, the one in use, and 0 for the rest.
    s.Online_IsControllerSlotFree = [](int32_t c) { return c == 0 ? 1 : 0; };
    // Does nothing, as these tests put no scene into a running UI system.
    s.VelkoMenu_UpdateSceneElements = [](uint32_t, uint32_t) {};
    Overlay_FillClipboardRulesCalls(&s);
    // Copied from the saved table so that the entries not replaced below keep their values.
    RULES_FLOW_SERVICES flow = saved_flow_;
    flow.Overlay_IsTimeoutMenuGame = &Overlay_IsTimeoutMenuGame;
    // Opens the clipboard inside the rules' own call, which is why the tests can expect
    // CLIPBOARD_OPEN straight after Rules_CallTimeout.
    flow.Presentation_PostTimeoutEvent = [](TEAM_GAME_RECORD* team, int32_t) { Overlay_OpenClipboardForTimeout(team); };
    Rules_SetFlowServices(&flow);
    GameMode_SetUserSide(0, 1);
    offence_ = StartLivePossession(11);
    guard_ = Slot(offence_, 1);
    Actor_AssignToUser(guard_, 0);
    Overlay_StartCoachsClipboard();
    // One input frame of zero length and no press, so the clipboard has run once before a test's
    // first Frame.
    Overlay_ClipboardInputFrame(0.0f);
  }
  void TearDown() override {
    // Stopped first, while the services it was started with are still in place.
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
    // Cleared so that a press lasts one frame; holding a button takes repeated Frame calls.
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
  // 3 s is 180 frames, and the tolerance of two frames accepts about 178 to 182. The loop's cap of
  // 600 frames is 10 s, so a menu that stays open fails here and doesn't hang.
  EXPECT_NEAR(static_cast<float>(frames) * kDt, 3.0f, 2.0f * kDt) << "the 3 s idle time-out";
  // The requests count from 0 and the court slots from 1, so slot 1 is entry 0.
  EXPECT_EQ(record->requested[0], chosen) << "queued for court slot 1, the point guard's";
  EXPECT_NE(record->substitution_flags & TEAM_COACH_SUB_REQUEST, 0u) << "the substitutions pending";
  EXPECT_EQ(Overlay_IsControllerOnBoard(0), 0);
}

TEST_F(CLIPBOARD_MATCH, ACalledTimeoutOpensTheClipboardAndItClosesWhenTheRulesTimeoutEnds) {
  // A reference, so the later check sees the charge; the count of full timeouts below is a copy to
  // compare with.
  int32_t& short_left = offence_->court_side->timeouts[1];
  const int32_t full_before = offence_->court_side->timeouts[0];
  short_left = 1;
  ASSERT_EQ(Rules_CallTimeout(offence_, 0, 0), 1);
  EXPECT_EQ(Overlay_GetClipboardState(), CLIPBOARD_OPEN);
  EXPECT_EQ(short_left, 0) << "charged once, by the clipboard";
  EXPECT_EQ(offence_->court_side->timeouts[0], full_before);
  // -1 stands for not seen yet; each of these is written once, at the first frame that meets its
  // condition.
  int32_t frames = 0, assigned_at = -1, owner = -1, rules_end = -1, closed_at = -1;
  while (frames < 3000 && closed_at < 0) {
    Frame();
    ++frames;
    if (assigned_at < 0 && Overlay_IsPanelSlotEngaged(10)) {
      assigned_at = frames;
      // Read on the frame the panel is first engaged, since it is no longer engaged once the
      // clipboard has closed.
      owner = Overlay_GetClipboardPanel(10)->owner;
    }
    // Leaving state 17 counts as the end of the rules' timeout. This is tested before the
    // clipboard's state in the same pass, so both can record the same frame number.
    if (rules_end < 0 && GameType_GetCurrentStateId() != 17) rules_end = frames;
    if (Overlay_GetClipboardState() == CLIPBOARD_LIVE) closed_at = frames;
  }
  EXPECT_NEAR(static_cast<float>(rules_end) * kDt, RULES_TIMEOUT_SHORT, 0.5f) << "the rules' short timeout";
  EXPECT_EQ(closed_at, rules_end) << "the clipboard closes in the frame the rules' timeout ends";
  // 0.5 s is 30 frames, give or take two.
  EXPECT_NEAR(static_cast<float>(assigned_at) * kDt, 0.5f, 2.0f * kDt) << "the user's panel after 0.5 s";
  EXPECT_EQ(owner, 0) << "the only home controller gets the substitutions panel";
  EXPECT_EQ(Overlay_IsPanelSlotEngaged(10), 0);
}

// A user drives the open clipboard with his controller's inputs: four page
// inputs from the substitutions panel reach the coach settings, two row
// inputs its setting 2, ten frames of the column input raise it by one
// each at 60 frames per second; the bar and the row's name follow, and
// backing out closes the clipboard with no inbound plan.
TEST_F(CLIPBOARD_MATCH, TheHomeUserRaisesASettingFromTheOpenClipboardAndTheSceneAndTextsFollow) {
  // Gives the clipboard the same frame length as the match; the expected raise of one per input
  // frame holds for 60 frames per second.
  Overlay_GetClipboardServices().Main_GetFrameTime = [] { return kDt; };
  // A copy of the whole settings record, written back at the end because the test changes the
  // global one.
  const CoachSettings saved = *GameType_GetCoachSettings();
  // A known start: 40 should put the bar at 0.4 of its travel, and ten steps later 50 should put
  // it at 0.5.
  GameType_SetCoachSetting(0, 2, 40);
  Rules_ClearInboundPlan();
  Overlay_LinkClipboardTextHandler();
  text_token_fixture::RECORDING_TEXTS texts;
  texts.Bind({{0xC0BC34CCu, 0}});
  KZHEAPINTERFACE* heap = UiTest_EnsureUiHeap();
  // Builds a bare element with its own empty value database, both from the UI heap. The parent
  // link is stored as a window offset and not as a pointer, so the scene has to exist before its
  // children.
  auto element = [heap](uint32_t name, KZUIELEMENT* parent) {
    auto* values = new (heap->Alloc(sizeof(KZUIDYNAMICDATABASE), 16, 4, 0x7E57, __LINE__)) KZUIDYNAMICDATABASE();
    auto* e = static_cast<KZUIELEMENT*>(heap->Alloc(sizeof(KZUIELEMENT), 16, 4, 0x7E57, __LINE__));
    *e = KZUIELEMENT{};
    e->name = name;
    e->database = reinterpret_cast<KZUIELEMENTVALUEDATABASE*>(values);
    if (parent) e->parent = Window_ToOffset(parent);
    return e;
  };
  KZUIELEMENT* scene = element(CLIPBOARD_SCENE, nullptr);
  KZUIELEMENT* bar = element(Util_HashNameConst("CB1_SettingBar2"), scene);
  KZUIELEMENT* name = element(0x51u, scene);
  // These two values tell the text handler which side and which row the name element stands for.
  const UI_VALUE home = UI_VALUE::Hash(CLIPBOARD_SIDE_HOME), line = UI_VALUE::Int(2);
  UiElement_Database(name)->SetValue(CLIPBOARD_VALUE_SIDE, &home);
  UiElement_Database(name)->SetValue(CLIPBOARD_VALUE_LINE, &line);
  // Resolving the material is what writes the scene time into the bar's database, so it must come
  // before the read. A refusal returns the initial -1, which the last check uses to tell that the
  // clipboard has closed.
  auto bar_time = [&] {
    GFX_SCENE_NODE drawn{};
    float t = -1.0f;
    if (!Overlay_ResolveClipboardMaterial(&drawn, scene, bar)) return t;
    KZUIDATABASE::GetFloat(UiElement_Database(bar), CLIPBOARD_VALUE_SCENE_TIME, &t);
    return t;
  };
  // The token is expanded for whichever element is current, so the name element is made current
  // first and cleared afterwards.
  auto setting_name = [&] {
    VelkoMenu_SetCurrentElement(CLIPBOARD_TEXT_SCENE, name);
    KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
    FORMAT_ARGUMENT entry{&head, &Util_ExpandParameterToken};
    FORMAT_ARGUMENT_LIST list{0, 1, &entry};
    std::u16string text = text_token_fixture::Written(
        [&](KZSTRINGBUFFER* p) { p->Format(u"{0:COACHS_CLIPBOARD:TIMEOUT:COACH_SETTINGS:NAME}", &list); });
    VelkoMenu_ClearCurrentElement();
    return text;
  };

  offence_->court_side->timeouts[1] = 1;
  ASSERT_EQ(Rules_CallTimeout(offence_, 0, 0), 1);
  ASSERT_EQ(Overlay_GetClipboardState(), CLIPBOARD_OPEN);
  // 40 frames are about 0.67 s, past the 0.5 s after which the user's panel is handed out.
  for (int32_t i = 0; i < 40; ++i) Frame();
  ASSERT_EQ(Overlay_IsPanelSlotEngaged(10), 1);
  EXPECT_EQ(setting_name(), u"") << "the coach settings are not up yet";
  for (int32_t i = 0; i < 4; ++i) Frame(0x200u);
  ASSERT_EQ(Overlay_IsPanelSlotEngaged(6), 1) << "10 -> 12 -> 0 -> 2 -> 6";
  Frame(0x800u);
  Frame(0x800u);
  EXPECT_EQ(setting_name(), text_token_fixture::Rec(0xC0BC34CCu)) << "row 2's name";
  EXPECT_FLOAT_EQ(bar_time(), CLIPBOARD_BAR_START + (CLIPBOARD_BAR_END - CLIPBOARD_BAR_START) * 0.4f);
  for (int32_t i = 0; i < 10; ++i) Frame(0x1000u);
  EXPECT_EQ(GameType_GetCoachSetting(0, 2), 50) << "ten presses at 60 frames per second";
  EXPECT_EQ(Overlay_HaveSideCoachSettingsChanged(0), 1);
  EXPECT_FLOAT_EQ(bar_time(), CLIPBOARD_BAR_START + (CLIPBOARD_BAR_END - CLIPBOARD_BAR_START) * 0.5f);
  Frame(0x8u);
  EXPECT_EQ(Overlay_GetClipboardState(), CLIPBOARD_LIVE) << "backing out of the last panel closes";
  EXPECT_EQ(Rules_GetInboundPlan(), nullptr) << "no picks: no plan";
  EXPECT_EQ(bar_time(), -1.0f) << "closed: the scene's materials are not the clipboard's";
  Overlay_UnlinkClipboardTextHandler();
  *GameType_GetCoachSettings() = saved;
}

// The home user pages from the substitutions panel to the inbounding
// panel, picks his slot-3 player to inbound, his slot-2 player to receive
// and the play of row 1; when the rules' timeout ends the clipboard hands
// the plan over and the restart's throw-in is the plan's.
TEST_F(CLIPBOARD_MATCH, AnInboundPlanChosenOnTheClipboardIsTheRestartsThrowIn) {
  // Drops any earlier plan, so one found after the close comes from these picks.
  Rules_ClearInboundPlan();
  offence_->court_side->timeouts[1] = 1;
  ASSERT_EQ(Rules_CallTimeout(offence_, 0, 0), 1);
  for (int32_t i = 0; i < 40; ++i) Frame();
  ASSERT_EQ(Overlay_IsPanelSlotEngaged(10), 1);
  Frame(0x200u);
  ASSERT_EQ(Overlay_IsPanelSlotEngaged(12), 1) << "10 -> 12";
  // The row carries over between columns. Two steps down from row 0 give row 2, one step up in the
  // next column gives row 1, and the plays column is entered still on row 1. Rows count from 0, so
  // row 2 is court slot 3 and row 1 is slot 2.
  const uint32_t picks[] = {0x800u, 0x800u, 0x4u,  // row 2 of the inbounder column
                            0x1000u, 0x400u, 0x4u,  // row 1 of the receiver column
                            0x1000u, 0x4u};         // row 1 of the plays
  for (uint32_t p : picks) Frame(p);
  EXPECT_EQ(Overlay_GetInboundPick(0, 0), 2);
  EXPECT_EQ(Overlay_GetInboundPick(0, 1), 1);
  EXPECT_EQ(Overlay_GetInboundPick(0, 2), 1);
  int32_t frames = 0;
  while (Overlay_GetClipboardState() != CLIPBOARD_LIVE && frames < 3000) Frame(), ++frames;
  const RULES_INBOUND_PLAN* plan = Rules_GetInboundPlan();
  ASSERT_NE(plan, nullptr) << "the close hands the complete plan over";
  EXPECT_EQ(plan->team, offence_);
  // The 3 shifted by 26 and the 2 shifted by 20 match the court slots picked to inbound and to
  // receive.
  EXPECT_EQ(Rules_GetInboundPlanWord(plan), 9u | 2u << 20 | 3u << 26);
  bool taken = false, live = false;
  for (frames = 0; frames < 60 * 20 && !live; ++frames) {
    Frame();
    // The plan disappearing marks the frame in which the throw-in took it; the flag makes the
    // checks run once, in that frame.
    if (!taken && !Rules_GetInboundPlan()) {
      taken = true;
      EXPECT_EQ(GameType_GetCurrentStateId(), 8) << "taken by the throw-in";
      EXPECT_EQ(Actor_GetInboundSetup()->inbounder, Slot(offence_, 3));
      EXPECT_EQ(Actor_GetInboundSetup()->receiver, Slot(offence_, 2));
      EXPECT_EQ(Rules_GetState()->inbounder, Slot(offence_, 3));
    }
    // Reaching state 10 counts as the ball being live again; the loop gives up after 20 s of
    // frames.
    live = GameType_GetCurrentStateId() == 10;
  }
  EXPECT_TRUE(taken);
  EXPECT_TRUE(live) << "the throw-in was never made";
}

}  // namespace clipboard_match_test
