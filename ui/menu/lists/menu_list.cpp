/*
 * Turns list definitions into filled, measured and laid-out lists, kept in a fixed table keyed by
 * menu instance. VelkoMenu_CreateList picks bounds, style and heap, then runs
 * VelkoMenu_RebuildList, which calls the definition's bindings to fill the values and cells,
 * measures them and applies the page's sort. VelkoMenu_LayoutList then works out the inner
 * rectangle, the bars and how many rows and columns fit. Bindings take their arguments from
 * binding_row, binding_column and values already stored in the list, so these must be set before a
 * call. A rebuild does not lay out; that is a separate step.
 */
#include "ui/menu/lists/menu_list.h"

#include <algorithm>
#include <cstring>

#include "engine/memory/main_heap.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/draw/text_draw.h"
#include "ui/menu/lists/cell_widths.h"
#include "ui/menu/menu_process.h"

namespace menu_list_local {

constexpr uint32_t kFileHash = 0xE1447F54;
constexpr uint32_t kAllocLine = 177;
constexpr uint32_t kFreeLine = 195;
constexpr uint32_t kDefaultHash = 0x4D0E3361;
constexpr uint32_t kInstanceOverlay = 0x20;

// Styles 0..3; the first and fourth share most values.
constexpr MENU_LIST_STYLE kStyles[4] = {
    {nullptr, 0, 0, 0, 0, 22, 22, 6, 1, 0x82C7C42F, 0, 0, 0, 2, 0, 0, 0, 0, 1, 1, 7, 7, 19, 0x82C7C42F, 0xFFC0C0C0,
     0xFF101010, 0, 0, 0, 7, 7, 0xFF4C4C4C, 0xFF243662, 0xFF504F55, 0xFFFFC600, 0, 0, 0},
    {nullptr, 0, 0, 0, 0, 0, 0, 6, 1, 0x4D0E3361, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 15, 15, 26, 0x4D0E3361, 0xFFC0C0C0,
     0xFFC0C0C0, 0, 0, 0, 2, 2, 0xFF4C4C4C, 0xFF243662, 0xFF504F55, 0xFFFFC600, 0, 0, 0},
    {nullptr, 0, 0, 0, 0, 0, 0, 6, 1, 0x4D0E3361, 3, 3, 3, 3, 0, 0, 0, 0, 1, 1, 15, 0, 18, 0x4D0E3361, 0xFFC0C0C0,
     0xFFFFFFFF, 0, 0, 2, 7, 7, 0xFF4C4C4C, 0xFF243662, 0xFF504F55, 0xFFFFC600, 0, 0, 0},
    {nullptr, 0, 0, 0, 0, 22, 22, 6, 1, 0x82C7C42F, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 7, 7, 19, 0x82C7C42F, 0xFFC0C0C0,
     0xFFFFFFFF, 0, 0, 0, 7, 7, 0xFF4C4C4C, 0xFF243662, 0xFF504F55, 0xFFFFC600, 0, 0, 0},
};

// The instances' lists, kept beside the instance pool.
constexpr int32_t kInstanceSlots = 30;
struct InstanceLists {
  const MENU_INSTANCE* instance;
  MENU_LIST lists[MENU_LISTS_PER_INSTANCE];
};
// A slot is free while its instance pointer is null. The table is static, so a pointer to a list
// in it does not move.
InstanceLists g_instances[kInstanceSlots];

// Instance 0 is the top of the stack and instance 1 the one below it.
MENU_INSTANCE* Top(MENU_PROCESS* process) { return VelkoMenu_GetMenuInstance(process, 0); }

// Looks through the whole table for the instance before a free slot is taken, so an instance never
// gets a second slot. Null when the instance is null, when it has no slot and make is false, or
// when the table is full.
InstanceLists* SlotOf(const MENU_INSTANCE* instance, bool make) {
  if (!instance) return nullptr;
  InstanceLists* free_slot = nullptr;
  for (InstanceLists& s : g_instances) {
    if (s.instance == instance) return &s;
    if (!s.instance && !free_slot) free_slot = &s;
  }
  if (!make || !free_slot) return nullptr;
  *free_slot = InstanceLists{};
  free_slot->instance = instance;
  return free_slot;
}

// Turns argument i of a binding into a value. Each kind takes four bits, lowest first: kinds 0x21
// mean kind 1 for argument 0 and kind 2 for argument 1. Anything that depends on a row or column
// outside the current counts comes back as 0 or null.
intptr_t Resolve(MENU_LIST* list, const MENU_BINDING_CALL* call, int32_t i) {
  uint32_t kind = (call->argument_kinds >> (4 * i)) & 15u;
  MENU_LIST_CELL* cell = nullptr;
  if ((kind == MENU_ARG_CELL || kind == MENU_ARG_CELL_OBJECT) && list && list->row_cells &&
      list->binding_row >= 0 && list->binding_row < list->row_count && list->binding_column >= 0 &&
      list->binding_column < list->column_count)
    cell = list->row_cells[list->binding_row] + list->binding_column;
  switch (kind) {
    case MENU_ARG_LITERAL: return call->literals[i];
    case MENU_ARG_LIST: return reinterpret_cast<intptr_t>(list);
    case MENU_ARG_CELL: return reinterpret_cast<intptr_t>(cell);
    case MENU_ARG_ROW: return list ? list->binding_row : 0;
    case MENU_ARG_COLUMN: return list ? list->binding_column : 0;
    case MENU_ARG_PAGE_INDEX: return list ? list->page_index : 0;
    case MENU_ARG_TAB: return list ? list->tab : 0;
    case MENU_ARG_VALUE_A: return list ? list->value_a : 0;
    case MENU_ARG_PAGE_VALUE: return list ? list->page_value : 0;
    case MENU_ARG_VALUE_B: return list ? list->value_b : 0;
    case MENU_ARG_ROW_VALUE:
      return list && list->row_values && list->binding_row >= 0 && list->binding_row < list->row_count
                 ? list->row_values[list->binding_row]
                 : 0;
    case MENU_ARG_COLUMN_VALUE:
      return list && list->column_values && list->binding_column >= 0 && list->binding_column < list->column_count
                 ? list->column_values[list->binding_column]
                 : 0;
    case MENU_ARG_CELL_OBJECT: return cell ? cell->object : 0;
    case MENU_ARG_OWNER: return list ? reinterpret_cast<intptr_t>(list->owner) : 0;
    default: return 0;  // 14 (the extra object goes first) and 15
  }
}

// False for an empty slot, a slot without a function or one with more than four arguments; the
// callers then answer 0. Unused arguments are passed as 0.
bool Arguments(MENU_LIST* list, MENU_BINDING_SLOT slot, intptr_t (&a)[4]) {
  if (!slot || !slot->function.integer || slot->argument_count > 4) return false;
  for (int32_t i = 0; i < 4; ++i) a[i] = i < slot->argument_count ? Resolve(list, slot, i) : 0;
  return true;
}

void* Allocate(MENU_LIST* list, uint32_t bytes) {
  return list->heap ? list->heap->Alloc(bytes, 0, 4, kFileHash, kAllocLine) : nullptr;
}

// Blocks go back to the heap the list holds now, so list->heap must not change while the list owns
// arrays.
void Release(MENU_LIST* list, void* block) {
  if (block && list->heap) list->heap->Free(block, kFileHash, kFreeLine);
}

// The visible-column walk: real index of the n-th visible column, -1 past them.
int32_t RealColumn(MENU_LIST* list, int32_t n) {
  // Columns can be hidden by their own test, which is asked again on each walk. With four columns
  // and column 1 hidden, n = 1 gives 2, n = 2 gives 3 and n = 3 gives -1.
  if (!list || !list->page || !*list->page || n < 0) return -1;
  const MENU_LIST_PAGE* page = *list->page;
  if (page->transposed) return n < list->column_count ? n : -1;
  int32_t seen = 0;
  for (int32_t c = 0; c < list->column_count; ++c) {
    const MENU_LIST_COLUMN* column = page->columns[c];
    if (column->visible && !column->visible(list, column)) continue;
    if (seen++ == n) return c;
  }
  return -1;
}

// The caller must have a current page and a c inside its columns; neither is tested here.
bool ColumnShown(MENU_LIST* list, int32_t c) {
  const MENU_LIST_PAGE* page = *list->page;
  if (page->transposed) return true;
  const MENU_LIST_COLUMN* column = page->columns[c];
  return !column->visible || column->visible(list, column);
}

float LineHeight(const MENU_LIST* list) { return list->style ? list->style->line_height : 19.0f; }

// A selection that fell off the end moves to the last column or row. The scroll goes back to the
// start as well, since the old position belonged to a longer list.
void ClampSelection(MENU_LIST* list) {
  if (list->selected_column >= list->visible_columns) {
    list->first_column = list->frozen_count;
    list->selected_column = std::max(0, list->visible_columns - 1);
  }
  if (list->selected_row >= list->row_count) {
    list->first_row = 0;
    list->selected_row = std::max(0, list->row_count - 1);
  }
}

// Each entry is a visible column number, and a negative one flips the page's direction. The sorts
// run in turn and are stable, so the last entry is the main key. With 2, -1 on an ascending page,
// rows end up by column 1 descending, and ties keep their column 2 order.
void ApplySort(MENU_LIST* list) {
  const MENU_LIST_PAGE* page = *list->page;
  if (!page->sort) return;
  for (const int32_t* entry = page->sort; *entry != MENU_SORT_END; ++entry) {
    int32_t n = *entry < 0 ? -*entry : *entry;
    int32_t key = page->transposed ? n : RealColumn(list, n);
    // Entries for columns that are not shown are skipped.
    if (n < list->visible_columns && list->row_count > 0) {
      int32_t descending = page->descending ? 1 : 0;
      if (*entry < 0) descending ^= 1;
      VelkoMenu_SortListByColumn(list, n, descending, key);
      list->sort_column = n;
    }
  }
}

// Frees the four arrays; the counts and selection go to 0.
void FreeArrays(MENU_LIST* list) {
  if (list->cells) {
    // The texts are released before the block that holds them, and the counts say how many there
    // are. During a rebuild row_count stays 0 until the cells are set up, so a failed allocation
    // does not make this loop read unset cells.
    int32_t n = list->row_count * list->column_count;
    for (int32_t i = 0; i < n; ++i) TEXT_VALUE::Release(&list->cells[i].text);
  }
  Release(list, list->cells);
  Release(list, list->row_cells);
  Release(list, list->row_values);
  Release(list, list->column_values);
  Release(list, list->label_columns);
  // Nulls and zero counts let the list be freed again or rebuilt straight after.
  list->cells = nullptr;
  list->row_cells = nullptr;
  list->row_values = nullptr;
  list->column_values = nullptr;
  list->label_columns = nullptr;
  list->visible_columns = 0;
  list->row_count = 0;
  list->column_count = 0;
  list->selected_row = 0;
  list->selected_column = 0;
}

// The cells form one block, row after row: with five columns, row 2 starts at cell 10. row_cells
// points at each row's start, and sorting reorders only those pointers. On false one of the blocks
// may exist, and the caller frees it through FreeArrays.
bool AllocateCells(MENU_LIST* list, int32_t rows, int32_t columns) {
  list->cells = static_cast<MENU_LIST_CELL*>(Allocate(list, sizeof(MENU_LIST_CELL) * rows * columns));
  list->row_cells = static_cast<MENU_LIST_CELL**>(Allocate(list, sizeof(MENU_LIST_CELL*) * rows));
  if (!list->cells || !list->row_cells) return false;
  for (int32_t i = 0; i < rows * columns; ++i) {
    list->cells[i] = MENU_LIST_CELL{};
    list->cells[i].height = LineHeight(list);
  }
  for (int32_t r = 0; r < rows; ++r) list->row_cells[r] = list->cells + r * columns;
  return true;
}

// Shows each column definition as a row of two cells, its label and its value, so the page's
// column count becomes the row count.
void RebuildTransposed(MENU_LIST* list) {
  const MENU_LIST_PAGE* page = *list->page;
  list->page_value = VelkoMenu_CallBindingInt(list, page->page_value);
  list->built = 1;
  int32_t rows = 0;
  while (page->columns && page->columns[rows]) ++rows;
  list->column_count = 2;
  list->visible_columns = 2;
  bool ok = true;
  if (rows > 0) {
    list->row_values = static_cast<intptr_t*>(Allocate(list, sizeof(intptr_t) * rows));
    list->column_values = static_cast<intptr_t*>(Allocate(list, sizeof(intptr_t) * 2));
    list->label_columns = static_cast<MENU_LIST_COLUMN*>(Allocate(list, sizeof(MENU_LIST_COLUMN) * rows));
    ok = list->row_values && list->column_values && list->label_columns && AllocateCells(list, rows, 2);
  }
  // The row count is still 0 here, so freeing releases the blocks without looking at any cell.
  if (!ok) {
    FreeArrays(list);
    return;
  }
  list->row_count = rows;
  for (int32_t r = 0; r < rows; ++r) {
    list->binding_row = 0;
    // The definition index goes into binding_column although it is shown as a row, because the
    // column_value bindings are written against columns.
    list->binding_column = r;
    list->row_values[r] = VelkoMenu_CallBindingInt(list, page->columns[r]->column_value);
  }
  for (int32_t c = 0; c < 2 && rows > 0; ++c) {
    list->binding_row = 0;
    list->binding_column = c;
    // The roles are swapped here too: the page's row_value binding supplies the values of the two
    // columns.
    list->column_values[c] = VelkoMenu_CallBindingInt(list, page->row_value);
  }
  for (int32_t r = 0; r < rows; ++r) {
    const MENU_LIST_COLUMN* column = page->columns[r];
    MENU_LIST_COLUMN& label = list->label_columns[r];
    label = *column;
    // The label cell needs its own width, so a copy of the column gets it in the format's upper
    // bits, cut to a whole number. A label_width of 80 is stored as 80 << 12, and the measuring
    // step reads it back with >> 12. The copy lives in the list's own array and is freed with the
    // cells.
    label.format = (column->format & 0xFFFu) | static_cast<uint32_t>(std::max(0.0f, column->label_width)) << 12;
    VelkoMenu_BindListCell(list, &list->row_cells[r][0], r, 0, &label);
    VelkoMenu_BindListCell(list, &list->row_cells[r][1], r, 1, column);
  }
  // The label column is frozen, so scrolling and the selection start at the value column.
  list->frozen_count = 1;
  list->first_column = 1;
  list->selected_column = 1;
  list->binding_row = 0;
  list->binding_column = 0;
  VelkoMenu_MeasureListCells(list);
  ApplySort(list);
  ClampSelection(list);
}

}  // namespace menu_list_local

