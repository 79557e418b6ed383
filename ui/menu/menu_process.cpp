/*
 * Runs the menu stacks of a fixed set of menu processes, found by id, and sends events to the menu
 * on top. Push, overlay, switch, pop, clear and reset change a stack: they tell the menus
 * concerned by events, move instances between the stack levels and one pool shared by the
 * processes, and set stack_changed at the end. A dispatch returns nonzero while the menu it
 * started on is still on top, which tells these operations whether the next event of a pair is
 * due. Handlers may change the stack themselves, so state is read again after a dispatch.
 */
#include "ui/menu/menu_process.h"

#include <cstring>
#include <new>

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "render/display/display.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/screen/menu_cascade.h"

namespace menu_process_local {

constexpr uint32_t kTag = "menu_process.cpp"_kzhash;

MENU_PROCESS processes[MENU_PROCESS_SLOTS];
// Ids count up and are not slot indexes: the slot that process 1 gave up may come back as process
// 4, and a lookup of 1 then finds nothing instead of the new owner.
int32_t next_id = 1;
int32_t main_id = -1;
MENU_INPUT_SERVICES input{};
MENU_PROCESS_SERVICES services{};

// Last in, first out: taking returns pool[taken]; releasing stores back at
// pool[taken - 1].
MENU_INSTANCE instance_storage[MENU_INSTANCE_POOL];
// Entries below taken are stale until a release overwrites them, so instances may come back in any
// order: with taken at 3, a release writes pool[2] and taken becomes 2.
MENU_INSTANCE* pool[MENU_INSTANCE_POOL];
int32_t taken = 0;
bool pool_filled = false;

void FillPool() {
  // A second fill would offer instances again that are in use on a stack.
  if (pool_filled) return;
  for (int32_t i = 0; i < MENU_INSTANCE_POOL; ++i) pool[i] = &instance_storage[i];
  pool_filled = true;
}

// A freed slot fails both tests: its id is -1 and its tag says freed.
bool Live(const MENU_PROCESS* process) { return process && process->id > 0 && process->tag == MENU_PROCESS_TAG_LIVE; }

// A null process is the main one.
MENU_PROCESS* Resolve(MENU_PROCESS* process) { return process ? process : VelkoMenu_GetMainProcess(); }

// A process whose stack holds no menu (depth below 0) has no top.
bool HasTop(const MENU_PROCESS* process) { return process->menu.depth >= 0 && process->menu.depth < MENU_STACK_DEPTH; }
const MENU_DEFINITION* Top(const MENU_PROCESS* process) {
  return HasTop(process) ? process->menu.stack[process->menu.depth] : nullptr;
}
MENU_INSTANCE* TopInstance(MENU_PROCESS* process) {
  return HasTop(process) ? process->menu.instances[process->menu.depth] : nullptr;
}

// The overlay mark lives in the instance, so a level without one counts as a plain menu.
bool TopIsOverlay(MENU_PROCESS* process) {
  const MENU_INSTANCE* instance = TopInstance(process);
  return instance && (instance->flags & MENU_INSTANCE_OVERLAY);
}

void Initialise(MENU_INSTANCE* instance) {
  // The low nine flag bits start over at every take; the higher ones pass from one use of the
  // pooled instance to the next.
  const uint32_t kept = instance->flags & ~0x1FFu;
  *instance = MENU_INSTANCE{};
  instance->flags = kept | MENU_INSTANCE_SCENE_VISIBLE;
  // Entries start enabled but with neither callback nor text, so VelkoMenu_IsButtonLegendShown
  // gives 0 until one is set.
  for (MENU_LEGEND_ENTRY& entry : instance->legend) entry = {nullptr, 0, 1};
  instance->previous_cursor = 8;
  instance->cursor = 8;
}

bool PoolHasRoom() {
  FillPool();
  return taken < MENU_INSTANCE_POOL;
}

// The level gains a fresh instance (and its argument block); callers check
// the pool first.
void TakeInstance(MENU_PROCESS* process, int32_t level) {
  FillPool();
  MENU_INSTANCE* instance = pool[taken++];
  Initialise(instance);
  process->menu.instances[level] = instance;
  // The argument size is asked of the menu in stack[level], so callers put the menu on the stack
  // before they call. A block the level still holds is kept.
  const MENU_DEFINITION* menu = process->menu.stack[level];
  if (menu && (menu->flags & MENU_FLAG_HAS_ARGUMENT) && menu->argument_size && !process->menu.arguments[level]) {
    const int32_t size = menu->argument_size(process);
    if (size > 0) {
      void* block = Util_AllocMemory(static_cast<uint32_t>(size), 16, kTag, 164);
      // Handlers find a zeroed block; if the allocation fails the level's argument stays null.
      if (block) std::memset(block, 0, static_cast<size_t>(size));
      process->menu.arguments[level] = block;
    }
  }
}

void ReleaseLevel(MENU_PROCESS* process, int32_t level) {
  // A reference, so that the null written below empties the level's own slot. A second release
  // then returns at once, and the pool does not get the same instance twice.
  MENU_INSTANCE*& instance = process->menu.instances[level];
  if (!instance) return;
  pool[--taken] = instance;
  instance = nullptr;
  if (void*& block = process->menu.arguments[level]) {
    ::operator delete(block);
    block = nullptr;
  }
}

// So that the press which changed the stack cannot act on the next menu.
void ClearInput() {
  if (!input.consume_all) return;
  for (int32_t slot = 0; slot < MENU_USER_SLOTS; ++slot) input.consume_all(slot);
}

void Changed(MENU_PROCESS* process) { process->menu.stack_changed = 1; }

// ACTIVATE is sent just when the menu is still on top after ENTER; one that pushed or popped in
// its enter handlers has handed the top to another menu.
void EnterTop(MENU_PROCESS* process) {
  if (VelkoMenu_DispatchEvent(process, MENU_EVENT_ENTER)) VelkoMenu_DispatchEvent(process, MENU_EVENT_ACTIVATE);
}

// The current level leaves the stack: with an instance it is deactivated
// first and gives the instance back.
void LeaveLevel(MENU_PROCESS* process, int32_t level) {
  MENU_STATE& menu = process->menu;
  // Events go to the menu at the current depth, so the level has to become the top before it can
  // be told to leave.
  menu.depth = level;
  if (menu.instances[level]) {
    if (VelkoMenu_DispatchEvent(process, MENU_EVENT_DEACTIVATE)) VelkoMenu_DispatchEvent(process, MENU_EVENT_EXIT);
    ReleaseLevel(process, level);
  } else {
    // A menu covered by a plain push had its DEACTIVATE and lost its instance at that time, so
    // EXIT alone is left to send.
    VelkoMenu_DispatchEvent(process, MENU_EVENT_EXIT);
  }
}

void PopOverlays(MENU_PROCESS* process) {
  while (process->menu.depth > 0 && TopIsOverlay(process)) VelkoMenu_PopMenu(process);
  // The root cannot be popped, so an overlay mark on it is removed and it goes on as a plain menu.
  if (process->menu.depth == 0 && process->menu.instances[0])
    process->menu.instances[0]->flags &= ~MENU_INSTANCE_OVERLAY;
}

// Top first, down to the root; afterwards nothing is on the stack.
void UnwindAll(MENU_PROCESS* process) {
  for (int32_t level = process->menu.depth; level >= 0; --level) LeaveLevel(process, level);
  // Sweeps the whole array and not just the levels left above, so an instance that an exit handler
  // put on another level also goes back to the pool.
  for (int32_t level = 0; level < MENU_STACK_DEPTH; ++level) {
    ReleaseLevel(process, level);
    process->menu.stack[level] = nullptr;
  }
  process->menu.depth = 0;
}

// Keeps the return level inside the stack: a return level of 3 at depth 1 becomes 1, and a
// negative depth gives 0.
void ClampReturnDepth(MENU_STATE& menu) {
  if (menu.return_depth > menu.depth) menu.return_depth = menu.depth < 0 ? 0 : menu.depth;
}

// A refused push: a full stack, or a pending transition the menu may not
// interrupt.
bool PushRefused(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  if (process->navigation.transition_pending && !VelkoMenu_CanPushDuringTransition(process, menu)) return true;
  // The highest valid depth is MENU_STACK_DEPTH - 1, so a push from there would have no level to
  // go to.
  return process->menu.depth >= MENU_STACK_DEPTH - 1;
}

}  // namespace menu_process_local

