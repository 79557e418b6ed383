/*
 * Sets up two pass-through file devices and one idle thread, and keeps a pause count. The order of
 * initialisation matters: the old default device is read first, becomes the sync device's target,
 * and only then is replaced as the default. The service counts as on once the thread has reported
 * ready, whatever the result of registering the devices. A custom thread starter must be set
 * before initialisation, the one place that calls it.
 */
#include "online/sync/sync_service.h"

#include <atomic>

#include "engine/file/file_system.h"
#include "engine/resource/resource_registry.h"
#include "engine/thread/thread.h"

namespace sync_service_local {

class SYNC_THREAD final : public KZTHREAD {
 public:
  uint32_t Run(uint32_t, uintptr_t) override {
    // Must come before the endless wait, because the initialising thread polls this flag.
    ready.store(1);
    // Nothing to download: the thread idles until the process ends.
    for (;;) wake.Wait(THREAD_EVENT_INFINITE);
    return 0;
  }
  std::atomic<int32_t> ready{0};
  THREAD_EVENT wake;
};

int StartThread(KZTHREAD* thread, const char* name, uint32_t stack_size) {
  return thread->Start(name, 0, 0, 0, stack_size, 0, 0);
}

ONLINESYNCSERVICE_DEVICE device;
KZPASSTHROUGHFILEDEVICE no_sync_device;
SYNC_THREAD* thread = nullptr;
ONLINE_SYNC_THREAD_START start = &StartThread;
int32_t initialised = 0;
int32_t on = 0;
KAVTODAY_RESOURCE_HANDLER kavtoday_handler;

}  // namespace sync_service_local

void Online_SetSyncThreadStart(ONLINE_SYNC_THREAD_START start) {
  sync_service_local::start = start ? start : &sync_service_local::StartThread;
}

void Online_InitSyncService() {
  namespace L = sync_service_local;
  if (L::initialised) return;
  // Set before the work, so a failed thread start is not retried: later calls return at once and
  // the service stays off.
  L::initialised = 1;
  KZFILE& files = File_GetFileSystem();
  // Read before the default changes; taken afterwards, it could be the sync device itself, which
  // would then pass requests to itself.
  KZFILEDEVICE* previous = files.GetDefaultDevice();
  L::device.SetNameHash(ONLINESYNCSERVICE_NAME_HASH);
  L::device.SetTarget(previous);
  // If registration fails, the earlier default stays in place.
  if (files.RegisterDevice(&L::device)) files.SetDefaultDevice(&L::device);
  // The shipped data is the executable's folder; without the game's devices
  // (a test), whatever was the default.
  KZFILEDEVICE* shipped = files.FindDevice("DVD:"_kzhash);
  L::no_sync_device.SetNameHash(ONLINE_NO_SYNC_SERVICE_NAME_HASH);
  // The fallback is the earlier default rather than the current one, so this route bypasses the
  // sync device in either case.
  L::no_sync_device.SetTarget(shipped ? shipped : previous);
  files.RegisterDevice(&L::no_sync_device);

  // Made once and never destroyed: the thread outlives every caller.
  L::thread = new L::SYNC_THREAD;
  // The event is created before the thread starts, because Run waits on it straight away.
  L::thread->wake.Create(0);
  if (!L::start(L::thread, "OnlineSyncService", ONLINESYNCSERVICE_STACK_SIZE)) return;
  while (!L::thread->ready.load()) {
    // Without this test, a thread that ended before setting the flag would keep start-up waiting
    // forever.
    if (L::thread->IsFinished()) return;
    KZTHREAD_PLATFORM::Sleep(10 * 1000);
  }
  L::on = 1;
}

int32_t Online_IsSyncServiceOn() { return sync_service_local::on; }
ONLINESYNCSERVICE_DEVICE* Online_GetSyncServiceDevice() { return &sync_service_local::device; }
KZPASSTHROUGHFILEDEVICE* Online_GetNoSyncServiceDevice() { return &sync_service_local::no_sync_device; }

void Online_LoadContentPackage() {}
void Online_InitMatchModule() {}
void Online_InitSessionState() {}
void Online_ResetStatsState() {}
void Online_InitPeerSync() {}
void Online_ResetContentState() {}
void Online_InitPresence() {}
void Online_InitMenuState() {}

void Online_RegisterKavTodayHandler() { Util_RegisterResourceHandler(&sync_service_local::kavtoday_handler); }

namespace sync_service_local {
int32_t pause_count = 0;
}

void Online_PauseSyncService() { ++sync_service_local::pause_count; }

void Online_ResumeSyncService() {
  // Stops at 0, so an extra resume cannot cancel a later pause: resume then pause gives 1, not 0.
  if (sync_service_local::pause_count > 0) --sync_service_local::pause_count;
}

int32_t Online_GetSyncPauseCount() { return sync_service_local::pause_count; }

int32_t Online_GetCachedFileCrc(const char*, uint32_t* out_crc) {
  if (out_crc) *out_crc = 0;
  return 0;
}
