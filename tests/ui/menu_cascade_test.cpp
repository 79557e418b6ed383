// Cascade menus on a real process with their hook: column and grid moves
// over the visible items, levels opened by confirm and stepped back, the
// transition begun by a select that names a menu, closed on its stop level,
// finished with the levels unwound silently and finished from the level
// below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/layout/navigation.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"
#include "ui/menu/screen/menu_cascade.h"
#include "ui/text/front_end/screen_parameters.h"

namespace menu_cascade_test {

// Drives a menu process with selects, events and transitions, then checks what they leave behind:
// the current menu, the cascade depth and row, the recorded path and the sounds played. Sounds and
// handler notes are collected in the two lists here, which the fixture empties once its process
// stands on kRoot. The item tables and the main process id outlive a single test, so a test that
// changes them puts them back before it ends.
std::vector<uint32_t> sounds;
std::vector<std::string> heard;
// The lambda captures nothing, so it has to reach the list at namespace level. Sounds are kept in
// the order played, and tests compare the whole list, so one sound too many fails as well.
const MENU_SOUND_SERVICES kSounds = {[](uint32_t hash) { sounds.push_back(hash); }};
// The sound expected for one step in a column; four steps must give four of them.
constexpr uint32_t kMove = 0xCB9F3ED4u;

void Note(const char* what) { heard.push_back(what); }
void Entered(MENU_PROCESS*) { Note("enter"); }
void Done(MENU_PROCESS*) { Note("done"); }
// Adds its flag with an or, so flags already on the slot stay.
void Hide(MENU_PROCESS*, MENU_CASCADE_SLOT* slot) { slot->flags |= MENU_SLOT_HIDDEN; }

// Declared ahead because first_items points at it while its definition comes later. A const at
// namespace level is internal unless declared extern, so the keyword is needed here.
extern const MENU_DEFINITION kSecond;
// Level one: five items, the third hidden, the first opening level two.
MENU_CASCADE_ITEM first_items[5] = {
    {.target = {.kind = MENU_TARGET_OPEN_LEVEL, .menu = &kSecond}, .label = 1},
    {.target = {.kind = 0}, .label = 2},
    {.target = {.kind = 0}, .label = 3, .filter = &Hide},
    {.target = {.kind = 0}, .label = 4},
    {.target = {.kind = 0}, .label = 5},
};
// Not const: one test swaps the second item's target for a call and puts it back.
MENU_CASCADE_ITEM second_items[2] = {{.target = {.kind = 0}, .label = 6}, {.target = {.kind = 0}, .label = 7}};
// Empty items have no filter, so all seven are shown and a grid index equals its row number.
MENU_CASCADE_ITEM grid_items[7] = {};

// The enter note shows whether this level was entered again while the cascade unwinds. The pair
// with a zero code and no handlers ends the list.
constexpr MENU_EVENT kSecondEvents[] = {{MENU_EVENT_ENTER, MENU_CALLS<&Entered>}, {0, nullptr}};
// The count takes in the hidden item: rows are indexes into first_items, so the item after the
// hidden one is row 3, not row 2. Kind 0 makes the level a column.
const MENU_DEFINITION kFirst = {.name_hash = 0xCA5C0001u,
                                .hook = &VelkoMenu_CascadeScreenHook,
                                .cascade_level = 1,
                                .kind = 0,
                                .scene_hash = 0x5CE4E001u,
                                .cascade_items = first_items,
                                .cascade_item_count = 5};
const MENU_DEFINITION kSecond = {.name_hash = 0xCA5C0002u,
                                 .events = kSecondEvents,
                                 .hook = &VelkoMenu_CascadeScreenHook,
                                 .cascade_level = 2,
                                 .kind = 0,
                                 .cascade_items = second_items,
                                 .cascade_item_count = 2};
// Kind 1 lays the items out three to a row. Seven items leave one alone on the last row, which is
// what the fallback cases need.
const MENU_DEFINITION kGrid = {.name_hash = 0xCA5C0003u,
                               .hook = &VelkoMenu_CascadeScreenHook,
                               .cascade_level = 1,
                               .kind = 1,
                               .cascade_items = grid_items,
                               .cascade_item_count = 7};
// Heard by kRoot once the levels above it are gone, so the "done" note counts finished
// transitions.
constexpr MENU_EVENT kRootEvents[] = {{MENU_EVENT_TRANSITION_DONE, MENU_CALLS<&Done>}, {0, nullptr}};
// A select with only a value: a transition to the menu it names.
constexpr MENU_SELECT kToFirst = {nullptr, static_cast<int32_t>(0xCA5C0001u)};
// The select has no handler of its own, just the value that equals kFirst's name hash. The root is
// not a cascade level and uses the standard hook.
const MENU_DEFINITION kRoot = {
    .name_hash = 0xCA5C0000u, .events = kRootEvents, .hook = &VelkoMenu_StandardScreenHook, .select = &kToFirst};
// The menus that can be found by name. The length is passed by hand in SetUp and must follow this
// list.
const MENU_DEFINITION* const kNames[] = {&kFirst, &kSecond, &kGrid};

class MenuCascade : public ::testing::Test {
 protected:
  // The old tables are read before they are replaced so that TearDown can restore them. The
  // process comes last, when the services and names it may use are in place.
  void SetUp() override {
    kept_sounds = VelkoMenu_GetSoundServices();
    VelkoMenu_SetSoundServices(&kSounds);
    kept = VelkoMenu_GetProcessServices();
    // Starts from a copy of the installed table, so the services not replaced below keep working.
    // This reads through the pointer, so a table must already be installed.
    services = *kept;
    // The select carries its value as a signed number. 0xCA5C0001 is negative in that form, and
    // the cast back to unsigned restores the same bits for the name lookup, which gives kFirst.
    services.begin_transition = [](MENU_PROCESS* p, int32_t value) {
      VelkoMenu_BeginTransition(p, VelkoMenu_FindMenuByName(static_cast<uint32_t>(value)), nullptr);
    };
    services.finish_transition = &VelkoMenu_FinishTransition;
    VelkoMenu_SetProcessServices(&services);
    VelkoMenu_SetMenuNameTable(kNames, 3);
    id = VelkoMenu_CreateProcess(0xCA5C00FFu, &kRoot);
    // A fatal failure here skips the test body, but the framework still runs TearDown, which is
    // why the old tables are stored before this point.
    ASSERT_GT(id, 0);
    process = VelkoMenu_FindProcess(id);
    // Drops whatever creating the process recorded, so tests start from empty lists.
    sounds.clear();
    heard.clear();
  }
  // The process goes first, while the services and names it was created with are still installed;
  // the tables are restored after it.
  void TearDown() override {
    VelkoMenu_DestroyProcess(id);
    VelkoMenu_SetMenuNameTable(nullptr, 0);
    VelkoMenu_SetProcessServices(kept);
    VelkoMenu_SetSoundServices(kept_sounds);
  }
  int32_t Row() { return VelkoMenu_GetCascadeRow(process); }
  const MENU_SOUND_SERVICES* kept_sounds = nullptr;
  const MENU_PROCESS_SERVICES* kept = nullptr;
  // A member rather than a local of SetUp, so the table is still there during the test body and
  // TearDown.
  MENU_PROCESS_SERVICES services{};
  int32_t id = -1;
  MENU_PROCESS* process = nullptr;
};

TEST_F(MenuCascade, ASelectNamingAMenuBeginsATransitionThroughItsLevel) {
  // A template left active by the screen before.
  VelkoMenu_GetNavState()->icon_count = 4;
  // Both fields are set to values the transition must change, 4 to 0 and 0 to 1, so a bind that
  // never ran would show.
  VelkoMenu_GetNavState()->done = 0;
  // The whole route runs here: kRoot's select has no handler, so its value goes to
  // begin_transition, which looks up kFirst and opens it.
  VelkoMenu_SendSelect(process, &kRoot, 0);
  EXPECT_EQ(VelkoMenu_GetNavState()->done, 1) << "the new level's templates are bound";
  EXPECT_EQ(VelkoMenu_GetNavState()->icon_count, 0) << "a level without a scene has none active";
  *VelkoMenu_GetNavState() = {};
  // Pending stays 1 from the begin until the finish; opening the level does not end the
  // transition.
  EXPECT_EQ(VelkoMenu_GetPendingTransition(process), 1);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kFirst);
  EXPECT_EQ(VelkoMenu_IsOverlay(process), 1) << "a level is pushed as an overlay";
  EXPECT_EQ(VelkoMenu_GetCascadeDepth(process), 1);
  EXPECT_EQ(VelkoMenu_GetCurrentNavLevel(process), 1);
  EXPECT_EQ(sounds, (std::vector<uint32_t>{0x6573D2D1u})) << "the first level's sound";
}

