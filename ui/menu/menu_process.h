// The menu framework's processes: a process holds a stack of menus whose
// definitions route framework events (enter, exit, activate, deactivate,
// update, draw and the screens' own) to their handlers, the user mask and
// pointer records of its ten user slots, and its frame time. List widgets,
// dialogs and the UI scenes come with the framework itself; until then a
// dialog cannot open and there are no lists, UI scenes or cursors.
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

// What a menu's select does: the function with the stored value.
struct MENU_SELECT {
  void (*function)(MENU_PROCESS* process, int32_t value);
  int32_t value;
};

// Menu flag bits.
constexpr uint32_t MENU_FLAG_BACK_SELECTS = 1u << 0;
constexpr uint32_t MENU_FLAG_BACK_POPS = 1u << 2;
constexpr uint32_t MENU_FLAG_CONFIRM = 1u << 4;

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
  const MENU_SELECT* select = nullptr;  // the menu takes the select event only with one
  int32_t kind = 3;                     // 2: the pointer mode
  uint32_t second_flags = 0;
};

// Event codes: plain numbers, as the menus' event tables name them.
constexpr int32_t MENU_EVENT_ENTER = 1;
constexpr int32_t MENU_EVENT_EXIT = 2;
constexpr int32_t MENU_EVENT_ACTIVATE = 3;
constexpr int32_t MENU_EVENT_ACTIVATED = 4;
constexpr int32_t MENU_EVENT_DEACTIVATE = 5;
constexpr int32_t MENU_EVENT_UPDATE = 6;
constexpr int32_t MENU_EVENT_DRAW = 7;
constexpr int32_t MENU_EVENT_POST_DRAW = 8;
constexpr int32_t MENU_EVENT_PRE_DRAW = 9;
constexpr int32_t MENU_EVENT_BACK = 10;
constexpr int32_t MENU_EVENT_CONFIRM = 11;
constexpr int32_t MENU_EVENT_BUTTON_2 = 12;
constexpr int32_t MENU_EVENT_BUTTON_5 = 13;
constexpr int32_t MENU_EVENT_PAGE_NEXT = 14;
constexpr int32_t MENU_EVENT_PAGE_PREVIOUS = 15;
constexpr int32_t MENU_EVENT_TAB_NEXT = 16;
constexpr int32_t MENU_EVENT_TAB_PREVIOUS = 17;
constexpr int32_t MENU_EVENT_BUTTON_15 = 18;
constexpr int32_t MENU_EVENT_UP = 19;
constexpr int32_t MENU_EVENT_DOWN = 20;
constexpr int32_t MENU_EVENT_LEFT = 21;
constexpr int32_t MENU_EVENT_RIGHT = 22;
constexpr int32_t MENU_EVENT_BUTTON_22 = 23;
constexpr int32_t MENU_EVENT_BUTTON_23 = 24;
constexpr int32_t MENU_EVENT_BUTTON_20 = 25;
constexpr int32_t MENU_EVENT_BUTTON_21 = 26;
constexpr int32_t MENU_EVENT_SELECT = 27;
constexpr int32_t MENU_EVENT_BUTTON_15R = 28;
constexpr int32_t MENU_EVENT_BUTTON_14 = 29;
constexpr int32_t MENU_EVENT_BUTTON_4 = 30;
constexpr int32_t MENU_EVENT_POINTER_CLICK = 31;
constexpr int32_t MENU_EVENT_POINTER_SELECT = 32;
constexpr int32_t MENU_EVENT_POINTER_BACK = 33;
constexpr int32_t MENU_EVENT_POINTER_WHEEL = 34;
constexpr int32_t MENU_EVENT_COVERED = 35;
constexpr int32_t MENU_EVENT_UNCOVERED = 36;
constexpr int32_t MENU_EVENT_BEFORE_SELECT = 37;
constexpr int32_t MENU_EVENT_TRANSITION_DONE = 38;
constexpr int32_t MENU_EVENT_CASCADE_BACK = 42;
constexpr int32_t MENU_EVENT_DIALOG_OPENED = 47;
constexpr int32_t MENU_EVENT_DIALOG_CLOSED = 48;
constexpr int32_t MENU_EVENT_ITEM_ACTION = 49;
constexpr int32_t MENU_EVENT_CONTROLLERS_CHANGED = 50;
constexpr int32_t MENU_EVENT_POINTER_MOVE = 51;
constexpr int32_t MENU_EVENT_SCREEN_PULSE = 52;

