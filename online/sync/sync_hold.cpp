#include "online/sync/sync_hold.h"

namespace sync_hold_local {
int32_t holds = 0;
}  // namespace sync_hold_local

void Online_HoldSyncService() { ++sync_hold_local::holds; }

void Online_ReleaseSyncService() {
  if (sync_hold_local::holds > 0) --sync_hold_local::holds;
}

int32_t Online_GetSyncServiceHolds() { return sync_hold_local::holds; }
