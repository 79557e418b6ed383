// Cascade levels and navigation transitions: a cascade menu (kind 0, a
// column, or 1, a grid of three) shows a table of items; opening an item's
// level pushes the next cascade menu as an overlay and queues it, stepping
// back pops it. A transition travels to a target menu through the levels:
// begun by a select whose record names a menu, finished by the user or the
// code, which unwinds the levels with the handlers suppressed and tells the
// menu MENU_EVENT_TRANSITION_DONE. The hook of the cascade menus is
// VelkoMenu_CascadeScreenHook (menu_hooks.h). Main thread, or the process's
// own thread.
#pragma once
#include <cstdint>

struct MENU_DEFINITION;
struct MENU_PROCESS;
struct MENU_CASCADE_SLOT;

// Target kinds: 0 and 1 nothing, 3 call, 4 open a level, 5 switch screen.
constexpr int32_t MENU_TARGET_CALL = 3;
constexpr int32_t MENU_TARGET_OPEN_LEVEL = 4;
constexpr int32_t MENU_TARGET_SWITCH = 5;

// What choosing an item does. Items and target records share this head.
struct MENU_CASCADE_TARGET {
  int32_t kind = 0;
  int32_t setting = 0;      // a game-settings request (0 none)
  int32_t remembered = 0;   // a remembered page id (0 none)
  uint32_t picture = 0;     // the icon texture's name
  const MENU_DEFINITION* menu = nullptr;
  void (*call)(MENU_PROCESS* process, MENU_CASCADE_SLOT* slot) = nullptr;  // kind 3
  void (*open)(MENU_PROCESS* process) = nullptr;                           // kind 4, before the level opens
  // Before an activation (kind 4: before the level is pushed); 0 refuses.
  int32_t (*check)(MENU_PROCESS* process, MENU_CASCADE_SLOT* slot) = nullptr;
  int32_t skip = 0;  // set: the global checks are skipped
};

// Slot flag bits: hidden (not counted, skipped) and unusable.
constexpr uint32_t MENU_SLOT_HIDDEN = 1u << 0;
constexpr uint32_t MENU_SLOT_BLOCKED = 1u << 1;

// An item's current target as its filter last left it.
struct MENU_CASCADE_SLOT {
  const MENU_CASCADE_TARGET* target = nullptr;
  void (*label_callback)(void* text, uint32_t value) = nullptr;
  uint32_t label = 0;
  int32_t word = 0;
  uint32_t flags = 0;
};

// A cascade menu's item (its definition's item table, writable).
struct MENU_CASCADE_ITEM {
  MENU_CASCADE_TARGET target = {};
  uint32_t label = 0;
  uint32_t second_label = 0;
  const char16_t* template_name = nullptr;
  // Runs on refresh with a fresh slot {the item's target, its label}: it
  // may replace the target and set the slot's flags.
  void (*filter)(MENU_PROCESS* process, MENU_CASCADE_SLOT* slot) = nullptr;
  MENU_CASCADE_SLOT slot = {};
};

// The navigation template's listener: updated every frame by the cascade
// hook, told every step (codes 0-8).
struct MENU_NAVIGATION_LISTENER {
  void (*update)(MENU_PROCESS* process, int32_t word);
  void (*notify)(MENU_PROCESS* process, int32_t code);
};
void VelkoMenu_SetNavigationListener(const MENU_NAVIGATION_LISTENER* listener);
const MENU_NAVIGATION_LISTENER* VelkoMenu_GetNavigationListener();  // null: none
// The listener's update (nothing without one).
void VelkoMenu_UpdateNavigation(MENU_PROCESS* process, int32_t word);
// The cursor pair and highlighted icon published before every notify
// (-1 none).
void VelkoMenu_GetNavigationCursor(int32_t* previous, int32_t* current, int32_t* highlighted);
void VelkoMenu_SetNavigationCursor(int32_t previous, int32_t current, int32_t highlighted);

// The menus a select value may name, by name hash (the screens' table,
// then the menus registered by name, menu_names.h).
void VelkoMenu_SetMenuNameTable(const MENU_DEFINITION* const* menus, int32_t count);
const MENU_DEFINITION* VelkoMenu_FindMenuByName(uint32_t name_hash);

