/*
 * Turns menu events into changes of a process's lists: selection, scrolling, tabs, pages and bound
 * actions. VelkoMenu_HandleListEvent is the entry; activation builds the lists from the menu's
 * setups, and deactivation frees them. Most other events go through ForEach to the focused lists
 * that accept the event's controller, while a pointer press goes to the lists under the pointer.
 * The step functions return 1 when they changed something, and the handler then plays one move
 * sound for all lists together. Pointer handling relies on the hover, hit part and scroll target
 * already recorded in the list.
 */
#include "ui/menu/lists/list_input.h"

#include <algorithm>

#include "ui/menu/lists/list_helpers.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"

namespace list_input_local {

constexpr uint32_t kMoveSound = 0xCB9F3ED4;

// Moving both ways includes moving by rows, so either flag makes the selection move instead of the
// view.
bool FollowsRows(const MENU_LIST* list) { return list->flags & (MENU_LIST_FOLLOW_ROWS | MENU_LIST_FOLLOW_BOTH); }
bool FollowsColumns(const MENU_LIST* list) {
  return list->flags & (MENU_LIST_FOLLOW_COLUMNS | MENU_LIST_FOLLOW_BOTH);
}

void MoveSound() {
  if (VelkoMenu_AreSoundsEnabled()) VelkoMenu_PlaySoundByHash(kMoveSound);
}

// Moves the selection when rows follow it, otherwise scrolls the view by step. Returns 0 when
// already at the end, so no sound is played.
int32_t MoveRow(MENU_LIST* list, int32_t step) {
  if (!list || (list->flags & MENU_LIST_NO_ROWS_INPUT) || list->row_count <= 0) return 0;
  if (FollowsRows(list)) {
    int32_t row = std::clamp(list->selected_row + step, 0, list->row_count - 1);
    if (row == list->selected_row) return 0;
    VelkoMenu_SetListSelection(list, row);
    return 1;
  }
  int32_t first = list->first_row + step;
  // Scrolling down stops once the last row is in view: with 15 rows, 10 in view and first_row 5, 5
  // + 10 reaches 15 and the step is refused.
  if (first < 0 || (step > 0 && list->first_row + list->rows_in_view >= list->row_count)) return 0;
  list->first_row = first;
  VelkoMenu_LayoutList(list);
  return 1;
}

int32_t MoveColumn(MENU_LIST* list, int32_t step) {
  if (!list || (list->flags & MENU_LIST_NO_COLUMNS_INPUT)) return 0;
  // Without rows there is no cell to select, so even a list that follows columns scrolls instead.
  if (FollowsColumns(list) && list->row_count > 0) {
    int32_t column = std::clamp(list->selected_column + step, 0, std::max(0, list->visible_columns - 1));
    if (column == list->selected_column) return 0;
    list->selected_column = column;
    VelkoMenu_KeepListSelectionVisible(list);
    VelkoMenu_LayoutList(list);
    return 1;
  }
  int32_t first = list->first_column + step;
  // Frozen columns stay in place and take part of the view, so only the rest scrolls. With 8
  // visible columns, 2 frozen and 5 in view, 3 scroll: first_column starts at 2 and stops at 5,
  // where 5 + 3 reaches 8.
  int32_t scrolled_in_view = list->columns_in_view - std::min(list->frozen_count, list->visible_columns);
  if (first < list->frozen_count || (step > 0 && list->first_column + scrolled_in_view >= list->visible_columns))
    return 0;
  list->first_column = first;
  VelkoMenu_LayoutList(list);
  return 1;
}

int32_t StepTab(MENU_LIST* list, int32_t step) {
  // Fewer than two tabs leave nothing to step to, and the check also keeps the modulo below from
  // dividing by zero.
  if (!list || !list->definition || list->tab_count < 2) return 0;
  // Adding tab_count keeps the sum from going negative: stepping back from tab 0 of 3 gives (0 - 1
  // + 3) % 3 = 2.
  list->tab = (list->tab + step + list->tab_count) % list->tab_count;
  list->page_value = 0;
  list->value_b = 0;
  list->binding_row = list->binding_column = 0;
  // Called once the new tab number is set but before the rebuild; after_refresh follows the
  // rebuild and can work on its result.
  VelkoMenu_CallBindingInt(list, list->definition->tab_changed);
  VelkoMenu_RebuildList(list);
  VelkoMenu_CallBindingInt(list, list->definition->after_refresh);
  if (!(list->definition->flags & MENU_LISTDEF_KEEP_SELECTION)) {
    // The new tab may be smaller than the old one: selected row 12 becomes 4 in a tab of 5 rows,
    // and 0 in an empty one. Lists that keep their selection skip both the clamping and this
    // layout.
    list->selected_column = std::clamp(list->selected_column, 0, std::max(0, list->visible_columns - 1));
    list->selected_row = std::clamp(list->selected_row, 0, std::max(0, list->row_count - 1));
    VelkoMenu_LayoutList(list);
  }
  return 1;
}

// Lists that take the event controller's input.
template <typename F>
int32_t ForEach(MENU_PROCESS* process, F step) {
  int32_t controller = VelkoMenu_GetEventController(process);
  int32_t changed = 0;
  for (int32_t i = 0; i < VelkoMenu_GetListCount(process); ++i) {
    MENU_LIST* list = VelkoMenu_GetList(process, i);
    if (!list || !(list->flags & MENU_LIST_FOCUSED)) continue;
    // Controllers 0 to 9 reach only lists that carry their mark; with any other controller number,
    // every focused list takes the event.
    if (controller >= 0 && controller < 10 && !VelkoMenu_TestListMark(list, controller)) continue;
    // Combined with |= rather than ||, so the step still runs on later lists after one has
    // changed.
    changed |= step(list);
  }
  return changed;
}

void Create(MENU_PROCESS* process) {
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  MENU_LIST* lists = VelkoMenu_GetInstanceLists(process);
  if (!menu || !lists) return;
  int32_t count = 0;
  // The setup array ends at an entry without a definition; entries beyond the instance's list
  // slots are ignored.
  for (const MENU_LIST_SETUP* s = menu->lists; s && s->definition && count < MENU_LISTS_PER_INSTANCE; ++s, ++count) {
    // The slot may still hold an earlier list, so it is freed before being filled again.
    VelkoMenu_FreeList(&lists[count]);
    VelkoMenu_CreateList(&lists[count], s->definition, process, s->top, s->bottom, s->left, s->right);
    // The first list starts with the focus and the others without it.
    VelkoMenu_SetListFocused(&lists[count], count == 0);
  }
  VelkoMenu_SetInstanceListCount(process, count);
}

void Release(MENU_PROCESS* process) {
  for (int32_t i = 0; i < VelkoMenu_GetListCount(process); ++i) VelkoMenu_FreeList(VelkoMenu_GetList(process, i));
}

float Wheel(MENU_PROCESS* process) {
  int32_t controller = VelkoMenu_GetEventController(process);
  // The controller indexes the pointers array, so it is range-checked first. The 0 returned here
  // makes VelkoMenu_ListWheel do nothing.
  if (!process || controller < 0 || controller >= MENU_USER_SLOTS) return 0.0f;
  return process->pointers[controller].wheel;
}

}  // namespace list_input_local

