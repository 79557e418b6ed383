/*
 * Holds the one transfer record and turns its byte counts into a fraction for display.
 */
#include "online/franchise/franchise_transfer.h"

namespace franchise_transfer_local {
ONLINE_FRANCHISE_TRANSFER transfer = {};
}  // namespace franchise_transfer_local

ONLINE_FRANCHISE_TRANSFER* Online_GetFranchiseTransfer() { return &franchise_transfer_local::transfer; }

float Online_GetTransferProgress(const ONLINE_FRANCHISE_TRANSFER* transfer) {
  if (!transfer || !transfer->running) return 1.0f;
  // Avoids dividing by zero. With a total of 200, 50 received gives 0.25 and 250 gives 1.0.
  if (transfer->total == 0) return 0.0f;
  const float progress = static_cast<float>(transfer->received) / static_cast<float>(transfer->total);
  return progress > 1.0f ? 1.0f : progress;
}
