#include "ui/menu/menu_process.h"

#include <cstring>

#include "engine/input/controller_manager.h"
#include "render/display/display.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_sounds.h"
#include "ui/menu/wait_conditions.h"

namespace menu_process_local {

MENU_PROCESS processes[MENU_PROCESS_SLOTS];
int32_t next_id = 1;
MENU_INPUT_SERVICES input{};

// Last in, first out: taking returns pool[taken]; releasing stores back at
// pool[taken - 1].
MENU_INSTANCE instance_storage[MENU_INSTANCE_POOL];
MENU_INSTANCE* pool[MENU_INSTANCE_POOL];
int32_t taken = 0;
bool pool_filled = false;

void FillPool() {
  if (pool_filled) return;
  for (int32_t i = 0; i < MENU_INSTANCE_POOL; ++i) pool[i] = &instance_storage[i];
  pool_filled = true;
}

bool Live(const MENU_PROCESS* process) { return process && process->id > 0 && process->tag == MENU_PROCESS_TAG_LIVE; }

MENU_PROCESS* Owner(MENU_STATE* state) {
  for (MENU_PROCESS& process : processes)
    if (Live(&process) && &process.menu == state) return &process;
  return nullptr;
}

const MENU_DEFINITION* Top(const MENU_PROCESS* process) { return process->menu.stack[process->menu.depth]; }
MENU_INSTANCE* TopInstance(MENU_PROCESS* process) { return process->menu.instances[process->menu.depth]; }

bool TopIsOverlay(MENU_PROCESS* process) {
  const MENU_INSTANCE* instance = TopInstance(process);
  return instance && (instance->flags & MENU_INSTANCE_OVERLAY);
}

void Initialise(MENU_INSTANCE* instance) {
  const uint32_t kept = instance->flags & ~0x1FFu;
  *instance = MENU_INSTANCE{};
  instance->flags = kept | MENU_INSTANCE_SCENE_VISIBLE;
  for (MENU_LEGEND_ENTRY& entry : instance->legend) entry = {nullptr, 0, 1};
  instance->previous_cursor = 8;
  instance->cursor = 8;
}

bool PoolHasRoom() {
  FillPool();
  return taken < MENU_INSTANCE_POOL;
}

// The level gains a fresh instance; callers check the pool first.
void TakeInstance(MENU_PROCESS* process, int32_t level) {
  FillPool();
  MENU_INSTANCE* instance = pool[taken++];
  Initialise(instance);
  process->menu.instances[level] = instance;
}

void ReleaseLevel(MENU_PROCESS* process, int32_t level) {
  MENU_INSTANCE*& instance = process->menu.instances[level];
  if (!instance) return;
  pool[--taken] = instance;
  instance = nullptr;
}

// So that the press which changed the stack cannot act on the next menu.
void ClearInput() {
  if (!input.consume_all) return;
  for (int32_t slot = 0; slot < MENU_USER_SLOTS; ++slot) input.consume_all(slot);
}

void Changed(MENU_PROCESS* process) { process->menu.stack_changed = 1; }

void EnterTop(MENU_PROCESS* process) {
  if (VelkoMenu_DispatchEvent(process, MENU_EVENT_ENTER)) VelkoMenu_DispatchEvent(process, MENU_EVENT_ACTIVATE);
}

// The current level leaves the stack: with an instance it is deactivated
// first and gives the instance back.
void LeaveLevel(MENU_PROCESS* process, int32_t level) {
  MENU_STATE& menu = process->menu;
  menu.depth = level;
  if (menu.instances[level]) {
    if (VelkoMenu_DispatchEvent(process, MENU_EVENT_DEACTIVATE)) VelkoMenu_DispatchEvent(process, MENU_EVENT_EXIT);
    ReleaseLevel(process, level);
  } else {
    VelkoMenu_DispatchEvent(process, MENU_EVENT_EXIT);
  }
}

void PopOverlays(MENU_PROCESS* process) {
  while (process->menu.depth > 0 && TopIsOverlay(process)) VelkoMenu_PopMenu(process);
  if (process->menu.depth == 0 && process->menu.instances[0])
    process->menu.instances[0]->flags &= ~MENU_INSTANCE_OVERLAY;
}

// Top first, down to the root; afterwards nothing is on the stack.
void UnwindAll(MENU_PROCESS* process) {
  for (int32_t level = process->menu.depth; level >= 0; --level) LeaveLevel(process, level);
  for (int32_t level = 0; level < MENU_STACK_DEPTH; ++level) {
    ReleaseLevel(process, level);
    process->menu.stack[level] = nullptr;
  }
  process->menu.depth = 0;
}

void ClampReturnDepth(MENU_STATE& menu) {
  if (menu.return_depth > menu.depth) menu.return_depth = menu.depth < 0 ? 0 : menu.depth;
}

}  // namespace menu_process_local

