#include "engine/file/game_devices.h"

#include <cstdio>

#include "engine/file/file_local.h"
#include "engine/file/file_system.h"
#include "engine/file/path.h"
#include "platform/file.h"

namespace game_devices_local {

const char* const kNoTarget = "Device not present";

}  // namespace game_devices_local

// ------------------------------------------------------------ chroot device

KZCHROOTFILEDEVICE::KZCHROOTFILEDEVICE() {
  root_[0] = 0;
  current_folder_[0] = 0;
}

KZCHROOTFILEDEVICE::~KZCHROOTFILEDEVICE() = default;

int KZCHROOTFILEDEVICE::StoreText(char16_t* field, const char16_t* text) {
  int32_t n = file_local::WideLength(text);
  if (n > KZCHROOTFILEDEVICE_PATH - 1) return 0;
  for (int32_t i = 0; i < n; ++i) field[i] = text[i];
  field[n] = 0;
  return 1;
}

int KZCHROOTFILEDEVICE::Mount(const void* record) {
  const KZCHROOTFILEDEVICE_MOUNT* mount = static_cast<const KZCHROOTFILEDEVICE_MOUNT*>(record);
  if (!mount || mount->magic != KZCHROOTFILEDEVICE_MOUNT_MAGIC) return 0;
  // A root that does not fit is refused whole: a shortened root would name
  // another folder.
  if (!StoreText(root_, mount->root ? mount->root : u"")) {
    target_ = nullptr;
    return 0;
  }
  target_ = mount->target;
  SetCurrentFolder(u"/");
  return 1;
}

int KZCHROOTFILEDEVICE::SetRoot(const char16_t* text) { return StoreText(root_, text); }

int KZCHROOTFILEDEVICE::StoreCurrentFolder(const char* text) {
  char16_t wide[KZCHROOTFILEDEVICE_PATH];
  const char16_t* w = file_local::Widen(text ? text : "", wide, KZCHROOTFILEDEVICE_PATH);
  if (!w) return 0;
  return StoreCurrentFolder(w);
}

int KZCHROOTFILEDEVICE::StoreCurrentFolder(const char16_t* text) {
  return StoreText(current_folder_, text);
}

char16_t* KZCHROOTFILEDEVICE::MakeTargetPath(char16_t* output, int32_t capacity, const char* path,
                                             int with_root) {
  char16_t wide[KZCHROOTFILEDEVICE_PATH];
  const char16_t* w = file_local::Widen(path ? path : "", wide, KZCHROOTFILEDEVICE_PATH);
  return MakeTargetPath(output, capacity, w ? w : u"", with_root);
}

char16_t* KZCHROOTFILEDEVICE::MakeTargetPath(char16_t* output, int32_t capacity,
                                             const char16_t* path, int with_root) {
  const char16_t* root = with_root ? root_ : u"";
  // A root without a final separator is kept apart from what follows, so
  // that "Game" + "x" cannot name the neighbouring "Gamex".
  const char16_t* rest_start = current_folder_[0] ? current_folder_ : path;
  bool join = root[0] && !file_local::IsSeparator(root[file_local::WideLength(root) - 1]) &&
              rest_start && rest_start[0] && !file_local::IsSeparator(rest_start[0]);
  File_ConcatPath3(output, root, join ? u"/" : u"", current_folder_, capacity);
  int32_t n = file_local::WideLength(output);
  File_ConcatPath3(output + n, path, nullptr, nullptr, capacity - n);
  return output;
}

int KZCHROOTFILEDEVICE::HaveTarget(KZFILEHANDLE* handle) {
  if (target_) return 1;
  if (handle) SetHandleError(handle, game_devices_local::kNoTarget);
  else SetError(game_devices_local::kNoTarget);
  return 0;
}

int KZCHROOTFILEDEVICE::Target(char16_t* output, const char16_t* path, KZFILEHANDLE* handle) {
  if (!HaveTarget(handle)) return 0;
  if (!CheckPath(path, 0, handle)) return 0;
  int32_t needed = file_local::WideLength(root_) + 1 + file_local::WideLength(current_folder_) +
                   file_local::WideLength(path);
  if (needed > KZCHROOTFILEDEVICE_PATH - 1) {
    if (handle) SetHandleError(handle, KZFILEDEVICE_TEXT_PATH_TOO_LONG);
    else SetError(KZFILEDEVICE_TEXT_PATH_TOO_LONG);
    return 0;
  }
  MakeTargetPath(output, KZCHROOTFILEDEVICE_PATH, path, 1);
  return 1;
}

