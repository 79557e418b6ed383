// The clipboard's scene bindings and text tokens over a started match with
// an open clipboard: the binding table's layout, the material listener's
// gates and cache, the element callbacks' edge cases (energy blink, the
// highlight and bar times, single-side rows) and the tokens the clipboard's
// texts expand (the timeout clock, the tabs, the inbound play names, the
// quick-menu prompts), read back through a recording string table.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "engine/memory/window.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/coach/coach_settings.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "presentation/overlay/clipboard/clipboard_panels.h"
#include "presentation/overlay/clipboard/clipboard_rules.h"
#include "presentation/overlay/clipboard/clipboard_scene.h"
#include "presentation/overlay/clipboard/clipboard_text.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/matchups_inbounding.h"
#include "presentation/overlay/clipboard/quick_menus.h"
#include "presentation/overlay/clipboard/substitution_board.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "render/scene/scene_records.h"
#include "tests/support/match_fixture.h"
#include "tests/support/ui_heap_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/menu/ui_current_element.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_parameters.h"

namespace clipboard_scene_test {

using text_token_fixture::Rec;

// The service stubs in SetUp capture nothing, so what they answer lives at namespace scope. SetUp
// sets the time back to 30 s because the clock test leaves another value behind.
float g_time_left = 30.0f;
// One word for each controller 0..9. The Online_IsControllerSlotFree stub answers 1 where the word
// is nonzero, and 0 for a zero word or a controller outside the range.
int32_t g_in_use[10];

// The services and the coach settings are global, so the fixture copies both before it changes
// them and TearDown writes the copies back. Without that, a bar value set by one test would reach
// the next.
class CLIPBOARD_SCENES : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_time_left = 30.0f;
    for (int32_t& u : g_in_use) u = 0;
    g_in_use[0] = 1;
    saved_ = Overlay_GetClipboardServices();
    saved_settings_ = *GameType_GetCoachSettings();
    OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
    // Assigning a fresh value puts every service back to its default before the stubs go in, so a
    // test does not depend on entries that were bound earlier. Both saved copies must be taken
    // before this line.
    s = OVERLAY_CLIPBOARD_SERVICES{};
    s.Online_IsControllerSlotFree = [](int32_t c) { return c >= 0 && c < 10 && g_in_use[c] ? 1 : 0; };
    s.VelkoMenu_UpdateSceneElements = [](uint32_t, uint32_t) {};
    s.Rules_GetTimeoutTimeLeft = [] { return g_time_left; };
    s.Main_GetFrameTime = [] { return 1.0f / 60.0f; };
    // User 0 takes side 1, the home team. With no other user on a side, the clipboard is a
    // single-side one until a test adds somebody.
    GameMode_SetUserSide(0, 1);
    Overlay_StartClipboardModule();
    // A panel ignores Engage until it has been updated once after its reset. This step of zero
    // seconds makes the panels usable without moving any clock.
    Overlay_UpdateClipboard(0.0f);
  }
  // Undoes SetUp from the inside out: the current element and the bound texts go first, then the
  // module stops while the stubs still answer, and the saved settings and services come back
  // before the base class takes the match down.
  void TearDown() override {
    VelkoMenu_ClearCurrentElement();
    texts_.Unbind();
    Overlay_StopClipboardModule();
    *GameType_GetCoachSettings() = saved_settings_;
    Overlay_GetClipboardServices() = saved_;
    GameMode_SetPlayType(0);
    MATCH_TEST::TearDown();
  }
  // Opens for the home side and hands out the panels (controller 0 takes
  // the home substitutions panel).
  static void OpenAndAssign() {
    // The zero-based team 0 is the home side here, while GameMode_SetUserSide counts the same side
    // as 1.
    Overlay_OpenClipboard(0, CLIPBOARD_TIMEOUT_SHORT, 0, 0);
    // The panels are handed out half a second after the opening. Four steps of 0.2 s make 0.8 s,
    // well past it and far short of the 30 s the timeout stub reports, so the clipboard stays
    // open.
    for (int32_t i = 0; i < 4; ++i) Overlay_UpdateClipboard(0.2f);
    // A fatal assertion in a helper ends just the helper. The calling test goes on, so a failure
    // here is usually followed by others that come from it.
    ASSERT_EQ(Overlay_IsPanelSlotEngaged(10), 1);
  }
  // Builds a bare element on the UI heap with an empty value database of its own. The database is
  // constructed in place because SetValue needs a live object. With a parent given, the new
  // element becomes the first child, so siblings stand in reverse order of creation.
  KZUIELEMENT* Element(uint32_t name, KZUIELEMENT* parent = nullptr) {
    void* memory = heap_->Alloc(sizeof(KZUIDYNAMICDATABASE), 16, 4, 0x7E57, __LINE__);
    auto* values = new (memory) KZUIDYNAMICDATABASE();
    auto* e = static_cast<KZUIELEMENT*>(heap_->Alloc(sizeof(KZUIELEMENT), 16, 4, 0x7E57, __LINE__));
    *e = KZUIELEMENT{};
    e->name = name;
    e->database = reinterpret_cast<KZUIELEMENTVALUEDATABASE*>(values);
    if (parent) {
      // Links between elements are stored as window offsets, not as raw pointers. The old first
      // child must be saved in next_sibling before first_child is overwritten, or the earlier
      // children would drop out of the list.
      e->parent = Window_ToOffset(parent);
      e->next_sibling = parent->first_child;
      parent->first_child = Window_ToOffset(e);
    }
    return e;
  }
  static void SetInt(KZUIELEMENT* e, uint32_t key, int32_t v) {
    const UI_VALUE value = UI_VALUE::Int(v);
    UiElement_Database(e)->SetValue(key, &value);
  }
  static void SetHash(KZUIELEMENT* e, uint32_t key, uint32_t v) {
    const UI_VALUE value = UI_VALUE::Hash(v);
    UiElement_Database(e)->SetValue(key, &value);
  }
  static float GetFloat(KZUIELEMENT* e, uint32_t key) {
    // The start value comes back unchanged when the element holds no such key, so a callback that
    // wrote nothing shows up as -1.
    float v = -1.0f;
    KZUIDATABASE::GetFloat(UiElement_Database(e), key, &v);
    return v;
  }
  static int32_t GetInt(KZUIELEMENT* e, uint32_t key) {
    // The listener caches -1 for a name that is in no row, so the value for an absent key has to
    // differ: -99 means no lookup was stored at all.
    int32_t v = -99;
    KZUIDATABASE::GetInt(UiElement_Database(e), key, &v);
    return v;
  }
  // The row's callback run on a fresh drawn element; its visibility word.
  static uint32_t Draw(int32_t row, KZUIELEMENT* item = nullptr) {
    // Runs the callback the way the listener would, with the row's own arguments, but without the
    // listener's gates and cache. The row is used as an index unchecked, so it must be a valid
    // one; RowOf gives -1 for an unknown name.
    GFX_SCENE_NODE drawn{};
    // The callbacks tested here answer 0 for hidden and all bits for shown. Starting from 5, which
    // is neither, exposes a callback that leaves the word alone.
    drawn.pass_mask = 0x5u;
    drawn.flags = 1u;
    const CLIPBOARD_BINDING_ROW& r = Overlay_GetClipboardBindingTable()[row];
    r.callback(&drawn, item, r.args);
    return drawn.pass_mask;
  }
  static int32_t RowOf(const char* name) { return Overlay_FindClipboardBindingRow(Util_HashNameConst(name)); }
  // The text a token of the clipboard's namespace writes for the element.
  static std::u16string Expand(KZUIELEMENT* element, const std::u16string& rest) {
    // The token handler takes its side, line, column and index from the current element, so this
    // must be set before formatting. It stays set after the call, until the next Expand or
    // TearDown.
    VelkoMenu_SetCurrentElement(CLIPBOARD_TEXT_SCENE, element);
    // The square brackets are plain text around the token. A token that expands to nothing
    // therefore reads as "[]", which tells an empty answer from a format that was never written.
    const std::u16string format = u"[{0:COACHS_CLIPBOARD:" + rest + u"}]";
    KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
    // The argument carries the address of the local list head together with the function that
    // expands tokens against it. Both live on this frame, which is enough because the formatting
    // is done before the function returns.
    FORMAT_ARGUMENT entry{&head, &Util_ExpandParameterToken};
    FORMAT_ARGUMENT_LIST list{0, 1, &entry};
    return text_token_fixture::Written([&](KZSTRINGBUFFER* p) { p->Format(format.c_str(), &list); });
  }

  // The initializer runs while the fixture is constructed, so the UI heap exists before SetUp and
  // before the first Element call.
  KZHEAPINTERFACE* heap_ = UiTest_EnsureUiHeap();
  text_token_fixture::RECORDING_TEXTS texts_;
  OVERLAY_CLIPBOARD_SERVICES saved_;
  CoachSettings saved_settings_;
};

