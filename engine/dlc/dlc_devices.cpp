/*
 * Keeps a small table of content packs up to date from two sources, catalog dates and manifest
 * files, and makes their folder readable through the default file device. Initialising mounts the
 * folder, chains the update device and starts a worker; a catalog scan then changes records and
 * signals the worker, which walks the manifests. Both paths share one module state, guarded by a
 * lock that exists while the device is mounted. Shutdown joins the worker before anything it uses
 * goes away.
 */
#include "engine/dlc/dlc_devices.h"

#include "engine/core/system.h"
#include "engine/file/file_system.h"
#include "engine/file/find_entry.h"
#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/memory/memory.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "engine/text/string.h"
#include "engine/thread/thread.h"
#include "engine/time/datetime.h"
#include "platform/file_paths.h"

// ------------------------------------------------------------------ devices

void DOWNLOADABLECONTENT_DEVICE::SetFolder(const char* folder) {
  uint32_t n = 0;
  // A null folder counts as empty, and longer text is cut to leave room for the terminator.
  for (; folder && folder[n] && n + 1 < sizeof folder_; ++n) folder_[n] = folder[n];
  folder_[n] = 0;
}

int DOWNLOADABLECONTENT_DEVICE::Remount() {
  // Only a named folder is looked up first; a missing one ends here and leaves initialisation
  // without a mount.
  if (folder_[0]) {
    PLATFORM_FILE_ENTRY entry;
    int32_t error = 0;
    if (!PlatformFile_GetEntry(folder_, &entry, &error)) return 0;
  }
  KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC, DOWNLOADABLECONTENT_DEVICE_HASH,
                                 nullptr, folder_};
  return Mount(&record);
}

void DOWNLOADABLECONTENT_UPDATE_DEVICE::SetTargets(KZFILEDEVICE* first, KZFILEDEVICE* second,
                                                   KZFILEDEVICE* third) {
  targets_[0] = first;
  targets_[1] = second;
  targets_[2] = third;
  // The base class forwards whatever is not overridden here to its own target, so that target must
  // follow the first one.
  SetTarget(first);
}

int DOWNLOADABLECONTENT_UPDATE_DEVICE::OpenForRead(KZFILEHANDLE* handle, const char16_t* path) {
  for (KZFILEDEVICE* target : targets_)
    if (target && target->OpenForRead(handle, path)) return 1;
  // Without a first target the base class decides; with one, a miss in all targets is final.
  if (!targets_[0]) return KZPASSTHROUGHFILEDEVICE::OpenForRead(handle, path);
  return 0;
}

int DOWNLOADABLECONTENT_UPDATE_DEVICE::GetFileInfo(KZFILEINFO* info, const char16_t* path) {
  for (KZFILEDEVICE* target : targets_)
    if (target && target->GetFileInfo(info, path)) return 1;
  if (!targets_[0]) return KZPASSTHROUGHFILEDEVICE::GetFileInfo(info, path);
  return 0;
}

// ------------------------------------------------------------ module state

namespace dlc_local {

class DOWNLOADABLECONTENT_REFRESH_THREAD final : public KZTHREAD {
 public:
  uint32_t Run(uint32_t, uintptr_t) override;
};

struct MODULE {
  // Can be 1 while mounted is 0: without a usable folder a catalog scan still updates the records,
  // but there is no lock, event or thread.
  int32_t initialised = 0;
  int32_t mounted = 0;
  KZFILEDEVICE* previous_default = nullptr;
  UTIL_LOCK lock;
  THREAD_EVENT refresh_event;  // auto-reset
  std::atomic<int32_t> stop{0};
  std::atomic<int32_t> catalog_changed{0};
  std::atomic<uint32_t> rescans{0};
  DOWNLOADABLECONTENT_DEVICE device;
  DOWNLOADABLECONTENT_UPDATE_DEVICE update_device;
  DOWNLOADABLECONTENT_REFRESH_THREAD thread;
  DOWNLOADABLECONTENT_PACK pool[DOWNLOADABLECONTENT_POOL_SIZE];
  DOWNLOADABLECONTENT_PACK free_list;  // sentinels
  DOWNLOADABLECONTENT_PACK known;
  int32_t known_count = 0;

