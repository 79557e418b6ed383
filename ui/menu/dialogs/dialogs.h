// The menu framework's modal boxes: message boxes, button dialogs, the
// progress box, the busy dialog and its tasks, the dialog-mode stack and
// flag 3 of a menu instance.
//
// The boxes opened through VelkoMenu_OpenDialogWithCallback (the save
// manager's) are not put on screen: a box with buttons answers at once
// with its first button (OK; No of Yes/No; Keep of Keep/Delete; Cancel of
// Cancel/OK), so nothing destructive is ever chosen for the user, unless an
// answer source is installed (a test playing the user). A box without
// buttons is a progress box: it runs frames, each one the installed frame
// pass and then the box's idle callback with the frame's seconds, until the
// callback answers 0; with no frame pass installed it returns at once.
// Every box is reported to the answer source, so a test sees what was
// shown. Main thread only.
#pragma once
#include <cstdint>

#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/dialogs/message_boxes.h"
#include "ui/menu/text_value.h"

struct MENU_PROCESS;

// The save manager's counted button lists are dialog buttons.
using MENU_BUTTON = DIALOG_BUTTON;

// Boxes and their arguments as the answer source sees them.
struct MENU_BOX {
  MENU_PROCESS* owner;
  uint32_t text;
  const TEXT_VALUE* arguments;
  int32_t argument_count;
  const MENU_BUTTON* buttons;  // null for a progress box
  int32_t button_count;
  int32_t dialog_mode;  // the top of the dialog-mode stack
  const DIALOG_PARAMETER_BLOCK* parameters = nullptr;  // of a dialog of the core
};

// The user as a table of functions. choose answers a box with buttons (a
// result of one of them); shown hears every box first (progress boxes too);
// enter_text plays the text entry: it may rewrite buffer (capacity
// characters with the terminator) and answers 1 accept or 2 cancel.
struct MENU_DIALOG_ANSWERS {
  void* user;
  void (*shown)(void* user, const MENU_BOX* box);
  int32_t (*choose)(void* user, const MENU_BOX* box);
  int32_t (*enter_text)(void* user, char16_t* buffer, int32_t capacity);
  // A dialog of the core that allows cancelling: 1 presses back.
  int32_t (*cancel)(void* user, const MENU_BOX* box) = nullptr;
};
void VelkoMenu_SetDialogAnswers(const MENU_DIALOG_ANSWERS* answers);  // null: no user
const MENU_DIALOG_ANSWERS* VelkoMenu_GetDialogAnswers();

// The frame a progress box runs: the engine's update pass (which delivers
// file command completions) and the frame's seconds. Set by the shell.
struct MENU_FRAME_SERVICES {
  void (*pass)();
  float (*seconds)();
};
void VelkoMenu_SetFrameServices(const MENU_FRAME_SERVICES* services);
const MENU_FRAME_SERVICES& VelkoMenu_GetFrameServices();

// Standard button lists.
extern const MENU_BUTTON MENU_BUTTONS_OK[1];
extern const MENU_BUTTON MENU_BUTTONS_YES_NO[2];
extern const MENU_BUTTON MENU_BUTTONS_CANCEL_OK[2];
extern const MENU_BUTTON MENU_BUTTONS_KEEP_DELETE[2];
constexpr int32_t MENU_RESULT_OK = 0;
constexpr int32_t MENU_RESULT_YES = 2;
constexpr int32_t MENU_RESULT_NO = 3;
constexpr int32_t MENU_RESULT_CANCEL = 1;
constexpr int32_t MENU_RESULT_KEEP = 2;
constexpr int32_t MENU_RESULT_DELETE = 98;

// Idle callback of a box: answers 0 to close it. A button box calls it
// once before it answers (the list check keeps its data current).
using MENU_IDLE_CALLBACK = int (*)(void* user, float seconds);

// A modal dialog; answers the chosen button's result (the first button's
// without a user), or 0 for a progress box.
int32_t VelkoMenu_OpenDialogWithCallback(MENU_PROCESS* owner, uint32_t text, const TEXT_VALUE* arguments,
                                         int32_t argument_count, const MENU_BUTTON* buttons,
                                         int32_t button_count, MENU_IDLE_CALLBACK idle, void* idle_user);
// 1 while the process has an open dialog, or a box of it is on screen (a progress box running its
// frames; a button box answers at once and is never seen), else 0.
int32_t VelkoMenu_HasDialogObject(MENU_PROCESS* process);

// The save manager's busy dialog: its request holds the text and the tasks
// while the work between open and close runs.
struct MENU_BUSY_DIALOG {
  int32_t open;
  int32_t kind;
  uint32_t text;
  float display_timer;
  DIALOG_REQUEST request;
};
MENU_BUSY_DIALOG* VelkoMenu_GetBusyDialog();
void VelkoMenu_OpenBusyDialog(MENU_BUSY_DIALOG* dialog, int32_t kind, uint32_t text);
void VelkoMenu_CloseBusyDialog(MENU_BUSY_DIALOG* dialog);
// Adds the task to the busy dialog's request, begins it and updates it once
// (the work runs before the next frame); its text becomes the dialog's.
void VelkoMenu_AddBusyDialogTask(MENU_BUSY_DIALOG* dialog, DIALOG_TASK* task);

// Flag 3 of the current menu instance of a process.
constexpr uint32_t MENU_INSTANCE_FLAG3 = 1u << 3;
void VelkoMenu_SetMenuFlag3(MENU_PROCESS* process, int32_t flag);
bool VelkoMenu_IsMenuFlag3Set(MENU_PROCESS* process);

// The text shown while an automatic save runs (0 none).
void VelkoMenu_SetNoticeText(uint32_t text);
uint32_t VelkoMenu_GetNoticeText();
