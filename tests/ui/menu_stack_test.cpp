/*
 * Records each event the menus' shared hook receives as a letter and a number, then compares the
 * recorded order with the one a stack operation should cause. In the traces 1 is enter, 2 exit, 3
 * activate, 5 deactivate and 6 update, so "B5" means that B was deactivated. The fixture starts a
 * process with A as root at depth 0, and tests call Take to drop the events of their preparation
 * before the operation under test. The later tests add a menu with an event table to show how its
 * handlers and the hook share one event.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_process.h"

namespace menu_stack_test {

namespace {

std::vector<std::string> trace;

// Every delivered event reaches the top menu's catch-all hook; the menus'
// name hashes are the letters 'A', 'B', ...
void Record(MENU_PROCESS* process, int32_t event) {
  trace.push_back(std::string(1, static_cast<char>(VelkoMenu_GetCurrentMenu(process)->name_hash)) +
                  std::to_string(event));
}

constexpr MENU_DEFINITION Menu(char name, const MENU_EVENT* events = nullptr) {
  return {0, 0, 0, static_cast<uint32_t>(name), 0, events, &Record};
}

constexpr MENU_DEFINITION A = Menu('A'), B = Menu('B'), C = Menu('C'), D = Menu('D'), E = Menu('E');

class MenuStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Creating the process already enters and activates A, so the trace is emptied before that and
    // the first Take returns A1 and A3.
    trace.clear();
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1F1A625A, &A));
    ASSERT_NE(process, nullptr);
  }
  void TearDown() override { VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process)); }
  // Returns the events since the last call and leaves the trace empty, so each expectation covers
  // just the operations in between.
  std::vector<std::string> Take() { return std::exchange(trace, {}); }
  MENU_PROCESS* process = nullptr;
};

using Trace = std::vector<std::string>;

}  // namespace

TEST_F(MenuStackTest, PushDeactivatesTheCoveredMenuAndPopActivatesItWithoutEnter) {
  EXPECT_EQ(Take(), (Trace{"A1", "A3"}));
  VelkoMenu_PushMenu(process, &B);
  EXPECT_EQ(Take(), (Trace{"A5", "B1", "B3"}));
  VelkoMenu_PopMenu(process);
  EXPECT_EQ(Take(), (Trace{"B5", "B2", "A3"}));
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &A);
  VelkoMenu_PopMenu(process);
  EXPECT_TRUE(Take().empty()) << "the root is only replaced";
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &A);
}

TEST_F(MenuStackTest, PopToStopsAtTheMenuOrAtTheRoot) {
  VelkoMenu_PushMenu(process, &B);
  VelkoMenu_PushMenu(process, &C);
  Take();
  VelkoMenu_PopToMenu(process, &B);
  EXPECT_EQ(Take(), (Trace{"C5", "C2", "B3"}));
  VelkoMenu_PushMenu(process, &C);
  Take();
  VelkoMenu_PopToMenu(process, &D);  // not on the stack
  EXPECT_EQ(Take(), (Trace{"C5", "C2", "B3", "B5", "B2", "A3"}));
  EXPECT_EQ(process->menu.depth, 0);
}

TEST_F(MenuStackTest, ResetExitsEveryMenuTopFirstAndEntersTheNewRoot) {
  VelkoMenu_PushMenu(process, &B);
  VelkoMenu_PushMenu(process, &C);
  VelkoMenu_SetReturnDepth(process, 2);
  Take();
  VelkoMenu_ResetStack(process, &D);
  // Only C is deactivated: B and A had their event 5 when they were covered, so they go straight
  // to exit.
  EXPECT_EQ(Take(), (Trace{"C5", "C2", "B2", "A2", "D1", "D3"}));
  EXPECT_EQ(process->menu.depth, 0);
  EXPECT_EQ(process->menu.return_depth, 0);
  EXPECT_FALSE(VelkoMenu_IsMenuOnStack(process, &A));
  EXPECT_TRUE(VelkoMenu_IsMenuOnStack(process, &D));
}

TEST_F(MenuStackTest, ReturnAndSwitchReplacesTheMenuAtTheReturnDepth) {
  VelkoMenu_PushMenu(process, &B);
  VelkoMenu_SetReturnDepth(process, 1);
  VelkoMenu_PushMenu(process, &C);
  VelkoMenu_PushMenu(process, &D);
  Take();
  VelkoMenu_ReturnAndSwitch(process, &E);
  // Popping D and C briefly activates the menu beneath each time, hence C3 and B3. B, at the
  // return depth 1, is then replaced by E, so A below is never activated.
  EXPECT_EQ(Take(), (Trace{"D5", "D2", "C3", "C5", "C2", "B3", "B5", "B2", "E1", "E3"}));
  EXPECT_EQ(process->menu.depth, 1);
  EXPECT_TRUE(VelkoMenu_IsMenuOnStack(process, &A));
  EXPECT_FALSE(VelkoMenu_IsMenuOnStack(process, &B));
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &E);

  VelkoMenu_PopMenu(process);  // a pop below the return depth pulls it down
  EXPECT_EQ(process->menu.return_depth, 0);
}

TEST_F(MenuStackTest, SixteenMenusAtMost) {
  const MENU_DEFINITION* pushed = &B;
  // The root takes depth 0, so pushes from 1 up to the limit fill the stack. The same definition
  // may be on it many times.
  for (int32_t i = 1; i < MENU_STACK_DEPTH; ++i) VelkoMenu_PushMenu(process, pushed);
  EXPECT_EQ(process->menu.depth, MENU_STACK_DEPTH - 1);
  Take();
  VelkoMenu_PushMenu(process, &C);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(VelkoMenu_IsMenuOnStack(process, &C));
}

namespace {

int32_t later_handler_runs = 0;
void PopSelf(MENU_PROCESS* process) { VelkoMenu_PopMenu(process); }
void Later(MENU_PROCESS*) { ++later_handler_runs; }
void SetFlag(MENU_PROCESS* process) { VelkoMenu_SetMenuFlag0(process); }
// The table ends at the entry with code 0. Each code has two handlers, so the second one shows
// whether the list kept running after the first.
constexpr MENU_EVENT kPopOnUpdate[] = {{MENU_EVENT_UPDATE, MENU_CALLS<&PopSelf>}, {MENU_EVENT_UPDATE, MENU_CALLS<&Later>},
                                       {4, MENU_CALLS<&SetFlag>}, {4, MENU_CALLS<&Later>}, {0, nullptr}};
constexpr MENU_DEFINITION P = Menu('P', kPopOnUpdate);

}  // namespace

TEST_F(MenuStackTest, HandlersOfOneCodeRunInOrderUntilTheMenuLeavesTheTop) {
  VelkoMenu_PushMenu(process, &P);
  later_handler_runs = 0;
  Take();
  EXPECT_EQ(VelkoMenu_DispatchEvent(process, 4), 1);
  EXPECT_EQ(later_handler_runs, 1);
  EXPECT_EQ(VelkoMenu_GetMenuInstance(process, 0)->flags & MENU_INSTANCE_FLAG0, MENU_INSTANCE_FLAG0);
  EXPECT_EQ(Take(), (Trace{"P4"}));

  // PopSelf removes P while its update list is running: Later is not called and stays at 1, and A,
  // now on top, receives the update.
  VelkoMenu_UpdateProcess(VelkoMenu_GetProcessId(process), 0.25f);
  EXPECT_EQ(process->frame_seconds, 0.25f);
  EXPECT_EQ(later_handler_runs, 1) << "the pop stopped the rest of the list";
  EXPECT_EQ(Take(), (Trace{"P5", "P2", "A3", "A6"}))
      << "P's hook never heard the update; the new top has its update the same frame";
  EXPECT_EQ(VelkoMenu_GetMenuInstance(process, 0)->flags, MENU_INSTANCE_SCENE_VISIBLE) << "A's instance is fresh";
}

TEST(MenuProcess, ANullRootIsNeitherEnteredNorActivatedUntilReset) {
  // This test does not use the fixture, so it has to clear what earlier tests left in the trace.
  trace.clear();
  MENU_PROCESS* process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(1, nullptr));
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), nullptr);
  EXPECT_EQ(VelkoMenu_DispatchEvent(process, MENU_EVENT_UPDATE), 0);
  VelkoMenu_ResetStack(process, &A);
  EXPECT_EQ(trace, (Trace{"A1", "A3"}));
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
  EXPECT_EQ(trace, (Trace{"A1", "A3", "A5", "A2"}));
}

}  // namespace menu_stack_test
