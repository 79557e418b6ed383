// Switching a list's groups, pages and tabs, sorting its rows by a column
// and restoring a saved list state.
#include <algorithm>
#include <memory>

#include "engine/memory/heap.h"

#include "ui/menu/lists/menu_list.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"

namespace list_pages_local {

constexpr uint32_t kMoveSound = 0xCB9F3ED4;

// The current group is a run of page pointers ended by a null entry. list->page points at an entry
// of that run, not at a page, so paging is pointer arithmetic and *list->page is the page itself.
const MENU_LIST_PAGE* const* Group(const MENU_LIST* list) {
  if (!list->definition || list->group < 0 || list->group >= MENU_LIST_MAX_GROUPS) return nullptr;
  return list->definition->groups[list->group];
}

// The binding position goes back to 0, 0 first because row, column and cell arguments are resolved
// from it. The definition is not tested here; callers must have done so.
void AfterRefresh(MENU_LIST* list) {
  list->binding_row = list->binding_column = 0;
  VelkoMenu_CallBindingInt(list, list->definition->after_refresh);
}

// Brings the selection into the new page's range. The rebuild does not lay out, so the layout is
// run here to refit the rows before the last visibility check uses their count.
void ClampAfterPageChange(MENU_LIST* list) {
  if (list->definition->flags & MENU_LISTDEF_KEEP_SELECTION) return;
  if (list->selected_column >= list->visible_columns) list->selected_column = std::max(0, list->visible_columns - 1);
  VelkoMenu_KeepListSelectionVisible(list);
  if (list->selected_row >= list->row_count) list->selected_row = std::max(0, list->row_count - 1);
  VelkoMenu_LayoutList(list);
  VelkoMenu_KeepListSelectionVisible(list);
}

// A page step: the new page rebuilt, with the list's sort carried over when
// the definition asks (the page's own sort list is static, so the
// carried sort is applied after the rebuild in its place).
int32_t StepTo(MENU_LIST* list, const MENU_LIST_PAGE* const* page) {
  // A group with a single page wraps onto itself; that counts as no change and skips the rebuild.
  if (page == list->page) return 0;
  // The sort is read before the rebuild because the new page's own sort list overwrites both
  // fields.
  int32_t carried_column = list->sort_column, carried_descending = list->sort_descending;
  bool carry = (list->definition->flags & MENU_LISTDEF_INHERIT_SORT) && carried_column >= 0;
  list->page = page;
  VelkoMenu_RebindList(list);
  // The column is carried as a visible position; -1 lets the sort look up its real column on the
  // new page. A position past that page's visible columns is ignored.
  if (carry) VelkoMenu_SortListByColumn(list, carried_column, carried_descending, -1);
  ClampAfterPageChange(list);
  return 1;
}

// Rows and their values move together; a stable order decides ties.
void SortRows(MENU_LIST* list, int32_t key, int32_t descending) {
  // Only the row pointers and values are reordered; the cells stay where they are in list->cells.
  // The caller has checked that there are rows and that key is a real column.
  int32_t n = list->row_count;
  // The rows' cell pointers and values are sorted together in a scratch
  // array from the list's heap.
  struct Row {
    MENU_LIST_CELL* cells;
    intptr_t value;
    int32_t order;
  };
  Row* rows = static_cast<Row*>(list->heap ? list->heap->Alloc(sizeof(Row) * n, 0, 4, 0xE1447F54, 177) : nullptr);
  // Without scratch memory the rows keep the order they have.
  if (!rows) return;
  for (int32_t r = 0; r < n; ++r) rows[r] = {list->row_cells[r], list->row_values ? list->row_values[r] : 0, r};
  // A text key is rendered once a row rather than twice a comparison; the
  // order is the comparison's own (text units, then the cells' positions).
  bool text_key = n > 1;
  // The text path is taken only when every row's key cell resolves to the text comparison. A
  // cell's own comparison goes before its column's, so one differing cell sends the whole sort
  // down the general path.
  for (int32_t r = 0; r < n && text_key; ++r) {
    const MENU_LIST_CELL* c = rows[r].cells + key;
    text_key = (c->compare ? c->compare : (c->column ? c->column->compare : nullptr)) == &VelkoMenu_CompareCellText;
  }
  if (text_key) {
    // Each row's text is written with its terminator before it is read.
    auto texts = std::make_unique_for_overwrite<char16_t[]>(static_cast<size_t>(n) * MENU_CELL_COMPARE_TEXT);
    for (int32_t r = 0; r < n; ++r)
      VelkoMenu_GetCellCompareText(rows[r].cells + key, &texts[static_cast<size_t>(r) * MENU_CELL_COMPARE_TEXT]);
    // Row records move during the sort while the texts do not, so a text is found by the row's
    // original position, not its current one.
    auto text = [&](const Row& row) { return &texts[static_cast<size_t>(row.order) * MENU_CELL_COMPARE_TEXT]; };
    std::stable_sort(rows, rows + n, [&](const Row& a, const Row& b) {
      float d = VelkoMenu_CompareCellTexts(list, a.cells + key, text(a), b.cells + key, text(b));
      if (d == 0.0f) return false;
      // Descending flips the test instead of reversing the result, so equal rows keep their
      // earlier order in both directions.
      return descending ? d > 0.0f : d < 0.0f;
    });
  }
  auto before = [&](const Row& a, const Row& b) {
    const MENU_LIST_CELL* ca = a.cells + key;
    const MENU_LIST_CELL* cb = b.cells + key;
    MENU_CELL_COMPARE op = ca->compare ? ca->compare : (ca->column ? ca->column->compare : nullptr);
    MENU_CELL_COMPARE op_b = cb->compare ? cb->compare : (cb->column ? cb->column->compare : nullptr);
    if (!op || op != op_b) return false;
    float d = op(list, ca, cb, a.order, b.order);
    if (d == 0.0f) return false;  // equal keys keep their rebuild order
    return descending ? d > 0.0f : d < 0.0f;
  };
  if (!text_key) std::stable_sort(rows, rows + n, before);
  for (int32_t r = 0; r < n; ++r) {
    list->row_cells[r] = rows[r].cells;
    if (list->row_values) list->row_values[r] = rows[r].value;
  }
  list->heap->Free(rows, 0xE1447F54, 195);
}

}  // namespace list_pages_local

