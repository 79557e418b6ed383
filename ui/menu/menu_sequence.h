// Step sequences: a fixed list of menus and checks walked one after the
// other against a process, replacing the shown menu as it goes; and a few
// framework words screens keep.
#pragma once
#include <cstdint>

struct MENU_PROCESS;
struct MENU_DEFINITION;
struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_NODE;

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

// The text kind-0 autosave dialogs show as their second line (0 none).
void VelkoMenu_SetAutosaveCustomText(uint32_t text);
uint32_t VelkoMenu_GetAutosaveCustomText();

// A dialog's outcome: result, answering controller, cancelled and
// has-buttons flags and its tasks' {state, id} pairs. A fresh record holds
// result -1, controller -1, flags 0 and pairs {2, -1}.
struct MENU_DIALOG_OUTCOME {
  int32_t result;
  int32_t controller;
  int32_t cancelled;
  int32_t has_buttons;
  int32_t tasks[10][2];
};
// The cancelled flag; 1 for no record.
int32_t VelkoMenu_IsOutcomeCancelled(const MENU_DIALOG_OUTCOME* outcome);
// A record that is not cancelled, has buttons and an answering controller.
int32_t VelkoMenu_IsOutcomeAnswered(const MENU_DIALOG_OUTCOME* outcome);
void VelkoMenu_ResetOutcomePair(int32_t* pair);

// Whether a menu answers the pointer events (31, 32, 33) with a handler
// that carries an argument.
int32_t VelkoMenu_MenuHandlesPointer(const MENU_DEFINITION* menu);
// The first node of the scene whose name is the wide name (nodes keep their
// names as hashes of the name); null when none.
GFX_SCENE_NODE* VelkoMenu_FindSceneNodeByName(GFX_SCENE_INSTANCE* scene, const char16_t* name);
// Once a frame from the application's update: outside a match, or while the
// match frame update runs, the controller system is asked to refresh.
void VelkoMenu_FrameHook();
