// Handler lists, the process table by id, the main process, the process
// frame (dialogs, children on their threads), the pointer mode, the common
// activation and the small framework services.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sequence.h"
#include "ui/menu/menu_sounds.h"
#include "ui/text/text_entry.h"

namespace menu_handlers_test {

namespace {

// Menus here report what happens to them as short strings in one shared trace, and tests compare
// it with the exact order expected. A menu made by Menu adds its letter and the event number, so K
// hearing event 60 gives "K60", while handlers add words of their own. Take hands over the trace
// and empties it, so a check covers what happened since the one before. The fixture starts with a
// process on menu A, and stand-alone tables supply the dialog, input and text entry services.
std::vector<std::string> trace;

// The hash of these menus is simply their letter, so narrowing it to a char gives the name back.
// With no current menu the name is a dash.
std::string Name(MENU_PROCESS* process) {
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  return menu ? std::string(1, static_cast<char>(menu->name_hash)) : std::string("-");
}

// The name is looked up when the event arrives, so the trace shows which menu was current at that
// moment.
void Record(MENU_PROCESS* process, int32_t event) { trace.push_back(Name(process) + std::to_string(event)); }

// The fields are filled by position: the name is the fourth, the events the sixth and the hook the
// seventh. Any change to the order of MENU_DEFINITION has to be followed here.
constexpr MENU_DEFINITION Menu(char name, const MENU_EVENT* events = nullptr) {
  return {0, 0, 0, static_cast<uint32_t>(name), 0, events, &Record};
}

constexpr MENU_DEFINITION A = Menu('A'), B = Menu('B'), C = Menu('C');

void One(MENU_PROCESS* process) { trace.push_back("one:" + Name(process)); }
void Two() { trace.push_back("two"); }
void Three(uint32_t value) { trace.push_back("three:" + std::to_string(value)); }
// Written in thousandths as a whole number, so 0.25 seconds reads "four:250".
void Four(float seconds) { trace.push_back("four:" + std::to_string(static_cast<int>(seconds * 1000))); }
// Placed after handlers that end a list; seeing "late" in a trace means the list went on too far.
void Late(MENU_PROCESS*) { trace.push_back("late"); }

// Event 60 walks kinds 1-5 and 10 (which go on), then 8 (which stops).
constexpr MENU_HANDLER kCalls[] = {MenuHandler(&One),
                                   MenuHandler(&Two),
                                   MenuValueHandler(&Three, 77),
                                   MenuHandler(&Four),
                                   {MENU_HANDLER_CALL_PLAIN, {.plain = &Two}, 0},
                                   MenuPlainHandler(MENU_HANDLER_CLEAR_BELOW),
                                   MenuMenuHandler(MENU_HANDLER_PUSH, &C),
                                   MenuHandler(&Late),
                                   {}};
// The pop must keep Late from running. The empty handler ends the list.
constexpr MENU_HANDLER kPop[] = {MenuPlainHandler(MENU_HANDLER_POP), MenuHandler(&Late), {}};
constexpr MENU_HANDLER kSwitch[] = {MenuMenuHandler(MENU_HANDLER_SWITCH, &A), {}};
constexpr MENU_HANDLER kOverlay[] = {MenuMenuHandler(MENU_HANDLER_OVERLAY, &C), {}};
// Codes 60 and 64 stand here twice on purpose. For 64 both entries run; for 60 the push in the
// first entry must keep the second from being reached.
constexpr MENU_EVENT kEvents[] = {{60, kCalls},   {60, MENU_CALLS<&Late>}, {61, kPop},
                                  {62, kSwitch},  {63, kOverlay},          {64, MENU_CALLS<&One, &One>},
                                  {64, MENU_CALLS<&Two>}, {0, nullptr}};
constexpr MENU_DEFINITION K = Menu('K', kEvents);

class MenuHandlers : public ::testing::Test {
 protected:
  // The trace is emptied before the process is created, so the events of entering A are still in
  // it; tests that compare a trace take it once beforehand.
  void SetUp() override {
    trace.clear();
    id = VelkoMenu_CreateProcess(0x1F1A625A, &A);
    process = VelkoMenu_FindProcess(id);
    ASSERT_NE(process, nullptr);
  }
  // The main process id is global, so it is set to none before the process it may name is
  // destroyed.
  void TearDown() override {
    VelkoMenu_SetMainProcessId(-1);
    VelkoMenu_DestroyProcess(id);
    VelkoMenu_SetProcessServices(nullptr);
  }
  // Moves the strings out and leaves an empty list in one step.
  std::vector<std::string> Take() { return std::exchange(trace, {}); }
  int32_t id = -1;
  MENU_PROCESS* process = nullptr;
};

using Trace = std::vector<std::string>;

}  // namespace

TEST_F(MenuHandlers, EveryHandlerKindDoesItsWorkAndTheStackKindsStopTheList) {
  VelkoMenu_PushMenu(process, &B);
  VelkoMenu_PushMenu(process, &K);
  // Picked because it is exact in binary, so the thousandths come out as 250 with no rounding.
  process->frame_seconds = 0.25f;
  Take();
  // The result says whether the menu that got the event is still the current one: 0 here, 1 for
  // event 64, which changes nothing on the stack.
  EXPECT_EQ(VelkoMenu_DispatchEvent(process, 60), 0) << "the push left K under C";
  // Clear-below takes off B, then A, each hearing just 2. The push then sends 5 to K as it is
  // covered, and 1 and 3 to C as it is entered and becomes active. K60 is missing because the hook
  // is not reached once the stack has changed.
  EXPECT_EQ(Take(), (Trace{"one:K", "two", "three:77", "four:250", "two", "B2", "A2", "K5", "C1", "C3"}))
      << "clear-below goes on; the push stops the list and the later entry";
  // K moved down to the bottom when B and A went, and C lies above it.
  EXPECT_EQ(process->menu.depth, 1);
  EXPECT_EQ(process->menu.stack[0], &K);

  VelkoMenu_PopMenu(process);
  Take();
  EXPECT_EQ(VelkoMenu_DispatchEvent(process, 64), 1);
  EXPECT_EQ(Take(), (Trace{"one:K", "one:K", "two", "K64"})) << "two entries of one code both run, then the hook";
  EXPECT_EQ(VelkoMenu_DispatchEvent(process, 63), 0);
  EXPECT_EQ(VelkoMenu_IsOverlay(process), 1);
  VelkoMenu_PopMenu(process);
  EXPECT_EQ(VelkoMenu_DispatchEvent(process, 62), 0);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &A) << "switched";
  VelkoMenu_PushMenu(process, &K);
  Take();
  EXPECT_EQ(VelkoMenu_DispatchEvent(process, 61), 0);
  // The menu that leaves hears 5 and then 2, and the uncovered A hears 3 but no 1, since it was
  // entered long before.
  EXPECT_EQ(Take(), (Trace{"K5", "K2", "A3"})) << "the pop ran, nothing after it";
}

