/*
 * Runs dialogs from set-up to result: each request is filled in, linked on top of its process's
 * dialog stack, given to a painter, updated once a frame and unlinked when it closes.
 * VelkoMenu_SetupDialog is the common entrance. The modal forms loop over frames until the state
 * is CLOSED, while the attached and overlay forms return at once and depend on later update and
 * draw calls. Closing takes two steps: BeginClose moves a request to CLOSING, and
 * VelkoMenu_CloseDialog ends its tasks and unlinks it. The mode stack, the overlay pointer, the
 * drawn request and the service table are shared by all dialogs.
 */
#include "ui/menu/dialogs/dialog_core.h"

#include <cstring>

#include "ui/menu/dialogs/dialog_layouts.h"
#include "ui/menu/dialogs/dialog_painters.h"
#include "ui/menu/dialogs/dialog_parameters.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"

const DIALOG_BUTTON DIALOG_BUTTONS_ACKNOWLEDGE[2] = {{0xA9320107u, 0}, {0, 0}};
// The result code is independent of the position: here selected 0 answers 1 and selected 1 answers
// 0. Callers get the code, so 0 is a real answer and only -1 means none.
const DIALOG_BUTTON DIALOG_BUTTONS_CANCEL_ACKNOWLEDGE[3] = {{0x5A4FAB40u, 1}, {0xA9320107u, 0}, {0, 0}};
const DIALOG_BUTTON DIALOG_BUTTONS_CONFIRM[3] = {{0xFB2C0645u, 3}, {0xA7249B30u, 2}, {0, 0}};