// The record is copied, so the caller's need not outlive the call. Null leaves empty services
// behind, which is why users test a function pointer before they call it.
void VelkoMenu_SetInputServices(const MENU_INPUT_SERVICES* services) {
  menu_process_local::input = services ? *services : MENU_INPUT_SERVICES{};
}

const MENU_INPUT_SERVICES* VelkoMenu_GetInputServices() { return &menu_process_local::input; }

void VelkoMenu_SetProcessServices(const MENU_PROCESS_SERVICES* services) {
  menu_process_local::services = services ? *services : MENU_PROCESS_SERVICES{};
}

const MENU_PROCESS_SERVICES* VelkoMenu_GetProcessServices() { return &menu_process_local::services; }

void VelkoMenu_SetMainProcessId(int32_t id) { menu_process_local::main_id = id; }
// Null until the main id names a live process, and again once that process is destroyed, so the
// result of the fallback to the main process still has to be tested.
MENU_PROCESS* VelkoMenu_GetMainProcess() { return VelkoMenu_FindProcess(menu_process_local::main_id); }

int32_t VelkoMenu_AllocProcessSlot() {
  namespace L = menu_process_local;
  for (MENU_PROCESS& slot : L::processes) {
    // An id of 0 or less marks a free slot.
    if (slot.id > 0) continue;
    std::memset(&slot, 0, sizeof(slot));
    slot.id = L::next_id++;
    slot.tag = MENU_PROCESS_TAG_LIVE;
    return slot.id;
  }
  return -1;
}

// Gives back no instances: the stack has to be unwound first, as VelkoMenu_DestroyProcess does,
// because the memset wipes the pointers to the ones it holds.
void VelkoMenu_FreeProcessSlot(int32_t id) {
  MENU_PROCESS* process = VelkoMenu_FindProcess(id);
  if (!process) return;
  std::memset(process, 0, sizeof(*process));
  process->tag = MENU_PROCESS_TAG_FREED;
  process->id = -1;
}

