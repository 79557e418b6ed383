// Step sequences: a fixed list of menus and checks walked one after the
// other against a process, replacing the shown menu as it goes; and a few
// framework words screens keep.
#pragma once
#include <cstdint>

struct MENU_PROCESS;
struct MENU_DEFINITION;

// A step with neither menu nor function ends the array.
struct MENU_SEQUENCE_STEP {
  const MENU_DEFINITION* menu;
  int32_t (*function)(MENU_PROCESS* process);  // 1 ends the sequence, 0 goes on, others wait
  int32_t (*precondition)(MENU_PROCESS* process);  // 0 skips the step; null runs it
};

void VelkoMenu_StartSequence(MENU_PROCESS* process, const MENU_SEQUENCE_STEP* steps);
void VelkoMenu_RunSequence(MENU_PROCESS* process);
void VelkoMenu_CancelSequence(MENU_PROCESS* process);
void VelkoMenu_ResetSequence();
int32_t VelkoMenu_IsSequenceRunning();
void VelkoMenu_SwitchMenuEntry(MENU_PROCESS* process, const MENU_DEFINITION* menu);

// The top instance's word after its style word, and its scene-visible bit.
void VelkoMenu_SetMenuLayoutMode(MENU_PROCESS* process, int32_t word);
int32_t VelkoMenu_GetMenuLayoutMode(MENU_PROCESS* process);
void VelkoMenu_SetSceneVisible(MENU_PROCESS* process);

void VelkoMenu_SetCurrentScreen(void* screen);
void* VelkoMenu_GetCurrentScreen();
void VelkoMenu_SetGlobalWord(int32_t word);
int32_t VelkoMenu_GetGlobalWord();
void VelkoMenu_SetUiWord(int32_t word);
int32_t VelkoMenu_GetUiWord();
int32_t VelkoMenu_GetUiWord2();