namespace MLL = menu_list_local;

// An index outside 0 to 3 gives style 0, including the negative ones a definition's signed style
// bits can hold.
const MENU_LIST_STYLE* VelkoMenu_GetListStyle(int32_t index) {
  return &MLL::kStyles[index >= 0 && index < 4 ? index : 0];
}

// An empty slot answers 0, so optional bindings can be called without a test. Arguments are taken
// from the list as it is at the moment of the call.
intptr_t VelkoMenu_CallBindingInt(MENU_LIST* list, MENU_BINDING_SLOT slot) {
  intptr_t a[4];
  return MLL::Arguments(list, slot, a) ? slot->function.integer(a[0], a[1], a[2], a[3]) : 0;
}

float VelkoMenu_CallBindingFloat(MENU_LIST* list, MENU_BINDING_SLOT slot) {
  intptr_t a[4];
  return MLL::Arguments(list, slot, a) ? slot->function.real(a[0], a[1], a[2], a[3]) : 0.0f;
}

TEXT_VALUE VelkoMenu_CallBindingText(MENU_LIST* list, MENU_BINDING_SLOT slot) {
  intptr_t a[4];
  TEXT_VALUE out;
  if (MLL::Arguments(list, slot, a)) out.word = slot->function.text(a[0], a[1], a[2], a[3]);
  return out;
}

