// Menu lists: grids of rows and columns whose content lives outside the
// list. A static definition names, through binding calls, the functions
// that give the row count, each row's value and each cell's text or number;
// the list asks them on every rebuild and keeps the selection, the scroll
// window, the group, page and tab, the sort order and the geometry. Four
// lists belong to each menu instance. Main thread only.
#pragma once
#include <cstdint>

#include "ui/menu/text_value.h"

struct MENU_PROCESS;
struct MENU_LIST;
struct MENU_LIST_CELL;
struct MENU_LAYOUT;
class KZHEAPINTERFACE;

// Binding functions always take four arguments (those past the call's count
// are 0); the caller picks the variant by what it needs back.
using MENU_BIND_INT = intptr_t (*)(intptr_t a0, intptr_t a1, intptr_t a2, intptr_t a3);
using MENU_BIND_FLOAT = float (*)(intptr_t a0, intptr_t a1, intptr_t a2, intptr_t a3);
// Returns a text value's word; the caller takes the reference over.
using MENU_BIND_TEXT = uintptr_t (*)(intptr_t a0, intptr_t a1, intptr_t a2, intptr_t a3);
// Receives the caller's extra object (a header's or a drawing's text object).
using MENU_BIND_EXTRA = intptr_t (*)(void* extra, intptr_t a0, intptr_t a1, intptr_t a2, intptr_t a3);

// Argument kinds, four bits per argument (argument i in bits 4i..4i+3).
enum : uint16_t {
  MENU_ARG_LITERAL = 0,
  MENU_ARG_LIST = 1,
  MENU_ARG_CELL = 2,
  MENU_ARG_ROW = 3,
  MENU_ARG_COLUMN = 4,
  MENU_ARG_PAGE_INDEX = 5,
  MENU_ARG_TAB = 6,
  MENU_ARG_VALUE_A = 7,
  MENU_ARG_PAGE_VALUE = 8,
  MENU_ARG_VALUE_B = 9,
  MENU_ARG_ROW_VALUE = 10,
  MENU_ARG_COLUMN_VALUE = 11,
  MENU_ARG_CELL_OBJECT = 12,
  MENU_ARG_OWNER = 13,
  MENU_ARG_EXTRA = 14,
  MENU_ARG_ZERO = 15,
};

struct MENU_BINDING_CALL {
  union {
    MENU_BIND_INT integer;
    MENU_BIND_FLOAT real;
    MENU_BIND_TEXT text;
    MENU_BIND_EXTRA extra;
  } function;
  uint16_t argument_kinds;
  uint16_t argument_count;  // above 4: the call yields 0 without calling
  intptr_t literals[4];
};
using MENU_BINDING_SLOT = const MENU_BINDING_CALL*;

// Cell operations by kind.
using MENU_CELL_WIDTH = float (*)(MENU_LIST* list, MENU_LIST_CELL* cell);
using MENU_CELL_HEIGHT = float (*)(MENU_LIST* list, MENU_LIST_CELL* cell);
using MENU_CELL_DRAW = void (*)(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float width, float height);
using MENU_CELL_COMPARE = float (*)(MENU_LIST* list, const MENU_LIST_CELL* a, const MENU_LIST_CELL* b, int32_t row_a,
                                    int32_t row_b);

// Column format word: bits 0-3 kind, 4-7 number format, 8-11 alignment
// (2 right, 3 centred), 12-31 a fixed width in pixels.
constexpr uint32_t MENU_COLUMN_FIXED = 4096;
constexpr uint32_t MenuColumnFormat(uint32_t kind, uint32_t number = 0, uint32_t align = 0, uint32_t width = 0) {
  return (kind & 15) | (number & 15) << 4 | (align & 15) << 8 | width << 12;
}

struct MENU_LIST_COLUMN {
  uint32_t format{};
  MENU_BINDING_SLOT value{};
  MENU_BINDING_SLOT actions[3]{};  // buttons 2, 5 and 15
  MENU_CELL_WIDTH width{};         // the four operations of kind 15; a compare
  MENU_CELL_HEIGHT height{};       // here replaces any kind's
  MENU_CELL_DRAW draw{};
  MENU_CELL_COMPARE compare{};
  int32_t frozen{};
  int32_t not_sortable{};
  float label_width{};  // the label column's width on a transposed page
  MENU_BINDING_SLOT header{};  // argument kind 14: writes into the caller's KZTEXT
  int32_t word{};
  MENU_BINDING_SLOT column_value{};
  int32_t (*visible)(MENU_LIST* list, const MENU_LIST_COLUMN* column) = nullptr;  // null: shown
};

