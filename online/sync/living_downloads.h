// What the online services tell the living season about its downloads.
// No sync service for the league-today data runs and nothing is ever
// downloaded: the sync is not running, no file has a downloaded version,
// the service is not reachable, and a live feed is applied by no client.
#pragma once
#include <cstdint>

struct SCHEDULE;

int32_t Online_IsLivingSyncRunning();
void Online_StartLivingSync();
// 1 and the version of the downloaded file; 0 when it is not there.
int32_t Online_GetDownloadedVersion(const char* name, uint32_t* version);
int32_t Online_IsServiceReachable();
int32_t Online_IsDownloadComplete();
// The online franchise client's application of a live-feed data item: 1
// when applied.
int32_t Online_ApplyLiveFeed(SCHEDULE* schedule, const void* data, uint32_t size);
// 1 when controller slot's cancel button (mask 8) was pressed; the press
// is consumed.
int32_t Online_TakeCancelPress(int32_t slot);