// The extra object goes in front of the four resolved arguments.
intptr_t VelkoMenu_CallBindingExtra(MENU_LIST* list, MENU_BINDING_SLOT slot, void* extra) {
  intptr_t a[4];
  return MLL::Arguments(list, slot, a) ? slot->function.extra(extra, a[0], a[1], a[2], a[3]) : 0;
}

// Sets up the list from nothing; whatever it held is overwritten, not freed, so a list that owns
// arrays must go through VelkoMenu_FreeList first. Without a definition it gets bounds and a style
// but no rows, and it is not marked as shown.
void VelkoMenu_CreateList(MENU_LIST* list, const MENU_LIST_DEFINITION* definition, MENU_PROCESS* owner, float top,
                          float bottom, float left, float right) {
  if (!list) return;
  MENU_LIST scratch{};
  scratch.layout_options = 7;  // whole rows, bits 1 and 2; bit 3 clear
  scratch.words[0] = scratch.words[1] = -1;
  *list = scratch;
  uint32_t flags = definition ? definition->flags : 0;
  // The shift left brings bit 23 to the sign bit and the shift right by 26 spreads it. Bit 19
  // alone gives style 2; all six bits set give -1, which falls back to style 0.
  int32_t style = static_cast<int32_t>(flags << 8) >> 26;  // signed bits 18-23
  // A rectangle of the menu's layout named by the definition gives the
  // bounds, the style and the fade.
  const MENU_RECTANGLE_ITEM* element =
      definition && definition->layout_element
          ? reinterpret_cast<const MENU_RECTANGLE_ITEM*>(VelkoMenu_FindItemOfKind(
                VelkoMenu_GetMenuLayout(owner), definition->layout_element, static_cast<int32_t>(MENU_ITEM_RECTANGLE)))
          : nullptr;
  if (element) {
    // The position is cut to whole units before the size is added, so the list keeps the
    // rectangle's exact width and height.
    left = static_cast<float>(static_cast<int32_t>(element->x));
    top = static_cast<float>(static_cast<int32_t>(element->y));
    right = left + static_cast<float>(element->width);
    bottom = top + static_cast<float>(element->height);
    style = element->style;
    list->fade = element->fade ? 1 : 0;
  }
  list->style_index = style;
  list->style = VelkoMenu_GetListStyle(style);
  list->owner = owner;
  list->flags = MENU_LIST_FOCUSED;
  list->left = left;
  // Vertically the list works in its own coordinates, with 0 at the top and height as the lower
  // edge, and screen_top holds the offset. Horizontally left and right stay in screen coordinates.
  list->top = 0;
  list->right = right;
  list->height = bottom - top;
  list->screen_left = left;
  list->screen_top = top;
  list->screen_right = right;
  list->screen_bottom = bottom;
  list->group = 0;
  list->sort_column = -1;
  list->page_index = static_cast<int32_t>(flags >> 24);
  list->definition = definition;
  list->hover_row = list->hover_column = -1;
  if (!definition) return;
  list->tab = static_cast<int32_t>(definition->initial_tab & 0xFF);
  list->page = definition->groups[0];
  // Definition bits 0-4 become list bits 5-9, and bits 5-6 become bits 17-18. Definition flags of
  // 0x21 therefore set 0x20 and 0x20000.
  list->flags |= (flags & 0x1Fu) << 5 | (flags >> 5 & 3u) << 17;
  if (flags & MENU_LISTDEF_ROWS_SCROLL) list->flags |= MENU_LIST_FOLLOW_ROWS;
  if (flags & MENU_LISTDEF_COLUMNS_SCROLL) list->flags |= MENU_LIST_FOLLOW_COLUMNS;
  if (flags & MENU_LISTDEF_FIXED_UNMEASURED) list->flags |= MENU_LIST_FIXED_UNMEASURED;
  if (flags & MENU_LISTDEF_END_CAPS) list->flags |= MENU_LIST_END_CAPS;
  list->flags |= MENU_LIST_SHOWN;
  list->hashes[0] = list->hashes[1] = list->hashes[2] = MLL::kDefaultHash;
  list->binding_row = list->binding_column = 0;
  list->mark_mask = 0x3FF;
  // A style from the binding replaces the one chosen by index; a null answer keeps that one.
  if (definition->style) {
    auto* chosen = reinterpret_cast<const MENU_LIST_STYLE*>(VelkoMenu_CallBindingInt(list, definition->style));
    if (chosen) list->style = chosen;
  }
  list->cell_font = list->style->cell_font;
  auto* heap = reinterpret_cast<KZHEAPINTERFACE*>(VelkoMenu_CallBindingInt(list, definition->heap));
  // The heap must be known before the rebuild, which takes all its arrays from it.
  list->heap = heap ? heap : Main_GetMainHeap();
  // The selection starts on the first column of the page's sort list; an entry of -3 selects
  // column 3. The rebuild keeps this choice and clamps it if the column is not there.
  if (list->page && *list->page && (*list->page)->sort && (*list->page)->sort[0] != MENU_SORT_END)
    list->selected_column = (*list->page)->sort[0] < 0 ? -(*list->page)->sort[0] : (*list->page)->sort[0];
  // These are read before the rebuild because the page's bindings can take them as arguments.
  list->value_a = VelkoMenu_CallBindingInt(list, definition->value_a);
  list->value_b = VelkoMenu_CallBindingInt(list, definition->value_b);
  list->tab_count = static_cast<int32_t>(VelkoMenu_CallBindingInt(list, definition->tab_count));
  VelkoMenu_RebuildList(list);
  // The layout needs the row heights and column widths that the rebuild has just measured.
  VelkoMenu_LayoutList(list);
  if (list->style->draw_hook) list->style->draw_hook(list);
}