constexpr int32_t MENU_STACK_DEPTH = 16;
constexpr int32_t MENU_USER_SLOTS = 10;
constexpr int32_t MENU_PROCESS_SLOTS = 5;
constexpr int32_t MENU_INSTANCE_POOL = 30;
constexpr uint32_t MENU_PROCESS_TAG_LIVE = 0x9BB3A52Eu;
constexpr uint32_t MENU_PROCESS_TAG_FREED = 0x81FBF990u;

// Instance flag bits.
constexpr uint32_t MENU_INSTANCE_FLAG0 = 1u << 0;  // tabbed
constexpr uint32_t MENU_INSTANCE_FINISH_TRANSITION = 1u << 1;
constexpr uint32_t MENU_INSTANCE_SELECT_CANCELLED = 1u << 2;
constexpr uint32_t MENU_INSTANCE_INPUT_BLOCKED = 1u << 3;
constexpr uint32_t MENU_INSTANCE_SCENE_VISIBLE = 1u << 4;
constexpr uint32_t MENU_INSTANCE_OVERLAY = 1u << 5;
constexpr uint32_t MENU_INSTANCE_COVERED = 1u << 6;
constexpr uint32_t MENU_INSTANCE_BUTTON4_IGNORED = 1u << 7;
constexpr uint32_t MENU_INSTANCE_SCREEN_FLAG = 1u << 8;

// A help, hook or legend slot: a null callback means the value is a text hash.
struct MENU_LEGEND_ENTRY {
  void (*callback)(MENU_PROCESS* process, int32_t value);
  uint32_t value;
  int32_t enabled;
};

constexpr int32_t MENU_LEGEND_ENTRIES = 22;

struct MENU_TAB_ENTRY {
  const MENU_DEFINITION* menu;
  int32_t word;
};

// Menus that switch among each other as tabs; the page buttons step the index.
struct MENU_TAB_GROUP {
  int32_t current;
  int32_t count;
  const MENU_TAB_ENTRY* entries;
};

// The run-time state of a menu while it is on top or under an overlay; taken
// from a shared pool of 30 and fresh each time its level gains one.
struct MENU_INSTANCE {
  MENU_LEGEND_ENTRY help;
  MENU_LEGEND_ENTRY hook_a;
  MENU_LEGEND_ENTRY hook_b;
  int32_t style;
  int32_t style_word;
  void* scene;
  float scene_time;
  int32_t scene_word;
  MENU_LEGEND_ENTRY legend[MENU_LEGEND_ENTRIES];
  MENU_LEGEND_ENTRY spare[2];
  int32_t list_count;
  MENU_TAB_GROUP* tab_group;
  int32_t word;
  uint32_t flags;
  int32_t pointer_moved;
  int32_t previous_cursor;
  int32_t cursor;
  float cursor_x;
  float cursor_y;
  int32_t pointer_buttons;
};

struct MENU_STATE {
  const MENU_DEFINITION* stack[MENU_STACK_DEPTH];
  int32_t depth;         // index of the top entry; 0 = only the root
  int32_t return_depth;  // a remembered level, kept within 0..depth
  int32_t word;
  MENU_INSTANCE* instances[MENU_STACK_DEPTH];  // null for a level without one
  int32_t opaque[MENU_STACK_DEPTH];            // per level: the menus under an overlay are not drawn
  int32_t stack_changed;                       // set by every stack change
};

struct MENU_PROCESS {
  uint32_t tag;  // MENU_PROCESS_TAG_LIVE while the slot is in use
  uint32_t kind_hash;
  int32_t id;  // positive while alive
  MENU_STATE menu;
  float frame_seconds;
  int32_t back_handled;     // VelkoMenu_SetProcessFlag
  int32_t select_argument;  // the event controller: the slot whose input made the current event; -1 none
  int32_t current_event;
  uint64_t event_mask;                      // bit e: event e is delivered
  uint32_t user_mask;                       // bit i: slot i takes part
  int (*user_filter)(MENU_PROCESS*, int32_t slot);  // null: every slot
  int32_t intro_restart;
  float pointer_x[MENU_USER_SLOTS];  // -1 for a controller without a pointer
  float pointer_y[MENU_USER_SLOTS];
  float pointer_wheel[MENU_USER_SLOTS];
  int32_t pointer_moved;
  int32_t pointer_controller;  // -1 none
  int32_t pointer_lock;        // -1 none
};

