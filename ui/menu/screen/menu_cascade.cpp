/*
 * Keeps a queue of opened menu levels and mirrors its top entry on the process's menu stack, so
 * activating an item pushes a level and going back pops it and restores the row left below. A
 * transition wraps that queue: beginning one queues the target menu, and finishing one records the
 * path taken, unwinds the levels and then tells the menu underneath. While a transition is
 * pending, rows live in the navigation state instead of the menu state, so the row accessors must
 * be used in place of either array. The listener, published cursor, name table and item checks are
 * file-wide and shared by every process.
 */
#include "ui/menu/screen/menu_cascade.h"

#include "ui/layout/navigation.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_names.h"
#include "ui/menu/menu_sounds.h"
#include "ui/menu/screen/menu_nav_bar.h"
#include "ui/menu/screen/menu_pointer.h"
#include "ui/text/front_end/screen_parameters.h"

namespace menu_cascade_local {

constexpr uint32_t kMoveSound = 0xCB9F3ED4u;
// Rows are stored in one byte, so this value can't be mistaken for a stored row.
constexpr int32_t kNone = 0xFFFF;

// Borrowed pointer: the registered listener has to outlive its registration.
const MENU_NAVIGATION_LISTENER* listener = nullptr;
// In order: previous cursor, current cursor, highlighted icon; -1 means none.
int32_t cursor_words[3] = {-1, -1, -1};
const MENU_DEFINITION* const* name_table = nullptr;
int32_t name_count = 0;
MENU_ITEM_CHECK check_a = nullptr;
MENU_ITEM_CHECK check_b = nullptr;

// A null process stands for the main one. The result can still be null, which is why callers test
// it before use.
MENU_PROCESS* Resolve(MENU_PROCESS* process) { return process ? process : VelkoMenu_GetMainProcess(); }

bool IsCascade(const MENU_DEFINITION* menu) { return menu && (menu->kind == 0 || menu->kind == 1); }

// Gives either a table with a count above zero, or null with a count of 0, so loops over the count
// need no separate null test.
MENU_CASCADE_ITEM* Items(const MENU_DEFINITION* menu, int32_t* count) {
  auto* items = menu ? static_cast<MENU_CASCADE_ITEM*>(menu->cascade_items) : nullptr;
  *count = items && menu->cascade_item_count > 0 ? menu->cascade_item_count : 0;
  return *count ? items : nullptr;
}

bool Hidden(const MENU_CASCADE_ITEM& item) { return (item.slot.flags & MENU_SLOT_HIDDEN) != 0; }

int32_t VisibleCount(const MENU_DEFINITION* menu) {
  int32_t count = 0, visible = 0;
  MENU_CASCADE_ITEM* items = Items(menu, &count);
  for (int32_t i = 0; i < count; ++i) visible += Hidden(items[i]) ? 0 : 1;
  return visible;
}

// Counts the visible items before the row. With item 1 of four hidden, row 2 gives 1 and row 3
// gives 2. A hidden row gives the index of the next visible item, which equals the visible count
// when none follows.
int32_t RowToVisible(const MENU_DEFINITION* menu, int32_t row) {
  int32_t count = 0;
  MENU_CASCADE_ITEM* items = Items(menu, &count);
  if (row < 0 || row >= count) return kNone;
  int32_t visible = 0;
  for (int32_t i = 0; i < row; ++i) visible += Hidden(items[i]) ? 0 : 1;
  return visible;
}

// Inverse of RowToVisible for visible rows: with item 1 hidden, visible index 1 gives row 2. A
// negative or too large index matches no item and gives kNone.
int32_t VisibleToRow(const MENU_DEFINITION* menu, int32_t visible) {
  int32_t count = 0;
  MENU_CASCADE_ITEM* items = Items(menu, &count);
  for (int32_t i = 0; i < count; ++i) {
    if (Hidden(items[i])) continue;
    // The index is decremented only for visible items, so it reaches 0 exactly on the wanted one.
    if (visible-- == 0) return i;
  }
  return kNone;
}

// The pointer-mode cursor of a kind-2 top menu, or none; a previous cursor
// of none also clears the highlight.
void PublishCursor(MENU_PROCESS* process) {
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  if (menu && menu->kind == 2 && top) {
    cursor_words[0] = top->previous_cursor;
    cursor_words[1] = top->cursor;
    if (top->previous_cursor < 0) cursor_words[2] = -1;
  } else {
    cursor_words[0] = cursor_words[1] = cursor_words[2] = -1;
  }
}

// Moves the current row to the visible index and tells the listener.
void MoveTo(MENU_PROCESS* process, int32_t from, int32_t visible, int32_t code, int32_t count) {
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  const int32_t row = VisibleToRow(menu, visible);
  // kNone must not reach the setter, which would clamp it to row 255. The listener is told of the
  // move even when the row stays as it was.
  if (row != kNone) VelkoMenu_SetCascadeRow(process, row);
  VelkoMenu_NotifyRowMoved(process, from, code);
  if (count >= 2) VelkoMenu_PlaySoundByHash(kMoveSound);
}

// n and v of the top menu; false for a pointer-mode menu or no items.
bool Place(MENU_PROCESS* process, int32_t* n, int32_t* v) {
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  if (!menu || menu->kind == 2) return false;
  *n = VisibleCount(menu);
  *v = RowToVisible(menu, VelkoMenu_GetCascadeRow(process));
  // A stored row past the table counts as the first visible item, so moves start from a valid
  // index.
  if (*v == kNone) *v = 0;
  return *n > 0;
}

void ConsumeAll(int32_t controller) {
  const MENU_INPUT_SERVICES* in = VelkoMenu_GetInputServices();
  // The controller can be negative or outside the user slots; such an index is never handed to the
  // service.
  if (in->consume_all && controller >= 0 && controller < MENU_USER_SLOTS) in->consume_all(controller);
}

// A column level's scene, by its menu's scene hash.
void RememberScene(MENU_PROCESS* process) {
  const MENU_DEFINITION* top = VelkoMenu_GetCurrentMenu(process);
  // Only a column changes the remembered scene; on a grid the last column's scene stays in force.
  if (top && top->kind == 0) GameText_SetCascadeScene(GameText_ResolveRandomKey(top->scene_hash));
}

}  // namespace menu_cascade_local

