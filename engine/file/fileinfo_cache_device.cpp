#include "engine/file/fileinfo_cache_device.h"

#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/heaps.h"

namespace fileinfo_cache_local {

constexpr uint32_t kFileHash = "fileinfo_cache_device.cpp"_kzhash;

}  // namespace fileinfo_cache_local

FILEINFOCACHEDEVICE::FILEINFOCACHEDEVICE() { SetNameHash(FILEINFOCACHEDEVICE_NAME_HASH); }

FILEINFOCACHEDEVICE::~FILEINFOCACHEDEVICE() { Reset(); }

void FILEINFOCACHEDEVICE::Reset() {
  if (table_) Main_GetMainHeap()->Free(table_, fileinfo_cache_local::kFileHash, __LINE__);
  table_ = nullptr;
  count_ = 0;
  target_ = nullptr;
  SetNameHash(FILEINFOCACHEDEVICE_NAME_HASH);
}

int FILEINFOCACHEDEVICE::Mount(const void*) {
  KZFILE& files = File_GetFileSystem();
  KZFILEINFO info;
  info.ClearHead();
  if (!files.GetFileInfo(&info, u"fileinfocache.dbg")) return 0;
  // Sizes are unsigned: a table of 2 GiB or more is as large as it says,
  // and one that no 32-bit allocation can hold is refused.
  uint64_t size = info.size;
  if (size < sizeof(FILEINFOCACHE_ENTRY) || size > 0xFFFFFFF8ull) return 0;
  uint32_t bytes = static_cast<uint32_t>(size - size % sizeof(FILEINFOCACHE_ENTRY));
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (!heap) return 0;
  void* buffer = heap->Alloc(bytes, 4, 4, fileinfo_cache_local::kFileHash, __LINE__);
  if (!buffer) return 0;
  if (!files.LoadFile(u"fileinfocache.dbg", buffer, 0, bytes)) {
    heap->Free(buffer, fileinfo_cache_local::kFileHash, __LINE__);
    return 0;
  }
  if (table_) heap->Free(table_, fileinfo_cache_local::kFileHash, __LINE__);
  table_ = static_cast<FILEINFOCACHE_ENTRY*>(buffer);
  count_ = bytes / sizeof(FILEINFOCACHE_ENTRY);
  return 1;
}

int FILEINFOCACHEDEVICE::GetFileInfo(KZFILEINFO* info, const char16_t* path) {
  if (!table_) return KZPASSTHROUGHFILEDEVICE::GetFileInfo(info, path);
  uint32_t hash = Util_HashWideStringUpper(path, KZHASH_NO_LIMIT);
  uint32_t low = 0, high = count_;
  while (low < high) {
    uint32_t mid = low + (high - low) / 2;
    if (table_[mid].name_hash < hash) low = mid + 1;
    else high = mid;
  }
  if (low >= count_ || table_[low].name_hash != hash) return 0;
  // Zero-extended: a cached size of 2 GiB or more stays positive.
  uint64_t size = table_[low].size;
  info->size = size;
  info->allocated_size = size;
  info->size_on_device = size;
  info->search_state = 0;
  // No search is open on the record, so it names no device that Next or
  // End would ask.
  info->search_device = nullptr;
  info->search_pattern = nullptr;
  return 1;
}

FILEINFOCACHEDEVICE* File_GetFileInfoCacheDevice() {
  static FILEINFOCACHEDEVICE device;
  return &device;
}

void File_InitFileInfoCache() {
  KZFILE& files = File_GetFileSystem();
  FILEINFOCACHEDEVICE* device = File_GetFileInfoCacheDevice();
  // A second call must not make the device its own target, nor take the
  // default as its target while it stands behind another pass-through.
  KZFILEDEVICE* target = files.GetDefaultDevice();
  const int behind = target != device && File_IsInPassThroughChain(target, device);
  if (target == device || behind) target = device->GetTarget();
  if (target == device->GetTarget() && files.GetDefaultDevice() == device) files.SetDefaultDevice(target);
  if (device->next != device) files.UnregisterDevice(device);
  device->Reset();
  device->SetTarget(target);
  if (!files.FindDevice(FILEINFOCACHEDEVICE_NETWORK_DEVICE_HASH)) return;
  device->Mount(nullptr);
  files.RegisterDevice(device);
  if (!behind) files.SetDefaultDevice(device);
}