void VelkoMenu_SetInputServices(const MENU_INPUT_SERVICES* services) {
  menu_process_local::input = services ? *services : MENU_INPUT_SERVICES{};
}

const MENU_INPUT_SERVICES* VelkoMenu_GetInputServices() { return &menu_process_local::input; }

MENU_PROCESS* VelkoMenu_CreateProcess(uint32_t kind_hash, const MENU_DEFINITION* root) {
  namespace L = menu_process_local;
  for (MENU_PROCESS& slot : L::processes) {
    if (slot.id > 0) continue;
    if (!L::PoolHasRoom()) return nullptr;
    MENU_PROCESS* process = &slot;
    std::memset(process, 0, sizeof(*process));
    process->tag = MENU_PROCESS_TAG_LIVE;
    process->id = L::next_id++;
    process->kind_hash = kind_hash;
    process->user_mask = 0x3FF;
    process->select_argument = -1;
    process->event_mask = ~0ull;
    process->pointer_controller = -1;
    process->pointer_lock = -1;
    process->menu.stack[0] = root;
    L::TakeInstance(process, 0);
    L::EnterTop(process);
    return process;
  }
  return nullptr;
}

void VelkoMenu_DestroyProcess(MENU_PROCESS* process) {
  namespace L = menu_process_local;
  if (!L::Live(process)) return;
  L::UnwindAll(process);
  std::memset(process, 0, sizeof(*process));
  process->tag = MENU_PROCESS_TAG_FREED;
  process->id = -1;
}

MENU_PROCESS* VelkoMenu_FindProcess(int32_t id) {
  if (id <= 0) return nullptr;
  for (MENU_PROCESS& process : menu_process_local::processes)
    if (process.id == id && menu_process_local::Live(&process)) return &process;
  return nullptr;
}

int32_t VelkoMenu_GetProcessId(const MENU_PROCESS* process) { return process ? process->id : -1; }

int32_t VelkoMenu_CountTakenInstances() { return menu_process_local::taken; }

void VelkoMenu_SetProcessWord(MENU_PROCESS* process, int32_t value) {
  if (process) process->menu.word = value;
}

const MENU_DEFINITION* VelkoMenu_GetCurrentMenu(MENU_PROCESS* process) {
  return process ? menu_process_local::Top(process) : nullptr;
}

int VelkoMenu_DispatchEvent(MENU_PROCESS* process, int32_t event) {
  namespace L = menu_process_local;
  if (!process) return 0;
  if (event >= 0 && event < 64 && !(process->event_mask & (1ull << event))) return 1;
  const int32_t saved_event = process->current_event;
  process->current_event = event;
  const MENU_DEFINITION* menu = L::Top(process);
  if (!menu) {
    process->current_event = saved_event;
    return 0;
  }
  MENU_STATE& state = process->menu;
  MENU_INSTANCE* top = L::TopInstance(process);
  if (top && (top->flags & MENU_INSTANCE_OVERLAY) && (event == MENU_EVENT_UPDATE || event == MENU_EVENT_SCREEN_PULSE) &&
      state.depth > 0) {
    const int32_t depth = state.depth;
    state.depth = depth - 1;
    MENU_INSTANCE* below = state.instances[state.depth];
    uint32_t blocked = 0;
    if (below) {
      below->flags |= MENU_INSTANCE_COVERED;
      blocked = below->flags & MENU_INSTANCE_INPUT_BLOCKED;
      below->flags |= MENU_INSTANCE_INPUT_BLOCKED;
    }
    VelkoMenu_DispatchEvent(process, event);
    if (below) below->flags = (below->flags & ~(MENU_INSTANCE_COVERED | MENU_INSTANCE_INPUT_BLOCKED)) | blocked;
    state.depth = depth;
  }
  const int32_t depth = state.depth;
  auto still_on_top = [&] { return state.depth == depth && L::Top(process) == menu; };
  if (menu->events) {
    for (const MENU_EVENT* entry = menu->events; entry->event != 0; ++entry) {
      if (entry->event != event || !entry->handler) continue;
      entry->handler(process);
      if (!still_on_top()) {
        process->current_event = saved_event;
        return 0;
      }
    }
  }
  if (menu->catch_all) menu->catch_all(process, event);
  process->current_event = saved_event;
  return still_on_top();
}