namespace LIL = list_input_local;

int32_t VelkoMenu_ListUp(MENU_LIST* list) { return LIL::MoveRow(list, -1); }
int32_t VelkoMenu_ListDown(MENU_LIST* list) { return LIL::MoveRow(list, 1); }
int32_t VelkoMenu_ListSelectLeft(MENU_LIST* list) { return LIL::MoveColumn(list, -1); }
int32_t VelkoMenu_ListSelectRight(MENU_LIST* list) { return LIL::MoveColumn(list, 1); }
int32_t VelkoMenu_NextListTab(MENU_LIST* list) { return LIL::StepTab(list, 1); }
int32_t VelkoMenu_PreviousListTab(MENU_LIST* list) { return LIL::StepTab(list, -1); }

int32_t VelkoMenu_ListWheel(MENU_LIST* list, float wheel) {
  if (!list || list->row_count <= 0 || wheel == 0.0f) return 0;
  // One wheel unit is three rows, and a positive wheel moves up. The cast drops the fraction: 0.5
  // gives -1, and 0.25 gives no step.
  int32_t step = static_cast<int32_t>(-3.0f * wheel);
  int32_t first = std::clamp(list->first_row + step, 0, std::max(0, list->row_count - list->rows_in_view));
  int32_t moved = first - list->first_row;
  list->first_row = first;
  if (LIL::FollowsRows(list))
    list->selected_row = std::clamp(list->selected_row + step, 0, list->row_count - 1);
  VelkoMenu_LayoutList(list);
  return moved != 0 || LIL::FollowsRows(list);
}

