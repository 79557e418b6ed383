#include "frontend/pages/kestrix_load.h"

#include "engine/file/file_handle.h"
#include "engine/file/file_system.h"

uint32_t KESTRIXZQMENU_THREADLOAD::Run(uint32_t, uintptr_t user_data) {
  auto* request = reinterpret_cast<KESTRIX_LOAD_REQUEST*>(user_data);
  if (!request) return 0;
  KZFILEHANDLE handle;
  int read = 0;
  if (File_GetFileSystem().OpenForRead(&handle, KESTRIX_CONTENT_FILE)) {
    read = request->buffer && handle.Read(request->buffer, 0, request->size);
    read = handle.Close() && read;
  }
  request->result = read ? 1 : 0;
  request->busy.store(0, std::memory_order_release);
  return 0;
}

KESTRIXZQMENU_THREADLOAD& FrontEnd_GetKestrixLoadThread() {
  static KESTRIXZQMENU_THREADLOAD thread;
  return thread;
}
