#include "online/sync/sync_service.h"

namespace sync_service_local {
int32_t pause_count = 0;
}

void Online_PauseSyncService() { ++sync_service_local::pause_count; }

void Online_ResumeSyncService() {
  if (sync_service_local::pause_count > 0) --sync_service_local::pause_count;
}

int32_t Online_GetSyncPauseCount() { return sync_service_local::pause_count; }

int32_t Online_GetCachedFileCrc(const char*, uint32_t* out_crc) {
  if (out_crc) *out_crc = 0;
  return 0;
}