// ---- the table and the listener

TEST_F(CLIPBOARD_SCENES, TheTableHolds386RowsInFiveLayoutGroupsThenTwoEnergyGroups) {
  const CLIPBOARD_BINDING_ROW* t = Overlay_GetClipboardBindingTable();
  // The count runs until a row has no name. The bound of 400 ends the loop even if the table never
  // reports its end.
  int32_t rows = 0;
  while (rows < 400 && Overlay_GetClipboardBindingName(rows)) ++rows;
  EXPECT_EQ(rows, CLIPBOARD_BINDING_ROWS);
  // The first group has 68 rows and the other four have 67, so the groups end at 68 + 4 * 67 =
  // 336. The two energy groups add 25 rows each, which gives 386.
  const int32_t group_start[5] = {0, 68, 135, 202, 269};
  // The side argument of each group's first row: 0 is home, 1 is away, and 2 is settled when the
  // row is drawn, as the side-two test shows.
  const int32_t sides[5] = {1, 0, 2, 1, 0};
  for (int32_t g = 0; g < 5; ++g) {
    EXPECT_EQ(t[group_start[g]].callback, &Overlay_ShowBoardViewMarker) << "group " << g;
    EXPECT_EQ(t[group_start[g]].args[0], sides[g]) << "group " << g;
    const int32_t end = g < 4 ? group_start[g + 1] : 336;
    EXPECT_EQ(t[end - 1].callback, &Overlay_PlaceInboundHighlight) << "group " << g << " ends with the inbound highlight";
    // The picture row lies behind the marker and blocks of 5, 5, 25, 5 and 5 rows, 46 rows into
    // its group: row 46 in the first group, 114 in the second, 315 in the last. A row added before
    // it moves this offset and the later group starts.
    const int32_t picture = group_start[g] + 1 + 5 + 5 + 25 + 5 + 5;
    EXPECT_EQ(t[picture].callback, &Overlay_BindClipboardTeamPicture);
    EXPECT_EQ(t[picture].args[0], sides[g] == 1 ? 1261 : 1260);
  }
  for (int32_t row = 336; row < 386; ++row) {
    EXPECT_EQ(t[row].callback, &Overlay_ShowEnergySegment);
    EXPECT_EQ(t[row].args[0], row < 361 ? 0 : 1);
  }
  // Looking each name up must lead back to the row it came from. That also proves the names
  // distinct, since two rows with one name would both resolve to the same row and one of them
  // would fail.
  for (int32_t row = 0; row < rows; ++row)
    EXPECT_EQ(Overlay_FindClipboardBindingRow(t[row].name), row) << Overlay_GetClipboardBindingName(row);
  EXPECT_EQ(Overlay_FindClipboardBindingRow(0x12345u), -1);
}

