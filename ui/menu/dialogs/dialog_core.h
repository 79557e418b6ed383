// Dialogs: a box over a process's menu stack with a text, an optional row of
// buttons, an optional timeout and up to ten background tasks that must
// finish before it closes. One DIALOG_REQUEST per dialog (modal callers keep
// it on their stack), drawn by one of eleven static painters by kind. The
// modal form runs whole main-loop frames until the dialog has closed, and
// frames it with menu events 47 and 48 to the caller's process.
//
// Dialogs stack per process (the requests link through their first word):
// opening pushes, closing pops and re-opens the one below. Main thread only.
#pragma once
#include <cstdint>

#include "ui/menu/text_value.h"

struct MENU_PROCESS;
struct DIALOG_REQUEST;
struct DIALOG_PARAMETER_BLOCK;
class DIALOG_PAINTER;

// {text hash, result code}; a table ends at a text hash of 0.
struct DIALOG_BUTTON {
  uint32_t text;
  int32_t result;
};

constexpr int32_t DIALOG_MAX_TASKS = 10;
constexpr int32_t DIALOG_MAX_BUTTONS = 10;
constexpr int32_t DIALOG_PAINTER_KINDS = 11;
enum : int32_t {
  DIALOG_STATE_OPENING = 0,
  DIALOG_STATE_OPEN = 1,
  DIALOG_STATE_CLOSING = 2,
  DIALOG_STATE_CLOSED = 3,
};
enum : int32_t {
  DIALOG_PAINTER_LOADINGSCREEN = 0,
  DIALOG_PAINTER_BLANKSCREEN = 1,
  DIALOG_PAINTER_PERSPECTIVE = 2,
  DIALOG_PAINTER_PERSPECTIVE_TASKS = 3,
  DIALOG_PAINTER_AUTOSAVEBUG = 4,
  DIALOG_PAINTER_MESSAGEBOX = 5,
  DIALOG_PAINTER_MENUHELPOVERLAY = 6,
  DIALOG_PAINTER_HIDDEN = 7,
  DIALOG_PAINTER_MENTOR = 8,
  DIALOG_PAINTER_FRANCHISE = 9,
  DIALOG_PAINTER_ONLINEBUG = 10,
};
constexpr uint32_t DIALOG_SOUND_OPEN = 0x6F3F372Du;
constexpr uint32_t DIALOG_SOUND_CLOSE = 0x5161B493u;

extern const DIALOG_BUTTON DIALOG_BUTTONS_ACKNOWLEDGE[2];
extern const DIALOG_BUTTON DIALOG_BUTTONS_CANCEL_ACKNOWLEDGE[3];
extern const DIALOG_BUTTON DIALOG_BUTTONS_CONFIRM[3];

// A background task of a dialog. State: 0 running, 1 timed out, 2 on
// construction, 3 finished.
class DIALOG_TASK {
 public:
  DIALOG_TASK() = default;
  virtual ~DIALOG_TASK() = default;
  virtual void Begin(DIALOG_REQUEST* request) = 0;
  virtual void End(DIALOG_REQUEST* request) = 0;
  // Nonzero while the task still runs.
  virtual int32_t Update(DIALOG_REQUEST* request, float seconds) = 0;
  virtual void Finish(DIALOG_REQUEST*) {}

  int32_t word = 0;
  float remaining = 0.0f;
  int32_t timeout_flag = 0;  // the remaining time counts down when set
  float minimum_time = 0.0f;
  float timeout_length = 0.0f;
  int32_t state = 2;
  TEXT_VALUE line_text;  // one line under the text while the dialog has no buttons
  int32_t id = -1;
  int32_t busy_flag = 0;  // 0: the busy animation runs
};

// Turns a poll function into a task: it runs while the callback answers
// nonzero.
class DUMMY_DIALOG_TASK : public DIALOG_TASK {
 public:
  using CALLBACK = int32_t (*)(DIALOG_REQUEST* request, float seconds);
  explicit DUMMY_DIALOG_TASK(CALLBACK callback) : callback(callback) {
    started = 1;
    second = 1;
  }
  void Begin(DIALOG_REQUEST*) override { started = 1; }
  void End(DIALOG_REQUEST*) override {
    started = 0;
    second = 0;
  }
  int32_t Update(DIALOG_REQUEST* request, float seconds) override {
    return callback ? callback(request, seconds) : 0;
  }
  CALLBACK callback;
  int32_t started;
  int32_t second;
};

