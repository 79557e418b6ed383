// A device that gives a folder of another device a prefix of its own.
//
// KZCHROOTFILEDEVICE rewrites every path it receives into root + current
// folder + path and passes the operation to its target device; handles and
// searches it opens remember the target, so later transfers go straight
// there. It checks the path it receives first: nothing that would leave its
// root ("..", a leading separator, ':' or characters that are no text) gets
// through, and a target path that does not fit is refused, never cut.
#pragma once
#include <cstdint>

#include "engine/file/file_device.h"

constexpr uint32_t KZCHROOTFILEDEVICE_MOUNT_MAGIC = 0xCA805C01;
constexpr int32_t KZCHROOTFILEDEVICE_PATH = 1024;

struct KZCHROOTFILEDEVICE_MOUNT {
  uint32_t magic;
  KZFILEDEVICE* target;
  const char16_t* root;  // the empty text when the folder is unknown
};

class KZCHROOTFILEDEVICE : public KZFILEDEVICE {
 public:
  KZCHROOTFILEDEVICE();
  ~KZCHROOTFILEDEVICE() override;

  using KZFILEDEVICE::CreateFolder;
  using KZFILEDEVICE::CreateForWrite;
  using KZFILEDEVICE::DeleteFile;
  using KZFILEDEVICE::DeleteFolder;
  using KZFILEDEVICE::GetFileInfo;
  using KZFILEDEVICE::GetFileTime;
  using KZFILEDEVICE::GetFileValueA;
  using KZFILEDEVICE::GetFileValueB;
  using KZFILEDEVICE::GetFileValueC;
  using KZFILEDEVICE::GetFirstFileInfo;
  using KZFILEDEVICE::IsValidFileName;
  using KZFILEDEVICE::IsValidPathName;
  using KZFILEDEVICE::LoadFile;
  using KZFILEDEVICE::OnFileChanging;
  using KZFILEDEVICE::OpenForAppend;
  using KZFILEDEVICE::OpenForRead;
  using KZFILEDEVICE::OpenForWrite;
  using KZFILEDEVICE::Rename;
  using KZFILEDEVICE::SaveFile;
  using KZFILEDEVICE::SetCurrentFolder;
  using KZFILEDEVICE::SetFileTime;
  using KZFILEDEVICE::SetFileValueA;
  using KZFILEDEVICE::SetFileValueB;
  using KZFILEDEVICE::SetFileValueC;
  using KZFILEDEVICE::Touch;

  int Mount(const void* record) override;
  const char16_t* GetDisplayName() override;
  int ReservedB() override;
  int IsDevicePresent() override;
  int ReservedC() override;
  int IsMediaPresent() override;
  int IsFormatted() override;
  int IsSaveGameDevice() override;
  int IsValidFileName(const char16_t* name) override;
  int IsValidFileNameChar(char16_t c) override;
  int IsValidPathName(const char16_t* path) override;
  int IsValidPathChar(char16_t c) override;
  int SetCurrentFolder(const char16_t* folder) override;
  int GetCurrentFolder(KZSTRINGBUFFER* pipe) override;
  int32_t GetMaxFileNameLength() override;
  int32_t GetMaxPathLength() override;
  uint64_t RoundUpToBlockSize(uint64_t size) override;
  uint64_t GetFreeSpace() override;
  uint64_t GetTotalSpace() override;
  uint32_t GetBlockSize() override;
  int OpenForRead(KZFILEHANDLE* handle, const char16_t* path) override;
  int OpenForWrite(KZFILEHANDLE* handle, const char16_t* path) override;
  int OpenForAppend(KZFILEHANDLE* handle, const char16_t* path) override;
  int CreateForWrite(KZFILEHANDLE* handle, const char16_t* path) override;
  int SaveFile(const char16_t* path, const void* buffer, uint64_t offset, uint32_t count) override;
  int LoadFile(const char16_t* path, void* buffer, uint64_t offset, uint32_t count) override;
  int DeleteFile(const char16_t* path) override;
  int CreateFolder(const char16_t* path) override;
  int DeleteFolder(const char16_t* path) override;
  int Rename(const char16_t* old_path, const char16_t* new_path) override;
  int Touch(const char16_t* path) override;
  void OnFileChanging(const char16_t* path) override;
  int GetFileTime(const char16_t* path, void* value) override;
  int SetFileTime(const char16_t* path, int64_t time) override;
  int GetFileValueA(const char16_t* path, void* value) override;
  int SetFileValueA(const char16_t* path, uint32_t value) override;
  int GetFileValueB(const char16_t* path, void* value) override;
  int SetFileValueB(const char16_t* path, uint32_t value) override;
  int GetFileValueC(const char16_t* path, void* value) override;
  int SetFileValueC(const char16_t* path, uint32_t value) override;
  int ReservedD() override;
  int ReservedE() override;
  int GetFileInfo(KZFILEINFO* info, const char16_t* path) override;
  int GetFirstFileInfo(KZFILEINFO* info, const char16_t* pattern) override;
  int GetNextFileInfo(KZFILEINFO* info) override;
  int EndFileSearch(KZFILEINFO* info) override;
  int Close(KZFILEHANDLE* handle) override;
  int Read(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) override;
  int Write(KZFILEHANDLE* handle, const void* buffer, uint64_t offset, uint32_t count) override;
  int CreateParentFolders(const char16_t* path) override;
  uint64_t GetFreeSpaceAt(const char16_t* folder) override;
  uint64_t GetTotalSpaceAt(const char16_t* folder) override;

  // Added operations.
  virtual int SetRoot(const char16_t* text);
  virtual int StoreCurrentFolder(const char* text);
  virtual int StoreCurrentFolder(const char16_t* text);
  virtual char16_t* MakeTargetPath(char16_t* output, int32_t capacity, const char* path, int with_root);
  virtual char16_t* MakeTargetPath(char16_t* output, int32_t capacity, const char16_t* path,
                                   int with_root);

  KZFILEDEVICE* Target() const { return target_; }
  const char16_t* Root() const { return root_; }
  const char16_t* CurrentFolderText() const { return current_folder_; }

 protected:
  using KZFILEDEVICE::DoGetFullPath;
  int DoGetFullPath(const char16_t* path, KZSTRINGBUFFER* pipe) override;

  // Checks path and builds the target path (with the root) into output
  // (KZCHROOTFILEDEVICE_PATH characters); 0 with the error set otherwise.
  int Target(char16_t* output, const char16_t* path, KZFILEHANDLE* handle);
  int HaveTarget(KZFILEHANDLE* handle);
  void CopyTargetError();
  // Copies text into a 1,024-character field; 0 (field unchanged) when it
  // does not fit.
  static int StoreText(char16_t* field, const char16_t* text);

  KZFILEDEVICE* target_ = nullptr;
  char16_t root_[KZCHROOTFILEDEVICE_PATH];
  char16_t current_folder_[KZCHROOTFILEDEVICE_PATH];
};