TEST_F(CLIPBOARD_SCENES, AMaterialIsHandledOnlyWhileTheClipboardShowsAndEachItemFindsItsRowOnce) {
  // The listener is given the drawn node, a parent element and the item. The parent hangs under
  // the clipboard's scene element, and that link is what the scene gate depends on.
  KZUIELEMENT* scene = Element(CLIPBOARD_SCENE);
  KZUIELEMENT* node = Element(0x777u, scene);
  KZUIELEMENT* bar = Element(Util_HashNameConst("CB1_SettingBar2"), node);
  KZUIELEMENT* stranger = Element(0x4242u, node);
  GFX_SCENE_NODE drawn{};
  EXPECT_EQ(Overlay_ResolveClipboardMaterial(&drawn, node, bar), 0) << "closed, no menu open";
  EXPECT_EQ(GetInt(bar, CLIPBOARD_ROW_VALUE), -99) << "nothing cached while closed";
  OpenAndAssign();
  // This parent has no link to the clipboard's scene. The item below it carries a valid row name,
  // so the scene is the one thing that can make the listener refuse.
  KZUIELEMENT* elsewhere = Element(0x999u);
  KZUIELEMENT* foreign = Element(Util_HashNameConst("CB1_SettingBar2"), elsewhere);
  EXPECT_EQ(Overlay_ResolveClipboardMaterial(&drawn, elsewhere, foreign), 0) << "another scene";
  ASSERT_EQ(Overlay_ResolveClipboardMaterial(&drawn, node, bar), 1);
  EXPECT_EQ(GetInt(bar, CLIPBOARD_ROW_VALUE), RowOf("CB1_SettingBar2"));
  EXPECT_EQ(GetFloat(bar, CLIPBOARD_VALUE_SCENE_TIME), CLIPBOARD_BAR_START);
  // The element is renamed after its row was cached. Setting 2 at 100 puts a bar at its end time,
  // a value that the row of the new name would not be expected to write, so the next check tells a
  // cached row from a second lookup.
  bar->name = Util_HashNameConst("CB1_InboundHighlight");
  GameType_SetCoachSetting(0, 2, 100);
  ASSERT_EQ(Overlay_ResolveClipboardMaterial(&drawn, node, bar), 1);
  EXPECT_EQ(GetFloat(bar, CLIPBOARD_VALUE_SCENE_TIME), CLIPBOARD_BAR_END) << "the cached row, not the new name";
  EXPECT_EQ(Overlay_ResolveClipboardMaterial(&drawn, node, stranger), 0);
  EXPECT_EQ(GetInt(stranger, CLIPBOARD_ROW_VALUE), -1) << "a name in no row is cached as -1";
}

