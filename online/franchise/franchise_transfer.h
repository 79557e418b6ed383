// The online franchise client's file transfer as the online notice shows
// it: whether one runs and how much of its total has arrived. Main thread.
#pragma once
#include <cstdint>

struct ONLINE_FRANCHISE_TRANSFER {
  int32_t running;
  uint32_t received;  // bytes so far
  uint32_t total;     // bytes in all
};

// The client's transfer record (none runs at start).
ONLINE_FRANCHISE_TRANSFER* Online_GetFranchiseTransfer();
// 1.0 while no transfer runs (or for null), 0.0 when the running
// transfer's total is 0, else received / total, at most 1.0.
float Online_GetTransferProgress(const ONLINE_FRANCHISE_TRANSFER* transfer);
