/*
 * Opens the draft notice once a draft is pending and no other dialog is open.
 */
#include "frontend/franchise/draft_notice.h"

#include "online/franchise/franchise_client.h"
#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/menu_process.h"

namespace draft_notice_local {
// Static, so the pointer given to the dialog stays valid after the call returns.
DIALOG_REQUEST notice;
}  // namespace draft_notice_local

void FranchiseMenu_CheckDraftNotice() {
  if (!Online_IsFranchiseDraftPending()) return;
  if (VelkoMenu_IsOverlayDialogOpen() || VelkoMenu_HasDialogObject(VelkoMenu_GetMainProcess())) return;
  draft_notice_local::notice = {};
  VelkoMenu_OpenOverlayDialog(&draft_notice_local::notice, FRANCHISE_NOTICE_PAINTER, nullptr, 0, nullptr, 0.0f, 0, -1,
                              0, nullptr, 0, nullptr);
}
