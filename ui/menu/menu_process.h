// The menu framework's processes: a process holds a stack of menus whose
// definitions route framework events (enter, exit, activate, deactivate,
// update, draw and the screens' own) to their handlers, the user mask and
// pointer state of its ten user slots, and its frame time. List widgets,
// dialogs and the UI scenes come with the framework itself; until then a
// dialog cannot open and there are no lists, UI scenes, pointers or cursors.
#pragma once
#include <cstdint>

struct MENU_PROCESS;
struct MENU_LIST;
struct GFX_VIEW;
class KZTEXT;

using MENU_EVENT_HANDLER = void (*)(MENU_PROCESS* process);
// Called after a menu's handlers with every event the menu receives.
using MENU_HOOK = void (*)(MENU_PROCESS* process, int32_t event);

// One code may stand in several entries; every matching entry runs, in
// table order, while the menu stays on top.
struct MENU_EVENT {
  int32_t event;  // 0 ends the table
  MENU_EVENT_HANDLER handler;
};

// A list's rows as providers: how many, the value each row keeps, and the
// cell text printed from that value.
struct MENU_LIST_DEFINITION {
  void (*print_cell)(KZTEXT* text, int32_t value);
  int32_t (*row_value)(int32_t row);
  int32_t (*row_count)();
};

struct MENU_LIST_SETUP {
  const MENU_LIST_DEFINITION* definition;  // null ends the set-up
  float left;
  float right;
  float top;
  float bottom;
};

// The values a menu's UI scene reads through its data record: per list of
// the screen, rows of two texts.
struct MENU_UI_DATA {
  int32_t (*row_count)(int32_t list);
  uint32_t (*first_text)(int32_t list, int32_t row);
  uint32_t (*second_text)(int32_t list, int32_t row);
};

struct MENU_DEFINITION {
  uint32_t leading;
  uint32_t zero0;
  uint32_t zero1;
  uint32_t name_hash;
  uint32_t flags;
  const MENU_EVENT* events;  // null: the menu answers no event
  MENU_HOOK catch_all = nullptr;
  const MENU_LIST_SETUP* lists = nullptr;  // at most four lists
  const MENU_UI_DATA* ui_data = nullptr;
};

constexpr int32_t MENU_EVENT_ENTER = 1;
constexpr int32_t MENU_EVENT_EXIT = 2;
constexpr int32_t MENU_EVENT_ACTIVATE = 3;
constexpr int32_t MENU_EVENT_ACTIVATED = 4;
constexpr int32_t MENU_EVENT_DEACTIVATE = 5;
constexpr int32_t MENU_EVENT_UPDATE = 6;
constexpr int32_t MENU_EVENT_DRAW = 7;
constexpr int32_t MENU_EVENT_BACK = 10;
constexpr int32_t MENU_EVENT_POINTER_SELECT = 32;
constexpr int32_t MENU_STACK_DEPTH = 16;
constexpr int32_t MENU_USER_SLOTS = 10;

// Instance flag bits of the menu on top.
constexpr uint32_t MENU_INSTANCE_FLAG0 = 1u << 0;
constexpr uint32_t MENU_INSTANCE_SCENE_VISIBLE = 1u << 4;

struct MENU_STATE {
  const MENU_DEFINITION* stack[MENU_STACK_DEPTH];
  int32_t depth;         // index of the top entry; 0 = only the root
  int32_t return_depth;  // a remembered level, kept within 0..depth
  int32_t word;
  uint32_t instance_flags[MENU_STACK_DEPTH];  // fresh whenever a level becomes the top
};

struct MENU_PROCESS {
  uint32_t kind_hash;
  MENU_STATE menu;
  float frame_seconds;
  int32_t back_handled;     // VelkoMenu_SetProcessFlag
  int32_t select_argument;  // stored with the last item selection; -1 none
  uint32_t user_mask;                       // bit i: slot i takes part
  int (*user_filter)(MENU_PROCESS*, int32_t slot);  // null: every slot
  float pointer_x[MENU_USER_SLOTS];
  float pointer_y[MENU_USER_SLOTS];
};

