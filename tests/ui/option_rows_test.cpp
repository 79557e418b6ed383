// Option rows on an option screen: building, the window, moves, steps and
// actions with their sounds and item-action events, text entry, ticks, the
// interfaces' value texts and the cells' clicks and flashes; then a settings
// screen laid out from the writer's "options" layout and moved by presses
// through the input pump.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "render/scene/scene_handlers.h"
#include "tests/support/menu_input_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tools/package/package_writer.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/ui/layout_writer.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_handler.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/lists/list_input.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"
#include "ui/menu/options/option_draw.h"
#include "ui/menu/options/option_items.h"
#include "ui/menu/options/option_rows.h"
#include "ui/text/hint_text.h"
#include "render/model/model.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"
#include "tests/render/scene/scene_fixture.h"
#include "tools/model/model_writer.h"

namespace option_rows_test {

// Sound hashes the tests look for in the recorded list: kMove when the selection changes row, kUp
// when a value steps up and kDown when it steps down.
constexpr uint32_t kMove = 0xCB9F3ED4u, kUp = 0x140165D2u, kDown = 0x8D0324F9u;

// Filled in playing order by kSounds, so a test can compare a whole sequence. It outlives each
// test, which is why both fixtures clear it.
std::vector<uint32_t> sounds;
int32_t item_actions = 0, callbacks = 0;
// The lambda has to be captureless to convert to the plain function pointer in the table, so it
// writes to the namespace-level list.
constexpr MENU_SOUND_SERVICES kSounds = {[](uint32_t hash) { sounds.push_back(hash); }};

// Values the interfaces step: a toggle of 0..2 that does not wrap, a
// slider of 0..10, crumbs 0..19.
int32_t toggle = 0, slider = 0, crumb = 0, activations = 0;
// The return value says whether the value changed. At 2 the function leaves toggle alone and
// returns 0, and the tests rely on that 0 to suppress the sound, the flash and the item action.
int32_t Inc(MENU_OPTION_ARGUMENT*) { return toggle < 2 ? (++toggle, 1) : 0; }
int32_t Dec(MENU_OPTION_ARGUMENT*) { return toggle > 0 ? (--toggle, 1) : 0; }
MENU_OPTION_ITEM_TOGGLE_INTERFACE toggle_item(nullptr, &Inc, &Dec);
// The callbacks are, in order: step up, step down, the upper bound 10, the lower bound 0 and the
// current value as a float. The two steps stop at the same bounds the getters report, so a click
// that walks towards a target ends at the range's edge.
MENU_OPTION_ITEM_SLIDER_INTERFACE slider_item(
    [](MENU_OPTION_ARGUMENT*) { return slider < 10 ? (++slider, 1) : 0; },
    [](MENU_OPTION_ARGUMENT*) { return slider > 0 ? (--slider, 1) : 0; }, [](MENU_OPTION_ARGUMENT*) { return 10.0f; },
    [](MENU_OPTION_ARGUMENT*) { return 0.0f; }, [](MENU_OPTION_ARGUMENT*) { return static_cast<float>(slider); });
// Its action returns nothing, so activations counts calls, not changes of a value.
MENU_OPTION_ITEM_SELECT_INTERFACE select_item(nullptr, [](MENU_OPTION_ARGUMENT*) { ++activations; });

// Both ends of the index range are inclusive, so 0 to 19 makes twenty values, deliberately more
// than the fourteen crumbs the cell shows at once.
struct CRUMBS final : MENU_OPTION_ITEM_INTERFACE {
  int32_t Increment(MENU_OPTION_ARGUMENT*) override { return crumb < 19 ? (++crumb, 1) : 0; }
  int32_t Decrement(MENU_OPTION_ARGUMENT*) override { return crumb > 0 ? (--crumb, 1) : 0; }
  int32_t FirstIndex(MENU_OPTION_ARGUMENT*) override { return 0; }
  int32_t LastIndex(MENU_OPTION_ARGUMENT*) override { return 19; }
  int32_t CurrentIndex(MENU_OPTION_ARGUMENT*) override { return crumb; }
} crumbs_item;

// Index 0 gives a fixed colour and any other index gives second. While the two are equal the cell
// shows one swatch; a test that changes second gets two.
struct COLOURS final : MENU_OPTION_ITEM_INTERFACE {
  uint32_t second = 0xFF0000FFu;
  uint32_t Colour(MENU_OPTION_ARGUMENT*, int32_t which) override { return which ? second : 0xFF0000FFu; }
} colours_item;

// Eight characters and a terminator fit. The name starts seven long, so name_string holds length 7
// and maximum 8, and a longer entry is cut to eight characters.
char16_t name_buffer[9] = u"Kestrel";
MENU_OPTION_STRING name_string = {name_buffer, 7, 8, 1};
MENU_OPTION_ITEM_STRING_INTERFACE string_item(nullptr, nullptr,
                                              [](MENU_OPTION_ARGUMENT*) { return &name_string; });

// Row 0 a header, then a toggle, a slider, a select, a hidden text, the
// crumbs, a header and an action row.
MENU_OPTION_DESCRIPTION options[] = {
    {MENU_OPTION_HEADER, 0x100, 0, nullptr, nullptr, {}, 0},
    {MENU_OPTION_TOGGLE, 0x101, 0x201, &toggle_item, nullptr, {}, 0},
    {MENU_OPTION_SLIDER, 0x102, 0x202, &slider_item, nullptr, {}, 0},
    {MENU_OPTION_SELECT, 0x103, 0x203, &select_item, nullptr, {}, 0},
    {MENU_OPTION_HIDDEN_TEXT, 0x104, 0x204, &string_item, nullptr, {}, 0},
    {MENU_OPTION_CRUMBS, 0x105, 0x205, &crumbs_item, nullptr, {}, 0},
    {MENU_OPTION_HEADER, 0x106, 0, nullptr, nullptr, {}, 0},
    {MENU_OPTION_COLOUR, 0x107, 0x207, &colours_item, nullptr, {}, 0},
};

// Counts the item-action events that reach the menu's own event table, which shows whether a step
// or button press was reported as a change.
void CountAction(MENU_PROCESS*) { ++item_actions; }
// Handler lists and event tables have no count: an empty handler ends this list, and a zero event
// with a null list ends the table below.
constexpr MENU_HANDLER kCount[] = {MenuHandler(&CountAction), MENU_HANDLER{}};
constexpr MENU_EVENT kEvents[] = {{MENU_EVENT_ITEM_ACTION, kCount}, {0, nullptr}};

// The option count is written by hand and has to match the options table. A layout of 0 gives a
// screen with no area to measure, so the tests on it set the window size themselves.
MENU_DEFINITION Screen(uint32_t layout = 0) {
  MENU_DEFINITION m{};
  m.name_hash = 0x0915;
  m.events = kEvents;
  m.hook = &VelkoMenu_OptionScreenHook;
  m.options = options;
  m.option_count = 8;
  m.layout_hash = layout;
  return m;
}
const MENU_DEFINITION kScreen = Screen();

// Shared by both fixtures and handed over by address. A test that adds a hook here has to clear it
// again, as the list test does with list_event.
MENU_PROCESS_SERVICES services{};
using menu_input_fixture::pressed;
constexpr const MENU_INPUT_SERVICES& kInput = menu_input_fixture::kSlotZero;

// Each test gets its own process on the screen without a layout. The row state is reached through
// a pointer, and tests write to it directly to stage a window, a selection or a scene before
// sending an event.
class OptionRows : public ::testing::Test {
 protected:
  // The services are set before the process is created, because creating it activates the screen
  // and builds the rows through the option event. The counters and values are namespace variables,
  // so they are reset here and not by construction.
  void SetUp() override {
    sounds.clear();
    item_actions = callbacks = toggle = slider = crumb = activations = 0;
    colours_item.second = 0xFF0000FFu;
    services.option_event = &VelkoMenu_HandleOptionEvent;
    VelkoMenu_SetProcessServices(&services);
    VelkoMenu_SetInputServices(&kInput);
    VelkoMenu_SetSoundServices(&kSounds);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x0915, &kScreen));
    ASSERT_NE(process, nullptr);
    s = VelkoMenu_GetOptionRowsState();
    s->rows_in_view = 3;  // no layout: the window as an area of three would give
    // Cleared a second time so that nothing played while the screen opened is counted by the test.
    sounds.clear();
  }
  // The process is destroyed first, while the services it was created with are still set.
  void TearDown() override {
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    VelkoMenu_SetSoundServices(nullptr);
    VelkoMenu_SetInputServices(nullptr);
    VelkoMenu_SetProcessServices(nullptr);
  }
  // Dispatches the event straight to the process without the input pump, so its effects can be
  // checked on the next line.
  void Send(int32_t event) { VelkoMenu_DispatchEvent(process, event); }
  // Looks the row up anew on each call. A pointer kept across a rebuild that deletes the rows
  // would dangle, while this gives the current row.
  MENU_OPTION_ROW* Row(int32_t i) { return s->rows[i]; }
  MENU_PROCESS* process = nullptr;
  MENU_OPTION_ROWS_STATE* s = nullptr;
};

