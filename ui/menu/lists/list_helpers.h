// Small list operations the screens share: cells by visible column, the
// highlight test, column selection, checkbox rows, the page count, flag and
// cell setters by process, focus, state resets and the style variant.
// Main thread only.
#pragma once
#include <cstdint>

#include "ui/menu/lists/menu_list.h"

// Null when the row or the visible column is out of range.
MENU_LIST_CELL* VelkoMenu_GetListCell(MENU_LIST* list, int32_t row, int32_t visible_column);
// A focused list's cell is highlighted by its row (rows follow), its
// column (columns follow, rows present) or both (both follow).
int32_t VelkoMenu_IsCellHighlighted(const MENU_LIST* list, int32_t row, int32_t column);
// The row and column of a cell of the list's array; 0 when it is not one.
int32_t VelkoMenu_CellPosition(const MENU_LIST* list, const MENU_LIST_CELL* cell, int32_t* row, int32_t* column);
void VelkoMenu_SelectListColumn(MENU_LIST* list, int32_t column);
int32_t VelkoMenu_GetSelectedColumnIndex(MENU_LIST* list);
// Checkbox cells (kind 6) of the row: 0 and 1 swap, other values stay.
void VelkoMenu_ToggleRowChecks(MENU_LIST* list, int32_t row);
int32_t VelkoMenu_RowHasCheck(MENU_LIST* list, int32_t row);
int32_t VelkoMenu_GetListPageCount(const MENU_LIST* list);
// The key word of the list's n-th visible column (a stat id for stat
// columns); 0 without a page or such a column.
uint32_t VelkoMenu_GetColumnKey(MENU_LIST* list, int32_t column);
void VelkoMenu_SetListFlag4(MENU_LIST* list, int32_t on);
void VelkoMenu_SetListFlag17(MENU_LIST* list, int32_t on);
void VelkoMenu_SetListFlag18(MENU_LIST* list, int32_t on);
void VelkoMenu_FocusOnlyList(MENU_PROCESS* process, int32_t index);
// The cell of the current instance's list at (row, visible column): its
// value word, its own colour (with the own-colour flag) or its first
// colour.
void VelkoMenu_SetCellValue(MENU_PROCESS* process, int32_t list, int32_t row, int32_t column, int32_t value);
void VelkoMenu_SetCellColour(MENU_PROCESS* process, int32_t list, int32_t row, int32_t column, uint32_t colour);
void VelkoMenu_SetCellColour1(MENU_PROCESS* process, int32_t list, int32_t row, int32_t column, uint32_t colour);
// Hover, hit part and scroll request cleared; the header row as the
// definition asks.
void VelkoMenu_ResetListState(MENU_LIST* list);
void VelkoMenu_ResetListAndHover(MENU_LIST* list);
// A copy of the default style in a shared record; kind 4 has its own first
// and second colours.
const MENU_LIST_STYLE* VelkoMenu_GetListStyleVariant(int32_t kind);

constexpr uint32_t MENU_CELL_OWN_COLOUR = 1u << 0;

// The argument count of the slot's binding call (0 without one).
int32_t VelkoMenu_BindingArgumentCount(MENU_BINDING_SLOT slot);
