/*
 * Lets screens address a list's cells, flags and selection without touching its arrays. Columns
 * arrive as visible positions, which VelkoMenu_GetListCell turns into indices into the row's
 * cells; the setters that take a process use the same lookup, so an address without a cell writes
 * nothing. VelkoMenu_CellPosition and VelkoMenu_ToggleRowChecks count real columns instead, so the
 * two numberings must not be mixed. The style variant is one static record shared by its callers.
 */
#include "ui/menu/lists/list_helpers.h"

#include <algorithm>

namespace list_helpers_local {

bool Follows(const MENU_LIST* list, uint32_t bit) { return list->flags & bit; }

MENU_LIST_CELL* CellOf(MENU_PROCESS* process, int32_t index, int32_t row, int32_t column) {
  return VelkoMenu_GetListCell(VelkoMenu_GetList(process, index), row, column);
}

void SetFlag(MENU_LIST* list, uint32_t bit, int32_t on) {
  if (!list) return;
  if (on) list->flags |= bit;
  else list->flags &= ~bit;
}

// The kind is the low four bits of the format, so 0x16 counts as 6 whatever the higher bits hold.
// A cell without a column is no checkbox.
bool IsCheckbox(const MENU_LIST_CELL& cell) { return cell.column && (cell.column->format & 15u) == 6; }

}  // namespace list_helpers_local

namespace LHL = list_helpers_local;

MENU_LIST_CELL* VelkoMenu_GetListCell(MENU_LIST* list, int32_t row, int32_t visible_column) {
  if (!list || !list->row_cells || row < 0 || row >= list->row_count || visible_column < 0 ||
      visible_column >= list->visible_columns)
    return nullptr;
  return &list->row_cells[row][VelkoMenu_GetVisibleColumnIndex(list, visible_column)];
}

int32_t VelkoMenu_IsCellHighlighted(const MENU_LIST* list, int32_t row, int32_t column) {
  if (!list || !(list->flags & MENU_LIST_FOCUSED)) return 0;
  const bool on_row = row == list->selected_row, on_column = column == list->selected_column;
  if (LHL::Follows(list, MENU_LIST_FOLLOW_ROWS) && on_row) return 1;
  // Column mode needs at least one row, so an empty list has no highlighted column. The column
  // compared is a visible position, like selected_column.
  if (LHL::Follows(list, MENU_LIST_FOLLOW_COLUMNS) && on_column && list->row_count > 0) return 1;
  if (LHL::Follows(list, MENU_LIST_FOLLOW_BOTH) && on_row && on_column) return 1;
  return 0;
}

int32_t VelkoMenu_CellPosition(const MENU_LIST* list, const MENU_LIST_CELL* cell, int32_t* row, int32_t* column) {
  // The row count is widened before multiplying so that the array's end is not computed in 32
  // bits.
  if (!list || !cell || !list->cells || list->column_count <= 0 || cell < list->cells ||
      cell >= list->cells + static_cast<ptrdiff_t>(list->row_count) * list->column_count)
    return 0;
  const ptrdiff_t index = cell - list->cells;
  // Cells lie row after row: with 4 columns, index 9 is row 2, real column 1.
  if (row) *row = static_cast<int32_t>(index / list->column_count);
  if (column) *column = static_cast<int32_t>(index % list->column_count);
  return 1;
}

void VelkoMenu_SelectListColumn(MENU_LIST* list, int32_t column) {
  if (!list) return;
  // With no visible column the upper bound would be -1, below the lower one, which std::clamp does
  // not allow; the inner max makes it 0.
  list->selected_column = std::clamp(column, 0, std::max(0, list->visible_columns - 1));
  VelkoMenu_KeepListSelectionVisible(list);
}

int32_t VelkoMenu_GetSelectedColumnIndex(MENU_LIST* list) {
  return list ? VelkoMenu_GetVisibleColumnIndex(list, list->selected_column) : 0;
}

void VelkoMenu_ToggleRowChecks(MENU_LIST* list, int32_t row) {
  if (!list || !list->row_cells || row < 0 || row >= list->row_count) return;
  // Walks real columns, so checkboxes in columns that are not visible swap too.
  for (int32_t c = 0; c < list->column_count; ++c) {
    MENU_LIST_CELL& cell = list->row_cells[row][c];
    if (!LHL::IsCheckbox(cell)) continue;
    // The else keeps a value just set to 1 from being turned back to 0.
    if (cell.value.integer == 0) cell.value.integer = 1;
    else if (cell.value.integer == 1) cell.value.integer = 0;
  }
}

