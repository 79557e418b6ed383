// Read-only files whose bytes already lie in memory, known only by the name
// hash of their path (case kept), so that data held in memory load through
// the ordinary package path under a prefix ("rostermem:", "AVATAR_RAMDISK:").
// The entry table lives in a buffer of the mounting code, sorted by hash;
// the device never copies, grows or frees the table or the data. Reads stay
// inside their entry. No lock: the table changes only while no other thread
// uses the device.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/file/file_device.h"
#include "engine/memory/window.h"

constexpr uint32_t KZMEMORYFILEDEVICE_MOUNT_MAGIC = 0x03F96F93;

struct KZMEMORYFILEDEVICE_MOUNT {
  uint32_t magic;
  uint32_t name_hash;
  const char16_t* folder;  // or null
  void* buffer;            // the entry table
  uint32_t buffer_size;    // bytes
};

// One entry of the table: three 32-bit words; the data is a window
// pointer, so a file's bytes must lie in the engine's address window.
struct KZMEMORYFILEDEVICE_ENTRY {
  uint32_t name_hash;
  uint32_t size;
  KZPTR32<const uint8_t> data;
};
static_assert(sizeof(KZMEMORYFILEDEVICE_ENTRY) == 12, "memory device entry is 12 bytes");

class KZMEMORYFILEDEVICE : public KZFILEDEVICE {
 public:
  KZMEMORYFILEDEVICE();
  ~KZMEMORYFILEDEVICE() override;

  using KZFILEDEVICE::GetFirstFileInfo;
  using KZFILEDEVICE::SetCurrentFolder;

  int Mount(const void* record) override;
  int SetCurrentFolder(const char16_t* folder) override;
  int GetCurrentFolder(KZSTRINGBUFFER* pipe) override;
  int GetFirstFileInfo(KZFILEINFO* info, const char16_t* pattern) override;
  int GetNextFileInfo(KZFILEINFO* info) override;

  // 0 when the table is full, the hash is listed, or the bytes do not lie
  // inside the address window.
  int AddFile(uint32_t name_hash, const void* data, uint32_t size);
  int RemoveFile(uint32_t name_hash);
  void RemoveAllFiles();

  // Files open for reading now; a file's bytes may be replaced only while
  // none is.
  uint32_t OpenFileCount() const { return open_files_.load(std::memory_order_acquire); }
  uint32_t Capacity() const { return capacity_; }
  uint32_t Count() const { return count_; }
  const KZMEMORYFILEDEVICE_ENTRY* Entry(uint32_t index) const { return &table_[index]; }

 protected:
  using KZFILEDEVICE::DoDeleteFile;
  using KZFILEDEVICE::DoOpenForRead;
  using KZFILEDEVICE::DoRename;
  int DoOpenForRead(KZFILEHANDLE* handle, const char16_t* path) override;
  int DoDeleteFile(const char16_t* path) override;
  int DoRename(const char16_t* old_path, const char16_t* new_path) override;
  int DoRead(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) override;
  int DoClose(KZFILEHANDLE* handle) override;

 private:
  // Index of the first entry whose hash is not below name_hash.
  uint32_t LowerBound(uint32_t name_hash) const;
  int32_t Find(uint32_t name_hash) const;

  uint32_t capacity_ = 0;
  uint32_t count_ = 0;
  KZMEMORYFILEDEVICE_ENTRY* table_ = nullptr;
  char16_t current_folder_[256];
  std::atomic<uint32_t> open_files_{0};
};

// Makes the bytes the device's file of that name hash, in place of any
// file it held under the name; 0 as AddFile.
int File_SetMemoryFile(KZMEMORYFILEDEVICE* device, uint32_t name_hash, const void* data, uint32_t size);
