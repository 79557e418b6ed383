// The menu framework's processes, as far as the main loop drives them: a
// process holds a stack of menus whose definitions route framework events
// (6 update, 7 draw) to their handlers, the user mask and pointer state of
// its ten user slots, and its frame time. Screens, dialogs and the UI
// scenes come with the framework itself; until then a dialog cannot open
// and there are no UI scenes, pointers or cursors.
#pragma once
#include <cstdint>

struct MENU_PROCESS;
struct GFX_VIEW;

using MENU_EVENT_HANDLER = void (*)(MENU_PROCESS* process, int32_t event);

struct MENU_EVENT {
  int32_t event;  // 0 ends the table
  MENU_EVENT_HANDLER handler;
};

struct MENU_DEFINITION {
  uint32_t leading;
  uint32_t zero0;
  uint32_t zero1;
  uint32_t name_hash;
  uint32_t flags;
  const MENU_EVENT* events;  // null: the menu answers no event
};

constexpr int32_t MENU_EVENT_ENTER = 1;
constexpr int32_t MENU_EVENT_EXIT = 2;
constexpr int32_t MENU_EVENT_ACTIVATE = 3;
constexpr int32_t MENU_EVENT_UPDATE = 6;
constexpr int32_t MENU_EVENT_DRAW = 7;
constexpr int32_t MENU_STACK_DEPTH = 16;
constexpr int32_t MENU_USER_SLOTS = 10;

struct MENU_STATE {
  const MENU_DEFINITION* stack[MENU_STACK_DEPTH];
  int32_t depth;
  int32_t word;
};

struct MENU_PROCESS {
  uint32_t kind_hash;
  MENU_STATE menu;
  float frame_seconds;
  uint32_t user_mask;                       // bit i: slot i takes part
  int (*user_filter)(MENU_PROCESS*, int32_t slot);  // null: every slot
  float pointer_x[MENU_USER_SLOTS];
  float pointer_y[MENU_USER_SLOTS];
};

// Creates a process slot with the root menu entered and activated; null
// when every slot is taken.
MENU_PROCESS* VelkoMenu_CreateProcess(uint32_t kind_hash, const MENU_DEFINITION* root);
void VelkoMenu_DestroyProcess(MENU_PROCESS* process);
void VelkoMenu_SetProcessWord(MENU_PROCESS* process, int32_t value);
const MENU_DEFINITION* VelkoMenu_GetCurrentMenu(MENU_PROCESS* process);

// Per frame: the menus' update events (the process's frame time is set
// first), then their draw events.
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