namespace MCL = menu_cascade_local;

void VelkoMenu_RestartCascade(MENU_PROCESS* process) {
  if (!(process = MCL::Resolve(process))) return;
  MENU_NAVIGATION& nav = process->navigation;
  // Read before any unwinding, because stepping back resets the queue entries.
  const MENU_DEFINITION* first = nav.queue[0].menu;
  if (!first) return;
  if (nav.transition_pending) {
    // Finishing sets the finish word to 1, so the old word is saved here and put back only if the
    // new transition really began.
    const int32_t finish = nav.transition_finish;
    VelkoMenu_FinishTransition(process);
    VelkoMenu_BeginTransition(process, first, nullptr);
    if (nav.transition_pending) nav.transition_finish = finish;
    return;
  }
  // Stepping back pushes each lower level again on its way down; the flag covers that whole loop
  // and must be cleared before the first level is pushed anew.
  nav.suppress_handlers = 1;
  while (nav.queue_count > 0) VelkoMenu_StepBackCascade(process);
  nav.suppress_handlers = 0;
  nav.stop_level = 0;
  nav.requested_return = nullptr;
  // The queue is empty now, so this push takes the first-level path and can't come back here
  // through the full-queue test.
  VelkoMenu_PushCascadeLevel(process, nullptr, first);
}

void VelkoMenu_SetNavigationCursor(int32_t previous, int32_t current, int32_t highlighted) {
  MCL::cursor_words[0] = previous;
  MCL::cursor_words[1] = current;
  MCL::cursor_words[2] = highlighted;
}

void VelkoMenu_SetNavigationListener(const MENU_NAVIGATION_LISTENER* listener) { MCL::listener = listener; }

const MENU_NAVIGATION_LISTENER* VelkoMenu_GetNavigationListener() { return MCL::listener; }

void VelkoMenu_UpdateNavigation(MENU_PROCESS* process, int32_t word) {
  if ((process = MCL::Resolve(process)) && MCL::listener && MCL::listener->update) MCL::listener->update(process, word);
}

void VelkoMenu_GetNavigationCursor(int32_t* previous, int32_t* current, int32_t* highlighted) {
  if (previous) *previous = MCL::cursor_words[0];
  if (current) *current = MCL::cursor_words[1];
  if (highlighted) *highlighted = MCL::cursor_words[2];
}

void VelkoMenu_SetMenuNameTable(const MENU_DEFINITION* const* menus, int32_t count) {
  // The table is kept by pointer, not copied, so it must stay alive while set. A null table forces
  // the count to 0, which keeps the lookup loop off it.
  MCL::name_table = menus;
  MCL::name_count = menus ? count : 0;
}

const MENU_DEFINITION* VelkoMenu_FindMenuByName(uint32_t name_hash) {
  // Hash 0 skips the table, where it could match an unnamed menu. The table is searched first, so
  // it wins over a registered menu of the same hash.
  for (int32_t i = 0; name_hash && i < MCL::name_count; ++i)
    if (MCL::name_table[i] && MCL::name_table[i]->name_hash == name_hash) return MCL::name_table[i];
  return VelkoMenu_FindRegisteredMenu(name_hash);
}

