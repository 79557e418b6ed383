// The online sync service as the program starts it before downloads exist.
//
// Online_InitSyncService puts the sync device in front of the current
// default device and makes it the default. With no downloaded data it maps
// no name, so every request passes on to the device below. It also mounts
// "NO_SYNC_SERVICE:" on the shipped data (the executable's folder, "DVD:"),
// so that a caller can ask for a shipped file past anything downloaded;
// then it starts the thread "OnlineSyncService" and waits, 10 ms at a time,
// until the thread reports ready. A thread that cannot start, or that ends
// before reporting, ends the wait with the service off; the device stays and
// passes everything on. Once per process; main thread.
#pragma once
#include <cstdint>

#include "engine/file/passthrough_device.h"
#include "engine/hash/name_hash.h"
#include "engine/resource/resource_handler.h"

class KZTHREAD;

constexpr uint32_t ONLINESYNCSERVICE_NAME_HASH = "ONLINESYNCSERVICE:"_kzhash;
constexpr uint32_t ONLINE_NO_SYNC_SERVICE_NAME_HASH = "NO_SYNC_SERVICE:"_kzhash;
constexpr uint32_t ONLINESYNCSERVICE_STACK_SIZE = 0x20000;

// Takes over nothing while no downloaded data is mapped.
class ONLINESYNCSERVICE_DEVICE final : public KZPASSTHROUGHFILEDEVICE {};

void Online_InitSyncService();
int32_t Online_IsSyncServiceOn();
ONLINESYNCSERVICE_DEVICE* Online_GetSyncServiceDevice();
KZPASSTHROUGHFILEDEVICE* Online_GetNoSyncServiceDevice();
// How the service's thread is started (tests stand in a failing start);
// null restores KZTHREAD::Start.
using ONLINE_SYNC_THREAD_START = int (*)(KZTHREAD* thread, const char* name, uint32_t stack_size);
void Online_SetSyncThreadStart(ONLINE_SYNC_THREAD_START start);

// The online modules' start-up calls, before online play exists: no
// session, machine, statistic, peer, content request or presence is kept,
// so each has nothing to clear; no content package is published yet.
void Online_LoadContentPackage();
void Online_InitMatchModule();
void Online_InitSessionState();
void Online_ResetStatsState();
void Online_InitPeerSync();
void Online_ResetContentState();
void Online_InitPresence();
void Online_InitMenuState();

constexpr uint32_t KAVTODAY_RESOURCE_TYPE = 0xACF54215u;
// Binds nothing until the league-today data exists.
class KAVTODAY_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  KAVTODAY_RESOURCE_HANDLER() : KZRESOURCEHANDLER(KAVTODAY_RESOURCE_TYPE) {}
};
void Online_RegisterKavTodayHandler();

// The pause count is kept (there is no sync thread to signal when it drops
// to 0), and no file is cached, so no CRC is known.
void Online_PauseSyncService();
void Online_ResumeSyncService();
int32_t Online_GetSyncPauseCount();
// 1 and the CRC recorded for the path; 0 when the file is not cached.
int32_t Online_GetCachedFileCrc(const char* path, uint32_t* out_crc);
