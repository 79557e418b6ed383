/*
 * Sends each path operation to the device that owns the path, and carries operations on an open
 * handle straight to the device that opened it. Devices hang in a circular list around sentinel_;
 * ResolvePath hashes a path's prefix, finds the device in that list, or falls back to the default
 * device. Init fills the list and must run before prefixes or the default resolve to the engine's
 * devices. A device's failure is copied up to the file system or the handle, so the caller finds
 * the reason where it made the call.
 */
#include "engine/file/file_system.h"

#include "engine/file/disk_device.h"
#include "engine/file/file_local.h"
#include "engine/file/game_devices.h"

namespace file_system_local {

const char* const kInvalidDevice = "Invalid Device";

// The engine's own devices, in mounting order; built once by the hook and
// destroyed at exit.
struct ENGINE_DEVICES {
  KZWIN32FILEDEVICE devices[3];
};

// Parallel to ENGINE_DEVICES::devices: Init mounts device i under hash i, so both arrays must
// change together. The hashed text includes the colon, because ResolvePath hashes the prefix with
// it.
constexpr uint32_t kEngineDeviceHashes[3] = {
    0x9746427D,  // "DEBUG:"
    0x61DEDD9C,  // "TMP:"
    0x0F1A11C7,  // "DVD:"
};

// Built on the first call, so use from another file's static initialisation is not at the mercy of
// initialisation order.
ENGINE_DEVICES& EngineDevices() {
  static ENGINE_DEVICES devices;
  return devices;
}

}  // namespace file_system_local

KZFILE& File_GetFileSystem() {
  static KZFILE file_system;
  return file_system;
}

void File_RegisterFileSystem() {
  KZLIBRARY::RegisterInitFunction(&File_GetFileSystem(), KZFILE::kInitPriority);
}

// The index is the mounting order, 0 to 2; anything else gives null.
KZFILEDEVICE* File_GetEngineDevice(int index) {
  if (index < 0 || index >= 3) return nullptr;
  return &file_system_local::EngineDevices().devices[index];
}

KZFILE::KZFILE() = default;

// Devices are owned elsewhere, so they are only unlinked, not deleted. Each Unlink moves
// sentinel_.next on, which ends the loop and leaves no device pointing at the dead sentinel.
KZFILE::~KZFILE() {
  while (sentinel_.next != &sentinel_) sentinel_.next->Unlink();
  default_device_.store(nullptr);
  error_code_.store(0);
  error_text_.store(nullptr);
}

// Only the pointer is kept, so the text must outlive the file system's use of it, as a literal
// does.
void KZFILE::SetError(const char* text) {
  error_text_.store(text, std::memory_order_relaxed);
  error_code_.store(file_local::HashText(text), std::memory_order_relaxed);
}

void KZFILE::CopyError(KZFILEDEVICE* device) {
  error_text_.store(device->GetErrorText(), std::memory_order_relaxed);
  error_code_.store(device->GetErrorCode(), std::memory_order_relaxed);
}

// The game's devices are mounted first and the engine's are added behind them. FindDevice takes
// the first match from the head, so an earlier device with the same hash would win.
void KZFILE::Init() {
  error_code_.store(0);
  error_text_.store(nullptr);
  default_device_.store(nullptr);
  Main_MountGameDevices(this);
  for (int i = 0; i < 3; ++i) {
    KZWIN32FILEDEVICE& device = file_system_local::EngineDevices().devices[i];
    KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC,
                                   file_system_local::kEngineDeviceHashes[i], nullptr, ""};
    device.Mount(&record);
    device.Unlink();  // a second start-up (tests) must not tear the first list
    LinkDeviceAtTail(&device);
    // Each pass replaces the default, so the last device, "DVD:", ends up as the default, over any
    // that was set while the game's devices were mounted.
    SetDefaultDevice(&device);
  }
}

// Makes no duplicate check and expects an unlinked device. The old tail is reached through
// sentinel_.prev, so that field must be overwritten last. An empty list needs no special case,
// since the sentinel is then its own tail.
void KZFILE::LinkDeviceAtTail(KZFILEDEVICE* device) {
  device->next = &sentinel_;
  device->prev = sentinel_.prev;
  sentinel_.prev->next = device;
  sentinel_.prev = device;
}