TEST_F(MenuHandlers, TheTableGivesIdsAndASixthProcessGetsMinusOne) {
  EXPECT_EQ(process->tag, MENU_PROCESS_TAG_LIVE);
  std::vector<int32_t> ids;
  // Creates processes until the table is full. The fixture's own process holds one slot, so one
  // fewer than the slot count fits. A process may be created without a menu.
  for (int32_t more; (more = VelkoMenu_CreateProcess(0x22, nullptr)) != -1;) ids.push_back(more);
  EXPECT_EQ(ids.size(), static_cast<size_t>(MENU_PROCESS_SLOTS - 1));
  EXPECT_EQ(VelkoMenu_CreateProcess(0x22, nullptr), -1);
  // The pointer is taken before the destroy because the id finds nothing afterwards; the record
  // itself is then read for its freed tag and the id of -1.
  MENU_PROCESS* last = VelkoMenu_FindProcess(ids.back());
  VelkoMenu_DestroyProcess(ids.back());
  EXPECT_EQ(last->tag, MENU_PROCESS_TAG_FREED);
  EXPECT_EQ(last->id, -1);
  EXPECT_EQ(VelkoMenu_FindProcess(ids.back()), nullptr);
  const int32_t again = VelkoMenu_CreateProcess(0x23, nullptr);
  // The freed slot is the one free place in the table, yet the new process gets a higher id, so an
  // old id cannot reach it.
  EXPECT_GT(again, ids.back()) << "ids are never reused";
  VelkoMenu_DestroyProcess(again);
  // Stops before the last id, which is destroyed above. Adding one to i avoids subtracting from an
  // unsigned size.
  for (size_t i = 0; i + 1 < ids.size(); ++i) VelkoMenu_DestroyProcess(ids[i]);
}