// What the menus need of the ten synchronised controller slots, which live
// above the UI; the shell fills it. Unset entries read nothing and consume
// nothing. Frame 0 is the current frame, 1 the previous.
struct MENU_INPUT_SERVICES {
  // Consumes every pending press of the slot (pressed and repeat words, and
  // its released word).
  void (*consume_all)(int32_t slot);
  int32_t (*device_kind)(int32_t slot, int32_t frame);  // 0 none, 3 keyboard and mouse
  uint32_t (*pressed)(int32_t slot, int32_t frame);
  uint32_t (*held)(int32_t slot, int32_t frame);
  uint32_t (*repeated)(int32_t slot, int32_t frame);  // null: the pressed word
  float (*axis)(int32_t slot, int32_t frame, int32_t axis);
  void (*consume)(int32_t slot, uint32_t mask);
  int32_t (*is_online_game)();
};
const MENU_INPUT_SERVICES* VelkoMenu_GetInputServices();
void VelkoMenu_SetInputServices(const MENU_INPUT_SERVICES* services);

// Creates a process in one of five slots with the root menu entered and
// activated (a null root gets neither); null when every slot is taken. Ids
// count from 1 and are never reused within a run.
MENU_PROCESS* VelkoMenu_CreateProcess(uint32_t kind_hash, const MENU_DEFINITION* root);
void VelkoMenu_DestroyProcess(MENU_PROCESS* process);
// The live process of the id; null when none has it.
MENU_PROCESS* VelkoMenu_FindProcess(int32_t id);
int32_t VelkoMenu_GetProcessId(const MENU_PROCESS* process);
// How many instances of the pool are taken, over every process.
int32_t VelkoMenu_CountTakenInstances();
void VelkoMenu_SetProcessWord(MENU_PROCESS* process, int32_t value);
const MENU_DEFINITION* VelkoMenu_GetCurrentMenu(MENU_PROCESS* process);

// Delivers an event to the top menu: its matching handlers, then its
// catch-all hook. 1 when that menu is still on top afterwards or the event is
// masked out; 0 when the stack changed under it (the rest is skipped) or there
// is no menu. The update and screen-pulse events reach the menus under an
// overlay first, with their covered and input-blocked bits set meanwhile.
int VelkoMenu_DispatchEvent(MENU_PROCESS* process, int32_t event);
// Sends the select event, with the controller as event controller, when the
// menu has a select record; 1 when the top menu changed.
int32_t VelkoMenu_SendSelect(MENU_PROCESS* process, const MENU_DEFINITION* menu, int32_t controller);
int32_t VelkoMenu_ResendSelect(MENU_PROCESS* process);

// The menu stack. A push beyond 16 menus and a pop of the root are
// ignored; the root is only replaced (reset, return-and-switch). A covered
// menu is deactivated and gives up its instance; uncovered again it is
// activated with a fresh one, not re-entered. An overlay keeps the menu under
// it (covered, uncovered); a push onto an overlay is another overlay. A push
// that finds the instance pool empty is refused. Every change consumes the
// ten controllers' pending presses.
void VelkoMenu_PushMenu(MENU_PROCESS* process, const MENU_DEFINITION* menu);
void VelkoMenu_PushOverlay(MENU_PROCESS* process, const MENU_DEFINITION* menu);
void VelkoMenu_SwitchMenu(MENU_PROCESS* process, const MENU_DEFINITION* menu);
void VelkoMenu_PopMenu(MENU_PROCESS* process);
// Makes the top menu the root: the menus below are exited.
void VelkoMenu_ClearStackBelow(MENU_PROCESS* process);
// Pops while the menu is not on top; a menu not on the stack pops down to
// the root.
void VelkoMenu_PopToMenu(MENU_PROCESS* process, const MENU_DEFINITION* menu);
// Exits every menu on the stack and restarts at the given menu.
void VelkoMenu_ResetStack(MENU_PROCESS* process, const MENU_DEFINITION* menu);
// Unwinds to the menu at the return depth and replaces it with the menu.
void VelkoMenu_ReturnAndSwitch(MENU_PROCESS* process, const MENU_DEFINITION* menu);
void VelkoMenu_PopToReturnMenu(MENU_PROCESS* process);
void VelkoMenu_SetReturnDepth(MENU_PROCESS* process, int32_t level);
const MENU_DEFINITION* VelkoMenu_GetReturnMenu(MENU_PROCESS* process);
// The instance at level depth + offset (-1: the menu under the top); null for
// a null process, a level outside the stack or one without an instance.
MENU_INSTANCE* VelkoMenu_GetMenuInstance(MENU_PROCESS* process, int32_t offset);
void VelkoMenu_SetEventMask(MENU_PROCESS* process, uint64_t mask);
void VelkoMenu_SetOpaque(MENU_PROCESS* process, int32_t word);
int32_t VelkoMenu_IsOpaque(MENU_PROCESS* process);
int32_t VelkoMenu_GetEventController(MENU_PROCESS* process);
void VelkoMenu_SetEventController(MENU_PROCESS* process, int32_t controller);
void VelkoMenu_SetIntroRestart(MENU_PROCESS* process, int32_t word);

