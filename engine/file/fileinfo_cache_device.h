// The file-information cache: a pass-through device that answers whether a
// file exists and how large it is from a table loaded once at start-up
// ("fileinfocache.dbg"), instead of asking a slow network file system.
// Everything else goes to its target.
//
// The table is a sequence of 8-byte little-endian entries {upper-case name
// hash of the path as GetFileInfo receives it, size in bytes}, sorted by
// hash. With a table, a path that is not in it is reported absent even when
// the target has the file; without one every query goes to the target.
//
// File_InitFileInfoCache puts the device in front of the default device,
// but only when a network device "kznfs:" is registered.
#pragma once
#include <cstdint>

#include "engine/file/passthrough_device.h"
#include "engine/hash/name_hash.h"

constexpr uint32_t FILEINFOCACHEDEVICE_NAME_HASH = 0x7313F044;
// The network device is found under the hash of its prefix, as every path
// that names it is resolved.
constexpr uint32_t FILEINFOCACHEDEVICE_NETWORK_DEVICE_HASH = "kznfs:"_kzhash;

struct FILEINFOCACHE_ENTRY {
  uint32_t name_hash;
  uint32_t size;
};
static_assert(sizeof(FILEINFOCACHE_ENTRY) == 8, "cache entries are 8 bytes");

class FILEINFOCACHEDEVICE : public KZPASSTHROUGHFILEDEVICE {
 public:
  FILEINFOCACHEDEVICE();
  ~FILEINFOCACHEDEVICE() override;

  using KZPASSTHROUGHFILEDEVICE::GetFileInfo;

  // Loads "fileinfocache.dbg" through the file system. 1 when a table was
  // loaded. The record is not read.
  int Mount(const void* record) override;
  int GetFileInfo(KZFILEINFO* info, const char16_t* path) override;

  // Drops the table and the target; the name hash becomes the cache's.
  void Reset();

  const FILEINFOCACHE_ENTRY* Table() const { return table_; }
  uint32_t Count() const { return count_; }

 private:
  FILEINFOCACHE_ENTRY* table_ = nullptr;
  uint32_t count_ = 0;
};

FILEINFOCACHEDEVICE* File_GetFileInfoCacheDevice();
// Resets the cache device, makes the current default device its target and,
// only when "kznfs:" is registered, loads the table, registers the device
// and makes it the default device.
void File_InitFileInfoCache();