// Offers the button to the definition, then the page, then the selected cell's column, and stops
// at the first binding that returns nonzero.
int32_t VelkoMenu_ListAction(MENU_LIST* list, int32_t button) {
  if (!list || !list->definition || button < 0 || button > 2) return 0;
  // Set before any binding runs, so that each can tell which cell it acts on. The column is the
  // real index, not the visible position.
  list->binding_row = list->selected_row;
  list->binding_column = VelkoMenu_GetVisibleColumnIndex(list, list->selected_column);
  intptr_t handled = VelkoMenu_CallBindingInt(list, list->definition->actions[button]);
  // Read after the definition's binding, so the page used is the one current once that call
  // returns.
  const MENU_LIST_PAGE* page = list->page ? *list->page : nullptr;
  if (!handled && page) handled = VelkoMenu_CallBindingInt(list, page->actions[button]);
  if (!handled && list->row_cells && list->row_count > 0) {
    // selected_row must already lie within the row count; the condition above only rules out an
    // empty list.
    const MENU_LIST_CELL* cell = &list->row_cells[list->selected_row][list->binding_column];
    if (cell->column) handled = VelkoMenu_CallBindingInt(list, cell->column->actions[button]);
  }
  if (handled && (list->flags & MENU_LIST_FOCUSED) && (list->definition->flags & MENU_LISTDEF_REFRESH_ON_ACTION))
    VelkoMenu_ClampListScroll(list);
  return handled != 0;
}

int32_t VelkoMenu_ListFollowHover(MENU_LIST* list) {
  if (!list) return 0;
  int32_t changed = 0;
  // The hovered row may be -1 or date from a longer list, so it is checked against the present row
  // count before becoming the selection.
  if (list->hover_row >= 0 && list->hover_row < list->row_count && !(list->flags & MENU_LIST_NO_ROWS_INPUT) &&
      LIL::FollowsRows(list) && list->hover_row != list->selected_row) {
    list->selected_row = list->hover_row;
    changed = 1;
  }
  if (list->hover_column >= 0 && list->hover_column < list->visible_columns &&
      !(list->flags & MENU_LIST_NO_COLUMNS_INPUT) && LIL::FollowsColumns(list) &&
      list->hover_column != list->selected_column) {
    list->selected_column = list->hover_column;
    changed = 1;
  }
  // Plays the sound itself, since the update event drops the result; a caller that also played one
  // would double it.
  if (changed) {
    VelkoMenu_KeepListSelectionVisible(list);
    LIL::MoveSound();
  }
  return changed;
}

int32_t VelkoMenu_CountRowsThatFit(MENU_LIST* list) {
  if (!list || !list->style) return 0;
  const float bottom = list->inner_bottom;
  float y = list->inner_top;
  int32_t count = 0;
  for (int32_t r = std::max(0, list->first_row); r < list->row_count; ++r) {
    // The row is counted before the test, so one cut off at the bottom is included. In a height of
    // 100, rows of 30 with a gap of 2 end at 32, 64, 96 and 128, which gives 4.
    y += VelkoMenu_GetListRowHeight(list, r) + list->style->row_gap;
    ++count;
    if (y >= bottom) break;
  }
  return count;
}