namespace LPL = list_pages_local;

// Starts the group at its first page and reads the definition's values again. A group without
// pages leaves the list empty.
void VelkoMenu_SetListGroup(MENU_LIST* list, int32_t group) {
  if (!list || !list->definition || group < 0 || group >= MENU_LIST_MAX_GROUPS) return;
  list->group = group;
  list->page = list->definition->groups[group];
  VelkoMenu_RebindList(list);
  VelkoMenu_LayoutList(list);
  if (list->style && list->style->draw_hook) list->style->draw_hook(list);
}

// Rebuilds without reading value_a, value_b or the tab count again, unlike the page steps, and
// does not lay the list out.
void VelkoMenu_SetListPage(MENU_LIST* list, int32_t page_index) {
  if (!list || !list->definition || page_index < 0) return;
  const MENU_LIST_PAGE* const* group = LPL::Group(list);
  if (!group) return;
  // Each earlier entry is tested so that an index past the null end is never read: with two pages,
  // index 5 stops at entry 2.
  for (int32_t i = 0; i < page_index; ++i)
    if (!group[i]) return;
  if (!group[page_index] || group + page_index == list->page) return;
  list->page = group + page_index;
  VelkoMenu_RebuildList(list);
  LPL::AfterRefresh(list);
}

// Wraps from the last page to the first: with three pages, the entry after index 2 is null, so the
// step goes to index 0. list->page must point at a page of the current group.
int32_t VelkoMenu_NextListPage(MENU_LIST* list) {
  if (!list || !list->definition || !list->page) return 0;
  const MENU_LIST_PAGE* const* group = LPL::Group(list);
  if (!group) return 0;
  const MENU_LIST_PAGE* const* next = list->page + 1;
  if (!*next) next = group;
  return LPL::StepTo(list, next);
}

int32_t VelkoMenu_PreviousListPage(MENU_LIST* list) {
  if (!list || !list->definition || !list->page) return 0;
  const MENU_LIST_PAGE* const* group = LPL::Group(list);
  if (!group) return 0;
  const MENU_LIST_PAGE* const* previous = list->page - 1;
  if (list->page == group) {
    // Walks to the entry just before the null one: with three pages it stops at index 2.
    previous = group;
    while (previous[1]) ++previous;
  }
  return LPL::StepTo(list, previous);
}

// The tab is stored before the rebind because bindings can take it as an argument. The rebind also
// reads the tab count again.
void VelkoMenu_SetListTab(MENU_LIST* list, int32_t tab) {
  if (!list || list->tab_count <= 1 || tab < 0 || tab >= list->tab_count || tab == list->tab) return;
  list->tab = tab;
  list->binding_row = list->binding_column = 0;
  VelkoMenu_RebindList(list);
}

int32_t VelkoMenu_GetListPageIndex(const MENU_LIST* list) { return list ? list->page_index : 0; }

// column is a visible position, key_column a real index or -1 to look it up. A negative column
// flips the direction: -2 with descending 0 sorts column 2 descending. Column 0 cannot be flipped
// this way.
void VelkoMenu_SortListByColumn(MENU_LIST* list, int32_t column, int32_t descending, int32_t key_column) {
  if (!list) return;
  if (column < 0) {
    descending = !descending;
    column = -column;
  }
  if (column >= list->visible_columns || list->row_count <= 0 || !list->row_cells) return;
  list->flags |= MENU_LIST_SORTED;
  list->sort_column = column;
  list->sort_descending = descending ? 1 : 0;
  list->binding_column = column;
  // Hidden columns shift the numbering: with real column 1 hidden, visible column 1 is real column
  // 2.
  int32_t key = key_column != -1 ? key_column : VelkoMenu_GetVisibleColumnIndex(list, column);
  if (key < 0 || key >= list->column_count) return;
  LPL::SortRows(list, key, list->sort_descending);
}

