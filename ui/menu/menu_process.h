// The menu framework's processes: a process holds a stack of menus whose
// definitions route framework events (enter, exit, activate, deactivate,
// update, draw and the screens' own) to their handlers, the user mask and
// pointer records of its ten user slots, and its frame time. The lists of
// its menu instances are in lists/menu_list.h. Dialogs and the UI scenes
// come with the framework itself; until then a dialog cannot open and there
// are no UI scenes or cursors.
#pragma once
#include <cstdint>

struct MENU_PROCESS;
struct MENU_DEFINITION;
struct MENU_LIST;
struct GFX_VIEW;
class KZTEXT;

using MENU_EVENT_HANDLER = void (*)(MENU_PROCESS* process);
// Called after a menu's handlers with every event the menu receives; the
// hook gives the menu its kind of behaviour.
using MENU_HOOK = void (*)(MENU_PROCESS* process, int32_t event);

// Handler kinds: 1-5 call a function, 6 pop, 7 switch to, 8 push, 9 push as
// an overlay (6-9 stop the list), 10 clear the stack below the top and go on.
constexpr int32_t MENU_HANDLER_END = 0;
constexpr int32_t MENU_HANDLER_CALL_PROCESS = 1;
constexpr int32_t MENU_HANDLER_CALL = 2;
constexpr int32_t MENU_HANDLER_CALL_VALUE = 3;
constexpr int32_t MENU_HANDLER_CALL_TIME = 4;
constexpr int32_t MENU_HANDLER_CALL_PLAIN = 5;
constexpr int32_t MENU_HANDLER_POP = 6;
constexpr int32_t MENU_HANDLER_SWITCH = 7;
constexpr int32_t MENU_HANDLER_PUSH = 8;
constexpr int32_t MENU_HANDLER_OVERLAY = 9;
constexpr int32_t MENU_HANDLER_CLEAR_BELOW = 10;

struct MENU_HANDLER {
  int32_t kind;  // MENU_HANDLER_END ends a list
  union {
    void (*process)(MENU_PROCESS* process);  // kind 1
    void (*plain)();                          // kinds 2 and 5
    void (*value)(uint32_t value);            // kind 3
    void (*time)(float seconds);              // kind 4
    const MENU_DEFINITION* menu;              // kinds 7, 8 and 9
  } target;
  uint32_t value;
};

constexpr MENU_HANDLER MenuHandler(void (*f)(MENU_PROCESS*)) { return {MENU_HANDLER_CALL_PROCESS, {.process = f}, 0}; }
constexpr MENU_HANDLER MenuHandler(void (*f)()) { return {MENU_HANDLER_CALL, {.plain = f}, 0}; }
constexpr MENU_HANDLER MenuHandler(void (*f)(float)) { return {MENU_HANDLER_CALL_TIME, {.time = f}, 0}; }
constexpr MENU_HANDLER MenuValueHandler(void (*f)(uint32_t), uint32_t value) {
  return {MENU_HANDLER_CALL_VALUE, {.value = f}, value};
}
constexpr MENU_HANDLER MenuMenuHandler(int32_t kind, const MENU_DEFINITION* menu) { return {kind, {.menu = menu}, 0}; }
constexpr MENU_HANDLER MenuPlainHandler(int32_t kind) { return {kind, {.process = nullptr}, 0}; }

// A handler list of function calls, in order: MENU_CALLS<&A, &B>.
template <auto... F>
inline constexpr MENU_HANDLER MENU_CALLS[] = {MenuHandler(F)..., MENU_HANDLER{}};

// One code may stand in several entries; every matching entry runs, in
// table order, while the menu stays on top.
struct MENU_EVENT {
  int32_t event;  // 0 ends the table
  const MENU_HANDLER* handlers;
};

struct MENU_LIST_DEFINITION;

// A list a menu creates on activation, with its bounds on screen.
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

// What a menu's select does: the function with the stored value; with only
// a value, a navigation to the menu that value names.
struct MENU_SELECT {
  void (*function)(MENU_PROCESS* process, int32_t value);
  int32_t value;
};

// Writes a help, hook or legend slot's text into the text object.
using MENU_SLOT_TEXT_FN = void (*)(MENU_PROCESS* process, int32_t value, KZTEXT* text);
// A help, hook or legend slot: a null callback means the value is a text
// hash. A screen hook's third word is its page count, a legend entry's its
// enabled word.
struct MENU_LEGEND_ENTRY {
  MENU_SLOT_TEXT_FN callback;
  uint32_t value;
  int32_t enabled;
};

