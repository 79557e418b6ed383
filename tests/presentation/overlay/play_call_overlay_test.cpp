// The play-call overlay's binding lists over a started match in live play:
// what each row prints or shows for the home side by play mode, category,
// a focused call and career mode, through a text that records what it was
// asked to print.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/font/text.h"
#include "engine/text/format.h"
#include "presentation/overlay/clipboard/play_calls.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/schedule/schedule.h"
#include "league/game_mode/settings/user_setup.h"
#include "presentation/overlay/clipboard/clipboard_panels.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/play_call_overlay.h"
#include "presentation/overlay/overlay_setups.h"
#include "render/scene/scene_records.h"
#include "tests/support/match_fixture.h"
#include "ui/layout/layout.h"

namespace play_call_overlay_test {

// A text that keeps the ids it prints and their first argument values.
class RECORDING_TEXT final : public KZTEXT {
 public:
  // Pushes one entry to each vector per call, an empty one when there are no arguments, so
  // values[i] belongs to printed[i]. Only the first 32 bits of each argument are kept, so a
  // pointer argument shows up as its low half.
  void PrintTextArgs(uint32_t text_id, FORMAT_ARGUMENT_LIST** arguments) override {
    printed.push_back(text_id);
    std::vector<uint32_t> args;
    for (int32_t i = 0; arguments && *arguments && i < (*arguments)->count; ++i)
      args.push_back(*static_cast<const uint32_t*>((*arguments)->entries[i].value));
    values.push_back(args);
  }
  std::vector<uint32_t> printed;
  std::vector<std::vector<uint32_t>> values;
};

class PLAY_CALL : public match_fixture::MATCH_TEST {
 protected:
  // The services are copied before they are cleared, and the test's own go in before the clipboard
  // starts, so its start and first update already run on them.
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    saved_ = Overlay_GetClipboardServices();
    OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
    s = OVERLAY_CLIPBOARD_SERVICES{};
    s.VelkoMenu_UpdateSceneElements = [](uint32_t, uint32_t) {};
    // Packs the arguments into the play id so that a test can tell where it came from: side 0,
    // mode 0, category 3, slot 0 gives 0x1031. The 1 added to the slot and side keeps the id from
    // being 0.
    s.PlayBook_GetPlay = [](int32_t side, int32_t mode, int32_t category, int32_t slot) {
      return static_cast<uint32_t>(0x1000 * (side + 1) + 0x100 * mode + 0x10 * category + slot + 1);
    };
    // These ids start with 9, which no id from the playbook above does for sides 0 and 1: court
    // slot 3, play 2 gives 0x9032. Without a player the answer is 0, no play.
    s.PlayBook_GetPlayerPlay = [](int32_t, const PLAYERDATA* p, int32_t court_slot, int32_t i) {
      return p ? static_cast<uint32_t>(0x9000 + 0x10 * court_slot + i) : 0u;
    };
    // Play ids here stay below 0x10000, so this only sets the top byte: 0x9032 becomes 0xAB009032.
    // A row that printed the bare id in place of the name's text would fail.
    s.GameType_GetPlayNameText = [](uint32_t play) { return play ^ 0xAB000000u; };
    Overlay_StartCoachsClipboard();
    Overlay_UpdateClipboard(0.0f);
    GameType_SetState(10);  // live play
  }
  // The clipboard is stopped while the test's services are still in place; the saved ones return
  // after that, and the match is torn down last.
  void TearDown() override {
    Overlay_SetFocusedPlay(0, nullptr);
    Overlay_StopCoachsClipboard();
    Overlay_GetClipboardServices() = saved_;
    GameMode_SetLeagueMode(0);
    MATCH_TEST::TearDown();
  }
  // Side 0 is home. Both pointers are set together so that one team is never on both ends.
  static void Offence(int32_t side) {
    Rules_GetState()->offence = side == 0 ? Home() : Away();
    Rules_GetState()->defence = side == 0 ? Away() : Home();
  }
  // Sets the category directly, without going through input. The cast is unchecked: panel 4 has to
  // be the play-call panel, and the clipboard has to be started.
  static void Category(int32_t c) { static_cast<CoachsClipboardPanel_PlayCall*>(Overlay_GetClipboardPanel(4))->category = c; }
  // Finds a row by the hash of its part name, or gives -1. Print uses the result as an index
  // straight away, so it may only be given names that are in the list.
  static int32_t TextRow(const char* name) {
    const VELKO_LAYOUT_BINDINGS* b = Overlay_GetPlayCallBindings();
    for (int32_t i = 0; i < b->text_count; ++i)
      if (b->texts[i].part_hash == Util_HashNameConst(name)) return i;
    return -1;
  }
  // The same search over the node rows, with the same condition for Shown.
  static int32_t NodeRow(const char* name) {
    const VELKO_LAYOUT_BINDINGS* b = Overlay_GetPlayCallBindings();
    for (int32_t i = 0; i < b->node_count; ++i)
      if (b->nodes[i].node_hash == Util_HashNameConst(name)) return i;
    return -1;
  }
  // What the text row prints: its ids (and arguments in values).
  static RECORDING_TEXT* Print(const char* name, RECORDING_TEXT* text) {
    // Calls the row's callback with a context holding just the row's parameter and the recording
    // text, so the row is tested without drawing a layout.
    const VELKO_TEXT_BINDING& row = Overlay_GetPlayCallBindings()->texts[TextRow(name)];
    MENU_ELEMENT_CONTEXT c{};
    c.parameter = row.parameter;
    c.text = text;
    row.callback(&c);
    return text;
  }
  static uint32_t Shown(const char* name) {
    const VELKO_NODE_BINDING& row = Overlay_GetPlayCallBindings()->nodes[NodeRow(name)];
    GFX_SCENE_NODE node{};
    // 5 is neither hidden (0) nor shown (~0), so a callback that leaves the node alone is told
    // apart from one that decides.
    node.pass_mask = 5u;
    MENU_ELEMENT_CONTEXT c{};
    c.parameter = row.parameter;
    c.node = &node;
    row.callback(&c);
    return node.pass_mask;
  }
  OVERLAY_CLIPBOARD_SERVICES saved_;
};

