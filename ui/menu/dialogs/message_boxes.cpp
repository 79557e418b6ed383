/*
 * Runs ready-made dialogs by filling a dialog request and handing it to the dialog core. The modal
 * helpers follow one path: initialise the request, run the dialog until it closes, then free the
 * request, with tasks and parameter blocks living on the caller's stack meanwhile. The wait popup
 * and the connection dialog keep their state in file-level variables, because their per-frame
 * callbacks receive just the request and the elapsed time. Choice results are copied into a small
 * ring of records, so the returned pointer outlives the local request.
 */
#include "ui/menu/dialogs/message_boxes.h"

#include "engine/loading/loading_thread.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sequence.h"

namespace message_boxes_local {

constexpr float POPUP_RECTANGLE[4] = {145.0f, 206.0f, 350.0f, 36.0f};
constexpr int32_t OUTCOMES = 5;

// State of the running popup, filled by VelkoMenu_RunPopup and read each tick by
// VelkoMenu_UpdatePopupTask, whose signature has no room for it. The countdown is the time left
// until the text hash is looked up again.
struct POPUP {
  float countdown;
  TEXT_VALUE text;
  uint32_t text_hash;
  DIALOG_DONE_POLL poll;
  uint32_t (*text_hash_of)();
};
POPUP popup{};
DIALOG_REQUEST popup_request{};

// Wanted keeps the connection dialog up, since the tick returns it; showing is 1 while a modal run
// of that dialog is on the stack.
int32_t connection_wanted = 0;
int32_t connection_showing = 0;

MENU_DIALOG_OUTCOME outcomes[OUTCOMES];
// Index of the record the next choice dialog takes; it runs 0 to 4 and then returns to 0.
int32_t next_outcome = 0;

// Common path of the four box functions. The caller gives either a text or a text hash, with null
// or 0 for the other, and the result code comes back unchanged. It is read before the request is
// freed.
int32_t Box(MENU_PROCESS* process, const TEXT_VALUE* text, uint32_t text_hash, const DIALOG_BUTTON* buttons,
            const DIALOG_PARAMETER_BLOCK* parameters, int32_t controller, int32_t mask) {
  DIALOG_REQUEST request{};
  VelkoMenu_InitDialogRequest(&request);
  const int32_t result =
      VelkoMenu_RunModalDialog(&request, DIALOG_PAINTER_PERSPECTIVE, text, text_hash, buttons, nullptr, 0.0f, process,
                               0, controller, 3, nullptr, 0, parameters, nullptr, nullptr, mask, 0);
  VelkoMenu_FreeDialogRequest(&request);
  return result;
}

}  // namespace message_boxes_local

namespace MBL = message_boxes_local;

void VelkoMenu_MessageBox(MENU_PROCESS* process, uint32_t text_hash, const DIALOG_PARAMETER_BLOCK* parameters,
                          int32_t answering_controller, int32_t machine_mask) {
  MBL::Box(process, nullptr, text_hash, DIALOG_BUTTONS_ACKNOWLEDGE, parameters, answering_controller, machine_mask);
}

int32_t VelkoMenu_ConfirmBox(MENU_PROCESS* process, uint32_t text_hash, const DIALOG_PARAMETER_BLOCK* parameters,
                             int32_t answering_controller, int32_t machine_mask) {
  // Result 2 is the second button; every other result, whatever its cause, collapses to 0, so a
  // caller can't tell a refusal from a dialog that ended some other way.
  return MBL::Box(process, nullptr, text_hash, DIALOG_BUTTONS_CONFIRM, parameters, answering_controller,
                  machine_mask) == 2
             ? 1
             : 0;
}

void VelkoMenu_MessageBoxText(MENU_PROCESS* process, const TEXT_VALUE* text, int32_t answering_controller) {
  MBL::Box(process, text, 0, DIALOG_BUTTONS_ACKNOWLEDGE, nullptr, answering_controller, -1);
}

int32_t VelkoMenu_ConfirmBoxText(MENU_PROCESS* process, const TEXT_VALUE* text, int32_t answering_controller) {
  return MBL::Box(process, text, 0, DIALOG_BUTTONS_CONFIRM, nullptr, answering_controller, -1) == 2 ? 1 : 0;
}

