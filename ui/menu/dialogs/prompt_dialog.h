// The modal dialogs the controller prompts open: a text, up to eight
// parameters (text ids) and a per-frame callback that is given the frame
// time and returns 0 to close. Until the menu framework's dialogs exist no
// dialog can be shown: the run returns 0 at once and the callback never
// runs. The parameter block is kept for real. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t VELKOMENU_DIALOG_PARAMETERS = 8;

// 1 when the dialog was shown and has closed; 0 when it could not be shown.
int32_t VelkoMenu_RunPromptDialog(uint32_t text, int32_t (*callback)(float seconds));
void VelkoMenu_ClearDialogParameters();
// Index 0..7; others are ignored.
void VelkoMenu_SetDialogParameter(int32_t index, uint32_t text);
uint32_t VelkoMenu_GetDialogParameter(int32_t index);  // 0 outside 0..7