int32_t VelkoMenu_CreateProcess(uint32_t kind_hash, const MENU_DEFINITION* root) {
  namespace L = menu_process_local;
  // Tested before a slot is claimed, so a full pool leaves no half-made process behind. When the
  // slots are full the id is -1, for which the lookup below returns null.
  if (!L::PoolHasRoom()) return -1;
  const int32_t id = VelkoMenu_AllocProcessSlot();
  MENU_PROCESS* process = VelkoMenu_FindProcess(id);
  if (!process) return -1;
  process->kind_hash = kind_hash;
  process->menu.stack[0] = root;
  process->parent = -1;
  process->controller_mask = ~0u;
  process->event_controller = -1;
  process->pointer_controller = -1;
  process->pointer_lock = -1;
  process->navigation.transition_finish = 1;
  process->navigation.level = 2;
  // Has to be set before EnterTop: the slot was zeroed, and a zero mask drops events 0 to 63
  // before they reach the root menu.
  process->event_mask = ~0ull;
  L::TakeInstance(process, 0);
  L::EnterTop(process);
  return id;
}

void VelkoMenu_DestroyProcess(int32_t id) {
  namespace L = menu_process_local;
  MENU_PROCESS* process = VelkoMenu_FindProcess(id);
  if (!process) return;
  // Children go first, each with its thread stopped before its stack is unwound; their own
  // children follow by recursion.
  for (int32_t i = 0; i < process->child_count; ++i) {
    VelkoMenu_StopProcessThread(process->children[i]);
    VelkoMenu_DestroyProcess(process->children[i]);
  }
  std::memset(process->children, 0, sizeof(process->children));
  process->child_count = 0;
  // The exit events need a live process, so the slot is freed after the unwind.
  L::UnwindAll(process);
  VelkoMenu_FreeProcessSlot(id);
}

MENU_PROCESS* VelkoMenu_FindProcess(int32_t id) {
  if (id <= 0) return nullptr;
  for (MENU_PROCESS& process : menu_process_local::processes)
    if (process.id == id && menu_process_local::Live(&process)) return &process;
  return nullptr;
}

// Goes by index, not id, and does not ask whether the slot is live: the caller may get a free one
// and has to check its id or tag.
MENU_PROCESS* VelkoMenu_GetProcessSlot(int32_t index) {
  return index >= 0 && index < MENU_PROCESS_SLOTS ? &menu_process_local::processes[index] : nullptr;
}

int32_t VelkoMenu_GetProcessId(const MENU_PROCESS* process) { return process ? process->id : -1; }

int32_t VelkoMenu_CountTakenInstances() { return menu_process_local::taken; }

void VelkoMenu_SetProcessWord(MENU_PROCESS* process, int32_t value) {
  if ((process = menu_process_local::Resolve(process))) process->menu.word = value;
}

// A null process gives null here; it is not replaced by the main one.
const MENU_DEFINITION* VelkoMenu_GetCurrentMenu(MENU_PROCESS* process) {
  return process ? menu_process_local::Top(process) : nullptr;
}

namespace menu_process_local {

// One handler list; false when the menu left the top (the caller returns 0).
// Clearing below moves the menu to the root: it is still on top, at its new
// depth.
bool RunHandlers(MENU_PROCESS* process, const MENU_HANDLER* list, const MENU_DEFINITION* menu, int32_t& depth,
                 int32_t saved_event) {
  // Both tests are needed: a pop and a push can restore the depth with another menu on top, and
  // the same menu pushed again stands at another depth.
  auto still_on_top = [&] { return process->menu.depth == depth && Top(process) == menu; };
  for (const MENU_HANDLER* h = list; h && h->kind != MENU_HANDLER_END; ++h) {
    switch (h->kind) {
      case MENU_HANDLER_CALL_PROCESS:
        if (h->target.process) h->target.process(process);
        break;
      case MENU_HANDLER_CALL:
      case MENU_HANDLER_CALL_PLAIN:
        if (h->target.plain) h->target.plain();
        break;
      case MENU_HANDLER_CALL_VALUE:
        if (h->target.value) h->target.value(h->value);
        break;
      case MENU_HANDLER_CALL_TIME:
        if (h->target.time) h->target.time(process->frame_seconds);
        break;
      // The four stack handlers end the list even when the change is refused: later handlers do
      // not run, the menu's hook is skipped and the dispatch returns 0.
      case MENU_HANDLER_POP: VelkoMenu_PopMenu(process); return false;
      case MENU_HANDLER_SWITCH: VelkoMenu_SwitchMenu(process, h->target.menu); return false;
      case MENU_HANDLER_PUSH: VelkoMenu_PushMenu(process, h->target.menu); return false;
      case MENU_HANDLER_OVERLAY: VelkoMenu_PushOverlay(process, h->target.menu); return false;
      case MENU_HANDLER_CLEAR_BELOW:
        VelkoMenu_ClearStackBelow(process);
        if (Top(process) == menu) depth = process->menu.depth;
        break;
      default: break;
    }
    if (!still_on_top()) {
      process->current_event = saved_event;
      return false;
    }
  }
  return true;
}

}  // namespace menu_process_local