constexpr int32_t MENU_SORT_END = -999;

struct MENU_LIST_PAGE {
  int32_t word{};
  MENU_BINDING_SLOT page_value{};
  MENU_BINDING_SLOT row_count{};
  MENU_BINDING_SLOT row_value{};
  int32_t transposed{};
  MENU_BINDING_SLOT actions[3]{};
  const int32_t* sort{};  // column indices ended by MENU_SORT_END; negative sorts the other way
  int32_t descending{};
  const MENU_LIST_COLUMN* const* columns{};  // null-terminated
  MENU_BINDING_SLOT title{};  // argument kind 14: writes the page's title into the caller's KZTEXT
};

// Definition flag bits; bits 0-4 become list flag bits 5-9 (bit 2 the
// column-header row).
constexpr uint32_t MENU_LISTDEF_HEADER_ROW = 1u << 2;
constexpr uint32_t MENU_LISTDEF_ROWS_SCROLL = 1u << 7;
constexpr uint32_t MENU_LISTDEF_COLUMNS_SCROLL = 1u << 8;
constexpr uint32_t MENU_LISTDEF_REFRESH_ON_ACTION = 1u << 9;
constexpr uint32_t MENU_LISTDEF_KEEP_SELECTION = 1u << 10;
constexpr uint32_t MENU_LISTDEF_FIXED_UNMEASURED = 1u << 11;
constexpr uint32_t MENU_LISTDEF_HORIZONTAL_BAR = 1u << 13;
constexpr uint32_t MENU_LISTDEF_VERTICAL_BAR = 1u << 14;
constexpr uint32_t MENU_LISTDEF_END_CAPS = 1u << 15;
constexpr uint32_t MENU_LISTDEF_INHERIT_SORT = 1u << 16;
constexpr uint32_t MenuListStyleBits(int32_t style) { return (static_cast<uint32_t>(style) & 63u) << 18; }

constexpr int32_t MENU_LIST_MAX_GROUPS = 8;

struct MENU_LIST_STYLE;

struct MENU_LIST_DEFINITION {
  MENU_BINDING_SLOT value_a{};
  int32_t word0{};
  MENU_BINDING_SLOT value_b{};
  MENU_BINDING_SLOT subtitle{};
  MENU_BINDING_SLOT tab_count{};
  MENU_BINDING_SLOT tab_changed{};
  int32_t word1{};
  uint32_t flags{};
  uint32_t initial_tab{};
  uint32_t layout_element{};
  MENU_BINDING_SLOT actions[3]{};
  MENU_BINDING_SLOT style{};  // yields a const MENU_LIST_STYLE* or null
  MENU_BINDING_SLOT before_rebuild{};
  MENU_BINDING_SLOT after_refresh{};
  MENU_BINDING_SLOT heap{};  // yields a KZHEAPINTERFACE* or null (the main heap)
  int32_t word2{};
  const MENU_LIST_PAGE* const* groups[MENU_LIST_MAX_GROUPS]{};  // each null-terminated; null ends the groups
};

struct MENU_LIST_STYLE {
  void (*draw_hook)(MENU_LIST* list);
  float outer_top, outer_left, outer_bottom, outer_right;
  float title_height;
  float header_height;
  float header_margin_x, header_margin_y;
  uint32_t header_font;
  float inner_top, inner_left, inner_bottom, inner_right;
  float inset_top, inset_left, inset_bottom, inset_right;
  int32_t reserve_vertical_bar;
  int32_t vertical_bar_side;  // 0 left
  float vertical_bar_width;
  float horizontal_bar_height;
  float line_height;
  uint32_t cell_font;
  uint32_t text_colour;
  uint32_t second_colour;
  uint32_t cell_flag;
  float column_gap;
  float row_gap;
  float cell_margin_left, cell_margin_right;
  // Read by the drawing.
  uint32_t row_colour;
  uint32_t highlight_colour;
  uint32_t header_colour;
  uint32_t marker_colour;
  // Cell texts: the font a text too wide for its cell takes (0 keeps the
  // cell font), the font of a highlighted cell (0: the cell font) and what
  // is added to a cell text's top.
  uint32_t narrow_font;
  uint32_t highlight_font;
  float text_offset;
};

const MENU_LIST_STYLE* VelkoMenu_GetListStyle(int32_t index);  // 0..3; others style 0