// ---- the element callbacks

TEST_F(CLIPBOARD_SCENES, EnergySegmentsBelowHalfBlinkFromHalfTheyAreSteady) {
  OpenAndAssign();
  PLAYERDATA* p = Overlay_GetShownPlayer(0, 0);
  ASSERT_NE(p, nullptr);
  PLAYER_GAME_STATE* state = Player_GetGameState(p);
  ASSERT_NE(state, nullptr);
  // Energy 0.49 lights one segment while the blink flag is 1 and none while it is 0. From 0.50 the
  // flag makes no difference: two segments stay lit either way. Energy 0 lights nothing even with
  // the flag set.
  const struct {
    float energy;
    int32_t blink;
    uint32_t lit[5];
  } cases[] = {
      {0.49f, 1, {~0u, 0, 0, 0, 0}}, {0.49f, 0, {0, 0, 0, 0, 0}}, {0.50f, 0, {~0u, ~0u, 0, 0, 0}},
      {0.50f, 1, {~0u, ~0u, 0, 0, 0}}, {0.90f, 0, {~0u, ~0u, ~0u, ~0u, ~0u}}, {0.0f, 1, {0, 0, 0, 0, 0}},
  };
  const int32_t first = RowOf("CB1_Energy00");  // side 0, position 0
  for (const auto& c : cases) {
    state->energy = c.energy;
    // A step of 0.31 s is enough to turn the flag over once. It is taken just where the flag
    // differs from the case, and the assertion below catches a step that failed to turn it.
    if (Overlay_GetBlinkFlag() != c.blink) Overlay_UpdateBlink(0.31f);
    ASSERT_EQ(Overlay_GetBlinkFlag(), c.blink);
    for (int32_t level = 0; level < 5; ++level)
      EXPECT_EQ(Draw(first + level), c.lit[level]) << c.energy << " blink " << c.blink << " level " << level;
  }
  // The kind is written straight into the block without opening a menu, so the test also puts it
  // back by hand below.
  Overlay_GetQuickMenuBlock()->menus[0].kind = QUICK_MENU_CAMERA;
  EXPECT_EQ(Draw(first), 0u) << "hidden under another quick menu of the side";
  Overlay_GetQuickMenuBlock()->menus[0].kind = QUICK_MENU_NONE;
}