void VelkoMenu_SortListBySelectedColumn(MENU_LIST* list) {
  if (!list || !list->page || !*list->page) return;
  const MENU_LIST_PAGE* page = *list->page;
  int32_t column = list->selected_column;
  int32_t real = VelkoMenu_GetVisibleColumnIndex(list, column);
  // On a transposed page the column definitions describe rows, so there is no per-column sortable
  // mark to test.
  if (!page->transposed) {
    if (!page->columns || !page->columns[real] || page->columns[real]->not_sortable) return;
  }
  int32_t descending = list->sort_descending;
  // With this flag a newly chosen column starts descending and the current one toggles. After
  // column 1 descending, column 1 again gives ascending and column 2 gives descending.
  if (list->flags & MENU_LIST_FOLLOW_COLUMNS) descending = column != list->sort_column ? 1 : !list->sort_descending;
  VelkoMenu_SortListByColumn(list, column, descending, -1);
  list->selected_row = 0;
  list->first_row = 0;
}

void VelkoMenu_SortListBySelectedColumnWithSound(MENU_LIST* list) {
  if (!list) return;
  if (list->row_count > 0 && VelkoMenu_AreSoundsEnabled()) VelkoMenu_PlaySoundByHash(LPL::kMoveSound);
  VelkoMenu_SortListBySelectedColumn(list);
}

// The sort is noted first because the refresh rebuilds the list and may put the page's own sort in
// its place. The selection keeps its row number, so it can end up on another item when the order
// changes.
void VelkoMenu_RefreshSortedList(MENU_LIST* list) {
  if (!list) return;
  int32_t column = list->sort_column, descending = list->sort_descending;
  bool sorted = (list->flags & MENU_LIST_SORTED) && column >= 0;
  VelkoMenu_ClampListScroll(list);
  if (!sorted) return;
  int32_t row = list->selected_row, selected_column = list->selected_column, binding_row = list->binding_row,
          first = list->first_row;
  VelkoMenu_SortListByColumn(list, column, descending, -1);
  list->selected_row = row;
  list->selected_column = selected_column;
  list->binding_row = binding_row;
  list->first_row = first;
}

// Applies only while the snapshot's menu is still the current one. The steps go from the group
// down to the sort, since each rebuild on the way can reset what follows it.
void VelkoMenu_RestoreListState(const MENU_LIST_SNAPSHOT* snapshot) {
  if (!snapshot || !snapshot->process) return;
  MENU_PROCESS* process = snapshot->process;
  if (VelkoMenu_GetCurrentMenu(process) != snapshot->menu) return;
  VelkoMenu_SetInstanceWord(process, std::max(0, snapshot->process_word));
  MENU_LIST* list = VelkoMenu_GetList(process, 0);
  if (!list || !list->definition) return;
  if (snapshot->group >= 0 && snapshot->group < MENU_LIST_MAX_GROUPS && list->definition->groups[snapshot->group])
    list->group = snapshot->group;
  // A saved page that is not among the group's pages leaves the page as it is.
  const MENU_LIST_PAGE* const* group = list->definition->groups[list->group];
  bool found = false;
  for (const MENU_LIST_PAGE* const* p = group; p && *p; ++p) found |= p == snapshot->page;
  if (found) {
    // The group may have just changed while list->page still points into the old one, so the walk
    // may have to start from the new group's first page.
    if (list->page < group || !*list->page) list->page = group;
    // The page is reached by ordinary steps, each with its own rebuild; the guard bounds the walk
    // at 256.
    for (int32_t guard = 0; list->page != snapshot->page && guard < 256; ++guard)
      if (!VelkoMenu_NextListPage(list)) break;
  }
  // Comes after the page because the tab is checked against the tab count that the page's rebind
  // read.
  VelkoMenu_SetListTab(list, snapshot->tab);
  VelkoMenu_SetListSelection(list, snapshot->selected_row);
  list->selected_column = std::clamp(snapshot->selected_column, 0, std::max(0, list->visible_columns - 1));
  VelkoMenu_KeepListSelectionVisible(list);
  // Set after the visibility check so that the saved scroll position replaces the one just
  // computed.
  list->first_column = snapshot->first_column;
  list->first_row = snapshot->first_row;
  if (snapshot->sorted && snapshot->sort_column >= 0)
    VelkoMenu_SortListByColumn(list, snapshot->sort_column, snapshot->sort_descending, snapshot->sort_key_column);
}