// A scene bound to the menu goes before the layout its definition names. A layout that is found
// but not yet fixed up counts as absent.
MENU_LAYOUT* VelkoMenu_GetMenuLayout(MENU_PROCESS* process) {
  if (auto* bound = static_cast<MENU_LAYOUT*>(VelkoMenu_GetMenuScene(process))) return bound;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  if (!menu || !menu->layout_hash || menu->layout_hash == 0x25CBFC4Fu) return nullptr;
  auto* layout = static_cast<MENU_LAYOUT*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, menu->layout_hash, LAYOUT_RESOURCE_TYPE, 0, nullptr, 0));
  return layout && VelkoMenu_IsLayoutFixedUp(layout) ? layout : nullptr;
}

// Counts the columns shown now and brings the scroll and selection back into their range.
// Transposed pages are left alone, since their counts are fixed when they are built.
void VelkoMenu_CountListColumns(MENU_LIST* list) {
  if (!list || !list->page || !*list->page || (*list->page)->transposed) return;
  const MENU_LIST_PAGE* page = *list->page;
  int32_t visible = 0, frozen = 0;
  bool leading = true;
  for (int32_t c = 0; c < list->column_count; ++c) {
    if (!MLL::ColumnShown(list, c)) continue;
    ++visible;
    // Only the leading run of shown columns can be frozen: frozen, frozen, plain, frozen gives 2.
    // Hidden columns are passed over without ending the run.
    if (leading && page->columns[c]->frozen) ++frozen;
    else leading = false;
  }
  list->visible_columns = visible;
  list->frozen_count = frozen;
  if (list->first_column >= visible) list->first_column = std::max(0, visible - 1);
  if (list->selected_column >= visible) {
    list->selected_column = std::max(0, visible - 1);
    // The scroll goes back to the first column after the frozen ones.
    list->first_column = frozen;
  }
}

void VelkoMenu_FreeList(MENU_LIST* list) {
  if (list) MLL::FreeArrays(list);
}