TEST_F(MenuHandlers, APendingTransitionRefusesPushesButOfCascadeLevels) {
  // Static, so the menus still exist when TearDown destroys a process that may have them on its
  // stack. The two differ in cascade level, 0 against 1, and that alone decides which push is
  // accepted.
  static constexpr MENU_DEFINITION kLevel0 = {.name_hash = 'x', .hook = &Record, .kind = 0};
  static constexpr MENU_DEFINITION kLevel1 = {.name_hash = 'y', .hook = &Record, .cascade_level = 1, .kind = 0};
  // Set by hand, so no level is opened and nothing but the check in the pushes is exercised.
  process->navigation.transition_pending = 1;
  Take();
  VelkoMenu_PushMenu(process, &B);
  VelkoMenu_PushOverlay(process, &kLevel0);
  EXPECT_TRUE(Take().empty()) << "refused: no event";
  VelkoMenu_PushMenu(process, &kLevel1);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kLevel1);
  VelkoMenu_SwitchMenu(process, &B);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &B) << "a switch makes no transition check";
  process->navigation.transition_pending = 0;
}

TEST_F(MenuHandlers, ANullProcessIsTheMainOne) {
  VelkoMenu_PushMenu(nullptr, &B);
  // Without a main process the null stands for nobody, and the fixture's process is left as it
  // was.
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &A) << "no main process: nothing";
  VelkoMenu_SetMainProcessId(id);
  VelkoMenu_PushMenu(nullptr, &B);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &B);
  // The null rule is not limited to the stack calls: the controller is stored on the main process
  // as well.
  VelkoMenu_SetEventController(nullptr, 4);
  EXPECT_EQ(VelkoMenu_GetEventController(process), 4);
  VelkoMenu_PopMenu(nullptr);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &A);
}

namespace {

// Updates are counted, while draws go into the trace, where their place after the stack's own draw
// events can be checked.
int32_t dialog_updates = 0;
void UpdateDialog(MENU_PROCESS*) { ++dialog_updates; }
void DrawDialog(MENU_PROCESS*) { trace.push_back("dialog"); }

}  // namespace

TEST_F(MenuHandlers, WithADialogOpenTheStackDrawsButGetsNoUpdate) {
  MENU_PROCESS_SERVICES services{};
  services.update_dialog = &UpdateDialog;
  services.draw_dialog = &DrawDialog;
  // Names the process whose stack is drawn beneath the dialog, here the one that owns it.
  services.dialog_underlay = [](MENU_PROCESS* p) { return p; };
  VelkoMenu_SetProcessServices(&services);
  dialog_updates = 0;
  // Any address that is not null counts as an open dialog here, so a local number is enough.
  int request = 0;
  VelkoMenu_SetProcessDialog(process, &request);
  Take();
  VelkoMenu_UpdateProcess(id, 1.0f / 60);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(dialog_updates, 1);
  EXPECT_EQ(VelkoMenu_HasDialogObject(process), 1);
  VelkoMenu_DrawProcess(id);
  // The stack's three draw events come first and the dialog last, so the dialog lies on top.
  EXPECT_EQ(Take(), (Trace{"A9", "A7", "A8", "dialog"}));
  // Closes the dialog before the local it points at goes away; the next update reaches the menu
  // again as event 6.
  VelkoMenu_SetProcessDialog(process, nullptr);
  VelkoMenu_UpdateProcess(id, 1.0f / 60);
  EXPECT_EQ(Take(), (Trace{"A6"}));
}

namespace {

// Atomic because the child's thread writes it while the test's thread reads it.
std::atomic<int32_t> child_updates{0};
std::atomic<bool> child_thread_differs{false};
// Set before the first update, because the child compares its own thread with it.
std::thread::id parent_thread;
// Not atomic: the test reads it after the update calls, which wait for the child's frame.
float child_seconds = 0.0f;
void ChildUpdate(MENU_PROCESS* process) {
  ++child_updates;
  child_seconds = process->frame_seconds;
  child_thread_differs = std::this_thread::get_id() != parent_thread;
}
constexpr MENU_EVENT kChildEvents[] = {{MENU_EVENT_UPDATE, MENU_CALLS<&ChildUpdate>}, {0, nullptr}};
// Has no hook, so the child's thread does not write to the trace, which is a plain vector.
constexpr MENU_DEFINITION kChild = {0, 0, 0, 'Z', 0, kChildEvents};

}  // namespace