// Creates a process slot with the root menu entered and activated (a null
// root gets neither); null when every slot is taken.
MENU_PROCESS* VelkoMenu_CreateProcess(uint32_t kind_hash, const MENU_DEFINITION* root);
void VelkoMenu_DestroyProcess(MENU_PROCESS* process);
void VelkoMenu_SetProcessWord(MENU_PROCESS* process, int32_t value);
const MENU_DEFINITION* VelkoMenu_GetCurrentMenu(MENU_PROCESS* process);

// Delivers an event to the top menu: its matching handlers, then its
// catch-all hook. 1 when that menu is still on top afterwards; 0 when the
// stack changed under it (the rest is skipped) or there is no menu.
int VelkoMenu_DispatchEvent(MENU_PROCESS* process, int32_t event);

// The menu stack. A push beyond 16 menus and a pop of the root are
// ignored; the root is only replaced (reset, return-and-switch). A covered
// menu is deactivated; uncovered again it is activated, not re-entered.
void VelkoMenu_PushMenu(MENU_PROCESS* process, const MENU_DEFINITION* menu);
void VelkoMenu_PopMenu(MENU_PROCESS* process);
// Pops while the menu is not on top; a menu not on the stack pops down to
// the root.
void VelkoMenu_PopToMenu(MENU_PROCESS* process, const MENU_DEFINITION* menu);
// Exits every menu on the stack and restarts at the given menu.
void VelkoMenu_ResetStack(MENU_PROCESS* process, const MENU_DEFINITION* menu);
// Unwinds to the menu at the return depth and replaces it with the menu.
void VelkoMenu_ReturnAndSwitch(MENU_PROCESS* process, const MENU_DEFINITION* menu);
void VelkoMenu_SetReturnDepth(MENU_PROCESS* process, int32_t level);
int VelkoMenu_IsMenuOnStack(MENU_PROCESS* process, const MENU_DEFINITION* menu);

// The framework's own handlers and hooks, as screens name them in their
// definitions. Until the screens' items, lists and input pump exist, the
// item and common handlers and the standard hook have nothing to act on.
void VelkoMenu_StandardScreenHook(MENU_PROCESS* process, int32_t event);
void VelkoMenu_SetMenuFlag0(MENU_PROCESS* process);
void VelkoMenu_MarkDefaultItemParts(MENU_PROCESS* process);
void VelkoMenu_HandleCommonEvent(MENU_PROCESS* process);
void VelkoMenu_SetProcessFlag(MENU_PROCESS* process);
int32_t VelkoMenu_GetSelectArgument(MENU_PROCESS* process);
// Consumes every button of the ten controller slots; the slots are the online
// layer's and no service hands them down to the UI yet, so there is nothing
// to consume.
void VelkoMenu_ResetAllSlotInputs();
// No menu has a list before the list widgets exist: null.
MENU_LIST* VelkoMenu_GetFocusedList(MENU_PROCESS* process);
void VelkoMenu_SelectListRow(MENU_LIST* list, int32_t row);
// The selected row of a list; -1 (no selection) while no list exists.
int32_t VelkoMenu_GetListSelection(const MENU_LIST* list);

// Per frame: the top menu's update event (the process's frame time is set
// first), then the menus' draw events.
void VelkoMenu_UpdateProcess(MENU_STATE* state, float seconds);
void VelkoMenu_DrawProcess(MENU_STATE* state);

void VelkoMenu_UpdateUiScenes(float seconds);
void VelkoMenu_AllowControllerUpdate();
void VelkoMenu_DrawUserCursors();
int VelkoMenu_UserHasPointer(int32_t slot);
void VelkoMenu_SetPointer(int32_t released, float x, float y);
int VelkoMenu_IsWideDisplay();
void VelkoMenu_SetupUiView(GFX_VIEW* view);

struct MENU_DIALOG_REQUEST {
  int32_t prepared;
  int32_t open;
};
void VelkoMenu_InitDialogRequest(MENU_DIALOG_REQUEST* request);
// Returns when the dialog has closed; 0 when no dialog could be shown.
int VelkoMenu_OpenDialog(MENU_DIALOG_REQUEST* request, uint32_t text_hash, int (*dismiss_test)(int32_t),
                         int32_t argument);
void VelkoMenu_FreeDialogRequest(MENU_DIALOG_REQUEST* request);

// The remote UI-editor link; it listens only once started.
namespace KZUICOMM {
void Update();
}