TEST_F(MenuCascade, ColumnMovesSkipHiddenItemsAndWrap) {
  VelkoMenu_BeginTransition(process, &kFirst, nullptr);
  ASSERT_EQ(Row(), 0);
  // Opening the level may play its own sound, and just the moves are to be counted.
  sounds.clear();
  VelkoMenu_DispatchEvent(process, MENU_EVENT_UP);
  EXPECT_EQ(Row(), 4) << "up from the first wraps to the last";
  VelkoMenu_DispatchEvent(process, MENU_EVENT_DOWN);
  EXPECT_EQ(Row(), 0) << "down past the last wraps to the first";
  VelkoMenu_DispatchEvent(process, MENU_EVENT_DOWN);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_DOWN);
  // Two steps down from row 0: the first lands on 1, the second passes the hidden 2 and lands on
  // 3.
  EXPECT_EQ(Row(), 3) << "the hidden third item is skipped";
  // Four moves were made, two of them wrapping, and each plays the same sound once.
  EXPECT_EQ(sounds, std::vector<uint32_t>(4, kMove));
  // A column of one level: left does nothing.
  VelkoMenu_DispatchEvent(process, MENU_EVENT_LEFT);
  EXPECT_EQ(VelkoMenu_GetCascadeDepth(process), 1);
}