void VelkoMenu_SetItemCheckA(MENU_ITEM_CHECK check) { MCL::check_a = check; }
MENU_ITEM_CHECK VelkoMenu_GetItemCheckA() { return MCL::check_a; }
void VelkoMenu_SetItemCheckB(MENU_ITEM_CHECK check) { MCL::check_b = check; }
MENU_ITEM_CHECK VelkoMenu_GetItemCheckB() { return MCL::check_b; }

void VelkoMenu_NotifyNavigation(MENU_PROCESS* process, int32_t code) {
  if (!(process = MCL::Resolve(process))) return;
  // Published before the listener test, so VelkoMenu_GetNavigationCursor is up to date inside the
  // callback and also when there is no listener.
  MCL::PublishCursor(process);
  if (MCL::listener && MCL::listener->notify) MCL::listener->notify(process, code);
}

int32_t VelkoMenu_GetCascadeDepth(MENU_PROCESS* process) {
  process = MCL::Resolve(process);
  return process ? process->navigation.queue_count : 0;
}

int32_t VelkoMenu_GetCascadeRow(MENU_PROCESS* process) {
  if (!(process = MCL::Resolve(process))) return 0;
  const MENU_NAVIGATION& nav = process->navigation;
  // The row belongs to the last queued level; index 0 is used while the queue is still empty.
  if (nav.transition_pending) return nav.selected_rows[nav.queue_count > 0 ? nav.queue_count - 1 : 0];
  return process->menu.selected_rows[process->menu.depth];
}

void VelkoMenu_SetCascadeRow(MENU_PROCESS* process, int32_t row) {
  if (!(process = MCL::Resolve(process))) return;
  // Clamped before narrowing to a byte: -1 becomes 0 and 300 becomes 255 rather than wrapping to
  // 44.
  const uint8_t value = static_cast<uint8_t>(row < 0 ? 0 : row > 255 ? 255 : row);
  MENU_NAVIGATION& nav = process->navigation;
  if (nav.transition_pending) nav.selected_rows[nav.queue_count > 0 ? nav.queue_count - 1 : 0] = value;
  else process->menu.selected_rows[process->menu.depth] = value;
}

void VelkoMenu_CorrectCascadeRow(MENU_PROCESS* process) {
  if (!(process = MCL::Resolve(process))) return;
  int32_t count = 0;
  MENU_CASCADE_ITEM* items = MCL::Items(VelkoMenu_GetCurrentMenu(process), &count);
  if (!items) return;
  int32_t row = VelkoMenu_GetCascadeRow(process);
  // The table may be shorter than the stored row allows, so the row is brought inside before it is
  // used as an index.
  if (row >= count) row = count - 1;
  // The next visible item at or after the row, else the last before it.
  int32_t found = -1;
  // With items 2 and 3 of four hidden, row 2 finds nothing forward and the backward search settles
  // on row 1. When every item is hidden, the row becomes 0.
  for (int32_t i = row; i < count && found < 0; ++i)
    if (!MCL::Hidden(items[i])) found = i;
  for (int32_t i = row - 1; i >= 0 && found < 0; --i)
    if (!MCL::Hidden(items[i])) found = i;
  VelkoMenu_SetCascadeRow(process, found < 0 ? 0 : found);
}

void VelkoMenu_RefreshCascadeItems(MENU_PROCESS* process) {
  if (!(process = MCL::Resolve(process))) return;
  int32_t count = 0;
  MENU_CASCADE_ITEM* items = MCL::Items(VelkoMenu_GetCurrentMenu(process), &count);
  for (int32_t i = 0; i < count; ++i) {
    // Each refresh starts from a clean slot, so hidden and blocked flags set by an earlier filter
    // run don't linger. The filter works on this local copy, which replaces the item's slot once
    // it returns.
    MENU_CASCADE_SLOT slot = {&items[i].target, nullptr, items[i].label, 0, 0};
    if (items[i].filter) items[i].filter(process, &slot);
    items[i].slot = slot;
  }
  // Has to follow the loop, since a filter may just have hidden the current row.
  VelkoMenu_CorrectCascadeRow(process);
}

MENU_CASCADE_SLOT* VelkoMenu_GetCurrentCascadeSlot(MENU_PROCESS* process) {
  if (!(process = MCL::Resolve(process))) return nullptr;
  int32_t count = 0;
  MENU_CASCADE_ITEM* items = MCL::Items(VelkoMenu_GetCurrentMenu(process), &count);
  const int32_t row = VelkoMenu_GetCascadeRow(process);
  // The row can lie past the table, for instance when a different menu is on top, so it is checked
  // before indexing.
  if (!items || row >= count) return nullptr;
  MENU_CASCADE_SLOT* slot = &items[row].slot;
  if (!slot->target) slot->target = &items[row].target;  // never refreshed: the item's own target
  return slot;
}

