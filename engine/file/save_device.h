// A chroot device that stands for a save medium.
//
// KZSAVEGAMEDEVICE is present only while a container (one file in its base
// folder) is open for an owner, and it stages every file it opens for
// writing on its target, so that a file appears under its name only after a
// complete write and close. No locks: container operations run on the file
// command thread, one at a time.
#pragma once
#include <cstdint>

#include "engine/file/chroot_device.h"

constexpr uint32_t KZSAVEGAMEDEVICE_MOUNT_CHECK = 0xE70C93D5;
constexpr uint32_t KZSAVEGAMEDEVICE_MOUNT_NAME_HASH = 0x3B075CE6;

struct KZSAVEGAMEDEVICE_MOUNT {
  KZCHROOTFILEDEVICE_MOUNT chroot;
  uint32_t check;
  const char16_t* label;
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
