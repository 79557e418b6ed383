// The playbook editor over the small roster's playbook and a play table
// of the writer's plays: the replacement rule by play type and category,
// the row counts, the library and its bad rows, the source step's wrap,
// the chosen-slot flow through the confirm box, and the play diagram's
// loop and mapping.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/ball/plays/play_book.h"
#include "gameplay/ball/plays/play_table.h"
#include "league/roster/history/arena_records.h"
#include "presentation/overlay/menus/play_diagram.h"
#include "presentation/overlay/menus/playbook_editor.h"
#include "tests/league/small_roster_fixture.h"
#include "tests/support/play_table_rows.h"
#include "tools/play/play_data_writer.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"

namespace playbook_editor_test {

// A play of a play type (the flag word's bits 11-15) whose one step moves
// slot 1.
PLAY_WRITER_PLAY Play(uint32_t key, int32_t type) {
  // Builds the smallest play these tests need: start spots, one move and an end. Slot i starts at
  // x = -100 * i, so slot 1 stands at -100, a number the diagram test relies on.
  PLAY_WRITER_PLAY p;
  p.key = key;
  p.flags = PlayWriter_Flags(1, 2, 0, 0, type);
  for (int32_t i = 0; i < PLAY_SLOTS; ++i) p.spots[i][0] = static_cast<int16_t>(-100 * i), p.spots[i][1] = 50;
  PlayWriter_Move(&p.words, 1, 0.0f, {{10, 20}});
  PlayWriter_End(&p.words, 0.0f);
  return p;
}

struct WORLD {
  // The highlighted rows, with index 0 for the playbook's list and index 1 for the library's.
  int32_t row[2] = {0, 0};
  int32_t confirms = 0, answer = 1;
  std::vector<uint32_t> messages;
  std::vector<int32_t> sounds;
};
WORLD world;

// Sets up a play table of twelve known plays, an empty playbook for team 0 and services that
// report to world, and then enters the editor. Tests fill slots behind the editor's back with Put.
class Playbook : public small_roster_fixture::SMALL_ROSTER {
 protected:
  void SetUp() override {
    SMALL_ROSTER::SetUp();
    world = WORLD{};
    // Play types by table index: 0:0 1:1 2:3 3:4 4:6 5:6 6:10 7..11: 2.
    std::vector<PLAY_WRITER_PLAY> plays;
    const int32_t types[12] = {0, 1, 3, 4, 6, 6, 10, 2, 2, 2, 2, 2};
    // Keys run 100, 110, 120 and so on, so table index 4 has key 140. The playbook stores keys
    // while the editor passes handles made from indices, and different numbers keep the two from
    // being confused.
    for (int32_t i = 0; i < 12; ++i) plays.push_back(Play(100 + 10 * i, types[i]));
    ASSERT_NE(PlayTableRows_SetBytes(PlayWriter_Build(plays)), nullptr) << Ball_GetPlayDataError();
    Row<TEAMDATA>(ROSTER_TABLE_TEAMS, 0)->team_id = 40;  // team 0's playbook is book 40
    // A value of 0 is an empty slot, so each test starts from an empty book whatever the roster
    // fixture put there.
    for (int32_t& v : Book()->values) v = 0;
    PLAYBOOK_SERVICES& s = Overlay_GetPlaybookServices();
    s = PLAYBOOK_SERVICES{};
    s.highlighted_row = [](int32_t list) { return world.row[list]; };
    s.VelkoMenu_ConfirmBox = [](uint32_t text) {
      EXPECT_EQ(text, PLAYBOOK_CHOOSE_SLOT_TEXT);
      ++world.confirms;
      return world.answer;
    };
    s.VelkoMenu_MessageBox = [](uint32_t text) { world.messages.push_back(text); };
    s.play_list_sound = [](int32_t sound) { world.sounds.push_back(sound); };
    // Entered last, once the play table, the book and the services it works with are in place.
    Overlay_PlaybookEnter();
  }
  void TearDown() override {
    Overlay_GetPlaybookServices() = PLAYBOOK_SERVICES{};
    // The diagram holds a pointer to a play, so it is told to show none before the table under it
    // is removed.
    Overlay_PlayDiagramShow(0);
    PlayTableRows_Set(nullptr, 0);
    SMALL_ROSTER::TearDown();
  }
  static PLAYBOOKDATA* Book() { return Row<PLAYBOOKDATA>(ROSTER_TABLE_PLAYBOOKS, 0); }
  // Writes the key straight into the roster, past the replacement rule; a negative index empties
  // the slot. Put(2, 4) stores 140.
  static void Put(int32_t slot, int32_t index) { Book()->values[slot] = index < 0 ? 0 : 100 + 10 * index; }
};

TEST_F(Playbook, ReplacementKeepsAPlayOfEachCategoryAndComparesPlayTypes) {
  Put(0, 0);  // the only category-0 play
  Put(1, 2);  // the only category-2 play, type 3
  Put(2, 4);  // two category-3 plays (type 6)
  Put(3, 5);
  // The names give the play type and the arguments the table index, which differ from index 2 on:
  // index 2 is type 3 and index 6 is type 10.
  const uint32_t type0 = Ball_MakePlayHandle(0), type1 = Ball_MakePlayHandle(1), type3 = Ball_MakePlayHandle(2),
                 type4 = Ball_MakePlayHandle(3), type10 = Ball_MakePlayHandle(6);
  const struct {
    const char* what;
    int32_t slot;
    uint32_t play;
    int32_t allowed;
  } cases[] = {{"the only play of a category by another category", 0, type1, 0},
               {"the same play type", 0, type0, 1},
               {"type 3 to type 4, both category 2, still refused", 1, type4, 0},
               {"type 3 to type 3", 1, type3, 1},
               {"one of two plays of a category", 2, type10, 1},
               {"an empty slot", 10, type10, 1},
               {"slot 50", 50, type10, 0},
               {"no play", 10, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(Overlay_CanReplacePlaybookSlot(c.slot, c.play), c.allowed) << c.what;
  // Put does not touch the screen's counts, so they must be worked out again before they are read.
  Overlay_CountPlaybookCategories();
  EXPECT_EQ(Overlay_GetPlaybookScreen().counts[0], 1);
  EXPECT_EQ(Overlay_GetPlaybookScreen().counts[2], 1);
  EXPECT_EQ(Overlay_GetPlaybookScreen().counts[3], 2);
  EXPECT_EQ(Overlay_GetPlaybookCategoryLabel(3), PLAYBOOK_TYPE_NAMES[6]);
  EXPECT_EQ(Overlay_GetPlaybookRowCategoryText(0, 2), PLAYBOOK_TYPE_NAMES[6]);
  EXPECT_EQ(Overlay_GetPlaybookRowCategoryText(0, 20), 0u) << "an empty slot";
  EXPECT_EQ(Overlay_GetPlaybookCountText(3).text, PLAYBOOK_COUNT_TEXT);
  EXPECT_EQ(Overlay_GetPlaybookCountText(3).value, 2);
}

TEST_F(Playbook, RowCountsAndLibraryRows) {
  // An empty book shows all 50 slots. Otherwise the list ends one row after the last filled slot,
  // at most 50: slot 10 gives 10 + 2 = 12, and slot 49 would give 51 but is held at 50.
  EXPECT_EQ(Overlay_CountPlaybookRows(), 50) << "empty";
  Put(10, 7);
  EXPECT_EQ(Overlay_CountPlaybookRows(), 12) << "last filled slot 10";
  Put(49, 7);
  EXPECT_EQ(Overlay_CountPlaybookRows(), 50);
  // A play id the table does not hold shows an empty slot.
  Book()->values[10] = 12345;
  EXPECT_EQ(Overlay_GetPlaybookSlotPlay(10), 0u);
  EXPECT_EQ(Overlay_GetPlaybookSlotPlay(50), 0u);
  // Library rows: (index << 4) | 1 of the source team's default list.
  const uint32_t first = Overlay_GetLibraryPlay(0, 0);
  EXPECT_EQ(first & 0xFu, 1u);
  EXPECT_NE(Ball_ResolvePlayHandle(first), nullptr);
  EXPECT_EQ(Overlay_CountLibraryRows(), 8) << "team 0 lists eight";
  EXPECT_EQ(Overlay_GetLibraryPlay(0, 8), 0u) << "the zeros after its plays";
  // Source 33 and row 50 are the first values past the valid ranges, and both give 0 rather than a
  // play.
  EXPECT_EQ(Overlay_GetLibraryPlay(33, 0), 0u);
  EXPECT_EQ(Overlay_GetLibraryPlay(0, 50), 0u);
  // With a smaller play table the indices past it are empty rows.
  PlayTableRows_SetBytes(PlayWriter_Build({Play(100, 0), Play(110, 1)}));
  int32_t shown = 0;
  for (int32_t r = 0; r < 50; ++r) shown += Overlay_GetLibraryPlay(0, r) ? 1 : 0;
  // The table now holds two plays, so a handle that is shown must have index 0 or 1. Without that
  // check a row could point past the table's end.
  EXPECT_LE(shown, 8);
  for (int32_t r = 0; r < 50; ++r)
    if (const uint32_t h = Overlay_GetLibraryPlay(0, r)) EXPECT_LT(Ball_PlayHandleIndex(h), 2u);
}

TEST_F(Playbook, TheSourceWrapsAndAChosenSlotTakesTheLibraryPlay) {
  // The small roster has two teams: forward from 1 wraps to 0.
  Overlay_PlaybookNextSource();
  EXPECT_EQ(Overlay_GetPlaybookScreen().source, 1);
  Overlay_PlaybookNextSource();
  EXPECT_EQ(Overlay_GetPlaybookScreen().source, 0);
  Overlay_PlaybookPreviousSource();
  EXPECT_EQ(Overlay_GetPlaybookScreen().source, 1);
  // A forward step plays sound 1 and a backward step sound 2.
  EXPECT_EQ(world.sounds, (std::vector<int32_t>{1, 1, 2}));

  Put(0, 0);
  // Slot 1 now holds index 4, key 140, the only play of its category in the book.
  Put(1, 4);
  world.row[0] = 1;
  world.answer = 0;
  Overlay_PlaybookSelect();
  EXPECT_EQ(Overlay_GetPlaybookScreen().slot_chosen, 0) << "no: nothing chosen";
  world.answer = 1;
  // Select works in two stages: on the playbook's list it chooses a slot after the confirm box and
  // moves the focus to the library, and there it tries to place the highlighted play in that slot.
  Overlay_PlaybookSelect();
  EXPECT_EQ(Overlay_GetPlaybookScreen().chosen_slot, 1);
  EXPECT_EQ(Overlay_GetPlaybookScreen().focus, 1);
  // Source 1's first library play is table index 2 (type 3): slot 1 holds
  // the only category-3 play, so it stays.
  world.row[1] = 0;
  const uint32_t offered = Overlay_GetLibraryPlay(1, 0);
  ASSERT_EQ(Ball_PlayHandleIndex(offered), 2u);
  Overlay_PlaybookSelect();
  EXPECT_EQ(world.messages, std::vector<uint32_t>{PLAYBOOK_REFUSED_TEXT});
  EXPECT_EQ(Book()->values[1], 140) << "unchanged";
  EXPECT_EQ(Overlay_GetPlaybookScreen().changed, 0);
  // A refusal does not hand the focus back, so the test returns to the playbook's list itself
  // before it chooses another slot.
  Overlay_PlaybookToggleList();
  // Into an empty slot the play always goes.
  world.row[0] = 5;
  Overlay_PlaybookSelect();
  EXPECT_EQ(Overlay_GetPlaybookScreen().chosen_slot, 5);
  Overlay_PlaybookSelect();
  // What is stored is the play's key, not the handle offered: index 2 becomes 120.
  EXPECT_EQ(Book()->values[5], static_cast<int32_t>(Ball_ResolvePlayHandle(offered)->key));
  EXPECT_EQ(Overlay_GetPlaybookScreen().changed, 1);
  EXPECT_EQ(Overlay_GetPlaybookScreen().focus, 0);
  EXPECT_EQ(Overlay_GetPlaybookScreen().chosen_slot, -1);
  int32_t pending = -1;
  // A capture-free lambda cannot see the local, so a static pointer leads it there. It is set
  // again on each run because the local's address may differ.
  static int32_t* seen;
  seen = &pending;
  Overlay_GetPlaybookServices().Audio_SetSoundtrackSlot = [](int32_t slot, int32_t value) {
    if (slot == 1) *seen = value;
  };
  Overlay_PlaybookLeave();
  EXPECT_EQ(pending, 1);
}

TEST_F(Playbook, TheDiagramMapsTheCourtWaitsStepsAndLoops) {
  static float reference[3] = {500.0f, 300.0f, 20.0f};
  PLAY_DIAGRAM_SERVICES& d = Overlay_GetPlayDiagramServices();
  d = PLAY_DIAGRAM_SERVICES{};
  d.element_position = [](uint32_t e, float out[3]) {
    // Just the reference element has a position here, so the mapping can take its origin from
    // nothing else.
    if (e != PLAY_DIAGRAM_REFERENCE) return 0;
    for (int32_t i = 0; i < 3; ++i) out[i] = reference[i];
    return 1;
  };
  // The position service has to be installed before this point, since the mapped points are
  // measured from the reference. Mirrored x gives 500 - 120 = 380.
  Overlay_PlayDiagramSetup();
  const float court[4] = {120.0f, 0.0f, 40.0f, 1.0f};
  float at[2];
  Overlay_MapPlayDiagramPoint(court, at);
  EXPECT_FLOAT_EQ(at[0], 380.0f) << "x mirrored";
  EXPECT_FLOAT_EQ(at[1], 240.0f) << "z the vertical";
  Overlay_PlayDiagramShow(Ball_MakePlayHandle(0));
  const OVERLAY_PLAY_DIAGRAM* g = Overlay_GetPlayDiagram();
  ASSERT_NE(g->play, nullptr);
  EXPECT_FLOAT_EQ(g->dots[0][2], 70.0f);
  EXPECT_FLOAT_EQ(g->dots[4][2], 86.0f);
  EXPECT_FLOAT_EQ(g->ball[2], 96.0f);
  EXPECT_FLOAT_EQ(g->dots[1][0], 500.0f + 100.0f) << "slot 1 starts at x -100";
  // 0.5 s wait, then the play steps to its end, holds 2 s and starts again.
  Overlay_PlayDiagramAnimate(0.25f);
  EXPECT_FLOAT_EQ(g->start_delay, 0.25f);
  Overlay_PlayDiagramAnimate(0.25f);
  // The limit of 200 frames, about 6.7 s, turns a play that never ends into a failed check instead
  // of an endless loop.
  for (int32_t f = 0; f < 200 && !g->preview.finished; ++f) Overlay_PlayDiagramAnimate(1.0f / 30);
  ASSERT_EQ(g->preview.finished, 1);
  Overlay_PlayDiagramAnimate(1.5f);
  EXPECT_EQ(g->preview.finished, 1);
  Overlay_PlayDiagramAnimate(0.5f);
  EXPECT_EQ(g->preview.finished, 0) << "started again";
  EXPECT_FLOAT_EQ(g->start_delay, 0.5f);
  // The table's twelve plays have indices 0 to 11, so 12 is the first one outside it.
  Overlay_PlayDiagramShow(12u << 4 | 1u);  // past the table
  EXPECT_EQ(g->play, nullptr);
  d = PLAY_DIAGRAM_SERVICES{};
}

// The screen on the menu framework, driven by controller 0's confirm
// presses: the first chooses the highlighted slot, the second places the
// highlighted library play there.
uint32_t pad = 0;
// The entries are matched by position, so their order must follow MENU_INPUT_SERVICES. Controller
// 0 alone is present, and its buttons come from pad, which is global because these lambdas capture
// nothing.
const MENU_INPUT_SERVICES kPad = {[](int32_t) {},
                                  [](int32_t s, int32_t) { return s == 0 ? 1 : 0; },
                                  [](int32_t s, int32_t) { return s == 0 ? pad : 0u; },
                                  [](int32_t s, int32_t) { return s == 0 ? pad : 0u; },
                                  nullptr,
                                  [](int32_t, int32_t, int32_t) { return 0.0f; },
                                  [](int32_t s, uint32_t mask) {
                                    if (s == 0) pad &= ~mask;
                                  },
                                  nullptr};

TEST_F(Playbook, ConfirmPressesOnTheMenuChooseASlotAndPlaceALibraryPlay) {
  VelkoMenu_SetInputServices(&kPad);
  const int32_t id = VelkoMenu_CreateProcess(0x9B00, Overlay_GetPlaybookMenu());
  MENU_PROCESS* process = VelkoMenu_FindProcess(id);
  ASSERT_NE(process, nullptr);
  // One press is two updates, with the button down and then up, so that the next confirm counts as
  // a new press.
  const auto frame = [&](uint32_t buttons) {
    pad = buttons;
    VelkoMenu_UpdateProcess(id, 1.0f / 60);
    pad = 0;
    VelkoMenu_UpdateProcess(id, 1.0f / 60);
  };
  world.row[0] = 3;  // an empty slot
  world.row[1] = 0;
  frame(MENU_BUTTON_CONFIRM);
  EXPECT_EQ(world.confirms, 1);
  EXPECT_EQ(Overlay_GetPlaybookScreen().chosen_slot, 3);
  frame(MENU_BUTTON_CONFIRM);
  EXPECT_EQ(Book()->values[3], static_cast<int32_t>(Ball_ResolvePlayHandle(Overlay_GetLibraryPlay(0, 0))->key));
  EXPECT_EQ(Overlay_GetPlaybookScreen().focus, 0);
  EXPECT_EQ(Overlay_GetPlaybookScreen().diagram_play, Overlay_GetPlaybookSlotPlay(3))
      << "the diagram shows the playbook's highlighted play";
  // The process goes before the input services it reads are taken away.
  VelkoMenu_DestroyProcess(id);
  VelkoMenu_SetInputServices(nullptr);
}

// A roster of forty teams: the source steps skip the indices from 33 up.
TEST(PlaybookSources, ForwardFrom32WrapsTo0AndBackFrom0GoesTo32) {
  // There is no fixture here: the test writes a roster with just the tables it needs, because the
  // small roster's two teams cannot reach the limit at 33.
  ROSTER_WRITER w;
  w.AddTable(ROSTER_TABLE_CHECKSUM, 1);
  w.AddTable(ROSTER_TABLE_INFO, 1);
  w.AddTable(ROSTER_TABLE_TEAMS, 40);
  for (int32_t i = 0; i < 40; ++i) w.Record<TEAMDATA>(ROSTER_TABLE_TEAMS, i)->team_id = static_cast<uint16_t>(i + 1);
  ASSERT_TRUE(w.Finish());
  RosterData_SetServices(nullptr);
  RosterData_SetInstallSteps(nullptr);
  RosterData_Init();
  // The temporary returned by RosterWriter_SavedForm lives until the whole expression ends, so its
  // data stays valid during the load.
  ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(w.Blob()).data(), 0), 1) << RosterData_GetLastError();
  ASSERT_EQ(RosterData_GetTeamCount(), 40);
  Overlay_GetPlaybookServices() = PLAYBOOK_SERVICES{};
  Overlay_PlaybookEnter();
  // Valid sources are 0 to 32. Back from 0 starts at 40 - 1 = 39 and passes over 39 to 33.
  Overlay_PlaybookPreviousSource();
  EXPECT_EQ(Overlay_GetPlaybookScreen().source, 32) << "0 back: the count - 1, then down past 33 and up";
  Overlay_PlaybookNextSource();
  EXPECT_EQ(Overlay_GetPlaybookScreen().source, 0) << "32 forward: 33 is no source, 0";
  Overlay_PlaybookNextSource();
  EXPECT_EQ(Overlay_GetPlaybookScreen().source, 1);
  // No TearDown follows, so the diagram and the roster are emptied by hand for the tests that run
  // later.
  Overlay_PlayDiagramShow(0);
  RosterData_Init();
}

}  // namespace playbook_editor_test
