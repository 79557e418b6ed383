// Devices that give a folder of another device a prefix of their own.
//
// KZCHROOTFILEDEVICE rewrites every path it receives into root + current
// folder + path and passes the operation to its target device; handles and
// searches it opens remember the target, so later transfers go straight
// there. It checks the path it receives first: nothing that would leave its
// root ("..", a leading separator, ':' or characters that are no text) gets
// through, and a target path that does not fit is refused, never cut.
//
// KZSAVEGAMEDEVICE is a chroot device that stands for a save medium: it is
// present only while a container (one file in its base folder) is open for
// an owner, and it stages every file it opens for writing on its target, so
// that a file appears under its name only after a complete write and close.
//
// The game's five devices ("DVD:" on the executable's folder, "shoes:",
// "onlinedata:", "SAVES:" and "TMP:" on the user folders under
// $XDG_DATA_HOME) are built by Main_MountGameDevices, which the file
// system's start-up hook calls. No locks: container operations run on the
// file command thread, one at a time.
#pragma once
#include <cstdint>

#include "engine/file/disk_device.h"

class KZFILE;

constexpr uint32_t KZCHROOTFILEDEVICE_MOUNT_MAGIC = 0xCA805C01;
constexpr uint32_t KZSAVEGAMEDEVICE_MOUNT_CHECK = 0xE70C93D5;
constexpr uint32_t KZSAVEGAMEDEVICE_MOUNT_NAME_HASH = 0x3B075CE6;
constexpr int32_t KZCHROOTFILEDEVICE_PATH = 1024;

struct KZCHROOTFILEDEVICE_MOUNT {
  uint32_t magic;
  KZFILEDEVICE* target;
  const char16_t* root;  // the empty text when the folder is unknown
};

struct KZSAVEGAMEDEVICE_MOUNT {
  KZCHROOTFILEDEVICE_MOUNT chroot;
  uint32_t check;
  const char16_t* label;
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

class KZSAVEGAMEDEVICE : public KZCHROOTFILEDEVICE {
 public:
  KZSAVEGAMEDEVICE();

  using KZCHROOTFILEDEVICE::CreateForWrite;
  using KZCHROOTFILEDEVICE::OpenForAppend;
  using KZCHROOTFILEDEVICE::OpenForWrite;
  using KZCHROOTFILEDEVICE::SaveFile;
  using KZCHROOTFILEDEVICE::StoreCurrentFolder;

  int Mount(const void* record) override;
  const char16_t* GetDisplayName() override;
  int IsDevicePresent() override;
  int IsSaveGameDevice() override;
  uint64_t RoundUpToBlockSize(uint64_t size) override;
  int SetRoot(const char16_t* text) override;
  int StoreCurrentFolder(const char16_t* text) override;
  // Staged writes: the handle asks the target for a temporary file.
  int OpenForWrite(KZFILEHANDLE* handle, const char16_t* path) override;
  int OpenForAppend(KZFILEHANDLE* handle, const char16_t* path) override;
  int CreateForWrite(KZFILEHANDLE* handle, const char16_t* path) override;
  int SaveFile(const char16_t* path, const void* buffer, uint64_t offset, uint32_t count) override;

  int ListContainers(uint32_t ignored, int32_t maximum, KZFILEINFO* records, int names_only);
  int OpenContainer(int32_t owner, const char16_t* name);
  int CreateContainer(int32_t owner, const char16_t* name, uint32_t ignored);
  int CloseContainer();
  int DeleteContainer(uint32_t ignored, const char16_t* name);

  int32_t IsOpen() const { return open_; }
  int32_t Owner() const { return owner_; }

 private:
  int ContainerPath(const char16_t* name);

  int32_t open_ = 0;
  int32_t owner_ = -1;
  char16_t label_[256];
  char16_t base_folder_[KZCHROOTFILEDEVICE_PATH];
  char16_t work_path_[KZCHROOTFILEDEVICE_PATH];
};

// The game's classes; none changes an operation.
class MAIN_GAME_CHROOT_DEVICE : public KZCHROOTFILEDEVICE {
 public:
  explicit MAIN_GAME_CHROOT_DEVICE(uint32_t name_hash) { SetNameHash(name_hash); }
};
class MAIN_GAME_SAVEGAME_DEVICE : public KZSAVEGAMEDEVICE {};
class MAIN_GAME_SAVESHOE_DEVICE : public KZSAVEGAMEDEVICE {};
class MAIN_GAME_ONLINESYNC_DEVICE : public KZSAVEGAMEDEVICE {};

// The user folders, in mounting order of their devices.
enum FILEGAME_FOLDER : int32_t {
  FILEGAME_FOLDER_SHOES = 0,
  FILEGAME_FOLDER_ONLINE_DATA = 1,
  FILEGAME_FOLDER_SAVES = 2,
  FILEGAME_FOLDER_CACHE = 3,
};

// The user folder ("shoes", "Online Data", "Saves", "Cache") under
// $XDG_DATA_HOME/RI Radadi/KAV ZQ12/, with a final '/', created when
// missing. 0 when the data folder is unknown or the path does not fit.
int FileGame_GetUserFolder(int32_t folder, char16_t* output, int32_t capacity);
// The executable's folder, without a final separator.
int FileGame_GetExecutableFolder(char16_t* output, int32_t capacity);

// Where the user folders come from. The application installs its own
// getters (which also consult its registry) before the start-up hooks run;
// without them FileGame_GetUserFolder answers. Null restores the default.
typedef int (*FILEGAME_FOLDER_SOURCE)(int32_t folder, char16_t* output, int32_t capacity);
void FileGame_SetUserFolderSource(FILEGAME_FOLDER_SOURCE source);

// Builds, mounts and registers the five game devices on file_system.
void Main_MountGameDevices(KZFILE* file_system);
// Makes the game's "DVD:" the default device of file_system and records its
// name hash there, as the application's start-up does once the engine runs.
void FileGame_MakeDvdDefault(KZFILE* file_system);

// The game's devices in mounting order (0 "DVD:" ... 4 "TMP:") and the
// disk device under each.
KZCHROOTFILEDEVICE* FileGame_GetDevice(int32_t index);
KZWIN32FILEDEVICE* FileGame_GetDiskDevice(int32_t index);