TEST_F(OptionRows, ActivationBuildsEveryVisibleRowAndSkipsTheLeadingHeader) {
  ASSERT_EQ(s->row_count, 8);
  EXPECT_EQ(s->selected, 1) << "row 0 is a header";
  EXPECT_EQ(GameText_GetHintText(), 0x201u);
  // The options table leaves each argument empty. Building the rows points this one's texts at the
  // address of its own description.
  EXPECT_EQ(options[3].argument.texts, reinterpret_cast<const uint32_t*>(&options[3]));
  // A header has no value cell, so code that walks the rows must test value_cell for null before
  // using it.
  EXPECT_EQ(Row(0)->value_cell, nullptr);
  EXPECT_NE(Row(1)->value_cell, nullptr);
  EXPECT_EQ(Row(1)->value_cell->HasArrows(), 1);
  EXPECT_EQ(Row(3)->value_cell->HasArrows(), 0) << "a select row has no arrows";
  EXPECT_EQ(s->rows_in_view, 3);
  // Deactivating drops the rows at once and sets the arrangement to -1, before the process itself
  // is destroyed.
  Send(MENU_EVENT_DEACTIVATE);
  EXPECT_EQ(s->row_count, 0);
  EXPECT_EQ(s->arrangement, -1);
}

TEST_F(OptionRows, RebuildsSelectionOverHeadersAndHiddenRows) {
  // The build corrects whatever selection it finds. From header 6 it moves on to 7, and from
  // header 0 to 1. Index 20 is outside the eight rows and becomes 0, where it stays although row 0
  // is a header. With row 7 hidden, header 6 has nothing selectable after it, so the selection
  // falls back to 0.
  struct CASE {
    int32_t selected;
    bool hide_tail;
    int32_t expected;
  } cases[] = {{6, false, 7}, {0, false, 1}, {20, false, 0}, {6, true, 0}};
  for (const CASE& c : cases) {
    options[7].visible = nullptr;
    if (c.hide_tail)
      options[7].visible = [](MENU_PROCESS*, MENU_OPTION_DESCRIPTION* d) { d->flags |= MENU_OPTION_HIDDEN_FLAG; };
    // Set just before the build, which reads this value as its starting point and overwrites it
    // with the corrected one.
    s->selected = c.selected;
    VelkoMenu_BuildOptionRows(process, 0, nullptr, 0);
    EXPECT_EQ(s->selected, c.expected) << "from " << c.selected << (c.hide_tail ? " with the last row hidden" : "");
  }
  options[7].visible = nullptr;
  // The second argument of the build decides whether rows survive: 0 keeps the same objects, so
  // this pointer stays good, while 1, as used in the row holder test, deletes them and makes new
  // ones.
  MENU_OPTION_ROW* kept = Row(2);
  VelkoMenu_BuildOptionRows(process, 0, nullptr, 0);
  EXPECT_EQ(Row(2), kept) << "a rebuild without the flag reuses the rows";
}

TEST_F(OptionRows, UpAndDownSkipHeadersKeepTheWindowAndSound) {
  VelkoMenu_SetOptionSelectionCallback([](MENU_PROCESS*) { ++callbacks; });
  // Up on row 1 under the header with the window at row 1: the header shows.
  s->first_in_view = 1;
  // Row 1 is the first selectable row, so the selection cannot move. The window still scrolls from
  // 1 to 0, as otherwise the header above could not be brought back into view with the keys.
  Send(MENU_EVENT_UP);
  EXPECT_EQ(s->selected, 1);
  EXPECT_EQ(s->first_in_view, 0);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(callbacks, 1) << "called moved or not";
  // Down across the header at row 6 to row 7, the window following.
  for (int32_t i = 0; i < 5; ++i) Send(MENU_EVENT_DOWN);
  // The five presses go 1 to 2, 3, 4, 5 and then 7, stepping over the header at 6. With three rows
  // in view the window ends on rows 5 to 7, so its first row is 5.
  EXPECT_EQ(s->selected, 7);
  EXPECT_EQ(s->first_in_view, 5);
  EXPECT_EQ(sounds.size(), 5u);
  // Down on the last row: the hint again, no sound, the callback still.
  GameText_SetHintText(0);
  sounds.clear();
  Send(MENU_EVENT_DOWN);
  EXPECT_EQ(s->selected, 7);
  // The hint was set to 0 beforehand, so finding 0x207 shows that the blocked move wrote it again
  // and did not merely leave it.
  EXPECT_EQ(GameText_GetHintText(), 0x207u);
  EXPECT_TRUE(sounds.empty());
  // One blocked up, five moves down and one blocked down make seven calls.
  EXPECT_EQ(callbacks, 7);
  // The lock stops both.
  VelkoMenu_SetOptionNavigationLock(1);
  Send(MENU_EVENT_UP);
  EXPECT_EQ(s->selected, 7);
  VelkoMenu_SetOptionNavigationLock(0);
  // With no rows in view a move is refused outright. Otherwise up from row 7 would pass the header
  // and reach row 5.
  s->rows_in_view = 0;
  Send(MENU_EVENT_UP);
  EXPECT_EQ(s->selected, 7) << "no window, no moves";
}