void KZCHROOTFILEDEVICE::CopyTargetError() {
  SetError(target_->GetErrorText());
  SetExtendedErrorCode(target_->GetExtendedErrorCode());
}

// Operations answered by the target without a path.
#define KZCHROOT_ASK(type, call, none)     \
  if (!target_) return none;               \
  type result = target_->call;             \
  CopyTargetError();                       \
  return result;

const char16_t* KZCHROOTFILEDEVICE::GetDisplayName() { KZCHROOT_ASK(const char16_t*, GetDisplayName(), nullptr); }
int KZCHROOTFILEDEVICE::ReservedB() { KZCHROOT_ASK(int, ReservedB(), 0); }
int KZCHROOTFILEDEVICE::IsDevicePresent() { KZCHROOT_ASK(int, IsDevicePresent(), 0); }
int KZCHROOTFILEDEVICE::ReservedC() { KZCHROOT_ASK(int, ReservedC(), 0); }
int KZCHROOTFILEDEVICE::IsMediaPresent() { KZCHROOT_ASK(int, IsMediaPresent(), 0); }
int KZCHROOTFILEDEVICE::IsFormatted() { KZCHROOT_ASK(int, IsFormatted(), 0); }
int KZCHROOTFILEDEVICE::IsSaveGameDevice() { KZCHROOT_ASK(int, IsSaveGameDevice(), 0); }
int32_t KZCHROOTFILEDEVICE::GetMaxFileNameLength() { KZCHROOT_ASK(int32_t, GetMaxFileNameLength(), 0); }
int32_t KZCHROOTFILEDEVICE::GetMaxPathLength() { KZCHROOT_ASK(int32_t, GetMaxPathLength(), 0); }
uint64_t KZCHROOTFILEDEVICE::RoundUpToBlockSize(uint64_t size) { KZCHROOT_ASK(uint64_t, RoundUpToBlockSize(size), size); }
uint32_t KZCHROOTFILEDEVICE::GetBlockSize() { KZCHROOT_ASK(uint32_t, GetBlockSize(), 1); }
int KZCHROOTFILEDEVICE::ReservedD() { KZCHROOT_ASK(int, ReservedD(), 0); }
int KZCHROOTFILEDEVICE::ReservedE() { KZCHROOT_ASK(int, ReservedE(), 0); }
int KZCHROOTFILEDEVICE::GetNextFileInfo(KZFILEINFO* info) { KZCHROOT_ASK(int, GetNextFileInfo(info), 0); }
int KZCHROOTFILEDEVICE::EndFileSearch(KZFILEINFO* info) { KZCHROOT_ASK(int, EndFileSearch(info), 0); }
int KZCHROOTFILEDEVICE::Close(KZFILEHANDLE* handle) { KZCHROOT_ASK(int, Close(handle), 0); }
int KZCHROOTFILEDEVICE::Read(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) {
  KZCHROOT_ASK(int, Read(handle, buffer, offset, count), 0);
}
int KZCHROOTFILEDEVICE::Write(KZFILEHANDLE* handle, const void* buffer, uint64_t offset,
                              uint32_t count) {
  KZCHROOT_ASK(int, Write(handle, buffer, offset, count), 0);
}

#undef KZCHROOT_ASK

int KZCHROOTFILEDEVICE::IsValidFileNameChar(char16_t c) {
  return target_ ? target_->IsValidFileNameChar(c) : 0;
}
int KZCHROOTFILEDEVICE::IsValidPathChar(char16_t c) {
  return target_ ? target_->IsValidPathChar(c) : 0;
}

