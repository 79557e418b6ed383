#include "engine/file/preloader_device.h"

#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "engine/memory/memory.h"
#include "engine/text/string.h"

namespace preloader_device_local {

constexpr uint32_t kFileHash = "preloader_device.cpp"_kzhash;

// Holds an entry's lock, when it has one, for one scope.
class ENTRY_LOCK {
 public:
  explicit ENTRY_LOCK(UTIL_LOCK* lock) : lock_(lock) {
    if (lock_) lock_->Enter();
  }
  ~ENTRY_LOCK() {
    if (lock_) lock_->Leave();
  }
  ENTRY_LOCK(const ENTRY_LOCK&) = delete;
  ENTRY_LOCK& operator=(const ENTRY_LOCK&) = delete;

 private:
  UTIL_LOCK* lock_;
};

}  // namespace preloader_device_local

PRELOADER_DEVICE::~PRELOADER_DEVICE() = default;

void PRELOADER_DEVICE::SetPreloadTable(PRELOADER_TABLE* table) {
  table_ = table;
  current_ = 0;
}

void PRELOADER_DEVICE::ReleaseEntry(PRELOADER_ENTRY* entry) {
  preloader_device_local::ENTRY_LOCK hold(entry->lock);
  if (entry->data && entry->heap) entry->heap->Free(entry->data, preloader_device_local::kFileHash, __LINE__);
  entry->data = nullptr;
}

int PRELOADER_DEVICE::OpenForRead(KZFILEHANDLE* handle, const char16_t* path) {
  if (table_ && !served_ && path) {
    for (int32_t i = 0; i < table_->never_served_count; ++i)
      if (Util_WideStringsEqualNoCase(table_->never_served[i], path))
        return KZPASSTHROUGHFILEDEVICE::OpenForRead(handle, path);
    for (int32_t i = current_; i < table_->count; ++i) {
      PRELOADER_ENTRY* entry = &table_->entries[i];
      if (!Util_WideStringsEqualNoCase(entry->path, path) &&
          !(entry->alternative_name && Util_WideStringsEqualNoCase(entry->alternative_name, path)))
        continue;
      if (handle->mode != KZFILEHANDLE_MODE_CLOSED) {
        SetHandleError(handle,
                       "PRELOADERDEVICE::OpenForRead failed because the supplied handle was already open");
        return 0;
      }
      {
        int usable = 0;
        uint32_t size = 0;
        {
          preloader_device_local::ENTRY_LOCK hold(entry->lock);
          usable = entry->ready && !entry->failed;
          size = entry->size;
        }
        if (!usable) return KZPASSTHROUGHFILEDEVICE::OpenForRead(handle, path);
        if (release_) {
          for (int32_t k = 0; k < i; ++k) ReleaseEntry(&table_->entries[k]);
        }
        current_ = i;
        handle->device = this;
        handle->mode = KZFILEHANDLE_MODE_READ;
        handle->position = 0;
        handle->size = size;
        handle->flags = 0;
        handle->SetError("SUCCESS");
        served_ = handle;
        return 1;
      }
    }
  }
  return KZPASSTHROUGHFILEDEVICE::OpenForRead(handle, path);
}

int PRELOADER_DEVICE::Read(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) {
  if (handle != served_ || !table_) return KZPASSTHROUGHFILEDEVICE::Read(handle, buffer, offset, count);
  PRELOADER_ENTRY* entry = &table_->entries[current_];
  uint64_t end = offset + count;
  if (end < offset || end > entry->size || (count && !entry->data)) {
    handle->SetError("PRELOADERDEVICE::Read failed because the range ends beyond the file");
    return 0;
  }
  if (count) Util_CopyMemory(buffer, static_cast<const uint8_t*>(entry->data) + offset, count);
  handle->position = end;
  if (handle->position > handle->size) handle->size = handle->position;
  handle->SetError("SUCCESS");
  return 1;
}

int PRELOADER_DEVICE::Close(KZFILEHANDLE* handle) {
  if (handle != served_ || !table_) return KZPASSTHROUGHFILEDEVICE::Close(handle);
  served_ = nullptr;
  handle->device = nullptr;
  handle->mode = KZFILEHANDLE_MODE_CLOSED;
  handle->flags = 0;
  handle->SetError("SUCCESS");
  if (release_) {
    ReleaseEntry(&table_->entries[current_]);
    ++current_;
  }
  return 1;
}

int PRELOADER_DEVICE::GetFileInfo(KZFILEINFO* info, const char16_t* path) {
  if (table_ && path) {
    for (int32_t i = 0; i < table_->count; ++i) {
      const PRELOADER_ENTRY& entry = table_->entries[i];
      if (entry.alternative_name && Util_WideStringsEqualNoCase(entry.alternative_name, path))
        return KZPASSTHROUGHFILEDEVICE::GetFileInfo(info, entry.path);
    }
  }
  return KZPASSTHROUGHFILEDEVICE::GetFileInfo(info, path);
}