TEST_F(MenuHandlers, AChildRunsOneFrameOnItsThreadPerParentFrameAndAnEndedOneIsDropped) {
  const int32_t child = VelkoMenu_CreateProcess(0x33, &kChild);
  ASSERT_NE(child, -1);
  ASSERT_EQ(VelkoMenu_AddChildProcess(id, child), 1);
  parent_thread = std::this_thread::get_id();
  child_updates = 0;
  for (int32_t frame = 0; frame < 3; ++frame) {
    VelkoMenu_UpdateProcess(id, 0.5f);
    // Read straight after the update with no waiting of its own, so a parent that did not wait for
    // its child would fail here.
    EXPECT_EQ(child_updates.load(), frame + 1) << "lock-step: the parent waited for the child's frame";
  }
  EXPECT_TRUE(child_thread_differs);
  EXPECT_FLOAT_EQ(child_seconds, 0.5f) << "the child takes its parent's frame time";

  // A child whose thread has ended never signals: the parent drops it and
  // goes on instead of waiting for ever.
  VelkoMenu_StopProcessThread(child);
  // Ends the thread but leaves the process in the parent's list, so the next update has to notice
  // it.
  VelkoMenu_UpdateProcess(id, 0.5f);
  EXPECT_EQ(child_updates.load(), 3);
  EXPECT_EQ(process->child_count, 0);
  // Dropped from the parent's list, so destroying the parent would no longer take it along.
  VelkoMenu_DestroyProcess(child);
}

TEST_F(MenuHandlers, DestroyingAParentStopsAndDestroysItsChildren) {
  const int32_t child = VelkoMenu_CreateProcess(0x34, &kChild);
  ASSERT_EQ(VelkoMenu_AddChildProcess(id, child), 1);
  // One frame gets the child's thread going, so the destroy has a running thread to stop.
  VelkoMenu_UpdateProcess(id, 0.1f);
  VelkoMenu_DestroyProcess(id);
  EXPECT_EQ(VelkoMenu_FindProcess(child), nullptr);
  EXPECT_EQ(VelkoMenu_GetProcessThread(child), nullptr);
  // Gives TearDown a live process to destroy and replaces the pointer to the old one.
  id = VelkoMenu_CreateProcess(0x1F1A625A, &A);
  process = VelkoMenu_FindProcess(id);
}

namespace {

float axis_x = 0.0f;
int32_t kinds[MENU_USER_SLOTS] = {};
uint32_t pressed0 = 0;
// The entries are positional, and null marks those this table does not provide. The first one
// clears controller 0's press, the second gives a device kind, the next two report the press, and
// the axis entry answers for controller 1 on axis 0 alone.
constexpr MENU_INPUT_SERVICES kInput = {
    [](int32_t slot) {
      if (slot == 0) pressed0 = 0;
    },
    [](int32_t slot, int32_t) { return kinds[slot]; },
    [](int32_t slot, int32_t) { return slot == 0 ? pressed0 : 0u; },
    [](int32_t slot, int32_t) { return slot == 0 ? pressed0 : 0u; },
    nullptr,
    [](int32_t slot, int32_t, int32_t axis) { return slot == 1 && axis == 0 ? axis_x : 0.0f; },
    nullptr,
    nullptr,
    nullptr};

void Moved(MENU_PROCESS* process) {
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  // The controller tells whose move it was, and the position is written in tenths, so 0.5 reads
  // "x5".
  trace.push_back("move@" + std::to_string(VelkoMenu_GetEventController(process)) + " x" +
                  std::to_string(static_cast<int>(top->cursor_x * 10)));
}
// Notes a down before passing the event on, so the standard behaviour still follows.
void Hook(MENU_PROCESS* process, int32_t event) {
  if (event == MENU_EVENT_DOWN) trace.push_back("down");
  VelkoMenu_StandardScreenHook(process, event);
}
constexpr MENU_EVENT kPointerEvents[] = {{MENU_EVENT_POINTER_MOVE, MENU_CALLS<&Moved>}, {0, nullptr}};
constexpr MENU_DEFINITION kPointerMenu = {.name_hash = 'P', .events = kPointerEvents, .hook = &Hook, .kind = 2};

}  // namespace