struct MENU_LIST_CELL {
  const MENU_LIST_COLUMN* column;
  float width;
  float height;
  TEXT_VALUE text;
  union {
    int32_t integer;
    float real;
  } value;
  uint32_t font;
  uint32_t colour;
  uint32_t colour2;
  MENU_CELL_WIDTH measure_width;
  MENU_CELL_HEIGHT measure_height;
  MENU_CELL_DRAW draw;
  MENU_CELL_COMPARE compare;
  int32_t word;
  intptr_t object;  // what argument kind 12 passes
  uint32_t flags;
};

// List flag bits.
constexpr uint32_t MENU_LIST_NO_ROWS_INPUT = 1u << 1;
constexpr uint32_t MENU_LIST_NO_COLUMNS_INPUT = 1u << 2;
constexpr uint32_t MENU_LIST_FOCUSED = 1u << 3;
constexpr uint32_t MENU_LIST_SHOWN = 1u << 4;
constexpr uint32_t MENU_LIST_TITLE = 1u << 5;
constexpr uint32_t MENU_LIST_HEADER_TOOLTIP = 1u << 6;
constexpr uint32_t MENU_LIST_HEADER = 1u << 7;
constexpr uint32_t MENU_LIST_FOLLOW_ROWS = 1u << 10;
constexpr uint32_t MENU_LIST_FOLLOW_COLUMNS = 1u << 11;
constexpr uint32_t MENU_LIST_FOLLOW_BOTH = 1u << 12;
constexpr uint32_t MENU_LIST_END_CAPS = 1u << 13;
constexpr uint32_t MENU_LIST_SORTED = 1u << 14;
constexpr uint32_t MENU_LIST_BLOCK_PREVIOUS = 1u << 15;
constexpr uint32_t MENU_LIST_BLOCK_NEXT = 1u << 16;
constexpr uint32_t MENU_LIST_FIXED_UNMEASURED = 1u << 19;

struct MENU_LIST {
  int32_t frozen_count;
  MENU_PROCESS* owner;
  float inner_left, inner_top, inner_right, inner_bottom;
  float title_top, header_top;
  int32_t rows_in_view, columns_in_view;
  int32_t horizontal_bar, vertical_bar;
  float scrolled_x;
  MENU_LIST_CELL* cells;
  MENU_LIST_CELL** row_cells;
  intptr_t* row_values;
  intptr_t* column_values;
  int32_t group;
  const MENU_LIST_DEFINITION* definition;
  const MENU_LIST_PAGE* const* page;
  intptr_t value_a, page_value, value_b;
  uint32_t flags;
  float left, top, right, height;  // relative to the list top
  float screen_left, screen_top, screen_right, screen_bottom;
  int32_t visible_columns, column_count;
  int32_t row_count;
  int32_t page_index, tab, tab_count;
  int32_t binding_row, binding_column;
  int32_t selected_row, selected_column, first_column, first_row;
  int32_t sort_column, sort_descending;
  uint32_t mark_mask;
  int32_t style_index;
  const MENU_LIST_STYLE* style;
  uint32_t layout_options;
  uint32_t hashes[3];
  uint32_t cell_font;
  int32_t built;
  int32_t words[2];
  int32_t fade;
  KZHEAPINTERFACE* heap;  // the heap the arrays came from
  // Transposed pages: the label column of each row, its width per row.
  MENU_LIST_COLUMN* label_columns;
  // Drawing state: what the pointer was over in the last drawing.
  int32_t hover_row, hover_column, hit_part;  // MENU_LIST_HIT_*
  float scroll_target;
  int32_t pointer_word;
  // Timers the drawing advances each frame.
  float growth, decay;
  int32_t row_offset, previous_row_offset;
  float row_clock;
  int32_t column_offset, previous_column_offset;
  float column_clock;
  // How the list's cell texts number rows: 1 upward from 1, any other
  // value downward from the row count.
  int32_t numbering_mode;
};

constexpr int32_t MENU_LISTS_PER_INSTANCE = 4;

// The part of a list the pointer was over when it was last drawn.
constexpr int32_t MENU_LIST_HIT_NONE = 0;
constexpr int32_t MENU_LIST_HIT_CELL = 1;
constexpr int32_t MENU_LIST_HIT_HEADER = 2;
constexpr int32_t MENU_LIST_HIT_VERTICAL_BAR = 3;
constexpr int32_t MENU_LIST_HIT_HORIZONTAL_BAR = 4;
// Pointer word bits: the pointer is over the list (set by the drawing); a
// pointer select on a cell does not follow the hover.
constexpr int32_t MENU_LIST_POINTER_OVER = 1 << 1;
constexpr int32_t MENU_LIST_POINTER_NO_FOLLOW = 1 << 2;