// Global pre-activation checks (null none); 0 refuses.
using MENU_ITEM_CHECK = int32_t (*)(MENU_CASCADE_SLOT* slot, MENU_PROCESS* process);
void VelkoMenu_SetItemCheckA(MENU_ITEM_CHECK check);
MENU_ITEM_CHECK VelkoMenu_GetItemCheckA();
void VelkoMenu_SetItemCheckB(MENU_ITEM_CHECK check);
MENU_ITEM_CHECK VelkoMenu_GetItemCheckB();

// Transitions. Nothing for a null target or while one is pending.
void VelkoMenu_BeginTransition(MENU_PROCESS* process, const MENU_DEFINITION* target,
                               const MENU_DEFINITION* return_menu);
void VelkoMenu_FinishTransition(MENU_PROCESS* process);
// The finish word while a transition is pending, else 0.
int32_t VelkoMenu_GetTransitionFinish(MENU_PROCESS* process);
// A cascade menu's level (its callback's, else its own), 0 for others.
int32_t VelkoMenu_GetNavLevel(MENU_PROCESS* process, const MENU_DEFINITION* menu);
int32_t VelkoMenu_GetCurrentNavLevel(MENU_PROCESS* process);

// Paths. The current path is replayed by a select of a screen (not of a
// cascade level) and recorded when a transition finishes on a level.
struct MENU_PATH;
void VelkoMenu_BuildPathFromQueue(MENU_PATH* path, MENU_PROCESS* process, const MENU_DEFINITION* menu);
// Of a run of pairs of one menu only the last stays.
void VelkoMenu_RemoveDuplicatePairs(MENU_PATH* path);
void VelkoMenu_RecordPathOnFinish(MENU_PROCESS* process);
// The path from the menu's last level on (the whole queue when absent).
void VelkoMenu_RecordPath(MENU_PROCESS* process, const MENU_DEFINITION* menu);
// Empties the path unless it is locked.
void VelkoMenu_ClearPendingPairs(MENU_PATH* path);
// 1 when something changed.
int32_t VelkoMenu_TakeNextPath(MENU_PROCESS* process);
// 1 when a recorded path took the select: the levels are opened silently
// down the path to the first item that cannot be used.
int32_t VelkoMenu_ReplayPath(MENU_PROCESS* process);

// Levels.
// With the queue full: a pending transition begins again to the first
// level (its finish word kept); otherwise the levels are stepped back
// silently and the first one is pushed again.
void VelkoMenu_RestartCascade(MENU_PROCESS* process);
void VelkoMenu_PushCascadeLevel(MENU_PROCESS* process, MENU_CASCADE_SLOT* slot, const MENU_DEFINITION* menu);
void VelkoMenu_StepBackCascade(MENU_PROCESS* process);
void VelkoMenu_CascadeBack(MENU_PROCESS* process);
// 1 when the level stays.
int32_t VelkoMenu_CloseCascadeLevel(MENU_PROCESS* process);
void VelkoMenu_ActivateCascadeItem(MENU_PROCESS* process);
void VelkoMenu_CascadeClosed(MENU_PROCESS* process, int32_t finish_word);
void VelkoMenu_NotifyNavigation(MENU_PROCESS* process, int32_t code);
int32_t VelkoMenu_GetCascadeDepth(MENU_PROCESS* process);

// The current row of the top level: its transition row while one is
// pending, else the stack level's row.
int32_t VelkoMenu_GetCascadeRow(MENU_PROCESS* process);
void VelkoMenu_SetCascadeRow(MENU_PROCESS* process, int32_t row);
// Every item of the top menu through its filter; the row moved off hidden
// items and into the table.
void VelkoMenu_RefreshCascadeItems(MENU_PROCESS* process);
void VelkoMenu_CorrectCascadeRow(MENU_PROCESS* process);
// The current item's slot, null past the table.
MENU_CASCADE_SLOT* VelkoMenu_GetCurrentCascadeSlot(MENU_PROCESS* process);

// Column and grid moves of the top menu (menus of kind 2 do not move).
void VelkoMenu_CascadeUp(MENU_PROCESS* process);
void VelkoMenu_CascadeDown(MENU_PROCESS* process);
void VelkoMenu_CascadeLeft(MENU_PROCESS* process);
void VelkoMenu_CascadeRight(MENU_PROCESS* process);
