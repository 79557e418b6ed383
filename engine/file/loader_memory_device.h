// The game loader's file device: a pass-through device in front of the
// default device that can serve files held in memory. Each memory file has
// a wide name (matched exactly, case kept) and a way to copy its bytes out.
// At most one handle is open on the device at a time; every other request,
// and every open while one is served, goes to the target device.
//
// The list and the open file are kept under the device's lock, since file
// requests reach it from the loading service's thread as well as the main
// thread. The device neither owns nor frees the memory files.
#pragma once
#include <cstdint>

#include "engine/file/passthrough_device.h"
#include "engine/thread/thread.h"

constexpr uint32_t MEMORYFILEDEVICE_NAME_HASH = 0xb925c138;

class MEMORYFILEDEVICE : public KZPASSTHROUGHFILEDEVICE {
 public:
  class MEMORY_FILE {
   public:
    virtual ~MEMORY_FILE() = default;
    // Copies size bytes from position; 0 when they are not all there.
    virtual int CopyOut(void* buffer, uint64_t position, uint32_t size) = 0;
    const char16_t* name = nullptr;
    MEMORY_FILE* next = nullptr;
  };

  MEMORYFILEDEVICE();
  ~MEMORYFILEDEVICE() override;

  using KZPASSTHROUGHFILEDEVICE::OpenForRead;
  int OpenForRead(KZFILEHANDLE* handle, const char16_t* path) override;
  int Close(KZFILEHANDLE* handle) override;
  int Read(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) override;

  void AddFile(MEMORY_FILE* file);
  void RemoveFile(MEMORY_FILE* file);
  // Forgets the list and the open file (the device is being set up again).
  void Reset();

  KZFILEHANDLE* OpenHandle() const { return open_handle_; }

 private:
  MEMORY_FILE* Find(const char16_t* path);

  UTIL_LOCK lock_;
  MEMORY_FILE* files_ = nullptr;
  KZFILEHANDLE* open_handle_ = nullptr;
  MEMORY_FILE* open_file_ = nullptr;
};