// Binding calls.
intptr_t VelkoMenu_CallBindingInt(MENU_LIST* list, MENU_BINDING_SLOT slot);
float VelkoMenu_CallBindingFloat(MENU_LIST* list, MENU_BINDING_SLOT slot);
// The returned text is the caller's (release it).
TEXT_VALUE VelkoMenu_CallBindingText(MENU_LIST* list, MENU_BINDING_SLOT slot);
intptr_t VelkoMenu_CallBindingExtra(MENU_LIST* list, MENU_BINDING_SLOT slot, void* extra);

// The current menu's layout: its bound scene, else the layout resource its
// layout name names (null without one).
MENU_LAYOUT* VelkoMenu_GetMenuLayout(MENU_PROCESS* process);
// A definition whose layout element names a rectangle of the owner's menu
// layout takes the rectangle, style and fade from it instead.
void VelkoMenu_CreateList(MENU_LIST* list, const MENU_LIST_DEFINITION* definition, MENU_PROCESS* owner, float top,
                          float bottom, float left, float right);
// Frees the arrays (texts released); the record stays.
void VelkoMenu_FreeList(MENU_LIST* list);
MENU_LIST* VelkoMenu_GetList(MENU_PROCESS* process, int32_t index);
int32_t VelkoMenu_GetListCount(MENU_PROCESS* process);
// The instance's four list records (null without a current instance);
// creation sets the count.
MENU_LIST* VelkoMenu_GetInstanceLists(MENU_PROCESS* process);
void VelkoMenu_SetInstanceListCount(MENU_PROCESS* process, int32_t count);
MENU_LIST* VelkoMenu_GetFocusedList(MENU_PROCESS* process);
void VelkoMenu_SetListFocused(MENU_LIST* list, int32_t on);
int32_t VelkoMenu_GetListSelection(const MENU_LIST* list);
int32_t VelkoMenu_GetFocusedListSelection(MENU_PROCESS* process);
// The row value at the selection; 0 (none) without one.
intptr_t VelkoMenu_GetSelectedListItem(MENU_PROCESS* process);
void VelkoMenu_SetListSelection(MENU_LIST* list, int32_t row);
void VelkoMenu_ClampListScroll(MENU_LIST* list);
void VelkoMenu_RefreshLists(MENU_PROCESS* process);
void VelkoMenu_RefreshAllLists(MENU_PROCESS* process, int32_t below_too);
void VelkoMenu_RebindList(MENU_LIST* list);
void VelkoMenu_RebuildList(MENU_LIST* list);
void VelkoMenu_MeasureListCells(MENU_LIST* list);
// The shown columns into the visible count and the leading shown frozen
// ones (up to the first unfrozen) into the frozen count; the first
// scrolled and the selected column are kept below the count.
void VelkoMenu_CountListColumns(MENU_LIST* list);
void VelkoMenu_SetListBounds(MENU_LIST* list, float left, float right, float top, float bottom);
void VelkoMenu_LayoutList(MENU_LIST* list);
int32_t VelkoMenu_FitListRows(MENU_LIST* list);
int32_t VelkoMenu_FitListColumns(MENU_LIST* list);
void VelkoMenu_KeepListSelectionVisible(MENU_LIST* list);
void VelkoMenu_SetListFollowRows(MENU_LIST* list, int32_t on);
void VelkoMenu_SetListFollowColumns(MENU_LIST* list, int32_t on);
void VelkoMenu_SetListFollowBoth(MENU_LIST* list, int32_t on);
void VelkoMenu_SetListBlockPrevious(MENU_LIST* list, int32_t on);
void VelkoMenu_SetListBlockNext(MENU_LIST* list, int32_t on);
void VelkoMenu_SetListMark(MENU_LIST* list, int32_t bit);
int32_t VelkoMenu_TestListMark(const MENU_LIST* list, int32_t bit);
void VelkoMenu_ClearListMarks(MENU_LIST* list);
void VelkoMenu_SetListRowColour(MENU_LIST* list, int32_t row, uint32_t colour);
void VelkoMenu_SetListRowColour2(MENU_LIST* list, int32_t row, uint32_t colour);
void VelkoMenu_SetListColumnColour(MENU_LIST* list, int32_t visible_column, uint32_t colour);
// The real index of the n-th visible column (0 when none).
int32_t VelkoMenu_GetVisibleColumnIndex(MENU_LIST* list, int32_t n);
intptr_t VelkoMenu_GetVisibleColumnValue(MENU_LIST* list, int32_t n);
// A row's height: its tallest cell raised to whole line heights.
float VelkoMenu_GetListRowHeight(const MENU_LIST* list, int32_t row);
// A visible column's width with its margins (fixed, or measured).
float VelkoMenu_GetListColumnWidth(const MENU_LIST* list, int32_t visible_column);