TEST(OptionRowsWindow, TheAreaHoldsTheRowsWhosePitchesFitAndAtLeastOne) {
  // Text 20 high has a pitch of 1.35 times that, 27, and the last row needs no gap after it. Two
  // rows therefore need 27 + 20 = 47, so 46 holds one. Four need 3 x 27 + 20 = 101 and five need
  // 128, so 120 holds four. Too small an area or text of no height still gives 1, and the count is
  // capped at 1048576.
  struct CASE {
    float text, height;
    int32_t arrangement, rows;
  } cases[] = {{20, 20, 0, 1},  {20, 46, 0, 1}, {20, 47, 0, 2}, {20, 120, 0, 4},
               {20, 90, 1, 2},  {20, 5, 0, 1},  {0, 100, 0, 1}, {1e-6f, 2e9f, 0, 1048576}};
  for (const CASE& c : cases)
    EXPECT_EQ(VelkoMenu_CountOptionRowsInView(c.text, c.arrangement, c.height), c.rows)
        << c.text << " high text, area " << c.height << ", arrangement " << c.arrangement;
}

TEST(OptionRowsWindow, TheBarsThumbSpansItsShareAndSlidesWithTheFirstRow) {
  // The thumb runs from first / count to (first + n) / count of the bar. On a bar of 100, four
  // rows of eight from row 2 span 25 to 75. A window larger than the list, five rows for three, is
  // cut to the full bar instead of running past its end.
  struct CASE {
    int32_t n, count, first;
    float start, end;
  } cases[] = {{4, 8, 0, 0, 50}, {4, 8, 4, 50, 100}, {4, 8, 2, 25, 75}, {4, 4, 0, 0, 100}, {5, 3, 0, 0, 100}};
  for (const CASE& c : cases) {
    float start = -1, end = -1;
    VelkoMenu_OptionThumb(100.0f, c.n, c.count, c.first, &start, &end);
    EXPECT_FLOAT_EQ(start, c.start) << c.n << " of " << c.count << " from " << c.first;
    EXPECT_FLOAT_EQ(end, c.end) << c.n << " of " << c.count << " from " << c.first;
  }
}

TEST_F(OptionRows, PageArrowsMoveWindowAndSelectionByTheSameDistance) {
  int bar = 0;
  // The address of a local stands in as a non-null pointer and must not be dereferenced, so it is
  // set back to null before the test ends.
  s->bar_scene = reinterpret_cast<GFX_SCENE_INSTANCE*>(&bar);  // only tested for presence
  const float up[4] = {600, 100, 620, 120}, down[4] = {600, 300, 620, 320};
  std::copy(up, up + 4, s->page_up_box);
  std::copy(down, down + 4, s->page_down_box);
  s->selected = 4;
  s->first_in_view = 3;
  // The point lies in the down box. A page is three rows, but eight rows in a window of three
  // leave 5 as the last first row, so the window moves by 2 and the selection by the same 2, from
  // 4 to 6. Row 6 is a header: page arrows do not skip headers.
  VelkoMenu_OptionPageArrows(610, 310);
  EXPECT_EQ(s->first_in_view, 5) << "the last page";
  EXPECT_EQ(s->selected, 6);
  VelkoMenu_OptionPageArrows(610, 110);
  EXPECT_EQ(s->first_in_view, 2);
  EXPECT_EQ(s->selected, 3);
  // A full page up would take the window from 2 to -1. It stops at 0, and the selection moves by
  // those 2 rows as well, from 3 to 1.
  VelkoMenu_OptionPageArrows(610, 110);
  EXPECT_EQ(s->first_in_view, 0);
  EXPECT_EQ(s->selected, 1);
  EXPECT_TRUE(sounds.empty());
  s->bar_scene = nullptr;
}

TEST_F(OptionRows, StepsSoundFlashAndSendTheItemActionOnlyOnAChange) {
  Send(MENU_EVENT_RIGHT);
  Send(MENU_EVENT_RIGHT);
  EXPECT_EQ(toggle, 2);
  EXPECT_EQ(item_actions, 2);
  EXPECT_EQ(sounds, (std::vector<uint32_t>{kUp, kUp}));
  auto* cell = static_cast<OPTIONS_TOGGLE_CELL*>(Row(1)->value_cell);
  EXPECT_EQ(cell->flashing(), 1);
  EXPECT_FLOAT_EQ(cell->flash_time(), OPTIONS_FLASH_INCREMENT_START);
  // The last value of a toggle that does not wrap: nothing.
  Send(MENU_EVENT_RIGHT);
  EXPECT_EQ(item_actions, 2);
  EXPECT_EQ(sounds.size(), 2u);
  Send(MENU_EVENT_LEFT);
  EXPECT_EQ(toggle, 1);
  EXPECT_EQ(sounds.back(), kDown);
  // Disabled, suspended or hidden rows do not step.
  options[1].flags |= MENU_OPTION_DISABLED_FLAG;
  Send(MENU_EVENT_LEFT);
  options[1].flags = 0;
  VelkoMenu_SetOptionInputSuspended(1);
  Send(MENU_EVENT_LEFT);
  VelkoMenu_SetOptionInputSuspended(0);
  VelkoMenu_SetOptionRowsShown(0);
  Send(MENU_EVENT_LEFT);
  VelkoMenu_SetOptionRowsShown(1);
  EXPECT_EQ(toggle, 1);
  // A select row has no arrows: left and right leave it, the button acts.
  s->selected = 3;
  Send(MENU_EVENT_RIGHT);
  EXPECT_EQ(activations, 0);
  Send(MENU_EVENT_BUTTON_2);
  EXPECT_EQ(activations, 1);
  // Two steps right, one left and the button make four. The refused steps and the right press on
  // the select row add nothing.
  EXPECT_EQ(item_actions, 4);
}

