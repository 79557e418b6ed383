/*
 * Drives the menu input code through fake controller services and checks the events, selects, tab
 * steps and pointer records that result. A test writes button words and axes into the shared slots
 * table, and Frame fills in slot 0 and updates the process once. The Record hook of the current
 * menu turns what it hears into short strings in trace, which Take hands over and empties. Tests
 * therefore call Take after setting up a menu, so that the next comparison holds only what the
 * following frames caused. The fixture resets slots and trace for each test, since both outlive
 * the process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ui/menu/menu_input.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"

namespace menu_input_test {

namespace {

// Ten controller slots as the pump reads them.
struct SLOTS {
  int32_t kind[MENU_USER_SLOTS];
  uint32_t pressed[MENU_USER_SLOTS];
  uint32_t held[MENU_USER_SLOTS];
  // Indexed by the axis number the code under test asks for; the pointer test uses 12, 13 and, as
  // the last valid index, 16.
  float axes[MENU_USER_SLOTS][17];
};
// At namespace scope because the service lambdas become plain function pointers and so cannot
// capture a fixture member.
SLOTS slots;

// Pressed bits can be cleared through this table, either a whole slot or only the bits in a mask,
// so a test can see in slots whether a press was consumed. Held bits and axes are only read.
constexpr MENU_INPUT_SERVICES kInput = {
    [](int32_t slot) { slots.pressed[slot] = 0; },
    [](int32_t slot, int32_t) { return slots.kind[slot]; },
    [](int32_t slot, int32_t) { return slots.pressed[slot]; },
    [](int32_t slot, int32_t) { return slots.held[slot]; },
    nullptr,
    [](int32_t slot, int32_t, int32_t axis) { return slots.axes[slot][axis]; },
    [](int32_t slot, uint32_t mask) { slots.pressed[slot] &= ~mask; },
    nullptr};

std::vector<std::string> trace;

// Writes one entry per input event: the menu's letter, the event number, "@" and the controller
// slot. Event 19 from slot 0 while A is current gives "A19@0".
void Record(MENU_PROCESS* process, int32_t event) {
  // Update and the enter, activate, deactivate and exit events come from running and switching
  // menus, not from buttons, and would bury the entries the tests compare.
  if (event != MENU_EVENT_UPDATE && event != MENU_EVENT_ENTER && event != MENU_EVENT_ACTIVATE &&
      event != MENU_EVENT_ACTIVATED &&
      event != MENU_EVENT_DEACTIVATE && event != MENU_EVENT_EXIT)
    trace.push_back(std::string(1, static_cast<char>(VelkoMenu_GetCurrentMenu(process)->name_hash)) +
                    std::to_string(event) + "@" + std::to_string(VelkoMenu_GetEventController(process)));
  // Reached for unrecorded events too, so the filter above affects only the trace.
  VelkoMenu_StandardScreenHook(process, event);
}

void Chosen(MENU_PROCESS*, int32_t) {}
constexpr MENU_SELECT kSelect = {&Chosen, 0};

// The letter is stored as the name hash and Record casts it back to a char, so a menu built here
// must keep a one-character name to be readable in the trace.
constexpr MENU_DEFINITION Menu(char name, uint32_t flags = 0, const MENU_EVENT* events = nullptr,
                               const MENU_SELECT* select = nullptr) {
  return {.name_hash = static_cast<uint32_t>(name), .events = events, .hook = &Record, .select = select, .flags = flags};
}

constexpr MENU_DEFINITION A = Menu('A'), B = Menu('B'), C = Menu('C');

class MenuInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    slots = {};
    trace.clear();
    VelkoMenu_SetInputServices(&kInput);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1F1A625A, &A));
    ASSERT_NE(process, nullptr);
  }
  void TearDown() override {
    Frame(0, 0, 0);  // releases every direction: the repeat state forgets it
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    VelkoMenu_SetInputServices(nullptr);
  }
  // One frame of slot 0 with the given words.
  void Frame(uint32_t pressed, uint32_t held, float dt = 1.0f / 60) {
    // Only slot 0 is overwritten; what a test put into other slots, and slot 0's kind and axes,
    // stays as it was.
    slots.pressed[0] = pressed;
    slots.held[0] = held;
    VelkoMenu_UpdateProcess(VelkoMenu_GetProcessId(process), dt);
  }
  std::vector<std::string> Take() { return std::exchange(trace, {}); }
  MENU_PROCESS* process = nullptr;
};

using Trace = std::vector<std::string>;

}  // namespace

TEST_F(MenuInputTest, OppositeDirectionsActAsUpAndAsRight) {
  Frame(MENU_BUTTON_UP | MENU_BUTTON_DOWN, MENU_BUTTON_UP | MENU_BUTTON_DOWN);
  EXPECT_EQ(Take(), (Trace{"A19@0"}));
  // Releases the first pair, so the second press starts from a state with no direction held.
  Frame(0, 0);
  Frame(MENU_BUTTON_LEFT | MENU_BUTTON_RIGHT, MENU_BUTTON_LEFT | MENU_BUTTON_RIGHT);
  EXPECT_EQ(Take(), (Trace{"A22@0"}));
}

// The frames on which a held direction fires: on the press, once 0.25 s
// have passed, then after intervals shrinking from 0.1 s by 0.07/18 s a
// repeat down to 0.03 s.
std::vector<int32_t> ExpectedFires(int32_t hz, double seconds) {
  // Frame 0 is the press itself; the loop adds only the repeats.
  std::vector<int32_t> frames = {0};
  double due = 0.25;
  int32_t count = 0;
  const int32_t total = static_cast<int32_t>(seconds * hz);
  for (int32_t frame = 0; frame < total; ++frame) {
    // A frame counts as elapsed once its own dt is added, hence frame + 1. At 60 Hz the first
    // repeat is due at 15/60 = 0.25 s, which is frame 14, and the next at 0.35 s, frame 20. The
    // small tolerance keeps a frame that lands exactly on the due time from being missed through
    // rounding.
    if ((frame + 1) / static_cast<double>(hz) + 1e-6 >= due) {
      frames.push_back(frame);
      // Counts on from the due time, not from the frame that fired, so rounding up to whole frames
      // does not add up. With count capped at 18 the interval stays at 0.1 - 0.07 = 0.03 s; at 30
      // Hz that is shorter than a frame, and the list still gets at most one entry per frame.
      due += 0.1 - 0.07 * count / 18.0;
      if (count < 18) ++count;
    }
  }
  return frames;
}

TEST_F(MenuInputTest, AHeldDirectionRepeatsFasterDownToThreeHundredthsOfASecond) {
  for (int32_t hz : {60, 30}) {
    SCOPED_TRACE(hz);
    // Lets go of the direction held by the previous rate's run, so each rate begins with a fresh
    // press.
    Frame(0, 0);
    Take();
    std::vector<int32_t> fired;
    for (int32_t frame = 0; frame < 2 * hz; ++frame) {
      // The pressed word is set on the first frame only; the later entries must come from the held
      // word and dt.
      Frame(frame == 0 ? MENU_BUTTON_DOWN : 0, MENU_BUTTON_DOWN, 1.0f / static_cast<float>(hz));
      // A frame that fired twice would put its number in the list twice and fail the comparison.
      for (const std::string& entry : Take()) {
        EXPECT_EQ(entry, "A20@0");
        fired.push_back(frame);
      }
    }
    EXPECT_EQ(fired, ExpectedFires(hz, 2.0));
  }
}

namespace {

void PushC(MENU_PROCESS* process) { VelkoMenu_PushMenu(process, &C); }
constexpr MENU_EVENT kPushOnButton20[] = {{MENU_EVENT_BUTTON_20, MENU_CALLS<&PushC>}, {0, nullptr}};
constexpr MENU_DEFINITION P = Menu('P', 0, kPushOnButton20);

// Sets the process flag from within the back event; the KeepOnBack case shows that the menu then
// stays despite MENU_FLAG_BACK_POPS.
void Handled(MENU_PROCESS* process) { VelkoMenu_SetProcessFlag(process); }
constexpr MENU_EVENT kHandleBack[] = {{MENU_EVENT_BACK, MENU_CALLS<&Handled>}, {0, nullptr}};
constexpr MENU_DEFINITION KeepOnBack = Menu('K', MENU_FLAG_BACK_POPS, kHandleBack);
constexpr MENU_DEFINITION PopOnBack = Menu('Q', MENU_FLAG_BACK_POPS);
constexpr MENU_DEFINITION SelectOnBack = Menu('S', MENU_FLAG_BACK_POPS | MENU_FLAG_BACK_SELECTS, nullptr, &kSelect);

}  // namespace

TEST_F(MenuInputTest, TheSelectButtonsSendTheirEventThenSelectUnlessTheTopChanged) {
  VelkoMenu_SwitchMenu(process, &SelectOnBack);  // a menu with a select record
  Take();
  Frame(1u << 22, 0);
  // 23 is the button's own event; 27 and 37 belong to the select, and a back that selects sends
  // the same pair in TheBackRules.
  EXPECT_EQ(Take(), (Trace{"S23@0", "S27@0", "S37@0"}));
  VelkoMenu_SwitchMenu(process, &P);
  Take();
  Frame(1u << 20, 0);
  EXPECT_EQ(Take(), (Trace{})) << "P's button-20 handler pushed C: no select, and C's input waits";
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &C);
  EXPECT_EQ(slots.pressed[0], 0u) << "the push consumed the press";
}

TEST_F(MenuInputTest, TheBackRules) {
  struct CASE {
    const MENU_DEFINITION* menu;
    Trace heard;
    bool popped;
  };
  const CASE cases[] = {
      {&KeepOnBack, {"K10@0"}, false},   // its handler took care of back
      {&PopOnBack, {"Q10@0"}, true},     // back, then the pop
      {&SelectOnBack, {"S27@0", "S37@0"}, false},  // back selects: no back event, no pop
      {&B, {}, false},                    // without the flag back is not the menus'
  };
  for (const CASE& c : cases) {
    // Puts A beneath the menu under test, so a pop shows as A being current again.
    VelkoMenu_ResetStack(process, &A);
    VelkoMenu_PushMenu(process, c.menu);
    Take();
    Frame(MENU_BUTTON_BACK, 0);
    EXPECT_EQ(Take(), c.heard) << c.menu->name_hash;
    EXPECT_EQ(VelkoMenu_GetCurrentMenu(process) == &A, c.popped) << c.menu->name_hash;
  }
}

TEST_F(MenuInputTest, ConfirmNeedsTheMenuFlag) {
  // Static because the process keeps the definition's address and is destroyed only in TearDown,
  // after the test body's locals are gone.
  static constexpr MENU_DEFINITION kConfirming = Menu('F', MENU_FLAG_CONFIRM);
  Frame(MENU_BUTTON_CONFIRM, 0);
  EXPECT_EQ(Take(), (Trace{}));
  VelkoMenu_SwitchMenu(process, &kConfirming);
  Take();
  Frame(MENU_BUTTON_CONFIRM | (1u << 15), 0);
  EXPECT_EQ(Take(), (Trace{"F28@0", "F11@0"})) << "bit 15's repeat row comes first; confirm ends the frame's input";
}

TEST_F(MenuInputTest, PageButtonsSwitchTabsWithWrapOrSendTheirEvents) {
  // Untabbed, bit 7 is a tab button and bit 9 a page button. Once SetTabbed is called, bits 8 and
  // 9 step through the tabs and bit 7 pages.
  Frame(1u << 7, 1u << 7);
  Frame(1u << 9, 1u << 9);
  EXPECT_EQ(Take(), (Trace{"A16@0", "A14@0"})) << "untabbed: tab event, page event";

  static const MENU_TAB_ENTRY kTabs[] = {{&A, 0}, {&B, 0}, {&C, 0}};
  MENU_TAB_GROUP group = {0, 3, kTabs};
  VelkoMenu_GetMenuInstance(process, 0)->tab_group = &group;
  VelkoMenu_SetTabbed(process);
  Frame(1u << 8, 1u << 8);  // previous tab from the first: the last
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &C);
  EXPECT_EQ(group.current, 2);
  VelkoMenu_SetTabbed(process);
  Frame(1u << 9, 1u << 9);  // next tab from the last: the first
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &A);
  EXPECT_EQ(group.current, 0);
  VelkoMenu_SetTabbed(process);
  Take();
  Frame(1u << 7, 1u << 7);
  EXPECT_EQ(Take(), (Trace{"A14@0"})) << "tabbed: bit 7 pages";
  VelkoMenu_GetMenuInstance(process, 0)->tab_group = nullptr;  // the group dies with this scope
}

TEST_F(MenuInputTest, PointerRecordsFollowOnlyPointerDevices) {
  slots.kind[0] = 1;
  slots.kind[3] = MENU_POINTER_DEVICE;
  slots.axes[3][12] = 0.5f;
  slots.axes[3][13] = 0.25f;
  // Slot 0 has an axis value but is no pointer device, so its record must stay at -1 rather than
  // take 0.9.
  slots.axes[0][12] = 0.9f;
  Frame(0, 0);
  EXPECT_EQ(process->pointers[0].x, -1.0f);
  EXPECT_EQ(process->pointers[0].y, -1.0f);
  EXPECT_EQ(process->pointers[3].x, 0.5f);
  EXPECT_EQ(process->pointers[3].y, 0.25f);
  EXPECT_EQ(process->pointer_moved, 1);
  EXPECT_EQ(VelkoMenu_GetMouseX(3), 0.5f);
  EXPECT_EQ(VelkoMenu_GetMouseX(0), 0.0f) << "not a pointer device";
  slots.axes[3][16] = 1.0f;
  Frame(0, 0);
  EXPECT_EQ(Take(), (Trace{"A34@3"}));
}

TEST_F(MenuInputTest, BlockedInputAndTheFilterReadAsNothingPressed) {
  slots.pressed[2] = 0x10;
  slots.held[2] = MENU_BUTTON_UP;
  // Read once unblocked, to show that the zeros below come from the block.
  EXPECT_EQ(VelkoMenu_GetPressedButtons(process, 2, 0), 0x10u);
  VelkoMenu_SetInputBlocked(process, 1);
  EXPECT_EQ(VelkoMenu_GetPressedButtons(process, 2, 0), 0u);
  EXPECT_EQ(VelkoMenu_GetHeldButtons(process, 2, 0), 0u);
  Frame(MENU_BUTTON_UP, MENU_BUTTON_UP);
  EXPECT_EQ(Take(), (Trace{}));
  VelkoMenu_SetInputBlocked(process, 0);
  // Returns nonzero for slot 0 only, so slot 2 reads as empty.
  process->input_filter = [](MENU_PROCESS*, int32_t slot) { return slot == 0 ? 1 : 0; };
  EXPECT_EQ(VelkoMenu_GetPressedButtons(process, 2, 0), 0u);
  EXPECT_EQ(VelkoMenu_GetPressedButtons(nullptr, 2, 0), 0u);
}

TEST(MenuInputHelpers, DirectionIndicesAndPointerActivity) {
  // Indices 0 to 3 give one bit each and 4 to 7 two neighbouring directions: 3u << 25 is bits 25
  // and 26, 9u << 24 is bits 24 and 27. Indices outside 0 to 7 give no bits.
  const std::pair<int32_t, uint32_t> bits[] = {{0, 1u << 24}, {1, 1u << 25}, {2, 1u << 26}, {3, 1u << 27},
                                               {4, 3u << 25}, {5, 5u << 25}, {6, 9u << 24}, {7, 5u << 24},
                                               {8, 0},        {-1, 0}};
  for (const auto& [index, expected] : bits) EXPECT_EQ(VelkoMenu_DirectionBits(index), expected) << index;
  EXPECT_EQ(VelkoMenu_IsPointerActive(0, 0.31f, 0.0f), 1);
  // A stick at exactly 0.3 does not count, in either sign, so the result 2 comes from the
  // direction button; 0.31 above gives 1.
  EXPECT_EQ(VelkoMenu_IsPointerActive(MENU_BUTTON_LEFT, 0.3f, -0.3f), 2);
  EXPECT_EQ(VelkoMenu_IsPointerActive(1u << 3, 0.0f, 0.0f), 0);
}

}  // namespace menu_input_test

namespace menu_input_test {

namespace {

std::vector<uint32_t> played;
constexpr MENU_SOUND_SERVICES kSounds = {[](uint32_t hash) { played.push_back(hash); }};
int32_t selected = 0;
void Selected(MENU_PROCESS*, int32_t value) { selected = value; }
constexpr MENU_SELECT kCounting = {&Selected, 7};
constexpr MENU_SELECT kNothing = {nullptr, 0};
void Cancel(MENU_PROCESS* process) { VelkoMenu_GetMenuInstance(process, 0)->flags |= MENU_INSTANCE_SELECT_CANCELLED; }
// Logs the state of the sound switch at the moment of the event, as 1 or 0, into the same list
// that receives sound hashes.
void NoteSound(MENU_PROCESS*) { played.push_back(VelkoMenu_AreSoundsEnabled() ? 1u : 0u); }
constexpr MENU_EVENT kCancelling[] = {{MENU_EVENT_BEFORE_SELECT, MENU_CALLS<&Cancel>}, {0, nullptr}};
constexpr MENU_EVENT kNoting[] = {{MENU_EVENT_BEFORE_SELECT, MENU_CALLS<&NoteSound>}, {0, nullptr}};

}  // namespace

TEST_F(MenuInputTest, TheSelectRunsAfterTheBeforeSelectEventUnlessCancelled) {
  // The fixture does not reset this list, so the test does.
  played.clear();
  VelkoMenu_SetSoundServices(&kSounds);
  static constexpr MENU_DEFINITION kGo = Menu('G', 0, kNoting, &kCounting);
  static constexpr MENU_DEFINITION kStop = Menu('H', 0, kCancelling, &kCounting);
  static constexpr MENU_DEFINITION kIdle = Menu('I', 0, kNoting, &kNothing);
  selected = 0;
  VelkoMenu_SwitchMenu(process, &kStop);
  Frame(MENU_BUTTON_SELECT, 0);
  EXPECT_EQ(selected, 0) << "cancelled before it acted";
  VelkoMenu_SwitchMenu(process, &kGo);
  Frame(MENU_BUTTON_SELECT, 0);
  EXPECT_EQ(selected, 7);
  VelkoMenu_SwitchMenu(process, &kIdle);
  Frame(MENU_BUTTON_SELECT, 0);
  // kGo notes 1 and kIdle notes 0; kStop has no noting handler and adds nothing.
  EXPECT_EQ(played, (std::vector<uint32_t>{1u, 0u})) << "a select with nothing to do runs silenced";
  EXPECT_EQ(VelkoMenu_AreSoundsEnabled(), 1) << "and the switch comes back";

  // A tab step plays the next or previous sound; the switch silences it.
  static const MENU_TAB_ENTRY kTabs[] = {{&A, 0}, {&B, 0}};
  MENU_TAB_GROUP group = {0, 2, kTabs};
  VelkoMenu_SwitchMenu(process, &A);  // the group's current tab
  played.clear();
  VelkoMenu_GetMenuInstance(process, 0)->tab_group = &group;
  Frame(1u << 7, 1u << 7);
  Frame(1u << 6, 1u << 6);
  // This third step must add no hash, leaving the two from the steps before it.
  VelkoMenu_SetSoundsEnabled(0);
  Frame(1u << 7, 1u << 7);
  // The switch is global and would otherwise stay off for the tests that run later.
  VelkoMenu_SetSoundsEnabled(1);
  EXPECT_EQ(played, (std::vector<uint32_t>{0x140165D2u, 0x8D0324F9u}));
  VelkoMenu_GetMenuInstance(process, 0)->tab_group = nullptr;  // the group dies with this scope
  VelkoMenu_SetSoundServices(nullptr);
}

}  // namespace menu_input_test
