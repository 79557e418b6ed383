/*
 * Serves files from a table of hash, size and data pointer that stays sorted by hash. Mount lays
 * the table over the caller's buffer, AddFile and RemoveFile keep the order by shifting entries,
 * and opening, deleting and renaming hash the path and look it up by binary search. Open handles
 * and running searches keep the address of a table slot, so changing the table changes what they
 * refer to. Mount must succeed before files can be added, since the capacity is 0 until then.
 */
#include "engine/file/memory_device.h"

#include "engine/file/file_local.h"
#include "engine/memory/memory.h"

namespace memory_device_local {

constexpr uint32_t kHashStar = 0x09B9265B;      // "*"
constexpr uint32_t kHashStarDotStar = 0x1A27DADE;  // "*.*"

}  // namespace memory_device_local

KZMEMORYFILEDEVICE::KZMEMORYFILEDEVICE() { current_folder_[0] = 0; }

KZMEMORYFILEDEVICE::~KZMEMORYFILEDEVICE() = default;

int KZMEMORYFILEDEVICE::Mount(const void* record) {
  const KZMEMORYFILEDEVICE_MOUNT* mount = static_cast<const KZMEMORYFILEDEVICE_MOUNT*>(record);
  if (!mount || mount->magic != KZMEMORYFILEDEVICE_MOUNT_MAGIC) return 0;
  SetNameHash(mount->name_hash);
  SetCurrentFolder(mount->folder ? mount->folder : u"");
  // Name and folder are already set at this point, so a record without a buffer changes them and
  // still answers 0.
  if (!mount->buffer) return 0;
  uintptr_t start = reinterpret_cast<uintptr_t>(mount->buffer);
  // Rounds up to a multiple of 4 for the 32-bit entry fields. A 100-byte buffer at 0x1001 starts
  // at 0x1004, skips 3 bytes and holds 97 / 12 = 8 entries.
  uintptr_t aligned = (start + 3) & ~uintptr_t{3};
  uint32_t skipped = static_cast<uint32_t>(aligned - start);
  // The first test keeps the unsigned subtraction from wrapping.
  if (mount->buffer_size < skipped || mount->buffer_size - skipped < sizeof(KZMEMORYFILEDEVICE_ENTRY))
    return 0;
  table_ = reinterpret_cast<KZMEMORYFILEDEVICE_ENTRY*>(aligned);
  capacity_ = (mount->buffer_size - skipped) / sizeof(KZMEMORYFILEDEVICE_ENTRY);
  return 1;
}

// With hashes 10, 20, 30 it answers 1 for 20 and 2 for 25, the slot where 25 belongs. Above the
// last hash it answers count_, which is why Find tests the index before reading.
uint32_t KZMEMORYFILEDEVICE::LowerBound(uint32_t name_hash) const {
  uint32_t low = 0, high = count_;
  while (low < high) {
    uint32_t mid = low + (high - low) / 2;
    if (table_[mid].name_hash < name_hash) low = mid + 1;
    else high = mid;
  }
  return low;
}

int32_t KZMEMORYFILEDEVICE::Find(uint32_t name_hash) const {
  uint32_t i = LowerBound(name_hash);
  return (i < count_ && table_[i].name_hash == name_hash) ? static_cast<int32_t>(i) : -1;
}

int KZMEMORYFILEDEVICE::AddFile(uint32_t name_hash, const void* data, uint32_t size) {
  if (count_ >= capacity_ || Find(name_hash) >= 0) return 0;
  if (size && !Window_Contains(data, size)) return 0;
  // An empty file may have a null pointer, but a pointer that is given must still lie in the
  // address window.
  if (!size && data && !Window_Contains(data, 1)) return 0;
  uint32_t at = LowerBound(name_hash);
  // The ranges overlap, hence a move. Adding 20 to 10, 30 shifts only 30; the capacity test above
  // leaves room for it.
  Util_MoveMemory(&table_[at + 1], &table_[at], (count_ - at) * sizeof(KZMEMORYFILEDEVICE_ENTRY));
  table_[at].name_hash = name_hash;
  table_[at].size = size;
  table_[at].data = static_cast<const uint8_t*>(data);
  ++count_;
  return 1;
}

int KZMEMORYFILEDEVICE::RemoveFile(uint32_t name_hash) {
  int32_t at = Find(name_hash);
  if (at < 0) return 0;
  Util_MoveMemory(&table_[at], &table_[at + 1],
                  (count_ - static_cast<uint32_t>(at) - 1) * sizeof(KZMEMORYFILEDEVICE_ENTRY));
  --count_;
  return 1;
}

void KZMEMORYFILEDEVICE::RemoveAllFiles() {
  while (count_) RemoveFile(table_[0].name_hash);
}

int KZMEMORYFILEDEVICE::DoOpenForRead(KZFILEHANDLE* handle, const char16_t* path) {
  if (!CheckPath(path, 0, handle)) return 0;
  int32_t at = Find(file_local::HashWide(path));
  if (at < 0) {
    SetHandleError(handle,
                   "KZMEMORYFILEDEVICE::OpenForRead failed, see KZFILEHANDLE22::GetDeviceDataExtendedErrorCode()");
    return 0;
  }
  handle->size = table_[at].size;
  handle->position = 0;
  handle->device_data = reinterpret_cast<uintptr_t>(&table_[at]);
  handle->mode = KZFILEHANDLE_MODE_READ;
  handle->device = this;
  open_files_.fetch_add(1, std::memory_order_acq_rel);
  return 1;
}