TEST_F(OptionRows, ARowDeletedByTheItemActionLeavesItsHolderEmpty) {
  // Static because the rebuild handler below is a plain function pointer and cannot capture the
  // fixture's members.
  static MENU_OPTION_ROWS_STATE* state = s;
  static MENU_PROCESS* p = process;
  // Rebuilds with the flag that deletes the rows, from inside the item action. The row being
  // stepped thus disappears while the step that sent the event is still running.
  static constexpr MENU_HANDLER kRebuild[] = {
      MenuHandler(+[](MENU_PROCESS*) { VelkoMenu_BuildOptionRows(p, 1, state->descriptions, 8); }), MENU_HANDLER{}};
  static constexpr MENU_EVENT kEventsRebuild[] = {{MENU_EVENT_ITEM_ACTION, kRebuild}, {0, nullptr}};
  MENU_DEFINITION m = Screen();
  m.events = kEventsRebuild;
  // The menu pushed is a local, so it is popped again before the test returns.
  VelkoMenu_PushMenu(process, &m);
  s->rows_in_view = 3;
  MENU_OPTION_ROW* held = nullptr;
  // The row remembers the address of held and sets it to null when the row is deleted. That lets
  // the caller find out after the step whether its row still exists.
  ASSERT_EQ(VelkoMenu_AttachRowHolder(Row(1), &held), 1);
  EXPECT_EQ(VelkoMenu_IncrementOption(&held, process, 1), 1);
  EXPECT_EQ(held, nullptr) << "the rebuild deleted the row";
  Send(MENU_EVENT_RIGHT);  // the hook's own holder survives the same
  // Two steps in all: the direct increment above and the right press, each followed by a rebuild.
  EXPECT_EQ(toggle, 2);
  MENU_OPTION_ROW* a = nullptr;
  MENU_OPTION_ROW* b = nullptr;
  MENU_OPTION_ROW* c = nullptr;
  EXPECT_EQ(VelkoMenu_AttachRowHolder(Row(2), &a), 1);
  EXPECT_EQ(VelkoMenu_AttachRowHolder(Row(2), &b), 1);
  EXPECT_EQ(VelkoMenu_AttachRowHolder(Row(2), &c), 0) << "two slots";
  // The row has the addresses of these locals, so they are detached before they go out of scope. A
  // row deleted later would otherwise write into dead stack memory.
  VelkoMenu_DetachRowHolder(&a);
  VelkoMenu_DetachRowHolder(&b);
  VelkoMenu_PopMenu(process);
}

TEST_F(OptionRows, TextEntryReplacesTheStringUnlessCancelledOrLeftEmpty) {
  static std::u16string typed;
  static MENU_DIALOG_ANSWERS answers{};
  // Plays the user: copies typed into the buffer, leaves room for the terminator and returns 1 for
  // a confirmed entry. An empty string is therefore still confirmed here, and it is the option row
  // that treats it as cancelled.
  answers.enter_text = [](void*, char16_t* buffer, int32_t capacity) -> int32_t {
    int32_t i = 0;
    for (; i < static_cast<int32_t>(typed.size()) && i < capacity - 1; ++i) buffer[i] = typed[static_cast<size_t>(i)];
    buffer[i] = 0;
    return 1;
  };
  VelkoMenu_SetDialogAnswers(&answers);
  s->selected = 4;
  typed = u"";
  Send(MENU_EVENT_BUTTON_5);
  EXPECT_EQ(std::u16string(name_buffer), u"Kestrel") << "an empty hidden text counts as cancelled";
  EXPECT_EQ(item_actions, 0);
  typed = u"Harrier Falcon";
  Send(MENU_EVENT_BUTTON_2);
  EXPECT_EQ(std::u16string(name_buffer), u"Harrier ") << "cut at the string's maximum";
  EXPECT_EQ(item_actions, 1);
  VelkoMenu_SetDialogAnswers(nullptr);
  Send(MENU_EVENT_BUTTON_2);
  EXPECT_EQ(std::u16string(name_buffer), u"Harrier ") << "no user: cancelled";
  EXPECT_EQ(item_actions, 1);
  // The name lives in a shared buffer, so it is put back with its terminator (eight units), and
  // the length is reset to match.
  std::copy_n(u"Kestrel", 8, name_buffer);
  name_string.length = 7;
}

TEST_F(OptionRows, TicksKeepTheSelectionTimeInItsRangeAndRunFlashes) {
  // The time is reduced by whole multiples of 2, with 2 itself kept: 2.5 gives 0.5, 2.0 stays 2.0
  // and 6.5 gives 0.5. A single subtraction would leave 4.5 after a long frame.
  struct CASE {
    float dt, expected;
  } cases[] = {{2.5f, 0.5f}, {2.0f, 2.0f}, {6.5f, 0.5f}};
  for (const CASE& c : cases) {
    s->selection_time = 0.0f;
    process->frame_seconds = c.dt;
    VelkoMenu_TickOptionRows(process);
    EXPECT_FLOAT_EQ(s->selection_time, c.expected) << c.dt;
  }
  auto* cell = static_cast<OPTIONS_TOGGLE_CELL*>(Row(1)->value_cell);
  // Direction 1 is the decrement flash and 0 the increment flash. Each runs at four units of scene
  // time per second, so the seconds needed are its length divided by 4.
  struct FLASH {
    int32_t direction;
    float end;
  } flashes[] = {{1, OPTIONS_FLASH_DECREMENT_END}, {0, OPTIONS_FLASH_INCREMENT_END}};
  for (const FLASH& f : flashes) {
    cell->ValueChanged(f.direction);
    const float start = cell->flash_time();
    const float seconds = (f.end - start) / 4.0f;
    // At 95 percent of the time the flash still runs. The next 10 percent overshoots to 105, which
    // has to stop it and leave the time exactly on the end value.
    cell->Tick(seconds * 0.95f);
    EXPECT_EQ(cell->flashing(), 1);
    cell->Tick(seconds * 0.1f);
    EXPECT_EQ(cell->flashing(), 0);
    EXPECT_FLOAT_EQ(cell->flash_time(), f.end);
    EXPECT_NEAR(seconds, f.direction ? 0.2425f : 0.255f, 1e-4f);
  }
}