TEST_F(CLIPBOARD_SCENES, HighlightsAndBarsFreezeTheirAnimationAtTheirTimes) {
  OpenAndAssign();
  KZUIELEMENT* item = Element(0x1u);
  auto* matchups = Overlay_GetSideMatchupsPanel(0);
  matchups->Engage(0);
  // Engaging a panel highlights row 0, so the row has to be set afterwards or it would be lost.
  matchups->SetRow(3);
  matchups->column = 2;
  Draw(RowOf("CB1_MatchupsHighlight"), item);
  EXPECT_EQ(GetFloat(item, CLIPBOARD_VALUE_SCENE_RATE), 0.0f);
  EXPECT_EQ(GetFloat(item, CLIPBOARD_VALUE_SCENE_END), 196.0f / 60.0f);
  EXPECT_FLOAT_EQ(GetFloat(item, CLIPBOARD_VALUE_SCENE_TIME), 194.0f / 60.0f) << "row 3, column 2";
  // The bar's time runs from frame 241 to frame 360 at 60 frames a second, in proportion to the
  // setting. Value 50 gives 241 + 119 * 0.5 = 300.5 frames, and value 100 gives 360 / 60 = 6 s,
  // which is also the end time.
  const struct {
    int32_t value;
    float time;
  } bars[] = {{50, 241.0f / 60.0f + 119.0f / 60.0f * 0.5f}, {0, 241.0f / 60.0f}, {100, 6.0f}};
  for (const auto& b : bars) {
    GameType_SetCoachSetting(0, 1, b.value);
    Draw(RowOf("CB1_SettingBar1"), item);
    EXPECT_FLOAT_EQ(GetFloat(item, CLIPBOARD_VALUE_SCENE_TIME), b.time) << b.value;
    EXPECT_EQ(GetFloat(item, CLIPBOARD_VALUE_SCENE_END), 6.0f);
  }
  auto* settings = static_cast<CoachsClipboardPanel_HighlightPanel*>(Overlay_GetClipboardPanel(6));
  settings->Engage(0);
  settings->SetRow(4);
  Draw(RowOf("CB1_SettingsHighlight"), item);
  EXPECT_FLOAT_EQ(GetFloat(item, CLIPBOARD_VALUE_SCENE_TIME), 185.0f / 60.0f);
  EXPECT_EQ(Draw(RowOf("CB1_OptionsMarker0")), 0u) << "the options panel is not engaged";
}

TEST_F(CLIPBOARD_SCENES, SideTwoRowsFollowTheUserSideOfASingleSideClipboardElseTheAwaySide) {
  OpenAndAssign();
  ASSERT_EQ(Overlay_IsSingleSideClipboard(), 1);
  // The two sides get different first picks, so the row that lights up tells which side's panel
  // the side-two group has read.
  Overlay_GetSideMatchupsPanel(0)->first_pick = 2;
  Overlay_GetSideMatchupsPanel(1)->first_pick = 4;
  const int32_t side2 = RowOf("CB2_FirstPick0");  // the side-2 group
  EXPECT_EQ(Draw(side2 + 2), ~0u) << "the user's (home) first pick";
  EXPECT_EQ(Draw(side2 + 4), 0u);
  GameMode_SetUserSide(1, 2);  // a second user, away: both sides have users
  // The assignment runs again so that the new user is counted. Until then the clipboard still
  // holds the single-side answer from OpenAndAssign.
  Overlay_AssignClipboardPanels();
  ASSERT_EQ(Overlay_IsSingleSideClipboard(), 0);
  EXPECT_EQ(Draw(side2 + 4), ~0u) << "side 2 stays 2: the away panel";
  EXPECT_EQ(Draw(side2 + 2), 0u);
}

TEST_F(CLIPBOARD_SCENES, AGroupEventShowsTheGroupAndTheChildrenOfTheEngagedPanel) {
  OpenAndAssign();
  KZUIELEMENT* flag = Element(0x830F8A8Cu);
  SetHash(flag, CLIPBOARD_VALUE_SIDE, CLIPBOARD_SIDE_HOME);
  ASSERT_EQ(Overlay_IsSingleSideClipboard(), 1);
  EXPECT_EQ(Overlay_OnClipboardGroupEvent(CLIPBOARD_GROUP_EVENT, flag), 1);
  EXPECT_EQ(GetInt(flag, CLIPBOARD_VALUE_VISIBLE), 1) << "the single-side flag, the home side engaged";
  // This element gets no side value at all, and the event then treats it as belonging to the away
  // side.
  KZUIELEMENT* away = Element(0x830F8A8Cu);
  Overlay_OnClipboardGroupEvent(CLIPBOARD_GROUP_EVENT, away);
  EXPECT_EQ(GetInt(away, CLIPBOARD_VALUE_VISIBLE), 0) << "shown, then hidden: the away side has no engaged panel";
  KZUIELEMENT* wide = Element(0x00564221u);
  SetHash(wide, CLIPBOARD_VALUE_SIDE, CLIPBOARD_SIDE_HOME);
  Overlay_OnClipboardGroupEvent(CLIPBOARD_GROUP_EVENT, wide);
  EXPECT_EQ(GetInt(wide, CLIPBOARD_VALUE_VISIBLE), 0) << "a two-side layout under a single-side clipboard";
  EXPECT_EQ(Overlay_OnClipboardGroupEvent(0x1234u, flag), 0) << "another event is left to others";
  // The group's children are told apart by name. A name tied to a panel shows just while that
  // side's panel is engaged, and a name tied to none shows with the group.
  KZUIELEMENT* group = Element(0x1111u);
  SetHash(group, CLIPBOARD_VALUE_SIDE, CLIPBOARD_SIDE_HOME);
  KZUIELEMENT* subs = Element(0xD26E6319u, group);
  KZUIELEMENT* settings = Element(0x953B7F3Du, group);
  KZUIELEMENT* other = Element(0x5555u, group);
  Overlay_UpdateGroupVisibility(group);
  EXPECT_EQ(GetInt(subs, CLIPBOARD_VALUE_VISIBLE), 1) << "slot 10 engaged";
  EXPECT_EQ(GetInt(settings, CLIPBOARD_VALUE_VISIBLE), 0);
  EXPECT_EQ(GetInt(other, CLIPBOARD_VALUE_VISIBLE), 1);
  // Closing releases the panels, so this second update of the same group finds nothing engaged and
  // has to hide the group element itself.
  Overlay_CloseClipboard();
  Overlay_UpdateGroupVisibility(group);
  EXPECT_EQ(GetInt(group, CLIPBOARD_VALUE_VISIBLE), 0) << "no engaged panel: the group hides";
}

