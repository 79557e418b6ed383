#include "engine/file/file_thread.h"

#include "engine/core/hooks.h"
#include "engine/file/file_system.h"
#include "engine/file/game_devices.h"
#include "engine/memory/memory.h"
#include "engine/text/string.h"

namespace file_thread_local {

void ClearCommand(FILE_THREAD_COMMAND* command, uint32_t kind) {
  Util_FillMemory(command, 0, sizeof *command);
  command->kind = kind;
}

void CopyPath(char16_t* field, const char16_t* text) {
  if (text) Util_CopyWideString(field, text, FILE_THREAD_PATH_CHARS);
  else field[0] = 0;
}

int IsOpen(const KZFILEHANDLE* handle) {
  return handle && handle->mode != KZFILEHANDLE_MODE_CLOSED;
}

KZFILEDEVICE* ResolvedDevice(const char16_t* path) {
  KZFILEDEVICE* device = nullptr;
  if (!File_GetFileSystem().ResolvePath(path, &device, nullptr)) return nullptr;
  return device;
}

}  // namespace file_thread_local

FILE_THREAD::FILE_THREAD() {
  ring_lock.Init();
  work_event.Create(0);
  idle_event.Create(0);
  done_event.Create(0);
  ack_event.Create(1);
  Start(nullptr, 0, 0, 1, FILE_THREAD_STACK_SIZE, 0, 0);
}

FILE_THREAD::~FILE_THREAD() {
  stop_.store(1, std::memory_order_release);
  work_event.Signal();
  ack_event.Signal();
  Join();
  Close();
  work_event.Close();
  idle_event.Close();
  done_event.Close();
  ack_event.Close();
  ring_lock.Destroy();
}

// --------------------------------------------------------------- the ring

int FILE_THREAD::Enqueue(const FILE_THREAD_COMMAND& command) {
  UTIL_SCOPED_LOCK hold(ring_lock);
  int32_t next = (write_index + 1) % FILE_THREAD_RING_SIZE;
  // Equal indices mean an empty ring, so one record always stays unused;
  // a 64th waiting command would make the ring look empty and lose all.
  if (next == read_index) return 0;
  ring[write_index] = command;
  write_index = next;
  work_event.Signal();
  idle_event.Reset();
  return 1;
}

int FILE_THREAD::Take(FILE_THREAD_COMMAND* out) {
  for (;;) {
    {
      UTIL_SCOPED_LOCK hold(ring_lock);
      if (stop_.load(std::memory_order_acquire)) return 0;
      if (read_index != write_index) {
        *out = ring[read_index];
        read_index = (read_index + 1) % FILE_THREAD_RING_SIZE;
        if (read_index == write_index) work_event.Reset();
        return 1;
      }
      work_event.Reset();
      idle_event.Signal();
    }
    work_event.Wait(THREAD_EVENT_INFINITE);
  }
}

// ---------------------------------------------------------------- the body

uint32_t FILE_THREAD::Run(uint32_t, uintptr_t) {
  FILE_THREAD_COMMAND command;
  while (Take(&command)) {
    if (command.kind > FILE_THREAD_LAST_KIND) continue;
    Execute(command);
    if (stop_.load(std::memory_order_acquire)) break;
  }
  return 0;
}