// Returns 1 when the menu that was on top at the start still is. Returns 0 when it left, when the
// stack has no menu, or when the menu takes an argument but names no slot for it.
int VelkoMenu_DispatchEvent(MENU_PROCESS* process, int32_t event) {
  namespace L = menu_process_local;
  if (!(process = L::Resolve(process))) return 0;
  // A masked event counts as one that left the menu in place, so a caller goes on to the next
  // event of a pair. Events outside 0 to 63 have no mask bit and pass.
  if (event >= 0 && event < 64 && !(process->event_mask & (1ull << event))) return 1;
  // Dispatches nest, since a handler that pushes or pops sends further events from inside this
  // one.
  const int32_t saved_event = process->current_event;
  process->current_event = event;
  const MENU_DEFINITION* menu = L::Top(process);
  if (!menu) {
    process->current_event = saved_event;
    return 0;
  }
  MENU_STATE& state = process->menu;
  if (menu->flags & MENU_FLAG_HAS_ARGUMENT) {
    if (!menu->argument_slot) {
      process->current_event = saved_event;
      return 0;
    }
    // Argument blocks belong to stack levels, so the menu's pointer is aimed at the block of this
    // depth before its handlers run.
    if (void** slot = menu->argument_slot(process)) *slot = state.arguments[state.depth];
  }
  int32_t depth = state.depth;
  if (!process->navigation.suppress_handlers) {
    MENU_INSTANCE* top = L::TopInstance(process);
    // The menu under an overlay keeps running: it gets UPDATE and SCREEN_PULSE first, from a
    // nested dispatch with the depth lowered by one. With overlays at levels 3 and 2 over a plain
    // menu at 1, the recursion reaches level 1, whose handlers run first, then those of 2 and 3.
    if (top && (top->flags & MENU_INSTANCE_OVERLAY) &&
        (event == MENU_EVENT_UPDATE || event == MENU_EVENT_SCREEN_PULSE) && depth > 0) {
      state.depth = depth - 1;
      MENU_INSTANCE* below = state.instances[state.depth];
      uint32_t blocked = 0;
      if (below) {
        below->flags |= MENU_INSTANCE_COVERED;
        // The earlier state of the bit is kept, so a menu that had blocked its own input is still
        // blocked after the forwarded call, and one that had not is open again.
        blocked = below->flags & MENU_INSTANCE_INPUT_BLOCKED;
        below->flags |= MENU_INSTANCE_INPUT_BLOCKED;
      }
      VelkoMenu_DispatchEvent(process, event);
      if (below) below->flags = (below->flags & ~(MENU_INSTANCE_COVERED | MENU_INSTANCE_INPUT_BLOCKED)) | blocked;
      state.depth = depth;
    }
    if (menu->events) {
      // Event 0 ends the table. An event may have several entries, which run in table order.
      for (const MENU_EVENT* entry = menu->events; entry->event != 0; ++entry) {
        if (entry->event != event) continue;
        if (!L::RunHandlers(process, entry->handlers, menu, depth, saved_event)) return 0;
      }
    }
  }
  // The hook comes after the handlers, and runs even while suppress_handlers holds those back.
  if (const MENU_DEFINITION* top = L::Top(process); top && top->hook) top->hook(process, event);
  process->current_event = saved_event;
  // The hook may have changed the stack too, so the test is made once more.
  return state.depth == depth && L::Top(process) == menu;
}

// The result is the reverse of a dispatch: 1 when the select took the menu off the top, 0 when it
// stayed, has no select record or the event is masked. The event goes to the top menu; the menu
// argument just tells whether there is a select to send.
int32_t VelkoMenu_SendSelect(MENU_PROCESS* process, const MENU_DEFINITION* menu, int32_t controller) {
  if (!(process = menu_process_local::Resolve(process)) || !menu) return 0;
  // Set before anything runs, so handlers can ask which controller selected;
  // VelkoMenu_ResendSelect reads it later.
  process->event_controller = controller;
  const MENU_DEFINITION* before = menu_process_local::Top(process);
  // A recorded path takes the select first.
  if (VelkoMenu_ReplayPath(process)) return menu_process_local::Top(process) != before ? 1 : 0;
  if (!menu->select) return 0;
  return VelkoMenu_DispatchEvent(process, MENU_EVENT_SELECT) ? 0 : 1;
}

int32_t VelkoMenu_ResendSelect(MENU_PROCESS* process) {
  if (!(process = menu_process_local::Resolve(process))) return 0;
  return VelkoMenu_SendSelect(process, menu_process_local::Top(process), process->event_controller);
}

// The covered menu goes to sleep: it gets DEACTIVATE but no EXIT, and its instance and argument
// block are given up. When the menu above it pops, it gets fresh ones and ACTIVATE without ENTER,
// so nothing kept in them lasts across a push.
void VelkoMenu_PushMenu(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  namespace L = menu_process_local;
  if (!(process = L::Resolve(process)) || L::PushRefused(process, menu)) return;
  // Over an overlay a push becomes an overlay too, so the menus underneath keep their instances.
  if (L::TopIsOverlay(process)) {
    VelkoMenu_PushOverlay(process, menu);
    return;
  }
  // The covered menu's instance comes back at once, so a full pool still
  // takes a plain push; only a level without one needs room.
  if (!L::TopInstance(process) && !L::PoolHasRoom()) return;
  MENU_STATE& state = process->menu;
  VelkoMenu_DispatchEvent(process, MENU_EVENT_DEACTIVATE);
  L::ReleaseLevel(process, state.depth);
  ++state.depth;
  L::ClearInput();
  state.stack[state.depth] = menu;
  L::TakeInstance(process, state.depth);
  L::EnterTop(process);
  L::Changed(process);
}