int KZMEMORYFILEDEVICE::DoClose(KZFILEHANDLE* handle) {
  if (!KZFILEDEVICE::DoClose(handle)) return 0;
  // The test for zero keeps the count from wrapping when a close has no counted open.
  if (open_files_.load(std::memory_order_acquire)) open_files_.fetch_sub(1, std::memory_order_acq_rel);
  return 1;
}

int File_SetMemoryFile(KZMEMORYFILEDEVICE* device, uint32_t name_hash, const void* data, uint32_t size) {
  if (!device) return 0;
  // AddFile refuses a listed hash, so the old file goes first; it is gone even when adding then
  // fails.
  device->RemoveFile(name_hash);
  return device->AddFile(name_hash, data, size);
}

// Compares count with what is left after offset, so no sum can overflow: size 100, offset 90,
// count 20 is refused because 20 exceeds 10.
int KZMEMORYFILEDEVICE::DoRead(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) {
  const KZMEMORYFILEDEVICE_ENTRY* entry =
      reinterpret_cast<const KZMEMORYFILEDEVICE_ENTRY*>(handle->device_data);
  // A handle left open while its file was removed points past the live
  // entries; its old record may name data its owner has since freed.
  if (!entry || entry < table_ || entry >= table_ + count_ || offset > entry->size ||
      count > entry->size - offset) {
    SetHandleError(handle, "KZMEMORYFILEDEVICE::Read failed, the range is outside the file");
    return 0;
  }
  if (count) Util_CopyMemory(buffer, entry->data.get() + offset, count);
  return 1;
}

int KZMEMORYFILEDEVICE::DoDeleteFile(const char16_t* path) {
  if (!CheckPath(path, 0)) return 0;
  if (RemoveFile(file_local::HashWide(path))) return 1;
  SetError("KZMEMORYFILEDEVICE::DeleteFile failed, file not found");
  return 0;
}

int KZMEMORYFILEDEVICE::DoRename(const char16_t* old_path, const char16_t* new_path) {
  if (!CheckPath(old_path, 0) || !CheckPath(new_path, 0)) return 0;
  int32_t at = Find(file_local::HashWide(old_path));
  if (at < 0) {
    SetError("KZMEMORYFILEDEVICE::Rename failed, file not found");
    return 0;
  }
  uint32_t new_hash = file_local::HashWide(new_path);
  // Renaming a file to its own hash passes, as the entry found is then the file itself.
  if (Find(new_hash) >= 0 && table_[at].name_hash != new_hash) {
    // Rename has deleted the file of the new name before; a table that
    // still holds it keeps both entries distinct.
    SetError("KZMEMORYFILEDEVICE::Rename failed, file not found");
    return 0;
  }
  // Copied first because RemoveFile shifts later entries over this slot. The new slot is searched
  // after the removal: renaming 10 to 25 in 10, 20, 30 leaves 20, 30, finds slot 1 and gives 20,
  // 25, 30.
  KZMEMORYFILEDEVICE_ENTRY entry = table_[at];
  RemoveFile(entry.name_hash);
  uint32_t slot = LowerBound(new_hash);
  Util_MoveMemory(&table_[slot + 1], &table_[slot], (count_ - slot) * sizeof(KZMEMORYFILEDEVICE_ENTRY));
  entry.name_hash = new_hash;
  table_[slot] = entry;
  ++count_;
  return 1;
}

int KZMEMORYFILEDEVICE::GetFirstFileInfo(KZFILEINFO* info, const char16_t* pattern) {
  info->search_device = nullptr;
  info->search_pattern = nullptr;
  uint32_t hash = file_local::HashWide(pattern);
  if (hash != 0 && hash != memory_device_local::kHashStar &&
      hash != memory_device_local::kHashStarDotStar) {
    SetError("KZMEMORYFILEDEVICE::GetFirstFileInfo failed, only null or * or *.* allowed");
    return 0;
  }
  if (count_ == 0) {
    SetError("KZMEMORYFILEDEVICE::GetFirstFileInfo failed, file not found");
    return 0;
  }
  int32_t n = 0;
  // The table holds no names, so the entry gets the pattern text as its name, cut at 255 units.
  for (; pattern && pattern[n] && n < 255; ++n) info->name[n] = pattern[n];
  info->name[n] = 0;
  info->size = info->allocated_size = info->size_on_device = table_[0].size;
  info->search_state = reinterpret_cast<uintptr_t>(&table_[0]);
  info->search_device = this;
  info->search_pattern = pattern;
  return 1;
}

int KZMEMORYFILEDEVICE::GetNextFileInfo(KZFILEINFO* info) {
  const KZMEMORYFILEDEVICE_ENTRY* current =
      reinterpret_cast<const KZMEMORYFILEDEVICE_ENTRY*>(info->search_state);
  // Steps in hash order, and the name stays as the first call set it. When no entry follows, the
  // cleared search fields below end the search.
  if (current && current >= table_ && current + 1 < table_ + count_) {
    const KZMEMORYFILEDEVICE_ENTRY* next_entry = current + 1;
    info->size = info->allocated_size = info->size_on_device = next_entry->size;
    info->search_state = reinterpret_cast<uintptr_t>(next_entry);
    return 1;
  }
  info->search_device = nullptr;
  info->search_pattern = nullptr;
  return 0;
}

int KZMEMORYFILEDEVICE::SetCurrentFolder(const char16_t* folder) {
  if (!file_local::StoreCurrentFolder(current_folder_, folder)) {
    SetErrorCodeOnly(KZFILEDEVICE_FOLDER_TOO_LONG_CODE);
    return 0;
  }
  return 1;
}

int KZMEMORYFILEDEVICE::GetCurrentFolder(KZSTRINGBUFFER* pipe) {
  pipe->WriteWideText(current_folder_);
  return 1;
}
