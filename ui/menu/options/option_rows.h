// Option rows: the settings screens' vertical lists of options inside the
// option-row area (kind 7 item) of their layout. Each row comes from a
// static description naming the option item interface that reads and steps
// its value; the program keeps one option-rows state: the rows, the
// selection, the visible window, the row scene and the scroll bar. The
// option-screen hooks call the operations here on their events. Main thread
// only.
#pragma once
#include <cstdint>

struct MENU_PROCESS;
struct MENU_OPTION_ROW;
struct GFX_SCENE_INSTANCE;
class MENU_OPTION_ITEM_INTERFACE;
class OPTIONS_CELL;

// Description kinds (what the value cell is and what left, right and the
// buttons do with the row).
constexpr uint32_t MENU_OPTION_SLIDER = 0;
constexpr uint32_t MENU_OPTION_TOGGLE = 1;
constexpr uint32_t MENU_OPTION_TOGGLE_ACTION = 2;
constexpr uint32_t MENU_OPTION_TEXT = 3;
constexpr uint32_t MENU_OPTION_HIDDEN_TEXT = 4;  // an empty entry counts as cancelled
constexpr uint32_t MENU_OPTION_SELECT = 5;
constexpr uint32_t MENU_OPTION_ACTION = 6;
constexpr uint32_t MENU_OPTION_HEADER = 7;  // skipped by the selection
constexpr uint32_t MENU_OPTION_COLOUR = 8;
constexpr uint32_t MENU_OPTION_CRUMBS = 9;

// Description flag bits (cleared and recomputed by every build).
constexpr uint32_t MENU_OPTION_HIDDEN_FLAG = 1u << 0;
constexpr uint32_t MENU_OPTION_DISABLED_FLAG = 1u << 1;

// What every interface operation receives: a word for the interface's own
// use, and the texts record whose second and third words are the name and
// help text ids (activation points it at the description itself).
struct MENU_OPTION_ARGUMENT {
  intptr_t word;
  const uint32_t* texts;
};

struct MENU_OPTION_DESCRIPTION;
// May set the description's hidden or disabled flag; null: always shown.
using MENU_OPTION_VISIBILITY = void (*)(MENU_PROCESS* process, MENU_OPTION_DESCRIPTION* description);

struct MENU_OPTION_DESCRIPTION {
  uint32_t kind;
  uint32_t name_text;
  uint32_t help_text;  // 0 none
  MENU_OPTION_ITEM_INTERFACE* item;  // null: the row never steps or acts
  MENU_OPTION_VISIBILITY visible;
  MENU_OPTION_ARGUMENT argument;
  uint32_t flags;
};

struct MENU_OPTION_ROW {
  MENU_OPTION_DESCRIPTION* description;
  OPTIONS_CELL* name_cell;
  OPTIONS_CELL* value_cell;  // none for kinds 6 and 7
  int32_t word;
  // Screen corners written whenever the row is drawn, read by pointer hits.
  float box_min[4];
  float box_max[4];
  MENU_OPTION_ROW** holders[2];
};

struct MENU_OPTION_ROWS_STATE {
  MENU_OPTION_DESCRIPTION* descriptions;
  int32_t description_count;
  MENU_OPTION_ROW** rows;
  int32_t row_count;
  int32_t selected;  // -1 none
  int32_t first_in_view;
  int32_t rows_in_view;
  float selection_time;  // kept in (0, 2] once ticked
  int32_t shown;
  int32_t input_suspended;
  int32_t navigation_lock;
  void (*selection_callback)(MENU_PROCESS* process);
  GFX_SCENE_INSTANCE* row_scene;
  int32_t fade;
  // The name text's rectangle in row-scene units.
  float text_x1, text_y1, text_z1, text_x2, text_y2;
  int32_t arrangement;  // non-zero: the value cell under the name; -1 after release
  float area_x;
  GFX_SCENE_INSTANCE* bar_scene;
  float bar_x, bar_length;
  float page_up_box[4];  // min x, min y, max x, max y
  float page_down_box[4];
};