namespace dialog_core_local {

constexpr uint32_t BIT_SELECT = 1u << 0;
constexpr uint32_t BIT_START = 1u << 2;
constexpr uint32_t BIT_BACK = 1u << 3;
constexpr uint32_t BIT_HELP = 1u << 4;
constexpr uint32_t BIT_PREVIOUS = 1u << 24;
constexpr uint32_t BIT_NEXT = 1u << 25;
// Bits 24 to 27, which include BIT_PREVIOUS and BIT_NEXT, so masking these bits also stops button
// navigation.
constexpr uint32_t DIRECTION_BITS = 0xFu << 24;
constexpr uint32_t BIT_POINTER_SELECT = 1u << 28;
constexpr int32_t SLOTS = 10;

MENU_DIALOG_SERVICES services{};
// modes[mode_top] is the mode in force. Entry 0 is the base and is never popped, so reading the
// top needs no check for an empty stack.
int32_t modes[MENU_DIALOG_MODE_DEPTH] = {};
int32_t mode_top = 0;
// Borrowed from the opener: the request must stay alive until VelkoMenu_CloseOverlayDialog has
// cleared this pointer.
DIALOG_REQUEST* overlay = nullptr;
DIALOG_POLL plain_box_poll = nullptr;
int32_t backdrop_on = 1;
// Non-null only while a painter's Draw runs, and restored to the outer request when draws nest.
DIALOG_REQUEST* drawn = nullptr;
int32_t backdrop_suppressed = 0;

// Null both when the service is unset and when the lookup yields nothing. Callers pass the null on
// as the request's layout.
const void* FindLayout(uint32_t hash) {
  const DIALOG_PAINTER_SERVICES* p = VelkoMenu_GetDialogPainterServices();
  return p->find_layout ? p->find_layout(hash) : nullptr;
}
// Updates of each request, so the modal loop can tell whether a main frame
// reached its dialog.
uint32_t update_count = 0;

const MENU_INPUT_SERVICES* Input() { return VelkoMenu_GetInputServices(); }

void PlaySound(uint32_t hash) {
  if (VelkoMenu_AreSoundsEnabled()) VelkoMenu_PlaySoundByHash(hash);
}

// A null process stands for the main process, which can itself be null, so callers still have to
// check the result.
MENU_PROCESS* Resolve(MENU_PROCESS* process) { return process ? process : VelkoMenu_GetMainProcess(); }

// May be called repeatedly: the painter hears of the close only on the first call, and a CLOSED
// request is never taken back to CLOSING. The request stays linked and goes on being updated in
// CLOSING, which leaves the painter time before the state becomes CLOSED.
void BeginClose(DIALOG_REQUEST* request) {
  if (request->state == DIALOG_STATE_CLOSING || request->state == DIALOG_STATE_CLOSED) return;
  if (request->painter) request->painter->BeginClose(request);
  request->state = DIALOG_STATE_CLOSING;
}

// Runs one callback of task i with its state lent to the request. The task changes its state
// through request->current_task_state, because a direct write to task->state is overwritten by the
// copy back. Outside such calls current_task is -1.
template <typename F>
void CallTask(DIALOG_REQUEST* request, int32_t i, F call) {
  DIALOG_TASK* task = request->tasks[i];
  request->current_task = i;
  request->current_task_state = task->state;
  call(task);
  task->state = request->current_task_state;
  request->current_task = -1;
}

// Turns a result code into a button index, taking the first match if codes repeat. With
// DIALOG_BUTTONS_CONFIRM a result of 2 gives index 1, and a result of 7 gives -1. While a timeout
// above 0 runs the button count is 0, so nothing matches.
int32_t ButtonIndexOf(const DIALOG_REQUEST* request, int32_t result) {
  const int32_t n = VelkoMenu_CountDialogButtons(request);
  for (int32_t i = 0; i < n; ++i)
    if (request->buttons[i].result == result) return i;
  return -1;
}

// Whether a controller that may answer has a device to press on.
bool AnyDevice(const DIALOG_REQUEST* request) {
  const MENU_INPUT_SERVICES* in = Input();
  if (!in->device_kind) return true;
  const int32_t a = request->answering_controller;
  // With a given controller, say 3, the loop looks at slot 3 alone. With -1 it looks at slots 0 to
  // 9.
  for (int32_t slot = a >= 0 ? a : 0; slot < (a >= 0 ? a + 1 : SLOTS); ++slot)
    if (in->device_kind(slot, 0) != 0) return true;
  return false;
}

// The answer seam: a test playing the user answers where a press would.
// Without one, and without any input to read or any device to press on,
// nobody can answer: the dialog is cancelled at once, so that nothing is
// ever chosen for the user and no loop waits for a press that cannot come.
bool AnsweredBySeam(DIALOG_REQUEST* request) {
  const int32_t n = VelkoMenu_CountDialogButtons(request);
  const MENU_DIALOG_ANSWERS* answers = VelkoMenu_GetDialogAnswers();
  // Cancelling is asked before the buttons are counted, so a dialog without buttons can be
  // cancelled here too, provided that the request allows it.
  if (answers && answers->cancel && request->cancel_allowed) {
    const MENU_BOX box{request->callers_process, request->text_hash, nullptr, 0,
                       request->buttons, n, VelkoMenu_GetDialogMode()};
    if (answers->cancel(answers->user, &box)) {
      request->painter->Cancel(request);
      return true;
    }
  }
  // Without countable buttons there is nothing to choose. The dialog then lives on until its
  // tasks, its timeout or a cancel ends it, even when no input exists.
  if (n == 0) return false;
  int32_t index = -1;
  if (answers && answers->choose) {
    const MENU_BOX box{request->callers_process, request->text_hash, nullptr, 0,
                       request->buttons, n, VelkoMenu_GetDialogMode()};
    // The chooser names a result code, not an index. A code that no button has gives -1, and the
    // dialog then goes on to read real input in this frame.
    index = ButtonIndexOf(request, answers->choose(answers->user, &box));
  } else if (!Input() || !Input()->pressed || !AnyDevice(request)) {
    // Setting cancelled is what makes the result -1; closing alone would report the button that
    // happens to be selected.
    request->cancelled = 1;
    BeginClose(request);
    return true;
  }
  if (index < 0) return false;
  request->selected = index;
  BeginClose(request);
  return true;
}

// Reads one controller for one frame, in a fixed order: navigation, select, pointer select, back,
// help, then pointer movement. Whatever closes the dialog by button sets *stop, so that later
// slots cannot act on a dialog that is already answered.
void ReadSlot(DIALOG_REQUEST* request, MENU_PROCESS* process, int32_t slot, bool* stop) {
  const MENU_INPUT_SERVICES* in = Input();
  if (!in || !in->pressed) return;
  const uint32_t pressed = in->pressed(slot, 0);
  uint32_t repeat = in->repeated ? in->repeated(slot, 0) : pressed;
  // The controller that was active when the dialog opened may still hold a direction, and its
  // repeats would move the selection at once. Only the repeats are masked, so a fresh select from
  // the same controller still answers.
  if (slot == request->held_controller) repeat &= ~(BIT_START | DIRECTION_BITS);
  DIALOG_PAINTER* painter = request->painter;
  auto consume = [&](uint32_t bits) {
    if (in->consume) in->consume(slot, bits);
  };
  if (repeat & BIT_PREVIOUS) painter->PreviousButton(request);
  if (repeat & BIT_NEXT) painter->NextButton(request);
  // The timeout must be below 0, not merely 0. A dialog opened with timeout 0 gets there in its
  // first update, since VelkoMenu_UpdateDialog subtracts the frame time before reading input: 0 -
  // 0.016 = -0.016. With 2 seconds left, select is ignored.
  if ((pressed & (BIT_SELECT | BIT_START)) && request->buttons && request->timeout < 0.0f) {
    request->answered_by = slot;
    consume(BIT_SELECT | BIT_START);
    // No index is stored here: navigation has run before this, so request->selected is already the
    // button being answered.
    BeginClose(request);
    *stop = true;
    return;
  }
  process->pointer_controller = slot;
  if (pressed & BIT_POINTER_SELECT) {
    // The painter is shown the process being updated as the caller for the length of this call.
    // The real caller must be put back, because it may be null and the backdrop test in
    // VelkoMenu_DrawProcessDialog depends on that.
    MENU_PROCESS* caller = request->callers_process;
    request->callers_process = process;
    if (painter->PointerSelect(request)) {
      request->answered_by = slot;
      consume(BIT_POINTER_SELECT);
    }
    request->callers_process = caller;
  }
  if ((pressed & BIT_BACK) && request->cancel_allowed) {
    consume(BIT_BACK);
    painter->Cancel(request);
    *stop = true;
    return;
  }
  // The help overlay also closes on the button that stands for help, whatever cancel_allowed says,
  // and counts as cancelled.
  if (request->painter_kind == DIALOG_PAINTER_MENUHELPOVERLAY && (pressed & BIT_HELP)) {
    consume(BIT_HELP);
    request->cancelled = 1;
    BeginClose(request);
    *stop = true;
    return;
  }
  const bool online = in->is_online_game && in->is_online_game();
  const int32_t kind = in->device_kind ? in->device_kind(slot, 0) : 0;
  // Offline, only a device of kind 3 goes on to the pointer record. In an online game every slot
  // does, but a device of another kind reads as position 0, 0.
  if (!online && kind != 3) return;
  MENU_POINTER_RECORD& record = process->pointers[slot];
  if (record.click) {
    MENU_PROCESS* caller = request->callers_process;
    request->callers_process = process;
    painter->PointerMoved(request);
    request->callers_process = caller;
  }
  const float x = kind == 3 && in->axis ? in->axis(slot, 0, 12) : 0.0f;
  const float y = kind == 3 && in->axis ? in->axis(slot, 0, 13) : 0.0f;
  // Only a change of position marks the record, so a pointer at rest raises no move.
  // VelkoMenu_DrawDialog clears the record's mark on the caller's process after drawing.
  if (x != record.x || y != record.y) {
    record.x = x;
    record.y = y;
    record.moved = 1;
    process->pointer_moved = 1;
  }
}

// Overwrites the text member without releasing it, so a request that already holds a text must
// have it released first. The -1 values are set by hand because 0 is a valid controller slot and
// task index, and a machine mask of 0 would show the dialog on no machine.
void Defaults(DIALOG_REQUEST* r) {
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  r->state = DIALOG_STATE_OPEN;
  r->painter_kind = DIALOG_PAINTER_PERSPECTIVE;
  r->style = 6;
  r->current_task = -1;
  r->answering_controller = -1;
  r->answered_by = -1;
  r->held_controller = -1;
  r->close_argument = -1;
  r->machine_mask = -1;
}

// Maps 3 to 6 and 1 to 4 and keeps the rest. The style 3 that VelkoMenu_RunDialog passes is
// therefore stored as 6, the same value that Defaults sets.
int32_t StoredStyle(int32_t style) { return style == 3 ? 6 : style == 1 ? 4 : style; }

}  // namespace dialog_core_local