// ---- the text tokens

TEST_F(CLIPBOARD_SCENES, TheTimeoutClockPrintsTensUnitsAndTenthsAndNeverANegativeTime) {
  // Each pair binds a text's hash with the number of arguments it takes. Rec builds the record the
  // string table writes for such a text, so the expected strings hold hashes and arguments instead
  // of wording.
  texts_.Bind({{0x46E9D9BFu, 2}, {0xEE7CAB3Bu, 3}});
  OpenAndAssign();
  KZUIELEMENT* text = Element(0x2u);
  SetHash(text, CLIPBOARD_VALUE_SIDE, CLIPBOARD_SIDE_HOME);
  // Below ten seconds the text with units and tenths is used, from ten the one with tens as well.
  // Digits are cut off, not rounded: 9.96 shows 9 and 9, where rounding would give 10.0. A time
  // slightly below zero shows 0 and 0.
  const struct {
    float left;
    std::u16string shown;
  } cases[] = {
      {9.96f, Rec(0x46E9D9BFu, {u"9", u"9"})},          {12.05f, Rec(0xEE7CAB3Bu, {u"1", u"2", u"0"})},
      {60.0f, Rec(0xEE7CAB3Bu, {u"6", u"0", u"0"})},    {0.0f, Rec(0x46E9D9BFu, {u"0", u"0"})},
      {-0.016f, Rec(0x46E9D9BFu, {u"0", u"0"})},
  };
  for (const auto& c : cases) {
    g_time_left = c.left;
    EXPECT_EQ(Expand(text, u"TIMEOUT:CLOCK"), u"[" + c.shown + u"]") << c.left;
  }
  // Expand would set the clipboard's own text scene, so the formatting is written out here under
  // another scene name. The element is the same one that printed a clock above, which leaves the
  // scene as the sole difference.
  VelkoMenu_SetCurrentElement(0x1u, text);
  EXPECT_EQ(text_token_fixture::Written([&](KZSTRINGBUFFER* p) {
              KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
              FORMAT_ARGUMENT entry{&head, &Util_ExpandParameterToken};
              FORMAT_ARGUMENT_LIST list{0, 1, &entry};
              p->Format(u"[{0:COACHS_CLIPBOARD:TIMEOUT:CLOCK}]", &list);
            }),
            u"[]")
      << "a text of another scene";
}