TEST_F(MenuHandlers, APointerModeMenuHearsTheActiveStickOrEveryDeviceOnceAFrame) {
  VelkoMenu_SetInputServices(&kInput);
  VelkoMenu_SwitchMenu(process, &kPointerMenu);
  // Set by hand, because pointer moves are sent in this state alone.
  process->navigation.state = 3;
  kinds[1] = 1;
  kinds[4] = MENU_POINTER_DEVICE;
  axis_x = 0.5f;
  Take();
  VelkoMenu_UpdateProcess(id, 1.0f / 60);
  // With one stick pushed, 0.5 against a limit of 0.3, just that controller's move is sent and the
  // pointer device on controller 4 stays silent.
  EXPECT_EQ(Take(), (Trace{"move@1 x5"})) << "controller 1's stick is past 0.3";
  axis_x = 0.0f;
  VelkoMenu_UpdateProcess(id, 1.0f / 60);
  // At rest the move goes to the controllers whose kind is not 0, here 1 and 4, in slot order.
  EXPECT_EQ(Take(), (Trace{"move@1 x0", "move@4 x0"})) << "no stick: once for every controller with a device";
  EXPECT_EQ(VelkoMenu_GetMenuInstance(process, 0)->cursor, 8);
  process->navigation.state = 0;
  VelkoMenu_UpdateProcess(id, 1.0f / 60);
  EXPECT_TRUE(Take().empty()) << "only in navigation state 3";
  EXPECT_EQ(process->pointers[0].x, -1.0f) << "a controller without a pointer device";
  VelkoMenu_SetInputServices(nullptr);
  // The kinds are shared with the other tests that install this input table.
  kinds[1] = kinds[4] = 0;
}

namespace {

// The text entry answer is not given a process, so the test leaves it here.
MENU_PROCESS* entry_owner = nullptr;
// Plays a frame with down pressed while the entry is still open, then cancels. Running the update
// inside the answer is what puts the press in the middle of the entry.
int32_t EnterText(void*, char16_t*, int32_t) {
  pressed0 = MENU_BUTTON_DOWN;
  VelkoMenu_UpdateProcess(VelkoMenu_GetProcessId(entry_owner), 1.0f / 60);
  return GAMETEXT_ENTRY_CANCELLED;
}
constexpr MENU_DIALOG_ANSWERS kAnswers = {nullptr, nullptr, nullptr, &EnterText};
constexpr MENU_DEFINITION kListening = {.name_hash = 'L', .hook = &Hook};

}  // namespace

TEST_F(MenuHandlers, NoMenuInputWhileTheTextEntryIsOpen) {
  VelkoMenu_SetInputServices(&kInput);
  VelkoMenu_SwitchMenu(process, &kListening);
  entry_owner = process;
  VelkoMenu_SetDialogAnswers(&kAnswers);
  char16_t buffer[8] = {};
  Take();
  GameText_RequestTextEntry(process, nullptr, buffer, 8, 0, nullptr, 0);
  // The request has returned, so the frame inside the answer has run, and its down must not have
  // reached the menu.
  EXPECT_TRUE(Take().empty());
  VelkoMenu_UpdateProcess(id, 1.0f / 60);
  // The press is still held, and now it counts, so it was kept from the menu without being used
  // up.
  EXPECT_EQ(Take(), (Trace{"down"})) << "the same press once the panel is closed";
  VelkoMenu_SetDialogAnswers(nullptr);
  pressed0 = 0;
  VelkoMenu_UpdateProcess(id, 1.0f / 60);  // released: the repeat state forgets the direction
  VelkoMenu_SetInputServices(nullptr);
}

namespace {

int32_t activated = 0;
void Activated(MENU_PROCESS*) { ++activated; }
// Does nothing: a menu needs a select for its select legend to be shown, not for it to act.
void Picked(MENU_PROCESS*, int32_t) {}
constexpr MENU_SELECT kPick = {&Picked, 0};
// Rows give the legend index first, here 5 and 7, and an empty row ends the table.
constexpr MENU_LEGEND_ROW kLegend[] = {{5, {}, {nullptr, 0xAAAAu, 0}}, {7, {}, {nullptr, 0xBBBBu, 0}}, {}};
constexpr MENU_EVENT kActivatedEvents[] = {{MENU_EVENT_ACTIVATED, MENU_CALLS<&Activated>}, {0, nullptr}};
constexpr MENU_DEFINITION kScreen = {.help_text = 0x1234u,
                                     .name_hash = 'S',
                                     .events = kActivatedEvents,
                                     .hook = &VelkoMenu_StandardScreenHook,
                                     .style = 2,
                                     .legend = kLegend,
                                     .select = &kPick,
                                     .second_flags = MENU_FLAG2_LEGEND_OVERVIEW};

}  // namespace

