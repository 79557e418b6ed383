// Holds of the online sync service: while one is taken the service pauses
// (the front end holds it outside the menus); the last release resumes it.
// Main thread only.
#pragma once
#include <cstdint>

void Online_HoldSyncService();
// A release without a hold does nothing.
void Online_ReleaseSyncService();
int32_t Online_GetSyncServiceHolds();
