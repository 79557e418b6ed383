#include "shell/save/save_write.h"

namespace save_write_local {
DEVICE_CHECK_DIALOG_TASK device_check;
}  // namespace save_write_local

void DEVICE_CHECK_DIALOG_TASK::Start() { Main_GetSaveManager().device_check = 1; }
void DEVICE_CHECK_DIALOG_TASK::Step() {}
int32_t DEVICE_CHECK_DIALOG_TASK::Result(MENU_BUSY_DIALOG* dialog) {
  if (dialog) dialog->text = SAVE_TEXT_DEVICE_CHECK;
  return 0;
}
DEVICE_CHECK_DIALOG_TASK* Main_GetDeviceCheckTask() { return &save_write_local::device_check; }