struct DIALOG_REQUEST {
  DIALOG_REQUEST* next;  // the request below on the owning process's stack
  int32_t state;
  int32_t painter_kind;
  int32_t style;
  TEXT_VALUE text;
  uint32_t text_hash;
  const DIALOG_BUTTON* buttons;
  int32_t selected;
  int32_t initial_selection;
  DIALOG_TASK* tasks[DIALOG_MAX_TASKS];
  int32_t current_task;
  int32_t current_task_state;
  int32_t task_count;
  uintptr_t painter_words[3];
  int32_t cancel_allowed;
  int32_t cancelled;
  int32_t display_changed;
  int32_t colour_scheme;
  int32_t answering_controller;  // -1 any
  int32_t answered_by;           // -1 none
  float timeout;
  MENU_PROCESS* process;
  MENU_PROCESS* callers_process;
  uintptr_t painter_word;
  DIALOG_PAINTER* painter;
  DIALOG_PARAMETER_BLOCK* parameters;  // a slot of its handler
  int32_t held_controller;
  int32_t handler_selector;  // 0 modal, 1 overlay
  void (*close_callback)(int32_t argument);
  int32_t close_argument;
  const void* layout;
  const void* binding_table;
  int32_t machine_mask;
};

// What the dialog core needs above the UI; the shell fills it. An unset
// entry does nothing: without a frame the modal loop updates the dialog
// itself.
struct MENU_DIALOG_SERVICES {
  int32_t (*run_main_frame)(MENU_PROCESS* process);  // one whole main-loop frame
  int32_t (*get_modal_flag)();
  void (*set_modal_flag)(int32_t flag);
  void (*reset_rumble)();
  int32_t (*get_arena_state)();
  void (*set_arena_state)(int32_t word);
  int32_t (*is_autosave_running)();
  int32_t (*local_machine_index)();
};
void VelkoMenu_SetDialogServices(const MENU_DIALOG_SERVICES* services);
const MENU_DIALOG_SERVICES* VelkoMenu_GetDialogServices();
// Sets the process-wide modal flag (the modal loop runs); nothing without
// the service.
void VelkoMenu_SetModalFlag();

void VelkoMenu_InitDialogRequest(DIALOG_REQUEST* request);
void VelkoMenu_FreeDialogRequest(DIALOG_REQUEST* request);

// The modal core: returns the chosen button's result, or -1 (no buttons,
// cancelled, timed out).
int32_t VelkoMenu_RunModalDialog(DIALOG_REQUEST* request, int32_t painter_kind, const TEXT_VALUE* text,
                                 uint32_t text_hash, const DIALOG_BUTTON* buttons, const void* painter_argument,
                                 float timeout, MENU_PROCESS* process, int32_t cancel_allowed,
                                 int32_t answering_controller, int32_t style, DIALOG_TASK* const* tasks,
                                 int32_t task_count, const DIALOG_PARAMETER_BLOCK* parameters, const void* layout,
                                 const void* binding_table, int32_t machine_mask, int32_t colour_scheme);
using DIALOG_POLL = int32_t (*)(DIALOG_REQUEST* request, float seconds);
// Picks the painter and runs the core with style 3, no painter argument and
// no timeout; a poll callback becomes the one task.
int32_t VelkoMenu_RunDialog(DIALOG_REQUEST* request, const TEXT_VALUE* text, uint32_t text_hash,
                            const DIALOG_BUTTON* buttons, DIALOG_POLL poll, MENU_PROCESS* process,
                            int32_t cancel_allowed, int32_t answering_controller,
                            const DIALOG_PARAMETER_BLOCK* parameters, DIALOG_TASK* const* tasks, int32_t task_count,
                            const void* layout, const void* binding_table, int32_t machine_mask,
                            int32_t colour_scheme);