// Up and down move by three and keep the column. Up from 1 wraps to the last row, which has no
// column 1, so it settles on 4. Down from 5 would be 8, past the end, so it falls back to 6. Left
// and right stop at the edge of a row, as with 3 and 2, instead of wrapping.
TEST_F(MenuCascade, GridMovesKeepTheColumnAndFallBackOnTheShortLastRow) {
  VelkoMenu_BeginTransition(process, &kGrid, nullptr);
  struct CASE {
    int32_t from, event, to;
  };
  // Seven items: rows {0 1 2} {3 4 5} {6}.
  const CASE cases[] = {
      {1, MENU_EVENT_UP, 4},    {0, MENU_EVENT_UP, 6},     {4, MENU_EVENT_UP, 1},   {5, MENU_EVENT_DOWN, 6},
      {6, MENU_EVENT_DOWN, 0},  {1, MENU_EVENT_DOWN, 4},   {3, MENU_EVENT_LEFT, 3}, {4, MENU_EVENT_LEFT, 3},
      {2, MENU_EVENT_RIGHT, 2}, {6, MENU_EVENT_RIGHT, 6},  {4, MENU_EVENT_RIGHT, 5},
  };
  for (const CASE& c : cases) {
    // Sets the start by hand, so a case does not depend on where the one before it ended.
    VelkoMenu_SetCascadeRow(process, c.from);
    VelkoMenu_DispatchEvent(process, c.event);
    EXPECT_EQ(Row(), c.to) << c.from << " event " << c.event;
  }
}

TEST_F(MenuCascade, ConfirmOpensTheNextLevelAndBackStepsBackToTheRowItWasLeftOn) {
  VelkoMenu_BeginTransition(process, &kFirst, nullptr);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_CONFIRM);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kSecond);
  EXPECT_EQ(VelkoMenu_GetCascadeDepth(process), 2);
  // Two different depths: the cascade counts its open levels, here 2, while the menu stack holds
  // one overlay above the root however many levels are open.
  EXPECT_EQ(process->menu.depth, 1) << "the level replaces the one before on top of the screen";
  EXPECT_EQ(VelkoMenu_GetCurrentNavLevel(process), 2);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_DOWN);
  // Moves off row 0 on the second level, so the 0 read after stepping back must come from the
  // first level's own row.
  EXPECT_EQ(Row(), 1);
  // Left on a column with two levels is back.
  VelkoMenu_DispatchEvent(process, MENU_EVENT_LEFT);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kFirst);
  EXPECT_EQ(VelkoMenu_GetCascadeDepth(process), 1);
  EXPECT_EQ(Row(), 0) << "the first level's row comes back";
  // Stepping back also raises the finish word, though the transition is still pending and the
  // first level is open.
  EXPECT_EQ(process->navigation.transition_finish, 1);
  EXPECT_EQ(GameText_GetCascadeScene(), 0x5CE4E001u) << "the column level's scene";
  VelkoMenu_FinishTransition(process);
  EXPECT_EQ(GameText_GetCascadeScene(), 0u) << "let go with the level";
}

