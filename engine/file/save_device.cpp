#include "engine/file/save_device.h"

#include "engine/file/file_local.h"
#include "engine/file/find_entry.h"
#include "engine/file/path.h"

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

namespace save_device_local {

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

}  // namespace save_device_local

int KZSAVEGAMEDEVICE::SetRoot(const char16_t* text) {
  return save_device_local::StoreFolder(root_, text);
}

int KZSAVEGAMEDEVICE::StoreCurrentFolder(const char16_t* text) {
  return save_device_local::StoreFolder(current_folder_, text);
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
  if (!target_->GetFileInfo(&info, work_path_) || File_GetEntryKind(&info) != KZFILEINFO_KIND_FILE) return 0;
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
    if (File_GetEntryKind(&search) == KZFILEINFO_KIND_FILE) {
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
    more = File_FindNext(&search);
  }
  // Stopped at the maximum: end the search so that its handle is released.
  if (more) File_EndFind(&search);
  return count;
}
