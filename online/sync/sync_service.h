// The online sync service as the roster reset reaches it before online play
// exists: the pause count is kept (there is no sync thread to signal when
// it drops to 0), and no file is cached, so no CRC is known.
#pragma once
#include <cstdint>

void Online_PauseSyncService();
void Online_ResumeSyncService();
int32_t Online_GetSyncPauseCount();
// 1 and the CRC recorded for the path; 0 when the file is not cached.
int32_t Online_GetCachedFileCrc(const char* path, uint32_t* out_crc);
