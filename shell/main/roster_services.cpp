/*
 * Fills the roster database's service table and adapts its wait callback to the menu dialog. The
 * dialog's dismiss test takes no context pointer, so the callback travels in a file-level
 * variable.
 */
#include "shell/main/roster_services.h"

#include "league/roster/roster_data.h"
#include "online/sync/sync_service.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_top.h"

namespace roster_services_local {

int32_t (*poll)(float) = nullptr;

// The dialog asks whether to close; the roster's poll answers 1 to stay.
int Dismiss(int32_t) { return poll && poll(0.0f) ? 0 : 1; }

void OpenWaitDialog(void*, uint32_t text_hash, int32_t (*keep_open)(float)) {
  MENU_DIALOG_REQUEST request;
  VelkoMenu_InitDialogRequest(&request);
  // Set before the dialog opens and cleared once that call returns; with no poll set, Dismiss
  // answers 1, which lets the dialog close.
  poll = keep_open;
  VelkoMenu_OpenDialog(&request, text_hash, Dismiss, 0);
  poll = nullptr;
  VelkoMenu_FreeDialogRequest(&request);
}

}  // namespace roster_services_local

void Main_InstallRosterServices() {
  ROSTERDATA_SERVICES services = {};
  services.get_top_process_kind = VelkoMenu_GetTopProcessKind;
  services.open_wait_dialog = roster_services_local::OpenWaitDialog;
  services.pause_sync = Online_PauseSyncService;
  services.resume_sync = Online_ResumeSyncService;
  services.get_cached_file_crc = Online_GetCachedFileCrc;
  RosterData_SetServices(&services);
}