TEST_F(MenuHandlers, ActivationResetsTheLegendAppliesTheMenusTableAndSaysActivated) {
  activated = 0;
  VelkoMenu_PushMenu(process, &kScreen);
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(top->help.value, 0x1234u);
  EXPECT_EQ(top->style, 2);
  for (int32_t i = 0; i < MENU_LEGEND_ENTRIES; ++i) {
    SCOPED_TRACE(i);
    // Entries 5 and 7 come from the menu's table, 2 is the select legend and 19 the overview's;
    // all others must have been reset to 0.
    const uint32_t want = i == 5 ? 0xAAAAu : i == 7 ? 0xBBBBu : i == 2 ? 0xF36BC197u : i == 19 ? 0x6A763C6Au : 0u;
    EXPECT_EQ(top->legend[i].value, want);
    EXPECT_EQ(top->legend[i].enabled, 1) << "every entry enabled, the table's too";
  }
  EXPECT_FLOAT_EQ(top->scene_time, 4.0f) << "a select legend is shown";
  EXPECT_EQ(VelkoMenu_CountExtraLegendEntries(process), 4) << "2, 5, 7 and the overview's 19";
  EXPECT_EQ(VelkoMenu_GetExtraLegendEntry(process, 0), 2);
  // Extra entries are numbered by rising legend index: 2, 5, 7, 19. Number 2 is therefore legend
  // 7, and a number past the end gives 0.
  EXPECT_EQ(VelkoMenu_GetExtraLegendEntry(process, 2), 7);
  EXPECT_EQ(VelkoMenu_GetExtraLegendEntry(process, 3), 19);
  EXPECT_EQ(VelkoMenu_GetExtraLegendEntry(process, 4), 0);
  EXPECT_EQ(VelkoMenu_CanShowLegendOverview(process, &kScreen), 1);
  EXPECT_EQ(VelkoMenu_CanShowLegendOverview(process, &A), 0) << "without the overview flag";
  // Leaves 19 as the last extra entry, and the overview wants more than one.
  for (int32_t entry : {2, 5, 7}) VelkoMenu_SetLegendEnabled(process, entry, 0);
  EXPECT_EQ(VelkoMenu_CanShowLegendOverview(process, &kScreen), 0) << "one extra entry is not enough";

  VelkoMenu_SetSelectLock(1);
  // Switching to the same menu activates it again, which is when the lock is looked at.
  VelkoMenu_SwitchMenu(process, &kScreen);
  EXPECT_EQ(VelkoMenu_GetMenuInstance(process, 0)->legend[2].value, 0u) << "the select lock hides the select legend";
  // The lock is not tied to a process, so it would carry over into later tests.
  VelkoMenu_SetSelectLock(0);
  process->navigation.suppress_handlers = 1;
  // The switch above has counted an activation, so the count starts again before the direct call.
  activated = 0;
  Menu_CommonActivate(process);
  EXPECT_EQ(activated, 0) << "nothing while handlers are suppressed";
  process->navigation.suppress_handlers = 0;
}

namespace {

void ListEvent(MENU_PROCESS*, int32_t event) { trace.push_back("list" + std::to_string(event)); }
void OptionEvent(MENU_PROCESS*, int32_t event) { trace.push_back("option" + std::to_string(event)); }
constexpr MENU_EVENT kHeardActivated[] = {{MENU_EVENT_ACTIVATED, MENU_CALLS<&One>}, {0, nullptr}};
// Uses the framework's own hook instead of Record, so its steps show up through the list and
// option services, and "one:W" marks the common activation among them.
constexpr MENU_DEFINITION kBoth = {.name_hash = 'W', .events = kHeardActivated, .hook = &VelkoMenu_ListOptionScreenHook};
constexpr MENU_DEFINITION kPointing = {.name_hash = 'V', .hook = &VelkoMenu_PointerScreenHook, .kind = 2};

}  // namespace