namespace DCL = dialog_core_local;

void VelkoMenu_SetDialogServices(const MENU_DIALOG_SERVICES* services) {
  // The table is copied, so the caller's struct may go away afterwards. Null resets every entry to
  // unset.
  DCL::services = services ? *services : MENU_DIALOG_SERVICES{};
}
const MENU_DIALOG_SERVICES* VelkoMenu_GetDialogServices() { return &DCL::services; }

void VelkoMenu_SetPlainBoxPoll(DIALOG_POLL poll) { DCL::plain_box_poll = poll; }

// For a new request or one whose text has been released. It has to run before the first set-up of
// a request on the stack, because the set-up releases request->text before anything else.
void VelkoMenu_InitDialogRequest(DIALOG_REQUEST* request) {
  if (request) DCL::Defaults(request);
}

void VelkoMenu_FreeDialogRequest(DIALOG_REQUEST* request) {
  if (request) TEXT_VALUE::Release(&request->text);
}

int32_t VelkoMenu_PushDialogMode(int32_t mode) {
  // The top index stops at 7, so there is room for seven modes above the base. A further push
  // stores nothing and returns 7 again.
  if (DCL::mode_top < MENU_DIALOG_MODE_DEPTH - 1) DCL::modes[++DCL::mode_top] = mode;
  return DCL::mode_top;
}

int32_t VelkoMenu_PopDialogMode() {
  // The base stays in place: popping it returns 0 and leaves modes[0] as it is, even if
  // VelkoMenu_SetDialogModeTop has changed it.
  if (DCL::mode_top == 0) return 0;
  return DCL::modes[DCL::mode_top--];
}

int32_t VelkoMenu_GetDialogMode() { return DCL::modes[DCL::mode_top]; }
void VelkoMenu_SetDialogModeTop(int32_t mode) { DCL::modes[DCL::mode_top] = mode; }

int32_t VelkoMenu_CountDialogButtons(const DIALOG_REQUEST* request) {
  // A running timeout hides the buttons from everyone who counts them. At 0 or below they count
  // again.
  if (!request || !request->buttons || request->timeout > 0.0f) return 0;
  int32_t n = 0;
  while (n < DIALOG_MAX_BUTTONS && request->buttons[n].text != 0) ++n;
  return n;
}

int32_t VelkoMenu_GetDialogResult(const DIALOG_REQUEST* request) {
  // Works after the dialog has closed, since VelkoMenu_CloseDialog leaves buttons, selected and
  // cancelled alone.
  if (!request || !request->buttons || request->cancelled) return -1;
  // Counted here rather than with VelkoMenu_CountDialogButtons, which would report 0 buttons while
  // time is left. The limit of ten also ends the scan of a table without a terminator.
  int32_t n = 0;
  while (n < DIALOG_MAX_BUTTONS && request->buttons[n].text != 0) ++n;
  if (request->selected < 0 || request->selected >= n) return -1;
  return request->buttons[request->selected].result;
}

int32_t VelkoMenu_AddDialogTask(DIALOG_REQUEST* request, DIALOG_TASK* task) {
  if (!request || !task || request->task_count >= DIALOG_MAX_TASKS) return 0;
  // The request keeps the pointer only, so the task must outlive the dialog. Setting the state to
  // 0 makes it run, because a newly constructed task has state 2 and the update skips any state
  // but 0.
  request->tasks[request->task_count++] = task;
  task->word = 0;
  task->state = 0;
  if (task->timeout_flag) task->remaining = task->timeout_length;
  return 1;
}

DIALOG_REQUEST* VelkoMenu_GetTopDialog(MENU_PROCESS* process) {
  process = DCL::Resolve(process);
  return process ? static_cast<DIALOG_REQUEST*>(process->dialog) : nullptr;
}

void VelkoMenu_PushPopDialog(MENU_PROCESS* process, DIALOG_REQUEST* request) {
  process = DCL::Resolve(process);
  if (!process) return;
  if (request) {
    request->next = static_cast<DIALOG_REQUEST*>(process->dialog);
    VelkoMenu_SetProcessDialog(process, request);
    return;
  }
  DIALOG_REQUEST* top = static_cast<DIALOG_REQUEST*>(process->dialog);
  if (!top) return;
  if (top->state != DIALOG_STATE_CLOSED) VelkoMenu_CloseDialog(top);
  // Closing normally unlinks the request already, and the process then has another top. Without
  // this test a second dialog would be popped. The line does its work for a request that was
  // CLOSED before but still sat on the stack.
  if (process->dialog == top) VelkoMenu_SetProcessDialog(process, top->next);
  top->next = nullptr;
}