// The heat check's first column, in the coaching-restricted game only:
// the grade of the user driving the row's player, as its letter.
TEST_F(CLIPBOARD_SCENES, TheHeatChecksGradeColumnGradesTheUserOfTheRowsPlayer) {
  texts_.Bind({{0x78A860F2u, 1}, {"C"_kzhash, 0}});
  Actor_AssignToUser(Slot(Home(), 1), 0);
  KZUIELEMENT* text = Element(0x3u);
  SetHash(text, CLIPBOARD_VALUE_SIDE, CLIPBOARD_SIDE_HOME);
  SetInt(text, CLIPBOARD_VALUE_STAT, 0);
  const uint32_t kept = GameType_GetRuleWord(6);
  // The shift binds tighter than the bitwise or, so this adds bit 3 to the word and keeps the
  // other bits. The old word is written back at the end of the test.
  GameType_SetRuleWord(6, kept | 1u << 3);
  Overlay_GetClipboardServices().Overlay_IsPresentationBlocked = [] { return 1; };
  SetInt(text, CLIPBOARD_VALUE_LINE, 0);
  EXPECT_EQ(Expand(text, u"TIMEOUT:HEAT_CHECK:PLAYER_STAT"), u"[" + Rec(0x78A860F2u, {Rec("C"_kzhash)}) + u"]")
      << "a fresh score of 75 is a C";
  SetInt(text, CLIPBOARD_VALUE_LINE, 1);
  EXPECT_EQ(Expand(text, u"TIMEOUT:HEAT_CHECK:PLAYER_STAT"), u"[]") << "the computer's player has no grade";
  SetInt(text, CLIPBOARD_VALUE_LINE, 0);
  // The rule bit is still set here. With the service entry null the column turns empty, so the
  // rule bit alone is not enough.
  Overlay_GetClipboardServices().Overlay_IsPresentationBlocked = nullptr;
  EXPECT_EQ(Expand(text, u"TIMEOUT:HEAT_CHECK:PLAYER_STAT"), u"[]") << "outside the restricted game";
  GameType_SetRuleWord(6, kept);
}

TEST_F(CLIPBOARD_SCENES, TheTabsAroundSlotSixNameTheRingsNeighbours) {
  texts_.Bind({{0x83CF0EBEu, 0}, {0x5299DE73u, 0}, {0x36692672u, 0}, {0x4BB8B979u, 0}, {0x538A7FA8u, 0}});
  OpenAndAssign();
  // Two steps back on the home side's ring lead from slot 10 over 8 to 6. The slot is asserted
  // before the tabs are read, because their names depend on it.
  Overlay_PreviousClipboardPanel(10, 0);
  Overlay_PreviousClipboardPanel(8, 0);
  int32_t slot = -1;
  ASSERT_EQ(Overlay_GetCurrentPanelSlot(&slot, 0), 1);
  ASSERT_EQ(slot, 6);
  KZUIELEMENT* tab = Element(0x3u);
  SetHash(tab, CLIPBOARD_VALUE_SIDE, CLIPBOARD_SIDE_HOME);
  const uint32_t names[5] = {0x83CF0EBEu, 0x5299DE73u, 0x36692672u, 0x4BB8B979u, 0x538A7FA8u};
  for (int32_t i = 0; i < 5; ++i) {
    SetInt(tab, CLIPBOARD_VALUE_INDEX, i);
    EXPECT_EQ(Expand(tab, u"TIMEOUT:TABS"), u"[" + Rec(names[i]) + u"]") << "index " << i;
  }
  SetInt(tab, CLIPBOARD_VALUE_INDEX, 5);
  EXPECT_EQ(Expand(tab, u"TIMEOUT:TABS"), u"[]");
}

TEST_F(CLIPBOARD_SCENES, AnInboundPlanWithOnePlayerForBothPicksFlagsThePlayNamesOfRowsZeroThreeAndFour) {
  const uint32_t plays[5] = {0x757CB593u, 0x02F77D7Eu, 0xFB014DBAu, 0x93A4A371u, 0x187BDE42u};
  texts_.Bind({{0xD54DBD69u, 1}, {plays[0], 0}, {plays[1], 0}, {plays[2], 0}, {plays[3], 0}, {plays[4], 0},
               {0xED386AD1u, 0}});
  OpenAndAssign();
  auto* panel = Overlay_GetSideInboundingPanel(0);
  // Player 2 is now both inbounder and receiver. In that state the names of plays 0, 3 and 4 come
  // wrapped in the one-argument text, while plays 1 and 2 keep their bare names.
  panel->picks[0] = panel->picks[1] = 2;
  KZUIELEMENT* text = Element(0x4u);
  SetHash(text, CLIPBOARD_VALUE_SIDE, CLIPBOARD_SIDE_HOME);
  SetInt(text, CLIPBOARD_VALUE_COLUMN, 2);
  for (int32_t r = 0; r < 5; ++r) {
    SetInt(text, CLIPBOARD_VALUE_LINE, r);
    const bool flagged = r == 0 || r == 3 || r == 4;
    EXPECT_EQ(Expand(text, u"TIMEOUT:INBOUNDING"), u"[" + (flagged ? Rec(0xD54DBD69u, {Rec(plays[r])}) : Rec(plays[r])) + u"]")
        << "row " << r;
  }
  // Different players end the clash, and the third pick chooses play 4. That row then shows a text
  // of its own instead of the play's name, wrapped or not.
  panel->picks[1] = 3;
  panel->picks[2] = 4;
  SetInt(text, CLIPBOARD_VALUE_LINE, 4);
  EXPECT_EQ(Expand(text, u"TIMEOUT:INBOUNDING"), u"[" + Rec(0xED386AD1u) + u"]") << "the chosen play";
}