// The space of the folder this device actually names.
uint64_t KZCHROOTFILEDEVICE::GetFreeSpaceAt(const char16_t* folder) {
  char16_t target[KZCHROOTFILEDEVICE_PATH];
  if (!Target(target, folder ? folder : u"", nullptr)) return 0;
  uint64_t result = target_->GetFreeSpaceAt(target);
  CopyTargetError();
  return result;
}
uint64_t KZCHROOTFILEDEVICE::GetTotalSpaceAt(const char16_t* folder) {
  char16_t target[KZCHROOTFILEDEVICE_PATH];
  if (!Target(target, folder ? folder : u"", nullptr)) return 0;
  uint64_t result = target_->GetTotalSpaceAt(target);
  CopyTargetError();
  return result;
}
uint64_t KZCHROOTFILEDEVICE::GetFreeSpace() { return GetFreeSpaceAt(u""); }
uint64_t KZCHROOTFILEDEVICE::GetTotalSpace() { return GetTotalSpaceAt(u""); }

// Operations whose path is rewritten with the root.
#define KZCHROOT_PATH(handle, none, call)                  \
  char16_t target[KZCHROOTFILEDEVICE_PATH];                \
  if (!Target(target, path, handle)) return none;          \
  auto result = target_->call;                             \
  CopyTargetError();                                       \
  return result;

int KZCHROOTFILEDEVICE::IsValidFileName(const char16_t* path) { KZCHROOT_PATH(nullptr, 0, IsValidFileName(target)); }
int KZCHROOTFILEDEVICE::IsValidPathName(const char16_t* path) { KZCHROOT_PATH(nullptr, 0, IsValidPathName(target)); }
int KZCHROOTFILEDEVICE::OpenForRead(KZFILEHANDLE* handle, const char16_t* path) {
  KZCHROOT_PATH(handle, 0, OpenForRead(handle, target));
}
int KZCHROOTFILEDEVICE::OpenForWrite(KZFILEHANDLE* handle, const char16_t* path) {
  KZCHROOT_PATH(handle, 0, OpenForWrite(handle, target));
}
int KZCHROOTFILEDEVICE::OpenForAppend(KZFILEHANDLE* handle, const char16_t* path) {
  KZCHROOT_PATH(handle, 0, OpenForAppend(handle, target));
}
int KZCHROOTFILEDEVICE::CreateForWrite(KZFILEHANDLE* handle, const char16_t* path) {
  KZCHROOT_PATH(handle, 0, CreateForWrite(handle, target));
}
int KZCHROOTFILEDEVICE::SaveFile(const char16_t* path, const void* buffer, uint64_t offset,
                                 uint32_t count) {
  KZCHROOT_PATH(nullptr, 0, SaveFile(target, buffer, offset, count));
}
int KZCHROOTFILEDEVICE::LoadFile(const char16_t* path, void* buffer, uint64_t offset,
                                 uint32_t count) {
  KZCHROOT_PATH(nullptr, 0, LoadFile(target, buffer, offset, count));
}
int KZCHROOTFILEDEVICE::DeleteFile(const char16_t* path) { KZCHROOT_PATH(nullptr, 0, DeleteFile(target)); }
int KZCHROOTFILEDEVICE::CreateFolder(const char16_t* path) { KZCHROOT_PATH(nullptr, 0, CreateFolder(target)); }
int KZCHROOTFILEDEVICE::DeleteFolder(const char16_t* path) { KZCHROOT_PATH(nullptr, 0, DeleteFolder(target)); }
int KZCHROOTFILEDEVICE::Touch(const char16_t* path) { KZCHROOT_PATH(nullptr, 0, Touch(target)); }
int KZCHROOTFILEDEVICE::GetFileTime(const char16_t* path, void* value) { KZCHROOT_PATH(nullptr, 0, GetFileTime(target, value)); }
int KZCHROOTFILEDEVICE::SetFileTime(const char16_t* path, int64_t time) { KZCHROOT_PATH(nullptr, 0, SetFileTime(target, time)); }
int KZCHROOTFILEDEVICE::GetFileValueA(const char16_t* path, void* value) { KZCHROOT_PATH(nullptr, 0, GetFileValueA(target, value)); }
int KZCHROOTFILEDEVICE::SetFileValueA(const char16_t* path, uint32_t value) { KZCHROOT_PATH(nullptr, 0, SetFileValueA(target, value)); }
int KZCHROOTFILEDEVICE::GetFileValueB(const char16_t* path, void* value) { KZCHROOT_PATH(nullptr, 0, GetFileValueB(target, value)); }
int KZCHROOTFILEDEVICE::SetFileValueB(const char16_t* path, uint32_t value) { KZCHROOT_PATH(nullptr, 0, SetFileValueB(target, value)); }
int KZCHROOTFILEDEVICE::GetFileValueC(const char16_t* path, void* value) { KZCHROOT_PATH(nullptr, 0, GetFileValueC(target, value)); }
int KZCHROOTFILEDEVICE::SetFileValueC(const char16_t* path, uint32_t value) { KZCHROOT_PATH(nullptr, 0, SetFileValueC(target, value)); }
int KZCHROOTFILEDEVICE::GetFileInfo(KZFILEINFO* info, const char16_t* path) { KZCHROOT_PATH(nullptr, 0, GetFileInfo(info, target)); }
int KZCHROOTFILEDEVICE::CreateParentFolders(const char16_t* path) { KZCHROOT_PATH(nullptr, 0, CreateParentFolders(target)); }