TEST_F(OptionRows, CellClicksStepTowardsTheirTarget) {
  // The slider's bar from x 100 to 200: 1.02 of it counts as the end, 1.04
  // is outside.
  auto* bar = static_cast<OPTIONS_SLIDER_CELL*>(Row(2)->value_cell);
  // Nothing is drawn in this test, so the box that drawing would measure is written by hand.
  bar->bar_box = {100, 50, 200, 60};
  bar->Click(process, 204, 55);
  EXPECT_EQ(slider, 0);
  bar->Click(process, 202, 55);
  EXPECT_EQ(slider, 10);
  EXPECT_EQ(sounds, std::vector<uint32_t>{kUp}) << "one sound for the whole move";
  // x 135 is 0.35 along the bar, or 3.5 on the scale of 0 to 10. The click steps down from 10 and
  // ends on 3.
  bar->Click(process, 135, 55);
  EXPECT_EQ(slider, 3);
  EXPECT_EQ(sounds.back(), kDown);
  // Crumbs: twenty values show fourteen; a click on crumb 5 walks there.
  auto* crumbs = static_cast<OPTIONS_BREADCRUMBS_CELL*>(Row(5)->value_cell);
  EXPECT_EQ(crumbs->CrumbCount(), 14);
  crumbs->crumb_boxes[5] = {10, 10, 20, 20};
  crumbs->Click(process, 15, 15);
  EXPECT_EQ(crumb, 5);
  // The toggle's arrow boxes, decrement side first.
  auto* arrows = static_cast<OPTIONS_TOGGLE_CELL*>(Row(1)->value_cell);
  arrows->increment_box = {300, 0, 310, 10};
  arrows->Click(process, 305, 5);
  EXPECT_EQ(toggle, 1);
  // One swatch for equal colours, two otherwise.
  auto* colour = static_cast<OPTIONS_COLOR_CELL*>(Row(7)->value_cell);
  EXPECT_EQ(colour->SwatchCount(), 1);
  colours_item.second = 0xFFFF0000u;
  EXPECT_EQ(colour->SwatchCount(), 2);
}

// A row scene of the cells' nodes, each a part placing a disc of radius
// 20 about its origin: drawing a row places each node at the row's
// position, gives the scene's materials the UI colour, sets the nodes'
// parameters, and measures the arrows' and the bar's boxes from the disc.
TEST_F(OptionRows, CellsPlaceTheirRowSceneNodesSetTheirParametersAndMeasureTheirBoxes) {
  // The hashes in more_part_hashes pair with more_parts by position. Nodes are listed separately,
  // each with a parameter and its number of floats; two of them share a hash with a part, so the
  // same hash can name both.
  model_writer::SCENE_FORM form;
  form.name = u"row_nodes";
  form.part = u"decrement";
  form.part_hash = 0x05E752EAu;
  form.more_parts = {u"increment", u"bar", u"selected", u"plain"};
  form.more_part_hashes = {0xFFE86F89u, 0x90D0358Eu, 0xD47AFD84u, 0x1FF661AFu};
  form.nodes = {{0x51u, {{0xD45246A1u, 4}}, 0},
                {0x085D7A0Du, {{0xB481B87Eu, 3}}, 0},
                {0xD47AFD84u, {{0xBDA5B685u, 1}}, 0},
                {0x1FF661AFu, {{0xFE4DF943u, 1}}, 0},
                {0x44659B2Du, {{0x9015351Fu, 4}}, 0}};
  // Only the second node is given loaded values. 2, 4 and 6 differ so that the slider check below
  // can tell the three components apart.
  form.node_values = {{}, {2, 4, 6}};
  const scene_fixture::WINDOW_BLOCK block(
      model_writer::ModelWriter_BuildScene(model_writer::ModelWriter_MarkerModel(), form).bytes);
  GFX_SCENE_INSTANCE* scene = block.Scene();
  ASSERT_EQ(Gfx_BindSceneData(scene, block.size, nullptr, nullptr), 1);
  // The scene lives in a local block, so the state's own pointer is saved here and put back before
  // the block goes away.
  GFX_SCENE_INSTANCE* kept = s->row_scene;
  s->row_scene = scene;
  s->area_x = 64.0f;
  s->arrangement = 0;
  s->selection_time = 0.5f;
  s->text_y1 = 20.0f;
  s->text_y2 = 0.0f;
  // Half of 255 is 127.5, which is cut to 127 when packed into a colour byte; hence the 127 / 255
  // expected below. The alpha is global and is set back to 1 at the end.
  GameText_SetUiAlpha(0.5f);
  Gfx_SetView(nullptr);  // points stay in row-scene units
  auto part = [&](uint32_t hash) -> GFX_SCENE_PART* {
    auto* parts = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
    for (int32_t i = 0; i < scene->part_count; ++i)
      if (parts[i].name_hash == hash) return &parts[i];
    return static_cast<GFX_SCENE_PART*>(nullptr);
  };
  auto node = [&](uint32_t hash) {
    for (int32_t i = 0; i < scene->node_count; ++i)
      if (scene->Nodes()[i].name_hash == hash) return &scene->Nodes()[i];
    return static_cast<GFX_SCENE_NODE*>(nullptr);
  };
  // A missing node parameter leaves the vector at zeros, so a comparison with non-zero numbers
  // also proves that the parameter was found.
  auto floats = [&](uint32_t hash, uint32_t parameter, int32_t n) {
    GFX_PARAMETER_HANDLE h;
    std::vector<float> v(static_cast<size_t>(n));
    if (Gfx_FindSceneParameter(node(hash), parameter, &h)) Gfx_ReadParameterFloatsHandle(h, v.data(), n);
    return v;
  };
  const float at[3] = {10.0f, 20.0f, 0.0f};

  // The toggle's arrows at the flash time, placed at the row, boxed by the
  // disc; the focused name cell's selected background takes area x - 20.
  auto* toggle_cell = static_cast<OPTIONS_TOGGLE_CELL*>(Row(1)->value_cell);
  toggle_cell->ValueChanged(1);
  toggle_cell->Draw(at, 0);
  EXPECT_FLOAT_EQ(scene->time, OPTIONS_FLASH_DECREMENT_START) << "the arrows at the flash time";
  const GFX_SCENE_PART* decrement = part(0x05E752EAu);
  ASSERT_NE(decrement, nullptr);
  EXPECT_FLOAT_EQ(decrement->local.m[3][0], 10.0f);
  EXPECT_FLOAT_EQ(decrement->local.m[3][1], 20.0f);
  EXPECT_FLOAT_EQ(decrement->world_matrices.get()[0].m[3][1], 20.0f);
  const OPTIONS_BOX& box = toggle_cell->decrement_box;
  // The disc's radius of 20 about the row's position (10, 20) gives x from -10 to 30 and y from 0
  // to 40.
  EXPECT_FLOAT_EQ(box.min_x, -10.0f);
  EXPECT_FLOAT_EQ(box.max_x, 30.0f);
  EXPECT_FLOAT_EQ(box.min_y, 0.0f);
  EXPECT_FLOAT_EQ(box.max_y, 40.0f);
  EXPECT_FLOAT_EQ(toggle_cell->increment_box.max_x, 30.0f);
  EXPECT_EQ(floats(0x51u, 0xD45246A1u, 4), (std::vector<float>{1, 1, 1, 127.0f / 255.0f}))
      << "white under the UI alpha";
  Row(1)->name_cell->Draw(at, 1);
  EXPECT_EQ(floats(0xD47AFD84u, 0xBDA5B685u, 1), std::vector<float>{44.0f});
  EXPECT_FLOAT_EQ(scene->time, 0.5f) << "the selected background at the selection time";
  // A suspended option input draws no arrows and measures no boxes.
  s->input_suspended = 1;
  toggle_cell->decrement_box = {};
  toggle_cell->Draw(at, 0);
  // The box is left inverted, its minimum above its maximum, so no point can fall inside it and
  // arrows that are not drawn cannot be clicked.
  EXPECT_GT(toggle_cell->decrement_box.min_x, toggle_cell->decrement_box.max_x);
  s->input_suspended = 0;

  // The slider at 3 of 10: its bar's x from the disc, its y the text box's;
  // the fill's loaded scale times 0.3, every frame from the loaded values.
  slider = 3;
  auto* bar = static_cast<OPTIONS_SLIDER_CELL*>(Row(2)->value_cell);
  bar->Draw(at, 0);
  // The second draw shows that the scale is taken from the loaded values. Scaling the first draw's
  // result again would give 2 x 0.3 x 0.3 = 0.18 in place of 0.6.
  bar->Draw(at, 0);
  EXPECT_FLOAT_EQ(bar->bar_box.min_x, -10.0f);
  EXPECT_FLOAT_EQ(bar->bar_box.max_x, 30.0f);
  // The vertical extent is the row's y of 20 plus the text's 0 and 20, whereas the disc alone
  // would give 0 to 40.
  EXPECT_FLOAT_EQ(bar->bar_box.min_y, 20.0f);
  EXPECT_FLOAT_EQ(bar->bar_box.max_y, 40.0f);
  const std::vector<float> fill = floats(0x085D7A0Du, 0xB481B87Eu, 3);
  ASSERT_EQ(fill.size(), 3u);
  EXPECT_NEAR(fill[0], 0.6f, 1e-6f);
  EXPECT_NEAR(fill[1], 1.2f, 1e-6f);
  EXPECT_NEAR(fill[2], 1.8f, 1e-6f);
  EXPECT_EQ(floats(0x1FF661AFu, 0xFE4DF943u, 1), std::vector<float>{44.0f}) << "the plain background's offset";

  // Equal colours: the one swatch takes the colour.
  Row(7)->value_cell->Draw(at, 0);
  uint32_t colour = 0;
  GFX_PARAMETER_HANDLE h;
  ASSERT_TRUE(Gfx_FindSceneParameter(node(0x44659B2Du), 0x9015351Fu, &h));
  Gfx_ReadSceneParameter(h, &colour);
  EXPECT_EQ(colour, 0xFF0000FFu);

  GameText_SetUiAlpha(1.0f);
  s->row_scene = kept;
  // Drawing stamps the models with the current frame, and unloading waits until that frame is
  // presented. No frame is presented here, so the stamps are cleared before the unbind.
  for (int32_t i = 0; i < scene->skeleton_count; ++i) Gfx_ScenePtr<GFX_MODEL>(scene->skeletons)[i].morph_frame = 0;
  Gfx_UnbindSceneData(scene, nullptr);
}