TEST_F(CLIPBOARD_SCENES, ADefensiveSetsMenuUnderPlayTypeEightShowsOnlyEntryZerosPrompt) {
  texts_.Bind({{0x5986C015u, 0}, {0xD350E6A3u, 0}, {0x49BC5DC5u, 0}, {0x833398F7u, 2}, {0x7E5E7001u, 0}, {0x7E5E7002u, 0}});
  OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
  // The play ids are 0x500 plus the slot, and the name stub gives 0x500 one name and any other id
  // the second. Entry 0 and entry 1 therefore print different hashes.
  s.PlayBook_GetPlay = [](int32_t, int32_t, int32_t, int32_t slot) { return static_cast<uint32_t>(0x500 + slot); };
  s.GameType_GetPlayNameText = [](uint32_t play) { return play == 0x500u ? 0x7E5E7001u : 0x7E5E7002u; };
  Rules_GetState()->defence = Player_GetTeamGameRecord(0);
  KZUIELEMENT* text = Element(0x5u);
  Overlay_GetQuickMenuBlock()->menus[0].kind = QUICK_MENU_DEFENSIVE_SETS;
  const std::u16string menu = text_token_fixture::TokenName(0xC070E9B2u) + u":HOME:X:";
  // The same entries are read under both play types, so the checks for type 0 show that entry 1
  // has texts of its own and that type 8 is what empties them.
  for (int32_t play_type : {0, 8}) {
    GameMode_SetPlayType(play_type);
    SetInt(text, CLIPBOARD_VALUE_INDEX, 0);
    EXPECT_EQ(Expand(text, menu + u"BUTTON"), u"[" + Rec(0x5986C015u) + u"]") << play_type;
    SetInt(text, CLIPBOARD_VALUE_INDEX, 1);
    EXPECT_EQ(Expand(text, menu + u"BUTTON"), play_type == 8 ? u"[]" : u"[" + Rec(0xD350E6A3u) + u"]") << play_type;
    EXPECT_EQ(Expand(text, menu + u"TEXT"), play_type == 8 ? u"[]" : u"[" + Rec(0x833398F7u, {Rec(0x7E5E7002u), u""}) + u"]")
        << play_type;
    SetInt(text, CLIPBOARD_VALUE_INDEX, 0);
    EXPECT_EQ(Expand(text, menu + u"TEXT"), u"[" + Rec(0x833398F7u, {Rec(0x7E5E7001u), u""}) + u"]") << play_type;
  }
  EXPECT_EQ(Expand(text, menu + u"TITLE"), u"[" + Rec(0x49BC5DC5u) + u"]");
  Overlay_GetQuickMenuBlock()->menus[0].kind = QUICK_MENU_NONE;
  EXPECT_EQ(Expand(text, menu + u"TITLE"), u"[]") << "no menu open: kind 0 has no title";
}

TEST_F(CLIPBOARD_SCENES, TheHandlerIsLinkedWhileTheModuleRuns) {
  EXPECT_EQ(Overlay_IsClipboardTextHandlerLinked(), 1);
  Overlay_StopClipboardModule();
  EXPECT_EQ(Overlay_IsClipboardTextHandlerLinked(), 0);
  Overlay_StartClipboardModule();
  // The module's start has already linked the handler, so this is a second request. If it added a
  // second entry, the single unlink below would leave one behind.
  Overlay_LinkClipboardTextHandler();
  EXPECT_EQ(Overlay_IsClipboardTextHandlerLinked(), 1);
  Overlay_UnlinkClipboardTextHandler();
  EXPECT_EQ(Overlay_IsClipboardTextHandlerLinked(), 0) << "one link, one unlink";
  // Links the handler again so that TearDown stops the module in the state in which a started
  // module normally stands.
  Overlay_LinkClipboardTextHandler();
  EXPECT_EQ(Overlay_GetFixedPlayName(3), 0x0008D73Eu);
  EXPECT_EQ(Overlay_GetFixedPlayName(4), 0u);
}

}  // namespace clipboard_scene_test
