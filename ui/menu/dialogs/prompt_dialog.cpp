/*
 * Keeps one shared block of parameter words for prompts, while running a prompt returns 0 without
 * calling its callback.
 */
#include "ui/menu/dialogs/prompt_dialog.h"

namespace prompt_dialog_local {
uint32_t parameters[VELKOMENU_DIALOG_PARAMETERS] = {};
}  // namespace prompt_dialog_local

// No dialog can be shown before the framework's dialogs exist.
int32_t VelkoMenu_RunPromptDialog(uint32_t, int32_t (*)(float)) { return 0; }

void VelkoMenu_ClearDialogParameters() {
  for (uint32_t& p : prompt_dialog_local::parameters) p = 0;
}

void VelkoMenu_SetDialogParameter(int32_t index, uint32_t text) {
  // An index out of range is dropped here and reads as 0 in the getter, so the array is never
  // overrun.
  if (index >= 0 && index < VELKOMENU_DIALOG_PARAMETERS) prompt_dialog_local::parameters[index] = text;
}

uint32_t VelkoMenu_GetDialogParameter(int32_t index) {
  return index >= 0 && index < VELKOMENU_DIALOG_PARAMETERS ? prompt_dialog_local::parameters[index] : 0u;
}