// The top menu's instance (nothing, or 0, without one).
void VelkoMenu_SetLegendCallback(MENU_PROCESS* process, void (*callback)(MENU_PROCESS*, int32_t), uint32_t value);
void VelkoMenu_SetLegendText(MENU_PROCESS* process, uint32_t text);
void VelkoMenu_ResetLegend(MENU_PROCESS* process);
void VelkoMenu_SetButtonLegend(MENU_PROCESS* process, int32_t entry, uint32_t text);
void VelkoMenu_SetButtonLegendCallback(MENU_PROCESS* process, int32_t entry,
                                       void (*callback)(MENU_PROCESS*, int32_t), uint32_t value);
int32_t VelkoMenu_IsButtonLegendShown(MENU_PROCESS* process, int32_t entry);
void VelkoMenu_SetLegendEnabled(MENU_PROCESS* process, int32_t entry, int32_t enabled);
void VelkoMenu_SetMenuStyle(MENU_PROCESS* process, int32_t style);
int32_t VelkoMenu_GetMenuStyle(MENU_PROCESS* process);
int32_t VelkoMenu_GetInstanceWord(MENU_PROCESS* process);
void VelkoMenu_SetInstanceWord(MENU_PROCESS* process, int32_t word);
int32_t VelkoMenu_IsTabbed(MENU_PROCESS* process);
void VelkoMenu_SetTabbed(MENU_PROCESS* process);
void VelkoMenu_RequestTransitionFinish(MENU_PROCESS* process);
void VelkoMenu_SetInputBlocked(MENU_PROCESS* process, int32_t on);
void VelkoMenu_ClearSceneVisible(MENU_PROCESS* process);
int32_t VelkoMenu_IsOverlay(MENU_PROCESS* process);
int32_t VelkoMenu_IsMenuFlag6Set(MENU_PROCESS* process);
void VelkoMenu_SetButton4Ignored(MENU_PROCESS* process, int32_t on);
int32_t VelkoMenu_TestScreenFlag(MENU_PROCESS* process);
void VelkoMenu_SetScreenFlag(MENU_PROCESS* process);
int VelkoMenu_IsMenuOnStack(MENU_PROCESS* process, const MENU_DEFINITION* menu);

// The framework's own handlers and hooks, as screens name them in their
// definitions. Until the screens' items, lists and input pump exist, the
// item and common handlers and the standard hook have nothing to act on.
void VelkoMenu_StandardScreenHook(MENU_PROCESS* process, int32_t event);
void VelkoMenu_SetMenuFlag0(MENU_PROCESS* process);
void VelkoMenu_MarkDefaultItemParts(MENU_PROCESS* process);
void VelkoMenu_HandleCommonEvent(MENU_PROCESS* process);
void VelkoMenu_SetProcessFlag(MENU_PROCESS* process);
// Consumes every pending press of the ten controller slots.
void VelkoMenu_ResetAllSlotInputs();
// No menu has a list before the list widgets exist: null.
MENU_LIST* VelkoMenu_GetFocusedList(MENU_PROCESS* process);
void VelkoMenu_SelectListRow(MENU_LIST* list, int32_t row);
// The selected row of a list; -1 (no selection) while no list exists.
int32_t VelkoMenu_GetListSelection(const MENU_LIST* list);

// Per frame: the top menu's update event (the process's frame time is set
// first), repeated while the update changes the stack so that a new top menu
// is updated the same frame, at most once per stack level; then the draw:
// pre-draw, draw and post-draw to each menu bottom-up from the lowest one an
// overlay pile shows, unless the top level is opaque.
void VelkoMenu_UpdateProcess(MENU_STATE* state, float seconds);
void VelkoMenu_DrawProcess(MENU_STATE* state);

void VelkoMenu_UpdateUiScenes(float seconds);
void VelkoMenu_AllowControllerUpdate();
void VelkoMenu_DrawUserCursors();
int VelkoMenu_UserHasPointer(int32_t slot);
void VelkoMenu_SetPointer(int32_t released, float x, float y);

struct MENU_DIALOG_REQUEST {
  int32_t prepared;
  int32_t open;
};
void VelkoMenu_InitDialogRequest(MENU_DIALOG_REQUEST* request);
// Returns when the dialog has closed; 0 when no dialog could be shown.
int VelkoMenu_OpenDialog(MENU_DIALOG_REQUEST* request, uint32_t text_hash, int (*dismiss_test)(int32_t),
                         int32_t argument);
void VelkoMenu_FreeDialogRequest(MENU_DIALOG_REQUEST* request);

