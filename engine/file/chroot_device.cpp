#include "engine/file/chroot_device.h"

#include "engine/file/file_local.h"
#include "engine/file/path.h"

namespace chroot_device_local {

const char* const kNoTarget = "Device not present";

}  // namespace chroot_device_local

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
  if (handle) SetHandleError(handle, chroot_device_local::kNoTarget);
  else SetError(chroot_device_local::kNoTarget);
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

// The space of the folder this device actually names.
uint64_t KZCHROOTFILEDEVICE::GetFreeSpaceAt(const char16_t* folder) {
  const char16_t* path = folder ? folder : u"";
  KZCHROOT_PATH(nullptr, 0, GetFreeSpaceAt(target));
}
uint64_t KZCHROOTFILEDEVICE::GetTotalSpaceAt(const char16_t* folder) {
  const char16_t* path = folder ? folder : u"";
  KZCHROOT_PATH(nullptr, 0, GetTotalSpaceAt(target));
}
uint64_t KZCHROOTFILEDEVICE::GetFreeSpace() { return GetFreeSpaceAt(u""); }
uint64_t KZCHROOTFILEDEVICE::GetTotalSpace() { return GetTotalSpaceAt(u""); }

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