#undef KZCHROOT_PATH

void KZCHROOTFILEDEVICE::OnFileChanging(const char16_t* path) {
  char16_t target[KZCHROOTFILEDEVICE_PATH];
  if (!Target(target, path, nullptr)) return;
  target_->OnFileChanging(target);
  CopyTargetError();
}

int KZCHROOTFILEDEVICE::GetFirstFileInfo(KZFILEINFO* info, const char16_t* pattern) {
  char16_t target[KZCHROOTFILEDEVICE_PATH];
  if (!Target(target, pattern, nullptr)) {
    info->search_device = nullptr;
    info->search_pattern = nullptr;
    return 0;
  }
  int result = target_->GetFirstFileInfo(info, target);
  CopyTargetError();
  // The target kept a pointer to our stack; the caller's pattern outlives it.
  if (info->search_device) info->search_pattern = pattern;
  return result;
}

int KZCHROOTFILEDEVICE::Rename(const char16_t* old_path, const char16_t* new_path) {
  char16_t from[KZCHROOTFILEDEVICE_PATH];
  char16_t to[KZCHROOTFILEDEVICE_PATH];
  if (!Target(from, old_path, nullptr) || !Target(to, new_path, nullptr)) return 0;
  int result = target_->Rename(from, to);
  CopyTargetError();
  return result;
}

int KZCHROOTFILEDEVICE::SetCurrentFolder(const char16_t* folder) {
  // The folder is joined below the root on every path, so it is held to the
  // same rules as a path (a leading separator stays below the root).
  if (!CheckPath(folder ? folder : u"", 1, nullptr)) return 0;
  if (!StoreCurrentFolder(folder ? folder : u"")) {
    SetError(KZFILEDEVICE_TEXT_PATH_TOO_LONG);
    return 0;
  }
  if (target_) CopyTargetError();
  return 1;
}

int KZCHROOTFILEDEVICE::GetCurrentFolder(KZSTRINGBUFFER* pipe) {
  pipe->WriteWideText(current_folder_);
  if (target_) CopyTargetError();
  return 1;
}

int KZCHROOTFILEDEVICE::DoGetFullPath(const char16_t* path, KZSTRINGBUFFER* pipe) {
  char16_t shown[KZCHROOTFILEDEVICE_PATH];
  MakeTargetPath(shown, KZCHROOTFILEDEVICE_PATH, path ? path : u"", 0);
  pipe->WriteWideText(shown);
  if (target_) CopyTargetError();
  return 1;
}

// ---------------------------------------------------------------- save device

KZSAVEGAMEDEVICE::KZSAVEGAMEDEVICE() {
  label_[0] = 0;
  base_folder_[0] = 0;
  work_path_[0] = 0;
}

int KZSAVEGAMEDEVICE::Mount(const void* record) {
  if (!KZCHROOTFILEDEVICE::Mount(record)) return 0;
  const KZSAVEGAMEDEVICE_MOUNT* mount = static_cast<const KZSAVEGAMEDEVICE_MOUNT*>(record);
  if (mount->check != KZSAVEGAMEDEVICE_MOUNT_CHECK) return 0;
  StoreText(base_folder_, root_);
  SetCurrentFolder(u"/");
  SetNameHash(KZSAVEGAMEDEVICE_MOUNT_NAME_HASH);
  int32_t n = 0;
  for (; mount->label && mount->label[n] && n < 255; ++n) label_[n] = mount->label[n];
  label_[n] = 0;
  open_ = 0;
  owner_ = -1;
  return 1;
}

