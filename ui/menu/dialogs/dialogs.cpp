/*
 * Answers modal boxes without drawing them and keeps the small state shared by the menu's dialogs.
 * A box is first reported to the installed answer source, then either settled from its button list
 * or, without buttons, run as a loop of frames until its callback ends it. The busy dialog works
 * differently: it is opened, given tasks and closed by separate calls, and its request carries the
 * tasks in between.
 */
#include "ui/menu/dialogs/dialogs.h"

#include "ui/menu/menu_process.h"

const MENU_BUTTON MENU_BUTTONS_OK[1] = {{0xA9320107, MENU_RESULT_OK}};
// The first entry is the default answer, so the order matters: No comes first here.
const MENU_BUTTON MENU_BUTTONS_YES_NO[2] = {{0xFB2C0645, MENU_RESULT_NO}, {0xA7249B30, MENU_RESULT_YES}};
const MENU_BUTTON MENU_BUTTONS_CANCEL_OK[2] = {{0x5A4FAB40, MENU_RESULT_CANCEL}, {0xA9320107, MENU_RESULT_OK}};
// Keep and Yes share the value 2, so a result has meaning only together with the list it came
// from.
const MENU_BUTTON MENU_BUTTONS_KEEP_DELETE[2] = {{0x06FEC966, MENU_RESULT_KEEP}, {0x6F970A38, MENU_RESULT_DELETE}};

namespace dialogs_local {

const MENU_DIALOG_ANSWERS* answers = nullptr;
MENU_FRAME_SERVICES frame{};
MENU_BUSY_DIALOG busy{};
uint32_t notice = 0;
MENU_PROCESS* dialog_owner = nullptr;  // the process whose box is on screen

}  // namespace dialogs_local

// Stores the pointer and not a copy, so the table must stay alive while installed; the frame
// services below are copied.
void VelkoMenu_SetDialogAnswers(const MENU_DIALOG_ANSWERS* answers) { dialogs_local::answers = answers; }
const MENU_DIALOG_ANSWERS* VelkoMenu_GetDialogAnswers() { return dialogs_local::answers; }

void VelkoMenu_SetFrameServices(const MENU_FRAME_SERVICES* services) {
  dialogs_local::frame = services ? *services : MENU_FRAME_SERVICES{};
}
const MENU_FRAME_SERVICES& VelkoMenu_GetFrameServices() { return dialogs_local::frame; }

int32_t VelkoMenu_OpenDialogWithCallback(MENU_PROCESS* owner, uint32_t text, const TEXT_VALUE* arguments,
                                         int32_t argument_count, const MENU_BUTTON* buttons,
                                         int32_t button_count, MENU_IDLE_CALLBACK idle, void* idle_user) {
  namespace L = dialogs_local;
  const MENU_BOX box{owner, text, arguments, argument_count, buttons, button_count, VelkoMenu_GetDialogMode()};
  const MENU_DIALOG_ANSWERS* a = L::answers;
  if (a && a->shown) a->shown(a->user, &box);
  if (!buttons || button_count <= 0) {
    // A progress box: frames until its callback lets it close. Its owner
    // shows the dialog object meanwhile.
    if (!idle || !L::frame.pass || !L::frame.seconds) return 0;
    // A frame or callback may open another progress box. If B opens inside A, B saves A here and
    // puts it back on closing.
    MENU_PROCESS* const covered = L::dialog_owner;
    L::dialog_owner = owner;
    for (;;) {
      L::frame.pass();
      // The callback runs after the frame, so at least one frame passes even if it wants to close
      // at once.
      if (!idle(idle_user, L::frame.seconds())) break;
    }
    L::dialog_owner = covered;
    return 0;
  }
  // The answer is ignored, since a button box does not wait.
  if (idle) idle(idle_user, 0.0f);
  int32_t result = buttons[0].result;
  if (a && a->choose) {
    const int32_t chosen = a->choose(a->user, &box);
    // An answer that matches no button is discarded: for Cancel/OK, a reply of 7 leaves the result
    // at 1, Cancel.
    for (int32_t i = 0; i < button_count; ++i)
      if (buttons[i].result == chosen) result = chosen;
  }
  return result;
}

int32_t VelkoMenu_HasDialogObject(MENU_PROCESS* process) {
  // Without this test a null process would equal the null owner that means no box is running.
  if (!process) return 0;
  return dialogs_local::dialog_owner == process || process->dialog ? 1 : 0;
}

MENU_BUSY_DIALOG* VelkoMenu_GetBusyDialog() { return &dialogs_local::busy; }

void VelkoMenu_OpenBusyDialog(MENU_BUSY_DIALOG* dialog, int32_t kind, uint32_t text) {
  if (!dialog) return;
  dialog->open = 1;
  dialog->kind = kind;
  dialog->text = text;
  VelkoMenu_InitDialogRequest(&dialog->request);
  // Set after the initialization, which could otherwise overwrite it.
  dialog->request.text_hash = text;
}

void VelkoMenu_CloseBusyDialog(MENU_BUSY_DIALOG* dialog) {
  if (!dialog) return;
  dialog->open = 0;
  DIALOG_REQUEST& r = dialog->request;
  // Tasks end while the request is still intact; freeing it comes last.
  for (int32_t i = 0; i < r.task_count; ++i) r.tasks[i]->End(&r);
  r.task_count = 0;
  VelkoMenu_FreeDialogRequest(&r);
}

void VelkoMenu_AddBusyDialogTask(MENU_BUSY_DIALOG* dialog, DIALOG_TASK* task) {
  // A task that the request does not accept is never begun.
  if (!dialog || !task || !VelkoMenu_AddDialogTask(&dialog->request, task)) return;
  DIALOG_REQUEST& r = dialog->request;
  task->Begin(&r);
  task->Update(&r, 0.0f);
  // Begin or Update may have changed the request's text, so the dialog's copy is refreshed
  // afterwards.
  dialog->text = r.text_hash;
}

void VelkoMenu_SetMenuFlag3(MENU_PROCESS* process, int32_t flag) { VelkoMenu_SetInputBlocked(process, flag); }

bool VelkoMenu_IsMenuFlag3Set(MENU_PROCESS* process) {
  const MENU_INSTANCE* instance = VelkoMenu_GetMenuInstance(process, 0);
  // A process without an instance reads as not set.
  return instance && (instance->flags & MENU_INSTANCE_FLAG3) != 0;
}

void VelkoMenu_SetNoticeText(uint32_t text) { dialogs_local::notice = text; }
uint32_t VelkoMenu_GetNoticeText() { return dialogs_local::notice; }
