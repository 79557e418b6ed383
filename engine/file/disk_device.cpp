#include "engine/file/disk_device.h"

#include "engine/core/system.h"
#include "engine/file/file_local.h"
#include "engine/file/find_entry.h"
#include "engine/time/datetime.h"
#include "platform/file.h"
#include "platform/file_errors.h"
#include "platform/file_paths.h"
#include "platform/file_search.h"

namespace disk_device_local {

const char* const kOpenForRead =
    "KZWIN32FILEDEVICE::OpenForRead failed, see KZFILEHANDLE::GetDeviceDataExtendedErrorCode()";
const char* const kOpenForWrite =
    "KZWIN32FILEDEVICE::OpenForWrite failed, see KZFILEHANDLE::GetDeviceDataExtendedErrorCode()";
const char* const kOpenForAppend =
    "KZWIN32FILEDEVICE::OpenForAppend failed, see KZFILEHANDLE::GetDeviceDataExtendedErrorCode()";
const char* const kCreateForWrite =
    "KZWIN32FILEDEVICE::CreateForWrite failed, see KZFILEHANDLE::GetDeviceDataExtendedErrorCode()";
const char* const kClose =
    "KZWIN32FILEDEVICE::Close failed, see KZFILEHANDLE::GetDeviceDataExtendedErrorCode()";
const char* const kDiscarded =
    "KZWIN32FILEDEVICE::Close discarded the file because a write failed";
const char* const kRead =
    "KZWIN32FILEDEVICE::Read failed, number of bytes read was not same as requested, you probably "
    "asked to read more bytes than are present in the file";
const char* const kWrite =
    "KZWIN32FILEDEVICE::Write failed, number of bytes written was not same as requested, device is "
    "probably full";
const char* const kDeleteFile =
    "KZWIN32FILEDEVICE::DeleteFile failed, see KZKERNELFILEDEVICE.GetExtendedErrorCode()";
const char* const kCreateFolder =
    "KZWIN32FILEDEVICE::CreateFolder failed, see KZKERNELFILEDEVICE.GetExtendedErrorCode()";
const char* const kDeleteFolder =
    "KZWIN32FILEDEVICE::DeleteFolder failed, see KZKERNELFILEDEVICE.GetExtendedErrorCode()";
const char* const kRename =
    "KZWIN32FILEDEVICE::Rename failed, see KZKERNELFILEDEVICE.GetExtendedErrorCode()";
const char* const kGetFileInfo =
    "KZWIN32FILEDEVICE::GetFileInfo failed, see KZKERNELFILEDEVICE.GetExtendedErrorCode()";

void CountHandle(int delta) {
  Util_GetSystemCounters().open_file_handles.fetch_add(delta, std::memory_order_relaxed);
}

// Spells the components of the path that exist in another case as they are
// on disk. 1 when the spelling changed.
int ResolveCase(char* native) {
  char other[KZWIN32FILEDEVICE_NATIVE_PATH];
  if (!PlatformFile_ResolveCase(native, other, sizeof(other))) return 0;
  for (uint32_t i = 0; i < sizeof(other); ++i) {
    native[i] = other[i];
    if (!other[i]) break;
  }
  return 1;
}

// For operations that create a name: so that a file is replaced rather than
// doubled in another case.
void ResolveBeforeCreate(char* native) { ResolveCase(native); }

// Moves count bytes in rounds of positioned calls, call(bytes done, chunk,
// &bytes moved): a failed call halves the chunk, a call that moves nothing
// ends the round. 1 when every byte moved.
template <class CALL>
int Transfer(uint32_t count, CALL call) {
  uint32_t done = 0;
  uint32_t left = count;
  for (int32_t round = 0; round < KZWIN32FILEDEVICE_ATTEMPTS && left; ++round) {
    uint32_t chunk = left;
    while (left && chunk) {
      if (chunk > left) chunk = left;
      uint32_t moved = 0;
      if (!call(done, chunk, &moved)) {
        chunk /= 2;
        continue;
      }
      if (moved == 0) break;
      done += moved;
      left -= moved;
    }
  }
  return left == 0;
}

// The same for the folders of a path only; its last name stays as written
// (a rename may change just the case of a name).
void ResolveFolderBeforeCreate(char* native) {
  char* slash = nullptr;
  for (char* c = native; *c; ++c)
    if (*c == '/') slash = c;
  if (!slash || slash == native) return;
  char name[KZWIN32FILEDEVICE_NATIVE_PATH];
  uint32_t n = 0;
  for (const char* c = slash; *c; ++c) name[n++] = *c;
  name[n] = 0;
  *slash = 0;
  ResolveBeforeCreate(native);
  uint32_t length = 0;
  while (native[length]) ++length;
  if (length + n + 1 > KZWIN32FILEDEVICE_NATIVE_PATH) return;
  for (uint32_t i = 0; i <= n; ++i) native[length + i] = name[i];
}

int AppendWide(char* out, uint32_t* n, const char16_t* text) {
  char utf8[KZWIN32FILEDEVICE_NATIVE_PATH];
  int32_t length = PlatformFile_WideToUtf8(text, utf8, sizeof(utf8));
  if (length < 0 || *n + static_cast<uint32_t>(length) + 1 > KZWIN32FILEDEVICE_NATIVE_PATH) return 0;
  for (int32_t i = 0; i < length; ++i) out[(*n)++] = utf8[i] == '\\' ? '/' : utf8[i];
  out[*n] = 0;
  return 1;
}

}  // namespace disk_device_local

