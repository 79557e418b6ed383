/*
 * Tests the menu lists on made-up rows, from single binding calls up to sorting, paging,
 * scrolling, pointer input and header texts. Constant tables link a definition to its pages, a
 * page to its columns and a column to the binding call that fills its cells. Those bindings read
 * one shared vector of rows, so a test changes the data by assigning the vector and then making
 * the list rebuild. The fixture runs a process whose screen owns a list, and keeps a second list
 * that a test can build from another definition. Services and input state are globals that must be
 * installed before use and cleared afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/font/text.h"
#include "engine/text/pipe.h"
#include "league/records/player_stat_value.h"
#include "ui/menu/lists/list_draw.h"
#include "ui/menu/lists/list_helpers.h"
#include "ui/menu/lists/list_input.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "ui/text/front_end/global_layouts.h"

namespace menu_list_test {

namespace {

// The rows a test's lists show: a name, a number and a float per row.
struct ROW {
  std::u16string name;
  int32_t number;
  float real;
};
// The bindings look here each time they are called. A list keeps the cells of its last rebuild, so
// a change shows only after the list has been rebuilt or refreshed.
std::vector<ROW> rows;
// Counts calls of the before_rebuild binding. Of the definitions here only kList has one, so the
// counter says nothing about lists built from the others.
int32_t before_rebuilds = 0;

intptr_t RowCount(intptr_t, intptr_t, intptr_t, intptr_t) { return static_cast<intptr_t>(rows.size()); }
intptr_t RowValue(intptr_t row, intptr_t, intptr_t, intptr_t) { return row; }
uintptr_t Name(intptr_t row, intptr_t, intptr_t, intptr_t) {
  TEXT_VALUE text;
  // A row outside the vector leaves the text as constructed. Number and Real below have no such
  // check and need a row value that is a valid index.
  if (row >= 0 && row < static_cast<intptr_t>(rows.size())) TEXT_VALUE::SetText(&text, rows[row].name.c_str(), -1);
  return text.word;
}
intptr_t Number(intptr_t row, intptr_t, intptr_t, intptr_t) { return rows[row].number; }
float Real(intptr_t row, intptr_t, intptr_t, intptr_t) { return rows[row].real; }
// Puts the first argument in the tens and the second in the ones, so swapped or wrong arguments
// change the result: 3 and 4 give 34, 4 and 3 give 43.
intptr_t Literal(intptr_t a, intptr_t b, intptr_t, intptr_t) { return a * 10 + b; }
intptr_t Count(intptr_t, intptr_t, intptr_t, intptr_t) {
  ++before_rebuilds;
  return 0;
}

constexpr MENU_BINDING_CALL kCount = {{.integer = &RowCount}, 0, 0, {}};
constexpr MENU_BINDING_CALL kValue = {{.integer = &RowValue}, MENU_ARG_ROW, 1, {}};
// Cells read the row value, so sorting (which moves values with rows) keeps
// each cell with its row.
constexpr MENU_BINDING_CALL kName = {{.text = &Name}, MENU_ARG_ROW_VALUE, 1, {}};
constexpr MENU_BINDING_CALL kNumber = {{.integer = &Number}, MENU_ARG_ROW_VALUE, 1, {}};
constexpr MENU_BINDING_CALL kReal = {{.real = &Real}, MENU_ARG_ROW_VALUE, 1, {}};
constexpr MENU_BINDING_CALL kBefore = {{.integer = &Count}, 0, 0, {}};

// The first format argument is the cell kind, and the binding must fill the matching union member:
// text for 0, integer for 5 and 6, real for 7. The fourth is a fixed width in canvas units, as in
// the 200 and 150 wide columns below.
constexpr MENU_LIST_COLUMN kNameColumn = {.format = MenuColumnFormat(0), .value = &kName};
constexpr MENU_LIST_COLUMN kNumberColumn = {.format = MenuColumnFormat(5, 0, 2), .value = &kNumber};
constexpr MENU_LIST_COLUMN kIconColumn = {.format = MenuColumnFormat(6), .value = &kNumber};
constexpr MENU_LIST_COLUMN kBarColumn = {.format = MenuColumnFormat(7), .value = &kReal};
constexpr MENU_LIST_COLUMN kFrozenWide = {.format = MenuColumnFormat(0, 0, 0, 200), .value = &kName, .frozen = 1};
constexpr MENU_LIST_COLUMN kWide = {.format = MenuColumnFormat(5, 0, 0, 150), .value = &kNumber};

// Column and page arrays end at a null pointer. Without it a reader of the array would run past
// its end.
constexpr const MENU_LIST_COLUMN* kTwoColumns[] = {&kNameColumn, &kNumberColumn, nullptr};
constexpr const MENU_LIST_COLUMN* kWideColumns[] = {&kFrozenWide, &kWide, &kWide, &kWide, nullptr};
constexpr const MENU_LIST_COLUMN* kOneColumn[] = {&kNumberColumn, nullptr};

constexpr MENU_LIST_PAGE kPage = {.row_count = &kCount, .row_value = &kValue, .columns = kTwoColumns};
constexpr MENU_LIST_PAGE kSecondPage = {.row_count = &kCount, .row_value = &kValue, .columns = kOneColumn};
constexpr MENU_LIST_PAGE kWidePage = {.row_count = &kCount, .row_value = &kValue, .columns = kWideColumns};
constexpr MENU_LIST_PAGE kTransposed = {
    .row_count = &kCount, .row_value = &kValue, .transposed = 1, .columns = kOneColumn};
constexpr const MENU_LIST_PAGE* kOnePage[] = {&kPage, nullptr};
constexpr const MENU_LIST_PAGE* kTwoPages[] = {&kPage, &kSecondPage, nullptr};
constexpr const MENU_LIST_PAGE* kWidePages[] = {&kWidePage, nullptr};
constexpr const MENU_LIST_PAGE* kTransposedPages[] = {&kTransposed, nullptr};

constexpr uint32_t kFollow = MENU_LISTDEF_ROWS_SCROLL | MENU_LISTDEF_VERTICAL_BAR;
constexpr MENU_LIST_DEFINITION kList = {.flags = kFollow, .before_rebuild = &kBefore, .groups = {kOnePage}};
constexpr MENU_LIST_DEFINITION kPaged = {.flags = kFollow, .groups = {kTwoPages}};
constexpr MENU_LIST_DEFINITION kWideList = {.flags = kFollow | MENU_LISTDEF_HORIZONTAL_BAR, .groups = {kWidePages}};
constexpr MENU_LIST_DEFINITION kTransposedList = {.flags = kFollow, .groups = {kTransposedPages}};

// The setup gives left, right, top, bottom, while VelkoMenu_CreateList takes top, bottom, left,
// right. Make's default size yields this same rectangle.
constexpr MENU_LIST_SETUP kSetup[] = {{&kList, 40.0f, 600.0f, 100.0f, 400.0f}, {nullptr, 0, 0, 0, 0}};

// A list screen whose lists act through the list handler.
MENU_PROCESS_SERVICES services{};
constexpr MENU_DEFINITION kScreen = {.name_hash = 0x5C4EE9, .hook = &VelkoMenu_ListScreenHook, .lists = kSetup};

// Input state for the one connected slot. It is a global because the service lambdas below become
// plain function pointers and so can't capture anything.
struct SLOTS {
  uint32_t pressed;
  uint32_t held;
} slot;
// The entries are matched by position, so their order has to follow the members of
// MENU_INPUT_SERVICES. Slot 0 alone answers as connected and reports buttons; other slots read 0.
constexpr MENU_INPUT_SERVICES kInput = {
    [](int32_t) { slot.pressed = 0; },
    [](int32_t s, int32_t) { return s == 0 ? 1 : 0; },
    [](int32_t s, int32_t) { return s == 0 ? slot.pressed : 0u; },
    [](int32_t s, int32_t) { return s == 0 ? slot.held : 0u; },
    nullptr,
    [](int32_t, int32_t, int32_t) { return 0.0f; },
    [](int32_t s, uint32_t mask) {
      // Takes the given buttons out of the pressed set, so a later read in the same update no
      // longer sees them. The held set stays as it was.
      if (s == 0) slot.pressed &= ~mask;
    },
    nullptr};

// Five rows get the numbers 0, 3, 6, 2, 5, which are unsorted on purpose of the sort tests. From
// eight rows on numbers repeat (row 7 has 21 % 7 = 0, like row 0), and names repeat after 26 rows.
std::vector<ROW> MakeRows(int32_t n) {
  std::vector<ROW> out;
  for (int32_t i = 0; i < n; ++i)
    out.push_back({std::u16string(u"row ") + static_cast<char16_t>(u'a' + i % 26), i * 3 % 7, static_cast<float>(i)});
  return out;
}

// The column indexes the raw cell array, in which hidden columns have their place too. The caller
// must pass a row and column that exist, as an empty list has no cell array.
std::u16string CellText(MENU_LIST* list, int32_t row, int32_t column) {
  char16_t buffer[128];
  VelkoMenu_GetCellText(list, &list->row_cells[row][column], buffer, 128);
  return buffer;
}

// Two lists are at hand: the one the process's screen makes from kSetup, reached through
// VelkoMenu_GetList, and the member list, which is empty until a test calls Make.
class MenuListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rows = MakeRows(5);
    before_rebuilds = 0;
    // The list screens act through the process services' list handler, as
    // the program installs it.
    services.list_event = &VelkoMenu_HandleListEvent;
    // The handler has to be installed before the process runs, since the screen's list acts
    // through it.
    VelkoMenu_SetProcessServices(&services);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x7E57, &kScreen));
    ASSERT_NE(process, nullptr);
    // Creating the process is not enough; this first update brings the screen up, and tests may
    // then expect its list to exist.
    VelkoMenu_UpdateProcess(VelkoMenu_GetProcessId(process), 1.0f / 60);
  }
  void TearDown() override {
    // The member list was built with this process, so it is freed first. In tests that never call
    // Make this runs on the zeroed list.
    VelkoMenu_FreeList(&list);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    VelkoMenu_SetProcessServices(nullptr);
  }
  // Frees the earlier list before building, so a test may call it repeatedly. Pointers into the
  // old list's cells don't survive the call.
  void Make(const MENU_LIST_DEFINITION* definition, float height = 300.0f, float width = 560.0f) {
    VelkoMenu_FreeList(&list);
    VelkoMenu_CreateList(&list, definition, process, 100.0f, 100.0f + height, 40.0f, 40.0f + width);
  }
  MENU_PROCESS* process = nullptr;
  MENU_LIST list{};
};

}  // namespace

TEST(MenuListBinding, ArgumentKindsLiteralsAndRefusedSlots) {
  MENU_LIST list{};
  list.binding_row = 4;
  list.value_a = 7;
  // Each argument's kind takes four bits, the first argument lowest. The first here is its
  // literal, 3; the second is the binding row, 4, so its literal 9 goes unused. Literal then gives
  // 3 * 10 + 4 = 34.
  constexpr MENU_BINDING_CALL literal = {{.integer = &Literal}, MENU_ARG_LITERAL | MENU_ARG_ROW << 4, 2, {3, 9}};
  EXPECT_EQ(VelkoMenu_CallBindingInt(&list, &literal), 34);
  constexpr MENU_BINDING_CALL value_a = {{.integer = &Literal}, MENU_ARG_VALUE_A | MENU_ARG_ZERO << 4, 2, {}};
  EXPECT_EQ(VelkoMenu_CallBindingInt(&list, &value_a), 70);
  // A count above four and a null slot answer 0 without calling.
  constexpr MENU_BINDING_CALL five = {{.integer = &Literal}, 0, 5, {1, 1, 1, 1}};
  EXPECT_EQ(VelkoMenu_CallBindingInt(&list, &five), 0);
  EXPECT_EQ(VelkoMenu_CallBindingInt(&list, nullptr), 0);
  EXPECT_EQ(VelkoMenu_CallBindingText(&list, nullptr).word, 0u);
  // The row value of a list without rows is 0.
  constexpr MENU_BINDING_CALL row_value = {{.integer = &Literal}, MENU_ARG_ROW_VALUE, 1, {}};
  EXPECT_EQ(VelkoMenu_CallBindingInt(&list, &row_value), 0);
}

TEST_F(MenuListTest, TheScreenCreatesItsListOnActivationAndFocusesIt) {
  ASSERT_EQ(VelkoMenu_GetListCount(process), 1);
  MENU_LIST* made = VelkoMenu_GetFocusedList(process);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made, VelkoMenu_GetList(process, 0));
  EXPECT_EQ(VelkoMenu_GetList(process, 1), nullptr);
  EXPECT_EQ(made->row_count, 5);
  EXPECT_EQ(made->visible_columns, 2);
  EXPECT_EQ(CellText(made, 1, 0), u"row b");
  EXPECT_EQ(VelkoMenu_GetFocusedListSelection(process), 0);
  // The row value equals the row index in this page, so selecting row 3 also makes the selected
  // item 3.
  VelkoMenu_SetListSelection(made, 3);
  EXPECT_EQ(VelkoMenu_GetSelectedListItem(process), 3);
  // A row past the end is pulled back to the last one: 99 becomes 4 with five rows.
  VelkoMenu_SetListSelection(made, 99);
  EXPECT_EQ(made->selected_row, 4);
}

TEST_F(MenuListTest, AnEmptyListHasNoArraysAndNoSelection) {
  rows.clear();
  MENU_LIST* made = VelkoMenu_GetList(process, 0);
  // Clearing the vector alone changes nothing in the list. This call reads the row count again and
  // drops the arrays.
  VelkoMenu_ClampListScroll(made);
  EXPECT_EQ(made->cells, nullptr);
  EXPECT_EQ(made->row_cells, nullptr);
  EXPECT_EQ(made->row_values, nullptr);
  EXPECT_EQ(made->selected_row, 0);
  EXPECT_EQ(made->first_row, 0);
  // Only the selection tells an empty list apart, by -1. The selected item is 0, which is also the
  // value of row 0 in a filled list.
  EXPECT_EQ(VelkoMenu_GetFocusedListSelection(process), -1);
  EXPECT_EQ(VelkoMenu_GetSelectedListItem(process), 0);
  EXPECT_EQ(VelkoMenu_ListDown(made), 0);
}

TEST_F(MenuListTest, RemovingRowsAtTheEndPullsWindowAndSelectionTogether) {
  rows = MakeRows(40);
  Make(&kList);
  ASSERT_GT(list.rows_in_view, 3);
  ASSERT_LT(list.rows_in_view, 40);
  VelkoMenu_SetListSelection(&list, 39);
  // The distance from the window's top is what must survive the removal. With v rows in view and
  // the window at the end, it is v - 1; after the cut first_row is 36 - v, so the selection lands
  // on row 35.
  int32_t on_screen = list.selected_row - list.first_row;
  rows.resize(36);
  VelkoMenu_ClampListScroll(&list);
  EXPECT_EQ(list.first_row, 36 - list.rows_in_view);
  EXPECT_EQ(list.selected_row - list.first_row, on_screen);
  EXPECT_LT(list.selected_row, 36);
}

TEST_F(MenuListTest, ATransposedSingleColumnIsOneRowOfLabelAndValue) {
  // Transposing turns the page's one column into one row. Cell 0 is a frozen label and cell 1 the
  // value, so the selection starts at column 1, past the label.
  Make(&kTransposedList);
  EXPECT_EQ(list.row_count, 1);
  EXPECT_EQ(list.column_count, 2);
  EXPECT_EQ(list.frozen_count, 1);
  EXPECT_EQ(list.selected_column, 1);
  EXPECT_EQ(list.row_cells[0][1].column, &kNumberColumn);
  // The low four bits of a format are the cell kind; the label has to share it with the column it
  // stands for.
  EXPECT_EQ(list.row_cells[0][0].column->format & 15u, kNumberColumn.format & 15u);
}

TEST_F(MenuListTest, FixedColumnsPastTheWidthShowFrozenPlusWhatFitsWithAHorizontalBar) {
  Make(&kWideList, 300.0f, 400.0f);
  EXPECT_EQ(list.visible_columns, 4);
  EXPECT_EQ(list.frozen_count, 1);
  // 200 frozen + 150 fits the 400 wide list (less its bar); a second 150 does not.
  EXPECT_EQ(list.columns_in_view, 2);
  EXPECT_EQ(list.horizontal_bar, 1);
  // Despite its name this list is 560 wide. Its definition lacks the horizontal bar flag, so no
  // bar may appear. It is freed by hand because TearDown knows only the fixture's list.
  MENU_LIST narrow{};
  VelkoMenu_CreateList(&narrow, &kList, process, 100.0f, 400.0f, 40.0f, 600.0f);
  EXPECT_EQ(narrow.horizontal_bar, 0);
  VelkoMenu_FreeList(&narrow);
}

TEST_F(MenuListTest, CellKindsWidthsAndNumbers) {
  // The tables are static because a constexpr pointer may only refer to an object with static
  // storage.
  static constexpr const MENU_LIST_COLUMN* kinds[] = {&kIconColumn, &kBarColumn, nullptr};
  static constexpr MENU_LIST_PAGE page = {.row_count = &kCount, .row_value = &kValue, .columns = kinds};
  static constexpr const MENU_LIST_PAGE* pages[] = {&page, nullptr};
  static constexpr MENU_LIST_DEFINITION definition = {.flags = kFollow, .groups = {pages}};
  // Row 0 carries icon value 2, which is neither state of a checkbox, and row 1 carries 0. Both
  // must come out equally wide.
  rows = {{u"x", 2, 0.5f}, {u"y", 0, 1.0f}};
  Make(&definition);
  // A bar without a fixed width is 128 wide; an icon value other than 0 or 1
  // keeps the icon's width.
  EXPECT_EQ(list.row_cells[0][1].width, 128.0f);
  EXPECT_EQ(list.row_cells[0][0].width, VelkoMenu_ListIconWidth());
  EXPECT_EQ(list.row_cells[1][0].width, VelkoMenu_ListIconWidth());

}

TEST_F(MenuListTest, EqualTextsKeepTheirRebuildOrderInBothDirections) {
  rows = {{u"same", 1, 0}, {u"b", 2, 0}, {u"same", 3, 0}, {u"a", 4, 0}, {u"same", 5, 0}};
  Make(&kList);
  auto order = [&] {
    std::vector<intptr_t> out;
    for (int32_t r = 0; r < list.row_count; ++r) out.push_back(list.row_values[r]);
    return out;
  };
  VelkoMenu_SortListByColumn(&list, 0, 0, -1);
  // Ascending gives a (row 3), b (row 1), then the equal texts in rows 0, 2, 4.
  EXPECT_EQ(order(), (std::vector<intptr_t>{3, 1, 0, 2, 4}));
  VelkoMenu_SortListByColumn(&list, 0, 1, -1);
  // Descending moves the group of equal texts to the front but keeps 0, 2, 4 inside it. The result
  // is therefore not the ascending order read backwards.
  EXPECT_EQ(order(), (std::vector<intptr_t>{0, 2, 4, 1, 3}));
  EXPECT_EQ(CellText(&list, 0, 0), u"same");
  EXPECT_EQ(list.flags & MENU_LIST_SORTED, MENU_LIST_SORTED);
  // Past the visible columns nothing is sorted.
  VelkoMenu_SortListByColumn(&list, 2, 0, -1);
  EXPECT_EQ(list.sort_column, 0);
}

TEST_F(MenuListTest, SortingTheSelectedColumnTwiceWithColumnFollowReverses) {
  rows = MakeRows(6);
  Make(&kList);
  // The flag and the column are set by hand, as kList's own flags don't make the selection follow
  // columns.
  list.flags |= MENU_LIST_FOLLOW_COLUMNS;
  list.selected_column = 1;
  VelkoMenu_SortListBySelectedColumn(&list);
  EXPECT_EQ(list.sort_descending, 1);  // a new column starts descending
  std::vector<int32_t> first;
  for (int32_t r = 0; r < list.row_count; ++r) first.push_back(list.row_cells[r][1].value.integer);
  // Reading from the back turns the ascending check into a descending one. The numbers 0, 3, 6, 2,
  // 5, 1 have to stand as 6, 5, 3, 2, 1, 0.
  EXPECT_TRUE(std::is_sorted(first.rbegin(), first.rend()));
  VelkoMenu_SortListBySelectedColumn(&list);
  EXPECT_EQ(list.sort_descending, 0);
  std::vector<int32_t> second;
  for (int32_t r = 0; r < list.row_count; ++r) second.push_back(list.row_cells[r][1].value.integer);
  EXPECT_TRUE(std::is_sorted(second.begin(), second.end()));
  EXPECT_EQ(list.selected_row, 0);
}

TEST_F(MenuListTest, PagesWrapBothWaysAndOnePageDoesNotStep) {
  Make(&kPaged);
  EXPECT_EQ(VelkoMenu_GetListPageIndex(&list), 0);
  EXPECT_EQ(VelkoMenu_NextListPage(&list), 1);
  EXPECT_EQ(VelkoMenu_GetListPageIndex(&list), 1);
  // The second page has one column and the first has two, which shows that the step also rebuilt
  // the columns and didn't just change the index.
  EXPECT_EQ(list.visible_columns, 1);
  EXPECT_EQ(VelkoMenu_NextListPage(&list), 1);
  EXPECT_EQ(VelkoMenu_GetListPageIndex(&list), 0);
  EXPECT_EQ(VelkoMenu_PreviousListPage(&list), 1);
  EXPECT_EQ(VelkoMenu_GetListPageIndex(&list), 1);
  Make(&kList);
  // Taken after Make, so building the list isn't counted. The two refused steps must not cause a
  // rebuild.
  int32_t rebuilds = before_rebuilds;
  EXPECT_EQ(VelkoMenu_NextListPage(&list), 0);
  EXPECT_EQ(VelkoMenu_PreviousListPage(&list), 0);
  EXPECT_EQ(before_rebuilds, rebuilds);
}

TEST_F(MenuListTest, TheThumbCellWidthsAndTheTooltipWindow) {
  float offset = -1, length = -1;
  // The arguments are first row, rows in view, row count and track length. With more room than
  // rows the thumb sits at the top with its minimum length, 30.
  VelkoMenu_ListThumb(0, 10, 4, 200.0f, &offset, &length);  // every row in view
  EXPECT_EQ(offset, 0.0f);
  EXPECT_EQ(length, 30.0f);
  VelkoMenu_ListThumb(0, 0, 0, 200.0f, &offset, &length);
  EXPECT_EQ(length, 30.0f);
  // A quarter of the rows is in view, so the thumb takes 200 * 10 / 40 = 50. At the last window
  // its offset is 149, one short of the 150 left on the track.
  VelkoMenu_ListThumb(30, 10, 40, 200.0f, &offset, &length);
  EXPECT_EQ(length, 50.0f);
  EXPECT_EQ(offset, 149.0f);
  // The share would be 200 * 10 / 400 = 5, which the minimum raises to 30.
  VelkoMenu_ListThumb(5, 10, 400, 200.0f, &offset, &length);
  EXPECT_EQ(length, 30.0f);

  Make(&kList);  // cell margins 7 and 7
  // The margins take 14 from the cell. A width of 114 leaves 100, which is used whole; 164 leaves
  // 150, of which only 132.5 is drawn.
  EXPECT_FLOAT_EQ(VelkoMenu_ListCellDrawWidth(&list, 164.0f), 132.5f);
  EXPECT_FLOAT_EQ(VelkoMenu_ListCellDrawWidth(&list, 114.0f), 100.0f);

  // The tooltip clock restarts when the selected column changes and shows
  // the tooltip between 0.3 and 2.0 s only.
  list.selected_column = 1;
  VelkoMenu_UpdateListTimers(&list, 0.1f);
  EXPECT_FLOAT_EQ(VelkoMenu_GetListTooltipClock(), 0.1f);
  EXPECT_EQ(VelkoMenu_ListTooltipOpacity(0.29f), 0.0f);
  EXPECT_GT(VelkoMenu_ListTooltipOpacity(0.5f), 0.0f);
  EXPECT_GT(VelkoMenu_ListTooltipOpacity(2.0f), 0.0f);
  EXPECT_EQ(VelkoMenu_ListTooltipOpacity(2.01f), 0.0f);
  rows.clear();
  VelkoMenu_ClampListScroll(&list);
  VelkoMenu_UpdateListTimers(&list, 0.1f);
  EXPECT_EQ(VelkoMenu_GetListTooltipClock(), 0.0f);  // no rows: held at 0
}

// Random moves, page steps, sorts and refreshes against a model of the
// selection and the window.
TEST_F(MenuListTest, RandomMovesKeepTheSelectionInsideTheRowsAndOnScreen) {
  // The seed is fixed, so the same build walks the same steps and the step number printed on
  // failure leads back to the same state.
  std::mt19937 random(185);
  rows = MakeRows(30);
  Make(&kPaged);
  int32_t model = 0;
  for (int32_t step = 0; step < 2000; ++step) {
    switch (random() % 7) {
      case 0:
        VelkoMenu_ListUp(&list);
        model = std::max(0, model - 1);
        break;
      case 1:
        VelkoMenu_ListDown(&list);
        model = std::min(list.row_count - 1, model + 1);
        break;
      case 2:
        // After a page step or a refresh the model is copied from the list, so for these moves
        // only the range and window checks below carry weight. The other moves are predicted
        // independently.
        VelkoMenu_NextListPage(&list);
        model = list.selected_row;  // the new page's rows clamp it
        break;
      // Columns 0 to 2 include one past the visible ones, so refused sorts occur too. The model
      // stays put because sorting keeps the selected row index, not the row's contents.
      case 3: VelkoMenu_SortListByColumn(&list, static_cast<int32_t>(random() % 3), random() % 2, -1); break;
      case 4:
        // Gives 0 to 39 rows, so empty lists come up as well and the following moves run on them.
        rows = MakeRows(static_cast<int32_t>(random() % 40));
        VelkoMenu_ClampListScroll(&list);
        model = list.selected_row;  // a refresh moves it with the window
        break;
      case 5: {
        float wheel = random() % 2 ? 1.0f : -1.0f;
        VelkoMenu_ListWheel(&list, wheel);
        // One wheel notch is three rows, and a positive value moves up: from row 5, 1.0 leads to 2
        // and -1.0 to 8, within the rows.
        model = std::clamp(model - static_cast<int32_t>(3 * wheel), 0, std::max(0, list.row_count - 1));
        break;
      }
      default: {
        // Goes up to 49 while a list has at most 39 rows, so the clamp at the end is exercised.
        int32_t row = static_cast<int32_t>(random() % 50);
        VelkoMenu_SetListSelection(&list, row);
        model = std::clamp(row, 0, std::max(0, list.row_count - 1));
        break;
      }
    }
    // An empty list needs this: a down move computes min(-1, 1) = -1 for the model, and the clamp
    // brings it back to 0, the selection the list reports.
    model = std::clamp(model, 0, std::max(0, list.row_count - 1));
    if (list.row_count > 0) {
      ASSERT_GE(list.selected_row, 0) << step;
      ASSERT_LT(list.selected_row, list.row_count) << step;
      ASSERT_GE(list.selected_row, list.first_row) << step;
      // The window counts as at least one row, so the check still has a range when no whole row
      // fits.
      ASSERT_LT(list.selected_row, list.first_row + std::max(1, list.rows_in_view)) << step;
    } else {
      ASSERT_EQ(list.selected_row, 0) << step;
    }
    ASSERT_GE(list.first_row, 0);
    ASSERT_EQ(list.selected_row, model) << step;
  }
}

TEST_F(MenuListTest, DownPressesMoveTheScreensListThroughTheInputPump) {
  VelkoMenu_SetInputServices(&kInput);
  slot = {};
  uint32_t id = VelkoMenu_GetProcessId(process);
  for (int32_t press = 0; press < 2; ++press) {
    // The first value is the pressed set and the second the held set. The cleared slot after the
    // update is the release, so each round is a new press and not one long hold.
    slot = {MENU_BUTTON_DOWN, MENU_BUTTON_DOWN};
    VelkoMenu_UpdateProcess(id, 1.0f / 60);
    slot = {};
    VelkoMenu_UpdateProcess(id, 1.0f / 60);
  }
  EXPECT_EQ(VelkoMenu_GetFocusedListSelection(process), 2);
  slot = {MENU_BUTTON_UP, MENU_BUTTON_UP};
  VelkoMenu_UpdateProcess(id, 1.0f / 60);
  EXPECT_EQ(VelkoMenu_GetFocusedListSelection(process), 1);
  // TearDown doesn't clear the input services, so the test has to do it itself or later tests
  // would read this slot.
  VelkoMenu_SetInputServices(nullptr);
}

}  // namespace menu_list_test


namespace menu_list_test {

TEST_F(MenuListTest, ColoursWriteOnlyInsideTheVisibleColumnsAndRows) {
  Make(&kList);
  VelkoMenu_SetListColumnColour(&list, 1, 0xFF00FF00u);
  VelkoMenu_SetListColumnColour(&list, 2, 0xFFFF0000u);  // past the visible columns: nothing
  VelkoMenu_SetListRowColour2(&list, 3, 0xFF0000FFu);
  // Row 9 is past the five rows, so the call must change nothing; the loop checks that the other
  // cells still have the style's colours.
  VelkoMenu_SetListRowColour(&list, 9, 0xFFFF0000u);
  for (int32_t r = 0; r < list.row_count; ++r) {
    EXPECT_EQ(list.row_cells[r][1].colour, 0xFF00FF00u);
    EXPECT_EQ(list.row_cells[r][0].colour, list.style->text_colour);
    EXPECT_EQ(list.row_cells[r][0].colour2, r == 3 ? 0xFF0000FFu : list.style->second_colour);
  }
}

TEST_F(MenuListTest, ARefreshedSortedListKeepsItsOrderAndARestoreReappliesTheSavedState) {
  rows = MakeRows(8);
  MENU_LIST* made = VelkoMenu_GetList(process, 0);
  VelkoMenu_SortListByColumn(made, 1, 1, -1);
  VelkoMenu_SetListSelection(made, 4);
  rows[0].number = 100;  // the data changes under the list
  // Reads the cells again and sorts by the column and direction already set. The row with 100
  // rises to the top, while the selection stays at position 4 and doesn't travel with its row.
  VelkoMenu_RefreshSortedList(made);
  EXPECT_EQ(made->row_cells[0][1].value.integer, 100);
  EXPECT_EQ(made->selected_row, 4);
  for (int32_t r = 1; r < made->row_count; ++r)
    EXPECT_GE(made->row_cells[r - 1][1].value.integer, made->row_cells[r][1].value.integer);

  // The fields are set by position, so a change to the struct's order changes what this means. The
  // checks below rely on the selected row 6, an ascending sort on column 1 and the instance word
  // 3.
  MENU_LIST_SNAPSHOT snapshot{process, &kScreen, 0, kOnePage, 0, 6, 0, 0, 0, 0, 1, 0, 1, 3};
  VelkoMenu_RestoreListState(&snapshot);
  EXPECT_EQ(made->selected_row, 6);
  EXPECT_EQ(made->sort_descending, 0);
  for (int32_t r = 1; r < made->row_count; ++r)
    EXPECT_LE(made->row_cells[r - 1][1].value.integer, made->row_cells[r][1].value.integer);
  EXPECT_EQ(VelkoMenu_GetInstanceWord(process), 3);
  // A snapshot of another menu is ignored.
  MENU_LIST_SNAPSHOT other = snapshot;
  // Any address other than kScreen's would do here. The changed selected row makes it visible if
  // the snapshot were applied after all.
  other.menu = &kSetup;
  other.selected_row = 1;
  VelkoMenu_RestoreListState(&other);
  EXPECT_EQ(made->selected_row, 6);
}

TEST_F(MenuListTest, ThePointerOverARowSelectsItOnTheNextUpdate) {
  MENU_LIST* made = VelkoMenu_GetList(process, 0);
  ASSERT_NE(made, nullptr);
  // Row 3's middle on the canvas, as the list lays its rows out.
  float y = made->screen_top + made->inner_top + 3.5f * made->style->line_height;
  process->pointers[0].x = made->inner_left + 5.0f;  // x is the canvas's already
  process->pointers[0].y = y;
  // Drawing finds the row under the pointer and stores it in hover_row; the selection moves only
  // in the update that follows. Setting the pointer without a drawing in between would leave the
  // old hover row in force.
  VelkoMenu_DrawLists(process);
  EXPECT_EQ(made->hover_row, 3);
  VelkoMenu_UpdateProcess(VelkoMenu_GetProcessId(process), 1.0f / 60);
  EXPECT_EQ(VelkoMenu_GetFocusedListSelection(process), 3);
  process->pointers[0].x = -1;
  VelkoMenu_DrawLists(process);
  EXPECT_EQ(made->hover_row, -1);
}

// A pointer select acts on what the pointer was over in the last drawing:
// on a cell the selection follows it, on the vertical bar below the thumb
// the window pages down by half the rows that fit, selection with it.
TEST_F(MenuListTest, APointerSelectActsOnThePartTheLastDrawingFoundUnderThePointer) {
  rows = MakeRows(40);
  MENU_LIST* made = VelkoMenu_GetList(process, 0);
  ASSERT_NE(made, nullptr);
  VelkoMenu_ClampListScroll(made);
  ASSERT_LT(made->rows_in_view, 40);
  // Shift from the list's own horizontal coordinates to the screen's, added to inner positions to
  // place the pointer.
  const float ox = made->screen_left - made->left;
  // Matches pointers[0], the pointer this test moves.
  process->event_controller = 0;
  process->pointers[0].x = ox + made->inner_left + 5.0f;
  process->pointers[0].y = made->screen_top + made->inner_top + 2.5f * made->style->line_height;
  VelkoMenu_DrawLists(process);
  EXPECT_EQ(made->hit_part, MENU_LIST_HIT_CELL);
  VelkoMenu_ListPointerSelect(process);
  EXPECT_EQ(made->selected_row, 2);
  const int32_t fit = VelkoMenu_CountRowsThatFit(made);
  EXPECT_GE(fit, made->rows_in_view);
  // The bar sits right of the rows; its thumb is at the top.
  process->pointers[0].x = ox + made->inner_right + made->style->vertical_bar_width + 5.0f;
  // Two units above the bottom of the rows, well below the thumb, which is at the top while the
  // window is at row 0.
  process->pointers[0].y = made->screen_top + made->inner_bottom - 2.0f;
  VelkoMenu_DrawLists(process);
  ASSERT_EQ(made->hit_part, MENU_LIST_HIT_VERTICAL_BAR);
  EXPECT_EQ(made->scroll_target, 1.0f);
  VelkoMenu_ListPointerSelect(process);
  // Half is an integer division. If 15 rows fit, the window moves to row 7 and the selection from
  // 2 to 9, keeping its place on screen.
  EXPECT_EQ(made->first_row, fit / 2);
  EXPECT_EQ(made->selected_row, 2 + fit / 2);
  process->pointers[0].x = -1;
  VelkoMenu_DrawLists(process);
  EXPECT_EQ(made->hit_part, MENU_LIST_HIT_NONE);
  VelkoMenu_ListPointerSelect(process);
  EXPECT_EQ(made->first_row, fit / 2) << "a pointer off the list does nothing";
}

// The shared helpers: a hidden column in front shifts the visible ones, the
// checkbox toggle swaps only 0 and 1, the highlight follows the list's
// follow bits, focus goes to one list.
int32_t Hidden(MENU_LIST*, const MENU_LIST_COLUMN*) { return 0; }
constexpr MENU_LIST_COLUMN kHiddenColumn = {.format = MenuColumnFormat(0), .value = &kName, .visible = &Hidden};
// Stat columns carry their stat id as their key word.
constexpr MENU_LIST_COLUMN kKeyedIcon = {.format = MenuColumnFormat(6), .value = &kNumber, .word = 7};
constexpr MENU_LIST_COLUMN kKeyedName = {.format = MenuColumnFormat(0), .value = &kName, .word = 9};
constexpr const MENU_LIST_COLUMN* kHelperColumns[] = {&kHiddenColumn, &kKeyedIcon, &kKeyedName, nullptr};
constexpr MENU_LIST_PAGE kHelperPage = {.row_count = &kCount, .row_value = &kValue, .columns = kHelperColumns};
constexpr const MENU_LIST_PAGE* kHelperPages[] = {&kHelperPage, nullptr};
constexpr MENU_LIST_DEFINITION kHelperList = {.flags = kFollow, .groups = {kHelperPages}};

// A stat column: rows stand for players (fake addresses the stat source
// maps to values), the column's key is the stat, its compare the stat one.
constexpr int32_t kStat = 44;
float StatOf(const PLAYERDATA* player, int32_t stat, int32_t, int32_t) {
  // Undoes PlayerValue: address 16 is row 0 and 32 is row 1. A null player wraps to a huge index,
  // fails the bounds check and gets -100, as does any other stat.
  const auto row = static_cast<size_t>(reinterpret_cast<uintptr_t>(player) / 16 - 1);
  return stat == kStat && row < rows.size() ? rows[row].real : -100.0f;
}
// Two decimals, as the display shows them.
int32_t Hundredths(int32_t, float value) { return static_cast<int32_t>(std::lround(value * 100.0f)); }
// Adding one keeps row 0 away from a null address, which would stand for a missing player.
intptr_t PlayerValue(intptr_t row, intptr_t, intptr_t, intptr_t) { return (row + 1) * 16; }
constexpr MENU_BINDING_CALL kPlayerValue = {{.integer = &PlayerValue}, MENU_ARG_ROW, 1, {}};
// Takes the row and not the row value, because on this page the row value is a fake address and no
// index into rows.
constexpr MENU_BINDING_CALL kRowNumber = {{.integer = &Number}, MENU_ARG_ROW, 1, {}};
constexpr MENU_LIST_COLUMN kStatColumn = {
    .format = MenuColumnFormat(5), .value = &kRowNumber, .compare = &GameText_CompareListRowsByStat, .word = kStat};
constexpr const MENU_LIST_COLUMN* kStatColumns[] = {&kStatColumn, nullptr};
constexpr MENU_LIST_PAGE kStatPage = {.row_count = &kCount, .row_value = &kPlayerValue, .columns = kStatColumns};
constexpr const MENU_LIST_PAGE* kStatPages[] = {&kStatPage, nullptr};
constexpr MENU_LIST_DEFINITION kStatList = {.flags = kFollow, .groups = {kStatPages}};

// Rows sort by the displayed value; equal displays by the raw value; a row
// without a record compares equal.
TEST_F(MenuListTest, StatColumnsSortByTheDisplayedValueThenTheRawOne) {
  rows = {{u"a", 0, 1.004f}, {u"b", 1, 2.0f}, {u"c", 2, 1.001f}, {u"d", 3, 0.5f}, {u"e", 4, 1.0f}};
  // This local hides the process services of the same name. The stat source keeps being used
  // through the sorts, so it must outlive them and is cleared before the test ends.
  const ROSTERRECORD_STAT_SERVICES services = {&StatOf, &Hundredths};
  RosterRecord_SetStatServices(&services);
  Make(&kStatList);
  ASSERT_EQ(list.row_count, 5);
  VelkoMenu_SortListByColumn(&list, 0, 0, -1);
  std::vector<intptr_t> order;
  // Turns the fake address back into the row index the expected orders are written in.
  for (int32_t r = 0; r < list.row_count; ++r) order.push_back(list.row_values[r] / 16 - 1);
  // 1.0, 1.001 and 1.004 all show 1.00: their raw values order them.
  EXPECT_EQ(order, (std::vector<intptr_t>{3, 4, 2, 0, 1}));
  VelkoMenu_SortListByColumn(&list, 0, 1, -1);
  order.clear();
  for (int32_t r = 0; r < list.row_count; ++r) order.push_back(list.row_values[r] / 16 - 1);
  // Here descending is the exact reverse, as no two raw values are equal. Compare the equal texts
  // above, which keep their order.
  EXPECT_EQ(order, (std::vector<intptr_t>{1, 0, 2, 4, 3}));
  list.sort_column = 0;
  EXPECT_EQ(GameText_CompareListRowsByStat(&list, nullptr, nullptr, 0, 9), 0.0f) << "a missing row";
  EXPECT_EQ(GameText_CompareListRowsByStat(nullptr, nullptr, nullptr, 0, 1), 0.0f);
  RosterRecord_SetStatServices(nullptr);
}

// The page arrows follow the scroll fraction: 0 at the top, the share of
// the overhang scrolled past, 0.5 for a list that does not scroll or has
// scrolled its first row past the overhang.
TEST_F(MenuListTest, TheScrollFractionIsTheShareOfTheOverhangScrolledPast) {
  rows.clear();
  for (int32_t i = 0; i < 3; ++i) rows.push_back({u"r", i, 0.0f});
  Make(&kList);
  ASSERT_EQ(list.vertical_bar, 0);
  EXPECT_EQ(GameText_GetListScrollFraction(&list), 0.5f) << "everything fits";
  for (int32_t i = 3; i < 30; ++i) rows.push_back({u"r", i, 0.0f});
  Make(&kList, 120.0f);
  ASSERT_EQ(list.vertical_bar, 1);
  // The distance from one row's top to the next. The last row has no gap after it, so the range
  // below takes one gap off before subtracting the visible height.
  const float step = VelkoMenu_GetListRowHeight(&list, 0) + list.style->row_gap;
  const float range = step * 30.0f - list.style->row_gap - (list.inner_bottom - list.inner_top);
  ASSERT_GT(range, step * 4.0f);
  // The last first row that still lies within the overhang. With a range of 10.4 steps it is 10, a
  // fraction of about 0.96; row 11 lies past the range and gives 0.5.
  const int32_t last = static_cast<int32_t>(range / step);
  struct CASE {
    int32_t first_row;
    float fraction;
  } const cases[] = {{0, 0.0f}, {1, step / range}, {4, 4.0f * step / range}, {last, last * step / range},
                     {last + 1, 0.5f}};
  for (const CASE& c : cases) {
    // Written directly, past any clamping, because last + 1 is a position that scrolling might not
    // reach.
    list.first_row = c.first_row;
    EXPECT_NEAR(GameText_GetListScrollFraction(&list), c.fraction, 1e-5f) << "first row " << c.first_row;
  }
  list.row_count = 1;
  EXPECT_EQ(GameText_GetListScrollFraction(&list), 0.5f) << "one row never scrolls";
  // Put back so that the list has its true row count again when TearDown frees it.
  list.row_count = 30;
  EXPECT_EQ(GameText_GetListScrollFraction(nullptr), 0.5f);
}

TEST_F(MenuListTest, HelpersFindCellsByVisibleColumnToggleChecksAndTestHighlights) {
  Make(&kHelperList);
  ASSERT_EQ(list.visible_columns, 2);
  MENU_LIST_CELL* first = VelkoMenu_GetListCell(&list, 0, 0);
  ASSERT_NE(first, nullptr);
  // Visible column 0 is raw cell 1: hidden columns keep their cells, and the lookup steps over
  // them.
  EXPECT_EQ(first, &list.row_cells[0][1]) << "the hidden column is skipped";
  EXPECT_EQ(VelkoMenu_GetListCell(&list, 0, 2), nullptr);
  EXPECT_EQ(VelkoMenu_GetListCell(&list, 5, 0), nullptr);
  EXPECT_EQ(VelkoMenu_GetColumnKey(&list, 0), 7u) << "the key of the first visible column";
  EXPECT_EQ(VelkoMenu_GetColumnKey(&list, 1), 9u);
  EXPECT_EQ(VelkoMenu_GetColumnKey(&list, 2), 0u);
  EXPECT_EQ(GameText_GetListRowRecord(&list, 3), reinterpret_cast<const void*>(intptr_t{3})) << "the row's value";
  EXPECT_EQ(GameText_GetListRowRecord(&list, 5), nullptr);
  EXPECT_EQ(GameText_GetListRowRecord(nullptr, 0), nullptr);
  int32_t row = -1, column = -1;
  // The position comes back in raw columns, so visible column 1 is reported as 2.
  ASSERT_EQ(VelkoMenu_CellPosition(&list, &list.row_cells[3][2], &row, &column), 1);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 2);
  // Checkbox values of rows 0 and 1 are 0 and 3: only the 0 turns.
  VelkoMenu_ToggleRowChecks(&list, 0);
  VelkoMenu_ToggleRowChecks(&list, 1);
  EXPECT_EQ(VelkoMenu_GetListCell(&list, 0, 0)->value.integer, 1);
  EXPECT_EQ(VelkoMenu_GetListCell(&list, 1, 0)->value.integer, 3);
  EXPECT_EQ(VelkoMenu_RowHasCheck(&list, 0), 1);
  EXPECT_EQ(VelkoMenu_RowHasCheck(&list, 1), 0);
  VelkoMenu_ToggleRowChecks(&list, 0);
  EXPECT_EQ(VelkoMenu_RowHasCheck(&list, 0), 0);
  list.selected_row = 2;
  list.selected_column = 1;
  // Following rows lights the whole selected row, following columns the whole selected column, and
  // following both only the cell where they cross. With row 2 and column 1 selected, cell 2,0 is
  // lit in the first mode only.
  struct CASE {
    uint32_t follow;
    int32_t row, column, lit;
  } cases[] = {{MENU_LIST_FOLLOW_ROWS, 2, 0, 1},    {MENU_LIST_FOLLOW_ROWS, 1, 1, 0},
               {MENU_LIST_FOLLOW_COLUMNS, 4, 1, 1}, {MENU_LIST_FOLLOW_COLUMNS, 2, 0, 0},
               {MENU_LIST_FOLLOW_BOTH, 2, 1, 1},    {MENU_LIST_FOLLOW_BOTH, 2, 0, 0}};
  for (const CASE& c : cases) {
    // All three follow bits are cleared first, so no case inherits the mode of the one before. The
    // focus bit is set since nothing lights up without it.
    list.flags = (list.flags & ~(MENU_LIST_FOLLOW_ROWS | MENU_LIST_FOLLOW_COLUMNS | MENU_LIST_FOLLOW_BOTH)) |
                 c.follow | MENU_LIST_FOCUSED;
    EXPECT_EQ(VelkoMenu_IsCellHighlighted(&list, c.row, c.column), c.lit)
        << c.follow << " " << c.row << "," << c.column;
  }
  list.flags &= ~MENU_LIST_FOCUSED;
  EXPECT_EQ(VelkoMenu_IsCellHighlighted(&list, 2, 1), 0) << "only a focused list";
  VelkoMenu_SelectListColumn(&list, 9);
  EXPECT_EQ(list.selected_column, 1);
  // selected_column counts visible columns, this index counts all of them, so 1 becomes 2 behind
  // the hidden one.
  EXPECT_EQ(VelkoMenu_GetSelectedColumnIndex(&list), 2);
  EXPECT_EQ(VelkoMenu_GetListPageCount(&list), 1);
  // The screen's one list keeps its focus; an index past it takes it away.
  VelkoMenu_FocusOnlyList(process, 1);
  EXPECT_EQ(VelkoMenu_GetFocusedList(process), nullptr);
  VelkoMenu_FocusOnlyList(process, 0);
  EXPECT_EQ(VelkoMenu_GetFocusedList(process), VelkoMenu_GetList(process, 0));
  // The arguments after the process are list, row and column. The own-colour flag marks the cell
  // as no longer using the style's colour.
  VelkoMenu_SetCellColour(process, 0, 1, 0, 0xFF112233u);
  const MENU_LIST_CELL* coloured = VelkoMenu_GetListCell(VelkoMenu_GetList(process, 0), 1, 0);
  EXPECT_EQ(coloured->colour, 0xFF112233u);
  EXPECT_TRUE(coloured->flags & MENU_CELL_OWN_COLOUR);
}

// Each header text is written by its column's header binding into the
// shared text, at scale 0.65 over the column in units of 1 / 0.65, placed
// by the column's alignment.
struct HEADER_SEEN {
  int32_t justification;
  float scale, left, right;
};
std::vector<HEADER_SEEN> headers_seen;
// Copies the values out during the call, because the text object is shared by the headers and
// holds the next column's placement afterwards.
intptr_t SeeHeader(void* extra, intptr_t, intptr_t, intptr_t, intptr_t) {
  const auto* t = static_cast<const KZTEXT*>(extra);
  headers_seen.push_back({t->justification, t->transform[0][0], t->left, t->right});
  return 0;
}
constexpr MENU_BINDING_CALL kSeeHeader = {{.extra = &SeeHeader}, 0, 0, {}};
constexpr MENU_LIST_COLUMN kLeftHeader = {
    .format = MenuColumnFormat(5, 0, 0, 100), .value = &kNumber, .header = &kSeeHeader};
constexpr MENU_LIST_COLUMN kRightHeader = {
    .format = MenuColumnFormat(5, 0, 1, 100), .value = &kNumber, .header = &kSeeHeader};
constexpr MENU_LIST_COLUMN kCentreHeader = {
    .format = MenuColumnFormat(5, 0, 3, 100), .value = &kNumber, .header = &kSeeHeader};
constexpr const MENU_LIST_COLUMN* kHeaderColumns[] = {&kLeftHeader, &kRightHeader, &kCentreHeader, nullptr};
constexpr MENU_LIST_PAGE kHeaderPage = {.row_count = &kCount, .row_value = &kValue, .columns = kHeaderColumns};
constexpr const MENU_LIST_PAGE* kHeaderPages[] = {&kHeaderPage, nullptr};
constexpr MENU_LIST_DEFINITION kHeaderList = {.flags = kFollow | MENU_LISTDEF_HEADER_ROW, .groups = {kHeaderPages}};

TEST_F(MenuListTest, HeaderTextsComeFromTheColumnsBindingsScaledAndAligned) {
  Make(&kHeaderList);
  ASSERT_TRUE(list.flags & MENU_LIST_HEADER);
  headers_seen.clear();
  // A second argument of 0 draws and 1 only measures. The record is cleared first so that just
  // this pass is counted.
  VelkoMenu_RenderList(&list, 0);
  ASSERT_EQ(headers_seen.size(), 3u);
  const int32_t expected[3] = {KZTEXT_JUSTIFY_LEFT, KZTEXT_JUSTIFY_RIGHT, KZTEXT_JUSTIFY_CENTRE};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(headers_seen[static_cast<size_t>(i)].justification, expected[i]) << i;
    EXPECT_FLOAT_EQ(headers_seen[static_cast<size_t>(i)].scale, 0.65f);
  }
  // Column 1 starts where column 0 ends: 100 canvas units, 100 / 0.65 text units.
  EXPECT_NEAR(headers_seen[1].left - headers_seen[0].left, 100.0f / 0.65f, 1e-3f);
  EXPECT_GT(headers_seen[0].right, headers_seen[0].left);
  headers_seen.clear();
  VelkoMenu_RenderList(&list, 1);
  EXPECT_TRUE(headers_seen.empty()) << "measuring draws no header";
}

// Frozen columns count only while they lead the shown ones: a hidden frozen
// column further on takes nothing from the count, and a list of frozen
// columns only keeps them all frozen.
constexpr MENU_LIST_COLUMN kHiddenFrozen = {.format = MenuColumnFormat(0), .value = &kName, .frozen = 1,
                                            .visible = &Hidden};
constexpr const MENU_LIST_COLUMN* kLateHidden[] = {&kFrozenWide, &kNameColumn, &kHiddenFrozen, nullptr};
constexpr const MENU_LIST_COLUMN* kAllFrozen[] = {&kFrozenWide, &kHiddenFrozen, &kFrozenWide, nullptr};
constexpr MENU_LIST_PAGE kLateHiddenPage = {.row_count = &kCount, .row_value = &kValue, .columns = kLateHidden};
constexpr MENU_LIST_PAGE kAllFrozenPage = {.row_count = &kCount, .row_value = &kValue, .columns = kAllFrozen};
constexpr const MENU_LIST_PAGE* kLateHiddenPages[] = {&kLateHiddenPage, nullptr};
constexpr const MENU_LIST_PAGE* kAllFrozenPages[] = {&kAllFrozenPage, nullptr};
constexpr MENU_LIST_DEFINITION kLateHiddenList = {.flags = kFollow, .groups = {kLateHiddenPages}};
constexpr MENU_LIST_DEFINITION kAllFrozenList = {.flags = kFollow, .groups = {kAllFrozenPages}};

TEST_F(MenuListTest, OnlyLeadingShownFrozenColumnsCountAsFrozen) {
  // A width of 1000 leaves room for every column, so the counts depend on visibility and freezing
  // alone.
  Make(&kLateHiddenList, 300.0f, 1000.0f);
  EXPECT_EQ(list.visible_columns, 2);
  EXPECT_EQ(list.frozen_count, 1);
  Make(&kAllFrozenList, 300.0f, 1000.0f);
  EXPECT_EQ(list.visible_columns, 2);
  EXPECT_EQ(list.frozen_count, 2) << "every shown column frozen";
  // Column 5 doesn't exist, so the recount moves the selection to the last visible column, 1. With
  // everything frozen, first_column equals the frozen count, 2, which is past the last column.
  list.selected_column = 5;
  VelkoMenu_CountListColumns(&list);
  EXPECT_EQ(list.selected_column, 1);
  EXPECT_EQ(list.first_column, 2);
}

}  // namespace menu_list_test

namespace menu_list_test {
namespace {

// Header hooks: each page names itself through its title binding, the
// definition's subtitle binding names the tabs.
intptr_t WriteTitle(void* text, intptr_t page, intptr_t, intptr_t, intptr_t) {
  // The text to write comes before the bound arguments, so page is the first of those and picks
  // the title.
  static_cast<KZTEXT*>(text)->PrintString(page ? u"Second" : u"First");
  return 1;
}
intptr_t WriteSubtitle(void* text, intptr_t tab, intptr_t, intptr_t, intptr_t) {
  static_cast<KZTEXT*>(text)->PrintString(tab == 1 ? u"Tab two" : u"Tab");
  return 1;
}
intptr_t ThreeTabs(intptr_t, intptr_t, intptr_t, intptr_t) { return 3; }
constexpr MENU_BINDING_CALL kTitle = {{.extra = &WriteTitle}, MENU_ARG_PAGE_INDEX, 1, {}};
constexpr MENU_BINDING_CALL kSubtitle = {{.extra = &WriteSubtitle}, MENU_ARG_TAB, 1, {}};
constexpr MENU_BINDING_CALL kThreeTabs = {{.integer = &ThreeTabs}, 0, 0, {}};
constexpr MENU_LIST_PAGE kTitledFirst = {.row_count = &kCount, .row_value = &kValue, .columns = kTwoColumns,
                                         .title = &kTitle};
constexpr MENU_LIST_PAGE kTitledSecond = {.row_count = &kCount, .row_value = &kValue, .columns = kOneColumn,
                                          .title = &kTitle};
constexpr const MENU_LIST_PAGE* kTitledPages[] = {&kTitledFirst, &kTitledSecond, nullptr};
constexpr MENU_LIST_DEFINITION kTitled = {
    .subtitle = &kSubtitle, .tab_count = &kThreeTabs, .flags = kFollow, .groups = {kTitledPages}};
constexpr MENU_LIST_SETUP kTitledSetup[] = {{&kTitled, 40.0f, 600.0f, 100.0f, 400.0f}, {nullptr, 0, 0, 0, 0}};
constexpr MENU_DEFINITION kTitledScreen = {.name_hash = 0x5C4EEA, .hook = &VelkoMenu_ListScreenHook,
                                           .lists = kTitledSetup};

// Stands in for a text on screen and collects what is printed. It appends, so a title written
// twice would show up as doubled text.
struct WRITTEN final : KZTEXT {
  std::u16string text;
  void PrintStringArgs(const char16_t* format, FORMAT_ARGUMENT_LIST**) override { text += format; }
};

}  // namespace

TEST_F(MenuListTest, HeaderHooksWriteThePagesTitleAndTheTabsSubtitleWithTheirCounts) {
  // A second process beside the fixture's, with its own id and a screen whose list has titles.
  // TearDown doesn't know it, so the test destroys it at the end.
  MENU_PROCESS* screen = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x7E58, &kTitledScreen));
  ASSERT_NE(screen, nullptr);
  const uint32_t id = static_cast<uint32_t>(VelkoMenu_GetProcessId(screen));
  VelkoMenu_UpdateProcess(id, 1.0f / 60);
  const auto hint = [&](const MENU_LEGEND_ENTRY* page_list) {
    // Each call starts with an empty text, so a hint that writes nothing yields an empty string
    // and not the previous one.
    WRITTEN written;
    VelkoMenu_WritePageHint(screen, page_list, &written);
    return written.text;
  };
  ASSERT_EQ(VelkoMenu_GetPageListA(screen)->callback, &VelkoMenu_CallListTitleBinding);
  // The page count is that of the titled pages, 2; the tab count comes from the tab_count binding,
  // 3.
  EXPECT_EQ(VelkoMenu_GetPageCountA(screen), 2);
  EXPECT_EQ(hint(VelkoMenu_GetPageListA(screen)), u"First");
  ASSERT_EQ(VelkoMenu_GetPageListB(screen)->callback, &VelkoMenu_CallListSubtitleBinding);
  EXPECT_EQ(VelkoMenu_GetPageCountB(screen), 3);
  EXPECT_EQ(hint(VelkoMenu_GetPageListB(screen)), u"Tab");

  ASSERT_EQ(VelkoMenu_NextListPage(VelkoMenu_GetList(screen, 0)), 1);
  ASSERT_EQ(VelkoMenu_NextListTab(VelkoMenu_GetList(screen, 0)), 1);
  // The steps change the list at once, and this update runs before the hints are read again so
  // that the screen can set its hooks from the new page and tab.
  VelkoMenu_UpdateProcess(id, 1.0f / 60);
  EXPECT_EQ(hint(VelkoMenu_GetPageListA(screen)), u"Second");
  EXPECT_EQ(hint(VelkoMenu_GetPageListB(screen)), u"Tab two");

  // A hook set as a text writes the localized text of its hash; no rows
  // set no title.
  VelkoMenu_SetHookAText(screen, 0);
  rows.clear();
  // Makes the list read its now empty rows; the following update then leaves the title hook
  // without a callback.
  VelkoMenu_RebindList(VelkoMenu_GetList(screen, 0));
  VelkoMenu_UpdateProcess(id, 1.0f / 60);
  EXPECT_EQ(VelkoMenu_GetPageListA(screen)->callback, nullptr) << "an empty page shows no title";
  EXPECT_EQ(hint(VelkoMenu_GetPageListA(screen)), u"");
  VelkoMenu_DestroyProcess(static_cast<int32_t>(id));
}

}  // namespace menu_list_test
