#include "ui/menu/menu_process.h"

#include <cstring>

#include "engine/input/controller_manager.h"
#include "render/display/display.h"

namespace menu_process_local {

constexpr int32_t kProcessSlots = 4;
MENU_PROCESS processes[kProcessSlots];
int32_t used[kProcessSlots] = {};

MENU_PROCESS* Owner(MENU_STATE* state) {
  for (int32_t i = 0; i < kProcessSlots; ++i)
    if (used[i] && &processes[i].menu == state) return &processes[i];
  return nullptr;
}

const MENU_DEFINITION* Top(const MENU_PROCESS* process) { return process->menu.stack[process->menu.depth]; }

// The level becomes the top with a fresh instance.
void TakeInstance(MENU_PROCESS* process) {
  process->menu.instance_flags[process->menu.depth] = MENU_INSTANCE_SCENE_VISIBLE;
}

// Every stack change would consume the controllers' pending presses here, so
// one press cannot act on two menus; the controller slots are the online
// layer's, above the UI, and no service hands their presses down yet.
void ClearInput() {}

void EnterTop(MENU_PROCESS* process) {
  TakeInstance(process);
  if (VelkoMenu_DispatchEvent(process, MENU_EVENT_ENTER)) VelkoMenu_DispatchEvent(process, MENU_EVENT_ACTIVATE);
}

void LeaveTop(MENU_PROCESS* process) {
  if (VelkoMenu_DispatchEvent(process, MENU_EVENT_DEACTIVATE)) VelkoMenu_DispatchEvent(process, MENU_EVENT_EXIT);
}

// Top first: the top menu is deactivated and exited, the covered ones only
// exited.
void ExitAll(MENU_PROCESS* process) {
  MENU_STATE& menu = process->menu;
  LeaveTop(process);
  for (int32_t level = menu.depth - 1; level >= 0; --level) {
    menu.depth = level;
    VelkoMenu_DispatchEvent(process, MENU_EVENT_EXIT);
  }
  menu.depth = 0;
}

void SwitchMenu(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  LeaveTop(process);
  process->menu.stack[process->menu.depth] = menu;
  ClearInput();
  EnterTop(process);
}

}  // namespace menu_process_local

MENU_PROCESS* VelkoMenu_CreateProcess(uint32_t kind_hash, const MENU_DEFINITION* root) {
  namespace L = menu_process_local;
  for (int32_t i = 0; i < L::kProcessSlots; ++i) {
    if (L::used[i]) continue;
    L::used[i] = 1;
    MENU_PROCESS* process = &L::processes[i];
    std::memset(process, 0, sizeof(*process));
    process->kind_hash = kind_hash;
    process->user_mask = 0x3FF;
    process->select_argument = -1;
    process->menu.stack[0] = root;
    L::EnterTop(process);
    return process;
  }
  return nullptr;
}

void VelkoMenu_DestroyProcess(MENU_PROCESS* process) {
  namespace L = menu_process_local;
  for (int32_t i = 0; i < L::kProcessSlots; ++i) {
    if (!L::used[i] || &L::processes[i] != process) continue;
    L::ExitAll(process);
    L::used[i] = 0;
  }
}

void VelkoMenu_SetProcessWord(MENU_PROCESS* process, int32_t value) {
  if (process) process->menu.word = value;
}

const MENU_DEFINITION* VelkoMenu_GetCurrentMenu(MENU_PROCESS* process) {
  return process ? menu_process_local::Top(process) : nullptr;
}

int VelkoMenu_DispatchEvent(MENU_PROCESS* process, int32_t event) {
  namespace L = menu_process_local;
  if (!process) return 0;
  const MENU_DEFINITION* menu = L::Top(process);
  if (!menu) return 0;
  const int32_t depth = process->menu.depth;
  auto still_on_top = [&] { return process->menu.depth == depth && L::Top(process) == menu; };
  if (menu->events) {
    for (const MENU_EVENT* entry = menu->events; entry->event != 0; ++entry) {
      if (entry->event != event || !entry->handler) continue;
      entry->handler(process);
      if (!still_on_top()) return 0;
    }
  }
  if (menu->catch_all) menu->catch_all(process, event);
  return still_on_top();
}