TEST_F(MenuCascade, BackOnTheStopLevelClosesTheCascadeInsteadOfSteppingBack) {
  VelkoMenu_BeginTransition(process, &kFirst, nullptr);
  // Forced by hand to choose the closing branch: with the level not idle, back must not walk the
  // levels.
  process->navigation.state = 0;  // entering: not idle
  sounds.clear();
  VelkoMenu_DispatchEvent(process, MENU_EVENT_BACK);
  EXPECT_EQ(VelkoMenu_GetCascadeDepth(process), 1) << "not stepped back";
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kFirst);
  // Closing merely asks for the finish. The level stays current and the depth stays 1 until
  // FinishTransition runs.
  EXPECT_EQ(process->navigation.transition_finish, 1);
  EXPECT_EQ(process->navigation.state, 0);
  EXPECT_EQ(sounds, (std::vector<uint32_t>{0xEDF6663Fu})) << "the close sound";
  EXPECT_EQ(process->back_handled, 1) << "the pump does not pop it";
}

TEST_F(MenuCascade, FinishingUnwindsTheLevelsSilentlyAndTellsTheMenu) {
  VelkoMenu_SendSelect(process, &kRoot, 0);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_CONFIRM);
  ASSERT_EQ(VelkoMenu_GetCascadeDepth(process), 2);
  // Opening kSecond has already noted an enter, which must not be mistaken for one during the
  // unwinding.
  heard.clear();
  VelkoMenu_FinishTransition(process);
  EXPECT_EQ(VelkoMenu_GetPendingTransition(process), 0);
  EXPECT_EQ(VelkoMenu_GetCascadeDepth(process), 0);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kRoot);
  // The exact list matters: levels 2 and 1 are taken off without an enter note, and the root hears
  // its event once.
  EXPECT_EQ(heard, (std::vector<std::string>{"done"})) << "no level heard its enter while unwound";
  EXPECT_EQ(process->navigation.state, 3);
  VelkoMenu_FinishTransition(process);
  EXPECT_EQ(heard.size(), 1u) << "nothing pending: nothing more";
}

// The level below answers the cascade-back event by asking for the finish.
void AskFinish(MENU_PROCESS* process) {
  // During this event instance 0 is the level below the cascade, not the cascade level. The flag
  // is raised first, so it is already set when the finish runs.
  if (MENU_INSTANCE* below = VelkoMenu_GetMenuInstance(process, 0)) below->flags |= MENU_INSTANCE_FINISH_TRANSITION;
  VelkoMenu_FinishTransition(process);
}
constexpr MENU_EVENT kAskEvents[] = {{MENU_EVENT_CASCADE_BACK, MENU_CALLS<&AskFinish>}, {0, nullptr}};
const MENU_DEFINITION kAsking = {.name_hash = 0xCA5C0010u, .events = kAskEvents, .hook = &VelkoMenu_StandardScreenHook};

TEST_F(MenuCascade, AFinishAskedFromTheLevelBelowRestoresTheDepthBeforeUnwinding) {
  // Puts kAsking at the bottom in place of kRoot, so that it is the menu under the cascade that
  // hears the back event.
  VelkoMenu_ResetStack(process, &kAsking);
  VelkoMenu_BeginTransition(process, &kFirst, nullptr);
  VelkoMenu_SetCascadeRow(process, 1);  // an item that opens nothing: the level closes
  VelkoMenu_DispatchEvent(process, MENU_EVENT_CONFIRM);
  // One confirm does it all: the item opens nothing, the level closes, kAsking hears the back
  // event and its handler finishes the transition before the dispatch returns.
  EXPECT_EQ(VelkoMenu_GetPendingTransition(process), 0);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kAsking);
  EXPECT_EQ(process->menu.depth, 0);
}

// Level two's second item finishes the transition when chosen.
void FinishNow(MENU_PROCESS* process, MENU_CASCADE_SLOT*) { VelkoMenu_FinishTransition(process); }
void Block(MENU_PROCESS*, MENU_CASCADE_SLOT* slot) { slot->flags |= MENU_SLOT_BLOCKED; }

