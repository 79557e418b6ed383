// The preloader device: a pass-through device that serves files the game
// loader has already read into memory. The loader owns the preload table
// (entries filled from another thread, each under its own lock) and sets
// the table, the target device and the release switch.
//
// At most one handle is served from memory at a time: an open whose path
// (or an entry's alternative name) matches an entry from the current one
// onward binds the handle to this device when the entry is ready and has
// not failed; any other open, a second preloaded file while one is served,
// and names on the never-served list go to the target. With the release
// switch set, the bytes of entries that the loader has gone past are freed
// as it goes (through each entry's heap). A served handle's size is the
// entry's size from the open on.
#pragma once
#include <cstdint>

#include "engine/file/passthrough_device.h"
#include "engine/thread/thread.h"

class KZHEAPINTERFACE;

struct PRELOADER_ENTRY {
  int32_t failed;  // written under the lock by the filling thread
  int32_t ready;
  void* data;
  uint32_t size;
  const char16_t* path;
  const char16_t* alternative_name;  // or null
  KZHEAPINTERFACE* heap;             // owns data
  UTIL_LOCK* lock;
};

struct PRELOADER_TABLE {
  int32_t count;
  PRELOADER_ENTRY* entries;
  int32_t never_served_count;
  const char16_t* const* never_served;
};

class PRELOADER_DEVICE : public KZPASSTHROUGHFILEDEVICE {
 public:
  PRELOADER_DEVICE() = default;
  ~PRELOADER_DEVICE() override;

  using KZPASSTHROUGHFILEDEVICE::GetFileInfo;
  using KZPASSTHROUGHFILEDEVICE::OpenForRead;

  int OpenForRead(KZFILEHANDLE* handle, const char16_t* path) override;
  int GetFileInfo(KZFILEINFO* info, const char16_t* path) override;
  int Close(KZFILEHANDLE* handle) override;
  int Read(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) override;

  // Set by the game loader; a new table starts at its first entry.
  void SetPreloadTable(PRELOADER_TABLE* table);
  void SetReleaseAsYouGo(int release) { release_ = release; }

  KZFILEHANDLE* ServedHandle() const { return served_; }
  int32_t CurrentIndex() const { return current_; }

 private:
  void ReleaseEntry(PRELOADER_ENTRY* entry);

  PRELOADER_TABLE* table_ = nullptr;
  KZFILEHANDLE* served_ = nullptr;
  int32_t current_ = 0;
  int32_t release_ = 0;
};