const char16_t* KZSAVEGAMEDEVICE::GetDisplayName() { return owner_ != -1 ? label_ : u""; }
int KZSAVEGAMEDEVICE::IsDevicePresent() { return open_; }
int KZSAVEGAMEDEVICE::IsSaveGameDevice() { return 1; }
uint64_t KZSAVEGAMEDEVICE::RoundUpToBlockSize(uint64_t size) { return size; }

namespace game_devices_local {

// Copies at most 1,023 characters and adds a final '/' when there is room.
int StoreFolder(char16_t* field, const char16_t* text) {
  int32_t n = file_local::WideLength(text);
  if (n > KZCHROOTFILEDEVICE_PATH - 1) return 0;  // refused, not cut
  for (int32_t i = 0; i < n; ++i) field[i] = text[i];
  field[n] = 0;
  if (n == 0 || file_local::IsSeparator(field[n - 1])) return 1;
  if (n + 1 >= KZCHROOTFILEDEVICE_PATH) return 0;
  field[n] = u'/';
  field[n + 1] = 0;
  return 1;
}

}  // namespace game_devices_local

int KZSAVEGAMEDEVICE::SetRoot(const char16_t* text) {
  return game_devices_local::StoreFolder(root_, text);
}

int KZSAVEGAMEDEVICE::StoreCurrentFolder(const char16_t* text) {
  return game_devices_local::StoreFolder(current_folder_, text);
}

#define KZSAVE_STAGED(call)                                        \
  bool mark = handle->mode == KZFILEHANDLE_MODE_CLOSED;            \
  if (mark) handle->flags |= KZFILEHANDLE_FLAG_STAGED;             \
  int result = KZCHROOTFILEDEVICE::call;                           \
  if (!result && mark) handle->flags &= ~KZFILEHANDLE_FLAG_STAGED; \
  return result;

int KZSAVEGAMEDEVICE::OpenForWrite(KZFILEHANDLE* handle, const char16_t* path) {
  KZSAVE_STAGED(OpenForWrite(handle, path));
}
int KZSAVEGAMEDEVICE::OpenForAppend(KZFILEHANDLE* handle, const char16_t* path) {
  KZSAVE_STAGED(OpenForAppend(handle, path));
}
int KZSAVEGAMEDEVICE::CreateForWrite(KZFILEHANDLE* handle, const char16_t* path) {
  KZSAVE_STAGED(CreateForWrite(handle, path));
}

#undef KZSAVE_STAGED

int KZSAVEGAMEDEVICE::SaveFile(const char16_t* path, const void* buffer, uint64_t offset,
                               uint32_t count) {
  // Through this device's own opens, so that the file is staged.
  return KZFILEDEVICE::SaveFile(path, buffer, offset, count);
}

int KZSAVEGAMEDEVICE::ContainerPath(const char16_t* name) {
  if (!target_ || !CheckPath(name, 0, nullptr)) return 0;
  int32_t a = file_local::WideLength(base_folder_);
  int32_t b = file_local::WideLength(name);
  if (a + b > KZCHROOTFILEDEVICE_PATH - 1) return 0;
  File_ConcatPath3(work_path_, base_folder_, name, nullptr, KZCHROOTFILEDEVICE_PATH);
  return 1;
}

int KZSAVEGAMEDEVICE::CloseContainer() {
  open_ = 0;
  owner_ = -1;
  SetRoot(base_folder_);
  return 1;
}

int KZSAVEGAMEDEVICE::OpenContainer(int32_t owner, const char16_t* name) {
  if (open_) CloseContainer();
  if (!ContainerPath(name)) return 0;
  KZFILEINFO info;
  info.ClearHead();
  if (!target_->GetFileInfo(&info, work_path_) || info.GetKind() != KZFILEINFO_KIND_FILE) return 0;
  SetRoot(base_folder_);
  open_ = 1;
  owner_ = owner;
  return 1;
}

int KZSAVEGAMEDEVICE::CreateContainer(int32_t owner, const char16_t* name, uint32_t) {
  if (open_) CloseContainer();
  if (!ContainerPath(name)) return 0;
  KZFILEINFO info;
  info.ClearHead();
  if (target_->GetFileInfo(&info, work_path_)) return 0;
  SetRoot(base_folder_);
  open_ = 1;
  owner_ = owner;
  return 1;
}