// Select opens kFirst on row 0, confirm opens kSecond, down moves to row 1 and the second confirm
// finishes from there. The path must then read kFirst 0, kSecond 1, and the next select must lead
// back to the same place.
TEST_F(MenuCascade, AFinishChosenOnALevelRecordsThePathAndTheNextSelectReplaysItSilently) {
  // Changes a shared item, so the plain target is put back at the end.
  second_items[1].target = {.kind = MENU_TARGET_CALL, .call = &FinishNow};
  VelkoMenu_SendSelect(process, &kRoot, 0);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_CONFIRM);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_DOWN);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &kSecond);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_CONFIRM);
  EXPECT_EQ(VelkoMenu_GetPendingTransition(process), 0);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kRoot);
  const MENU_PATH& path = process->navigation.current_path;
  // Fatal, because the pairs below are meaningful just when two were recorded.
  ASSERT_EQ(path.count, 2);
  EXPECT_EQ(path.pairs[0].menu, &kFirst);
  EXPECT_EQ(path.pairs[0].row, 0);
  EXPECT_EQ(path.pairs[1].menu, &kSecond);
  EXPECT_EQ(path.pairs[1].row, 1);

  sounds.clear();
  EXPECT_EQ(VelkoMenu_SendSelect(process, &kRoot, 0), 1) << "the path took the select";
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kSecond);
  EXPECT_EQ(VelkoMenu_GetCascadeDepth(process), 2);
  // The replay restores the last row without choosing its item: had FinishNow run again, no level
  // would be open here.
  EXPECT_EQ(VelkoMenu_GetCascadeRow(process), 1);
  EXPECT_EQ(sounds, (std::vector<uint32_t>{0x6573D2D1u})) << "only the first level's, before the replay went quiet";
  // The replay switches sounds off for a while and has to switch them on again, or later moves
  // would be mute.
  EXPECT_EQ(VelkoMenu_AreSoundsEnabled(), 1);
  VelkoMenu_FinishTransition(process);
  second_items[1].target = {.kind = 0};
}

TEST_F(MenuCascade, APathWhoseFirstItemIsBlockedOnlyCorrectsTheRowAndConsumesTheSelect) {
  // The path is written directly rather than recorded, naming row 1 of kFirst, an item that opens
  // nothing and is blocked below.
  MENU_PATH& path = process->navigation.current_path;
  path.count = 2;
  path.pairs[0] = {&kFirst, 1};
  path.pairs[1] = {&kSecond, 1};
  first_items[1].filter = &Block;
  // The slot carries the blocked flag as well as the filter, so the item already counts as blocked
  // before a filter pass.
  first_items[1].slot = {&first_items[1].target, nullptr, 2, 0, MENU_SLOT_BLOCKED};
  EXPECT_EQ(VelkoMenu_SendSelect(process, &kRoot, 0), 1);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kFirst) << "no level past the first";
  EXPECT_EQ(VelkoMenu_GetCascadeDepth(process), 1);
  EXPECT_EQ(process->back_handled, 1);
  // The filter and slot belong to a table shared with other tests, so both are cleared.
  first_items[1].filter = nullptr;
  first_items[1].slot = {};
  VelkoMenu_FinishTransition(process);
}