// Fills the list anew from its current page. The row and column selected before are kept by number
// and clamped at the end. Each allocation failure leaves an empty list. Scroll and bar fields are
// left for the layout.
void VelkoMenu_RebuildList(MENU_LIST* list) {
  if (!list || !list->definition) return;
  const MENU_LIST_DEFINITION* def = list->definition;
  list->binding_row = list->binding_column = 0;
  // Called while the old cells and values still exist, so the binding can still look at them.
  VelkoMenu_CallBindingInt(list, def->before_rebuild);
  // FreeArrays sets the selection to 0, so it is put aside here.
  int32_t row = list->selected_row, column = list->selected_column;
  MLL::FreeArrays(list);
  list->selected_row = row;
  list->selected_column = column;
  list->frozen_count = 0;
  list->first_column = 0;
  // Without a page the list stays empty, and the selection keeps its old numbers unclamped.
  if (!list->page || !*list->page) {
    list->page_index = 0;
    return;
  }
  list->page_index = 0;
  const MENU_LIST_PAGE* const* group = def->groups[list->group];
  // The index is the distance from the group's start to the page. It is set before the page's
  // bindings run because they can take it as an argument.
  for (const MENU_LIST_PAGE* const* p = group; p && *p && p != list->page; ++p) ++list->page_index;
  const MENU_LIST_PAGE* page = *list->page;
  if (page->transposed) {
    MLL::RebuildTransposed(list);
    return;
  }
  // Read first so that the column, count and row bindings can use it.
  list->page_value = VelkoMenu_CallBindingInt(list, page->page_value);
  list->built = 1;
  int32_t columns = 0;
  while (page->columns && page->columns[columns]) ++columns;
  // A first count over all columns, hidden ones included. VelkoMenu_CountListColumns replaces it
  // with the shown ones once the cells are bound.
  int32_t frozen = 0;
  while (frozen < columns && page->columns[frozen]->frozen) ++frozen;
  list->frozen_count = frozen;
  list->first_column = frozen;
  if (columns > 0) {
    list->column_values = static_cast<intptr_t*>(MLL::Allocate(list, sizeof(intptr_t) * columns));
    if (!list->column_values) {
      MLL::FreeArrays(list);
      return;
    }
  }
  list->column_count = columns;
  list->visible_columns = columns;
  for (int32_t c = 0; c < columns; ++c) {
    list->binding_column = c;
    list->column_values[c] = VelkoMenu_CallBindingInt(list, page->columns[c]->column_value);
  }
  list->binding_row = list->binding_column = 0;
  // Asked after the column values are in place, with the binding position back at 0, 0. A count of
  // 0 or less makes a list with columns but no rows.
  int32_t rows = static_cast<int32_t>(VelkoMenu_CallBindingInt(list, page->row_count));
  if (rows > 0 && columns > 0) {
    list->row_values = static_cast<intptr_t*>(MLL::Allocate(list, sizeof(intptr_t) * rows));
    if (!list->row_values || !MLL::AllocateCells(list, rows, columns)) {
      MLL::FreeArrays(list);
      list->frozen_count = list->first_column = 0;
      return;
    }
    // Row values are read with the row count still 0 so that kind 10
    // answers only for rows already kept.
    for (int32_t r = 0; r < rows; ++r) {
      list->binding_row = r;
      list->row_values[r] = VelkoMenu_CallBindingInt(list, page->row_value);
    }
    // Has to come before the cells are bound: cell and row value arguments are resolved only for
    // rows below the count.
    list->row_count = rows;
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < columns; ++c) VelkoMenu_BindListCell(list, &list->row_cells[r][c], r, c, page->columns[c]);
  }
  VelkoMenu_CountListColumns(list);
  list->first_column = list->frozen_count;
  VelkoMenu_MeasureListCells(list);
  list->binding_row = 0;
  list->binding_column = 0;
  // Leaves the binding position on the first shown column, or on 0 when all are hidden.
  for (int32_t c = 0; c < columns; ++c)
    if (MLL::ColumnShown(list, c)) {
      list->binding_column = c;
      break;
    }
  // Sorting can follow the measuring because a column's width is the same in all its cells and a
  // row's height moves with its cells.
  MLL::ApplySort(list);
  MLL::ClampSelection(list);
}

// Gives all cells of a shown column the width of the widest one, and all shown cells of a row the
// height of the tallest. Hidden columns keep what they had.
void VelkoMenu_MeasureListCells(MENU_LIST* list) {
  if (!list || !list->row_cells) return;
  MENU_CELL_WIDTHS widths;
  for (int32_t v = 0; v < list->visible_columns; ++v) {
    int32_t c = MLL::RealColumn(list, v);
    if (c < 0) break;
    float width = 0;
    // With this flag a fixed format in the first row decides for the whole column, and the other
    // rows are not looked at.
    bool fixed_from_first = (list->flags & MENU_LIST_FIXED_UNMEASURED) && list->row_count > 0 &&
                            list->row_cells[0][c].column && list->row_cells[0][c].column->format >= MENU_COLUMN_FIXED;
    if (fixed_from_first) {
      width = static_cast<float>(list->row_cells[0][c].column->format >> 12);
    } else {
      for (int32_t r = 0; r < list->row_count; ++r) {
        MENU_LIST_CELL* cell = &list->row_cells[r][c];
        // A fixed column carries its width from bit 12 up: a format of 0x64000 gives 100. Other
        // cells are measured.
        float w = cell->column && cell->column->format >= MENU_COLUMN_FIXED
                      ? static_cast<float>(cell->column->format >> 12)
                      : widths.Measure(list, cell);
        width = std::max(width, w);
      }
    }
    // Cells of a visible position are addressed by that position.
    for (int32_t r = 0; r < list->row_count; ++r) list->row_cells[r][c].width = width;
  }
  for (int32_t r = 0; r < list->row_count; ++r) {
    float height = 0;
    for (int32_t c = 0; c < list->column_count; ++c) {
      if (!MLL::ColumnShown(list, c)) continue;
      MENU_LIST_CELL* cell = &list->row_cells[r][c];
      // A cell without its own height measure counts as one line.
      height = std::max(height, cell->measure_height ? cell->measure_height(list, cell) : MLL::LineHeight(list));
    }
    for (int32_t c = 0; c < list->column_count; ++c)
      if (MLL::ColumnShown(list, c)) list->row_cells[r][c].height = height;
  }
}

// Rounds the tallest cell up to whole lines. With a line of 19, a cell of 19 stays one line and a
// cell of 25 takes two, 38. A row outside the list counts as one line, which lets an empty list be
// laid out.
float VelkoMenu_GetListRowHeight(const MENU_LIST* list, int32_t row) {
  float line = MLL::LineHeight(list);
  if (!list->row_cells || row < 0 || row >= list->row_count) return line;
  float tallest = 0;
  for (int32_t c = 0; c < list->column_count; ++c) tallest = std::max(tallest, list->row_cells[row][c].height);
  float lines = std::max(1.0f, static_cast<float>(static_cast<int32_t>((tallest + line - 1.0f) / line)));
  return lines * line;
}

// The width a column takes on screen, read from the first row because measuring gave all rows the
// same. With no rows only the margins and the header count.
float VelkoMenu_GetListColumnWidth(const MENU_LIST* list, int32_t visible_column) {
  int32_t c = MLL::RealColumn(const_cast<MENU_LIST*>(list), visible_column);
  if (c < 0 || !list->page || !*list->page) return 0;
  const MENU_LIST_PAGE* page = *list->page;
  const MENU_LIST_COLUMN* column =
      page->transposed ? (list->row_cells ? list->row_cells[0][c].column : nullptr) : page->columns[c];
  // A fixed width is final: neither margins nor header text widen it.
  if (column && column->format >= MENU_COLUMN_FIXED) return static_cast<float>(column->format >> 12);
  float width = list->row_cells ? list->row_cells[0][c].width : 0.0f;
  width += list->style->cell_margin_left + list->style->cell_margin_right;
  if (list->flags & MENU_LIST_HEADER)
    width = std::max(width, VelkoMenu_MeasureColumnHeader(const_cast<MENU_LIST*>(list), visible_column) +
                                2.0f * list->style->header_margin_x);
  return width;
}