int32_t VelkoMenu_GetNavLevel(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  if (!MCL::IsCascade(menu)) return 0;
  // The callback, when present, wins over the fixed level. It receives the resolved process, never
  // a null that could have been replaced by the main one.
  return menu->cascade_level_callback ? menu->cascade_level_callback(MCL::Resolve(process)) : menu->cascade_level;
}

int32_t VelkoMenu_GetCurrentNavLevel(MENU_PROCESS* process) {
  if (!(process = MCL::Resolve(process))) return 0;
  // During a transition the level is computed from the last queued menu; otherwise the stored
  // level is returned.
  const MENU_NAVIGATION& nav = process->navigation;
  if (nav.transition_pending && nav.queue_count > 0)
    return VelkoMenu_GetNavLevel(process, nav.queue[nav.queue_count - 1].menu);
  return nav.level;
}

int32_t VelkoMenu_GetTransitionFinish(MENU_PROCESS* process) {
  process = MCL::Resolve(process);
  return process && process->navigation.transition_pending ? process->navigation.transition_finish : 0;
}

void VelkoMenu_BeginTransition(MENU_PROCESS* process, const MENU_DEFINITION* target,
                               const MENU_DEFINITION* return_menu) {
  if (!(process = MCL::Resolve(process)) || !target || process->navigation.transition_pending) return;
  MENU_NAVIGATION& nav = process->navigation;
  // Set before the push, because the push reads and writes rows through accessors that pick their
  // array by this flag.
  nav.transition_pending = 1;
  nav.stop_level = 0;
  nav.requested_return = return_menu;
  VelkoMenu_PushCascadeLevel(process, nullptr, target);
  MCL::cursor_words[0] = MCL::cursor_words[1] = MCL::cursor_words[2] = -1;
  VelkoMenu_GetNavBar()->first_navigation = 1;
  VelkoMenu_GetNavBar()->navigation_flag = 1;
  // The listener hears the new level's template, not the one it left.
  VelkoMenu_BindNavigationTemplates(process);
  VelkoMenu_NotifyNavigation(process, 5);
}

void VelkoMenu_PushCascadeLevel(MENU_PROCESS* process, MENU_CASCADE_SLOT* slot, const MENU_DEFINITION* menu) {
  if (!(process = MCL::Resolve(process)) || !menu) return;
  MENU_NAVIGATION& nav = process->navigation;
  // The menu asked for is dropped when the queue is full: the cascade starts over at its first
  // level instead.
  if (nav.queue_count >= MENU_CASCADE_LEVELS) {
    VelkoMenu_RestartCascade(process);
    return;
  }
  // The check of an item that opens a level runs here and not at activation, so a path replay,
  // which pushes with a slot, passes through it too. A push without a slot is not checked.
  if (slot && slot->target && slot->target->kind == MENU_TARGET_OPEN_LEVEL && slot->target->check &&
      !slot->target->check(process, slot))
    return;
  const bool first = nav.queue_count == 0;
  // Must come before the count grows, because the row accessor reads the last queued level.
  // VelkoMenu_StepBackCascade restores the row from this entry.
  if (!first) nav.queue[nav.queue_count - 1].row = VelkoMenu_GetCascadeRow(process);
  nav.queue[nav.queue_count] = {menu, 0};
  nav.selected_rows[nav.queue_count] = 0;
  ++nav.queue_count;
  // A menu of another kind is queued without an overlay. For a cascade menu the previous cascade
  // overlay is popped first, so levels replace each other on the stack and only the queue
  // remembers them all.
  if (MCL::IsCascade(menu)) {
    if (!first && MCL::IsCascade(VelkoMenu_GetCurrentMenu(process))) VelkoMenu_PopMenu(process);
    VelkoMenu_PushOverlay(process, menu);
    // The new level starts at row 0, which may be hidden.
    if (nav.transition_pending) VelkoMenu_CorrectCascadeRow(process);
  }
  MCL::RememberScene(process);
  VelkoMenu_PlaySound(first ? 3 : 5);
}

void VelkoMenu_StepBackCascade(MENU_PROCESS* process) {
  if (!(process = MCL::Resolve(process))) return;
  MENU_NAVIGATION& nav = process->navigation;
  if (nav.queue_count <= 0) return;
  // Taken before the pop, since afterwards the current menu is a different one.
  const bool was_cascade = MCL::IsCascade(VelkoMenu_GetCurrentMenu(process));
  if (was_cascade) VelkoMenu_PopMenu(process);
  nav.queue[--nav.queue_count] = {};
  if (nav.queue_count > 0) {
    const MENU_CASCADE_LEVEL& last = nav.queue[nav.queue_count - 1];
    if (was_cascade && MCL::IsCascade(last.menu)) {
      VelkoMenu_PushOverlay(process, last.menu);
      // The row has to be back before the slot is fetched: it points at the item that led to the
      // closed level, and that item's open callback runs again for the level now showing.
      VelkoMenu_SetCascadeRow(process, last.row);
      const MENU_CASCADE_SLOT* slot = VelkoMenu_GetCurrentCascadeSlot(process);
      if (slot && slot->target && slot->target->kind == MENU_TARGET_OPEN_LEVEL && slot->target->open)
        slot->target->open(process);
    }
    // Sets the row again because the open callback may have moved it, and also covers the case
    // where no overlay was pushed.
    VelkoMenu_SetCascadeRow(process, last.row);
    MCL::RememberScene(process);
    VelkoMenu_PlaySound(6);
    return;
  }
  const MENU_DEFINITION* at_return = process->menu.stack[process->menu.return_depth];
  // Reached only when the last level has gone. A return is requested only if the wanted menu
  // differs from the one already at the return depth.
  if (nav.requested_return && nav.requested_return != at_return && nav.cascade_restore) nav.return_requested = 1;
}