TEST_F(OptionRows, PointerHitsSelectInsideTheRowBoxAndClickTheCells) {
  for (int32_t i = 0; i < s->row_count; ++i) {
    // Rows are 20 high and 30 apart, so row 2 covers 160 to 180. A pointer at y 160 tests the
    // edge, and one at y 100 touches the header.
    const float top = 100.0f + 30.0f * static_cast<float>(i);
    Row(i)->box_min[0] = 50;
    Row(i)->box_min[1] = top;
    Row(i)->box_max[0] = 400;
    Row(i)->box_max[1] = top + 20;
  }
  process->event_controller = 0;
  process->pointers[0].x = 60;
  process->pointers[0].y = 160;  // the edge of row 2
  Send(MENU_EVENT_POINTER_SELECT);
  EXPECT_EQ(s->selected, 2);
  EXPECT_EQ(sounds, std::vector<uint32_t>{kMove});
  process->pointers[0].y = 100;  // the header
  Send(MENU_EVENT_POINTER_SELECT);
  EXPECT_EQ(s->selected, 2);
  process->pointers[0].wheel = -1.0f;
  Send(MENU_EVENT_POINTER_WHEEL);
  EXPECT_EQ(s->selected, 3);
  EXPECT_EQ(s->first_in_view, 2) << "the down moved it to 1, the wheel one further";
  // A negative x means there is no pointer. The wheel value is still -1 from before, so the
  // unchanged selection shows that the event is ignored for want of a pointer.
  process->pointers[0].x = -1;  // no pointer
  Send(MENU_EVENT_POINTER_WHEEL);
  EXPECT_EQ(s->selected, 3);
}