TEST_F(PLAY_CALL, TheListsAreTheOverlaysAndNameTheHomeSide) {
  // The setup found by the element's id must be the very same list, not an equal copy, as the
  // helpers above read it through the other call.
  const VELKO_LAYOUT_BINDINGS* b = Overlay_FindLayoutSetup(PLAY_CALL_ELEMENT);
  ASSERT_EQ(b, Overlay_GetPlayCallBindings());
  EXPECT_EQ(b->text_count, 21);
  EXPECT_EQ(b->node_count, 9);
  EXPECT_EQ(b->item_count, 2);
  EXPECT_EQ(b->items[0].item_hash, PLAY_CALL_OFFENSE);
  EXPECT_EQ(b->items[1].item_hash, PLAY_CALL_DEFENSE);
  for (int32_t i = 0; i < b->text_count; ++i) {
    // Each parameter points to an int32_t; text rows carry 0 or 4, node rows only 0.
    const int32_t side = *static_cast<const int32_t*>(b->texts[i].parameter);
    EXPECT_TRUE(side == 0 || side == 4) << Overlay_GetPlayCallTextName(i);
  }
  for (int32_t i = 0; i < b->node_count; ++i) EXPECT_EQ(*static_cast<const int32_t*>(b->nodes[i].parameter), 0);
}

TEST_F(PLAY_CALL, DefendingTheDefenceTabsAndTheirMarkerShowAndTheOffenceHides) {
  Offence(1);  // mode 3 for the home side
  // Both tabs print in either category and only the colour tells the chosen one, while the marker
  // of the other tab is hidden. With category 1, marker 0 gives 0 and marker 1 gives ~0.
  for (int32_t category : {0, 1}) {
    Category(category);
    for (int32_t k = 0; k < 2; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "PC_DefenseMarker%d", k);
      EXPECT_EQ(Shown(name), k == category ? ~0u : 0u) << category << " " << k;
      std::snprintf(name, sizeof name, "PC_DefenseTab%d", k);
      // A fresh text for each row, so the size of 1 counts this row's prints alone.
      RECORDING_TEXT text;
      Print(name, &text);
      ASSERT_EQ(text.printed.size(), 1u);
      EXPECT_EQ(text.printed[0], k == 0 ? 0xC21BEBF1u : 0xDDB90A12u);
      EXPECT_EQ(text.colour, k == category ? PLAY_CALL_SELECTED_COLOUR : 0xFFFFFFFFu);
    }
    EXPECT_EQ(Shown("PC_OffenseMarker0"), 0u);
  }
  RECORDING_TEXT tab;
  Offence(0);
  EXPECT_TRUE(Print("PC_DefenseTab0", &tab)->printed.empty()) << "on offence the defence tabs print nothing";
}