void VelkoMenu_CascadeClosed(MENU_PROCESS* process, int32_t finish_word) {
  // State 1 is set by VelkoMenu_ActivateCascadeItem when it opens a level during a transition, so
  // a close arriving at that point is ignored.
  if (!(process = MCL::Resolve(process)) || process->navigation.state == 1) return;
  process->navigation.transition_finish = finish_word;
  process->navigation.state = 0;
  VelkoMenu_NotifyNavigation(process, 6);
  VelkoMenu_PlaySound(4);
}

void VelkoMenu_CascadeBack(MENU_PROCESS* process) {
  if (!(process = MCL::Resolve(process))) return;
  MENU_NAVIGATION& nav = process->navigation;
  // True on the lowest level a transition may step back to: with stop level 0, that is one queued
  // level. Closing there tells the listener and leaves the queue as it is.
  if (nav.queue_count - 1 == nav.stop_level && nav.transition_pending && nav.transition_finish) {
    VelkoMenu_CascadeClosed(process, 1);
    return;
  }
  if (nav.queue_count <= 0) return;
  nav.state = 2;
  VelkoMenu_StepBackCascade(process);
  const MENU_DEFINITION* top = VelkoMenu_GetCurrentMenu(process);
  if (top && (top->kind == 0 || top->kind == 3)) {
    VelkoMenu_NotifyNavigation(process, 4);
  } else {
    VelkoMenu_PlaySoundByHash(MENU_SELECT_SOUND);
    VelkoMenu_NotifyNavigation(process, 0);
  }
  // With the word at 1, a later back on the stop level takes the closing branch above.
  nav.transition_finish = 1;
}

int32_t VelkoMenu_CloseCascadeLevel(MENU_PROCESS* process) {
  if (!(process = MCL::Resolve(process))) return 1;
  // An item that leads somewhere keeps the level; one that leads nowhere
  // (kinds 0 and 1, or blocked) closes it.
  const MENU_CASCADE_SLOT* slot = VelkoMenu_GetCurrentCascadeSlot(process);
  const int32_t kind = slot && slot->target ? slot->target->kind : 0;
  if (kind == MENU_TARGET_OPEN_LEVEL) return 1;
  if ((kind == MENU_TARGET_CALL || kind == MENU_TARGET_SWITCH) && !(slot->flags & MENU_SLOT_BLOCKED)) return 1;
  MENU_STATE& state = process->menu;
  if (state.depth <= 0 || !state.instances[state.depth - 1]) return 1;
  const int32_t depth = state.depth;
  MENU_INSTANCE* below = state.instances[depth - 1];
  // Cleared first, so that finding it set after the dispatch means the handler asked for the
  // finish during this very event.
  below->flags &= ~MENU_INSTANCE_FINISH_TRANSITION;
  const int32_t pending = process->navigation.transition_pending;
  // Lowering the depth by one makes the menu below the current one, so it receives the event while
  // the overlay stays on the stack.
  state.depth = depth - 1;
  VelkoMenu_DispatchEvent(process, MENU_EVENT_CASCADE_BACK);
  // A finish asked from below put the depth back itself and unwound.
  if (pending && !process->navigation.transition_pending) return 0;
  // Restored only if no finish ran during the dispatch; VelkoMenu_FinishTransition raises the
  // depth itself before it unwinds.
  state.depth = depth;
  // The instance is compared again because the handler may have replaced it. The finish waits
  // until here so that it unwinds from the real top of the stack.
  if (process->navigation.transition_pending && state.instances[depth - 1] == below &&
      (below->flags & MENU_INSTANCE_FINISH_TRANSITION))
    VelkoMenu_FinishTransition(process);
  return 0;
}