// The menu below keeps its instance and gets COVERED in place of DEACTIVATE, so an overlay needs
// one more instance from the pool where a plain push reuses the one it frees.
void VelkoMenu_PushOverlay(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  namespace L = menu_process_local;
  if (!(process = L::Resolve(process)) || L::PushRefused(process, menu) || !L::PoolHasRoom()) return;
  MENU_STATE& state = process->menu;
  VelkoMenu_DispatchEvent(process, MENU_EVENT_COVERED);
  // A covered menu that closed itself may leave the stack full or the pool
  // taken; the overlay is then refused.
  if (state.depth >= MENU_STACK_DEPTH - 1 || !L::PoolHasRoom()) return;
  ++state.depth;
  L::ClearInput();
  state.stack[state.depth] = menu;
  L::TakeInstance(process, state.depth);
  const int entered = VelkoMenu_DispatchEvent(process, MENU_EVENT_ENTER);
  // The mark goes to the instance that is on top after ENTER, so a menu that switched to another
  // one during ENTER leaves its replacement marked as the overlay.
  if (MENU_INSTANCE* top = L::TopInstance(process)) top->flags |= MENU_INSTANCE_OVERLAY;
  if (entered) VelkoMenu_DispatchEvent(process, MENU_EVENT_ACTIVATE);
  L::Changed(process);
}

// Replaces the top menu at the same depth. Unlike a push, the plain case is not held back by a
// pending transition or a full stack.
void VelkoMenu_SwitchMenu(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  namespace L = menu_process_local;
  if (!(process = L::Resolve(process))) return;
  if (L::TopIsOverlay(process) && process->menu.depth > 0) {
    // The menu below normally hears UNCOVERED from the pop and then COVERED from the push.
    VelkoMenu_PopMenu(process);
    VelkoMenu_PushOverlay(process, menu);
    return;
  }
  MENU_STATE& state = process->menu;
  if (!L::TopInstance(process) && !L::PoolHasRoom()) return;
  if (VelkoMenu_DispatchEvent(process, MENU_EVENT_DEACTIVATE)) VelkoMenu_DispatchEvent(process, MENU_EVENT_EXIT);
  L::ReleaseLevel(process, state.depth);
  state.stack[state.depth] = menu;
  L::ClearInput();
  L::TakeInstance(process, state.depth);
  L::EnterTop(process);
  L::Changed(process);
}

// The root stays: at depth 0 a pop does nothing. A menu that leaves the top during its DEACTIVATE
// gets no EXIT from here.
void VelkoMenu_PopMenu(MENU_PROCESS* process) {
  namespace L = menu_process_local;
  if (!(process = L::Resolve(process)) || process->menu.depth <= 0) return;
  MENU_STATE& state = process->menu;
  // Read before the events, because the mark is cleared and the instance given back further down.
  const bool overlay = L::TopIsOverlay(process);
  const int32_t event = process->current_event;
  const int deactivated = VelkoMenu_DispatchEvent(process, MENU_EVENT_DEACTIVATE);
  // Cleared between the two events, so VelkoMenu_IsOverlay gives 1 in the overlay's DEACTIVATE
  // handlers and 0 in its EXIT handlers.
  if (MENU_INSTANCE* top = L::TopInstance(process)) top->flags &= ~MENU_INSTANCE_OVERLAY;
  if (deactivated) VelkoMenu_DispatchEvent(process, MENU_EVENT_EXIT);
  L::ReleaseLevel(process, state.depth);
  state.stack[state.depth] = nullptr;
  --state.depth;
  L::ClearInput();
  if (!overlay) {
    // A plain push took this menu's instance away; the one just released makes room for a new one.
    if (!L::TopInstance(process)) L::TakeInstance(process, state.depth);
    VelkoMenu_DispatchEvent(process, MENU_EVENT_ACTIVATE);
  } else if (event != MENU_EVENT_COVERED) {
    VelkoMenu_DispatchEvent(process, MENU_EVENT_UNCOVERED);
  }
  L::ClampReturnDepth(state);
  L::Changed(process);
}

// Makes the top menu the root without telling it: it gets no event and keeps its instance and
// argument block. With menus at levels 0, 1 and 2 and no overlays, level 1 and then level 0 leave,
// and the menu of level 2 moves to level 0.
void VelkoMenu_ClearStackBelow(MENU_PROCESS* process) {
  namespace L = menu_process_local;
  if (!(process = L::Resolve(process))) return;
  L::PopOverlays(process);
  MENU_STATE& state = process->menu;
  const int32_t top = state.depth;
  if (top == 0) return;
  for (int32_t level = top - 1; level >= 0; --level) L::LeaveLevel(process, level);
  for (int32_t level = 0; level + top < MENU_STACK_DEPTH; ++level) {
    state.stack[level] = state.stack[level + top];
    state.arguments[level] = state.arguments[level + top];
    state.instances[level] = state.instances[level + top];
  }
  // The tail is nulled and not released: its old pointers were copied down, so a release here
  // could give back an instance that now belongs to a lower level.
  for (int32_t level = MENU_STACK_DEPTH - top; level < MENU_STACK_DEPTH; ++level) {
    state.stack[level] = nullptr;
    state.arguments[level] = nullptr;
    state.instances[level] = nullptr;
  }
  state.depth = 0;
  L::ClearInput();
  L::ClampReturnDepth(state);
  L::Changed(process);
}

// True for a menu of kind 0 or 1 whose cascade level is not 0; a level callback, where there is
// one, overrides the fixed level.
int32_t VelkoMenu_CanPushDuringTransition(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  if (!menu || (menu->kind != 0 && menu->kind != 1)) return 0;
  process = menu_process_local::Resolve(process);
  const int32_t level = menu->cascade_level_callback ? menu->cascade_level_callback(process) : menu->cascade_level;
  return level != 0 ? 1 : 0;
}