  // The members are still alive in the destructor body, so the thread can be joined here; after an
  // explicit shutdown the call returns at once.
  ~MODULE() { File_ShutdownDownloadableContent(); }
};

MODULE& Module() {
  static MODULE module;
  return module;
}

// Takes the update device out of the chain of pass-throughs in front of it:
// the one whose target it is gets the device it stood in front of.
void UnlinkUpdateDevice(MODULE& m, KZFILE& files) {
  KZFILEDEVICE* device = files.GetDefaultDevice();
  // The walk ends at the update device, at a device that is no pass-through or after 64 steps,
  // which stops it on a looped chain.
  for (int32_t steps = 0; device && device != &m.update_device && steps < 64; ++steps) {
    auto* passthrough = dynamic_cast<KZPASSTHROUGHFILEDEVICE*>(device);
    if (!passthrough) return;
    if (passthrough->GetTarget() == &m.update_device) {
      passthrough->SetTarget(m.update_device.Target(0));
      return;
    }
    device = passthrough->GetTarget();
  }
}

// Holds the DLC lock for one scope while the device is mounted (the lock
// exists only then).
class MODULE_LOCK {
 public:
  // The choice is kept in lock_, so the destructor leaves exactly what was entered.
  explicit MODULE_LOCK(MODULE& m) : lock_(m.mounted ? &m.lock : nullptr) {
    if (lock_) lock_->Enter();
  }
  ~MODULE_LOCK() {
    if (lock_) lock_->Leave();
  }
  MODULE_LOCK(const MODULE_LOCK&) = delete;
  MODULE_LOCK& operator=(const MODULE_LOCK&) = delete;

