// The pass-through device: a file device that stands in front of another
// (its target) and hands every operation on to it unchanged, so that a
// subclass takes over a few operations and leaves the rest alone. Handles
// and searches opened through it belong to the target, so their reads,
// writes and closes go straight there; its errors are the target's.
//
// It keeps only what a device must answer for itself: its name hash, the
// mount (nothing to do: 1), the valid-character rule of the base, the
// shared open (ending in its own OpenForRead) and ReadAndDecompress of the
// base, which reads through the handle's device. A narrow-form call goes to
// the target's narrow form, so a subclass that takes over only the wide
// form of an operation leaves narrow callers with the target.
//
// Without a target every operation answers as the base device does (it
// fails). The target is set before the device is registered and is not
// registered under the pass-through's name.
#pragma once
#include <cstdint>

#include "engine/file/file_device.h"

class KZPASSTHROUGHFILEDEVICE : public KZFILEDEVICE {
 public:
  KZPASSTHROUGHFILEDEVICE() = default;
  explicit KZPASSTHROUGHFILEDEVICE(KZFILEDEVICE* target) : target_(target) {}
  ~KZPASSTHROUGHFILEDEVICE() override;

  void SetTarget(KZFILEDEVICE* target) { target_ = target; }
  KZFILEDEVICE* GetTarget() const { return target_; }

  int Mount(const void* record) override;
  int ReservedA() override;
  uint32_t GetErrorCode() override;
  const char* GetErrorText() override;
  int32_t GetExtendedErrorCode() override;
  const char16_t* GetDisplayName() override;
  int ReservedB() override;
  int IsDevicePresent() override;
  int ReservedC() override;
  int IsMediaPresent() override;
  int IsFormatted() override;
  int IsSaveGameDevice() override;
  int IsValidFileName(const char* name) override;
  int IsValidFileName(const char16_t* name) override;
  int IsValidPathName(const char* path) override;
  int IsValidPathName(const char16_t* path) override;
  int IsValidPathChar(char16_t c) override;
  int SetCurrentFolder(const char* folder) override;
  int SetCurrentFolder(const char16_t* folder) override;
  int GetCurrentFolder(KZSTRINGBUFFER* pipe) override;
  int32_t GetMaxFileNameLength() override;
  int32_t GetMaxPathLength() override;
  uint64_t RoundUpToBlockSize(uint64_t size) override;
  uint64_t GetFreeSpace() override;
  uint64_t GetTotalSpace() override;
  uint32_t GetBlockSize() override;
  int OpenForRead(KZFILEHANDLE* handle, const char* path) override;
  int OpenForRead(KZFILEHANDLE* handle, const char16_t* path) override;
  int OpenForWrite(KZFILEHANDLE* handle, const char* path) override;
  int OpenForWrite(KZFILEHANDLE* handle, const char16_t* path) override;
  int OpenForAppend(KZFILEHANDLE* handle, const char* path) override;
  int OpenForAppend(KZFILEHANDLE* handle, const char16_t* path) override;
  int CreateForWrite(KZFILEHANDLE* handle, const char* path) override;
  int CreateForWrite(KZFILEHANDLE* handle, const char16_t* path) override;
  int SaveFile(const char* path, const void* buffer, uint64_t offset, uint32_t count) override;
  int SaveFile(const char16_t* path, const void* buffer, uint64_t offset, uint32_t count) override;
  int LoadFile(const char* path, void* buffer, uint64_t offset, uint32_t count) override;
  int LoadFile(const char16_t* path, void* buffer, uint64_t offset, uint32_t count) override;
  int DeleteFile(const char* path) override;
  int DeleteFile(const char16_t* path) override;
  int CreateFolder(const char* path) override;
  int CreateFolder(const char16_t* path) override;
  int DeleteFolder(const char* path) override;
  int DeleteFolder(const char16_t* path) override;
  int Rename(const char* old_path, const char* new_path) override;
  int Rename(const char16_t* old_path, const char16_t* new_path) override;
  int Touch(const char* path) override;
  int Touch(const char16_t* path) override;
  void OnFileChanging(const char* path) override;
  void OnFileChanging(const char16_t* path) override;
  int GetFileTime(const char* path, void* value) override;
  int GetFileTime(const char16_t* path, void* value) override;
  int SetFileTime(const char* path, int64_t time) override;
  int SetFileTime(const char16_t* path, int64_t time) override;
  int GetFileValueA(const char* path, void* value) override;
  int GetFileValueA(const char16_t* path, void* value) override;
  int SetFileValueA(const char* path, uint32_t value) override;
  int SetFileValueA(const char16_t* path, uint32_t value) override;
  int GetFileValueB(const char* path, void* value) override;
  int GetFileValueB(const char16_t* path, void* value) override;
  int SetFileValueB(const char* path, uint32_t value) override;
  int SetFileValueB(const char16_t* path, uint32_t value) override;
  int GetFileValueC(const char* path, void* value) override;
  int GetFileValueC(const char16_t* path, void* value) override;
  int SetFileValueC(const char* path, uint32_t value) override;
  int SetFileValueC(const char16_t* path, uint32_t value) override;
  int GetFullPath(const char* path, KZSTRINGBUFFER* pipe) override;
  int GetFullPath(const char16_t* path, KZSTRINGBUFFER* pipe) override;
  int ReservedD() override;
  int ReservedE() override;
  int GetFileInfo(KZFILEINFO* info, const char* path) override;
  int GetFileInfo(KZFILEINFO* info, const char16_t* path) override;
  int GetFirstFileInfo(KZFILEINFO* info, const char* pattern) override;
  int GetFirstFileInfo(KZFILEINFO* info, const char16_t* pattern) override;
  int GetNextFileInfo(KZFILEINFO* info) override;
  int EndFileSearch(KZFILEINFO* info) override;
  int Close(KZFILEHANDLE* handle) override;
  int Read(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) override;
  int Write(KZFILEHANDLE* handle, const void* buffer, uint64_t offset, uint32_t count) override;
  void SetHandleError(KZFILEHANDLE* handle, const char* text) override;
  void SetError(const char* text) override;
  void SetExtendedErrorCode(int32_t code) override;
  void SetHandleExtendedErrorCode(KZFILEHANDLE* handle, int32_t code) override;
  int CreateParentFolders(const char16_t* path) override;
  uint64_t GetFreeSpaceAt(const char16_t* folder) override;
  uint64_t GetTotalSpaceAt(const char16_t* folder) override;

 protected:
  void OnReadError() override;

  KZFILEDEVICE* target_ = nullptr;
};

// 1 when device is from itself or stands behind it through pass-through
// targets (from's target, that one's target, and so on; at most 64 steps,
// so a damaged chain ends). A module that puts its pass-through in front of
// the default device asks this on a second start: a device already in the
// chain keeps its place, since taking the default as its target again
// would make a loop that every lookup follows without end.
int File_IsInPassThroughChain(KZFILEDEVICE* from, const KZFILEDEVICE* device);