KZWIN32FILEDEVICE::KZWIN32FILEDEVICE() { current_folder_[0] = 0; }

// "Not found" is final once the path has been looked up again without
// regard to case: only another spelling can change it, and a file that
// appears meanwhile is no reason to wait. Errors that a second call may not
// meet are repeated at once, up to 33 calls; every other error is final.
template <class CALL>
int KZWIN32FILEDEVICE::Attempt(char* native, CALL call, int32_t* error) {
  int resolved = 0;
  for (int32_t attempt = 0; attempt < KZWIN32FILEDEVICE_ATTEMPTS; ++attempt) {
    *error = 0;
    attempts_.fetch_add(1, std::memory_order_relaxed);
    if (call(native, error)) return 1;
    if (*error == PLATFORM_FILE_ERROR_NOT_FOUND || *error == PLATFORM_FILE_ERROR_NOT_A_FOLDER) {
      if (resolved || !disk_device_local::ResolveCase(native)) return 0;
      resolved = 1;
    } else if (!PlatformFile_IsTransientError(*error)) {
      return 0;
    }
  }
  return 0;
}

KZWIN32FILEDEVICE::~KZWIN32FILEDEVICE() = default;

int KZWIN32FILEDEVICE::Mount(const void* record) {
  const KZWIN32FILEDEVICE_MOUNT* mount = static_cast<const KZWIN32FILEDEVICE_MOUNT*>(record);
  if (!mount || mount->magic != KZWIN32FILEDEVICE_MOUNT_MAGIC) return 0;
  SetNameHash(mount->name_hash);
  root_ = mount->root ? mount->root : "";
  SetCurrentFolder(mount->folder ? mount->folder : u"");
  return 1;
}

int KZWIN32FILEDEVICE::MakeNativePath(char* output, const char16_t* path) {
  uint32_t n = 0;
  output[0] = 0;
  for (const char* r = root_; *r; ++r) {
    if (n + 2 > KZWIN32FILEDEVICE_NATIVE_PATH) return 0;
    output[n++] = *r == '\\' ? '/' : *r;
  }
  output[n] = 0;
  bool relative = path && !file_local::IsSeparator(path[0]) && !(path[0] && path[1] == u':');
  if (relative && current_folder_[0]) {
    if (!disk_device_local::AppendWide(output, &n, current_folder_)) return 0;
    if (output[n - 1] != '/') {
      if (n + 2 > KZWIN32FILEDEVICE_NATIVE_PATH) return 0;
      output[n++] = '/';
      output[n] = 0;
    }
  }
  if (path && !disk_device_local::AppendWide(output, &n, path)) return 0;
  return 1;
}

int KZWIN32FILEDEVICE::Native(char* output, const char16_t* path, KZFILEHANDLE* handle) {
  // The root (empty: the file system's root) is never left, so only ".."
  // and ':' are refused here; a leading separator stays below the root.
  if (!CheckPath(path, 1, handle)) return 0;
  if (MakeNativePath(output, path)) return 1;
  if (handle) SetHandleError(handle, KZFILEDEVICE_TEXT_PATH_TOO_LONG);
  else SetError(KZFILEDEVICE_TEXT_PATH_TOO_LONG);
  return 0;
}