void VelkoMenu_SetupDialog(DIALOG_REQUEST* request, int32_t painter_kind, const TEXT_VALUE* text, uint32_t text_hash,
                           const DIALOG_BUTTON* buttons, const void* painter_argument, float timeout,
                           MENU_PROCESS* process, int32_t cancel_allowed, DIALOG_TASK* const* tasks,
                           int32_t task_count, const DIALOG_PARAMETER_BLOCK* parameters, int32_t handler_selector,
                           const void* layout, const void* binding_table, int32_t machine_mask,
                           int32_t colour_scheme, int32_t initial_selection) {
  // Must come before Defaults, which zeroes the text member and would lose what it holds.
  TEXT_VALUE::Release(&request->text);
  DCL::Defaults(request);
  const int32_t mode = VelkoMenu_GetDialogMode();
  // The mode overrides the caller's painter, so later code has to test request->painter_kind and
  // not the argument it passed in.
  if (mode == 1) painter_kind = DIALOG_PAINTER_AUTOSAVEBUG;
  else if (mode == 2) painter_kind = DIALOG_PAINTER_HIDDEN;
  // Keeps the painter lookup within kinds 0 to 10: a kind of 11 or -1 becomes the perspective
  // painter.
  if (painter_kind < 0 || painter_kind >= DIALOG_PAINTER_KINDS) painter_kind = DIALOG_PAINTER_PERSPECTIVE;
  request->handler_selector = handler_selector;
  if (text) TEXT_VALUE::Assign(&request->text, text, 0);
  request->painter_kind = painter_kind;
  request->text_hash = text_hash;
  request->cancel_allowed = cancel_allowed;
  request->buttons = buttons;
  request->initial_selection = initial_selection;
  request->timeout = timeout;
  request->process = process;
  request->painter = VelkoMenu_GetDialogPainter(painter_kind);
  request->layout = layout;
  request->binding_table = binding_table;
  request->machine_mask = machine_mask;
  request->colour_scheme = colour_scheme;
  // Remembers the controller of the process's current event, so that a direction still held from
  // the menu does not move the selection. VelkoMenu_UpdateDialog lifts this once the controller is
  // at rest.
  if (process) request->held_controller = process->event_controller;
  if (parameters) VelkoMenu_AttachDialogParameters(VelkoMenu_GetDialogParameterHandler(handler_selector), request,
                                                   parameters);
  for (int32_t i = 0; tasks && i < task_count; ++i) VelkoMenu_AddDialogTask(request, tasks[i]);
  // A null process makes a detached dialog: it is on no stack, and whoever opened it must update,
  // draw and close it.
  if (process) VelkoMenu_PushPopDialog(process, request);
  // Tasks are added before Open and begun after it, so the painter can already see them while it
  // opens, and each Begin finds an open painter.
  request->painter->Open(request, painter_argument);
  for (int32_t i = 0; i < request->task_count; ++i)
    DCL::CallTask(request, i, [request](DIALOG_TASK* t) { t->Begin(request); });
  const MENU_DIALOG_ANSWERS* answers = VelkoMenu_GetDialogAnswers();
  if (answers && answers->shown) {
    const MENU_BOX box{process, text_hash, nullptr, 0, buttons, VelkoMenu_CountDialogButtons(request), mode};
    answers->shown(answers->user, &box);
  }
}

void VelkoMenu_AttachDialog(DIALOG_REQUEST* request, int32_t painter_kind, const TEXT_VALUE* text, uint32_t text_hash,
                            const DIALOG_BUTTON* buttons, MENU_PROCESS* process, DIALOG_TASK* const* tasks,
                            int32_t task_count) {
  VelkoMenu_SetupDialog(request, painter_kind, text, text_hash, buttons, nullptr, 0.0f, DCL::Resolve(process), 0,
                        tasks, task_count, nullptr, 0, nullptr, nullptr, -1, 0, 0);
  // The owner was resolved to the main process, but the caller stays as passed. A null here tells
  // the drawing code that no caller's menus lie under the dialog.
  request->callers_process = process;
}

void VelkoMenu_ShowDialog(DIALOG_REQUEST* request, int32_t painter_kind, const TEXT_VALUE* text, uint32_t text_hash,
                          const DIALOG_BUTTON* buttons, MENU_PROCESS* process, DIALOG_TASK* const* tasks,
                          int32_t task_count) {
  VelkoMenu_AttachDialog(request, painter_kind, text, text_hash, buttons, process, tasks, task_count);
  if (request->painter_kind != DIALOG_PAINTER_LOADINGSCREEN) DCL::PlaySound(DIALOG_SOUND_OPEN);
}

void VelkoMenu_ShowTextDialog(DIALOG_REQUEST* request, int32_t painter_kind, uint32_t text_hash,
                              const DIALOG_BUTTON* buttons, MENU_PROCESS* process, DIALOG_TASK* const* tasks,
                              int32_t task_count) {
  const TEXT_VALUE empty;
  VelkoMenu_ShowDialog(request, painter_kind, &empty, text_hash, buttons, process, tasks, task_count);
}