TEST_F(PLAY_CALL, ModeZeroCategoryThreeListsThePlaysOfThePlayerAtCourtSlotThree) {
  Offence(0);
  Category(3);
  // Looked up through the court slot, as the player row is compared by address further down.
  const PLAYERDATA* third = Actor_GetPlayerRow(Slot(Home(), 3));
  for (int32_t k = 0; k < 4; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "PC_PlaySlot%d", k);
    RECORDING_TEXT text;
    Print(name, &text);
    ASSERT_EQ(text.printed.size(), 1u) << k;
    EXPECT_EQ(text.printed[0], 0x0F6420EAu);
    const uint32_t labels[4] = {0x1BAA8A50u, 0x0D23769Cu, 0x46708BA0u, 0xBAC71F70u};
    // Each row prints one format text with two arguments: the play's name text and the label of
    // slot k.
    EXPECT_EQ(text.values[0], (std::vector<uint32_t>{Overlay_GetPlayFor(0, 0, 3, k) ^ 0xAB000000u, labels[k]}));
  }
  // The rows above are compared with Overlay_GetPlayFor itself, which would agree whichever source
  // it used. The leading 9 proves the player's plays were asked; the playbook's id for the home
  // side would start with 1.
  EXPECT_EQ(Overlay_GetPlayFor(0, 0, 3, 0) & 0xF000u, 0x9000u) << "the player's own plays";
  RECORDING_TEXT player;
  Print("PC_CategoryPlayer", &player);
  ASSERT_EQ(player.printed.size(), 1u);
  EXPECT_EQ(player.printed[0], 0x2BA90FDCu);
  // The recorder keeps 32 bits, so the expected pointer is cut to its low half as well.
  EXPECT_EQ(player.values[0][0], static_cast<uint32_t>(reinterpret_cast<uintptr_t>(third)))
      << "the category player is the one at court slot 3";
  RECORDING_TEXT none;
  // The row exists but has nothing to print in this category.
  EXPECT_TRUE(Print("PC_PlaySlot5", &none)->printed.empty());
}

TEST_F(PLAY_CALL, AFocusedCallHushesTheOffenceTabsAndMarkersAndSlotFourPrintsTheHolderHint) {
  Offence(0);
  Category(2);
  // Both are shown before the focus is set, so the zeros that follow come from the focused call
  // and not from the mode or category.
  EXPECT_EQ(Shown("PC_Marker"), ~0u);
  EXPECT_EQ(Shown("PC_OffenseMarker2"), ~0u);
  Overlay_SetFocusedPlay(1, Actor_GetPlayerRow(Slot(Home(), 2)));
  EXPECT_EQ(Shown("PC_Marker"), 0u);
  EXPECT_EQ(Shown("PC_OffenseMarker2"), 0u);
  RECORDING_TEXT tab, hint, focus;
  EXPECT_TRUE(Print("PC_OffenseTab2", &tab)->printed.empty());
  EXPECT_TRUE(Print("PC_FocusHintA", &focus)->printed.empty());
  Print("PC_PlaySlot4", &hint);
  ASSERT_EQ(hint.printed.size(), 1u);
  // The match decides who holds the ball, perhaps nobody, so the expected hint is worked out from
  // the rules state: one text if the holder stands at the focused player's court slot 2, the other
  // if not.
  const GAME_ACTOR* holder = Rules_GetBallHolder();
  EXPECT_EQ(hint.printed[0], holder && Actor_GetCourtSlot(holder) == 2 ? 0x93C5C7B6u : 0x80EA000Fu);
}

TEST_F(PLAY_CALL, CareerStageTwoHidesTheOffenceTabsAndPrintsTheCareerHint) {
  Offence(0);
  // Read before mode 3 is entered, so that the end of the test frees only a schedule that its own
  // mode change brought in.
  const int32_t had_schedule = RosterData_HasSchedule();
  GameMode_SetLeagueMode(3);
  GameMode_SetCareerStage(2);
  RECORDING_TEXT tab, hint;
  EXPECT_TRUE(Print("PC_OffenseTab0", &tab)->printed.empty());
  Print("PC_CareerHint", &hint);
  EXPECT_EQ(hint.printed, std::vector<uint32_t>{0x8359A6BBu});
  EXPECT_EQ(Shown("PC_OffenseMarker0"), 0u);
  // TearDown resets the league mode but not the career stage, so the stage has to be put back
  // here.
  GameMode_SetCareerStage(0);
  GameMode_SetLeagueMode(0);
  // The career mode's entry installs the league schedule; the next test
  // starts without it.
  if (!had_schedule && RosterData_HasSchedule()) RosterData_FreeSchedule(nullptr);
}

}  // namespace play_call_overlay_test
