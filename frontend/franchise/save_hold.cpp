/*
 * Keeps one flag as last set; holds are not counted, so one clear ends them.
 */
#include "frontend/franchise/save_hold.h"

namespace save_hold_local {
int32_t blocked = 0;
}  // namespace save_hold_local

void FranchiseMenu_SetSaveMarkBlocked(int32_t blocked) { save_hold_local::blocked = blocked; }
int32_t FranchiseMenu_IsSaveMarkBlocked() { return save_hold_local::blocked; }