int32_t VelkoMenu_RowHasCheck(MENU_LIST* list, int32_t row) {
  // A null list ends the loop at once; a bad row gives a null cell for each column. Both return 0.
  for (int32_t k = 0; list && k < list->visible_columns; ++k) {
    const MENU_LIST_CELL* cell = VelkoMenu_GetListCell(list, row, k);
    if (cell && LHL::IsCheckbox(*cell) && cell->value.integer == 1) return 1;
  }
  return 0;
}

uint32_t VelkoMenu_GetColumnKey(MENU_LIST* list, int32_t column) {
  if (!list || !list->page || !*list->page || column < 0 || column >= list->visible_columns) return 0;
  const MENU_LIST_PAGE* page = *list->page;
  const int32_t real = VelkoMenu_GetVisibleColumnIndex(list, column);
  if (!page->columns || real < 0 || real >= list->column_count || !page->columns[real]) return 0;
  return static_cast<uint32_t>(page->columns[real]->word);
}

int32_t VelkoMenu_GetListPageCount(const MENU_LIST* list) {
  if (!list || !list->definition || list->group < 0 || list->group >= MENU_LIST_MAX_GROUPS) return 0;
  // The group's page array ends with a null pointer, which is not counted; a group without an
  // array has 0 pages.
  const MENU_LIST_PAGE* const* pages = list->definition->groups[list->group];
  int32_t count = 0;
  while (pages && pages[count]) ++count;
  return count;
}

void VelkoMenu_SetListFlag4(MENU_LIST* list, int32_t on) { LHL::SetFlag(list, 1u << 4, on); }
void VelkoMenu_SetListFlag17(MENU_LIST* list, int32_t on) { LHL::SetFlag(list, 1u << 17, on); }
void VelkoMenu_SetListFlag18(MENU_LIST* list, int32_t on) { LHL::SetFlag(list, 1u << 18, on); }

// An index that matches no list, such as -1, takes the focus from all of them.
void VelkoMenu_FocusOnlyList(MENU_PROCESS* process, int32_t index) {
  for (int32_t i = 0; i < VelkoMenu_GetListCount(process); ++i)
    VelkoMenu_SetListFocused(VelkoMenu_GetList(process, i), i == index);
}

void VelkoMenu_SetCellValue(MENU_PROCESS* process, int32_t list, int32_t row, int32_t column, int32_t value) {
  if (MENU_LIST_CELL* cell = LHL::CellOf(process, list, row, column)) cell->value.integer = value;
}

void VelkoMenu_SetCellColour(MENU_PROCESS* process, int32_t list, int32_t row, int32_t column, uint32_t colour) {
  if (MENU_LIST_CELL* cell = LHL::CellOf(process, list, row, column)) {
    cell->colour = colour;
    cell->flags |= MENU_CELL_OWN_COLOUR;
  }
}

void VelkoMenu_SetCellColour1(MENU_PROCESS* process, int32_t list, int32_t row, int32_t column, uint32_t colour) {
  if (MENU_LIST_CELL* cell = LHL::CellOf(process, list, row, column)) cell->colour2 = colour;
}

void VelkoMenu_ResetListState(MENU_LIST* list) {
  if (!list) return;
  // -1 means nothing is hovered; VelkoMenu_ListFollowHover ignores negative values.
  list->hover_row = list->hover_column = -1;
  list->hit_part = MENU_LIST_HIT_NONE;
  list->scroll_target = 0.0f;
  list->pointer_word = 0;
  // A list without a definition loses its header flag.
  const bool header = list->definition && (list->definition->flags & MENU_LISTDEF_HEADER_ROW);
  if (header) list->flags |= MENU_LIST_HEADER;
  else list->flags &= ~MENU_LIST_HEADER;
}

void VelkoMenu_ResetListAndHover(MENU_LIST* list) { VelkoMenu_ResetListState(list); }

const MENU_LIST_STYLE* VelkoMenu_GetListStyleVariant(int32_t kind) {
  static MENU_LIST_STYLE variant;
  // Copied afresh on each call so that kind 4's changes do not carry over to other kinds. Pointers
  // from earlier calls see the new contents: after a call with 4 and then one with 0, both results
  // read the default style.
  variant = *VelkoMenu_GetListStyle(0);
  if (kind == 4) {
    variant.text_colour = 0xFF202020u;
    variant.second_colour = 0xFF90260Eu;
    variant.cell_flag = 1;
  }
  return &variant;
}

int32_t VelkoMenu_BindingArgumentCount(MENU_BINDING_SLOT slot) { return slot ? slot->argument_count : 0; }
