// Downloadable content: packs installed into a folder of their own, which
// is mounted as "DLC:". The catalog package "dlc_catalog.iff" lists the
// packs the game knows (id, and the dates from and until which each is
// offered); a pack counts as installed when a "<pack name>.manifest" file
// holding its id in hexadecimal lies in the DLC folder.
//
// At start-up File_InitDownloadableContent mounts the device, puts the
// update device in front of the default device (so a path without a prefix
// is looked up in the game's folder first and in the DLC folder second) and
// starts "DownloadableContent_RefreshThread", which rescans the manifests
// each time the catalog has been scanned. Pack records come from a fixed
// pool of 10 and are never given back. The catalog scan (main thread) and
// the manifest walk (refresh thread) change the records under the DLC lock;
// the state query takes it as well.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/file/disk_device.h"
#include "engine/file/passthrough_device.h"
#include "engine/memory/window.h"

constexpr uint32_t DOWNLOADABLECONTENT_DEVICE_HASH = 0x51EAA1A6;  // "DLC:"
constexpr uint32_t DOWNLOADABLECONTENT_CATALOG_CONTEXT = 0x5A7B2E74;
constexpr uint32_t DOWNLOADABLECONTENT_CATALOG_ITEM = 0xFF859DD0;
constexpr uint32_t DOWNLOADABLECONTENT_CATALOG_TYPE = 0x98E68120;
constexpr int32_t DOWNLOADABLECONTENT_POOL_SIZE = 10;
constexpr int32_t DOWNLOADABLECONTENT_NAME_CHARS = 256;
constexpr uint32_t DOWNLOADABLECONTENT_THREAD_STACK = 0x4000;

enum DOWNLOADABLECONTENT_STATE : int32_t {
  DOWNLOADABLECONTENT_KNOWN = 0,
  DOWNLOADABLECONTENT_OFFERED = 3,
  DOWNLOADABLECONTENT_WITHDRAWN = 4,
  DOWNLOADABLECONTENT_INSTALLED = 5,
};

// One catalog entry as the resource handler leaves it bound: its
// self-relative pointers (words 1, 5, 16, 18 and the second word of every
// pair) hold window offsets.
struct DOWNLOADABLECONTENT_CATALOG_ENTRY {
  uint32_t pointer_a;  // kept in the pack record
  uint32_t id;
  uint32_t word_c;
  uint32_t word_d;
  uint32_t pointer_e;  // kept in the pack record
  uint32_t start_month, start_day, start_year, start_hour, start_minute;
  uint32_t end_month, end_day, end_year, end_hour, end_minute;
  uint32_t pairs;  // 8-byte pairs, the second word a pointer
  uint32_t pair_count;
  uint32_t pointer_r;
  uint32_t unread[2];
};
static_assert(sizeof(DOWNLOADABLECONTENT_CATALOG_ENTRY) == 80, "catalog entries are 80 bytes");

struct DOWNLOADABLECONTENT_CATALOG {
  uint32_t count;
  KZPTR32<DOWNLOADABLECONTENT_CATALOG_ENTRY> entries;
};
static_assert(sizeof(DOWNLOADABLECONTENT_CATALOG) == 8, "catalog head is 8 bytes");

struct DOWNLOADABLECONTENT_PACK {
  DOWNLOADABLECONTENT_PACK* prev;
  DOWNLOADABLECONTENT_PACK* next;
  int32_t state;
  uint32_t id;
  uint32_t words[3];  // catalog words 1, 3 and 4
  char16_t name[DOWNLOADABLECONTENT_NAME_CHARS];
  uint32_t word_e;  // catalog word 5
};

// The DLC folder's disk device.
class DOWNLOADABLECONTENT_DEVICE : public KZWIN32FILEDEVICE {
 public:
  // Mounts "DLC:" on the folder (native text; empty: the working folder, as
  // for any disk device without a root). 0 when the folder does not exist.
  virtual int Remount();

  void SetFolder(const char* folder);
  const char* Folder() const { return folder_; }

 private:
  char folder_[KZWIN32FILEDEVICE_NATIVE_PATH] = {};
};

// A pass-through in front of the previous default device: opens and file
// information are asked of the first, second and third target in turn (the
// first success wins); everything else goes to the first.
class DOWNLOADABLECONTENT_UPDATE_DEVICE : public KZPASSTHROUGHFILEDEVICE {
 public:
  using KZPASSTHROUGHFILEDEVICE::GetFileInfo;
  using KZPASSTHROUGHFILEDEVICE::OpenForRead;

  int OpenForRead(KZFILEHANDLE* handle, const char16_t* path) override;
  int GetFileInfo(KZFILEINFO* info, const char16_t* path) override;

  void SetTargets(KZFILEDEVICE* first, KZFILEDEVICE* second, KZFILEDEVICE* third);
  KZFILEDEVICE* Target(int index) const { return targets_[index]; }

 private:
  KZFILEDEVICE* targets_[3] = {};
};

// Native folder of "DLC:", set before File_InitDownloadableContent (the
// default is the empty root, the working folder).
void File_SetDownloadableContentFolder(const char* folder);
void File_InitDownloadableContent();
// Stops the refresh thread, takes the devices out and restores the default
// device; the module is then uninitialised and its pool empty again. Called
// at process exit.
void File_ShutdownDownloadableContent();
void File_LoadDownloadableCatalog();
void File_UnloadDownloadableCatalog();
int File_OnDownloadableCatalogLoaded(int success, uintptr_t user);
// Scans a bound catalog (null: none loaded): records new ids, moves states
// by the entries' dates, then wakes the refresh thread. Main thread.
void File_ScanDownloadableCatalog(const DOWNLOADABLECONTENT_CATALOG* catalog);
int32_t File_GetDownloadablePackState(uint32_t id);
int File_IsDownloadableContentReady();
// Main thread, once per frame.
void File_UpdateDownloadableContent();

// For diagnostics and tests.
int File_IsDownloadableContentMounted();
int32_t File_GetDownloadablePackCount();
// Copies the pack with that id under the lock; 0 when unknown.
int File_GetDownloadablePack(uint32_t id, DOWNLOADABLECONTENT_PACK* out);
DOWNLOADABLECONTENT_UPDATE_DEVICE* File_GetDownloadableUpdateDevice();
DOWNLOADABLECONTENT_DEVICE* File_GetDownloadableContentDevice();
// The refresh thread's count of finished rescans.
uint32_t File_GetDownloadableRescanCount();