// VelkoMenu_RunDialog with an empty text.
int32_t VelkoMenu_OpenDialog(DIALOG_REQUEST* request, uint32_t text_hash, const DIALOG_BUTTON* buttons,
                             DIALOG_POLL poll, MENU_PROCESS* process, int32_t cancel_allowed = 0,
                             int32_t answering_controller = -1, const DIALOG_PARAMETER_BLOCK* parameters = nullptr,
                             DIALOG_TASK* const* tasks = nullptr, int32_t task_count = 0, const void* layout = nullptr,
                             const void* binding_table = nullptr, int32_t machine_mask = -1,
                             int32_t colour_scheme = 0);
// The season screens' plain-box poll: dialogs polled by it keep the plain painter.
void VelkoMenu_SetPlainBoxPoll(DIALOG_POLL poll);

// The set-up shared by every form (no loop).
void VelkoMenu_SetupDialog(DIALOG_REQUEST* request, int32_t painter_kind, const TEXT_VALUE* text, uint32_t text_hash,
                           const DIALOG_BUTTON* buttons, const void* painter_argument, float timeout,
                           MENU_PROCESS* process, int32_t cancel_allowed, DIALOG_TASK* const* tasks,
                           int32_t task_count, const DIALOG_PARAMETER_BLOCK* parameters, int32_t handler_selector,
                           const void* layout, const void* binding_table, int32_t machine_mask,
                           int32_t colour_scheme, int32_t initial_selection);
// Non-modal forms: updated and drawn by the process's frame until the
// opener closes it. ShowDialog plays the open sound, AttachDialog is the
// silent form, ShowTextDialog ShowDialog with an empty text value.
void VelkoMenu_ShowDialog(DIALOG_REQUEST* request, int32_t painter_kind, const TEXT_VALUE* text, uint32_t text_hash,
                          const DIALOG_BUTTON* buttons, MENU_PROCESS* process, DIALOG_TASK* const* tasks,
                          int32_t task_count);
void VelkoMenu_AttachDialog(DIALOG_REQUEST* request, int32_t painter_kind, const TEXT_VALUE* text, uint32_t text_hash,
                            const DIALOG_BUTTON* buttons, MENU_PROCESS* process, DIALOG_TASK* const* tasks,
                            int32_t task_count);
void VelkoMenu_ShowTextDialog(DIALOG_REQUEST* request, int32_t painter_kind, uint32_t text_hash,
                              const DIALOG_BUTTON* buttons, MENU_PROCESS* process, DIALOG_TASK* const* tasks,
                              int32_t task_count);
// VelkoMenu_RunDialog with a text value in place of the hash (no parameter
// block, no layout).
int32_t VelkoMenu_OpenDialogText(DIALOG_REQUEST* request, const TEXT_VALUE* text, const DIALOG_BUTTON* buttons,
                                 DIALOG_POLL poll, MENU_PROCESS* process, int32_t cancel_allowed = 0,
                                 int32_t answering_controller = -1, DIALOG_TASK* const* tasks = nullptr,
                                 int32_t task_count = 0, int32_t machine_mask = -1, int32_t colour_scheme = 0);
// VelkoMenu_OpenDialog on the two-record layout (the first form) or the
// large layout (the second), with their binding sets and every machine.
int32_t VelkoMenu_OpenDialogWithLayout(DIALOG_REQUEST* request, uint32_t text_hash, const DIALOG_BUTTON* buttons,
                                       DIALOG_POLL poll, MENU_PROCESS* process, int32_t cancel_allowed,
                                       int32_t answering_controller, const DIALOG_PARAMETER_BLOCK* parameters);
int32_t VelkoMenu_OpenDialogWithLayout2(DIALOG_REQUEST* request, uint32_t text_hash, const DIALOG_BUTTON* buttons,
                                        DIALOG_POLL poll, MENU_PROCESS* process, int32_t cancel_allowed,
                                        int32_t answering_controller, const DIALOG_PARAMETER_BLOCK* parameters);