// Changes the outer bounds only. The inner rectangle and the fitting counts stay old until the
// next layout.
void VelkoMenu_SetListBounds(MENU_LIST* list, float left, float right, float top, float bottom) {
  if (!list) return;
  list->left = left;
  list->right = right;
  list->top = 0;
  list->height = bottom - top;
  list->screen_left = left;
  list->screen_top = top;
  list->screen_right = right;
  list->screen_bottom = bottom;
}

// Counts the whole rows from first_row down. A row must end strictly above inner_bottom: with rows
// of 19, a gap of 1 and an inner height of 100, the fifth ends at 99 and is the last to fit.
int32_t VelkoMenu_FitListRows(MENU_LIST* list) {
  if (!list) return 0;
  list->first_row = std::max(0, list->first_row);
  float y = list->inner_top;
  int32_t count = 0;
  int32_t rows = std::max(1, list->row_count);
  for (int32_t r = list->first_row; r < rows; ++r) {
    float h = VelkoMenu_GetListRowHeight(list, r);
    if (!(y + h < list->inner_bottom)) break;
    y += h + list->style->row_gap;
    ++count;
  }
  // An empty list was tried as one row above, so the count is put back to 0.
  if (list->row_count == 0) count = std::min(count, 0);
  list->rows_in_view = count;
  return count;
}

// Frozen columns take their room first and are counted even when they do not fit. The others
// follow from the scroll position.
int32_t VelkoMenu_FitListColumns(MENU_LIST* list) {
  if (!list) return 0;
  if (list->first_column >= list->visible_columns) list->first_column = 0;
  float x = list->inner_left;
  for (int32_t v = 0; v < list->frozen_count && v < list->visible_columns; ++v)
    x += VelkoMenu_GetListColumnWidth(list, v) + list->style->column_gap;
  // Where the scrolling columns begin, to the right of the frozen ones.
  list->scrolled_x = x;
  int32_t count = 0;
  for (int32_t v = std::max(list->first_column, list->frozen_count); v < list->visible_columns; ++v) {
    float w = VelkoMenu_GetListColumnWidth(list, v);
    // A column may end exactly on the right edge, unlike a row at the bottom.
    if (x + w > list->inner_right) break;
    x += w + list->style->column_gap;
    ++count;
  }
  list->columns_in_view = count + std::min(list->frozen_count, list->visible_columns);
  return list->columns_in_view;
}

// Works out the inner rectangle from the bounds, the style and the bars, then scrolls so that the
// selection stays in view. Needs measured cells, so it belongs after a rebuild.
void VelkoMenu_LayoutList(MENU_LIST* list) {
  if (!list || !list->style) return;
  const MENU_LIST_STYLE* s = list->style;
  list->inner_left = list->inner_top = list->inner_right = list->inner_bottom = 0;
  list->title_top = list->header_top = 0;
  list->rows_in_view = list->columns_in_view = 0;
  list->horizontal_bar = list->vertical_bar = 0;
  list->title_top = s->outer_top + list->top + s->inner_top;
  list->header_top = list->title_top + ((list->flags & MENU_LIST_TITLE) ? s->title_height : 0.0f);
  // Without a header the rows start 4 units below the title.
  list->inner_top = list->header_top + ((list->flags & MENU_LIST_HEADER) ? s->header_height : 4.0f);
  list->inner_left = s->outer_left + list->left + s->inner_left;
  list->inner_right = list->right - s->outer_right - s->inner_right;
  list->inner_bottom = list->height - s->outer_bottom - s->inner_bottom;
  // The insets are minimum distances from the outer edges and count only where they are larger
  // than the margins above.
  list->inner_left = std::max(list->inner_left, list->left + s->inset_left);
  list->inner_right = std::min(list->inner_right, list->right - s->inset_right);
  list->inner_top = std::max(list->inner_top, list->top + s->inset_top);
  list->inner_bottom = std::min(list->inner_bottom, list->height - s->inset_bottom);
  uint32_t def_flags = list->definition ? list->definition->flags : MENU_LISTDEF_VERTICAL_BAR;
  bool vertical_allowed = (def_flags & MENU_LISTDEF_VERTICAL_BAR) != 0;
  bool horizontal_allowed = (def_flags & MENU_LISTDEF_HORIZONTAL_BAR) != 0;
  // A style can set the bar's room aside from the start, so the columns do not shift when the bar
  // appears.
  bool reserved = vertical_allowed && s->reserve_vertical_bar;
  auto narrow = [&] {
    if (s->vertical_bar_side == 0)
      list->inner_left += s->vertical_bar_width;
    else
      list->inner_right -= s->vertical_bar_width;
  };
  if (reserved) narrow();
  // Two passes because one bar can call for the other. If five rows just fit and the horizontal
  // bar then takes height, only four do, and the second pass adds the vertical bar. The bar fields
  // make sure that each one takes its room only once.
  for (int pass = 0; pass < 2; ++pass) {
    VelkoMenu_FitListRows(list);
    if (vertical_allowed && list->rows_in_view < list->row_count && !list->vertical_bar) {
      list->vertical_bar = 1;
      if (!reserved) narrow();
    }
    VelkoMenu_FitListColumns(list);
    if (horizontal_allowed && list->columns_in_view < list->visible_columns && list->rows_in_view > 0 &&
        !list->horizontal_bar) {
      list->horizontal_bar = 1;
      list->inner_bottom -= s->horizontal_bar_height;
      VelkoMenu_FitListRows(list);
    }
  }
  // This can move first_row or first_column, and rows and columns differ in size, so both counts
  // are taken again and the selection checked once more.
  VelkoMenu_KeepListSelectionVisible(list);
  VelkoMenu_FitListColumns(list);
  VelkoMenu_FitListRows(list);
  VelkoMenu_KeepListSelectionVisible(list);
  if (list->layout_options & 1u) {
    float y = list->inner_top;
    float end = y;
    for (int32_t r = list->first_row; r < std::max(1, list->row_count); ++r) {
      float h = VelkoMenu_GetListRowHeight(list, r);
      if (!(y + h < list->inner_bottom)) break;
      end = y + h;
      y = end + s->row_gap;
    }
    // Cuts the inner area just below the last whole row. The extra 1 keeps that row counted,
    // because the fit test is strict: a row ending at 99 needs a bottom of 100.
    if (end > list->inner_top) list->inner_bottom = end + 1.0f;
  }
}