// Adds at the head. The name hash must already be set, as it is the key compared here; registering
// the same device twice fails on its own hash.
int KZFILE::RegisterDevice(KZFILEDEVICE* device) {
  uint32_t hash = device->GetNameHash();
  for (KZFILEDEVICE* d = sentinel_.next; d != &sentinel_; d = d->next) {
    if (d->GetNameHash() == hash) {
      SetError("Device already registered");
      return 0;
    }
  }
  // An unlinked device points at itself, so any other link means it sits in some other list, which
  // inserting it here would corrupt.
  if (device->next != device) {
    SetError("Device already registered with some other module");
    return 0;
  }
  device->prev = &sentinel_;
  device->next = sentinel_.next;
  sentinel_.next->prev = device;
  sentinel_.next = device;
  return 1;
}

int KZFILE::UnregisterDevice(KZFILEDEVICE* device) {
  device->Unlink();
  return 1;
}

// The release order lets a thread that acquires the pointer also see the device's earlier setup.
// With null, paths without a known prefix fail to resolve.
int KZFILE::SetDefaultDevice(KZFILEDEVICE* device) {
  default_device_.store(device, std::memory_order_release);
  return 1;
}

KZFILEDEVICE* KZFILE::FindDevice(uint32_t name_hash) {
  for (KZFILEDEVICE* d = sentinel_.next; d != &sentinel_; d = d->next)
    if (d->GetNameHash() == name_hash) return d;
  return nullptr;
}

// "TMP:a/b.txt" has its colon at 3, so the four characters "TMP:" are hashed and the device gets
// "a/b.txt". A path with no colon, a leading colon or an unknown prefix goes whole, prefix
// included, to the default device. Answers 0, with *device null, only when there is no default
// either.
int KZFILE::ResolvePath(const char16_t* path, KZFILEDEVICE** device, const char16_t** remaining) {
  if (remaining) *remaining = path;
  int32_t colon = -1;
  for (int32_t i = 0; path && path[i]; ++i) {
    if (path[i] == u':') {
      colon = i;
      break;
    }
  }
  if (colon > 0) {
    uint32_t hash = file_local::HashWide(path, colon + 1);
    KZFILEDEVICE* found = FindDevice(hash);
    if (found) {
      *device = found;
      if (remaining) *remaining = path + colon + 1;
      return 1;
    }
  }
  *device = GetDefaultDevice();
  return *device != nullptr;
}

// The hash is that of the prefix with its colon. A device's answer of 0 is passed on without
// copying its error.
int KZFILE::IsDeviceReady(uint32_t name_hash) {
  KZFILEDEVICE* device = FindDevice(name_hash);
  if (!device) {
    SetError(file_system_local::kInvalidDevice);
    return 0;
  }
  return device->IsDevicePresent();
}

// Forms the whole body of a routed operation: it needs a parameter named path, and the call's
// arguments may use rest, which it declares. Success leaves the file system's error untouched, so
// that error describes the last failure, not the last call.
#define KZFILE_ROUTE(call)                                   \
  KZFILEDEVICE* device = nullptr;                            \
  const char16_t* rest = nullptr;                            \
  if (!ResolvePath(path, &device, &rest)) {                  \
    SetError(file_system_local::kInvalidDevice);             \
    return 0;                                                \
  }                                                          \
  if (device->call) return 1;                                \
  CopyError(device);                                         \
  return 0;

int KZFILE::OpenForRead(KZFILEHANDLE* handle, const char16_t* path) {
  KZFILE_ROUTE(OpenForRead(handle, rest));
}
int KZFILE::CreateForWrite(KZFILEHANDLE* handle, const char16_t* path) {
  KZFILE_ROUTE(CreateForWrite(handle, rest));
}
int KZFILE::SaveFile(const char16_t* path, const void* buffer, uint64_t offset, uint32_t count) {
  KZFILE_ROUTE(SaveFile(rest, buffer, offset, count));
}
int KZFILE::LoadFile(const char16_t* path, void* buffer, uint64_t offset, uint32_t count) {
  KZFILE_ROUTE(LoadFile(rest, buffer, offset, count));
}
int KZFILE::GetFileInfo(KZFILEINFO* info, const char16_t* path) {
  KZFILE_ROUTE(GetFileInfo(info, rest));
}
// Only the first entry is routed; the search then goes on through the info record, which remembers
// its device.
int KZFILE::FindFirstFile(KZFILEINFO* info, const char16_t* path) {
  KZFILE_ROUTE(GetFirstFileInfo(info, rest));
}
int KZFILE::DeleteFile(const char16_t* path) { KZFILE_ROUTE(DeleteFile(rest)); }
int KZFILE::CreateFolder(const char16_t* path) { KZFILE_ROUTE(CreateFolder(rest)); }
int KZFILE::DeleteFolder(const char16_t* path) { KZFILE_ROUTE(DeleteFolder(rest)); }