void FILE_THREAD::Execute(const FILE_THREAD_COMMAND& c) {
  KZFILE& files = File_GetFileSystem();
  // The three result words of the completion; the two-argument kinds use
  // the first two.
  uintptr_t first = 0, second = 0;
  int two_arguments = 0;
  // A record filled by hand may lack its handle or device; the command is
  // then dropped as a kind out of range is, never run on a null object.
  switch (c.kind) {
    case FILE_THREAD_CREATE_FOR_WRITE:
    case FILE_THREAD_CLOSE:
    case FILE_THREAD_READ:
    case FILE_THREAD_WRITE:
    case FILE_THREAD_DEVICE_CREATE_FOR_WRITE:
    case FILE_THREAD_DEVICE_WRITE:
    case FILE_THREAD_DEVICE_READ:
    case FILE_THREAD_DEVICE_CLOSE:
      if (!c.handle) return;
      break;
    case FILE_THREAD_LIST_CONTAINERS:
    case FILE_THREAD_OPEN_CONTAINER:
    case FILE_THREAD_CREATE_CONTAINER:
    case FILE_THREAD_CLOSE_CONTAINER:
    case FILE_THREAD_DELETE_CONTAINER:
      if (!c.save_device) return;
      break;
    default:
      break;
  }
  switch (c.kind) {
    case FILE_THREAD_CREATE_FOR_WRITE:
      files.CreateForWrite(c.handle, c.path);
      second = reinterpret_cast<uintptr_t>(c.handle);
      break;
    case FILE_THREAD_CLOSE:
      c.handle->Close();
      second = reinterpret_cast<uintptr_t>(c.handle);
      break;
    case FILE_THREAD_READ:
      c.handle->Read(c.buffer, c.offset, c.size);
      second = reinterpret_cast<uintptr_t>(c.handle);
      break;
    case FILE_THREAD_WRITE:
      c.handle->Write(c.buffer, c.offset, c.size);
      second = reinterpret_cast<uintptr_t>(c.handle);
      break;
    case FILE_THREAD_DELETE_FILE:
      files.DeleteFile(c.path);
      first = reinterpret_cast<uintptr_t>(file_thread_local::ResolvedDevice(c.path));
      two_arguments = 1;
      break;
    case FILE_THREAD_SAVE_FILE:
      files.SaveFile(c.path, c.buffer, c.offset, c.size);
      second = c.caller_word;
      break;
    case FILE_THREAD_LOAD_FILE:
      files.LoadFile(c.path, c.buffer, c.offset, c.size);
      first = reinterpret_cast<uintptr_t>(file_thread_local::ResolvedDevice(c.path));
      second = c.caller_word;
      break;
    case FILE_THREAD_DEVICE_DELETE_FILE:
      if (c.device) c.device->DeleteFile(c.path);
      first = reinterpret_cast<uintptr_t>(c.device);
      two_arguments = 1;
      break;
    case FILE_THREAD_DEVICE_CREATE_FOR_WRITE:
      if (c.device) c.device->CreateForWrite(c.handle, c.path);
      first = reinterpret_cast<uintptr_t>(c.device);
      second = reinterpret_cast<uintptr_t>(c.handle);
      break;
    case FILE_THREAD_DEVICE_WRITE:
      first = reinterpret_cast<uintptr_t>(c.handle->device);
      c.handle->Write(c.buffer, c.offset, c.size);
      second = reinterpret_cast<uintptr_t>(c.handle);
      break;
    case FILE_THREAD_DEVICE_READ:
      first = reinterpret_cast<uintptr_t>(c.handle->device);
      c.handle->Read(c.buffer, c.offset, c.size);
      second = reinterpret_cast<uintptr_t>(c.handle);
      break;
    case FILE_THREAD_DEVICE_CLOSE:
      // The device before the close clears it from the handle.
      first = reinterpret_cast<uintptr_t>(c.handle->device);
      c.handle->Close();
      second = reinterpret_cast<uintptr_t>(c.handle);
      break;
    case FILE_THREAD_LIST_CONTAINERS:
      first = static_cast<uintptr_t>(c.save_device->ListContainers(
          c.words[0], static_cast<int32_t>(c.words[1]), c.records, static_cast<int>(c.words[2])));
      two_arguments = 1;
      break;
    case FILE_THREAD_OPEN_CONTAINER:
      first = static_cast<uintptr_t>(
          c.save_device->OpenContainer(static_cast<int32_t>(c.words[0]), c.path));
      two_arguments = 1;
      break;
    case FILE_THREAD_CREATE_CONTAINER:
      first = static_cast<uintptr_t>(c.save_device->CreateContainer(
          static_cast<int32_t>(c.words[0]), c.path, c.words[2]));
      two_arguments = 1;
      break;
    case FILE_THREAD_CLOSE_CONTAINER:
      first = static_cast<uintptr_t>(c.save_device->CloseContainer());
      two_arguments = 1;
      break;
    case FILE_THREAD_DELETE_CONTAINER:
      first = static_cast<uintptr_t>(c.save_device->DeleteContainer(c.words[0], c.path));
      two_arguments = 1;
      break;
    default:
      return;
  }
  if (two_arguments ? !c.callback2 : !c.callback) return;
  done_kind = c.kind;
  done_callback = two_arguments ? nullptr : c.callback;
  done_callback2 = two_arguments ? c.callback2 : nullptr;
  done_words[0] = first;
  done_words[1] = two_arguments ? c.user : second;
  done_words[2] = c.user;
  done_event.Signal();
  ack_event.Wait(THREAD_EVENT_INFINITE);
}

void FILE_THREAD::DeliverCompletion() {
  if (!done_event.IsSignalled()) return;
  if (done_callback2) done_callback2(done_words[0], done_words[1]);
  else if (done_callback)
    done_callback(reinterpret_cast<KZFILEDEVICE*>(done_words[0]), done_words[1], done_words[2]);
  done_event.Reset();
  ack_event.Signal();
}

// ----------------------------------------------------------------- posting

int FILE_THREAD::QueueCreateForWrite(KZFILEHANDLE* handle, const char16_t* path,
                                     const char16_t* second, FILE_THREAD_CALLBACK callback,
                                     uintptr_t user) {
  FILE_THREAD_COMMAND c;
  file_thread_local::ClearCommand(&c, FILE_THREAD_CREATE_FOR_WRITE);
  c.handle = handle;
  file_thread_local::CopyPath(c.path, path);
  file_thread_local::CopyPath(c.second_path, second);
  c.callback = callback;
  c.user = user;
  return Enqueue(c);
}

int FILE_THREAD::QueueClose(KZFILEHANDLE* handle, FILE_THREAD_CALLBACK callback, uintptr_t user) {
  if (!file_thread_local::IsOpen(handle)) return 0;
  FILE_THREAD_COMMAND c;
  file_thread_local::ClearCommand(&c, FILE_THREAD_CLOSE);
  c.handle = handle;
  c.callback = callback;
  c.user = user;
  return Enqueue(c);
}