int32_t VelkoMenu_GetPendingTransition(MENU_PROCESS* process) {
  process = menu_process_local::Resolve(process);
  return process ? process->navigation.transition_pending : 0;
}

// Stops at the first match from the top. A menu that is not on the stack brings the process down
// to its root. A pending transition is finished first, unless the menu may be pushed during one.
void VelkoMenu_PopToMenu(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  namespace L = menu_process_local;
  if (!(process = L::Resolve(process))) return;
  if (process->navigation.transition_pending && !VelkoMenu_CanPushDuringTransition(process, menu) &&
      L::services.finish_transition)
    L::services.finish_transition(process);
  while (process->menu.depth > 0 && L::Top(process) != menu) VelkoMenu_PopMenu(process);
}

void VelkoMenu_PopToReturnMenu(MENU_PROCESS* process) {
  namespace L = menu_process_local;
  if (!(process = L::Resolve(process))) return;
  if (process->navigation.transition_pending && L::services.finish_transition) L::services.finish_transition(process);
  // The target is matched by its definition and not by its level, so if the same menu also stands
  // higher on the stack, the popping stops there.
  VelkoMenu_PopToMenu(process, process->menu.stack[process->menu.return_depth]);
}

void VelkoMenu_ResetStack(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  namespace L = menu_process_local;
  if (!(process = L::Resolve(process))) return;
  // Overlays go through VelkoMenu_PopMenu, so the menu under them hears UNCOVERED before the
  // unwind makes it leave.
  L::PopOverlays(process);
  L::UnwindAll(process);
  L::ClearInput();
  MENU_STATE& state = process->menu;
  state.depth = 0;
  state.return_depth = 0;
  state.stack[0] = menu;
  L::TakeInstance(process, 0);  // the unwind gave every instance back
  L::EnterTop(process);
  L::Changed(process);
}

// The return menu itself is replaced: from depth 4 with return level 1, three pops lead to level
// 1, and the new menu takes that level.
void VelkoMenu_ReturnAndSwitch(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  if (!(process = menu_process_local::Resolve(process))) return;
  VelkoMenu_PopToReturnMenu(process);
  VelkoMenu_SwitchMenu(process, menu);
}

void VelkoMenu_SetReturnDepth(MENU_PROCESS* process, int32_t level) {
  if (!(process = menu_process_local::Resolve(process))) return;
  // Both ends are clamped: at depth 3 a level of 5 becomes 3 and -2 becomes 0.
  if (level < 0) level = 0;
  process->menu.return_depth = level < process->menu.depth ? level : process->menu.depth;
}

const MENU_DEFINITION* VelkoMenu_GetReturnMenu(MENU_PROCESS* process) {
  process = menu_process_local::Resolve(process);
  return process ? process->menu.stack[process->menu.return_depth] : nullptr;
}

// Covered menus count as well as the top one.
int VelkoMenu_IsMenuOnStack(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  if (!(process = menu_process_local::Resolve(process)) || !menu) return 0;
  for (int32_t level = 0; level <= process->menu.depth; ++level)
    if (process->menu.stack[level] == menu) return 1;
  return 0;
}

// Offset 0 is the top and -1 the level below it; a positive offset gives null, and so does a level
// put to sleep by a plain push. A null process is not replaced by the main one.
MENU_INSTANCE* VelkoMenu_GetMenuInstance(MENU_PROCESS* process, int32_t offset) {
  if (!process) return nullptr;
  const int32_t level = process->menu.depth + offset;
  if (level < 0 || level > process->menu.depth || level >= MENU_STACK_DEPTH) return nullptr;
  return process->menu.instances[level];
}

void VelkoMenu_SetEventMask(MENU_PROCESS* process, uint64_t mask) {
  if ((process = menu_process_local::Resolve(process))) process->event_mask = mask;
}

// Kept per stack level in the process and not in the instance, so the word outlasts an instance
// that a push gives back.
void VelkoMenu_SetOpaque(MENU_PROCESS* process, int32_t word) {
  if ((process = menu_process_local::Resolve(process))) process->menu.opaque[process->menu.depth] = word;
}

int32_t VelkoMenu_IsOpaque(MENU_PROCESS* process) {
  process = menu_process_local::Resolve(process);
  return process ? process->menu.opaque[process->menu.depth] : 0;
}

void VelkoMenu_SetInputFilter(MENU_PROCESS* process, int (*filter)(MENU_PROCESS*, int32_t)) {
  if ((process = menu_process_local::Resolve(process))) process->input_filter = filter;
}

// Read from the inside out: a function that takes a process and returns a pointer to its filter,
// null when none is set.
int (*VelkoMenu_GetInputFilter(MENU_PROCESS* process))(MENU_PROCESS*, int32_t) {
  process = menu_process_local::Resolve(process);
  return process ? process->input_filter : nullptr;
}

int32_t VelkoMenu_GetEventController(MENU_PROCESS* process) {
  process = menu_process_local::Resolve(process);
  return process ? process->event_controller : -1;
}

void VelkoMenu_SetEventController(MENU_PROCESS* process, int32_t controller) {
  if ((process = menu_process_local::Resolve(process))) process->event_controller = controller;
}