#undef KZFILE_ROUTE

int KZFILE::Rename(const char16_t* old_path, const char16_t* new_path) {
  KZFILEDEVICE* old_device = nullptr;
  KZFILEDEVICE* new_device = nullptr;
  const char16_t* old_rest = nullptr;
  const char16_t* new_rest = nullptr;
  int old_ok = ResolvePath(old_path, &old_device, &old_rest);
  int new_ok = ResolvePath(new_path, &new_device, &new_rest);
  if (!old_ok || !new_ok) {
    SetError(file_system_local::kInvalidDevice);
    return 0;
  }
  // Devices are compared after resolving, not prefixes: with "DVD:" as default, renaming "DVD:a"
  // to "b" stays on one device and is allowed.
  if (old_device != new_device) {
    SetError("Rename cannot operate across devices");
    return 0;
  }
  if (old_device->Rename(old_rest, new_rest)) return 1;
  CopyError(old_device);
  return 0;
}

// -------------------------------------------------------------- KZFILEHANDLE

int KZFILEHANDLE::Close() {
  if (mode == KZFILEHANDLE_MODE_CLOSED) return 0;
  SetError("SUCCESS");
  KZFILEDEVICE* d = device;
  // Mode and device are cleared only after the device answers 1, so the device still sees an open
  // handle while closing. On failure the handle stays open and Close can be called again.
  if (d && d->Close(this) == 1) {
    device = nullptr;
    mode = KZFILEHANDLE_MODE_CLOSED;
    return 1;
  }
  if (d) TakeDeviceError(d, 0);
  return 0;
}

// Devices write a transfer's outcome into the handle itself, so another
// thread's failure on the same device never lands here. Only a failure that
// a device reported on itself alone is copied from the device.
void KZFILEHANDLE::TakeDeviceError(KZFILEDEVICE* d, int result) {
  // Works only because callers set "SUCCESS" before calling the device: a code still at that hash
  // means the device wrote nothing into the handle. The extended error is not copied.
  if (!result && error_code == KZFILE_SUCCESS_HASH) {
    error_text = d->GetErrorText();
    error_code = d->GetErrorCode();
  }
}

void KZFILEHANDLE::SetError(const char* text) {
  error_text = text;
  error_code = file_local::HashText(text);
}

int KZFILEHANDLE::Read(void* buffer, uint64_t offset, uint32_t count) {
  // Closed, write and append handles are all refused with this same text.
  if (mode != KZFILEHANDLE_MODE_READ || !device) {
    SetError("ATTEMPT_TO_READ_FROM_WRITE_MODE_HANDLE");
    return 0;
  }
  SetError("SUCCESS");
  KZFILEDEVICE* d = device;
  int result = d->Read(this, buffer, offset, count);
  TakeDeviceError(d, result);
  return result;
}

int KZFILEHANDLE::ReadAndDecompress(void* output, uint64_t offset, uint32_t stored_count,
                                    uint32_t output_capacity, void* work, uint32_t work_size) {
  if (mode != KZFILEHANDLE_MODE_READ || !device) {
    SetError("ATTEMPT_TO_READ_FROM_WRITE_MODE_HANDLE");
    return 0;
  }
  KZFILEDEVICE* d = device;
  SetError("SUCCESS");
  int result = d->ReadAndDecompress(this, output, offset, stored_count, output_capacity, work,
                                    work_size);
  TakeDeviceError(d, result);
  return result;
}

int KZFILEHANDLE::Write(const void* buffer, uint64_t offset, uint32_t count) {
  // Tested before the closed case so that a read handle gets its own text; write and append
  // handles both pass.
  if (mode == KZFILEHANDLE_MODE_READ) {
    SetError("ATTEMPT_TO_WRITE_FROM_READ_MODE_HANDLE");
    return 0;
  }
  if (mode == KZFILEHANDLE_MODE_CLOSED || !device) {
    // No device to ask; the device's own text for a closed handle.
    SetError("KZFILEDEVICE::Write failed because the supplied handle was NOT open");
    return 0;
  }
  SetError("SUCCESS");
  KZFILEDEVICE* d = device;
  int result = d->Write(this, buffer, offset, count);
  TakeDeviceError(d, result);
  return result;
}