int KZWIN32FILEDEVICE::IsValidPathName(const char16_t* path) {
  int32_t n = 0;
  int colons = 0;
  for (; path && path[n]; ++n) {
    if (path[n] == u':') {
      if (++colons > 1) {
        SetError("Only one colon allowed in a path name");
        return 0;
      }
      continue;
    }
    if (!IsValidPathChar(path[n])) {
      SetError("Path name contains an invalid character");
      return 0;
    }
  }
  if (n > 260) {
    SetError("FileSpec is too long");
    return 0;
  }
  return 1;
}

int KZWIN32FILEDEVICE::SetCurrentFolder(const char16_t* folder) {
  if (!file_local::StoreCurrentFolder(current_folder_, folder)) {
    SetErrorCodeOnly(KZFILEDEVICE_FOLDER_TOO_LONG_CODE);
    return 0;
  }
  if (current_folder_[0]) {
    char native[KZWIN32FILEDEVICE_NATIVE_PATH];
    if (PlatformFile_WideToUtf8(current_folder_, native, sizeof(native)) >= 0)
      PlatformFile_SetWorkingFolder(native);
  }
  return 1;
}

int KZWIN32FILEDEVICE::GetCurrentFolder(KZSTRINGBUFFER* pipe) {
  char native[KZWIN32FILEDEVICE_NATIVE_PATH];
  char16_t folder[256];
  if (PlatformFile_GetWorkingFolder(native, sizeof(native)) &&
      PlatformFile_Utf8ToWide(native, folder, 256) >= 0) {
    for (int32_t i = 0; i < 256; ++i) {
      current_folder_[i] = folder[i] == u'\\' ? u'/' : folder[i];
      if (!folder[i]) break;
    }
  }
  pipe->WriteWideText(current_folder_);
  return 1;
}

// ---------------------------------------------------------------- opens

int KZWIN32FILEDEVICE::DoOpenForReadShared(KZFILEHANDLE* handle, const char16_t* path, int) {
  char native[KZWIN32FILEDEVICE_NATIVE_PATH];
  if (!Native(native, path, handle)) return 0;
  PLATFORM_FILE file = PLATFORM_FILE_NONE;
  uint64_t size = 0;
  int32_t error = 0;
  // Linux has no share modes: readers never lock writers out.
  int ok = Attempt(native, [&](const char* p, int32_t* e) {
    file = PlatformFile_Open(p, PLATFORM_FILE_READ, PLATFORM_OPEN_EXISTING, e);
    return file != PLATFORM_FILE_NONE;
  }, &error);
  if (ok && !PlatformFile_GetSize(file, &size, &error)) {
    PlatformFile_Close(file, nullptr);
    ok = 0;
  }
  if (!ok) {
    SetHandleError(handle, disk_device_local::kOpenForRead);
    SetHandleExtendedErrorCode(handle, error);
    return 0;
  }
  disk_device_local::CountHandle(1);
  handle->size = size;
  handle->device_data = static_cast<uintptr_t>(file);
  handle->position = 0;
  handle->mode = KZFILEHANDLE_MODE_READ;
  handle->device = this;
  return 1;
}

int KZWIN32FILEDEVICE::DoOpenForRead(KZFILEHANDLE* handle, const char16_t* path) {
  return DoOpenForReadShared(handle, path, 0);
}

int KZWIN32FILEDEVICE::OpenForReadShared(KZFILEHANDLE* handle, const char16_t* path) {
  if (handle->mode != KZFILEHANDLE_MODE_CLOSED) {
    handle->SetError(
        "KZFILEDEVICE::OpenForRead failed because the supplied PrivateHandle was already open");
    return 0;
  }
  handle->device = nullptr;
  handle->mode = KZFILEHANDLE_MODE_CLOSED;
  if (!CheckDevice(handle)) return 0;
  int result = DoOpenForReadShared(handle, path, 1);
  if (result) handle->SetError("SUCCESS");
  return result;
}