void VelkoMenu_ListPointerSelect(MENU_PROCESS* process) {
  for (int32_t i = 0; process && i < VelkoMenu_GetListCount(process); ++i) {
    MENU_LIST* list = VelkoMenu_GetList(process, i);
    // Focus and controller are not looked at here; the pointer being over the list is enough.
    if (!list || !(list->pointer_word & MENU_LIST_POINTER_OVER)) continue;
    switch (list->hit_part) {
      case MENU_LIST_HIT_HEADER: VelkoMenu_ListAction(list, 1); break;
      case MENU_LIST_HIT_CELL:
        // The selection must move to the hovered cell first, because the action works on the
        // selected one. With the no-follow bit, it acts on the selection as it stands.
        if (!(list->pointer_word & MENU_LIST_POINTER_NO_FOLLOW)) VelkoMenu_ListFollowHover(list);
        VelkoMenu_ListAction(list, 0);
        break;
      case MENU_LIST_HIT_VERTICAL_BAR: {
        // Nothing to scroll when all rows are in view. This also keeps the clamp's upper bound
        // below positive.
        if ((list->flags & MENU_LIST_NO_ROWS_INPUT) || list->rows_in_view >= list->row_count) break;
        // Half a view per press, and at least one row, so a view that fits a single row still
        // moves.
        const int32_t half = std::max(1, VelkoMenu_CountRowsThatFit(list) / 2);
        const int32_t step = list->scroll_target < 0.5f ? -half : half;
        const int32_t first = std::clamp(list->first_row + step, 0, list->row_count - list->rows_in_view);
        const int32_t moved = first - list->first_row;
        list->first_row = first;
        if (LIL::FollowsRows(list) && moved) {
          // Shifts by the rows really scrolled, so the selection keeps its place in the view. With
          // a half of 4 and first_row 2, a press above the thumb moves both by -2.
          list->selected_row = std::clamp(list->selected_row + moved, 0, list->row_count - 1);
          VelkoMenu_PlaySoundByHash(LIL::kMoveSound);
        }
        VelkoMenu_LayoutList(list);
        break;
      }
      case MENU_LIST_HIT_HORIZONTAL_BAR: {
        const float target = list->scroll_target;
        // At most two columns per press. A list that does not follow columns scrolls without
        // changing selected_column, so its share stays the same and the limit ends the loop.
        for (int32_t n = 0; n < 2 && list->hit_part == MENU_LIST_HIT_HORIZONTAL_BAR; ++n) {
          if (!(target < 0 ? VelkoMenu_ListSelectLeft(list) : VelkoMenu_ListSelectRight(list))) break;
          const float share = list->visible_columns > 0 ? static_cast<float>(list->selected_column) /
                                                              static_cast<float>(list->visible_columns)
                                                        : 0.0f;
          // Stops once the selection has reached the pressed share. With 8 columns, column 2
          // selected and target 0.5, the steps give 3 / 8 and then 4 / 8, which meets it. Clearing
          // the hit part also makes further presses do nothing until a hit is recorded again.
          if (target < 0 ? share <= -target : share >= target) list->hit_part = MENU_LIST_HIT_NONE;
          LIL::MoveSound();
        }
        break;
      }
      default: break;
    }
  }
}

void VelkoMenu_HandleListEvent(MENU_PROCESS* process, int32_t event) {
  if (!process) return;
  int32_t changed = 0;
  switch (event) {
    case MENU_EVENT_ACTIVATE: LIL::Create(process); return;
    case MENU_EVENT_DEACTIVATE: LIL::Release(process); return;
    case MENU_EVENT_UPDATE:
      LIL::ForEach(process, &VelkoMenu_ListFollowHover);
      VelkoMenu_UpdateListHeaderHooks(process);
      return;
    case MENU_EVENT_POINTER_SELECT: VelkoMenu_ListPointerSelect(process); return;
    case MENU_EVENT_UP: changed = LIL::ForEach(process, &VelkoMenu_ListUp); break;
    case MENU_EVENT_DOWN: changed = LIL::ForEach(process, &VelkoMenu_ListDown); break;
    case MENU_EVENT_LEFT:
    case MENU_EVENT_RIGHT: {
      bool left = event == MENU_EVENT_LEFT;
      changed = LIL::ForEach(process, [&](MENU_LIST* list) {
        // On a transposed page left and right do not move the selection; they run actions 1 and 0.
        // The 0 returned keeps the move sound from playing on top of the action's own.
        if (list->page && *list->page && (*list->page)->transposed) {
          int32_t acted = VelkoMenu_ListAction(list, left ? 1 : 0);
          if (acted) VelkoMenu_PlaySound(left ? 2 : 1);
          return 0;
        }
        return left ? VelkoMenu_ListSelectLeft(list) : VelkoMenu_ListSelectRight(list);
      });
      break;
    }
    case MENU_EVENT_POINTER_WHEEL: {
      float wheel = LIL::Wheel(process);
      changed = LIL::ForEach(process, [&](MENU_LIST* list) { return VelkoMenu_ListWheel(list, wheel); });
      break;
    }
    case MENU_EVENT_PAGE_NEXT:
      changed = LIL::ForEach(process, [](MENU_LIST* list) {
        // A blocked list returns 0 and so does not trigger the sound, though other focused lists
        // may still turn their page.
        return (list->flags & MENU_LIST_BLOCK_NEXT) ? 0 : VelkoMenu_NextListPage(list);
      });
      break;
    case MENU_EVENT_PAGE_PREVIOUS:
      changed = LIL::ForEach(process, [](MENU_LIST* list) {
        return (list->flags & MENU_LIST_BLOCK_PREVIOUS) ? 0 : VelkoMenu_PreviousListPage(list);
      });
      break;
    case MENU_EVENT_TAB_NEXT:
    case MENU_EVENT_TAB_PREVIOUS: {
      bool next = event == MENU_EVENT_TAB_NEXT;
      // Tab changes have their own sounds and return here, past the shared move sound.
      if (LIL::ForEach(process, next ? &VelkoMenu_NextListTab : &VelkoMenu_PreviousListTab))
        VelkoMenu_PlaySound(next ? 1 : 2);
      return;
    }
    case MENU_EVENT_BUTTON_2:
    case MENU_EVENT_BUTTON_5:
    case MENU_EVENT_BUTTON_15R: {
      int32_t button = event == MENU_EVENT_BUTTON_2 ? 0 : event == MENU_EVENT_BUTTON_5 ? 1 : 2;
      LIL::ForEach(process, [&](MENU_LIST* list) { return VelkoMenu_ListAction(list, button); });
      return;
    }
    default: return;
  }
  // Plays once, however many lists changed.
  if (changed) LIL::MoveSound();
}