int32_t VelkoMenu_UpdatePopupTask(DIALOG_REQUEST* request, float seconds) {
  MBL::POPUP& p = MBL::popup;
  p.countdown -= seconds;
  // The countdown starts at -1, so the first tick already asks for a text. Afterwards it restarts
  // at 0.1 without carrying the remainder: with ticks of 0.016 s it drops below zero on the
  // seventh tick, at -0.012. A hash of 0 from the function falls back to the popup's fixed hash,
  // and if that is 0 too the request keeps its present text hash.
  if (p.countdown < 0.0f) {
    p.countdown = 0.1f;
    const uint32_t hash = p.text_hash_of ? p.text_hash_of() : 0;
    if (hash) request->text_hash = hash;
    else if (p.text_hash) request->text_hash = p.text_hash;
  }
  // 1 keeps the popup open and 0 closes it; a missing poll counts as done.
  return p.poll && !p.poll() ? 1 : 0;
}

void VelkoMenu_RunPopup(MENU_PROCESS* process, const TEXT_VALUE* text, uint32_t text_hash, DIALOG_DONE_POLL poll,
                        int32_t painter_kind, uint32_t (*text_hash_of)(), const DIALOG_PARAMETER_BLOCK* parameters,
                        DIALOG_REQUEST* request) {
  // The poll is asked once before any state is touched, so work that has already finished causes
  // no flash of a dialog. A null poll shows nothing, as such a popup would have no end condition.
  if (!poll || poll()) return;
  MBL::POPUP& p = MBL::popup;
  p.countdown = -1.0f;
  p.poll = poll;
  // Drops whatever text the record still holds before the new one is assigned; without a text
  // argument the field stays empty and the hash supplies the words.
  TEXT_VALUE::Release(&p.text);
  if (text) TEXT_VALUE::Assign(&p.text, text, 0);
  p.text_hash = text_hash;
  p.text_hash_of = text_hash_of;
  if (!request) request = &MBL::popup_request;
  VelkoMenu_InitDialogRequest(request);
  DUMMY_DIALOG_TASK task(&VelkoMenu_UpdatePopupTask);
  DIALOG_TASK* tasks[1] = {&task};
  VelkoMenu_RunModalDialog(request, painter_kind, &p.text, text_hash, nullptr, MBL::POPUP_RECTANGLE, 0.0f, process, 0,
                           -1, 1, tasks, 1, parameters, nullptr, nullptr, -1, 0);
  VelkoMenu_FreeDialogRequest(request);
  // The record lives for the whole program, so its text is released by hand once the modal run has
  // returned.
  TEXT_VALUE::Release(&p.text);
}

void VelkoMenu_OpenPopup(MENU_PROCESS* process, uint32_t text_hash, DIALOG_DONE_POLL poll, int32_t painter_kind,
                         uint32_t (*text_hash_of)(), const DIALOG_PARAMETER_BLOCK* parameters,
                         DIALOG_REQUEST* request) {
  VelkoMenu_RunPopup(process, nullptr, text_hash, poll, painter_kind, text_hash_of, parameters, request);
}

int32_t VelkoMenu_IsLoadingIdle() { return Loading_GetService().IsIdle() ? 1 : 0; }

void VelkoMenu_OpenStandardPopup(MENU_PROCESS* process) {
  VelkoMenu_OpenPopup(process, DIALOG_POPUP_TEXT, &VelkoMenu_IsLoadingIdle, DIALOG_PAINTER_PERSPECTIVE_TASKS, nullptr,
                      nullptr, nullptr);
}

void VelkoMenu_OpenPollPopup(MENU_PROCESS* process, DIALOG_DONE_POLL poll, int32_t painter_kind) {
  VelkoMenu_OpenPopup(process, DIALOG_POPUP_TEXT, poll, painter_kind, nullptr, nullptr, nullptr);
}

int32_t VelkoMenu_RunWaitDialog(MENU_PROCESS* process, uint32_t text_hash, DUMMY_DIALOG_TASK::CALLBACK callback,
                                uintptr_t parameter_word) {
  DIALOG_PARAMETER_BLOCK block;
  VelkoMenu_ClearParameterBlock(&block);
  // The callback takes no user data of its own; the word travels in the parameter block. Block,
  // task and request can be locals because the run is modal.
  block.words[6] = parameter_word;
  DUMMY_DIALOG_TASK task(callback);
  DIALOG_TASK* tasks[1] = {&task};
  DIALOG_REQUEST request{};
  VelkoMenu_InitDialogRequest(&request);
  const int32_t result =
      VelkoMenu_RunModalDialog(&request, DIALOG_PAINTER_PERSPECTIVE_TASKS, nullptr, text_hash, nullptr, nullptr, 0.0f,
                               process, 1, -1, 0, tasks, 1, &block, nullptr, nullptr, -1, 0);
  VelkoMenu_FreeDialogRequest(&request);
  return result;
}

