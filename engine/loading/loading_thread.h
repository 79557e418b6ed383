// The loading service: the one way modules load and unload packages. It is
// not a thread of its own but a static object and start-up hook that owns
// the system's context manager, 256 request slots and one 512 KB work
// buffer, bound to the engine's global request thread
// ("KZGlobalAsyncThread"). Loads run there one at a time, sharing the work
// buffer; posting, completion, scene registration, callbacks and unloading
// run on the main thread.
//
// A load operation answers 1 when the request was posted and 0 when it was
// refused (no free slot, an unbound manager, a context already linked or
// already loading); the load's own result arrives through the caller's
// callback (success, user value) during the update pass, after the context
// has been linked (at the front of the registry's list, or under its parent)
// and the UI scenes it holds have been registered.
#pragma once
#include <cstdint>

#include "engine/core/hooks.h"
#include "engine/resource/context_manager.h"

class KZASYNCCONTEXT;
class KZCONTEXTSET;

constexpr int32_t LOADING_THREAD_SLOTS = 256;
constexpr uint32_t LOADING_THREAD_WORK_SIZE = 0x80000;

using LOADING_THREAD_CALLBACK = int (*)(int success, uintptr_t user);

class LOADING_THREAD : public KZLIBRARY::INIT_FUNCTION {
 public:
  LOADING_THREAD();
  ~LOADING_THREAD() override;

  // Binds the manager to the global request thread and the work buffer.
  void Init() override;

  int LoadStaticContext(KZRESOURCECONTEXT* context, uint32_t name_hash, const char16_t* path,
                        KZRESOURCECONTEXT* parent, KZRESOURCEHANDLER* own_handlers,
                        KZRESOURCEALLOCATOR* own_allocators, LOADING_THREAD_CALLBACK callback,
                        uintptr_t user, uint32_t min_level, uint32_t file_hash, uint32_t line);
  int LoadContextSet(KZCONTEXTSET* set, uint32_t name_hash, const char16_t* path,
                     KZRESOURCECONTEXT* parent, KZRESOURCEHANDLER* own_handlers,
                     KZRESOURCEALLOCATOR* own_allocators, LOADING_THREAD_CALLBACK callback,
                     uintptr_t user, uint32_t min_level, uint32_t file_hash, uint32_t line);
  int LoadAsyncContext(KZASYNCCONTEXT* context, uint32_t name_hash, const char16_t* path,
                       int32_t slot_count, KZASYNCTHREAD* thread, KZRESOURCECONTEXT* parent,
                       KZRESOURCEHANDLER* own_handlers, KZRESOURCEALLOCATOR* own_allocators,
                       LOADING_THREAD_CALLBACK callback, uintptr_t user, uint32_t min_level,
                       uint32_t file_hash, uint32_t line);
  int SelectContextSetMember(KZCONTEXTSET* set, uint32_t key, KZRESOURCECONTEXT* member,
                             LOADING_THREAD_CALLBACK callback, uintptr_t user, uint32_t min_level,
                             uint32_t file_hash, uint32_t line);
  int UnloadContext(KZRESOURCECONTEXT* context, LOADING_THREAD_CALLBACK callback, uintptr_t user);
  int UnloadContextByHash(uint32_t name_hash, LOADING_THREAD_CALLBACK callback, uintptr_t user);
  int IsIdle();
  void WaitForAll();

  int32_t unload_done = 0;
  KZCONTEXTMANAGER::ASYNCTHREADREQUEST slots[LOADING_THREAD_SLOTS];
  KZCONTEXTMANAGER manager;
  alignas(64) uint8_t work[LOADING_THREAD_WORK_SIZE];  // allocated once, with the service
  int32_t slot_count = 0;
  KZCONTEXTMANAGER::ASYNCTHREADREQUEST* slot_array = nullptr;

 private:
  KZCONTEXTMANAGER::ASYNCTHREADREQUEST* TakeSlot();
};

LOADING_THREAD& Loading_GetService();
// A load that failed on the request thread is told to the report the shell
// hands in (main thread, during the update pass): the package's path and 1
// when its file cannot be opened at all, 0 when it opened but was refused.
// Each path is told once a run, however often it is asked for again.
using LOADING_FAILURE_REPORT = void (*)(const char16_t* path, int missing);
void Loading_SetFailureReport(LOADING_FAILURE_REPORT report);
// The same report for a file a module reads by itself (a package's item that
// names a file of its own beside it): missing or refused.
void Loading_ReportFailedFile(const char16_t* path);
// The registration slot's function: links the start-up hook.
void Loading_RegisterService();