TEST_F(MenuCascade, PathsKeepTheLastPairOfARunAndStartAtTheirMenu) {
  // Three empty menus that differ just by address, which is enough because pairs are compared by
  // menu pointer.
  const MENU_DEFINITION a{}, b{}, c{};
  MENU_PATH path{};
  const MENU_DEFINITION* run[] = {&a, &a, &b, &a, &a, &c, &c};
  path.count = 7;
  // The row is the pair's index, so a surviving row tells which pair of a run was kept.
  for (int32_t i = 0; i < 7; ++i) path.pairs[i] = {run[i], i};
  VelkoMenu_RemoveDuplicatePairs(&path);
  ASSERT_EQ(path.count, 4);
  // Only neighbours merge. From a a b a a c c the last of each run stays, at indexes 1, 2, 4 and
  // 6, and the second run of a is not joined to the first. This local hides the fixture's kept.
  const MENU_DEFINITION* kept[] = {&a, &b, &a, &c};
  const int32_t rows[] = {1, 2, 4, 6};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(path.pairs[i].menu, kept[i]) << i;
    EXPECT_EQ(path.pairs[i].row, rows[i]) << i;
  }
  // From the queue, starting at a menu met again after the first pair.
  process->navigation.queue_count = 4;
  process->navigation.queue[0] = {&a, 3};
  process->navigation.queue[1] = {&b, 1};
  process->navigation.queue[2] = {&a, 2};
  process->navigation.queue[3] = {&c, 0};
  // The menu a stands at 0 and 2 in the queue; the path begins at the later one, giving a 2 and c
  // 0.
  VelkoMenu_BuildPathFromQueue(&path, process, &a);
  ASSERT_EQ(path.count, 2);
  EXPECT_EQ(path.pairs[0].menu, &a);
  EXPECT_EQ(path.pairs[0].row, 2);
  VelkoMenu_BuildPathFromQueue(&path, process, &kGrid);
  EXPECT_EQ(path.count, 4) << "a menu not in the queue drops nothing";
  // The pairs point at locals that end before TearDown destroys the process, so the queue must not
  // count them any more.
  process->navigation.queue_count = 0;
  process->navigation.queue[0] = {};

  // The next path: taken whole, or a lone pair emptying both.
  MENU_NAVIGATION& nav = process->navigation;
  EXPECT_EQ(VelkoMenu_TakeNextPath(process), 0) << "nothing next";
  nav.next_path.count = 2;
  nav.next_path.pairs[0] = {&b, 5};
  nav.next_path.pairs[1] = {&c, 6};
  EXPECT_EQ(VelkoMenu_TakeNextPath(process), 1);
  EXPECT_EQ(nav.current_path.count, 2);
  EXPECT_EQ(nav.current_path.pairs[1].row, 6);
  EXPECT_EQ(nav.next_path.count, 0);
  nav.current_path.pairs[0].menu = nullptr;
  nav.next_path.count = 1;
  // A next path of one pair still answers 1 but is not copied: both paths end up empty.
  EXPECT_EQ(VelkoMenu_TakeNextPath(process), 1);
  EXPECT_EQ(nav.current_path.count, 0);
  EXPECT_EQ(nav.next_path.count, 0);
  nav.current_path.count = 1;
  // A locked path keeps its pairs when pending ones are cleared.
  nav.current_path.lock = 1;
  VelkoMenu_ClearPendingPairs(&nav.current_path);
  EXPECT_EQ(nav.current_path.count, 1) << "locked";
  nav.current_path = {};
}

// A before-select handler that cancels: the cascade's select sound stays
// silent; without it the sound plays (the cascade hook notes every event).
void Cancel(MENU_PROCESS* process) {
  // Runs as a handler of the top menu, so instance 0 is the menu whose select is being cancelled.
  VelkoMenu_GetMenuInstance(process, 0)->flags |= MENU_INSTANCE_SELECT_CANCELLED;
}
constexpr MENU_EVENT kCancelEvents[] = {{MENU_EVENT_BEFORE_SELECT, MENU_CALLS<&Cancel>}, {0, nullptr}};
const MENU_DEFINITION kCancelling = {.name_hash = 0xCA5C0020u,
                                     .events = kCancelEvents,
                                     .hook = &VelkoMenu_CascadeScreenHook,
                                     .cascade_level = 1,
                                     .kind = 0};

TEST_F(MenuCascade, ACancelledSelectOnACascadeMakesNoSelectSound) {
  // Remembers which process was the main one, with -1 standing for none, so it can be restored at
  // the end.
  const int32_t main = VelkoMenu_GetMainProcess() ? VelkoMenu_GetMainProcess()->id : -1;
  VelkoMenu_SetMainProcessId(id);
  VelkoMenu_PushOverlay(process, &kCancelling);
  sounds.clear();
  VelkoMenu_DispatchEvent(process, MENU_EVENT_BEFORE_SELECT);
  EXPECT_TRUE(sounds.empty());
  // Replaces the cancelling menu with one that has no such handler. The sound list is not emptied
  // in between, so the switch itself must be silent too.
  VelkoMenu_SwitchMenu(process, &kFirst);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_BEFORE_SELECT);
  EXPECT_EQ(sounds, (std::vector<uint32_t>{MENU_SELECT_SOUND}));
  VelkoMenu_SetMainProcessId(main);
}

}  // namespace menu_cascade_test
