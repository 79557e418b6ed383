// The franchise screens' save hold: set by a franchise screen on entering
// and cleared on leaving; while it is set the save registry takes no dirty
// marks in a franchise. Main thread only.
#pragma once
#include <cstdint>

void FranchiseMenu_SetSaveMarkBlocked(int32_t blocked);
int32_t FranchiseMenu_IsSaveMarkBlocked();