void VelkoMenu_SetIntroRestart(MENU_PROCESS* process, int32_t word) {
  if ((process = menu_process_local::Resolve(process))) process->intro_restart = word;
}

void VelkoMenu_SetProcessDialog(MENU_PROCESS* process, void* request) {
  if ((process = menu_process_local::Resolve(process))) process->dialog = request;
}

namespace menu_process_local {

// The setters and getters below go through this top instance; without one they change nothing or
// return a default.
MENU_INSTANCE* Instance(MENU_PROCESS* process) {
  process = Resolve(process);
  return process ? TopInstance(process) : nullptr;
}
MENU_LEGEND_ENTRY* Legend(MENU_PROCESS* process, int32_t entry) {
  MENU_INSTANCE* instance = Instance(process);
  if (!instance || entry < 0 || entry >= MENU_LEGEND_ENTRIES) return nullptr;
  return &instance->legend[entry];
}
void SetFlag(MENU_PROCESS* process, uint32_t bit, bool on) {
  if (MENU_INSTANCE* instance = Instance(process)) instance->flags = on ? (instance->flags | bit) : (instance->flags & ~bit);
}
int32_t TestFlag(MENU_PROCESS* process, uint32_t bit) {
  const MENU_INSTANCE* instance = Instance(process);
  return instance && (instance->flags & bit) ? 1 : 0;
}

}  // namespace menu_process_local

// A null callback makes the value itself the text. It is stored in the instance, so after a plain
// push over the menu it has to be set again when the menu returns.
void VelkoMenu_SetLegendCallback(MENU_PROCESS* process, MENU_SLOT_TEXT_FN callback, uint32_t value) {
  if (MENU_INSTANCE* instance = menu_process_local::Instance(process)) {
    instance->help.callback = callback;
    instance->help.value = value;
  }
}

void VelkoMenu_SetLegendText(MENU_PROCESS* process, uint32_t text) { VelkoMenu_SetLegendCallback(process, nullptr, text); }

void VelkoMenu_ResetLegend(MENU_PROCESS* process) {
  // The same state a fresh instance starts with; the help text is left as it is.
  if (MENU_INSTANCE* instance = menu_process_local::Instance(process))
    for (MENU_LEGEND_ENTRY& entry : instance->legend) entry = {nullptr, 0, 1};
}

void VelkoMenu_SetButtonLegend(MENU_PROCESS* process, int32_t entry, uint32_t text) {
  VelkoMenu_SetButtonLegendCallback(process, entry, nullptr, text);
}

void VelkoMenu_SetButtonLegendCallback(MENU_PROCESS* process, int32_t entry, MENU_SLOT_TEXT_FN callback,
                                       uint32_t value) {
  if (MENU_LEGEND_ENTRY* legend = menu_process_local::Legend(process, entry)) {
    legend->callback = callback;
    legend->value = value;
  }
}

int32_t VelkoMenu_IsButtonLegendShown(MENU_PROCESS* process, int32_t entry) {
  const MENU_LEGEND_ENTRY* legend = menu_process_local::Legend(process, entry);
  // Enabled is not enough: an entry with no callback and a text of 0 has nothing to show.
  return legend && (legend->callback || legend->value) && legend->enabled ? 1 : 0;
}

// The text is kept, so an entry can be hidden and shown again without being set anew.
void VelkoMenu_SetLegendEnabled(MENU_PROCESS* process, int32_t entry, int32_t enabled) {
  if (MENU_LEGEND_ENTRY* legend = menu_process_local::Legend(process, entry)) legend->enabled = enabled;
}

void VelkoMenu_SetMenuHookA(MENU_PROCESS* process, MENU_SLOT_TEXT_FN callback, uint32_t value) {
  if (MENU_INSTANCE* instance = menu_process_local::Instance(process)) {
    instance->hook_a.callback = callback;
    instance->hook_a.value = value;
  }
}

void VelkoMenu_SetMenuHookB(MENU_PROCESS* process, MENU_SLOT_TEXT_FN callback, uint32_t value) {
  if (MENU_INSTANCE* instance = menu_process_local::Instance(process)) {
    instance->hook_b.callback = callback;
    instance->hook_b.value = value;
  }
}

void VelkoMenu_SetHookAText(MENU_PROCESS* process, uint32_t value) { VelkoMenu_SetMenuHookA(process, nullptr, value); }
void VelkoMenu_SetHookBText(MENU_PROCESS* process, uint32_t value) { VelkoMenu_SetMenuHookB(process, nullptr, value); }

// The pointer leads into a pooled instance, so fetch it again after a stack change: the instance
// may by then serve another menu.
MENU_LEGEND_ENTRY* VelkoMenu_GetMenuHookA(MENU_PROCESS* process) {
  MENU_INSTANCE* instance = menu_process_local::Instance(process);
  return instance ? &instance->hook_a : nullptr;
}

MENU_LEGEND_ENTRY* VelkoMenu_GetMenuHookB(MENU_PROCESS* process) {
  MENU_INSTANCE* instance = menu_process_local::Instance(process);
  return instance ? &instance->hook_b : nullptr;
}

void* VelkoMenu_GetMenuScene(MENU_PROCESS* process) {
  const MENU_INSTANCE* instance = menu_process_local::Instance(process);
  return instance ? instance->scene : nullptr;
}

