// The catch-all hooks that give each menu its kind (standard, list, option,
// list-and-option and pointer screens), the activation work every hook runs,
// select handling and the legend overview. Everything they keep lives in the
// top instance; list, option-row, scene and pointer-screen work goes through
// MENU_PROCESS_SERVICES.
#pragma once
#include <cstdint>

struct MENU_PROCESS;
struct MENU_DEFINITION;

void VelkoMenu_StandardScreenHook(MENU_PROCESS* process, int32_t event);
void VelkoMenu_ListScreenHook(MENU_PROCESS* process, int32_t event);
void VelkoMenu_OptionScreenHook(MENU_PROCESS* process, int32_t event);
void VelkoMenu_ListOptionScreenHook(MENU_PROCESS* process, int32_t event);
void VelkoMenu_PointerScreenHook(MENU_PROCESS* process, int32_t event);
// The cascade menus' hook (screen/menu_cascade.h): levels, moves, back and
// the transition's steps.
void VelkoMenu_CascadeScreenHook(MENU_PROCESS* process, int32_t event);

// The activation: help text, style, the legend overview set-up, the entry
// animation, then MENU_EVENT_ACTIVATED. Nothing while handlers are suppressed.
void Menu_CommonActivate(MENU_PROCESS* process);
// MENU_EVENT_SELECT: before-select (a handler may cancel), then the select
// record's function, or a navigation to the menu its value names.
void VelkoMenu_HandleSelect(MENU_PROCESS* process);
void VelkoMenu_ResetForEnter(MENU_PROCESS* process, int32_t keep_return_depth);
void VelkoMenu_ResetForActivate(MENU_PROCESS* process);
void VelkoMenu_BindMenuScene(MENU_PROCESS* process);
void VelkoMenu_ResetButtonImages(MENU_PROCESS* process);
void VelkoMenu_MarkClickableParts(MENU_PROCESS* process);
void VelkoMenu_MarkButtonImagesClickable(MENU_PROCESS* process);
void VelkoMenu_DeactivateMenu(MENU_PROCESS* process);
void VelkoMenu_RestartEntryAnimation(MENU_PROCESS* process);
int32_t VelkoMenu_GetMenuKind(MENU_PROCESS* process);

// The legend overview: the entries 0..21 other than 0, 1, 20 and 21 that
// are shown count as extra.
void VelkoMenu_SetupLegendOverview(MENU_PROCESS* process);
int32_t VelkoMenu_CanShowLegendOverview(MENU_PROCESS* process, const MENU_DEFINITION* menu);
void VelkoMenu_ShowLegendOverview(MENU_PROCESS* process);
int32_t VelkoMenu_CountExtraLegendEntries(MENU_PROCESS* process);
// The index of the n-th extra entry; 0 when there are not n + 1.
int32_t VelkoMenu_GetExtraLegendEntry(MENU_PROCESS* process, int32_t n);

// The select lock: while on, no select acts and no select legend shows.
void VelkoMenu_SetSelectLock(int32_t on);
int32_t VelkoMenu_IsSelectLocked();