int32_t VelkoMenu_UpdateDialogTasks(DIALOG_REQUEST* request, float seconds) {
  // Answers 1 without tasks so as not to close: a dialog that has only buttons must wait for its
  // answer.
  if (!request || request->task_count == 0) return 1;
  int32_t running = 0;
  for (int32_t i = 0; i < request->task_count; ++i) {
    DIALOG_TASK* task = request->tasks[i];
    if (task->state != 0) continue;
    // Only flagged tasks count down. One that reaches 0 gets state 1 and is not updated again, and
    // it no longer keeps the dialog open.
    if (task->timeout_flag) {
      task->remaining -= seconds;
      if (task->remaining <= 0.0f) {
        task->state = 1;
        continue;
      }
    }
    int32_t result = 0;
    request->current_task = i;
    request->current_task_state = task->state;
    result = task->Update(request, seconds);
    request->current_task = -1;
    // A task with a timeout keeps running for its minimum time.
    if (result || (task->timeout_flag && task->remaining > task->timeout_length - task->minimum_time)) {
      running = 1;
    } else {
      // The state that the task wrote during Update is kept only on a frame where it stops
      // running. While it runs, task->state stays 0.
      task->state = request->current_task_state;
    }
  }
  // Closes only on a frame in which no task reports running, so the slowest task decides.
  if (!running) DCL::BeginClose(request);
  return running;
}

void VelkoMenu_UpdateDialog(MENU_PROCESS* process) {
  process = DCL::Resolve(process);
  DIALOG_REQUEST* request = VelkoMenu_GetTopDialog(process);
  if (!request) return;
  // Counted before anything can close the dialog, so VelkoMenu_RunModalDialog sees that the main
  // frame got here and does not update a second time.
  ++DCL::update_count;
  const float dt = process->frame_seconds;
  // True on the one frame that crosses zero: 0.01 left and a frame of 0.016 gives -0.006. On later
  // frames the timeout is no longer above 0, so this stays false.
  const bool timed_out = request->timeout > 0.0f && request->timeout - dt < 0.0f;
  request->timeout -= dt;
  VelkoMenu_UpdateDialogTasks(request, dt);
  const MENU_INPUT_SERVICES* in = DCL::Input();
  if (request->held_controller >= 0 && in) {
    const float x = in->axis ? in->axis(request->held_controller, 0, 0) : 0.0f;
    const float y = in->axis ? in->axis(request->held_controller, 0, 1) : 0.0f;
    const uint32_t held = in->held ? in->held(request->held_controller, 0) : 0;
    // The hold ends when both axes lie within 0.3 of the centre and no direction bit is down. A
    // stick at 0.25 counts as released, one at 0.35 does not.
    if (x <= 0.3f && x >= -0.3f && y <= 0.3f && y >= -0.3f && !(held & DCL::DIRECTION_BITS))
      request->held_controller = -1;
  }
  // The tasks above may have begun the close already, and input must not change the answer of a
  // dialog in CLOSING.
  if (request->state == DIALOG_STATE_OPEN && !DCL::AnsweredBySeam(request)) {
    bool stop = false;
    if (request->answering_controller >= 0) {
      DCL::ReadSlot(request, process, request->answering_controller, &stop);
    } else {
      for (int32_t slot = 0; slot < DCL::SLOTS && !stop; ++slot) DCL::ReadSlot(request, process, slot, &stop);
    }
  }
  // Catches a cancelled flag that was set without BeginClose, for instance by a painter or a task.
  // It does nothing if the close has begun.
  if (request->cancelled) DCL::BeginClose(request);
  if (timed_out) request->painter->TimedOut(request);
  request->painter->Update(request, dt);
  VelkoMenu_MakeDialogParametersCurrent(request);
}

// Ends the tasks, releases the text, closes the painter and unlinks the request, in that order, so
// End can still use all of these. The request itself is not freed, and its parameters pointer is
// left to the calling function.
void VelkoMenu_CloseDialog(DIALOG_REQUEST* request) {
  if (!request) return;
  request->state = DIALOG_STATE_CLOSED;
  request->painter_word = 0;
  for (int32_t i = 0; i < request->task_count; ++i) {
    DCL::CallTask(request, i, [request](DIALOG_TASK* t) { t->End(request); });
    // Finish runs only for a task whose state is 2 after End, and End can choose that through
    // current_task_state.
    if (request->tasks[i]->state == 2) request->tasks[i]->Finish(request);
  }
  TEXT_VALUE::Release(&request->text);
  if (request->painter) request->painter->Close(request);
  if (MENU_PROCESS* process = request->process) {
    if (VelkoMenu_GetTopDialog(process) == request) {
      VelkoMenu_SetProcessDialog(process, request->next);
    } else {
      // Not on top: unlink it where it sits.
      for (DIALOG_REQUEST* at = VelkoMenu_GetTopDialog(process); at; at = at->next)
        if (at->next == request) at->next = request->next;
    }
    // Cleared only after the unlinking above, which still needs it to join the dialogs on either
    // side.
    request->next = nullptr;
    // The dialog that is now on top gets its painter opened again, this time with a null argument,
    // so a painter has to cope without the argument of its first Open.
    if (DIALOG_REQUEST* below = VelkoMenu_GetTopDialog(process))
      if (below->painter) below->painter->Open(below, nullptr);
  }
  request->close_argument = -1;
  request->close_callback = nullptr;
  VelkoMenu_ForgetDialogParameters(request);
  request->held_controller = -1;
}

void VelkoMenu_CloseDialogWithSound(DIALOG_REQUEST* request) {
  if (!request) return;
  const int32_t kind = request->painter_kind;
  VelkoMenu_CloseDialog(request);
  if (kind != DIALOG_PAINTER_LOADINGSCREEN) DCL::PlaySound(DIALOG_SOUND_CLOSE);
  // The handler is picked by the request's own selector, so the overlay form and the modal form
  // each release to the handler they attached to.
  if (request->parameters) {
    request->parameters = nullptr;
    VelkoMenu_ReleaseDialogParameters(VelkoMenu_GetDialogParameterHandler(request->handler_selector));
  }
}

