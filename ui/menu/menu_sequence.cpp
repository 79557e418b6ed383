#include "ui/menu/menu_sequence.h"

#include "ui/menu/menu_process.h"

namespace menu_sequence_local {

const MENU_SEQUENCE_STEP* current = nullptr;
int32_t pushed = 0;
void* screen = nullptr;
int32_t global_word = 0;
int32_t ui_word = 0;
int32_t ui_word2 = 0;

void End(MENU_PROCESS* process) {
  if (pushed) VelkoMenu_PopMenu(process);
  current = nullptr;
  pushed = 0;
}

}  // namespace menu_sequence_local

void VelkoMenu_StartSequence(MENU_PROCESS* process, const MENU_SEQUENCE_STEP* steps) {
  menu_sequence_local::current = steps;
  menu_sequence_local::pushed = 0;
  VelkoMenu_RunSequence(process);
}

void VelkoMenu_RunSequence(MENU_PROCESS* process) {
  namespace L = menu_sequence_local;
  if (!process) return;
  while (const MENU_SEQUENCE_STEP* step = L::current) {
    if (!step->menu && !step->function) {
      const int32_t controller = VelkoMenu_GetEventController(process);
      const MENU_INPUT_SERVICES* input = VelkoMenu_GetInputServices();
      if (controller >= 0 && controller < MENU_USER_SLOTS && input->consume_all) input->consume_all(controller);
      L::End(process);
      return;
    }
    const bool runs = !step->precondition || step->precondition(process);
    if (!runs) {
      L::current = step + 1;
      continue;
    }
    if (step->function) {
      const int32_t result = step->function(process);
      // The function may have ended or replaced the sequence itself.
      if (L::current != step) return;
      if (result == 1) {
        L::End(process);
        return;
      }
      L::current = step + 1;
      if (result != 0) return;
      continue;
    }
    L::current = step + 1;
    if (!L::pushed) {
      L::pushed = 1;
      VelkoMenu_PushMenu(process, step->menu);
    } else {
      VelkoMenu_SwitchMenu(process, step->menu);
    }
    return;
  }
}

void VelkoMenu_CancelSequence(MENU_PROCESS* process) {
  if (process && menu_sequence_local::pushed) VelkoMenu_PopMenu(process);
  VelkoMenu_ResetSequence();
}

void VelkoMenu_ResetSequence() {
  menu_sequence_local::current = nullptr;
  menu_sequence_local::pushed = 0;
}

int32_t VelkoMenu_IsSequenceRunning() { return menu_sequence_local::current ? 1 : 0; }

void VelkoMenu_SwitchMenuEntry(MENU_PROCESS* process, const MENU_DEFINITION* menu) { VelkoMenu_SwitchMenu(process, menu); }

void VelkoMenu_SetMenuLayoutMode(MENU_PROCESS* process, int32_t word) {
  if (MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0)) top->style_word = word;
}

int32_t VelkoMenu_GetMenuLayoutMode(MENU_PROCESS* process) {
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  return top ? top->style_word : 0;
}

void VelkoMenu_SetSceneVisible(MENU_PROCESS* process) {
  if (MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0)) top->flags |= MENU_INSTANCE_SCENE_VISIBLE;
}

void VelkoMenu_SetCurrentScreen(void* screen) { menu_sequence_local::screen = screen; }
void* VelkoMenu_GetCurrentScreen() { return menu_sequence_local::screen; }
void VelkoMenu_SetGlobalWord(int32_t word) { menu_sequence_local::global_word = word; }
int32_t VelkoMenu_GetGlobalWord() { return menu_sequence_local::global_word; }
void VelkoMenu_SetUiWord(int32_t word) { menu_sequence_local::ui_word = word; }
int32_t VelkoMenu_GetUiWord() { return menu_sequence_local::ui_word; }
int32_t VelkoMenu_GetUiWord2() { return menu_sequence_local::ui_word2; }