void VelkoMenu_UpdateListHeaderHooks(MENU_PROCESS* process) {
  MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  if (!top) return;
  for (int32_t i = 0; i < VelkoMenu_GetListCount(process); ++i) {
    MENU_LIST* list = VelkoMenu_GetList(process, i);
    if (!list || !(list->flags & MENU_LIST_FOCUSED) || !list->definition) continue;
    // Without groups the list's page is its only one.
    const int32_t pages = list->definition->groups[0] ? VelkoMenu_GetListPageCount(list) : (list->page ? 1 : 0);
    if (pages >= 1 && list->row_count > 0) {
      // The list's index is registered with the callback, which uses it to look the list up again.
      // With several focused lists the last one that qualifies sets the hook.
      VelkoMenu_SetMenuHookA(process, &VelkoMenu_CallListTitleBinding, static_cast<uint32_t>(i));
      top->hook_a.enabled = pages;
    }
    // The instance's own tab group takes precedence; the list's tabs and subtitle are used only
    // without one.
    if (const MENU_TAB_GROUP* tabs = top->tab_group) {
      top->style = 0;
      // The current entry is range-checked before it is read; without a valid one the word is 0.
      top->style_word = tabs->entries && tabs->current >= 0 && tabs->current < tabs->count
                            ? tabs->entries[tabs->current].word
                            : 0;
      top->hook_b.enabled = tabs->count;
    } else if (list->tab_count > 0 && list->definition->subtitle) {
      VelkoMenu_SetMenuHookB(process, &VelkoMenu_CallListSubtitleBinding, static_cast<uint32_t>(i));
      top->hook_b.enabled = list->tab_count;
    }
  }
}

void VelkoMenu_CallListTitleBinding(MENU_PROCESS* process, int32_t list_index, KZTEXT* text) {
  MENU_LIST* list = VelkoMenu_GetList(process, list_index);
  if (!list || !list->page || !*list->page || !text) return;
  // The text goes along as the binding's extra object. Without a page the function returns earlier
  // and leaves the text as it was.
  VelkoMenu_CallBindingExtra(list, (*list->page)->title, text);
}

void VelkoMenu_CallListSubtitleBinding(MENU_PROCESS* process, int32_t list_index, KZTEXT* text) {
  MENU_LIST* list = VelkoMenu_GetList(process, list_index);
  if (!list || !list->definition || !text) return;
  // Uses the definition's binding, so unlike the title it needs no current page.
  VelkoMenu_CallBindingExtra(list, list->definition->subtitle, text);
}