int32_t VelkoMenu_RunModalDialog(DIALOG_REQUEST* request, int32_t painter_kind, const TEXT_VALUE* text,
                                 uint32_t text_hash, const DIALOG_BUTTON* buttons, const void* painter_argument,
                                 float timeout, MENU_PROCESS* process, int32_t cancel_allowed,
                                 int32_t answering_controller, int32_t style, DIALOG_TASK* const* tasks,
                                 int32_t task_count, const DIALOG_PARAMETER_BLOCK* parameters, const void* layout,
                                 const void* binding_table, int32_t machine_mask, int32_t colour_scheme) {
  const MENU_DIALOG_SERVICES& s = DCL::services;
  // Must live as long as the loop, since parameters may point to it. The caller's block is copied,
  // not written to.
  DIALOG_PARAMETER_BLOCK block;
  if (task_count > 0 && tasks) {
    // The tasks' lines go into the block's task words (the first eleven).
    if (parameters) block = *parameters;
    else VelkoMenu_ClearParameterBlock(&block);
    for (int32_t i = 0; i < task_count && i < DIALOG_PARAMETER_TASK_WORDS; ++i)
      block.words[DIALOG_PARAMETER_TASK_FIRST + i] = tasks[i]->line_text.word;
    parameters = &block;
  }
  // Saved and put back at the end, so that a dialog run from inside another modal dialog does not
  // clear the outer one's flag.
  const int32_t modal = s.get_modal_flag ? s.get_modal_flag() : 0;
  VelkoMenu_SetModalFlag();
  MENU_PROCESS* owner = process ? process : VelkoMenu_GetMainProcess();
  if (process) VelkoMenu_DispatchEvent(process, MENU_EVENT_DIALOG_OPENED);
  VelkoMenu_SetupDialog(request, painter_kind, text, text_hash, buttons, painter_argument, timeout, owner,
                        cancel_allowed, tasks, task_count, parameters, 0, layout, binding_table, machine_mask,
                        colour_scheme, 0);
  if (request->painter_kind != DIALOG_PAINTER_LOADINGSCREEN) DCL::PlaySound(DIALOG_SOUND_OPEN);
  if (s.reset_rumble) s.reset_rumble();
  // These three come after the set-up because Defaults resets them. The painter's Open has
  // therefore already run with the default values.
  request->answering_controller = answering_controller;
  request->style = DCL::StoredStyle(style);
  request->callers_process = process;
  const int32_t arena = s.get_arena_state ? s.get_arena_state() : 0;
  if (s.set_arena_state) s.set_arena_state(0);
  while (request->state != DIALOG_STATE_CLOSED) {
    const uint32_t before = DCL::update_count;
    bool running = true;
    if (owner && s.run_main_frame) running = s.run_main_frame(owner) != 0;
    // A frame that did not reach the dialog (no main loop, or the process is
    // not one it runs): update it here.
    if (DCL::update_count == before) VelkoMenu_UpdateDialog(owner);
    // Cancelling does not leave the loop: the dialog still has to pass from CLOSING to CLOSED.
    if (!running && request->state < DIALOG_STATE_CLOSING) {
      request->cancelled = 1;  // the program is quitting: nobody will answer
      DCL::BeginClose(request);
    }
    if (!owner) {
      request->cancelled = 1;  // no process to show it on: nobody answered
      break;
    }
  }
  if (s.set_arena_state) s.set_arena_state(arena);
  const int32_t kind = request->painter_kind;
  // Both ways out of the loop come through here, so the request is off the stack before the
  // caller's memory for it can go away.
  VelkoMenu_CloseDialog(request);
  if (kind != DIALOG_PAINTER_LOADINGSCREEN) DCL::PlaySound(DIALOG_SOUND_CLOSE);
  if (request->parameters) {
    request->parameters = nullptr;
    VelkoMenu_ReleaseDialogParameters(VelkoMenu_GetDialogParameterHandler(0));
  }
  if (s.set_modal_flag) s.set_modal_flag(modal);
  // Empties all ten slots, so that the press which closed the dialog does not also act on the menu
  // below it.
  if (const MENU_INPUT_SERVICES* in = DCL::Input())
    for (int32_t slot = 0; slot < DCL::SLOTS; ++slot)
      if (in->consume_all) in->consume_all(slot);
  if (process) VelkoMenu_DispatchEvent(process, MENU_EVENT_DIALOG_CLOSED);
  return VelkoMenu_GetDialogResult(request);
}

int32_t VelkoMenu_RunDialog(DIALOG_REQUEST* request, const TEXT_VALUE* text, uint32_t text_hash,
                            const DIALOG_BUTTON* buttons, DIALOG_POLL poll, MENU_PROCESS* process,
                            int32_t cancel_allowed, int32_t answering_controller,
                            const DIALOG_PARAMETER_BLOCK* parameters, DIALOG_TASK* const* tasks, int32_t task_count,
                            const void* layout, const void* binding_table, int32_t machine_mask,
                            int32_t colour_scheme) {
  int32_t kind = DIALOG_PAINTER_PERSPECTIVE_TASKS;
  // The second test needs its own check for a poll: without one, a null poll with tasks would
  // equal an unset plain_box_poll and lose the task painter.
  if ((!poll && task_count == 0) || (poll && poll == DCL::plain_box_poll)) {
    kind = DIALOG_PAINTER_PERSPECTIVE;
  } else if (DCL::services.is_autosave_running && DCL::services.is_autosave_running() &&
             VelkoMenu_GetDialogMode() == 0) {
    kind = DIALOG_PAINTER_AUTOSAVEBUG;
  }
  // Lives on this function's stack, which is enough because the modal loop has closed the dialog
  // before it returns. A poll replaces any tasks the caller passed.
  DUMMY_DIALOG_TASK polled(poll);
  DIALOG_TASK* one[1] = {&polled};
  if (poll) {
    tasks = one;
    task_count = 1;
  }
  return VelkoMenu_RunModalDialog(request, kind, text, text_hash, buttons, nullptr, 0.0f, process, cancel_allowed,
                                  answering_controller, 3, tasks, task_count, parameters, layout, binding_table,
                                  machine_mask, colour_scheme);
}