int KZWIN32FILEDEVICE::OpenWrite(KZFILEHANDLE* handle, const char16_t* path, uint32_t disposition,
                                 int32_t mode, const char* failure) {
  char native[KZWIN32FILEDEVICE_NATIVE_PATH];
  if (!Native(native, path, handle)) return 0;
  const bool staged = (handle->flags & KZFILEHANDLE_FLAG_STAGED) != 0;
  PLATFORM_FILE file = PLATFORM_FILE_NONE;
  int32_t error = 0;
  int ok;
  if (disposition == PLATFORM_OPEN_EXISTING) {
    ok = Attempt(native, [&](const char* p, int32_t* e) {
      if (!staged) {
        file = PlatformFile_Open(p, PLATFORM_FILE_WRITE, PLATFORM_OPEN_EXISTING, e);
        return file != PLATFORM_FILE_NONE;
      }
      PLATFORM_FILE_ENTRY entry;
      if (!PlatformFile_GetEntry(p, &entry, e)) return false;
      file = PlatformFile_OpenStaged(p, 1, e);
      return file != PLATFORM_FILE_NONE;
    }, &error);
  } else {
    disk_device_local::ResolveBeforeCreate(native);
    ok = Attempt(native, [&](const char* p, int32_t* e) {
      file = staged ? PlatformFile_OpenStaged(p, disposition == PLATFORM_OPEN_ALWAYS, e)
                    : PlatformFile_Open(p, PLATFORM_FILE_WRITE, disposition, e);
      return file != PLATFORM_FILE_NONE;
    }, &error);
  }
  uint64_t size = 0;
  if (ok && !PlatformFile_GetSize(file, &size, &error)) {
    PlatformFile_Discard(file);
    ok = 0;
  }
  if (!ok) {
    SetHandleError(handle, failure);
    SetHandleExtendedErrorCode(handle, error);
    return 0;
  }
  disk_device_local::CountHandle(1);
  handle->size = size;
  handle->position = size;
  handle->device_data = static_cast<uintptr_t>(file);
  handle->mode = mode;
  handle->device = this;
  return 1;
}

int KZWIN32FILEDEVICE::DoOpenForWrite(KZFILEHANDLE* handle, const char16_t* path) {
  return OpenWrite(handle, path, PLATFORM_OPEN_EXISTING, KZFILEHANDLE_MODE_WRITE,
                   disk_device_local::kOpenForWrite);
}

int KZWIN32FILEDEVICE::DoOpenForAppend(KZFILEHANDLE* handle, const char16_t* path) {
  return OpenWrite(handle, path, PLATFORM_OPEN_ALWAYS, KZFILEHANDLE_MODE_APPEND,
                   disk_device_local::kOpenForAppend);
}

int KZWIN32FILEDEVICE::DoCreateForWrite(KZFILEHANDLE* handle, const char16_t* path) {
  return OpenWrite(handle, path, PLATFORM_CREATE_ALWAYS, KZFILEHANDLE_MODE_WRITE,
                   disk_device_local::kCreateForWrite);
}

int KZWIN32FILEDEVICE::DoClose(KZFILEHANDLE* handle) {
  PLATFORM_FILE file = static_cast<PLATFORM_FILE>(handle->device_data);
  const bool discard = (handle->flags & KZFILEHANDLE_FLAG_STAGED) &&
                       (handle->flags & KZFILEHANDLE_FLAG_WRITE_FAILED);
  int32_t error = 0;
  // One attempt only: a descriptor is released by the first close whatever
  // it answers, and a second close could hit a descriptor reused since.
  int ok = discard ? PlatformFile_Discard(file) : PlatformFile_Close(file, &error);
  disk_device_local::CountHandle(-1);
  handle->device = nullptr;
  handle->mode = KZFILEHANDLE_MODE_CLOSED;
  handle->device_data = 0;
  handle->flags = 0;
  if (discard) {
    SetHandleError(handle, disk_device_local::kDiscarded);
    return 0;
  }
  if (!ok) {
    SetHandleError(handle, disk_device_local::kClose);
    SetHandleExtendedErrorCode(handle, error);
    return 0;
  }
  return 1;
}

// ------------------------------------------------------------ transfers

