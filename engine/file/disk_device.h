// The disk device, the only device that touches the operating system's
// files (kept under its historical name). A device path becomes a native
// UTF-8 path: the root, then (for a relative path) the current folder, then
// the path, with '\' and '/' both taken as separators. An empty root is the
// file system's own root; a relative path with no current folder is taken
// from the process's working folder.
//
// A path that is not found as written is looked up again with each missing
// component matched without regard to case, since content and saves name
// their files in mixed case; when that finds no other spelling, or the
// other spelling is not found either, the failure is final. A call that
// fails with an error a repeat may not meet (interrupted, briefly
// unavailable, busy) is repeated at once, up to 33 calls; any other error is
// final. Transfers are positioned, in rounds that halve the chunk after a
// failed call. Listings are sorted (case folded), never hold "." or "..",
// and match Windows patterns.
//
// A handle that a save device opened for writing is staged: the data go to
// a temporary file in the same folder, which is flushed and renamed over
// the target when the handle closes, or thrown away when a write failed.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/file/file_device.h"

constexpr uint32_t KZWIN32FILEDEVICE_MOUNT_MAGIC = 0x9A2345F4;
constexpr int32_t KZWIN32FILEDEVICE_ATTEMPTS = 33;
// Bytes of a native path, NUL included.
constexpr uint32_t KZWIN32FILEDEVICE_NATIVE_PATH = 1024;

struct KZWIN32FILEDEVICE_MOUNT {
  uint32_t magic;
  uint32_t name_hash;
  const char16_t* folder;  // current folder, or null
  const char* root;        // native text, not copied
};

class KZWIN32FILEDEVICE : public KZFILEDEVICE {
 public:
  KZWIN32FILEDEVICE();
  ~KZWIN32FILEDEVICE() override;

  using KZFILEDEVICE::GetFirstFileInfo;
  using KZFILEDEVICE::IsValidPathName;
  using KZFILEDEVICE::OpenForReadShared;
  using KZFILEDEVICE::SetCurrentFolder;

  int Mount(const void* record) override;
  int IsValidPathName(const char16_t* path) override;
  int SetCurrentFolder(const char16_t* folder) override;
  int GetCurrentFolder(KZSTRINGBUFFER* pipe) override;
  int32_t GetMaxFileNameLength() override { return 260; }
  int32_t GetMaxPathLength() override { return 260; }
  uint64_t GetFreeSpace() override;
  uint64_t GetTotalSpace() override;
  int OpenForReadShared(KZFILEHANDLE* handle, const char16_t* path) override;
  int GetFirstFileInfo(KZFILEINFO* info, const char16_t* pattern) override;
  int GetNextFileInfo(KZFILEINFO* info) override;
  int EndFileSearch(KZFILEINFO* info) override;
  uint64_t GetFreeSpaceAt(const char16_t* folder) override;
  uint64_t GetTotalSpaceAt(const char16_t* folder) override;

  const char16_t* CurrentFolder() const { return current_folder_; }
  // Operating-system calls made on whole paths so far, repeats included.
  uint32_t GetAttemptCount() const { return attempts_.load(std::memory_order_relaxed); }

 protected:
  using KZFILEDEVICE::DoCreateFolder;
  using KZFILEDEVICE::DoDeleteFile;
  using KZFILEDEVICE::DoDeleteFolder;
  using KZFILEDEVICE::DoGetFullPath;
  using KZFILEDEVICE::DoOpenForRead;
  using KZFILEDEVICE::DoRename;

  int DoOpenForRead(KZFILEHANDLE* handle, const char16_t* path) override;
  int DoOpenForWrite(KZFILEHANDLE* handle, const char16_t* path) override;
  int DoOpenForAppend(KZFILEHANDLE* handle, const char16_t* path) override;
  int DoCreateForWrite(KZFILEHANDLE* handle, const char16_t* path) override;
  int DoDeleteFile(const char16_t* path) override;
  int DoCreateFolder(const char16_t* path) override;
  int DoDeleteFolder(const char16_t* path) override;
  int DoRename(const char16_t* old_path, const char16_t* new_path) override;
  int DoClose(KZFILEHANDLE* handle) override;
  int DoRead(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) override;
  int DoWrite(KZFILEHANDLE* handle, const void* buffer, uint64_t offset, uint32_t count) override;
  int DoGetFullPath(const char16_t* path, KZSTRINGBUFFER* pipe) override;

  virtual int DoOpenForReadShared(KZFILEHANDLE* handle, const char16_t* path, int allow_writers);
  // Builds the native path into output (KZWIN32FILEDEVICE_NATIVE_PATH
  // bytes). 0, with nothing cut, when it does not fit or is no text.
  virtual int MakeNativePath(char* output, const char16_t* path);

  // The path checks, then MakeNativePath; sets the device's (and the
  // handle's) error when the path is refused.
  int Native(char* output, const char16_t* path, KZFILEHANDLE* handle);
  // The write opens: disposition and whether the target exists already.
  int OpenWrite(KZFILEHANDLE* handle, const char16_t* path, uint32_t disposition, int32_t mode,
                const char* failure);
  uint64_t Space(const char16_t* folder, int total);
  // Runs call(native path, &error) until it succeeds or its error is final
  // (see the top of this file); the path may be respelt meanwhile.
  template <class CALL>
  int Attempt(char* native, CALL call, int32_t* error);

  char16_t current_folder_[256];
  const char* root_ = "";

 private:
  std::atomic<uint32_t> attempts_{0};
};