void VelkoMenu_PushMenu(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  namespace L = menu_process_local;
  if (!process || process->menu.depth >= MENU_STACK_DEPTH - 1) return;
  VelkoMenu_DispatchEvent(process, MENU_EVENT_DEACTIVATE);
  process->menu.stack[++process->menu.depth] = menu;
  L::ClearInput();
  L::EnterTop(process);
}

void VelkoMenu_PopMenu(MENU_PROCESS* process) {
  namespace L = menu_process_local;
  if (!process || process->menu.depth <= 0) return;
  L::LeaveTop(process);
  MENU_STATE& state = process->menu;
  state.stack[state.depth--] = nullptr;
  L::ClearInput();
  L::TakeInstance(process);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_ACTIVATE);
  if (state.return_depth > state.depth) state.return_depth = state.depth;
}

void VelkoMenu_PopToMenu(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  if (!process) return;
  while (process->menu.depth > 0 && menu_process_local::Top(process) != menu) VelkoMenu_PopMenu(process);
}

void VelkoMenu_ResetStack(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  namespace L = menu_process_local;
  if (!process) return;
  L::ExitAll(process);
  L::ClearInput();
  MENU_STATE& state = process->menu;
  for (const MENU_DEFINITION*& level : state.stack) level = nullptr;
  state.depth = 0;
  state.return_depth = 0;
  state.stack[0] = menu;
  L::EnterTop(process);
}

void VelkoMenu_ReturnAndSwitch(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  if (!process) return;
  VelkoMenu_PopToMenu(process, process->menu.stack[process->menu.return_depth]);
  menu_process_local::SwitchMenu(process, menu);
}

void VelkoMenu_SetReturnDepth(MENU_PROCESS* process, int32_t level) {
  if (!process) return;
  if (level < 0) level = 0;
  process->menu.return_depth = level < process->menu.depth ? level : process->menu.depth;
}

int VelkoMenu_IsMenuOnStack(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  if (!process || !menu) return 0;
  for (int32_t level = 0; level <= process->menu.depth; ++level)
    if (process->menu.stack[level] == menu) return 1;
  return 0;
}

void VelkoMenu_StandardScreenHook(MENU_PROCESS*, int32_t) {}

void VelkoMenu_SetMenuFlag0(MENU_PROCESS* process) {
  if (process) process->menu.instance_flags[process->menu.depth] |= MENU_INSTANCE_FLAG0;
}

void VelkoMenu_MarkDefaultItemParts(MENU_PROCESS*) {}
void VelkoMenu_HandleCommonEvent(MENU_PROCESS*) {}

void VelkoMenu_SetProcessFlag(MENU_PROCESS* process) {
  if (process) process->back_handled = 1;
}

int32_t VelkoMenu_GetSelectArgument(MENU_PROCESS* process) { return process ? process->select_argument : -1; }

void VelkoMenu_ResetAllSlotInputs() {}

MENU_LIST* VelkoMenu_GetFocusedList(MENU_PROCESS*) { return nullptr; }
void VelkoMenu_SelectListRow(MENU_LIST*, int32_t) {}
int32_t VelkoMenu_GetListSelection(const MENU_LIST*) { return -1; }

void VelkoMenu_UpdateProcess(MENU_STATE* state, float seconds) {
  MENU_PROCESS* process = menu_process_local::Owner(state);
  if (!process) return;
  process->frame_seconds = seconds;
  VelkoMenu_DispatchEvent(process, MENU_EVENT_UPDATE);
}

// A menu covered by a plain push has given up its instance and is not drawn.
void VelkoMenu_DrawProcess(MENU_STATE* state) {
  MENU_PROCESS* process = menu_process_local::Owner(state);
  if (process) VelkoMenu_DispatchEvent(process, MENU_EVENT_DRAW);
}

void VelkoMenu_UpdateUiScenes(float) {}

// Outside a match: the match frame asks for the poll itself once it exists.
void VelkoMenu_AllowControllerUpdate() { Controller_RequestPoll(); }

void VelkoMenu_DrawUserCursors() {}
int VelkoMenu_UserHasPointer(int32_t) { return 0; }
void VelkoMenu_SetPointer(int32_t, float, float) {}

int VelkoMenu_IsWideDisplay() { return Gfx_GetDisplaySettings()->wide; }

void VelkoMenu_SetupUiView(GFX_VIEW*) {}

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

void KZUICOMM::Update() {}