 private:
  UTIL_LOCK* lock_;
};

void SelfLink(DOWNLOADABLECONTENT_PACK* p) { p->prev = p->next = p; }

void Unlink(DOWNLOADABLECONTENT_PACK* p) {
  p->prev->next = p->next;
  p->next->prev = p->prev;
  SelfLink(p);
}

void LinkAtTail(DOWNLOADABLECONTENT_PACK* head, DOWNLOADABLECONTENT_PACK* p) {
  // The old tail is reached through head->prev, so that field is overwritten last. The record must
  // be in no other list.
  p->next = head;
  p->prev = head->prev;
  head->prev->next = p;
  head->prev = p;
}

// Rebuilds both lists from nothing, whatever their links held, and so wipes every record. The
// refresh thread must not be running.
void PreparePool(MODULE& m) {
  SelfLink(&m.free_list);
  SelfLink(&m.known);
  m.known_count = 0;
  for (DOWNLOADABLECONTENT_PACK& p : m.pool) {
    Util_FillMemory(&p, 0, sizeof p);
    SelfLink(&p);
    LinkAtTail(&m.free_list, &p);
  }
}

DOWNLOADABLECONTENT_PACK* FindPack(MODULE& m, uint32_t id) {
  // Static storage starts zeroed, so the link is null until PreparePool has run.
  if (!m.known.next) return nullptr;
  for (DOWNLOADABLECONTENT_PACK* p = m.known.next; p != &m.known; p = p->next)
    if (p->id == id) return p;
  return nullptr;
}

// A free record for the id, linked into the known list; null when all ten
// are in use.
DOWNLOADABLECONTENT_PACK* TakePack(MODULE& m, uint32_t id) {
  if (!m.free_list.next || m.free_list.next == &m.free_list) return nullptr;
  DOWNLOADABLECONTENT_PACK* p = m.free_list.next;
  // Callers ask FindPack first, as nothing here stops a second record for an id. Name and words
  // are still zero from PreparePool.
  Unlink(p);
  p->id = id;
  p->state = DOWNLOADABLECONTENT_KNOWN;
  LinkAtTail(&m.known, p);
  ++m.known_count;
  return p;
}

KZDATETIME EntryTime(uint32_t month, uint32_t day, uint32_t year, uint32_t hour, uint32_t minute) {
  KZDATETIME t = 0;
  // Catalog months and days count from 1 and are passed on counting from 0: 15 March goes in as
  // month 2, day 14.
  Util_DateToMilliseconds(&t, static_cast<int32_t>(year), static_cast<int32_t>(month) - 1,
                          static_cast<int32_t>(day) - 1, static_cast<int32_t>(hour),
                          static_cast<int32_t>(minute), 0, 0, 0);
  return t;
}

// The manifest's id: every byte a hexadecimal digit of it.
void ReadManifest(MODULE& m, const char16_t* file_name) {
  char16_t pack_name[DOWNLOADABLECONTENT_NAME_CHARS];
  int32_t n = 0;
  // The pack name ends at the first dot: "base.one.manifest" gives "base".
  for (; file_name[n] && file_name[n] != u'.' && n + 1 < DOWNLOADABLECONTENT_NAME_CHARS; ++n)
    pack_name[n] = file_name[n];
  pack_name[n] = 0;
  KZFILEHANDLE handle;
  int opened = 0;
  // The module sets the targets before the thread starts and clears them after joining it, so they
  // hold still during this loop.
  for (int i = 0; i < 3 && !opened; ++i) {
    KZFILEDEVICE* target = m.update_device.Target(i);
    if (target) opened = target->OpenForRead(&handle, file_name);
  }
  if (!opened) return;
  // A larger file would not fit the buffer and is passed over, though still closed below.
  if (handle.size < 256) {
    uint8_t bytes[256];
    uint32_t size = static_cast<uint32_t>(handle.size);
    if (handle.Read(bytes, 0, size)) {
      uint32_t id = 0;
      for (uint32_t i = 0; i < size; ++i) {
        uint32_t c = bytes[i];
        if (c >= 'a' && c <= 'z') c -= 32;
        uint32_t digit = (c >= '0' && c <= '9') ? c - '0' : c - 'A' + 10;
        // The digits "1aF" give (1 * 16 + 10) * 16 + 15 = 431. Past eight digits the top ones
        // shift out of the 32 bits. No byte is skipped, so even a line end would change the id.
        id = id * 16 + digit;
      }
      DOWNLOADABLECONTENT_PACK* pack = FindPack(m, id);
      if (!pack) pack = TakePack(m, id);
      if (pack) {
        Util_CopyWideString(pack->name, pack_name, DOWNLOADABLECONTENT_NAME_CHARS);
        // This overrides any earlier state and the catalog scan leaves it alone, so a pack stays
        // installed until the pool is prepared again.
        pack->state = DOWNLOADABLECONTENT_INSTALLED;
      }
    }
  }
  handle.Close();
}

uint32_t DOWNLOADABLECONTENT_REFRESH_THREAD::Run(uint32_t, uintptr_t) {
  MODULE& m = Module();
  for (;;) {
    // The event is auto-reset, so several signals before the wake-up lead to one rescan. The stop
    // flag is looked at first, which drops pending work at shutdown.
    m.refresh_event.Wait(THREAD_EVENT_INFINITE);
    if (m.stop.load(std::memory_order_acquire)) return 0;
    // Held for the whole walk, file reads included, so a query from another thread waits until it
    // ends.
    UTIL_SCOPED_LOCK hold(m.lock);
    // The module's own device, not a lookup by name: the device list is the
    // main thread's, and this device stays registered until the thread is
    // joined.
    KZFILEDEVICE* device = &m.device;
    {
      KZFILEINFO info;
      info.ClearHead();
      if (device->GetFirstFileInfo(&info, u"*.manifest")) {
        do {
          if (File_GetEntryKind(&info) == KZFILEINFO_KIND_FILE) ReadManifest(m, info.name);
        } while (File_FindNext(&info));
      }
    }
    m.catalog_changed.store(1, std::memory_order_release);
    // Counted after the records are done, so a reader that sees the new count follows a finished
    // walk.
    m.rescans.fetch_add(1, std::memory_order_release);
  }
}

}  // namespace dlc_local

// --------------------------------------------------------------- interface

namespace dlc_local {
const DOWNLOADABLECONTENT_CATALOG* FindCatalog();
}  // namespace dlc_local

void File_SetDownloadableContentFolder(const char* folder) { dlc_local::Module().device.SetFolder(folder); }

