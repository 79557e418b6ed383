/*
 * Puts a list of in-memory files in front of the pass-through target. An open that matches a
 * listed name claims the single open slot, and Read and Close recognise that handle by its
 * address; what is not claimed goes to the target. The list, the handle and the open file are
 * guarded by lock_, which is released before the target is called.
 */
#include "engine/file/loader_memory_device.h"

#include "engine/file/file_handle.h"
#include "engine/text/string.h"

MEMORYFILEDEVICE::MEMORYFILEDEVICE() { lock_.Init(); }

MEMORYFILEDEVICE::~MEMORYFILEDEVICE() { lock_.Destroy(); }

// Takes no lock itself; the caller must hold it. AddFile puts new files in front, so of two equal
// names the one added later is found.
MEMORYFILEDEVICE::MEMORY_FILE* MEMORYFILEDEVICE::Find(const char16_t* path) {
  for (MEMORY_FILE* f = files_; f; f = f->next)
    if (f->name && Util_WideStringsEqual(f->name, path)) return f;
  return nullptr;
}

int MEMORYFILEDEVICE::OpenForRead(KZFILEHANDLE* handle, const char16_t* path) {
  if (path) {
    MEMORY_FILE* found = nullptr;
    {
      UTIL_SCOPED_LOCK hold(lock_);
      if (!open_handle_) found = Find(path);
      if (found && handle->mode == KZFILEHANDLE_MODE_CLOSED) {
        handle->device = this;
        handle->mode = KZFILEHANDLE_MODE_READ;
        handle->position = 0;
        // A memory file does not tell its size, so this starts at 0 and Read raises it to the
        // furthest position reached.
        handle->size = 0;
        handle->flags = 0;
        handle->SetError("SUCCESS");
        open_handle_ = handle;
        open_file_ = found;
        return 1;
      }
    }
    // Reached when the name matched but the handle was in use; the target is not tried.
    if (found) {
      SetError("PRELOADERDEVICE::OpenForRead failed because the supplied handle was already open");
      return 0;
    }
  }
  return KZPASSTHROUGHFILEDEVICE::OpenForRead(handle, path);
}

int MEMORYFILEDEVICE::Close(KZFILEHANDLE* handle) {
  {
    UTIL_SCOPED_LOCK hold(lock_);
    if (handle && handle == open_handle_) {
      open_handle_ = nullptr;
      open_file_ = nullptr;
      handle->device = nullptr;
      handle->mode = KZFILEHANDLE_MODE_CLOSED;
      handle->flags = 0;
      handle->SetError("SUCCESS");
      return 1;
    }
  }
  return KZPASSTHROUGHFILEDEVICE::Close(handle);
}

int MEMORYFILEDEVICE::Read(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) {
  {
    UTIL_SCOPED_LOCK hold(lock_);
    if (handle && handle == open_handle_) {
      if (!open_file_->CopyOut(buffer, offset, count)) return 0;
      handle->position += count;
      if (handle->position > handle->size) handle->size = handle->position;
      return 1;
    }
  }
  return KZPASSTHROUGHFILEDEVICE::Read(handle, buffer, offset, count);
}

void MEMORYFILEDEVICE::AddFile(MEMORY_FILE* file) {
  UTIL_SCOPED_LOCK hold(lock_);
  file->next = files_;
  files_ = file;
}

void MEMORYFILEDEVICE::RemoveFile(MEMORY_FILE* file) {
  UTIL_SCOPED_LOCK hold(lock_);
  // at points to the link itself, so the first file is unlinked like the others. A file that is
  // not listed changes nothing.
  for (MEMORY_FILE** at = &files_; *at; at = &(*at)->next) {
    if (*at != file) continue;
    *at = file->next;
    file->next = nullptr;
    break;
  }
}

void MEMORYFILEDEVICE::Reset() {
  UTIL_SCOPED_LOCK hold(lock_);
  files_ = nullptr;
  open_handle_ = nullptr;
  open_file_ = nullptr;
}
