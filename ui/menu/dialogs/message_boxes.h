// The ready-made dialogs: the message box with its acknowledge button, the
// confirm box, the wait popup that stays up until its poll reports done,
// the wait dialog driven by a callback, the online-problem dialog, the
// overlay message and the choice dialog. Main thread only.
#pragma once
#include <cstdint>

#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/dialogs/dialog_parameters.h"

struct MENU_DIALOG_OUTCOME;

constexpr uint32_t DIALOG_POPUP_TEXT = 0x824A90E8u;
constexpr uint32_t DIALOG_TEXT_ACKNOWLEDGE = 0xA9320107u;
constexpr uint32_t DIALOG_TEXT_CONFIRM_NO = 0xFB2C0645u;
constexpr uint32_t DIALOG_TEXT_CONFIRM_YES = 0xA7249B30u;
constexpr uint32_t DIALOG_TEXT_CANCEL = 0x5A4FAB40u;

// Modal, one acknowledge button, cancel not allowed (controller -1: any;
// machine mask -1: all).
void VelkoMenu_MessageBox(MENU_PROCESS* process, uint32_t text_hash, const DIALOG_PARAMETER_BLOCK* parameters = nullptr,
                          int32_t answering_controller = -1, int32_t machine_mask = -1);
// 1 when the second button (result 2) was chosen, else 0.
int32_t VelkoMenu_ConfirmBox(MENU_PROCESS* process, uint32_t text_hash, const DIALOG_PARAMETER_BLOCK* parameters = nullptr,
                             int32_t answering_controller = -1, int32_t machine_mask = -1);
void VelkoMenu_MessageBoxText(MENU_PROCESS* process, const TEXT_VALUE* text, int32_t answering_controller = -1);
int32_t VelkoMenu_ConfirmBoxText(MENU_PROCESS* process, const TEXT_VALUE* text, int32_t answering_controller = -1);

// The wait popup: nothing shows when the poll already reports done. The
// text-hash function (or null) may change the text every 0.1 s.
using DIALOG_DONE_POLL = int32_t (*)();
void VelkoMenu_OpenPopup(MENU_PROCESS* process, uint32_t text_hash, DIALOG_DONE_POLL poll, int32_t painter_kind,
                         uint32_t (*text_hash_of)(), const DIALOG_PARAMETER_BLOCK* parameters,
                         DIALOG_REQUEST* request);
void VelkoMenu_OpenStandardPopup(MENU_PROCESS* process);
void VelkoMenu_OpenPollPopup(MENU_PROCESS* process, DIALOG_DONE_POLL poll, int32_t painter_kind);
void VelkoMenu_RunPopup(MENU_PROCESS* process, const TEXT_VALUE* text, uint32_t text_hash, DIALOG_DONE_POLL poll,
                        int32_t painter_kind, uint32_t (*text_hash_of)(), const DIALOG_PARAMETER_BLOCK* parameters,
                        DIALOG_REQUEST* request);
int32_t VelkoMenu_UpdatePopupTask(DIALOG_REQUEST* request, float seconds);
// True when the loading service has no pending request.
int32_t VelkoMenu_IsLoadingIdle();

// Modal, painter kind 3, the callback as its one task, the parameter word
// in word 6 of its block, cancel allowed; -1 (it has no buttons).
int32_t VelkoMenu_RunWaitDialog(MENU_PROCESS* process, uint32_t text_hash, DUMMY_DIALOG_TASK::CALLBACK callback,
                                uintptr_t parameter_word);

// The online-problem dialog: up until the online client clears the wanted
// flag or the user cancels; a second request while wanted is ignored.
void VelkoMenu_ShowConnectionDialog(MENU_PROCESS* process, int32_t force);
void VelkoMenu_ClearConnectionDialogFlag();
int32_t VelkoMenu_ConnectionDialogTick(DIALOG_REQUEST* request, float seconds);

// The non-modal overlay message with the acknowledge button.
void VelkoMenu_OpenOverlayMessage(DIALOG_REQUEST* request, int32_t painter_kind, uint32_t text_hash,
                                  const DIALOG_PARAMETER_BLOCK* parameters, void (*close_callback)(int32_t),
                                  int32_t close_argument);

// A dialog on a local request; the outcome record stays valid until five
// more are taken.
const MENU_DIALOG_OUTCOME* VelkoMenu_OpenChoiceDialog(uint32_t text_hash, const DIALOG_BUTTON* buttons,
                                                      DIALOG_POLL poll, MENU_PROCESS* process,
                                                      int32_t cancel_allowed, int32_t answering_controller,
                                                      const DIALOG_PARAMETER_BLOCK* parameters,
                                                      DIALOG_TASK* const* tasks, int32_t task_count);
