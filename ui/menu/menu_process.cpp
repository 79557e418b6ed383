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

void Send(MENU_PROCESS* process, const MENU_DEFINITION* menu, int32_t event) {
  if (!menu || !menu->events) return;
  for (const MENU_EVENT* entry = menu->events; entry->event != 0; ++entry)
    if (entry->event == event && entry->handler) entry->handler(process, event);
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
    if (root) {
      process->menu.stack[0] = root;
      process->menu.depth = 1;
      L::Send(process, root, MENU_EVENT_ENTER);
      L::Send(process, root, MENU_EVENT_ACTIVATE);
    }
    return process;
  }
  return nullptr;
}

void VelkoMenu_DestroyProcess(MENU_PROCESS* process) {
  namespace L = menu_process_local;
  for (int32_t i = 0; i < L::kProcessSlots; ++i) {
    if (!L::used[i] || &L::processes[i] != process) continue;
    for (int32_t d = process->menu.depth - 1; d >= 0; --d) L::Send(process, process->menu.stack[d], MENU_EVENT_EXIT);
    L::used[i] = 0;
  }
}

void VelkoMenu_SetProcessWord(MENU_PROCESS* process, int32_t value) {
  if (process) process->menu.word = value;
}

const MENU_DEFINITION* VelkoMenu_GetCurrentMenu(MENU_PROCESS* process) {
  if (!process || process->menu.depth <= 0) return nullptr;
  return process->menu.stack[process->menu.depth - 1];
}

void VelkoMenu_UpdateProcess(MENU_STATE* state, float seconds) {
  MENU_PROCESS* process = menu_process_local::Owner(state);
  if (!process) return;
  process->frame_seconds = seconds;
  if (state->depth > 0) menu_process_local::Send(process, state->stack[state->depth - 1], MENU_EVENT_UPDATE);
}

void VelkoMenu_DrawProcess(MENU_STATE* state) {
  MENU_PROCESS* process = menu_process_local::Owner(state);
  if (!process) return;
  for (int32_t d = 0; d < state->depth; ++d) menu_process_local::Send(process, state->stack[d], MENU_EVENT_DRAW);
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
