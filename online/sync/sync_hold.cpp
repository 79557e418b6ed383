#include "online/sync/sync_hold.h"

#include "online/sync/sync_service.h"

namespace sync_hold_local {
int32_t holds = 0;
}  // namespace sync_hold_local

// A hold is one of the service's pauses: the service keeps one count.
void Online_HoldSyncService() {
  ++sync_hold_local::holds;
  Online_PauseSyncService();
}

void Online_ReleaseSyncService() {
  if (sync_hold_local::holds <= 0) return;
  --sync_hold_local::holds;
  Online_ResumeSyncService();
}

int32_t Online_GetSyncServiceHolds() { return sync_hold_local::holds; }