// Cells.
void VelkoMenu_BindListCell(MENU_LIST* list, MENU_LIST_CELL* cell, int32_t row, int32_t column,
                            const MENU_LIST_COLUMN* descriptor);
// The text a number format makes of a value (kinds 4 and 5).
TEXT_VALUE VelkoMenu_FormatCellNumber(uint32_t number_format, float value);
float VelkoMenu_MeasureCellBindingText(MENU_LIST* list, MENU_LIST_CELL* cell);
float VelkoMenu_MeasureCellIcon(MENU_LIST* list, MENU_LIST_CELL* cell);
float VelkoMenu_MeasureCellBar(MENU_LIST* list, MENU_LIST_CELL* cell);
float VelkoMenu_CompareCellText(MENU_LIST* list, const MENU_LIST_CELL* a, const MENU_LIST_CELL* b, int32_t, int32_t);
// The text VelkoMenu_CompareCellText orders a cell by (at most 255 units and
// a terminator), and its comparison of two cells whose texts are given.
constexpr int32_t MENU_CELL_COMPARE_TEXT = 256;
void VelkoMenu_GetCellCompareText(const MENU_LIST_CELL* cell, char16_t* out);
float VelkoMenu_CompareCellTexts(const MENU_LIST* list, const MENU_LIST_CELL* a, const char16_t* text_a,
                                 const MENU_LIST_CELL* b, const char16_t* text_b);
float VelkoMenu_CompareCellBindingText(MENU_LIST* list, const MENU_LIST_CELL* a, const MENU_LIST_CELL* b, int32_t,
                                       int32_t);
float VelkoMenu_CompareCellFloat(MENU_LIST* list, const MENU_LIST_CELL* a, const MENU_LIST_CELL* b, int32_t, int32_t);
float VelkoMenu_CompareCellInt(MENU_LIST* list, const MENU_LIST_CELL* a, const MENU_LIST_CELL* b, int32_t, int32_t);
float VelkoMenu_CompareCellValue(MENU_LIST* list, const MENU_LIST_CELL* a, const MENU_LIST_CELL* b, int32_t, int32_t);
float VelkoMenu_CompareCellRows(MENU_LIST* list, const MENU_LIST_CELL* a, const MENU_LIST_CELL* b, int32_t row_a,
                                int32_t row_b);
// Text widths come from the shared menu text in the cell's font.
float VelkoMenu_MeasureListText(uint32_t font, const TEXT_VALUE* text);

// Groups, pages, tabs, sorting, saved state.
void VelkoMenu_SetListGroup(MENU_LIST* list, int32_t group);
void VelkoMenu_SetListPage(MENU_LIST* list, int32_t page_index);
int32_t VelkoMenu_NextListPage(MENU_LIST* list);
int32_t VelkoMenu_PreviousListPage(MENU_LIST* list);
void VelkoMenu_SetListTab(MENU_LIST* list, int32_t tab);
int32_t VelkoMenu_GetListPageIndex(const MENU_LIST* list);
void VelkoMenu_SortListByColumn(MENU_LIST* list, int32_t column, int32_t descending, int32_t key_column);
void VelkoMenu_SortListBySelectedColumn(MENU_LIST* list);
void VelkoMenu_SortListBySelectedColumnWithSound(MENU_LIST* list);
void VelkoMenu_RefreshSortedList(MENU_LIST* list);

struct MENU_LIST_SNAPSHOT {
  MENU_PROCESS* process;
  const void* menu;  // the MENU_DEFINITION it was taken on
  int32_t group;
  const MENU_LIST_PAGE* const* page;
  int32_t tab;
  int32_t selected_row, selected_column, first_column, first_row;
  int32_t sort_column, sort_key_column, sort_descending, sorted;
  int32_t process_word;
};
void VelkoMenu_RestoreListState(const MENU_LIST_SNAPSHOT* snapshot);