// A modal choice dialog over a list of {text, result} pairs ended by a zero
// pair, shown in the dialogs' large layout (the plain box when no loaded
// package has it): the chosen pair's result, -1 when it closed without one.
int32_t VelkoMenu_OpenLayoutDialog(const DIALOG_BUTTON* choices, uint32_t text_hash, MENU_PROCESS* process,
                                   int32_t answering_controller, int32_t cancel_allowed, int32_t colour_scheme);
// One draw of a box without a loop: the blank painter (choice nonzero) or
// the message box painter (0), set up, drawn once and closed.
void VelkoMenu_DrawDialogOnce(const TEXT_VALUE* text, uint32_t text_hash, int32_t painter_choice,
                              MENU_PROCESS* process, const DIALOG_PARAMETER_BLOCK* parameters);
void VelkoMenu_DrawMessageOnce(uint32_t text_hash, int32_t painter_choice, MENU_PROCESS* process,
                               const DIALOG_PARAMETER_BLOCK* parameters);
// The screen behind a dialog that has no menus of a caller under it: opaque
// black and the backdrop layout. The switch starts on; the suppress word
// starts 0.
void VelkoMenu_DrawDialogBackdrop();
void VelkoMenu_SetDialogBackdropSwitch(int32_t on);
void VelkoMenu_SetDialogBackdropSuppressed(int32_t word);
// A detached dialog with the overlay handler; it becomes the overlay dialog
// when none is set.
void VelkoMenu_OpenOverlayDialog(DIALOG_REQUEST* request, int32_t painter_kind, const TEXT_VALUE* text,
                                 uint32_t text_hash, const DIALOG_BUTTON* buttons, float timeout,
                                 int32_t cancel_allowed, int32_t answering_controller, int32_t style,
                                 DIALOG_TASK* const* tasks, int32_t task_count,
                                 const DIALOG_PARAMETER_BLOCK* parameters);
int32_t VelkoMenu_IsOverlayDialogOpen();
DIALOG_REQUEST* VelkoMenu_GetOverlayDialog();
void VelkoMenu_CloseOverlayDialog(DIALOG_REQUEST* request);
void VelkoMenu_UpdateOverlayDialog();
void VelkoMenu_DrawOverlayDialog();

DIALOG_REQUEST* VelkoMenu_GetTopDialog(MENU_PROCESS* process);
void VelkoMenu_CloseDialog(DIALOG_REQUEST* request);
void VelkoMenu_CloseDialogWithSound(DIALOG_REQUEST* request);
// Pushes the request (or, with none, pops the top, closing it first when it
// is not closed yet).
void VelkoMenu_PushPopDialog(MENU_PROCESS* process, DIALOG_REQUEST* request);
// One frame of the process's top dialog.
void VelkoMenu_UpdateDialog(MENU_PROCESS* process);
// 1 while any task runs; 1 without tasks.
int32_t VelkoMenu_UpdateDialogTasks(DIALOG_REQUEST* request, float seconds);
void VelkoMenu_DrawDialog(DIALOG_REQUEST* request);
// The request whose painter is drawing (null outside VelkoMenu_DrawDialog):
// the layouts' draw rows show it, also for a one-shot or overlay dialog
// that is no process's top dialog.
DIALOG_REQUEST* VelkoMenu_GetDrawnDialog();
void VelkoMenu_DrawProcessDialog(MENU_PROCESS* process);
// 0 when the table is full: the eleventh task is refused.
int32_t VelkoMenu_AddDialogTask(DIALOG_REQUEST* request, DIALOG_TASK* task);
// 0 without a table or while the timeout is above 0.
int32_t VelkoMenu_CountDialogButtons(const DIALOG_REQUEST* request);
// The selected button's result code, or -1.
int32_t VelkoMenu_GetDialogResult(const DIALOG_REQUEST* request);

// Dialog modes: eight words, index 0 the base (mode 0). Mode 1 gives every
// dialog painter kind 4, mode 2 kind 7.
int32_t VelkoMenu_PushDialogMode(int32_t mode);
int32_t VelkoMenu_PopDialogMode();
int32_t VelkoMenu_GetDialogMode();
void VelkoMenu_SetDialogModeTop(int32_t mode);
constexpr int32_t MENU_DIALOG_MODE_DEPTH = 8;