TEST_F(MenuHandlers, TheListOptionAndPointerHooksRunTheirStepsInTheirTablesOrder) {
  MENU_PROCESS_SERVICES services{};
  services.list_event = &ListEvent;
  services.option_event = &OptionEvent;
  VelkoMenu_SetProcessServices(&services);
  Take();
  VelkoMenu_PushMenu(process, &kBoth);
  // A hears 5 as it is covered. Enter reaches the options alone; event 3 goes to the lists, then
  // the options, and after the activation handler the options get a 4.
  EXPECT_EQ(Take(), (Trace{"A5", "option1", "list3", "option3", "one:W", "option4"}))
      << "enter resets the options; lists, then rows, then the common activation";
  VelkoMenu_DispatchEvent(process, MENU_EVENT_UP);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_PAGE_NEXT);
  VelkoMenu_DispatchEvent(process, 43);
  // Up goes to the lists and then the options, paging to the lists alone, and 43 to the options
  // alone.
  EXPECT_EQ(Take(), (Trace{"list19", "option19", "list14", "option43"}));
  VelkoMenu_SwitchMenu(process, &kPointing);
  // The menu that leaves releases both, and the pointer menu that follows calls neither service
  // when it is entered.
  EXPECT_EQ(Take(), (Trace{"list5", "option5"})) << "the lists and rows released";
  VelkoMenu_DispatchEvent(process, MENU_EVENT_CONFIRM);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_DIALOG_OPENED);
  EXPECT_EQ(VelkoMenu_IsMenuFlag3Set(process), 1) << "a dialog blocks the input";
}

TEST(MenuServices, OutcomeRecordsAndPointerHandlers) {
  // An outcome counts as answered when it exists, is not cancelled, has a controller of 0 or more
  // and a nonzero fourth field. The checks below break these one at a time.
  MENU_DIALOG_OUTCOME outcome = {2, 0, 0, 1, {}};
  // No record at all is read as cancelled, not as answered.
  EXPECT_EQ(VelkoMenu_IsOutcomeCancelled(nullptr), 1);
  EXPECT_EQ(VelkoMenu_IsOutcomeAnswered(nullptr), 0);
  EXPECT_EQ(VelkoMenu_IsOutcomeAnswered(&outcome), 1);
  outcome.controller = -1;
  EXPECT_EQ(VelkoMenu_IsOutcomeAnswered(&outcome), 0) << "no answering controller";
  // The controller is valid again, so the cancel alone makes the next answer fail.
  outcome.controller = 3;
  outcome.cancelled = 1;
  EXPECT_EQ(VelkoMenu_IsOutcomeCancelled(&outcome), 1);
  EXPECT_EQ(VelkoMenu_IsOutcomeAnswered(&outcome), 0);
  outcome = {2, 3, 0, 0, {}};
  EXPECT_EQ(VelkoMenu_IsOutcomeAnswered(&outcome), 0) << "no buttons";
  // The tasks were all zero, so both the 2 and the -1 come from the reset.
  VelkoMenu_ResetOutcomePair(outcome.tasks[4]);
  EXPECT_EQ(outcome.tasks[4][0], 2);
  EXPECT_EQ(outcome.tasks[4][1], -1);

  // Static because a constexpr table may hold the address of an object only if that object has
  // static storage.
  static constexpr MENU_HANDLER kWithArgument[] = {MenuValueHandler(&Three, 9), {}};
  static constexpr MENU_EVENT kPlain[] = {{MENU_EVENT_POINTER_SELECT, MENU_CALLS<&One>}, {0, nullptr}};
  static constexpr MENU_EVENT kArgued[] = {{MENU_EVENT_POINTER_BACK, kWithArgument}, {0, nullptr}};
  static constexpr MENU_EVENT kElsewhere[] = {{MENU_EVENT_BACK, kWithArgument}, {0, nullptr}};
  static constexpr MENU_DEFINITION plain = Menu('p', kPlain), argued = Menu('q', kArgued), other = Menu('r', kElsewhere);
  // Both parts are needed: a pointer event whose handler takes no value gives 0, and so does a
  // handler with a value on the ordinary back event. Just the value handler on a pointer event
  // gives 1.
  EXPECT_EQ(VelkoMenu_MenuHandlesPointer(&plain), 0);
  EXPECT_EQ(VelkoMenu_MenuHandlesPointer(&argued), 1);
  EXPECT_EQ(VelkoMenu_MenuHandlesPointer(&other), 0);
  EXPECT_EQ(VelkoMenu_FindSceneNodeByName(nullptr, u"NODE"), nullptr);
}

}  // namespace menu_handlers_test