void File_InitDownloadableContent() {
  dlc_local::MODULE& m = dlc_local::Module();
  if (m.initialised) return;
  // Set before the mount is tried: after a failed mount a second call does nothing until a
  // shutdown.
  m.initialised = 1;
  dlc_local::PreparePool(m);
  KZFILE& files = File_GetFileSystem();
  // A pass-through put in front of us before an earlier shutdown may still
  // point at the update device: taking it as our first target would make a
  // loop that every lookup follows without end.
  dlc_local::UnlinkUpdateDevice(m, files);
  m.previous_default = files.GetDefaultDevice();
  if (!m.device.Remount()) return;
  if (!files.RegisterDevice(&m.device)) return;
  m.update_device.SetTargets(m.previous_default, &m.device, nullptr);
  files.SetDefaultDevice(&m.update_device);
  m.lock.Init();
  m.refresh_event.Create(1);
  m.stop.store(0);
  // MODULE_LOCK goes by this flag, so it is set once the lock and event exist and before the
  // thread can compete for the records.
  m.mounted = 1;
  m.thread.Start("DownloadableContent_RefreshThread", 0, 0, 1, DOWNLOADABLECONTENT_THREAD_STACK, 0,
                 0);
  // With no catalog loaded yet this still signals the thread, which brings about the first
  // manifest walk.
  File_ScanDownloadableCatalog(dlc_local::FindCatalog());
}

void File_ShutdownDownloadableContent() {
  dlc_local::MODULE& m = dlc_local::Module();
  if (!m.initialised) return;
  if (m.mounted) {
    // The flag goes first, or the woken thread could miss it and wait again.
    m.stop.store(1, std::memory_order_release);
    m.refresh_event.Signal();
    m.thread.Join();
    m.thread.Close();
    KZFILE& files = File_GetFileSystem();
    // This comes before the targets are cleared, because unlinking hands Target(0) to the device
    // in front.
    if (files.GetDefaultDevice() == &m.update_device) files.SetDefaultDevice(m.previous_default);
    else dlc_local::UnlinkUpdateDevice(m, files);
    files.UnregisterDevice(&m.device);
    m.update_device.SetTargets(nullptr, nullptr, nullptr);
    m.refresh_event.Close();
    m.lock.Destroy();
    m.mounted = 0;
  }
  dlc_local::PreparePool(m);
  m.catalog_changed.store(0);
  m.initialised = 0;
}

void File_ScanDownloadableCatalog(const DOWNLOADABLECONTENT_CATALOG* catalog) {
  dlc_local::MODULE& m = dlc_local::Module();
  if (!m.initialised) return;
  {
    dlc_local::MODULE_LOCK hold(m);
    KZDATETIME now = Util_GetSystem()->clock;
    const DOWNLOADABLECONTENT_CATALOG_ENTRY* entries = catalog ? catalog->entries.get() : nullptr;
    uint32_t count = entries ? catalog->count : 0;
    for (uint32_t i = 0; i < count; ++i) {
      const DOWNLOADABLECONTENT_CATALOG_ENTRY& e = entries[i];
      DOWNLOADABLECONTENT_PACK* pack = dlc_local::FindPack(m, e.id);
      if (!pack) {
        pack = dlc_local::TakePack(m, e.id);
        // With the pool full a new id is skipped, while later entries with known ids are still
        // updated.
        if (!pack) continue;
        pack->words[0] = e.pointer_a;
        pack->words[1] = e.word_c;
        pack->words[2] = e.word_d;
        pack->word_e = e.pointer_e;
      }
      KZDATETIME start = dlc_local::EntryTime(e.start_month, e.start_day, e.start_year,
                                              e.start_hour, e.start_minute);
      KZDATETIME end =
          dlc_local::EntryTime(e.end_month, e.end_day, e.end_year, e.end_hour, e.end_minute);
      // Both tests run in one pass: with a start on 1 June and an end on 5 June, a first scan on
      // 10 June moves the pack through offered to withdrawn. The end minute itself already counts
      // as over.
      if (now >= start && pack->state == DOWNLOADABLECONTENT_KNOWN)
        pack->state = DOWNLOADABLECONTENT_OFFERED;
      if (now >= end && (pack->state == DOWNLOADABLECONTENT_KNOWN ||
                         pack->state == DOWNLOADABLECONTENT_OFFERED))
        pack->state = DOWNLOADABLECONTENT_WITHDRAWN;
    }
  }
  // Signalled after the lock's scope has closed, so the woken thread need not wait for this one.
  if (m.mounted) m.refresh_event.Signal();
  m.catalog_changed.store(1, std::memory_order_release);
}

