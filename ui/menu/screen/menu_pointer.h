// Pointer screens (menu kind 2, VelkoMenu_PointerScreenHook) and the pointer
// over a cascade's icons: hover, click and the pointer-mode cursor moves,
// the cursor words the navigation listener hears, the cursor pass, and the
// item queries the navigation bar shares with them. Rows index a menu's
// whole item table; a visible index counts only the items that are not
// hidden; 0xFFFF is none. Main thread, or the process's own thread.
#pragma once
#include <cstdint>

struct MENU_CASCADE_SLOT;
struct MENU_DEFINITION;
struct MENU_PROCESS;
struct GFX_SCENE_INSTANCE;
struct TEXT_VALUE;

constexpr int32_t MENU_NO_INDEX = 0xFFFF;
// A pointer-mode cursor of none, and the visited list of the availability
// walk.
constexpr int32_t MENU_CURSOR_NONE = 8;
constexpr int32_t MENU_VISITED_MENUS = 100;

// ------------------------------------------------------------ item queries

int32_t VelkoMenu_RowToVisibleIndex(MENU_PROCESS* process, int32_t row);
int32_t VelkoMenu_VisibleIndexToRow(MENU_PROCESS* process, int32_t visible);
MENU_CASCADE_SLOT* VelkoMenu_GetVisibleItemSlot(MENU_PROCESS* process, int32_t visible);
MENU_CASCADE_SLOT* VelkoMenu_GetVisibleItemSlotOf(const MENU_DEFINITION* menu, int32_t visible);
// The level's current row as a visible index: its transition row while
// one is pending, else the stack row.
int32_t VelkoMenu_GetLevelVisibleIndex(MENU_PROCESS* process, int32_t level);
int32_t VelkoMenu_GetCurrentVisibleIndex(MENU_PROCESS* process);
void VelkoMenu_SetLevelRow(MENU_PROCESS* process, int32_t level, int32_t row);
int32_t VelkoMenu_CountTopVisibleItems(MENU_PROCESS* process);
// Non-zero when the slot cannot be used: a blocked slot, or one opening a
// level none of whose items (through their filters, and the levels they
// open in turn) can be used. `visited` holds MENU_VISITED_MENUS menus.
int32_t VelkoMenu_IsItemUnavailable(MENU_PROCESS* process, MENU_CASCADE_SLOT* slot,
                                    const MENU_DEFINITION** visited);
int32_t VelkoMenu_CheckItemUnavailable(MENU_PROCESS* process, MENU_CASCADE_SLOT* slot);
int32_t VelkoMenu_ItemOpensLevel(const MENU_CASCADE_SLOT* slot);
// The menu of a queued level, null past the count.
const MENU_DEFINITION* VelkoMenu_GetCascadeMenu(MENU_PROCESS* process, int32_t level);
// 1 when the top menu's event table has a non-empty handler list for it.
int32_t VelkoMenu_MenuHandlesEvent(MENU_PROCESS* process, int32_t event);
// A shown text: its callback writes it, else the localized text whose id is
// the value; 1 when it has either and is enabled.
struct MENU_TEXT_ENTRY {
  void (*callback)(TEXT_VALUE* text, uint32_t value);
  uint32_t value;
  int32_t enabled;
};
int32_t VelkoMenu_IsEntryShown(const MENU_TEXT_ENTRY* entry);
void VelkoMenu_EntryToText(const MENU_TEXT_ENTRY* entry, TEXT_VALUE* text);
void VelkoMenu_ItemLabelToText(const MENU_CASCADE_SLOT* slot, TEXT_VALUE* text);
// The index-th node record of a scene instance, null past its count.
void* VelkoMenu_GetSceneNode(GFX_SCENE_INSTANCE* scene, int32_t index);

// ------------------------------------------------------------ the pointer

// The listener hears code after the cursor words are published: a kind-2
// top menu's previous and current cursor, else none.
void VelkoMenu_NotifyRowMoved(MENU_PROCESS* process, int32_t previous_visible, int32_t code);
void VelkoMenu_NotifyNavigationCell(MENU_PROCESS* process, int32_t code, int32_t previous, int32_t current);
// A click of the pointer controller (or the first clicking one) on an icon
// of the bar makes that icon's item current.
void VelkoMenu_PointerHoverIcon(MENU_PROCESS* process, int32_t controller);
void VelkoMenu_ApplyPointerCursor(MENU_PROCESS* process, int32_t with_sound);
// The direction a pointer screen's stored direction word stands for when
// none is given (8), while nothing covers it.
int32_t VelkoMenu_FilterPointerDirection(MENU_PROCESS* process, int32_t direction);
void VelkoMenu_CascadeClick(MENU_PROCESS* process);
void VelkoMenu_CascadeMove(MENU_PROCESS* process);
// The event controller becomes the pointer-lock controller of a kind-3
// menu while its stick or directions are active.
void VelkoMenu_RelockPointer(MENU_PROCESS* process);
// The stored pointer direction word (8 none).
int32_t VelkoMenu_GetPointerDirection();
void VelkoMenu_SetPointerDirection(int32_t direction);

// Pointer screens' steps.
void VelkoMenu_ResetPointerNavigation(MENU_PROCESS* process);
void VelkoMenu_SetUpPointerScreen(MENU_PROCESS* process);
void VelkoMenu_NotifyPointerDialog(MENU_PROCESS* process);
void VelkoMenu_NotifyPointerDeactivated(MENU_PROCESS* process);
void VelkoMenu_PointerScreenConfirm(MENU_PROCESS* process);
// Up and down: the column steps over the visible items, the cursor pair
// published with code 1 or 2.
void VelkoMenu_PointerScreenUp(MENU_PROCESS* process);
void VelkoMenu_PointerScreenDown(MENU_PROCESS* process);

// ------------------------------------------------------------ the cursor pass

int32_t VelkoMenu_SwapCursorSwitch(int32_t word);
int32_t VelkoMenu_IsPointerMenu(MENU_PROCESS* process);
int32_t VelkoMenu_WantsPointerCursor(MENU_PROCESS* process);
// While the switch is on, the cursor texture loaded and the main process
// wants it: the cursor draw state is selected and the saved one put back.
// No device kind has a cursor look, so nothing is drawn.
void VelkoMenu_DrawPointerCursors();
int32_t VelkoMenu_UsesCascadeHook(const MENU_DEFINITION* menu);
int32_t VelkoMenu_UsesPointerHook(const MENU_DEFINITION* menu);