int KZWIN32FILEDEVICE::DoRead(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) {
  PLATFORM_FILE file = static_cast<PLATFORM_FILE>(handle->device_data);
  uint8_t* bytes = static_cast<uint8_t*>(buffer);
  int32_t error = 0;
  if (disk_device_local::Transfer(count, [&](uint32_t done, uint32_t chunk, uint32_t* moved) {
        return PlatformFile_ReadAt(file, bytes + done, chunk, offset + done, moved, &error) != 0;
      }))
    return 1;
  SetHandleError(handle, disk_device_local::kRead);
  SetHandleExtendedErrorCode(handle, error);
  OnReadError();
  return 0;
}

int KZWIN32FILEDEVICE::DoWrite(KZFILEHANDLE* handle, const void* buffer, uint64_t offset,
                               uint32_t count) {
  PLATFORM_FILE file = static_cast<PLATFORM_FILE>(handle->device_data);
  int32_t error = 0;
  if (handle->mode == KZFILEHANDLE_MODE_APPEND) {
    uint64_t size = 0;
    if (PlatformFile_GetSize(file, &size, &error)) offset = size;
  }
  const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
  if (disk_device_local::Transfer(count, [&](uint32_t done, uint32_t chunk, uint32_t* moved) {
        return PlatformFile_WriteAt(file, bytes + done, chunk, offset + done, moved, &error) != 0;
      }))
    return 1;
  SetHandleError(handle, disk_device_local::kWrite);
  SetHandleExtendedErrorCode(handle, error);
  return 0;
}

// ------------------------------------------------------- path operations

#define KZWIN32_PATH_CALL(text, resolve, expression)                         \
  char native[KZWIN32FILEDEVICE_NATIVE_PATH];                                \
  if (!Native(native, path, nullptr)) return 0;                              \
  if (resolve) disk_device_local::ResolveBeforeCreate(native);               \
  int32_t error = 0;                                                         \
  if (Attempt(native, [&](const char* p, int32_t* e) {                      \
        return expression != 0;                                              \
      }, &error))                                                            \
    return 1;                                                                \
  SetExtendedErrorCode(error);                                               \
  SetError(text);                                                            \
  return 0;

int KZWIN32FILEDEVICE::DoDeleteFile(const char16_t* path) {
  KZWIN32_PATH_CALL(disk_device_local::kDeleteFile, 0, PlatformFile_Delete(p, e));
}

int KZWIN32FILEDEVICE::DoCreateFolder(const char16_t* path) {
  KZWIN32_PATH_CALL(disk_device_local::kCreateFolder, 1, PlatformFile_CreateFolder(p, e));
}

int KZWIN32FILEDEVICE::DoDeleteFolder(const char16_t* path) {
  KZWIN32_PATH_CALL(disk_device_local::kDeleteFolder, 0, PlatformFile_RemoveFolder(p, e));
}

#undef KZWIN32_PATH_CALL

int KZWIN32FILEDEVICE::DoRename(const char16_t* old_path, const char16_t* new_path) {
  char from[KZWIN32FILEDEVICE_NATIVE_PATH];
  char to[KZWIN32FILEDEVICE_NATIVE_PATH];
  if (!Native(from, old_path, nullptr) || !Native(to, new_path, nullptr)) return 0;
  disk_device_local::ResolveFolderBeforeCreate(to);
  int32_t error = 0;
  if (Attempt(from, [&](const char* p, int32_t* e) {
        return PlatformFile_Rename(p, to, e) != 0;
      }, &error))
    return 1;
  SetExtendedErrorCode(error);
  SetError(disk_device_local::kRename);
  return 0;
}

int KZWIN32FILEDEVICE::DoGetFullPath(const char16_t* path, KZSTRINGBUFFER* pipe) {
  char native[KZWIN32FILEDEVICE_NATIVE_PATH];
  char full[KZWIN32FILEDEVICE_NATIVE_PATH];
  if (!Native(native, path, nullptr)) return 1;
  if (!PlatformFile_GetFullPath(native, full, sizeof(full))) {
    SetError(KZFILEDEVICE_TEXT_PATH_TOO_LONG);
    return 1;
  }
  const char* rest = full;
  for (const char* r = root_; *r && *rest == (*r == '\\' ? '/' : *r); ++r) ++rest;
  char16_t wide[KZWIN32FILEDEVICE_NATIVE_PATH];
  if (PlatformFile_Utf8ToWide(rest, wide, KZWIN32FILEDEVICE_NATIVE_PATH) < 0) return 1;
  pipe->WriteWideText(wide);
  return 1;
}