int KZSAVEGAMEDEVICE::DeleteContainer(uint32_t, const char16_t* name) {
  if (!ContainerPath(name)) return 0;
  return target_->DeleteFile(work_path_);
}

int KZSAVEGAMEDEVICE::ListContainers(uint32_t, int32_t maximum, KZFILEINFO* records,
                                     int names_only) {
  if (!target_) return 0;
  char16_t pattern[KZCHROOTFILEDEVICE_PATH];
  if (file_local::WideLength(base_folder_) + 3 > KZCHROOTFILEDEVICE_PATH - 1) return 0;
  File_ConcatPath3(pattern, base_folder_, u"*.*", nullptr, KZCHROOTFILEDEVICE_PATH);
  KZFILEINFO search;
  search.ClearHead();
  if (!target_->GetFirstFileInfo(&search, pattern)) return 0;
  int32_t count = 0;
  int more = 1;
  while (count < maximum && more) {
    if (search.GetKind() == KZFILEINFO_KIND_FILE) {
      KZFILEINFO* record = &records[count];
      record->ClearHead();
      if (names_only) {
        int32_t n = 0;
        for (; search.name[n] && n < 255; ++n) record->name[n] = search.name[n];
        record->name[n] = 0;
        record->search_device = this;
        ++count;
      } else if (ContainerPath(search.name) && target_->GetFileInfo(record, work_path_)) {
        ++count;
      }
    }
    more = search.Next();
  }
  // Stopped at the maximum: end the search so that its handle is released.
  if (more) search.End();
  return count;
}

// ------------------------------------------------------------- game devices

namespace game_devices_local {

const char* const kUserFolderNames[4] = {"shoes", "Online Data", "Saves", "Cache"};

FILEGAME_FOLDER_SOURCE folder_source = nullptr;

struct GAME_DEVICES {
  KZWIN32FILEDEVICE disks[5];
  MAIN_GAME_CHROOT_DEVICE dvd{0x0F1A11C7};
  MAIN_GAME_SAVESHOE_DEVICE shoes;
  MAIN_GAME_ONLINESYNC_DEVICE online_data;
  MAIN_GAME_SAVEGAME_DEVICE saves;
  MAIN_GAME_CHROOT_DEVICE tmp{0x61DEDD9C};
  char16_t roots[5][KZCHROOTFILEDEVICE_PATH];
};

GAME_DEVICES& Devices() {
  static GAME_DEVICES devices;
  return devices;
}

// The mounting order of the game's devices, written out in one place.
struct GAME_DEVICE_ROW {
  uint32_t disk_hash;
  int32_t folder;  // -1: the executable's folder
  int32_t save;    // 1: a save device
  uint32_t prefix_hash;
};

constexpr GAME_DEVICE_ROW kRows[5] = {
    {0xCB3B8D3C, -1, 0, 0x0F1A11C7},                            // "DVD:"
    {0x10EC00B1, FILEGAME_FOLDER_SHOES, 1, 0x7A71FF59},         // "shoes:"
    {0x3B5F1F11, FILEGAME_FOLDER_ONLINE_DATA, 1, 0x97FC8593},   // "onlinedata:"
    {0x3C46F3AF, FILEGAME_FOLDER_SAVES, 1, 0x91E66273},         // "SAVES:"
    {0x4C17701D, FILEGAME_FOLDER_CACHE, 0, 0x61DEDD9C},         // "TMP:"
};

KZCHROOTFILEDEVICE* DeviceOfRow(int32_t row) {
  GAME_DEVICES& d = Devices();
  KZCHROOTFILEDEVICE* devices[5] = {&d.dvd, &d.shoes, &d.online_data, &d.saves, &d.tmp};
  return devices[row];
}

int CreateFolders(const char* path) {
  char partial[PLATFORM_PATH_CAPACITY];
  size_t n = 0;
  for (; path[n] && n + 1 < sizeof(partial); ++n) {
    partial[n] = path[n];
    if (path[n] == '/' && n > 0) {
      partial[n] = 0;
      PlatformFile_CreateFolder(partial, nullptr);
      partial[n] = '/';
    }
  }
  partial[n] = 0;
  PLATFORM_FILE_ENTRY entry;
  return PlatformFile_GetEntry(partial, &entry, nullptr) &&
         (entry.attributes & PLATFORM_ATTRIBUTE_DIRECTORY);
}

}  // namespace game_devices_local