// One row of a menu's legend table; index 0 ends the table.
struct MENU_LEGEND_ROW {
  int32_t index;
  int32_t words[3];
  MENU_LEGEND_ENTRY entry;
};

struct MENU_OPTION_DESCRIPTION;

// Menu flag bits.
constexpr uint32_t MENU_FLAG_BACK_SELECTS = 1u << 0;
constexpr uint32_t MENU_FLAG_BACK_POPS = 1u << 2;
constexpr uint32_t MENU_FLAG_CONFIRM = 1u << 4;

// Second flag bits.
constexpr uint32_t MENU_FLAG2_RESTART_ENTRY = 1u << 4;
constexpr uint32_t MENU_FLAG2_LEGEND_OVERVIEW = 1u << 5;
constexpr uint32_t MENU_FLAG2_SCREEN = 1u << 6;
constexpr uint32_t MENU_FLAG_HAS_ARGUMENT = 1u << 6;

// A constant menu record named by hash.
struct MENU_DEFINITION {
  uint32_t help_text = 0;
  uint32_t log_hash = 0;
  uint32_t reserved0 = 0;
  uint32_t name_hash = 0;
  uint32_t reserved1 = 0;
  const MENU_EVENT* events = nullptr;  // null: the menu answers no event
  MENU_HOOK hook = nullptr;
  int32_t cascade_level = 0;
  int32_t (*cascade_level_callback)(MENU_PROCESS* process) = nullptr;
  int32_t kind = 3;  // 0 cascade, 1 cascade grid, 2 pointer mode
  uint32_t scene_hash = 0;
  int32_t style = 6;  // 6: chosen from the game mode
  int32_t style_word = 1;
  const MENU_LEGEND_ROW* legend = nullptr;
  void* cascade_items = nullptr;
  MENU_OPTION_DESCRIPTION* options = nullptr;  // activation writes their words
  int32_t zero_words[3] = {};
  int32_t (*argument_size)(MENU_PROCESS* process) = nullptr;
  void** (*argument_slot)(MENU_PROCESS* process) = nullptr;
  const MENU_LIST_SETUP* lists = nullptr;  // at most four lists
  uint32_t layout_hash = 0;                // 0 or 0x25CBFC4F: none
  uint32_t layout_segment = 0;
  const MENU_SELECT* select = nullptr;  // the menu takes the select event only with one
  int32_t cascade_item_count = 0;
  int32_t option_count = 0;
  const void* shared = nullptr;
  uint32_t flags = 0;
  int32_t online_overlay = 1;
  uint32_t second_flags = 0;
  uintptr_t last_word = 0;
  const MENU_UI_DATA* ui_data = nullptr;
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
  int32_t style_word;  // the layout mode
  void* scene;
  float scene_time;  // 4.0 while a select legend is shown
  int32_t scene_word;
  MENU_LEGEND_ENTRY legend[MENU_LEGEND_ENTRIES];
  MENU_LEGEND_ENTRY spare[2];
  int32_t list_count;
  MENU_TAB_GROUP* tab_group;
  int32_t word;
  uint32_t flags;
  int32_t pointer_moved;
  int32_t previous_cursor;
  int32_t cursor;  // direction index 0-7, 8 none
  float cursor_x;
  float cursor_y;
  int32_t pointer_buttons;
};

struct MENU_STATE {
  const MENU_DEFINITION* stack[MENU_STACK_DEPTH];
  void* arguments[MENU_STACK_DEPTH];  // argument blocks of menus with MENU_FLAG_HAS_ARGUMENT
  uint8_t selected_rows[MENU_STACK_DEPTH];
  int32_t depth;         // index of the top entry; 0 = only the root
  int32_t return_depth;  // a remembered level, kept within 0..depth
  int32_t word;
  MENU_INSTANCE* instances[MENU_STACK_DEPTH];  // null for a level without one
  int32_t opaque[MENU_STACK_DEPTH];            // per level: the menus under an overlay are not drawn
  int32_t stack_changed;                       // set by every stack change
};

constexpr int32_t MENU_CASCADE_LEVELS = 255;

// One opened cascade level: its menu and the row it was left on.
struct MENU_CASCADE_LEVEL {
  const MENU_DEFINITION* menu;
  int32_t row;
};

// A recorded walk through cascade levels: each level's menu and row.
struct MENU_PATH {
  int32_t count;
  int32_t lock;  // the current path: kept once; the next path: taken as a change
  MENU_CASCADE_LEVEL pairs[MENU_CASCADE_LEVELS];
};