int32_t File_GetDownloadablePackState(uint32_t id) {
  dlc_local::MODULE& m = dlc_local::Module();
  if (!m.initialised) return 0;
  dlc_local::MODULE_LOCK hold(m);
  DOWNLOADABLECONTENT_PACK* pack = dlc_local::FindPack(m, id);
  // A result of 0 stands for an unknown id, an uninitialised module and the known state alike.
  return pack ? pack->state : 0;
}

int File_GetDownloadablePack(uint32_t id, DOWNLOADABLECONTENT_PACK* out) {
  dlc_local::MODULE& m = dlc_local::Module();
  if (!m.initialised) return 0;
  dlc_local::MODULE_LOCK hold(m);
  DOWNLOADABLECONTENT_PACK* pack = dlc_local::FindPack(m, id);
  if (!pack) return 0;
  *out = *pack;
  // The copied links would lead into the shared lists, which may only be walked under the lock.
  out->prev = out->next = nullptr;
  return 1;
}

int32_t File_GetDownloadablePackCount() {
  dlc_local::MODULE& m = dlc_local::Module();
  dlc_local::MODULE_LOCK hold(m);
  return m.known_count;
}

int File_IsDownloadableContentReady() { return 1; }

void File_UpdateDownloadableContent() {
  dlc_local::MODULE& m = dlc_local::Module();
  if (!m.initialised) return;
  // No change listener is registered in this program; clearing the flag is
  // all there is to do.
  m.catalog_changed.exchange(0, std::memory_order_acq_rel);
}

int File_IsDownloadableContentMounted() { return dlc_local::Module().mounted; }
DOWNLOADABLECONTENT_UPDATE_DEVICE* File_GetDownloadableUpdateDevice() {
  return &dlc_local::Module().update_device;
}
DOWNLOADABLECONTENT_DEVICE* File_GetDownloadableContentDevice() { return &dlc_local::Module().device; }
// Shutdown does not reset the count, so compare it with an earlier reading rather than with zero.
uint32_t File_GetDownloadableRescanCount() {
  return dlc_local::Module().rescans.load(std::memory_order_acquire);
}

namespace dlc_local {

const DOWNLOADABLECONTENT_CATALOG* FindCatalog() {
  return static_cast<const DOWNLOADABLECONTENT_CATALOG*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, DOWNLOADABLECONTENT_CATALOG_CONTEXT, DOWNLOADABLECONTENT_CATALOG_ITEM,
                        DOWNLOADABLECONTENT_CATALOG_TYPE, 0, nullptr, 0));
}

KZSTATICCONTEXT& CatalogContext() {
  // Static, because the load reports back through a callback and the context must outlive the call
  // that began it.
  static KZSTATICCONTEXT context;
  return context;
}

}  // namespace dlc_local

void File_LoadDownloadableCatalog() {
  if (!dlc_local::Module().initialised) return;
  Loading_GetService().LoadStaticContext(&dlc_local::CatalogContext(), DOWNLOADABLECONTENT_CATALOG_CONTEXT,
                                         u"dlc_catalog.iff", nullptr, nullptr, nullptr,
                                         &File_OnDownloadableCatalogLoaded, 0, 0, "dlc_devices.cpp"_kzhash,
                                         __LINE__);
}

void File_UnloadDownloadableCatalog() {
  if (!dlc_local::Module().initialised) return;
  Loading_GetService().UnloadContextByHash(DOWNLOADABLECONTENT_CATALOG_CONTEXT, nullptr, 0);
}

int File_OnDownloadableCatalogLoaded(int success, uintptr_t) {
  // A shutdown may have come between the request and this callback, so the module is checked
  // again.
  if (!dlc_local::Module().initialised || !success) return 0;
  File_ScanDownloadableCatalog(dlc_local::FindCatalog());
  return 1;
}
