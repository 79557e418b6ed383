// The file command thread: file operations that may block (creating,
// reading, writing and closing files, whole-file loads and saves, deletes,
// and the container operations of a save-game device) run here instead of
// on the main thread.
//
// Any thread posts a command; the thread runs commands one at a time in
// posting order from a ring of 64 records. A command with a callback ends
// with a completion: the thread stores the result words, signals the done
// event and waits until the main thread, in its per-frame call-all update
// (File_DeliverFileCommandCompletion), has run the callback and
// acknowledged it. So at most one completion is outstanding, callbacks
// never overlap, and two callbacks never run in the same frame.
//
// The thread does not report failures itself: a callback reads the outcome
// from the handle (mode, error code and text) or from the device's last
// error. A full ring refuses the command (the posting operation answers 0)
// instead of overwriting the commands still waiting.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/thread/thread.h"

class KZFILEDEVICE;
class KZFILEHANDLE;
class KZSAVEGAMEDEVICE;
struct KZFILEINFO;

constexpr int32_t FILE_THREAD_RING_SIZE = 64;
constexpr int32_t FILE_THREAD_PATH_CHARS = 64;  // a text and its terminator
constexpr uint32_t FILE_THREAD_STACK_SIZE = 0x20000;

enum FILE_THREAD_KIND : uint32_t {
  FILE_THREAD_CREATE_FOR_WRITE = 0,
  FILE_THREAD_CLOSE = 1,
  FILE_THREAD_READ = 2,
  FILE_THREAD_WRITE = 3,
  FILE_THREAD_DELETE_FILE = 4,
  FILE_THREAD_SAVE_FILE = 5,
  FILE_THREAD_LOAD_FILE = 6,
  FILE_THREAD_DEVICE_DELETE_FILE = 7,
  FILE_THREAD_DEVICE_CREATE_FOR_WRITE = 8,
  FILE_THREAD_DEVICE_WRITE = 9,
  FILE_THREAD_DEVICE_READ = 10,
  FILE_THREAD_DEVICE_CLOSE = 11,
  FILE_THREAD_LIST_CONTAINERS = 12,
  FILE_THREAD_OPEN_CONTAINER = 13,
  FILE_THREAD_CREATE_CONTAINER = 14,
  FILE_THREAD_CLOSE_CONTAINER = 15,
  FILE_THREAD_DELETE_CONTAINER = 16,
  FILE_THREAD_LAST_KIND = 16,
};

// Callback of the three-argument kinds (0-3, 5, 6, 8-11): (device or null,
// handle or caller word, user word).
using FILE_THREAD_CALLBACK = void (*)(KZFILEDEVICE* device, uintptr_t subject, uintptr_t user);
// Callback of the two-argument kinds: (device for 4 and 7, the operation's
// result for 12-16; user word).
using FILE_THREAD_CALLBACK2 = void (*)(uintptr_t first, uintptr_t user);

// One command, copied into and out of the ring whole. Which operands a
// kind reads is listed at each posting operation.
struct FILE_THREAD_COMMAND {
  uint32_t kind;
  KZFILEHANDLE* handle;
  KZFILEDEVICE* device;
  KZSAVEGAMEDEVICE* save_device;
  void* buffer;
  uint64_t offset;
  uint32_t size;
  uintptr_t caller_word;
  // Container operands: ListContainers (ignored, maximum, -, names only),
  // OpenContainer (owner), CreateContainer (owner, -, ignored),
  // DeleteContainer (ignored).
  uint32_t words[3];
  KZFILEINFO* records;
  char16_t path[FILE_THREAD_PATH_CHARS];
  char16_t second_path[FILE_THREAD_PATH_CHARS];  // carried, never read
  FILE_THREAD_CALLBACK callback;
  FILE_THREAD_CALLBACK2 callback2;
  uintptr_t user;
};

class FILE_THREAD : public KZTHREAD {
 public:
  // Builds the events and the lock and starts the thread (no name,
  // priority 1, 128 KB stack).
  FILE_THREAD();
  // Stops the thread after the command it runs, then closes the events.
  ~FILE_THREAD() override;

  uint32_t Run(uint32_t start_value, uintptr_t user_data) override;

  // Posting, any thread. Each answers 1 when queued, 0 when refused (a
  // full ring; for close, read and write also a null or closed handle).
  int QueueCreateForWrite(KZFILEHANDLE* handle, const char16_t* path, const char16_t* second,
                          FILE_THREAD_CALLBACK callback, uintptr_t user);
  int QueueClose(KZFILEHANDLE* handle, FILE_THREAD_CALLBACK callback, uintptr_t user);
  int QueueRead(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size,
                FILE_THREAD_CALLBACK callback, uintptr_t user);
  int QueueWrite(KZFILEHANDLE* handle, const void* buffer, uint64_t offset, uint32_t size,
                 FILE_THREAD_CALLBACK callback, uintptr_t user);
  int QueueDeleteFile(const char16_t* path, FILE_THREAD_CALLBACK2 callback, uintptr_t user);
  int QueueLoadFile(uintptr_t caller_word, const char16_t* path, void* buffer, uint64_t offset,
                    uint32_t size, FILE_THREAD_CALLBACK callback, uintptr_t user);
  int QueueDeviceCreateForWrite(KZFILEDEVICE* device, KZFILEHANDLE* handle, const char16_t* path,
                                const char16_t* second, FILE_THREAD_CALLBACK callback,
                                uintptr_t user);
  int QueueDeviceWrite(KZFILEHANDLE* handle, const void* buffer, uint64_t offset, uint32_t size,
                       FILE_THREAD_CALLBACK callback, uintptr_t user);
  int QueueDeviceRead(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size,
                      FILE_THREAD_CALLBACK callback, uintptr_t user);
  int QueueDeviceClose(KZFILEHANDLE* handle, FILE_THREAD_CALLBACK callback, uintptr_t user);

  // Copies a filled record into the ring. 0 when the ring already holds 63
  // waiting commands.
  int Enqueue(const FILE_THREAD_COMMAND& command);

  // Main thread, once per frame: runs the outstanding completion, if any.
  void DeliverCompletion();

  // The ring.
  FILE_THREAD_COMMAND ring[FILE_THREAD_RING_SIZE];
  int32_t read_index = 0;
  int32_t write_index = 0;
  UTIL_LOCK ring_lock;
  THREAD_EVENT work_event;  // manual-reset: set while commands wait
  THREAD_EVENT idle_event;  // manual-reset: set when the thread finds the ring empty

  // The completion.
  uint32_t done_kind = 0;
  FILE_THREAD_CALLBACK done_callback = nullptr;
  FILE_THREAD_CALLBACK2 done_callback2 = nullptr;
  uintptr_t done_words[3] = {};
  THREAD_EVENT done_event;  // manual-reset: a completion is ready
  THREAD_EVENT ack_event;   // auto-reset: the main thread ran it

 private:
  int Take(FILE_THREAD_COMMAND* out);
  void Execute(const FILE_THREAD_COMMAND& command);

  std::atomic<int32_t> stop_{0};
};

// The process's file command thread, built and started on first use.
FILE_THREAD* File_GetFileThread();
// Its per-frame poll, a plain call-all callback.
void File_DeliverFileCommandCompletion();
// Adds the poll at the end of the call-all table (the application's
// start-up does this once the call-all table runs). 1 when added.
int File_AddFileCommandPoll();