void VelkoMenu_ActivateCascadeItem(MENU_PROCESS* process) {
  if (!(process = MCL::Resolve(process))) return;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  if (menu && menu->kind == 2) {
    // In pointer mode cursor 8 acts as back, and a cursor at or past the visible count activates
    // nothing.
    if (top && top->cursor == 8) {
      VelkoMenu_DispatchEvent(process, MENU_EVENT_BACK);
      return;
    }
    if (top && top->cursor >= MCL::VisibleCount(menu)) return;
  }
  MENU_CASCADE_SLOT* slot = VelkoMenu_GetCurrentCascadeSlot(process);
  if (!slot || !slot->target || (slot->flags & MENU_SLOT_BLOCKED)) return;
  // A pointer lock takes the event over for the rest of the activation, so each way out below has
  // to put the original controller back.
  const int32_t saved_controller = process->event_controller;
  if (process->pointer_lock >= 0) process->event_controller = process->pointer_lock;
  const MENU_CASCADE_TARGET* target = slot->target;
  // Items that open a level skip this block because the push runs their check.
  if (target->kind != MENU_TARGET_OPEN_LEVEL) {
    bool refused = target->check && !target->check(process, slot);
    if (!refused && !target->skip) {
      // Check B runs only when check A is absent or accepts, so B can't count on seeing every
      // activation.
      refused = (MCL::check_a && !MCL::check_a(slot, process)) || (MCL::check_b && !MCL::check_b(slot, process));
    }
    // If a check changed the current menu, the slot gets back the target read before the checks,
    // so the callback below sees the same target as this function.
    if (VelkoMenu_GetCurrentMenu(process) != menu) slot->target = target;
    if (refused) {
      process->event_controller = saved_controller;
      return;
    }
  }
  MENU_NAVIGATION& nav = process->navigation;
  // Set before the notifications and the push, so that VelkoMenu_CascadeClosed does nothing while
  // the level opens.
  if (nav.transition_pending && target->kind == MENU_TARGET_OPEN_LEVEL) nav.state = 1;
  MCL::ConsumeAll(process->event_controller);
  if (nav.transition_pending) VelkoMenu_NotifyNavigation(process, 7);
  if (target->remembered)
    if (const MENU_PROCESS_SERVICES* s = VelkoMenu_GetProcessServices(); s && s->set_page_id)
      s->set_page_id(target->remembered);
  switch (target->kind) {
    case MENU_TARGET_CALL:
      if (target->call) target->call(process, slot);
      // Restored before the relock and not just at the end, so the relock sees the event's own
      // controller.
      process->event_controller = saved_controller;
      VelkoMenu_RelockPointer(process);
      break;
    case MENU_TARGET_OPEN_LEVEL:
      if (target->open) target->open(process);
      VelkoMenu_PlaySoundByHash(MENU_SELECT_SOUND);
      VelkoMenu_PushCascadeLevel(process, slot, target->menu);
      VelkoMenu_NotifyNavigation(process, 8);
      break;
    case MENU_TARGET_SWITCH:
      VelkoMenu_ReturnAndSwitch(process, target->menu);
      VelkoMenu_PlaySound(3);
      process->event_controller = saved_controller;
      VelkoMenu_RelockPointer(process);
      break;
    // Other kinds do nothing here, although the input is consumed and the listener and page id are
    // handled by now.
    default: break;
  }
  process->event_controller = saved_controller;
}

namespace menu_cascade_local {

void EmptyPath(MENU_PATH* path) { path->count = 0; }

bool Usable(const MENU_CASCADE_SLOT* slot) {
  return slot && slot->target && !(slot->flags & (MENU_SLOT_BLOCKED | MENU_SLOT_HIDDEN));
}

// The finish came from a level the user chose on: a confirm or button 2
// on a level whose level below has not asked for the finish itself.
bool ChosenOnLevel(MENU_PROCESS* process) {
  const MENU_DEFINITION* top = VelkoMenu_GetCurrentMenu(process);
  const int32_t e = process->current_event;
  if (!IsCascade(top) || (e != MENU_EVENT_CONFIRM && e != MENU_EVENT_BUTTON_2) || process->menu.depth <= 0) return false;
  if (process->navigation.queue_count <= 0 && !VelkoMenu_CanPushDuringTransition(process, top)) return false;
  const MENU_INSTANCE* below = process->menu.instances[process->menu.depth - 1];
  return below && !(below->flags & MENU_INSTANCE_FINISH_TRANSITION);
}

}  // namespace menu_cascade_local

void VelkoMenu_RemoveDuplicatePairs(MENU_PATH* path) {
  if (!path) return;
  // Walks backwards so a removal never shifts an unvisited pair. The pairs A0, A2, B1 become A2,
  // B1: the later row of a menu survives.
  for (int32_t i = path->count - 2; i >= 0; --i) {
    if (path->pairs[i].menu != path->pairs[i + 1].menu) continue;
    for (int32_t k = i; k + 1 < path->count; ++k) path->pairs[k] = path->pairs[k + 1];
    --path->count;
  }
}