// The navigation record; the cascades own its fields.
struct MENU_NAVIGATION {
  int32_t state;  // 0 entering or leaving a level, 1 idle, 2 stepping back, 3 a transition finished
  int32_t transition_pending;
  int32_t transition_finish;
  uint8_t selected_rows[MENU_CASCADE_LEVELS + 1];  // per cascade level while a transition is pending
  int32_t level;
  int32_t suppress_handlers;
  const MENU_DEFINITION* requested_return;  // switched to once the cascade is stepped back whole
  int32_t cascade_restore;
  MENU_CASCADE_LEVEL queue[MENU_CASCADE_LEVELS];
  int32_t queue_count;
  int32_t stop_level;  // stepping back from it closes the cascade
  int32_t return_requested;
  const MENU_DEFINITION* kept_return;  // the requested return of the last finished transition
  int32_t record_skip;                  // set: the next finish records no path
  const MENU_DEFINITION* path_return;   // the requested return a path replay restores
  MENU_PATH current_path;
  MENU_PATH next_path;  // screens fill it; it becomes the current path when a transition finishes
};

// What the input pump keeps of one controller's pointer; the UI runtime's
// hit test fills the hover and click words while it draws.
struct MENU_POINTER_RECORD {
  float x;  // -1 while the controller has no pointer
  float y;
  float wheel;
  int32_t moved;
  int32_t click;
  int32_t words[2];
  const void* hovered_element;  // its third word is its name hash
  int32_t word;
  const void* hovered_item;  // its type word is read
};

constexpr int32_t MENU_MAX_CHILDREN = 18;

struct MENU_PROCESS {
  uint32_t tag;  // MENU_PROCESS_TAG_LIVE while the slot is in use
  uint32_t kind_hash;
  MENU_STATE menu;
  int32_t id;  // positive while alive, -1 once freed
  int32_t children[MENU_MAX_CHILDREN];
  int32_t child_count;
  int32_t parent;  // -1 none
  int32_t intro_restart;
  void* dialog;  // the open dialog request; while set the menus get no update
  MENU_NAVIGATION navigation;
  int32_t no_draw;
  float frame_seconds;
  int32_t back_handled;      // VelkoMenu_SetProcessFlag
  int32_t event_controller;  // the slot whose input made the current event; -1 none
  uint32_t controller_mask;  // bit i: slot i feeds the process
  int32_t current_event;
  int (*input_filter)(MENU_PROCESS*, int32_t controller);  // null: every controller
  uint64_t event_mask;                                      // bit e: event e is delivered
  int32_t pointer_moved;
  int32_t pointer_controller;  // -1 none
  MENU_POINTER_RECORD pointers[MENU_USER_SLOTS];
  int32_t pointer_lock;  // -1 none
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
  // Whether the online layer lets the controller move a pointer-mode cursor
  // (null: every controller with a device).
  int32_t (*pointer_allowed)(int32_t slot) = nullptr;
};
const MENU_INPUT_SERVICES* VelkoMenu_GetInputServices();
void VelkoMenu_SetInputServices(const MENU_INPUT_SERVICES* services);