int32_t VelkoMenu_OpenDialog(DIALOG_REQUEST* request, uint32_t text_hash, const DIALOG_BUTTON* buttons,
                             DIALOG_POLL poll, MENU_PROCESS* process, int32_t cancel_allowed,
                             int32_t answering_controller, const DIALOG_PARAMETER_BLOCK* parameters,
                             DIALOG_TASK* const* tasks, int32_t task_count, const void* layout,
                             const void* binding_table, int32_t machine_mask, int32_t colour_scheme) {
  return VelkoMenu_RunDialog(request, nullptr, text_hash, buttons, poll, process, cancel_allowed,
                             answering_controller, parameters, tasks, task_count, layout, binding_table, machine_mask,
                             colour_scheme);
}

int32_t VelkoMenu_OpenDialogText(DIALOG_REQUEST* request, const TEXT_VALUE* text, const DIALOG_BUTTON* buttons,
                                 DIALOG_POLL poll, MENU_PROCESS* process, int32_t cancel_allowed,
                                 int32_t answering_controller, DIALOG_TASK* const* tasks, int32_t task_count,
                                 int32_t machine_mask, int32_t colour_scheme) {
  return VelkoMenu_RunDialog(request, text, 0, buttons, poll, process, cancel_allowed, answering_controller, nullptr,
                             tasks, task_count, nullptr, nullptr, machine_mask, colour_scheme);
}

int32_t VelkoMenu_OpenDialogWithLayout(DIALOG_REQUEST* request, uint32_t text_hash, const DIALOG_BUTTON* buttons,
                                       DIALOG_POLL poll, MENU_PROCESS* process, int32_t cancel_allowed,
                                       int32_t answering_controller, const DIALOG_PARAMETER_BLOCK* parameters) {
  const void* layout = DCL::FindLayout(DIALOG_LAYOUT_TWO_RECORDS);
  return VelkoMenu_RunDialog(request, nullptr, text_hash, buttons, poll, process, cancel_allowed,
                             answering_controller, parameters, nullptr, 0, layout,
                             nullptr, -1, 0);
}

int32_t VelkoMenu_OpenDialogWithLayout2(DIALOG_REQUEST* request, uint32_t text_hash, const DIALOG_BUTTON* buttons,
                                        DIALOG_POLL poll, MENU_PROCESS* process, int32_t cancel_allowed,
                                        int32_t answering_controller, const DIALOG_PARAMETER_BLOCK* parameters) {
  const void* layout = DCL::FindLayout(DIALOG_LAYOUT_RECORDS);
  return VelkoMenu_RunDialog(request, nullptr, text_hash, buttons, poll, process, cancel_allowed,
                             answering_controller, parameters, nullptr, 0, layout,
                             nullptr, -1, 0);
}

int32_t VelkoMenu_OpenLayoutDialog(const DIALOG_BUTTON* choices, uint32_t text_hash, MENU_PROCESS* process,
                                   int32_t answering_controller, int32_t cancel_allowed, int32_t colour_scheme) {
  // A missing list returns -1 before anything is shown, the same value as a dialog that was
  // cancelled.
  if (!choices) return -1;
  DIALOG_REQUEST request;
  VelkoMenu_InitDialogRequest(&request);
  const int32_t result = VelkoMenu_RunDialog(&request, nullptr, text_hash, choices, nullptr, process, cancel_allowed,
                                             answering_controller, nullptr, nullptr, 0,
                                             DCL::FindLayout(DIALOG_LAYOUT_RECORDS), nullptr, -1, colour_scheme);
  VelkoMenu_FreeDialogRequest(&request);
  return result;
}

void VelkoMenu_DrawDialogOnce(const TEXT_VALUE* text, uint32_t text_hash, int32_t painter_choice,
                              MENU_PROCESS* process, const DIALOG_PARAMETER_BLOCK* parameters) {
  static const float RECTANGLE[4] = {145.0f, 206.0f, 350.0f, 36.0f};
  DIALOG_REQUEST request;
  VelkoMenu_InitDialogRequest(&request);
  // A detached request: nothing is pushed on a process's stack.
  VelkoMenu_SetupDialog(&request, painter_choice ? DIALOG_PAINTER_BLANKSCREEN : DIALOG_PAINTER_MESSAGEBOX, text,
                        text_hash, nullptr, RECTANGLE, 0.0f, nullptr, 0, nullptr, 0, parameters, 0, nullptr, nullptr,
                        -1, 0, 0);
  request.callers_process = process;
  // VelkoMenu_UpdateDialog, which normally does this, never runs for a one-shot box, so it has to
  // happen before the draw.
  VelkoMenu_MakeDialogParametersCurrent(&request);
  VelkoMenu_DrawDialog(&request);
  VelkoMenu_CloseDialog(&request);
  if (request.parameters) {
    request.parameters = nullptr;
    // Handler 0 matches the selector given to the set-up above; the two must stay the same.
    VelkoMenu_ReleaseDialogParameters(VelkoMenu_GetDialogParameterHandler(0));
  }
  VelkoMenu_FreeDialogRequest(&request);
}

void VelkoMenu_DrawMessageOnce(uint32_t text_hash, int32_t painter_choice, MENU_PROCESS* process,
                               const DIALOG_PARAMETER_BLOCK* parameters) {
  const TEXT_VALUE empty;
  VelkoMenu_DrawDialogOnce(&empty, text_hash, painter_choice, process, parameters);
}