int32_t VelkoMenu_ConnectionDialogTick(DIALOG_REQUEST*, float) { return MBL::connection_wanted; }
void VelkoMenu_ClearConnectionDialogFlag() { MBL::connection_wanted = 0; }

void VelkoMenu_ShowConnectionDialog(MENU_PROCESS* process, int32_t force) {
  // Wanted is not reset when the dialog ends here, so after a cancel by the user further calls
  // return at once until VelkoMenu_ClearConnectionDialogFlag has run.
  if (MBL::connection_wanted) return;
  MBL::connection_wanted = 1;
  // Wanted was cleared while the dialog is still on the stack: setting it again above is enough to
  // keep that dialog up. Only force opens another one on top.
  if (MBL::connection_showing && !force) return;
  MBL::connection_showing = 1;
  DUMMY_DIALOG_TASK task(&VelkoMenu_ConnectionDialogTick);
  DIALOG_TASK* tasks[1] = {&task};
  DIALOG_REQUEST request{};
  VelkoMenu_InitDialogRequest(&request);
  VelkoMenu_RunModalDialog(&request, DIALOG_PAINTER_ONLINEBUG, nullptr, 0, nullptr, nullptr, 0.0f, process, 1, -1, 0,
                           tasks, 1, nullptr, nullptr, nullptr, -1, 0);
  VelkoMenu_FreeDialogRequest(&request);
  MBL::connection_showing = 0;
}

void VelkoMenu_OpenOverlayMessage(DIALOG_REQUEST* request, int32_t painter_kind, uint32_t text_hash,
                                  const DIALOG_PARAMETER_BLOCK* parameters, void (*close_callback)(int32_t),
                                  int32_t close_argument) {
  // Unlike the modal helpers, this neither initialises nor frees the request, because the overlay
  // stays open after the call; both are left to the caller.
  if (!request) return;
  request->close_callback = close_callback;
  request->close_argument = close_argument;
  VelkoMenu_OpenOverlayDialog(request, painter_kind, nullptr, text_hash, DIALOG_BUTTONS_ACKNOWLEDGE, 0.0f, 0, -1, 3,
                              nullptr, 0, parameters);
}

const MENU_DIALOG_OUTCOME* VelkoMenu_OpenChoiceDialog(uint32_t text_hash, const DIALOG_BUTTON* buttons,
                                                      DIALOG_POLL poll, MENU_PROCESS* process,
                                                      int32_t cancel_allowed, int32_t answering_controller,
                                                      const DIALOG_PARAMETER_BLOCK* parameters,
                                                      DIALOG_TASK* const* tasks, int32_t task_count) {
  MENU_DIALOG_OUTCOME* outcome = &MBL::outcomes[MBL::next_outcome];
  // The index moves on before the dialog runs, so a choice dialog opened from one of its tasks
  // takes the next record instead of overwriting this one.
  MBL::next_outcome = (MBL::next_outcome + 1) % MBL::OUTCOMES;
  outcome->result = -1;
  outcome->controller = -1;
  outcome->cancelled = 0;
  outcome->has_buttons = 0;
  for (auto& pair : outcome->tasks) VelkoMenu_ResetOutcomePair(pair);
  DIALOG_REQUEST request{};
  VelkoMenu_InitDialogRequest(&request);
  outcome->result = VelkoMenu_RunDialog(&request, nullptr, text_hash, buttons, poll, process, cancel_allowed,
                                        answering_controller, parameters, tasks, task_count, nullptr, nullptr, -1, 0);
  outcome->controller = request.answered_by;
  outcome->cancelled = request.cancelled;
  outcome->has_buttons = buttons && buttons[0].text ? 1 : 0;
  // Task states and ids are copied while the request still holds its tasks, hence before the free
  // below. Pairs past the task count keep their reset values.
  for (int32_t i = 0; i < request.task_count && i < DIALOG_MAX_TASKS; ++i) {
    outcome->tasks[i][0] = request.tasks[i]->state;
    outcome->tasks[i][1] = request.tasks[i]->id;
  }
  VelkoMenu_FreeDialogRequest(&request);
  return outcome;
}
