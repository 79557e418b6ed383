// The file system: the one global registry of mounted devices. A path
// starts with a device prefix up to and including its first colon
// ("SAVES:Config.cfg"); the prefix is matched by its name hash exactly as
// written, and the device receives the rest. A path without a known prefix
// goes whole to the default device. The file system records only failures
// in its last error ("Invalid Device" or the failing device's text); after a
// success it leaves the previous error in place.
//
// The device list is a ring anchored on a sentinel device; resolution takes
// the first match from the head, so a device registered later hides one of
// the same name registered earlier. Devices are registered on the main
// thread; resolution and file operations run on any thread.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/file/file_device.h"
#include "engine/core/hooks.h"

class KZFILE : public KZLIBRARY::INIT_FUNCTION {
 public:
  // Start-up hook priority: after every other hook (they have 0).
  static constexpr int32_t kInitPriority = -10;

  // Builds the sentinel; registering as a hook is File_RegisterFileSystem's.
  KZFILE();
  ~KZFILE() override;

  // The start-up hook: mounts the game's devices, then the engine's.
  void Init() override;

  int RegisterDevice(KZFILEDEVICE* device);
  int UnregisterDevice(KZFILEDEVICE* device);
  int SetDefaultDevice(KZFILEDEVICE* device);
  KZFILEDEVICE* FindDevice(uint32_t name_hash);
  // Links a device at the tail without the duplicate check (the engine's
  // own devices, and short jobs that mount a device for a moment).
  void LinkDeviceAtTail(KZFILEDEVICE* device);
  int ResolvePath(const char16_t* path, KZFILEDEVICE** device, const char16_t** remaining);
  int IsDeviceReady(uint32_t name_hash);

  int OpenForRead(KZFILEHANDLE* handle, const char16_t* path);
  int CreateForWrite(KZFILEHANDLE* handle, const char16_t* path);
  int SaveFile(const char16_t* path, const void* buffer, uint64_t offset, uint32_t count);
  int LoadFile(const char16_t* path, void* buffer, uint64_t offset, uint32_t count);
  int Rename(const char16_t* old_path, const char16_t* new_path);
  int GetFileInfo(KZFILEINFO* info, const char16_t* path);
  int FindFirstFile(KZFILEINFO* info, const char16_t* pattern);
  int DeleteFile(const char16_t* path);
  int CreateFolder(const char16_t* path);
  int DeleteFolder(const char16_t* path);

  uint32_t GetErrorCode() const { return error_code_.load(std::memory_order_relaxed); }
  const char* GetErrorText() const { return error_text_.load(std::memory_order_relaxed); }
  KZFILEDEVICE* GetDefaultDevice() const { return default_device_.load(std::memory_order_acquire); }
  KZFILEDEVICE* Head() { return sentinel_.next; }
  KZFILEDEVICE* Sentinel() { return &sentinel_; }

  // Written by the application's start-up; not read here.
  uint32_t default_device_hash = 0;

 private:
  void SetError(const char* text);
  void CopyError(KZFILEDEVICE* device);

  KZFILEDEVICE sentinel_;
  std::atomic<KZFILEDEVICE*> default_device_{nullptr};
  std::atomic<uint32_t> error_code_{0};
  std::atomic<const char*> error_text_{nullptr};
};

// The one file system of the process, built on first use.
KZFILE& File_GetFileSystem();
// Registers it as a start-up hook (priority -10); called from the engine's
// one list of static objects, so its place in the start-up order is fixed
// there and not by construction order.
void File_RegisterFileSystem();

// The engine's three devices ("DEBUG:", "TMP:", "DVD:"), for tests and
// diagnostics; built by the start-up hook.
KZFILEDEVICE* File_GetEngineDevice(int index);