// The calls a process frame and the common hooks make into the areas above
// the UI, and into the parts of the framework built later (dialogs, the
// franchise client, the rule databases). The shell fills what exists; an
// unset entry does nothing and answers 0.
struct MENU_PROCESS_SERVICES {
  void (*update_career_database)(float seconds);
  int32_t (*is_match_updating)();
  int32_t (*is_in_match)();
  void (*update_match_menu_scene)(MENU_PROCESS* process);
  int32_t (*is_screen_transition_on)();
  // The online franchise client: its frame object, its pulse (which may send
  // MENU_EVENT_SCREEN_PULSE), its queue step, its screen pulse, and the
  // screen event of an activation.
  void (*franchise_frame)();
  void (*franchise_pulse)(MENU_PROCESS* process);
  void (*franchise_queue_step)();
  void (*franchise_screen_pulse)(MENU_PROCESS* process);
  void (*franchise_screen_event)();
  void (*check_draft_notice)();
  // The open dialog of a process: one update, and its draw over the stack.
  void (*update_dialog)(MENU_PROCESS* process);
  void (*draw_dialog)(MENU_PROCESS* process);
  // The process a dialog shows under itself (null: none).
  MENU_PROCESS* (*dialog_underlay)(MENU_PROCESS* process);
  // The global overlay dialog: set, its update and its draw.
  int32_t (*has_overlay_dialog)();
  void (*update_overlay_dialog)();
  void (*draw_overlay_dialog)();
  void (*draw_online_overlays)(MENU_PROCESS* process);
  int32_t (*is_boot_sequence_running)();
  int32_t (*replay_allows_menu)(const MENU_DEFINITION* menu);  // null: every menu
  void (*log_activation)(uint32_t help_text, uint32_t log_hash);
  // Lists and option rows of the list and option screens.
  void (*list_event)(MENU_PROCESS* process, int32_t event);
  void (*option_event)(MENU_PROCESS* process, int32_t event);
  // Navigation transitions: begin one to the menu a select value names,
  // finish the pending one.
  void (*begin_transition)(MENU_PROCESS* process, int32_t value);
  void (*finish_transition)(MENU_PROCESS* process);
  // Scene commands of the menu layer: bind the top menu's scene, take it off
  // the running list, play a segment of a named item, draw the menu layer.
  void (*bind_scene)(MENU_PROCESS* process);
  void (*unbind_scene)(MENU_PROCESS* process);
  void (*play_item_segment)(MENU_PROCESS* process, uint32_t item, uint32_t segment);
  void (*draw_menu_layer)(MENU_PROCESS* process);
  // Marks parts of the top scene clickable: pairs {element name hash, item
  // type}; resets the four page and tab button images; the shared layouts
  // rebound; the screen's material set applied and reset; the dynamic UI
  // textures no longer used released.
  void (*mark_item_parts)(MENU_PROCESS* process, const uint32_t (*pairs)[2], int32_t count);
  void (*reset_button_images)(MENU_PROCESS* process);
  void (*rebind_shared_layouts)();
  void (*apply_screen_materials)(MENU_PROCESS* process);
  void (*reset_screen_materials)(MENU_PROCESS* process);
  void (*release_ui_textures)();
  // The modal flag of the dialog core, cleared by every activation.
  void (*clear_modal_flag)();
  // Restarts the scene's entry item (name 0x7DB64DFC) when idle.
  void (*restart_entry_item)(MENU_PROCESS* process);
  // The input pump's frame services: the screen materials of the process,
  // the top scene put on the running list and its clock advanced, a UI
  // event sent to every loaded scene, the legend-overview image's press
  // segment (unless past its time 230).
  void (*update_screen_materials)(MENU_PROCESS* process);
  void (*advance_scene)(MENU_PROCESS* process, float seconds);
  void (*send_scene_event)(uint32_t event);
  void (*press_overview_image)(MENU_PROCESS* process);
  // Opens the legend overview's message box.
  void (*show_legend_overview)(MENU_PROCESS* process);
  // The screens' generic page handler: the page id a chosen cascade item
  // hands on, and the stack operation a UI scene command left, run once
  // the process's update events are through.
  void (*set_page_id)(int32_t page);
  void (*run_scene_command)(MENU_PROCESS* process);
};
const MENU_PROCESS_SERVICES* VelkoMenu_GetProcessServices();
void VelkoMenu_SetProcessServices(const MENU_PROCESS_SERVICES* services);

// The process a null process stands for in every operation below (the shell
// names its main process; -1 none).
void VelkoMenu_SetMainProcessId(int32_t id);
MENU_PROCESS* VelkoMenu_GetMainProcess();

// Creates a process in one of five slots with the root menu entered and
// activated (a null root gets neither); -1 when every slot is taken. Ids
// count from 1 and are never reused within a run.
int32_t VelkoMenu_CreateProcess(uint32_t kind_hash, const MENU_DEFINITION* root);
// The children first (their threads stopped), then the stack unwound.
void VelkoMenu_DestroyProcess(int32_t id);
int32_t VelkoMenu_AllocProcessSlot();
void VelkoMenu_FreeProcessSlot(int32_t id);
// The live process of the id; null when none has it.
MENU_PROCESS* VelkoMenu_FindProcess(int32_t id);
// The slot at index 0..4, live or free (null outside).
MENU_PROCESS* VelkoMenu_GetProcessSlot(int32_t index);
int32_t VelkoMenu_GetProcessId(const MENU_PROCESS* process);
// How many instances of the pool are taken, over every process.
int32_t VelkoMenu_CountTakenInstances();
void VelkoMenu_SetProcessWord(MENU_PROCESS* process, int32_t value);
const MENU_DEFINITION* VelkoMenu_GetCurrentMenu(MENU_PROCESS* process);
// The hold flag: set while a media export runs. The framework itself holds
// nothing back for it; a menu that must wait for the export asks
// VelkoMenu_IsHoldSet.
void VelkoMenu_SetHoldFlag(int32_t value);
int32_t VelkoMenu_IsHoldSet();