// Random moves, wheel turns and page arrows over windows of two to five
// rows: the selection stays a row of the list and on screen, and a key or
// wheel move from a row never ends on a header. (A rebuild may skip the
// selection past the window's end, which it leaves as it is.)
TEST_F(OptionRows, RandomMovesKeepTheSelectionOnARowInTheWindow) {
  // The fixed seed makes each run take the same path, so a step number in a failure message can be
  // reproduced.
  std::mt19937 random(134);
  int bar = 0;
  s->bar_scene = reinterpret_cast<GFX_SCENE_INSTANCE*>(&bar);
  const float up[4] = {600, 100, 620, 120}, down[4] = {600, 300, 620, 320};
  std::copy(up, up + 4, s->page_up_box);
  std::copy(down, down + 4, s->page_down_box);
  process->event_controller = 0;
  // Any x that is not negative will do: wheel events are ignored without a pointer, and those
  // choices would then test nothing.
  process->pointers[0].x = 0;
  for (int32_t step = 0; step < 2000; ++step) {
    if (step % 250 == 0) {
      // Gives 2 to 5 rows. The window and selection restart together, since a smaller window
      // around the old selection could break the rule being checked before any move is made.
      s->rows_in_view = 2 + static_cast<int32_t>(random() % 4);
      s->first_in_view = 0;
      s->selected = 1;
    }
    const int32_t choice = static_cast<int32_t>(random() % 6);
    // Read before the move, because a page arrow may have left the selection on a header. The
    // check on headers below applies to key and wheel moves that started from an ordinary row.
    const bool from_header = s->rows[s->selected]->description->kind == MENU_OPTION_HEADER;
    bool keys = false;
    switch (choice) {
      case 0: Send(MENU_EVENT_UP), keys = true; break;
      case 1: Send(MENU_EVENT_DOWN), keys = true; break;
      case 2:
      case 3:
        process->pointers[0].wheel = choice == 2 ? 1.0f : -1.0f;
        Send(MENU_EVENT_POINTER_WHEEL);
        keys = true;
        break;
      case 4: VelkoMenu_OptionPageArrows(610, 110); break;
      default: VelkoMenu_OptionPageArrows(610, 310); break;
    }
    ASSERT_GE(s->selected, 0) << "step " << step;
    ASSERT_LT(s->selected, s->row_count) << "step " << step;
    ASSERT_GE(s->selected, s->first_in_view) << "step " << step << " choice " << choice;
    ASSERT_LT(s->selected, s->first_in_view + s->rows_in_view) << "step " << step << " choice " << choice;
    ASSERT_GE(s->first_in_view, 0);
    // A page arrow may land on a header; a key move never does.
    if (keys && !from_header) {
      ASSERT_NE(s->rows[s->selected]->description->kind, MENU_OPTION_HEADER) << step;
    }
  }
  s->bar_scene = nullptr;
}

TEST(OptionSliders, PercentagesRoundHalvesAwayFromZero) {
  // 99 of 200 is 49.5 percent and rounds to 50; -1 of 200 is -0.5 and rounds to -1. When the
  // maximum is not above the minimum, the current value itself is taken as the fraction: 0.42
  // gives 42, and 2 in the range 5 to 1 gives 200. A result too large for the integer is held at
  // INT32_MAX.
  struct CASE {
    float minimum, maximum, current;
    int32_t percent;
  } cases[] = {{0, 10, 5, 50},        {0, 200, 99, 50},   {0, 200, -1, -1},  {3, 3, 0.42f, 42},
               {0, 1, 0.495f, 50},    {0, 1, -0.005f, -1}, {5, 1, 2, 200},   {0, 1, 1e30f, INT32_MAX}};
  for (const CASE& c : cases)
    EXPECT_EQ(VelkoMenu_SliderPercent(c.minimum, c.maximum, c.current), c.percent)
        << c.minimum << ".." << c.maximum << " at " << c.current;
  EXPECT_FLOAT_EQ(VelkoMenu_SliderFraction(2, 2, 0.25f), 0.25f);
}

// A settings screen laid out from the writer's "options" layout (an area
// 120 high, the shared row scene's name text 20 high): presses through the
// pump move the selection, step the value and move the hint.
class OptionScreen : public ::testing::Test {
 protected:
  // The order matters: the handlers are registered before the package is loaded so that its scenes
  // and layouts are recognised, and the process is created last so that the screen finds its
  // layout by hash when it activates.
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    VelkoMenu_RegisterLayoutHandlers();
    PACKAGE_DESCRIPTION d;
    ASSERT_EQ(layout_writer::LayoutWriter_AddFrontEnd(&d), 1);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
    files.Add("options.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context, 0x0915, "options.iff", &heap, &work), 1);
    sounds.clear();
    item_actions = toggle = slider = 0;
    services.option_event = &VelkoMenu_HandleOptionEvent;
    VelkoMenu_SetProcessServices(&services);
    VelkoMenu_SetInputServices(&kInput);
    VelkoMenu_SetSoundServices(&kSounds);
    // Kept in a member because the process works with the definition's address for as long as it
    // lives.
    screen = Screen(Util_HashWideString(u"options", KZHASH_NO_LIMIT));
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x0915, &screen));
  }
  // The process goes before the package is unloaded, since its screen uses the layout and row
  // scene stored there.
  void TearDown() override {
    if (process) VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    VelkoMenu_SetSoundServices(nullptr);
    VelkoMenu_SetInputServices(nullptr);
    VelkoMenu_SetProcessServices(nullptr);
    context.Unload();
    test_support::ResetResourceRegistry();
  }
  // One update with the button down and one with it up. The release makes a following press of the
  // same button count as a new press.
  void Press(uint32_t button) {
    const uint32_t id = static_cast<uint32_t>(VelkoMenu_GetProcessId(process));
    pressed = button;
    VelkoMenu_UpdateProcess(id, 1.0f / 60);
    pressed = 0;
    VelkoMenu_UpdateProcess(id, 1.0f / 60);
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
  MENU_DEFINITION screen{};
  MENU_PROCESS* process = nullptr;
};