// The one state; cells and the drawing read it.
MENU_OPTION_ROWS_STATE* VelkoMenu_GetOptionRowsState();

// Life cycle.
void VelkoMenu_ResetOptionState();
void VelkoMenu_ActivateOptionRows(MENU_PROCESS* process);
// The window of an area: the most rows whose count - 1 pitches plus one
// unit fit in its height, at least one.
int32_t VelkoMenu_CountOptionRowsInView(float text_height, int32_t arrangement, float area_height);
// Without rebuild the old rows are reused by description and the indices
// kept; with it, null descriptions take the current menu's.
void VelkoMenu_BuildOptionRows(MENU_PROCESS* process, int32_t rebuild, MENU_OPTION_DESCRIPTION* descriptions,
                               int32_t count);
void VelkoMenu_RefreshOptionHint();
void VelkoMenu_TickOptionRows(MENU_PROCESS* process);
void VelkoMenu_ReleaseOptionRows();
// The row scene of that hash (0: the shared one) and its name text's box;
// the scene stays unset unless all of it is found.
void VelkoMenu_LoadOptionRowScene(uint32_t scene_hash, int32_t fade);

// Selection.
int32_t VelkoMenu_GetSelectedOptionRow();
void VelkoMenu_SelectOptionRow(int32_t index);
void VelkoMenu_SetSelectedOptionRow(int32_t index);
MENU_OPTION_ARGUMENT* VelkoMenu_GetSelectedOptionArgument();
void VelkoMenu_SetOptionRowsShown(int32_t word);
int32_t VelkoMenu_AreOptionRowsShown();
void VelkoMenu_SetOptionInputSuspended(int32_t word);
int32_t VelkoMenu_IsOptionInputSuspended();
void VelkoMenu_SetOptionNavigationLock(int32_t word);
int32_t VelkoMenu_GetOptionNavigationLock();
void VelkoMenu_SetOptionSelectionCallback(void (*callback)(MENU_PROCESS* process));

// Navigation.
void VelkoMenu_OptionUp(MENU_PROCESS* process);
void VelkoMenu_OptionDown(MENU_PROCESS* process);
void VelkoMenu_OptionWheel(MENU_PROCESS* process);
void VelkoMenu_OptionPointerSelect(MENU_PROCESS* process);
void VelkoMenu_OptionPageArrows(float x, float y);
void VelkoMenu_OptionRowHit(int32_t row, MENU_PROCESS* process, float x, float y);

// Steps and actions.
void VelkoMenu_OptionDecrement(MENU_PROCESS* process);
void VelkoMenu_OptionIncrement(MENU_PROCESS* process);
void VelkoMenu_OptionAction(MENU_PROCESS* process);
// The holder's row stepped through the interface; non-zero when the value
// changed (then the sound, the cells' flash and MENU_EVENT_ITEM_ACTION).
int32_t VelkoMenu_DecrementOption(MENU_OPTION_ROW** holder, MENU_PROCESS* process, int32_t with_sound);
int32_t VelkoMenu_IncrementOption(MENU_OPTION_ROW** holder, MENU_PROCESS* process, int32_t with_sound);
// 1 when an action ran.
int32_t VelkoMenu_RunOptionAction(MENU_OPTION_ROW** holder, MENU_PROCESS* process);
// A row deleted while held leaves the holder null; a third registration is
// refused (0).
int32_t VelkoMenu_AttachRowHolder(MENU_OPTION_ROW* row, MENU_OPTION_ROW** holder);
void VelkoMenu_DetachRowHolder(MENU_OPTION_ROW** holder);

// What the option and list-and-option hooks do on each event.
void VelkoMenu_HandleOptionEvent(MENU_PROCESS* process, int32_t event);