// Scrolls by the least that brings the selection into view, using rows_in_view and columns_in_view
// from the last fit. Each axis follows only when its flag or the flag for both is set.
void VelkoMenu_KeepListSelectionVisible(MENU_LIST* list) {
  if (!list) return;
  if (list->flags & (MENU_LIST_FOLLOW_ROWS | MENU_LIST_FOLLOW_BOTH)) {
    if (list->selected_row < list->first_row) {
      list->first_row = list->selected_row;
    } else if (list->selected_row >= list->first_row + list->rows_in_view) {
      list->first_row = list->rows_in_view > 0
                            ? std::min(list->selected_row - list->rows_in_view + 1, list->row_count)
                            : list->selected_row;
    }
  } else if (list->first_row + list->rows_in_view > list->row_count) {
    // A list that does not follow its selection is only kept from scrolling past its last rows.
    list->first_row = std::max(0, list->row_count - list->rows_in_view);
  }
  list->first_row = std::max(0, list->first_row);
  if (list->flags & (MENU_LIST_FOLLOW_COLUMNS | MENU_LIST_FOLLOW_BOTH)) {
    // columns_in_view includes the frozen columns, which do not scroll, so they are taken off
    // first.
    int32_t scrolled_in_view = list->columns_in_view - std::min(list->frozen_count, list->visible_columns);
    if (list->selected_column < list->first_column) {
      // A frozen column is in view at any scroll position, so selecting one does not scroll.
      if (list->selected_column >= list->frozen_count) list->first_column = list->selected_column;
    } else if (list->selected_column >= list->first_column + scrolled_in_view) {
      list->first_column = scrolled_in_view > 0 ? list->selected_column - scrolled_in_view + 1 : list->selected_column;
    }
    list->first_column = std::max(list->first_column, list->frozen_count);
  }
}

// Claims a slot for the top instance on first use. VelkoMenu_GetList only looks for one, so it
// answers null until this has run and the list count has been set.
MENU_LIST* VelkoMenu_GetInstanceLists(MENU_PROCESS* process) {
  MLL::InstanceLists* slot = MLL::SlotOf(MLL::Top(process), true);
  return slot ? slot->lists : nullptr;
}

void VelkoMenu_SetInstanceListCount(MENU_PROCESS* process, int32_t count) {
  if (MENU_INSTANCE* top = MLL::Top(process)) top->list_count = std::clamp(count, 0, MENU_LISTS_PER_INSTANCE);
}

MENU_LIST* VelkoMenu_GetList(MENU_PROCESS* process, int32_t index) {
  MENU_INSTANCE* top = MLL::Top(process);
  if (!top || index < 0 || index >= MENU_LISTS_PER_INSTANCE || index >= top->list_count) return nullptr;
  MLL::InstanceLists* slot = MLL::SlotOf(top, false);
  return slot ? &slot->lists[index] : nullptr;
}

int32_t VelkoMenu_GetListCount(MENU_PROCESS* process) {
  MENU_INSTANCE* top = MLL::Top(process);
  return top ? std::clamp(top->list_count, 0, MENU_LISTS_PER_INSTANCE) : 0;
}

// Lists are created focused, so with several the lowest index wins until the others have their
// focus cleared.
MENU_LIST* VelkoMenu_GetFocusedList(MENU_PROCESS* process) {
  for (int32_t i = 0; i < VelkoMenu_GetListCount(process); ++i) {
    MENU_LIST* list = VelkoMenu_GetList(process, i);
    if (list && (list->flags & MENU_LIST_FOCUSED)) return list;
  }
  return nullptr;
}

void VelkoMenu_SetListFocused(MENU_LIST* list, int32_t on) {
  if (!list) return;
  list->flags = on ? list->flags | MENU_LIST_FOCUSED : list->flags & ~MENU_LIST_FOCUSED;
}

// Gives the stored row even for an empty list, where it can be 0; the focused variant below
// answers -1 in that case.
int32_t VelkoMenu_GetListSelection(const MENU_LIST* list) { return list ? list->selected_row : -1; }

int32_t VelkoMenu_GetFocusedListSelection(MENU_PROCESS* process) {
  MENU_LIST* list = VelkoMenu_GetFocusedList(process);
  return list && list->row_count > 0 ? list->selected_row : -1;
}

// A result of 0 can mean no selected row as well as a row whose value is 0.
intptr_t VelkoMenu_GetSelectedListItem(MENU_PROCESS* process) {
  MENU_LIST* list = VelkoMenu_GetFocusedList(process);
  if (!list || list->row_count <= 0 || !list->row_values) return 0;
  if (list->selected_row < 0 || list->selected_row >= list->row_count) return 0;
  return list->row_values[list->selected_row];
}

// The row is clamped into the list, and the layout is run because scrolling to it can change how
// many rows fit.
void VelkoMenu_SetListSelection(MENU_LIST* list, int32_t row) {
  if (!list) return;
  list->selected_row = list->row_count > 0 ? std::clamp(row, 0, list->row_count - 1) : 0;
  VelkoMenu_LayoutList(list);
  VelkoMenu_KeepListSelectionVisible(list);
}

// Reads the definition's own values again and then rebuilds. The caller still has to lay the list
// out.
void VelkoMenu_RebindList(MENU_LIST* list) {
  if (!list || !list->definition) return;
  list->binding_row = list->binding_column = 0;
  list->value_a = VelkoMenu_CallBindingInt(list, list->definition->value_a);
  list->value_b = VelkoMenu_CallBindingInt(list, list->definition->value_b);
  list->tab_count = static_cast<int32_t>(VelkoMenu_CallBindingInt(list, list->definition->tab_count));
  VelkoMenu_RebuildList(list);
}