// ---------------------------------------------------------------- space

uint64_t KZWIN32FILEDEVICE::Space(const char16_t* folder, int total) {
  if (!CheckDevice(nullptr)) return 0;
  char native[KZWIN32FILEDEVICE_NATIVE_PATH];
  if (!Native(native, folder, nullptr)) return 0;
  if (!native[0]) {
    native[0] = '.';
    native[1] = 0;
  }
  disk_device_local::ResolveBeforeCreate(native);
  // The folder actually named; while it does not exist yet, the nearest
  // folder above it, which is on the volume it will be made on.
  uint64_t free_bytes = 0, total_bytes = 0;
  int32_t error = 0;
  for (;;) {
    if (PlatformFile_GetSpace(native, &free_bytes, &total_bytes, &error)) break;
    char* slash = nullptr;
    for (char* c = native; *c; ++c)
      if (*c == '/' && c[1]) slash = c;
    if (error != PLATFORM_FILE_ERROR_NOT_FOUND || !slash) {
      SetExtendedErrorCode(error);
      SetError("GetDiskFreeSpaceEx failed");
      return 0;
    }
    slash[slash == native ? 1 : 0] = 0;
  }
  return total ? total_bytes : free_bytes;
}

uint64_t KZWIN32FILEDEVICE::GetFreeSpace() { return Space(u"", 0); }
uint64_t KZWIN32FILEDEVICE::GetTotalSpace() { return Space(u"", 1); }
uint64_t KZWIN32FILEDEVICE::GetFreeSpaceAt(const char16_t* folder) { return Space(folder, 0); }
uint64_t KZWIN32FILEDEVICE::GetTotalSpaceAt(const char16_t* folder) { return Space(folder, 1); }

// ------------------------------------------------------------- searches

int KZWIN32FILEDEVICE::GetFirstFileInfo(KZFILEINFO* info, const char16_t* pattern) {
  info->search_device = nullptr;
  info->search_pattern = nullptr;
  if (!CheckDevice(nullptr)) return 0;
  char native[KZWIN32FILEDEVICE_NATIVE_PATH];
  if (!Native(native, pattern, nullptr)) return 0;
  PLATFORM_FILE_SEARCH* search = nullptr;
  PLATFORM_FILE_ENTRY entry;
  int32_t error = 0;
  if (!Attempt(native, [&](const char* p, int32_t* e) {
        search = PlatformFile_FindFirst(p, &entry, e);
        return search != nullptr;
      }, &error)) {
    SetExtendedErrorCode(error);
    SetError(disk_device_local::kGetFileInfo);
    return 0;
  }
  disk_device_local::CountHandle(1);
  info->search_state = reinterpret_cast<uintptr_t>(search);
  info->search_device = this;
  info->search_pattern = pattern;
  File_FillFindEntry(info, entry, GetBlockSize());
  while (info->name[0] == u'.' &&
         (info->name[1] == 0 || (info->name[1] == u'.' && info->name[2] == 0))) {
    if (!GetNextFileInfo(info)) return 0;
  }
  return 1;
}

int KZWIN32FILEDEVICE::GetNextFileInfo(KZFILEINFO* info) {
  PLATFORM_FILE_SEARCH* search = reinterpret_cast<PLATFORM_FILE_SEARCH*>(info->search_state);
  PLATFORM_FILE_ENTRY entry;
  if (!info->search_device || !PlatformFile_FindNext(search, &entry)) {
    EndFileSearch(info);
    return 0;
  }
  File_FillFindEntry(info, entry, GetBlockSize());
  return 1;
}

int KZWIN32FILEDEVICE::EndFileSearch(KZFILEINFO* info) {
  if (info->search_device) {
    PlatformFile_FindClose(reinterpret_cast<PLATFORM_FILE_SEARCH*>(info->search_state));
    disk_device_local::CountHandle(-1);
  }
  info->search_device = nullptr;
  info->search_pattern = nullptr;
  return 1;
}