TEST_F(OptionScreen, PressesMoveTheRowsOfTheLaidOutWindowAndStepTheValue) {
  ASSERT_NE(process, nullptr);
  const MENU_OPTION_ROWS_STATE* s = VelkoMenu_GetOptionRowsState();
  EXPECT_EQ(Util_HashWideString(layout_writer::LAYOUT_OPTION_ROW_NAME_TEXT, KZHASH_NO_LIMIT), 0xFB222477u);
  ASSERT_NE(s->row_scene, nullptr) << "the shared row scene and its name text";
  // Every node the cells place is a part of the scene drawing a model.
  const auto* parts = reinterpret_cast<const GFX_SCENE_PART*>(s->row_scene->Parts());
  for (uint32_t hash : layout_writer::LAYOUT_OPTION_ROW_NODES) {
    const GFX_SCENE_PART* found = nullptr;
    for (int32_t i = 0; i < s->row_scene->part_count; ++i)
      if (parts[i].name_hash == hash) found = &parts[i];
    ASSERT_NE(found, nullptr) << std::hex << hash;
    EXPECT_NE(found->model.get(), nullptr) << std::hex << hash;
  }
  EXPECT_FLOAT_EQ(s->text_y1 - s->text_y2, 20.0f);
  EXPECT_EQ(s->rows_in_view, 4) << "pitch 27 in 120: four rows";
  EXPECT_FLOAT_EQ(s->area_x, 64.0f);
  // Four pitches of 27 less the gap of 7 after the last row: the bar is 101 long and ends level
  // with the last row's text.
  EXPECT_FLOAT_EQ(s->bar_length, 27.0f * 4 - 7.0f);
  EXPECT_EQ(s->selected, 1);
  Press(MENU_BUTTON_RIGHT);
  EXPECT_EQ(toggle, 1);
  EXPECT_EQ(item_actions, 1);
  for (int32_t i = 0; i < 3; ++i) Press(MENU_BUTTON_DOWN);
  EXPECT_EQ(s->selected, 4);
  EXPECT_EQ(s->first_in_view, 1) << "the window follows past four rows";
  EXPECT_EQ(GameText_GetHintText(), 0x204u);
  Press(MENU_BUTTON_UP);
  Press(MENU_BUTTON_UP);
  EXPECT_EQ(s->selected, 2);
  Press(MENU_BUTTON_RIGHT);
  EXPECT_EQ(slider, 1);
  // The right press, three downs, two ups and the last right press, in that order, with one sound
  // for each.
  EXPECT_EQ(sounds, (std::vector<uint32_t>{kUp, kMove, kMove, kMove, kMove, kMove, kUp}));

  // Drawn as the screen's layer, the window's rows write their boxes, one
  // row step apart; a pointer select inside the fourth row's box selects it.
  auto* layout = static_cast<MENU_LAYOUT*>(Util_FindResource(KZRESOURCE_DATA_KIND, 0, screen.layout_hash,
                                                             LAYOUT_RESOURCE_TYPE, 0, nullptr, 0));
  ASSERT_NE(layout, nullptr);
  VelkoMenu_BindLayoutElements(layout, nullptr, 1, 0);
  // -1 marks a box as not drawn, so the check after the draw can tell which rows were written.
  for (int32_t i = 0; i < s->row_count; ++i) s->rows[i]->box_min[0] = s->rows[i]->box_max[0] = -1;
  VelkoMenu_DrawLayer(layout, process, nullptr);
  const MENU_OPTION_ROW* first = s->rows[s->first_in_view];
  const MENU_OPTION_ROW* second = s->rows[s->first_in_view + 1];
  const float height = first->box_max[1] - first->box_min[1];
  EXPECT_GT(height, 0.0f);
  EXPECT_GT(first->box_max[0] - first->box_min[0], 0.0f);
  // Rows are spaced 1.35 heights apart at any view scale. The absolute value makes the check
  // independent of which way y runs on the screen.
  EXPECT_NEAR(std::fabs(second->box_min[1] - first->box_min[1]), height * 1.35f, 0.01f);
  EXPECT_EQ(s->rows[s->first_in_view + 4]->box_max[0], -1) << "rows past the window are not drawn";
  const MENU_OPTION_ROW* fourth = s->rows[s->first_in_view + 3];
  process->event_controller = 0;
  process->pointers[0].x = (fourth->box_min[0] + fourth->box_max[0]) / 2;
  process->pointers[0].y = (fourth->box_min[1] + fourth->box_max[1]) / 2;
  VelkoMenu_DispatchEvent(process, MENU_EVENT_POINTER_SELECT);
  EXPECT_EQ(s->selected, s->first_in_view + 3);
  process->pointers[0].x = -1;
  VelkoMenu_ReleaseLayout(layout);
}

// A list whose definition names the "LIST" rectangle of the main menu's
// layout takes its bounds from it, and a down press moves it.
intptr_t FiveRows(intptr_t, intptr_t, intptr_t, intptr_t) { return 5; }
intptr_t RowIndex(intptr_t row, intptr_t, intptr_t, intptr_t) { return row; }
constexpr MENU_BINDING_CALL kFive = {{.integer = &FiveRows}, 0, 0, {}};
// The row is the call's one argument, so each row of the list shows its own index.
constexpr MENU_BINDING_CALL kRowIndex = {{.integer = &RowIndex}, MENU_ARG_ROW, 1, {}};
constexpr MENU_LIST_COLUMN kIndexColumn = {.format = MenuColumnFormat(5), .value = &kRowIndex};
// Column and page arrays carry no count; the null pointer ends them.
constexpr const MENU_LIST_COLUMN* kIndexColumns[] = {&kIndexColumn, nullptr};
constexpr MENU_LIST_PAGE kIndexPage = {.row_count = &kFive, .row_value = &kRowIndex, .columns = kIndexColumns};
constexpr const MENU_LIST_PAGE* kIndexPages[] = {&kIndexPage, nullptr};

TEST_F(OptionScreen, AListTakesItsRectangleFromItsLayoutElementAndMovesWithPresses) {
  static const MENU_LIST_DEFINITION kPlaced = {
      .flags = MENU_LISTDEF_ROWS_SCROLL,
      .layout_element = Util_HashString("LIST", KZHASH_NO_LIMIT),
      .groups = {kIndexPages}};
  // The rectangle of 0 to 600 by 0 to 400 differs on purpose from the layout's, so the bounds
  // checked below can come only from the layout element.
  static const MENU_LIST_SETUP kPlacedSetup[] = {{&kPlaced, 0, 600, 0, 400}, {nullptr, 0, 0, 0, 0}};
  services.list_event = &VelkoMenu_HandleListEvent;
  VelkoMenu_SetProcessServices(&services);
  MENU_DEFINITION list_screen{};
  list_screen.name_hash = 0x1157;
  list_screen.hook = &VelkoMenu_ListOptionScreenHook;
  list_screen.lists = kPlacedSetup;
  list_screen.layout_hash = Util_HashWideString(u"mainmenu", KZHASH_NO_LIMIT);
  // The menu scene's binding (the layer's service) binds the layout first.
  auto* layout = static_cast<MENU_LAYOUT*>(Util_FindResource(KZRESOURCE_DATA_KIND, 0, list_screen.layout_hash,
                                                             LAYOUT_RESOURCE_TYPE, 0, nullptr, 0));
  ASSERT_NE(layout, nullptr);
  VelkoMenu_BindLayoutElements(layout, nullptr, 1, 0);
  // Pushing this screen over the option screen deactivates that one, which is why no option rows
  // are left at the end.
  VelkoMenu_PushMenu(process, &list_screen);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &list_screen);
  MENU_LIST* list = VelkoMenu_GetFocusedList(process);
  ASSERT_NE(list, nullptr);
  EXPECT_FLOAT_EQ(list->screen_left, -200.0f);
  EXPECT_FLOAT_EQ(list->screen_top, -120.0f);
  EXPECT_FLOAT_EQ(list->screen_right, 200.0f);
  EXPECT_FLOAT_EQ(list->screen_bottom, 120.0f);
  Press(MENU_BUTTON_DOWN);
  EXPECT_EQ(VelkoMenu_GetFocusedListSelection(process), 1);
  EXPECT_EQ(VelkoMenu_GetOptionRowsState()->row_count, 0) << "the screen has no option rows";
  // Popped before the locally declared definition goes out of scope and before the layout its list
  // was placed by is released.
  VelkoMenu_PopMenu(process);
  VelkoMenu_ReleaseLayout(layout);
  services.list_event = nullptr;
  VelkoMenu_SetProcessServices(&services);
}

}  // namespace option_rows_test