void VelkoMenu_BuildPathFromQueue(MENU_PATH* path, MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  if (!path || !(process = MCL::Resolve(process))) return;
  const MENU_NAVIGATION& nav = process->navigation;
  path->count = nav.queue_count;
  for (int32_t i = 0; i < nav.queue_count; ++i) path->pairs[i] = nav.queue[i];
  // A queued row is written only when another level is pushed on top, so the top level's row is
  // read live.
  if (path->count > 0) path->pairs[path->count - 1].row = VelkoMenu_GetCascadeRow(process);
  if (menu) {
    int32_t from = -1;
    // Finds the menu's last occurrence. The search stops at index 1 because a match at 0 would
    // trim nothing. With the queue A, B, C and the menu B, the path becomes B, C.
    for (int32_t i = path->count - 1; i >= 1 && from < 0; --i)
      if (path->pairs[i].menu == menu) from = i;
    if (from > 0) {
      for (int32_t i = from; i < path->count; ++i) path->pairs[i - from] = path->pairs[i];
      path->count -= from;
    }
  }
  VelkoMenu_RemoveDuplicatePairs(path);
}

void VelkoMenu_RecordPathOnFinish(MENU_PROCESS* process) {
  if (!(process = MCL::Resolve(process))) return;
  MENU_NAVIGATION& nav = process->navigation;
  // The lock protects the path from one recording only and is used up here.
  if (nav.current_path.lock) {
    nav.current_path.lock = 0;
    return;
  }
  // Emptied before the tests below, so a skipped or disallowed recording leaves no older path to
  // replay.
  MCL::EmptyPath(&nav.current_path);
  if (nav.record_skip) {
    nav.record_skip = 0;
    return;
  }
  if (!VelkoMenu_CanPushDuringTransition(process, VelkoMenu_GetCurrentMenu(process))) return;
  nav.path_return = nav.requested_return;
  VelkoMenu_BuildPathFromQueue(&nav.current_path, process, nullptr);
}

void VelkoMenu_RecordPath(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  if (!(process = MCL::Resolve(process))) return;
  MENU_NAVIGATION& nav = process->navigation;
  if (nav.current_path.lock) {
    nav.current_path.lock = 0;
    return;
  }
  // Kept beside the path because a replay begins its transition without a return menu and restores
  // it from here.
  nav.path_return = nav.requested_return;
  VelkoMenu_BuildPathFromQueue(&nav.current_path, process, menu);
}

void VelkoMenu_ClearPendingPairs(MENU_PATH* path) {
  if (path && !path->lock) MCL::EmptyPath(path);
}

int32_t VelkoMenu_TakeNextPath(MENU_PROCESS* process) {
  if (!(process = MCL::Resolve(process))) return 0;
  MENU_NAVIGATION& nav = process->navigation;
  // A locked next path is left in place once and the current path stays untouched, yet the caller
  // is still told that something changed.
  if (nav.next_path.lock) {
    nav.next_path.lock = 0;
    return 1;
  }
  if (nav.next_path.count == 0) return 0;
  // A single next pair with no current path to replace is discarded, and both paths end up empty.
  if (nav.next_path.count == 1 && (nav.current_path.count == 0 || !nav.current_path.pairs[0].menu)) {
    MCL::EmptyPath(&nav.next_path);
    MCL::EmptyPath(&nav.current_path);
    return 1;
  }
  // Only the count and pairs are copied, so the current path keeps its own lock.
  nav.current_path.count = nav.next_path.count;
  for (int32_t i = 0; i < nav.next_path.count; ++i) nav.current_path.pairs[i] = nav.next_path.pairs[i];
  MCL::EmptyPath(&nav.next_path);
  return 1;
}

int32_t VelkoMenu_ReplayPath(MENU_PROCESS* process) {
  if (!(process = MCL::Resolve(process))) return 0;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  MENU_NAVIGATION& nav = process->navigation;
  if (!menu || !menu->select || VelkoMenu_CanPushDuringTransition(process, menu) || nav.current_path.count <= 0)
    return 0;
  // Copied first: the levels opened below record nothing into it.
  const MENU_PATH path = nav.current_path;
  VelkoMenu_BeginTransition(process, path.pairs[0].menu, nullptr);
  VelkoMenu_SetCascadeRow(process, path.pairs[0].row);
  // The first level is open by now, so the replay counts as having taken the select even if its
  // item can't be used.
  if (!MCL::Usable(VelkoMenu_GetCurrentCascadeSlot(process))) {
    VelkoMenu_CorrectCascadeRow(process);
    process->back_handled = 1;
    return 1;
  }
  // The earlier setting is saved, not assumed to be on. The loop leaves with break so that the
  // restore after it is always reached.
  const int32_t sounds = VelkoMenu_AreSoundsEnabled();
  VelkoMenu_SetSoundsEnabled(0);
  for (int32_t i = 1; i < path.count; ++i) {
    MENU_CASCADE_SLOT* slot = VelkoMenu_GetCurrentCascadeSlot(process);
    if (!MCL::Usable(slot)) {
      VelkoMenu_CorrectCascadeRow(process);
      break;
    }
    VelkoMenu_PushCascadeLevel(process, slot, path.pairs[i].menu);
    VelkoMenu_SetCascadeRow(process, path.pairs[i].row);
  }
  VelkoMenu_SetSoundsEnabled(sounds);
  nav.requested_return = nav.path_return;
  return 1;
}

