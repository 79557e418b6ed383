/*
 * Drives the menu stack through pushes, overlays, switches, pops, updates and draws, and compares
 * the events the menus hear with sequences written out by hand. The menus share one hook that
 * appends to a global trace, and Take empties it, so an expectation covers just the calls since
 * the last Take. The fixture runs one process with A at the root and checks that the instance pool
 * returns to its starting count. The tests without the fixture create and destroy their own
 * processes, and those that use the trace clear it themselves. The last test plays random
 * operations against a small model of the stack.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_process.h"

namespace menu_overlay_test {

namespace {

// The numbers that recur in the expected traces are 1 enter, 2 exit, 3 activate, 5 deactivate, 6
// update, 9, 7 and 8 pre-draw, draw and post-draw, 10 back, 35 covered, 36 uncovered and 52 screen
// pulse.
std::vector<std::string> trace;
// Counts calls of consume_all, one per controller slot, not button presses.
int32_t consumed_slots = 0;

// Every delivered event reaches the top menu's catch-all hook; the menus'
// name hashes are the letters 'A', 'B', ...; a 'c' marks a covered menu.
void Record(MENU_PROCESS* process, int32_t event) {
  // The letter is that of the menu current at the time of the call. An update heard by a covered B
  // gives "Bc6", and by an uncovered one "B6".
  std::string entry(1, static_cast<char>(VelkoMenu_GetCurrentMenu(process)->name_hash));
  if (VelkoMenu_IsMenuFlag6Set(process)) entry += 'c';
  trace.push_back(entry + std::to_string(event));
}

// The fields are filled by position, so this must follow the member order of MENU_DEFINITION.
// Events without a row in the optional table go to Record.
constexpr MENU_DEFINITION Menu(char name, const MENU_EVENT* events = nullptr) {
  return {0, 0, 0, static_cast<uint32_t>(name), 0, events, &Record};
}

constexpr MENU_DEFINITION A = Menu('A'), B = Menu('B'), C = Menu('C'), D = Menu('D');

// The lambda runs at compile time and leaves the other callbacks null, so these tests have no
// buttons and only count consumption.
constexpr MENU_INPUT_SERVICES kInput = [] {
  MENU_INPUT_SERVICES s{};
  s.consume_all = [](int32_t) { ++consumed_slots; };
  return s;
}();

class MenuOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    trace.clear();
    VelkoMenu_SetInputServices(&kInput);
    // Taken before the process exists, so that instances held elsewhere do not upset the
    // comparison in TearDown.
    base_taken = VelkoMenu_CountTakenInstances();
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1F1A625A, &A));
    ASSERT_NE(process, nullptr);
    // Drops the events of A being entered; the tests start with an empty trace.
    Take();
  }
  void TearDown() override {
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    VelkoMenu_SetInputServices(nullptr);
    EXPECT_EQ(VelkoMenu_CountTakenInstances(), base_taken) << "every instance went back";
  }
  // Hands over the collected entries and leaves the trace empty in one step. Called as a
  // statement, it just discards them.
  std::vector<std::string> Take() { return std::exchange(trace, {}); }
  MENU_PROCESS* process = nullptr;
  int32_t base_taken = 0;
};

using Trace = std::vector<std::string>;

}  // namespace

TEST_F(MenuOverlayTest, AnOverlayKeepsTheMenuBelowAndPushesOnItAreOverlaysToo) {
  VelkoMenu_PushOverlay(process, &B);
  // An ordinary push would send 5 to A. An overlay sends 35 instead, and does so before the new
  // menu is entered.
  EXPECT_EQ(Take(), (Trace{"A35", "B1", "B3"})) << "covered, not deactivated";
  EXPECT_TRUE(VelkoMenu_IsOverlay(process));
  VelkoMenu_PushMenu(process, &C);  // onto an overlay: another overlay
  EXPECT_EQ(Take(), (Trace{"B35", "C1", "C3"}));
  EXPECT_TRUE(VelkoMenu_IsOverlay(process));
  // Index 0 is the top and negative indices go down the stack, so with C on top -2 is A.
  ASSERT_NE(VelkoMenu_GetMenuInstance(process, -2), nullptr) << "A kept its instance under the pile";

  VelkoMenu_SwitchMenu(process, &D);  // switching an overlay pops it and pushes an overlay
  // B is uncovered by the pop and covered again by the push, so it hears both events even though
  // it does not become the top for long.
  EXPECT_EQ(Take(), (Trace{"C5", "C2", "B36", "B35", "D1", "D3"}));
  EXPECT_TRUE(VelkoMenu_IsOverlay(process));

  VelkoMenu_PopMenu(process);
  EXPECT_EQ(Take(), (Trace{"D5", "D2", "B36"})) << "uncovered, not activated";
  VelkoMenu_PopMenu(process);
  EXPECT_EQ(Take(), (Trace{"B5", "B2", "A36"}));
}

TEST_F(MenuOverlayTest, TheCoveredMenusHearTheUpdateFirstWithTheirBitsSetThenRestored) {
  // Clears A's blocked bit first, so that the check of the flags below can tell a restored bit
  // from one that was set all along.
  VelkoMenu_SetInputBlocked(process, 0);
  VelkoMenu_PushOverlay(process, &B);
  VelkoMenu_PushOverlay(process, &C);
  Take();
  VelkoMenu_UpdateProcess(VelkoMenu_GetProcessId(process), 1.0f / 60);
  // The pile is served from the bottom up. The covered mark is on only while a lower menu is being
  // served, which is why C has no 'c'.
  EXPECT_EQ(Take(), (Trace{"Ac6", "Bc6", "C6"}));
  VelkoMenu_DispatchEvent(process, MENU_EVENT_SCREEN_PULSE);
  EXPECT_EQ(Take(), (Trace{"Ac52", "Bc52", "C52"}));
  VelkoMenu_DispatchEvent(process, MENU_EVENT_BACK);
  EXPECT_EQ(Take(), (Trace{"C10"})) << "other events stay with the top";
  // Both bits were lent for the pass; one left behind would keep A blocked after the overlays have
  // closed.
  const uint32_t below = VelkoMenu_GetMenuInstance(process, -2)->flags;
  EXPECT_EQ(below & (MENU_INSTANCE_COVERED | MENU_INSTANCE_INPUT_BLOCKED), 0u);

  // Two overlays draw bottom-up, each with pre-draw, draw and post-draw.
  VelkoMenu_DrawProcess(VelkoMenu_GetProcessId(process));
  EXPECT_EQ(Take(), (Trace{"Ac9", "Ac7", "Ac8", "Bc9", "Bc7", "Bc8", "C9", "C7", "C8"}));
  // With an opaque top the draw leaves out the menus below entirely, their pre-draw and post-draw
  // included.
  VelkoMenu_SetOpaque(process, 1);
  VelkoMenu_DrawProcess(VelkoMenu_GetProcessId(process));
  EXPECT_EQ(Take(), (Trace{"C9", "C7", "C8"})) << "an opaque top hides the pile";
}

namespace {

void PopSelf(MENU_PROCESS* process) { VelkoMenu_PopMenu(process); }
// The row with a null call ends the table. Q handles the covered event through its own row, so its
// trace holds no 35.
constexpr MENU_EVENT kCloseWhenCovered[] = {{MENU_EVENT_COVERED, MENU_CALLS<&PopSelf>}, {0, nullptr}};
constexpr MENU_DEFINITION Q = Menu('Q', kCloseWhenCovered);

void PushB(MENU_PROCESS* process) { VelkoMenu_PushMenu(process, &B); }
constexpr MENU_EVENT kPushOnUpdate[] = {{MENU_EVENT_UPDATE, MENU_CALLS<&PushB>}, {0, nullptr}};
constexpr MENU_DEFINITION U = Menu('U', kPushOnUpdate);

// Pushes itself again on every update: the stack changes for ever.
void SwitchSelf(MENU_PROCESS* process);
// The function needs S, S needs this table and the table needs the function, so the function is
// declared ahead and defined last.
constexpr MENU_EVENT kSwitchOnUpdate[] = {{MENU_EVENT_UPDATE, MENU_CALLS<&SwitchSelf>}, {0, nullptr}};
constexpr MENU_DEFINITION S = Menu('S', kSwitchOnUpdate);
void SwitchSelf(MENU_PROCESS* process) { VelkoMenu_SwitchMenu(process, &S); }

}  // namespace

TEST_F(MenuOverlayTest, AnOverlayThatClosesWhenCoveredSendsNoUncover) {
  VelkoMenu_PushOverlay(process, &Q);
  Take();
  VelkoMenu_PushOverlay(process, &B);
  // Q is gone by the time B is entered, so B lands directly on A. A has stayed covered throughout
  // and hears neither 36 nor a second 35.
  EXPECT_EQ(Take(), (Trace{"Q5", "Q2", "B1", "B3"})) << "Q closed inside its covered event: A hears no uncover";
  // The depth counts from 0 for the root, so 1 means A and B.
  EXPECT_EQ(process->menu.depth, 1);
}

TEST_F(MenuOverlayTest, AMenuPushedInTheUpdateGetsItsUpdateTheSameFrame) {
  VelkoMenu_SwitchMenu(process, &U);
  Take();
  VelkoMenu_UpdateProcess(VelkoMenu_GetProcessId(process), 0.1f);
  // U is no overlay, so the push deactivates it with 5. It hears no 2 because it stays on the
  // stack below B, and B's 6 comes from a further pass of the same update.
  EXPECT_EQ(Take(), (Trace{"U5", "B1", "B3", "B6"}));
}

TEST_F(MenuOverlayTest, AnUpdateThatAlwaysChangesTheStackStopsAfterSixteenPasses) {
  VelkoMenu_SwitchMenu(process, &S);
  Take();
  VelkoMenu_UpdateProcess(VelkoMenu_GetProcessId(process), 0.1f);
  const Trace frame = Take();
  // Each pass replaces S by a new S and so adds one "S1"; the one from the switch above was
  // already taken. Without the limit on passes the update would not return.
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "S1"), MENU_STACK_DEPTH);
}

TEST_F(MenuOverlayTest, ClearBelowMakesTheTopTheRootAndMaskedEventsCountAsOnTop) {
  VelkoMenu_PushMenu(process, &B);
  VelkoMenu_PushOverlay(process, &C);
  Take();
  VelkoMenu_ClearStackBelow(process);  // the overlay goes first
  // A hears only its exit, as it was deactivated when B was pushed. B is uncovered by C's removal
  // but not entered again, since it was on the stack already.
  EXPECT_EQ(Take(), (Trace{"C5", "C2", "B36", "A2"}));
  EXPECT_EQ(process->menu.depth, 0);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &B);
  EXPECT_NE(VelkoMenu_GetMenuInstance(process, 0), nullptr);

  // Sets all bits but the one for back. The constant is 64 bits wide because event numbers go past
  // 31, as 52 does.
  VelkoMenu_SetEventMask(process, ~(1ull << MENU_EVENT_BACK));
  // A masked event reports 1 as if the menu had dealt with it, yet the hook is not called.
  EXPECT_EQ(VelkoMenu_DispatchEvent(process, MENU_EVENT_BACK), 1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(MenuOverlayTest, EveryStackChangeConsumesTheTenControllersPresses) {
  using Op = void (*)(MENU_PROCESS*);
  // The operations run in this order on one process, so each works on the stack the one before
  // left: the pop removes the D that the switch put in place of C.
  const std::pair<const char*, Op> ops[] = {
      {"push", [](MENU_PROCESS* p) { VelkoMenu_PushMenu(p, &B); }},
      {"overlay", [](MENU_PROCESS* p) { VelkoMenu_PushOverlay(p, &C); }},
      {"switch", [](MENU_PROCESS* p) { VelkoMenu_SwitchMenu(p, &D); }},
      {"pop", [](MENU_PROCESS* p) { VelkoMenu_PopMenu(p); }},
      {"clear below", [](MENU_PROCESS* p) {
         // Gives the call something below to clear. The count is reset afterwards, so that this
         // push cannot satisfy the check for it.
         VelkoMenu_PushMenu(p, &B);
         consumed_slots = 0;
         VelkoMenu_ClearStackBelow(p);
       }},
      {"reset", [](MENU_PROCESS* p) { VelkoMenu_ResetStack(p, &A); }},
  };
  for (const auto& [name, op] : ops) {
    consumed_slots = 0;
    op(process);
    // An operation made of several steps may consume more than once, so whole multiples of the ten
    // slots pass: 20 is fine and 15 is not. The second check rules out zero, which is a multiple
    // too.
    EXPECT_EQ(consumed_slots % MENU_USER_SLOTS, 0) << name;
    EXPECT_GE(consumed_slots, MENU_USER_SLOTS) << name;
  }
}

TEST(MenuProcessTable, FiveSlotsWithIdsThatAreNeverReused) {
  std::vector<MENU_PROCESS*> live;
  // Creates processes until the table refuses. Slots may already be in use elsewhere, so the
  // number created is only bounded from above.
  for (MENU_PROCESS* p; (p = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x11, nullptr))) != nullptr;) live.push_back(p);
  ASSERT_FALSE(live.empty());
  EXPECT_LE(live.size(), static_cast<size_t>(MENU_PROCESS_SLOTS));
  const int32_t id = VelkoMenu_GetProcessId(live.back());
  EXPECT_EQ(VelkoMenu_FindProcess(id), live.back());
  EXPECT_EQ(live.back()->tag, MENU_PROCESS_TAG_LIVE);
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(live.back()));
  EXPECT_EQ(VelkoMenu_FindProcess(id), nullptr);
  // The slot belongs to the table and not to the heap, so its tag can still be read after the
  // process is destroyed.
  EXPECT_EQ(live.back()->tag, MENU_PROCESS_TAG_FREED);
  MENU_PROCESS* again = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x12, nullptr));
  ASSERT_EQ(again, live.back()) << "the freed slot is taken again";
  // The same slot gets a higher id, so an id kept from the old process cannot find the new one.
  EXPECT_GT(VelkoMenu_GetProcessId(again), id);
  live.back() = again;
  for (MENU_PROCESS* p : live) VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(p));
}

TEST(MenuInstances, AFreshInstanceHasTheDefaultLegendAndCursors) {
  trace.clear();
  MENU_PROCESS* process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(1, &A));
  ASSERT_NE(process, nullptr);
  VelkoMenu_SetButtonLegend(process, 3, 0xABCD);
  VelkoMenu_SetLegendEnabled(process, 4, 0);
  EXPECT_TRUE(VelkoMenu_IsButtonLegendShown(process, 3));
  EXPECT_FALSE(VelkoMenu_IsButtonLegendShown(process, 2)) << "no text, no callback";
  VelkoMenu_SetInstanceWord(process, 9);
  // An ordinary push gives A's instance back and the pop takes a new one, so what was set on A
  // above is lost. Under an overlay A would have kept it.
  VelkoMenu_PushMenu(process, &B);
  VelkoMenu_PopMenu(process);
  const MENU_INSTANCE* fresh = VelkoMenu_GetMenuInstance(process, 0);
  for (const MENU_LEGEND_ENTRY& entry : fresh->legend) {
    EXPECT_EQ(entry.callback, nullptr);
    EXPECT_EQ(entry.value, 0u);
    EXPECT_EQ(entry.enabled, 1);
  }
  EXPECT_EQ(fresh->word, 0);
  EXPECT_EQ(fresh->previous_cursor, 8);
  EXPECT_EQ(fresh->cursor, 8);
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
  trace.clear();
}

// A full pool refuses what would need one more instance and changes nothing.
TEST(MenuInstances, AnEmptyPoolRefusesTheOverlay) {
  trace.clear();
  MENU_PROCESS* process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(1, &A));
  ASSERT_NE(process, nullptr);
  // Each overlay keeps the instance below it and takes one more. The loop ends when the pool is
  // empty or when this stack has one level left.
  while (VelkoMenu_CountTakenInstances() < MENU_INSTANCE_POOL && process->menu.depth < MENU_STACK_DEPTH - 1)
    VelkoMenu_PushOverlay(process, &B);
  if (VelkoMenu_CountTakenInstances() == MENU_INSTANCE_POOL) {
    const int32_t depth = process->menu.depth;
    trace.clear();
    VelkoMenu_PushOverlay(process, &C);
    // The refusal is complete: the depth is unchanged and no menu hears an event, so nothing is
    // left half covered.
    EXPECT_EQ(process->menu.depth, depth);
    EXPECT_TRUE(trace.empty());
  } else {
    // Fewer than fifteen free: fill the pool with a second process.
    MENU_PROCESS* other = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(2, &A));
    ASSERT_NE(other, nullptr);
    while (VelkoMenu_CountTakenInstances() < MENU_INSTANCE_POOL) VelkoMenu_PushOverlay(other, &B);
    const int32_t depth = other->menu.depth;
    trace.clear();
    VelkoMenu_PushOverlay(other, &C);
    EXPECT_EQ(other->menu.depth, depth);
    EXPECT_TRUE(trace.empty());
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(other));
  }
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
  trace.clear();
}

// Random stack operations against a model: the depth and top agree, every
// enter is matched by an exit once the process is gone, and the pool holds
// one instance per top menu and per menu under an overlay.
TEST(MenuStackModel, TwoThousandRandomOperations) {
  trace.clear();
  // The pool is compared against this starting count, as other holders may exist.
  const int32_t base = VelkoMenu_CountTakenInstances();
  MENU_PROCESS* process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(1, &A));
  ASSERT_NE(process, nullptr);
  struct Level {
    const MENU_DEFINITION* menu;
    bool overlay;
  };
  std::vector<Level> model = {{&A, false}};
  const MENU_DEFINITION* menus[] = {&A, &B, &C, &D};
  // A fixed seed makes a failing step number repeatable.
  std::mt19937 random(1234);
  // The top holds an instance, and so does each menu directly under an overlay. For A, B, overlay
  // C, overlay D the count is three: D, C and B; A gave its own back when B was pushed.
  auto holders = [&] {
    int32_t n = 1;
    for (size_t i = model.size() - 1; i > 0 && model[i].overlay; --i) ++n;
    return n;
  };
  for (int32_t step = 0; step < 2000; ++step) {
    const MENU_DEFINITION* menu = menus[random() % 4];
    switch (random() % 6) {
      case 0:
        // A push onto an overlay is an overlay itself, and a full stack ignores the push; the
        // model mirrors both.
        if (model.size() < MENU_STACK_DEPTH) model.push_back({menu, model.back().overlay});
        VelkoMenu_PushMenu(process, menu);
        break;
      case 1:
        if (model.size() < MENU_STACK_DEPTH) model.push_back({menu, true});
        VelkoMenu_PushOverlay(process, menu);
        break;
      // Two of the six outcomes pop, as many as push, so the depth wanders instead of sticking at
      // the limit.
      case 2:
      case 3:
        // The root cannot be popped.
        if (model.size() > 1) model.pop_back();
        VelkoMenu_PopMenu(process);
        break;
      case 4:
        // A switch changes the menu but keeps the level an overlay if it was one.
        model.back().menu = menu;
        VelkoMenu_SwitchMenu(process, menu);
        break;
      case 5:
        while (model.size() > 1 && model.back().overlay) model.pop_back();
        // Once the overlays are gone, the menu left on top becomes the root: A, B, overlay C turns
        // into B alone.
        model = {{model.back().menu, false}};
        VelkoMenu_ClearStackBelow(process);
        break;
    }
    ASSERT_EQ(process->menu.depth, static_cast<int32_t>(model.size()) - 1) << "step " << step;
    ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), model.back().menu) << "step " << step;
    ASSERT_EQ(VelkoMenu_CountTakenInstances() - base, holders()) << "step " << step;
    ASSERT_LE(VelkoMenu_CountTakenInstances(), MENU_INSTANCE_POOL);
  }
  // Destroying the process must exit what is still on the stack, or the count of enters and exits
  // below would differ.
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
  EXPECT_EQ(VelkoMenu_CountTakenInstances(), base);
  int32_t enters = 0, exits = 0;
  for (const std::string& entry : trace) {
    // Cuts off the letter and the covered mark, so "Ac6" becomes "6". The whole number is
    // compared, so that 10 does not count as 1.
    const std::string code = entry.substr(entry.find_first_of("0123456789"));
    enters += code == "1";
    exits += code == "2";
  }
  EXPECT_EQ(enters, exits);
  trace.clear();
}

}  // namespace menu_overlay_test
