// The context manager: loads of contexts and member switches of context
// sets run as requests on a request thread and complete on the main thread,
// where the loaded context is linked into the registry's list or under its
// parent and the caller's callbacks run. The caller owns the request slots.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/resource/context_set.h"
#include "engine/resource/load_request.h"
#include "engine/thread/async_thread.h"

class KZRESOURCE_GLOBAL;
class KZCONTEXTMANAGER;

constexpr uint32_t KZCONTEXTMANAGER_PATH_CHARACTERS = 256;  // with the terminator

enum : int32_t {
  KZCONTEXTREQUEST_LOAD = 0,
  KZCONTEXTREQUEST_SELECT_MEMBER = 1,
  KZCONTEXTREQUEST_STATE_QUEUED = 0,
  KZCONTEXTREQUEST_STATE_SUCCEEDED = 1,
  KZCONTEXTREQUEST_STATE_FAILED = 2,
  KZCONTEXTREQUEST_STATE_FREE = 3,
};

struct KZCONTEXTREQUEST_LINK {
  KZCONTEXTREQUEST_LINK* prev = this;
  KZCONTEXTREQUEST_LINK* next = this;
  void* owner = nullptr;  // the request slot; null for the list head
};

class KZCONTEXTMANAGER {
 public:
  class ASYNCTHREADREQUEST {
   public:
    class THREAD_REQUEST final : public KZASYNCTHREAD::REQUEST {
     public:
      void Execute() override { slot->Execute(); }
      void Complete() override { slot->Complete(); }
      KZCONTEXTMANAGER* manager = nullptr;
      ASYNCTHREADREQUEST* slot = nullptr;
    };

    ASYNCTHREADREQUEST() {
      request.slot = this;
      links.owner = this;
    }
    ASYNCTHREADREQUEST(const ASYNCTHREADREQUEST&) = delete;
    ASYNCTHREADREQUEST& operator=(const ASYNCTHREADREQUEST&) = delete;
    virtual void Execute();
    virtual void Complete();
    virtual ~ASYNCTHREADREQUEST();

    int IsFree() const { return state == KZCONTEXTREQUEST_STATE_FREE; }

    int32_t cancelled = 0;
    int32_t kind = 3;
    // Written by the worker when a load ends, read by the main thread.
    std::atomic<int32_t> state{KZCONTEXTREQUEST_STATE_FREE};
    KZCONTEXTREQUEST_LINK links;
    THREAD_REQUEST request;
    // The slot's own copy: its path points at the slot's path, its work
    // buffer is the manager's. For a member switch the parent is the set,
    // the context the member and the name hash the key.
    KZLOAD_REQUEST load;
    char16_t path[KZCONTEXTMANAGER_PATH_CHARACTERS] = {};
    KZCONTEXTMANAGER_CALLBACK unload_callback = nullptr;
    uintptr_t unload_user1 = 0, unload_user2 = 0;
  };

  KZCONTEXTMANAGER() = default;
  ~KZCONTEXTMANAGER();

  int Bind(KZASYNCTHREAD* thread, void* work, uint32_t work_size);
  void Unbind();

  // Posts the load of the request's context: linked under its parent when
  // it has one, else into its target registry's top-level list; null
  // default lists become the parent's default lists or the registry's
  // global ones. 1 when posted. The two below are its loose forms.
  int QueueLoad(ASYNCTHREADREQUEST* slot, const KZLOAD_REQUEST& request);
  int QueueLoad(ASYNCTHREADREQUEST* slot, KZRESOURCE_GLOBAL* registry, KZRESOURCECONTEXT* context, uint32_t name_hash,
                const char16_t* path, KZRESOURCEHANDLER* default_handlers, KZRESOURCEALLOCATOR* default_allocators,
                KZRESOURCEHANDLER* own_handlers, KZRESOURCEALLOCATOR* own_allocators,
                KZCONTEXTMANAGER_CALLBACK callback, uintptr_t user1, uintptr_t user2, uint32_t min_level,
                uint32_t file_hash, uint32_t line);
  int QueueLoadIntoSet(ASYNCTHREADREQUEST* slot, KZRESOURCECONTEXT* parent, KZRESOURCECONTEXT* context,
                       uint32_t name_hash, const char16_t* path, KZRESOURCEHANDLER* default_handlers,
                       KZRESOURCEALLOCATOR* default_allocators, KZRESOURCEHANDLER* own_handlers,
                       KZRESOURCEALLOCATOR* own_allocators, KZCONTEXTMANAGER_CALLBACK callback, uintptr_t user1,
                       uintptr_t user2, uint32_t min_level, uint32_t file_hash, uint32_t line);
  int QueueSelectMember(ASYNCTHREADREQUEST* slot, KZCONTEXTSET* set, KZRESOURCECONTEXT* member, uint32_t key,
                        KZCONTEXTMANAGER_CALLBACK callback, uintptr_t user1, uintptr_t user2, uint32_t min_level,
                        uint32_t file_hash, uint32_t line);
  // 0 unbound, 1 unloaded or cancelled, 2 a running load will unload at its end.
  int UnloadContext(KZRESOURCECONTEXT* context, KZCONTEXTMANAGER_CALLBACK callback, uintptr_t user1,
                    uintptr_t user2);
  void WaitForAll();
  ASYNCTHREADREQUEST* FindRequestForContext(KZRESOURCECONTEXT* context);
  ASYNCTHREADREQUEST* FindRequestByName(uint32_t name_hash);
  int HasPending() const { return pending.next != &pending; }

  KZCONTEXTREQUEST_LINK pending;
  int32_t bound = 0;
  KZASYNCTHREAD* thread = nullptr;
  void* work = nullptr;
  uint32_t work_size = 0;

 private:
  friend class ASYNCTHREADREQUEST;
  int Post(ASYNCTHREADREQUEST* slot);
  // 1 when the thread took the request back (its completion will not run).
  // wait: a request the worker is running is waited for, then cancelled.
  int Cancel(ASYNCTHREADREQUEST* slot, KZCONTEXTMANAGER_CALLBACK callback, uintptr_t user1, uintptr_t user2,
             int wait = 0);
  static ASYNCTHREADREQUEST* FromLink(KZCONTEXTREQUEST_LINK* link);
  static void Free(ASYNCTHREADREQUEST* slot);
};