// The full refresh: new data, scroll and selection brought back into range, layout, and last the
// after_refresh binding, which therefore sees the finished list.
void VelkoMenu_ClampListScroll(MENU_LIST* list) {
  if (!list || !list->definition) return;
  int32_t row = list->selected_row, column = list->selected_column;
  VelkoMenu_RebindList(list);
  if (!(list->definition->flags & MENU_LISTDEF_KEEP_SELECTION)) {
    // When the view reaches the end of the rows, the selection moves up with the scroll and keeps
    // its place on screen. With first row 10, five in view and 12 rows, the scroll goes back to 7
    // and row 11 becomes 8.
    if (list->first_row + list->rows_in_view >= list->row_count) {
      int32_t back = std::max(0, list->row_count - list->rows_in_view);
      int32_t moved = list->first_row - back;
      list->first_row = back;
      row = std::max(0, row - std::max(0, moved));
      // An empty list gives -1 here, which VelkoMenu_SetListSelection turns into 0.
      if (row >= list->row_count) row = list->row_count - 1;
    }
    VelkoMenu_SetListSelection(list, row);
    list->selected_column = column < list->visible_columns ? column : std::max(0, list->visible_columns - 1);
    VelkoMenu_KeepListSelectionVisible(list);
  }
  VelkoMenu_LayoutList(list);
  list->binding_row = list->binding_column = 0;
  VelkoMenu_CallBindingInt(list, list->definition->after_refresh);
}

void VelkoMenu_RefreshLists(MENU_PROCESS* process) {
  for (int32_t i = 0; i < VelkoMenu_GetListCount(process); ++i) {
    MENU_LIST* list = VelkoMenu_GetList(process, i);
    if (!list || !list->definition) continue;
    VelkoMenu_ClampListScroll(list);
    VelkoMenu_KeepListSelectionVisible(list);
    if (list->selected_column >= list->visible_columns) list->selected_column = std::max(0, list->visible_columns - 1);
  }
}

// VelkoMenu_GetList reaches only the top instance, so the lists of the one below are taken
// straight from its slot. They are refreshed only when the caller asks and the top instance has
// the overlay flag.
void VelkoMenu_RefreshAllLists(MENU_PROCESS* process, int32_t below_too) {
  for (int32_t i = 0; i < VelkoMenu_GetListCount(process); ++i) VelkoMenu_ClampListScroll(VelkoMenu_GetList(process, i));
  MENU_INSTANCE* top = MLL::Top(process);
  if (!below_too || !top || !(top->flags & MLL::kInstanceOverlay)) return;
  MENU_INSTANCE* below = VelkoMenu_GetMenuInstance(process, 1);
  MLL::InstanceLists* slot = MLL::SlotOf(below, false);
  if (!slot) return;
  for (int32_t i = 0; i < std::min(below->list_count, MENU_LISTS_PER_INSTANCE); ++i)
    VelkoMenu_ClampListScroll(&slot->lists[i]);
}

// This and the follow setters after it change only a flag; the scroll reacts at the next
// visibility check or layout.
void VelkoMenu_SetListFollowRows(MENU_LIST* list, int32_t on) {
  if (list) list->flags = on ? list->flags | MENU_LIST_FOLLOW_ROWS : list->flags & ~MENU_LIST_FOLLOW_ROWS;
}
void VelkoMenu_SetListFollowColumns(MENU_LIST* list, int32_t on) {
  if (list) list->flags = on ? list->flags | MENU_LIST_FOLLOW_COLUMNS : list->flags & ~MENU_LIST_FOLLOW_COLUMNS;
}
void VelkoMenu_SetListFollowBoth(MENU_LIST* list, int32_t on) {
  if (list) list->flags = on ? list->flags | MENU_LIST_FOLLOW_BOTH : list->flags & ~MENU_LIST_FOLLOW_BOTH;
}
void VelkoMenu_SetListBlockPrevious(MENU_LIST* list, int32_t on) {
  if (list) list->flags = on ? list->flags | MENU_LIST_BLOCK_PREVIOUS : list->flags & ~MENU_LIST_BLOCK_PREVIOUS;
}
void VelkoMenu_SetListBlockNext(MENU_LIST* list, int32_t on) {
  if (list) list->flags = on ? list->flags | MENU_LIST_BLOCK_NEXT : list->flags & ~MENU_LIST_BLOCK_NEXT;
}
// Ten marks, bits 0 to 9, all set when a list is created from a definition. Other bit numbers are
// ignored here and test as 0.
void VelkoMenu_SetListMark(MENU_LIST* list, int32_t bit) {
  if (list && bit >= 0 && bit < 10) list->mark_mask |= 1u << bit;
}
int32_t VelkoMenu_TestListMark(const MENU_LIST* list, int32_t bit) {
  return list && bit >= 0 && bit < 10 && (list->mark_mask >> bit & 1u);
}
void VelkoMenu_ClearListMarks(MENU_LIST* list) {
  if (list) list->mark_mask = 0;
}

// The colour is stored in the cells, so it moves with the row when the list is sorted and is lost
// at the next rebuild. Columns hidden at this moment are not coloured.
void VelkoMenu_SetListRowColour(MENU_LIST* list, int32_t row, uint32_t colour) {
  if (!list || !list->row_cells || row < 0 || row >= list->row_count) return;
  for (int32_t c = 0; c < list->column_count; ++c)
    if (MLL::ColumnShown(list, c)) list->row_cells[row][c].colour = colour;
}

void VelkoMenu_SetListRowColour2(MENU_LIST* list, int32_t row, uint32_t colour) {
  if (!list || !list->row_cells || row < 0 || row >= list->row_count) return;
  for (int32_t c = 0; c < list->column_count; ++c)
    if (MLL::ColumnShown(list, c)) list->row_cells[row][c].colour2 = colour;
}

void VelkoMenu_SetListColumnColour(MENU_LIST* list, int32_t visible_column, uint32_t colour) {
  // Takes a visible position and colours the real column behind it. The lookup accepts a null
  // list, so the test can follow it.
  int32_t c = MLL::RealColumn(list, visible_column);
  if (!list || !list->row_cells || c < 0 || visible_column >= list->visible_columns) return;
  for (int32_t r = 0; r < list->row_count; ++r) list->row_cells[r][c].colour = colour;
}

// Falls back to column 0 when there is no such visible column, so the result alone does not tell a
// missing column from the first.
int32_t VelkoMenu_GetVisibleColumnIndex(MENU_LIST* list, int32_t n) {
  int32_t c = MLL::RealColumn(list, n);
  return c < 0 ? 0 : c;
}

intptr_t VelkoMenu_GetVisibleColumnValue(MENU_LIST* list, int32_t n) {
  if (!list || !list->column_values || list->column_count <= 0) return 0;
  int32_t c = MLL::RealColumn(list, n);
  return list->column_values[c < 0 ? 0 : c];
}