int32_t VelkoMenu_SendSelect(MENU_PROCESS* process, const MENU_DEFINITION* menu, int32_t controller) {
  if (!process || !menu || !menu->select) return 0;
  process->select_argument = controller;
  return VelkoMenu_DispatchEvent(process, MENU_EVENT_SELECT) ? 0 : 1;
}

int32_t VelkoMenu_ResendSelect(MENU_PROCESS* process) {
  if (!process) return 0;
  return VelkoMenu_SendSelect(process, menu_process_local::Top(process), process->select_argument);
}

void VelkoMenu_PushMenu(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  namespace L = menu_process_local;
  if (!process || process->menu.depth >= MENU_STACK_DEPTH - 1) return;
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

void VelkoMenu_PushOverlay(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  namespace L = menu_process_local;
  if (!process || process->menu.depth >= MENU_STACK_DEPTH - 1 || !L::PoolHasRoom()) return;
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
  if (MENU_INSTANCE* top = L::TopInstance(process)) top->flags |= MENU_INSTANCE_OVERLAY;
  if (entered) VelkoMenu_DispatchEvent(process, MENU_EVENT_ACTIVATE);
  L::Changed(process);
}

void VelkoMenu_SwitchMenu(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  namespace L = menu_process_local;
  if (!process) return;
  if (L::TopIsOverlay(process) && process->menu.depth > 0) {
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

void VelkoMenu_PopMenu(MENU_PROCESS* process) {
  namespace L = menu_process_local;
  if (!process || process->menu.depth <= 0) return;
  MENU_STATE& state = process->menu;
  const bool overlay = L::TopIsOverlay(process);
  const int32_t event = process->current_event;
  const int deactivated = VelkoMenu_DispatchEvent(process, MENU_EVENT_DEACTIVATE);
  if (MENU_INSTANCE* top = L::TopInstance(process)) top->flags &= ~MENU_INSTANCE_OVERLAY;
  if (deactivated) VelkoMenu_DispatchEvent(process, MENU_EVENT_EXIT);
  L::ReleaseLevel(process, state.depth);
  state.stack[state.depth] = nullptr;
  --state.depth;
  L::ClearInput();
  if (!overlay) {
    if (!L::TopInstance(process)) L::TakeInstance(process, state.depth);
    VelkoMenu_DispatchEvent(process, MENU_EVENT_ACTIVATE);
  } else if (event != MENU_EVENT_COVERED) {
    VelkoMenu_DispatchEvent(process, MENU_EVENT_UNCOVERED);
  }
  L::ClampReturnDepth(state);
  L::Changed(process);
}

void VelkoMenu_ClearStackBelow(MENU_PROCESS* process) {
  namespace L = menu_process_local;
  if (!process) return;
  L::PopOverlays(process);
  MENU_STATE& state = process->menu;
  const int32_t top = state.depth;
  if (top == 0) return;
  MENU_INSTANCE* kept = state.instances[top];
  for (int32_t level = top - 1; level >= 0; --level) L::LeaveLevel(process, level);
  for (int32_t level = 0; level + top < MENU_STACK_DEPTH; ++level) {
    state.stack[level] = state.stack[level + top];
    state.instances[level] = state.instances[level + top];
  }
  for (int32_t level = MENU_STACK_DEPTH - top; level < MENU_STACK_DEPTH; ++level) {
    state.stack[level] = nullptr;
    state.instances[level] = nullptr;
  }
  state.instances[0] = kept;
  state.depth = 0;
  L::ClearInput();
  L::ClampReturnDepth(state);
  L::Changed(process);
}

void VelkoMenu_PopToMenu(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  if (!process) return;
  while (process->menu.depth > 0 && menu_process_local::Top(process) != menu) VelkoMenu_PopMenu(process);
}

void VelkoMenu_PopToReturnMenu(MENU_PROCESS* process) {
  if (process) VelkoMenu_PopToMenu(process, process->menu.stack[process->menu.return_depth]);
}

void VelkoMenu_ResetStack(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  namespace L = menu_process_local;
  if (!process) return;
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

void VelkoMenu_ReturnAndSwitch(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  if (!process) return;
  VelkoMenu_PopToReturnMenu(process);
  VelkoMenu_SwitchMenu(process, menu);
}

void VelkoMenu_SetReturnDepth(MENU_PROCESS* process, int32_t level) {
  if (!process) return;
  if (level < 0) level = 0;
  process->menu.return_depth = level < process->menu.depth ? level : process->menu.depth;
}

const MENU_DEFINITION* VelkoMenu_GetReturnMenu(MENU_PROCESS* process) {
  return process ? process->menu.stack[process->menu.return_depth] : nullptr;
}

int VelkoMenu_IsMenuOnStack(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  if (!process || !menu) return 0;
  for (int32_t level = 0; level <= process->menu.depth; ++level)
    if (process->menu.stack[level] == menu) return 1;
  return 0;
}

MENU_INSTANCE* VelkoMenu_GetMenuInstance(MENU_PROCESS* process, int32_t offset) {
  if (!process) return nullptr;
  const int32_t level = process->menu.depth + offset;
  if (level < 0 || level > process->menu.depth) return nullptr;
  return process->menu.instances[level];
}

void VelkoMenu_SetEventMask(MENU_PROCESS* process, uint64_t mask) {
  if (process) process->event_mask = mask;
}

void VelkoMenu_SetOpaque(MENU_PROCESS* process, int32_t word) {
  if (process) process->menu.opaque[process->menu.depth] = word;
}

int32_t VelkoMenu_IsOpaque(MENU_PROCESS* process) { return process ? process->menu.opaque[process->menu.depth] : 0; }

int32_t VelkoMenu_GetEventController(MENU_PROCESS* process) { return process ? process->select_argument : -1; }

void VelkoMenu_SetEventController(MENU_PROCESS* process, int32_t controller) {
  if (process) process->select_argument = controller;
}

void VelkoMenu_SetIntroRestart(MENU_PROCESS* process, int32_t word) {
  if (process) process->intro_restart = word;
}

namespace menu_process_local {

MENU_INSTANCE* Instance(MENU_PROCESS* process) { return process ? TopInstance(process) : nullptr; }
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

void VelkoMenu_SetLegendCallback(MENU_PROCESS* process, void (*callback)(MENU_PROCESS*, int32_t), uint32_t value) {
  if (MENU_INSTANCE* instance = menu_process_local::Instance(process)) {
    instance->help.callback = callback;
    instance->help.value = value;
  }
}

void VelkoMenu_SetLegendText(MENU_PROCESS* process, uint32_t text) { VelkoMenu_SetLegendCallback(process, nullptr, text); }

void VelkoMenu_ResetLegend(MENU_PROCESS* process) {
  if (MENU_INSTANCE* instance = menu_process_local::Instance(process))
    for (MENU_LEGEND_ENTRY& entry : instance->legend) entry = {nullptr, 0, 1};
}

void VelkoMenu_SetButtonLegend(MENU_PROCESS* process, int32_t entry, uint32_t text) {
  VelkoMenu_SetButtonLegendCallback(process, entry, nullptr, text);
}

void VelkoMenu_SetButtonLegendCallback(MENU_PROCESS* process, int32_t entry, void (*callback)(MENU_PROCESS*, int32_t),
                                       uint32_t value) {
  if (MENU_LEGEND_ENTRY* legend = menu_process_local::Legend(process, entry)) {
    legend->callback = callback;
    legend->value = value;
  }
}

int32_t VelkoMenu_IsButtonLegendShown(MENU_PROCESS* process, int32_t entry) {
  const MENU_LEGEND_ENTRY* legend = menu_process_local::Legend(process, entry);
  return legend && (legend->callback || legend->value) && legend->enabled ? 1 : 0;
}

void VelkoMenu_SetLegendEnabled(MENU_PROCESS* process, int32_t entry, int32_t enabled) {
  if (MENU_LEGEND_ENTRY* legend = menu_process_local::Legend(process, entry)) legend->enabled = enabled;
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

// A screen reads its input once a frame, from its update.
void VelkoMenu_StandardScreenHook(MENU_PROCESS* process, int32_t event) {
  if ((event < MENU_EVENT_BUTTON_22 || event > MENU_EVENT_SELECT) && event != MENU_EVENT_BEFORE_SELECT)
    VelkoMenu_NoteEventSound(process, event);
  if (event == MENU_EVENT_UPDATE) VelkoMenu_PumpInput(process);
  else if (event == MENU_EVENT_SELECT) VelkoMenu_HandleSelect(process);
}

void VelkoMenu_SetMenuFlag0(MENU_PROCESS* process) { VelkoMenu_SetTabbed(process); }

void VelkoMenu_MarkDefaultItemParts(MENU_PROCESS*) {}
void VelkoMenu_HandleCommonEvent(MENU_PROCESS*) {}

void VelkoMenu_SetProcessFlag(MENU_PROCESS* process) {
  if (process) process->back_handled = 1;
}

void VelkoMenu_ResetAllSlotInputs() { menu_process_local::ClearInput(); }

MENU_LIST* VelkoMenu_GetFocusedList(MENU_PROCESS*) { return nullptr; }
void VelkoMenu_SelectListRow(MENU_LIST*, int32_t) {}
int32_t VelkoMenu_GetListSelection(const MENU_LIST*) { return -1; }

// A stack that changes on every update would repeat for ever: at most one
// repeat per stack level a frame, the rest waits for the next frame.
void VelkoMenu_UpdateProcess(MENU_STATE* state, float seconds) {
  MENU_PROCESS* process = menu_process_local::Owner(state);
  if (!process) return;
  process->frame_seconds = seconds;
  VelkoMenu_PollWaitConditions();
  for (int32_t pass = 0; pass < MENU_STACK_DEPTH; ++pass) {
    process->menu.stack_changed = 0;
    VelkoMenu_DispatchEvent(process, MENU_EVENT_UPDATE);
    if (!process->menu.stack_changed) break;
  }
}

namespace menu_process_local {

// A pile of overlays draws bottom-up; a menu covered by a plain push has
// given up its instance and is not drawn.
void DrawStack(MENU_PROCESS* process) {
  MENU_STATE& state = process->menu;
  if (!state.opaque[state.depth] && TopIsOverlay(process) && state.depth > 0) {
    const int32_t depth = state.depth;
    state.depth = depth - 1;
    MENU_INSTANCE* below = state.instances[state.depth];
    if (below) below->flags |= MENU_INSTANCE_COVERED;
    DrawStack(process);
    if (below) below->flags &= ~MENU_INSTANCE_COVERED;
    state.depth = depth;
  }
  VelkoMenu_DispatchEvent(process, MENU_EVENT_PRE_DRAW);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_DRAW);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_POST_DRAW);
}

}  // namespace menu_process_local

void VelkoMenu_DrawProcess(MENU_STATE* state) {
  if (MENU_PROCESS* process = menu_process_local::Owner(state)) menu_process_local::DrawStack(process);
}


// Outside a match: the match frame asks for the poll itself once it exists.
void VelkoMenu_AllowControllerUpdate() { Controller_RequestPoll(); }

void VelkoMenu_DrawUserCursors() {}
int VelkoMenu_UserHasPointer(int32_t) { return 0; }
void VelkoMenu_SetPointer(int32_t, float, float) {}

void VelkoMenu_InitDialogRequest(MENU_DIALOG_REQUEST* request) {
  if (request) *request = {1, 0};
}

// No dialog screens exist yet, so nothing can be shown.
int VelkoMenu_OpenDialog(MENU_DIALOG_REQUEST* request, uint32_t, int (*)(int32_t), int32_t) {
  if (request) request->open = 0;
  return 0;
}

void VelkoMenu_FreeDialogRequest(MENU_DIALOG_REQUEST* request) {
  if (request) *request = {0, 0};
}