namespace file_thread_local {

void FillTransfer(FILE_THREAD_COMMAND* c, uint32_t kind, KZFILEHANDLE* handle, const void* buffer,
                  uint64_t offset, uint32_t size, FILE_THREAD_CALLBACK callback, uintptr_t user) {
  ClearCommand(c, kind);
  c->handle = handle;
  c->buffer = const_cast<void*>(buffer);
  c->offset = offset;
  c->size = size;
  c->callback = callback;
  c->user = user;
}

}  // namespace file_thread_local

int FILE_THREAD::QueueRead(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size,
                           FILE_THREAD_CALLBACK callback, uintptr_t user) {
  if (!file_thread_local::IsOpen(handle)) return 0;
  FILE_THREAD_COMMAND c;
  file_thread_local::FillTransfer(&c, FILE_THREAD_READ, handle, buffer, offset, size, callback, user);
  return Enqueue(c);
}

int FILE_THREAD::QueueWrite(KZFILEHANDLE* handle, const void* buffer, uint64_t offset,
                            uint32_t size, FILE_THREAD_CALLBACK callback, uintptr_t user) {
  if (!file_thread_local::IsOpen(handle)) return 0;
  FILE_THREAD_COMMAND c;
  file_thread_local::FillTransfer(&c, FILE_THREAD_WRITE, handle, buffer, offset, size, callback,
                                  user);
  return Enqueue(c);
}

int FILE_THREAD::QueueDeleteFile(const char16_t* path, FILE_THREAD_CALLBACK2 callback,
                                 uintptr_t user) {
  FILE_THREAD_COMMAND c;
  file_thread_local::ClearCommand(&c, FILE_THREAD_DELETE_FILE);
  file_thread_local::CopyPath(c.path, path);
  c.callback2 = callback;
  c.user = user;
  return Enqueue(c);
}

int FILE_THREAD::QueueLoadFile(uintptr_t caller_word, const char16_t* path, void* buffer,
                               uint64_t offset, uint32_t size, FILE_THREAD_CALLBACK callback,
                               uintptr_t user) {
  FILE_THREAD_COMMAND c;
  file_thread_local::ClearCommand(&c, FILE_THREAD_LOAD_FILE);
  c.caller_word = caller_word;
  file_thread_local::CopyPath(c.path, path);
  c.buffer = buffer;
  c.offset = offset;
  c.size = size;
  c.callback = callback;
  c.user = user;
  return Enqueue(c);
}

int FILE_THREAD::QueueDeviceCreateForWrite(KZFILEDEVICE* device, KZFILEHANDLE* handle,
                                           const char16_t* path, const char16_t* second,
                                           FILE_THREAD_CALLBACK callback, uintptr_t user) {
  FILE_THREAD_COMMAND c;
  file_thread_local::ClearCommand(&c, FILE_THREAD_DEVICE_CREATE_FOR_WRITE);
  c.device = device;
  c.handle = handle;
  file_thread_local::CopyPath(c.path, path);
  file_thread_local::CopyPath(c.second_path, second);
  c.callback = callback;
  c.user = user;
  return Enqueue(c);
}

int FILE_THREAD::QueueDeviceWrite(KZFILEHANDLE* handle, const void* buffer, uint64_t offset,
                                  uint32_t size, FILE_THREAD_CALLBACK callback, uintptr_t user) {
  if (!handle) return 0;
  FILE_THREAD_COMMAND c;
  file_thread_local::FillTransfer(&c, FILE_THREAD_DEVICE_WRITE, handle, buffer, offset, size,
                                  callback, user);
  return Enqueue(c);
}

int FILE_THREAD::QueueDeviceRead(KZFILEHANDLE* handle, void* buffer, uint64_t offset,
                                 uint32_t size, FILE_THREAD_CALLBACK callback, uintptr_t user) {
  if (!handle) return 0;
  FILE_THREAD_COMMAND c;
  file_thread_local::FillTransfer(&c, FILE_THREAD_DEVICE_READ, handle, buffer, offset, size,
                                  callback, user);
  return Enqueue(c);
}

int FILE_THREAD::QueueDeviceClose(KZFILEHANDLE* handle, FILE_THREAD_CALLBACK callback,
                                  uintptr_t user) {
  if (!handle) return 0;
  FILE_THREAD_COMMAND c;
  file_thread_local::ClearCommand(&c, FILE_THREAD_DEVICE_CLOSE);
  c.handle = handle;
  c.callback = callback;
  c.user = user;
  return Enqueue(c);
}

// ------------------------------------------------------ the process's one

FILE_THREAD* File_GetFileThread() {
  static FILE_THREAD thread;
  return &thread;
}

void File_DeliverFileCommandCompletion() { File_GetFileThread()->DeliverCompletion(); }

int File_AddFileCommandPoll() {
  return Util_AddCallAllFunction(&File_DeliverFileCommandCompletion, 1);
}