// Delivers an event to the top menu: its matching handler lists, then its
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
// While a transition is pending only a cascade menu of a non-zero level may
// be pushed.
int32_t VelkoMenu_CanPushDuringTransition(MENU_PROCESS* process, const MENU_DEFINITION* menu);
int32_t VelkoMenu_GetPendingTransition(MENU_PROCESS* process);
// The instance at level depth + offset (-1: the menu under the top); null for
// a null process, a level outside the stack or one without an instance.
MENU_INSTANCE* VelkoMenu_GetMenuInstance(MENU_PROCESS* process, int32_t offset);
void VelkoMenu_SetEventMask(MENU_PROCESS* process, uint64_t mask);
void VelkoMenu_SetOpaque(MENU_PROCESS* process, int32_t word);
int32_t VelkoMenu_IsOpaque(MENU_PROCESS* process);
void VelkoMenu_SetInputFilter(MENU_PROCESS* process, int (*filter)(MENU_PROCESS*, int32_t));
int (*VelkoMenu_GetInputFilter(MENU_PROCESS* process))(MENU_PROCESS*, int32_t);
int32_t VelkoMenu_GetEventController(MENU_PROCESS* process);
void VelkoMenu_SetEventController(MENU_PROCESS* process, int32_t controller);
void VelkoMenu_SetIntroRestart(MENU_PROCESS* process, int32_t word);
// The open dialog of a process (the dialog core sets and clears it).
void VelkoMenu_SetProcessDialog(MENU_PROCESS* process, void* request);

// The top menu's instance (nothing, or 0, without one).
void VelkoMenu_SetLegendCallback(MENU_PROCESS* process, MENU_SLOT_TEXT_FN callback, uint32_t value);
void VelkoMenu_SetLegendText(MENU_PROCESS* process, uint32_t text);
void VelkoMenu_ResetLegend(MENU_PROCESS* process);
void VelkoMenu_SetButtonLegend(MENU_PROCESS* process, int32_t entry, uint32_t text);
void VelkoMenu_SetButtonLegendCallback(MENU_PROCESS* process, int32_t entry,
                                       MENU_SLOT_TEXT_FN callback, uint32_t value);
int32_t VelkoMenu_IsButtonLegendShown(MENU_PROCESS* process, int32_t entry);
void VelkoMenu_SetLegendEnabled(MENU_PROCESS* process, int32_t entry, int32_t enabled);
void VelkoMenu_SetMenuHookA(MENU_PROCESS* process, MENU_SLOT_TEXT_FN callback, uint32_t value);
void VelkoMenu_SetMenuHookB(MENU_PROCESS* process, MENU_SLOT_TEXT_FN callback, uint32_t value);
void VelkoMenu_SetHookAText(MENU_PROCESS* process, uint32_t value);
void VelkoMenu_SetHookBText(MENU_PROCESS* process, uint32_t value);
MENU_LEGEND_ENTRY* VelkoMenu_GetMenuHookA(MENU_PROCESS* process);
MENU_LEGEND_ENTRY* VelkoMenu_GetMenuHookB(MENU_PROCESS* process);
void VelkoMenu_SetMenuStyle(MENU_PROCESS* process, int32_t style);
int32_t VelkoMenu_GetMenuStyle(MENU_PROCESS* process);
void* VelkoMenu_GetMenuScene(MENU_PROCESS* process);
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
// Bit 6 of the top menu's second flag word (0 without a menu).
int32_t VelkoMenu_TestMenuFlag6(MENU_PROCESS* process);

struct MENU_LIST_PAGE;
// What a screen reads of its process and its first list at once.
struct MENU_LIST_CONTEXT {
  MENU_PROCESS* process;
  const MENU_DEFINITION* menu;
  int32_t row_count, column_count;
  int32_t selected_row, selected_column;
  int32_t first_row, first_column;
  int32_t page_index, tab, tab_count;
  const MENU_LIST_PAGE* page;  // the first list's current page entry
  int32_t sorted;              // the first list's sort marker (its flag bit 14)
  int32_t return_depth;
};
// Without a first list (no instance, or no list) its fields are zero.
void VelkoMenu_GetListContext(MENU_LIST_CONTEXT* record, MENU_PROCESS* process);
int VelkoMenu_IsMenuOnStack(MENU_PROCESS* process, const MENU_DEFINITION* menu);

void VelkoMenu_SetMenuFlag0(MENU_PROCESS* process);
void VelkoMenu_MarkDefaultItemParts(MENU_PROCESS* process);
void VelkoMenu_HandleCommonEvent(MENU_PROCESS* process);
void VelkoMenu_SetProcessFlag(MENU_PROCESS* process);
// Consumes every pending press of the ten controller slots.
void VelkoMenu_ResetAllSlotInputs();

void VelkoMenu_UpdateUiScenes(float seconds);
int VelkoMenu_UserHasPointer(int32_t slot);
void VelkoMenu_SetPointer(int32_t released, float x, float y);

