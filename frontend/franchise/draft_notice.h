// The online franchise's draft notice: while the draft waits on this user
// and no dialog is up, it shows as the overlay notice of the franchise
// painter. The client never connects yet, so the draft is never pending.
// Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t FRANCHISE_NOTICE_PAINTER = 9;

// Once per frame of the main process's update.
void FranchiseMenu_CheckDraftNotice();