// Asks the definition and not the instance, through VelkoMenu_GetCurrentMenu, so a null process
// gives 0.
int32_t VelkoMenu_TestMenuFlag6(MENU_PROCESS* process) {
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  return menu && (menu->second_flags & MENU_FLAG2_SCREEN) ? 1 : 0;
}

void VelkoMenu_SetMenuStyle(MENU_PROCESS* process, int32_t style) {
  if (MENU_INSTANCE* instance = menu_process_local::Instance(process)) instance->style = style;
}

int32_t VelkoMenu_GetMenuStyle(MENU_PROCESS* process) {
  const MENU_INSTANCE* instance = menu_process_local::Instance(process);
  return instance ? instance->style : 0;
}

int32_t VelkoMenu_GetInstanceWord(MENU_PROCESS* process) {
  const MENU_INSTANCE* instance = menu_process_local::Instance(process);
  return instance ? instance->word : 0;
}

void VelkoMenu_SetInstanceWord(MENU_PROCESS* process, int32_t word) {
  if (MENU_INSTANCE* instance = menu_process_local::Instance(process)) instance->word = word;
}

int32_t VelkoMenu_IsTabbed(MENU_PROCESS* process) { return menu_process_local::TestFlag(process, MENU_INSTANCE_FLAG0); }
void VelkoMenu_SetTabbed(MENU_PROCESS* process) { menu_process_local::SetFlag(process, MENU_INSTANCE_FLAG0, true); }
void VelkoMenu_RequestTransitionFinish(MENU_PROCESS* process) {
  menu_process_local::SetFlag(process, MENU_INSTANCE_FINISH_TRANSITION, true);
}
void VelkoMenu_SetInputBlocked(MENU_PROCESS* process, int32_t on) {
  menu_process_local::SetFlag(process, MENU_INSTANCE_INPUT_BLOCKED, on != 0);
}
void VelkoMenu_ClearSceneVisible(MENU_PROCESS* process) {
  menu_process_local::SetFlag(process, MENU_INSTANCE_SCENE_VISIBLE, false);
}
int32_t VelkoMenu_IsOverlay(MENU_PROCESS* process) { return menu_process_local::TestFlag(process, MENU_INSTANCE_OVERLAY); }
// VelkoMenu_DispatchEvent sets this bit while it forwards an update or pulse, so the handlers of a
// menu under an overlay can tell here that they are covered.
int32_t VelkoMenu_IsMenuFlag6Set(MENU_PROCESS* process) {
  return menu_process_local::TestFlag(process, MENU_INSTANCE_COVERED);
}
void VelkoMenu_SetButton4Ignored(MENU_PROCESS* process, int32_t on) {
  menu_process_local::SetFlag(process, MENU_INSTANCE_BUTTON4_IGNORED, on != 0);
}
int32_t VelkoMenu_TestScreenFlag(MENU_PROCESS* process) {
  return menu_process_local::TestFlag(process, MENU_INSTANCE_SCREEN_FLAG);
}
void VelkoMenu_SetScreenFlag(MENU_PROCESS* process) {
  menu_process_local::SetFlag(process, MENU_INSTANCE_SCREEN_FLAG, true);
}

void VelkoMenu_SetMenuFlag0(MENU_PROCESS* process) { VelkoMenu_SetTabbed(process); }

void VelkoMenu_MarkDefaultItemParts(MENU_PROCESS*) {}
void VelkoMenu_HandleCommonEvent(MENU_PROCESS*) {}

// Stored in the process, so taking a new instance does not clear it.
void VelkoMenu_SetProcessFlag(MENU_PROCESS* process) {
  if ((process = menu_process_local::Resolve(process))) process->back_handled = 1;
}

void VelkoMenu_ResetAllSlotInputs() { menu_process_local::ClearInput(); }


int VelkoMenu_UserHasPointer(int32_t) { return 0; }
void VelkoMenu_SetPointer(int32_t, float, float) {}



// The record is reset first, so no old value survives an early return: without a list just the
// process, the menu and the return level are filled in.
void VelkoMenu_GetListContext(MENU_LIST_CONTEXT* record, MENU_PROCESS* process) {
  if (!record) return;
  *record = {};
  if (!process) process = VelkoMenu_GetMainProcess();
  if (!process) return;
  record->process = process;
  record->menu = VelkoMenu_GetCurrentMenu(process);
  record->return_depth = process->menu.return_depth;
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  MENU_LIST* list = top && top->list_count > 0 ? VelkoMenu_GetInstanceLists(process) : nullptr;
  if (!list) return;
  record->row_count = list->row_count;
  record->column_count = list->column_count;
  record->selected_row = list->selected_row;
  record->selected_column = list->selected_column;
  record->first_row = list->first_row;
  record->first_column = list->first_column;
  record->page_index = list->page_index;
  record->tab = list->tab;
  record->tab_count = list->tab_count;
  // The list holds the address of its page pointer; without one the page is null.
  record->page = list->page ? *list->page : nullptr;
  // Bit 14 alone, shifted down to 0 or 1: flags of 0x4000 give 1.
  record->sorted = (list->flags >> 14) & 1u;
}

namespace menu_hold_local {
// One flag shared by the processes, not one for each. The setter turns any nonzero value into 1.
int32_t g_hold = 0;
}  // namespace menu_hold_local

void VelkoMenu_SetHoldFlag(int32_t value) { menu_hold_local::g_hold = value ? 1 : 0; }
int32_t VelkoMenu_IsHoldSet() { return menu_hold_local::g_hold; }