int FileGame_GetUserFolder(int32_t folder, char16_t* output, int32_t capacity) {
  if (capacity > 0) output[0] = 0;
  if (folder < 0 || folder > 3 || capacity <= 0) return 0;
  char data[PLATFORM_PATH_CAPACITY];
  if (!PlatformFile_GetUserDataFolder(data, sizeof(data))) return 0;
  char path[PLATFORM_PATH_CAPACITY];
  int n = snprintf(path, sizeof(path), "%s/RI Radadi/KAV ZQ12/%s/", data,
                   game_devices_local::kUserFolderNames[folder]);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof(path)) return 0;
  if (!game_devices_local::CreateFolders(path)) return 0;
  return PlatformFile_Utf8ToWide(path, output, static_cast<uint32_t>(capacity)) >= 0;
}

int FileGame_GetExecutableFolder(char16_t* output, int32_t capacity) {
  if (capacity > 0) output[0] = 0;
  char path[PLATFORM_PATH_CAPACITY];
  if (capacity <= 0 || !PlatformFile_GetExecutableFolder(path, sizeof(path))) return 0;
  return PlatformFile_Utf8ToWide(path, output, static_cast<uint32_t>(capacity)) >= 0;
}

void Main_MountGameDevices(KZFILE* file_system) {
  using namespace game_devices_local;
  GAME_DEVICES& d = Devices();
  for (int32_t row = 0; row < 5; ++row) {
    KZWIN32FILEDEVICE& disk = d.disks[row];
    KZWIN32FILEDEVICE_MOUNT disk_record{KZWIN32FILEDEVICE_MOUNT_MAGIC, kRows[row].disk_hash,
                                        nullptr, ""};
    disk.Mount(&disk_record);
    disk.Unlink();
    file_system->RegisterDevice(&disk);
    char16_t* root = d.roots[row];
    FILEGAME_FOLDER_SOURCE source = folder_source ? folder_source : &FileGame_GetUserFolder;
    int known = kRows[row].folder < 0
                    ? FileGame_GetExecutableFolder(root, KZCHROOTFILEDEVICE_PATH)
                    : source(kRows[row].folder, root, KZCHROOTFILEDEVICE_PATH);
    if (!known) root[0] = 0;
    KZCHROOTFILEDEVICE* device = DeviceOfRow(row);
    if (kRows[row].save) {
      KZSAVEGAMEDEVICE_MOUNT record{{KZCHROOTFILEDEVICE_MOUNT_MAGIC, &disk, root},
                                    KZSAVEGAMEDEVICE_MOUNT_CHECK, u"SAVES"};
      device->Mount(&record);
      device->SetNameHash(kRows[row].prefix_hash);
      device->StoreCurrentFolder(u"");
      device->SetError(disk.GetErrorText());
      device->SetExtendedErrorCode(disk.GetExtendedErrorCode());
    } else {
      KZCHROOTFILEDEVICE_MOUNT record{KZCHROOTFILEDEVICE_MOUNT_MAGIC, &disk, root};
      device->Mount(&record);
    }
    device->Unlink();
    file_system->RegisterDevice(device);
  }
}

void FileGame_SetUserFolderSource(FILEGAME_FOLDER_SOURCE source) {
  game_devices_local::folder_source = source;
}

void FileGame_MakeDvdDefault(KZFILE* file_system) {
  KZCHROOTFILEDEVICE* dvd = game_devices_local::DeviceOfRow(0);
  file_system->SetDefaultDevice(dvd);
  file_system->default_device_hash = dvd->GetNameHash();
}

KZCHROOTFILEDEVICE* FileGame_GetDevice(int32_t index) {
  if (index < 0 || index >= 5) return nullptr;
  return game_devices_local::DeviceOfRow(index);
}

KZWIN32FILEDEVICE* FileGame_GetDiskDevice(int32_t index) {
  if (index < 0 || index >= 5) return nullptr;
  return &game_devices_local::Devices().disks[index];
}
