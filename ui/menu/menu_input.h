// The input pump: one frame of the ten controller slots' input becomes menu
// events for the top menu of a process (directions with auto-repeat, the
// button table, back, confirm, page and tab buttons, the pointer records),
// and the filtered reads screens use, which read nothing while the top menu
// blocks input or the process's filter rejects the controller.
#pragma once
#include <cstdint>

struct MENU_PROCESS;
struct MENU_DEFINITION;

// Held-word bits of the four directions.
constexpr uint32_t MENU_BUTTON_UP = 1u << 24;
constexpr uint32_t MENU_BUTTON_DOWN = 1u << 25;
constexpr uint32_t MENU_BUTTON_LEFT = 1u << 26;
constexpr uint32_t MENU_BUTTON_RIGHT = 1u << 27;
constexpr uint32_t MENU_BUTTON_DIRECTIONS = 0x0F000000u;
constexpr uint32_t MENU_BUTTON_CONFIRM = 1u << 0;
constexpr uint32_t MENU_BUTTON_BACK = 1u << 3;
constexpr uint32_t MENU_BUTTON_SELECT = 1u << 20;
// The device kind of a keyboard and mouse: the one with a pointer.
constexpr int32_t MENU_POINTER_DEVICE = 3;

void VelkoMenu_PumpInput(MENU_PROCESS* process);
void VelkoMenu_InitButtonEvents();

uint32_t VelkoMenu_GetPressedButtons(MENU_PROCESS* process, int32_t controller, int32_t frame);
uint32_t VelkoMenu_GetHeldButtons(MENU_PROCESS* process, int32_t controller, int32_t frame);
uint32_t VelkoMenu_GetRepeatedButtons(MENU_PROCESS* process, int32_t controller, int32_t frame);
float VelkoMenu_GetPointerAxis(MENU_PROCESS* process, int32_t controller, int32_t frame, int32_t axis);
float VelkoMenu_GetMouseX(int32_t controller);
float VelkoMenu_GetMouseY(int32_t controller);
float VelkoMenu_GetMouseWheel(int32_t controller);
int32_t VelkoMenu_IsMouseController(int32_t controller);
int32_t VelkoMenu_HasPointer(MENU_PROCESS* process);
// The pointer controller hovers an item (and clicked it) on an uncovered
// menu with no dialog open.
int32_t VelkoMenu_IsPointerOverItem(MENU_PROCESS* process);
int32_t VelkoMenu_IsPointerClickOnItem(MENU_PROCESS* process);
// Pointer-select handlers: a click on one of the four page and tab button
// images gives the event the button itself would (the tabbed form swaps the
// page and tab pairs).
void VelkoMenu_ClickButtonImage(MENU_PROCESS* process);
void VelkoMenu_ClickButtonImageTabbed(MENU_PROCESS* process);
// The image's press segment on the menu scene.
void VelkoMenu_PlayButtonPress(MENU_PROCESS* process, uint32_t image);

// 1 when the back button pops the menu (it has no select record, lacks the
// back-selects flag or handles back itself); 0 when back selects.
int32_t VelkoMenu_BackPops(MENU_PROCESS* process, const MENU_DEFINITION* menu);
uint32_t VelkoMenu_DirectionBits(int32_t index);
int32_t VelkoMenu_IsPointerActive(uint32_t direction_bits, float x, float y);