void VelkoMenu_SetDialogBackdropSwitch(int32_t on) { DCL::backdrop_on = on; }
void VelkoMenu_SetDialogBackdropSuppressed(int32_t word) { DCL::backdrop_suppressed = word; }

void VelkoMenu_DrawDialogBackdrop() {
  const DIALOG_PAINTER_SERVICES* p = VelkoMenu_GetDialogPainterServices();
  if (p->fill_black) p->fill_black();
  if (p->draw_layout) p->draw_layout(DIALOG_LAYOUT_BACKDROP, VelkoMenu_GetMainProcess(), nullptr);
}

void VelkoMenu_OpenOverlayDialog(DIALOG_REQUEST* request, int32_t painter_kind, const TEXT_VALUE* text,
                                 uint32_t text_hash, const DIALOG_BUTTON* buttons, float timeout,
                                 int32_t cancel_allowed, int32_t answering_controller, int32_t style,
                                 DIALOG_TASK* const* tasks, int32_t task_count,
                                 const DIALOG_PARAMETER_BLOCK* parameters) {
  // The opener sets the callback and its argument on the request beforehand, and the set-up wipes
  // both. They are carried across it here, so the request has to be initialised before this call.
  void (*callback)(int32_t) = request->close_callback;
  const int32_t argument = request->close_argument;
  VelkoMenu_SetupDialog(request, painter_kind, text, text_hash, buttons, nullptr, timeout, nullptr, cancel_allowed,
                        tasks, task_count, parameters, 1, nullptr, nullptr, -1, 0, 0);
  request->close_callback = callback;
  request->close_argument = argument;
  request->answering_controller = answering_controller;
  request->style = DCL::StoredStyle(style);
  // The first overlay keeps its place. A further one is set up, but the overlay update and draw
  // functions do not reach it.
  if (!DCL::overlay) DCL::overlay = request;
}

int32_t VelkoMenu_IsOverlayDialogOpen() { return DCL::overlay ? 1 : 0; }
DIALOG_REQUEST* VelkoMenu_GetOverlayDialog() { return DCL::overlay; }

void VelkoMenu_CloseOverlayDialog(DIALOG_REQUEST* request) {
  if (!request) return;
  if (DCL::overlay == request) DCL::overlay = nullptr;
  // Must run before the close, which sets the callback to null. The overlay pointer is already
  // cleared, so the callback may open a new overlay.
  if (request->close_callback) request->close_callback(request->close_argument);
  VelkoMenu_CloseDialogWithSound(request);
}

void VelkoMenu_UpdateOverlayDialog() {
  DIALOG_REQUEST* request = DCL::overlay;
  if (!request) return;
  // A detached dialog: updated on the main process's clock, drawn over every process.
  MENU_PROCESS* main = VelkoMenu_GetMainProcess();
  if (!main) return;
  void* top = main->dialog;
  // Puts the overlay in as the main process's top dialog for one update, so that the ordinary
  // update path serves it. The real top is put back before a closed overlay is dealt with.
  main->dialog = request;
  DIALOG_REQUEST* next = request->next;
  VelkoMenu_UpdateDialog(main);
  request->next = next;
  main->dialog = top;
  if (request->state == DIALOG_STATE_CLOSED) VelkoMenu_CloseOverlayDialog(request);
}

void VelkoMenu_DrawOverlayDialog() {
  if (DCL::overlay) VelkoMenu_DrawDialog(DCL::overlay);
}

DIALOG_REQUEST* VelkoMenu_GetDrawnDialog() { return DCL::drawn; }

void VelkoMenu_DrawDialog(DIALOG_REQUEST* request) {
  if (!request || !request->painter) return;
  // Saved so that a draw started from within a painter's Draw gives the outer request back
  // afterwards.
  DIALOG_REQUEST* const outer = DCL::drawn;
  DCL::drawn = request;
  request->painter->Draw(request);
  DCL::drawn = outer;
  // Each recorded move serves one draw. Records with click unset also lose their hovered element
  // and item, so old hover targets do not stay behind.
  if (MENU_PROCESS* caller = request->callers_process) {
    for (MENU_POINTER_RECORD& record : caller->pointers) {
      if (!record.moved) continue;
      record.moved = 0;
      if (!record.click) {
        record.words[0] = record.words[1] = 0;
        record.hovered_element = nullptr;
        record.hovered_item = nullptr;
      }
    }
  }
}

void VelkoMenu_DrawProcessDialog(MENU_PROCESS* process) {
  DIALOG_REQUEST* request = VelkoMenu_GetTopDialog(process);
  // Nothing of the caller's menus is under a dialog without a caller: the
  // backdrop covers what the screen last held.
  if (DCL::backdrop_on && !DCL::backdrop_suppressed &&
      (!request || request->display_changed ||
       (!request->callers_process && request->painter_kind != DIALOG_PAINTER_LOADINGSCREEN)))
    VelkoMenu_DrawDialogBackdrop();
  if (!request) return;
  const int32_t machine = DCL::services.local_machine_index ? DCL::services.local_machine_index() : 0;
  // Bit n of the mask stands for machine n: a mask of 5 shows the dialog on machines 0 and 2, and
  // -1 on all 32. An index outside 0 to 31 skips the test, as the shift would be undefined. The
  // backdrop comes earlier, so a machine left out by the mask can still get it.
  if (machine >= 0 && machine < 32 && !(static_cast<uint32_t>(request->machine_mask) & (1u << machine))) return;
  VelkoMenu_DrawDialog(request);
}

void VelkoMenu_SetModalFlag() {
  const MENU_DIALOG_SERVICES* s = VelkoMenu_GetDialogServices();
  if (s && s->set_modal_flag) s->set_modal_flag(1);
}