void VelkoMenu_FinishTransition(MENU_PROCESS* process) {
  if (!(process = MCL::Resolve(process)) || !process->navigation.transition_pending) return;
  MENU_NAVIGATION& nav = process->navigation;
  // VelkoMenu_CloseCascadeLevel sends this event with the depth lowered by one. Without raising it
  // again, the pops below would start one level too low.
  if (process->current_event == MENU_EVENT_CASCADE_BACK) ++process->menu.depth;
  // Recording has to come before the unwinding, which empties the queue the path is built from. A
  // waiting next path then replaces the one just recorded.
  if (MCL::ChosenOnLevel(process)) {
    VelkoMenu_RecordPathOnFinish(process);
    VelkoMenu_TakeNextPath(process);
  }
  if (nav.queue_count > 0) {
    nav.suppress_handlers = 1;
    while (nav.queue_count > 0) VelkoMenu_StepBackCascade(process);
    nav.suppress_handlers = 0;
  }
  // The return menu and restore flag are reset only after the unwinding, because the last step
  // back reads both to decide on a return request.
  nav.stop_level = 0;
  nav.kept_return = nav.requested_return;
  nav.transition_finish = 1;
  // Cleared before the event is sent: a handler that begins a new transition would be refused
  // while this one still counted as pending.
  nav.transition_pending = 0;
  nav.requested_return = nullptr;
  nav.cascade_restore = 0;
  VelkoMenu_DispatchEvent(process, MENU_EVENT_TRANSITION_DONE);
  nav.state = 3;
}

void VelkoMenu_CascadeUp(MENU_PROCESS* process) {
  int32_t n = 0, v = 0;
  if (!(process = MCL::Resolve(process)) || !MCL::Place(process, &n, &v)) return;
  int32_t to = v;
  if (VelkoMenu_GetCurrentMenu(process)->kind != 1) {
    // A column wraps from the first item to the last.
    to = v > 0 ? v - 1 : n - 1;
  } else if (v - 3 >= 0) {
    to = v - 3;
  } else if (n > 3) {
    // Whole lines below the first: 7 items give 2, 6 give 1. With 7 items, index 0 wraps to 6,
    // while index 1 would land on 7, past the end, and goes one line up to 4. With 4 items, index
    // 1 goes to the last item, 3. Three items or fewer stay put.
    const int32_t r = n / 3 - (n % 3 == 0 ? 1 : 0);
    to = v + 3 * r < n ? v + 3 * r : r <= 1 ? n - 1 : v + 3 * r - 3;
  }
  MCL::MoveTo(process, v, to, 1, n);
}

void VelkoMenu_CascadeDown(MENU_PROCESS* process) {
  int32_t n = 0, v = 0;
  if (!(process = MCL::Resolve(process)) || !MCL::Place(process, &n, &v)) return;
  int32_t to = v;
  if (VelkoMenu_GetCurrentMenu(process)->kind != 1) {
    to = v + 1 < n ? v + 1 : 0;
  } else if (v + 3 < n) {
    to = v + 3;
  } else if (n > 3) {
    // Item count rounded up to full lines: 7 gives 9. With 7 items, index 4 has a line below but
    // no item under it and goes to the last item, 6, while index 6 is on the last line and wraps
    // to its column's top, 0.
    const int32_t whole = 3 * ((n + 2) / 3);
    to = v + 3 < whole ? n - 1 : v % 3;
  }
  MCL::MoveTo(process, v, to, 2, n);
}

void VelkoMenu_CascadeLeft(MENU_PROCESS* process) {
  int32_t n = 0, v = 0;
  // Stops at the left cell instead of wrapping to the line above.
  if (!(process = MCL::Resolve(process)) || !MCL::Place(process, &n, &v) || v % 3 == 0) return;
  MCL::MoveTo(process, v, v - 1, 4, n);
}

void VelkoMenu_CascadeRight(MENU_PROCESS* process) {
  int32_t n = 0, v = 0;
  if (!(process = MCL::Resolve(process)) || !MCL::Place(process, &n, &v) || v == n - 1 || v % 3 == 2) return;
  // The index can equal the count when the current row is hidden and no visible item follows; the
  // move then goes to the first item.
  MCL::MoveTo(process, v, v + 1 < n ? v + 1 : 0, 3, n);
}
