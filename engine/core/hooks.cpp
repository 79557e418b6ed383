#include "engine/core/hooks.h"

#include <cstdlib>
#include <new>

#include "platform/sync.h"

namespace hooks_local {

// The lock is the platform's recursive section rather than a UTIL_LOCK:
// threads are built on the hooks, not under them. Recursive, because an
// update may register or unlink hooks, or run a nested pass.
struct REGISTRY {
  KZLIBRARY::INIT_FUNCTION_SENTINEL init_head;
  KZLIBRARY::UPDATE_FUNCTION_SENTINEL update_head;
  PLATFORM_CRITICAL_SECTION lock;
};

class SCOPED_LOCK {
 public:
  explicit SCOPED_LOCK(PLATFORM_CRITICAL_SECTION& lock) : lock_(lock) {
    Platform_EnterCriticalSection(&lock_);
  }
  ~SCOPED_LOCK() { Platform_LeaveCriticalSection(&lock_); }
  SCOPED_LOCK(const SCOPED_LOCK&) = delete;
  SCOPED_LOCK& operator=(const SCOPED_LOCK&) = delete;

 private:
  PLATFORM_CRITICAL_SECTION& lock_;
};

// Hooks register from static constructors whose order nobody controls, so
// the registry is built in place on first use. Its storage is never
// destroyed: hooks destroyed late at exit still unlink through it.
alignas(REGISTRY) unsigned char registry_storage[sizeof(REGISTRY)];
REGISTRY* registry = nullptr;  // constant-initialised, so valid before any constructor
int32_t init_functions_ran = 0;

void AtExit() { KZLIBRARY::UnlinkAllFunctions(); }

REGISTRY* Get() {
  if (!registry) {
    REGISTRY* r = new (registry_storage) REGISTRY();
    Platform_InitializeCriticalSection(&r->lock);
    registry = r;
    std::atexit(&AtExit);
  }
  return registry;
}

template <typename HOOK>
void InsertSorted(HOOK* head, HOOK* hook, int32_t priority) {
  hook->priority = priority;
  HOOK* at = head->next;
  while (at != head && at->priority >= priority) at = at->next;
  // Insert before `at`.
  hook->next = at;
  hook->prev = at->prev;
  at->prev->next = hook;
  at->prev = hook;
}

template <typename HOOK>
void UnlinkNode(HOOK* hook) {
  hook->prev->next = hook->next;
  hook->next->prev = hook->prev;
  hook->prev = hook;
  hook->next = hook;
}

template <typename HOOK>
bool IsLinked(const HOOK* hook) {
  return hook->next != hook;
}

}  // namespace hooks_local

namespace KZLIBRARY {

INIT_FUNCTION::~INIT_FUNCTION() { Unlink(); }

void INIT_FUNCTION::Unlink() { hooks_local::UnlinkNode(this); }

UPDATE_FUNCTION::~UPDATE_FUNCTION() { Unlink(); }

void UPDATE_FUNCTION::Unlink() {
  if (!hooks_local::IsLinked(this)) return;
  hooks_local::SCOPED_LOCK hold(hooks_local::Get()->lock);
  hooks_local::UnlinkNode(this);
}

INIT_FUNCTION* RegisterInitFunction(INIT_FUNCTION* hook, int32_t priority) {
  hooks_local::REGISTRY* r = hooks_local::Get();
  hooks_local::UnlinkNode(hook);
  hooks_local::InsertSorted<INIT_FUNCTION>(&r->init_head, hook, priority);
  return hook;
}

int RegisterUpdateFunction(UPDATE_FUNCTION* hook, int32_t priority) {
  hooks_local::REGISTRY* r = hooks_local::Get();
  hooks_local::SCOPED_LOCK hold(r->lock);
  hooks_local::UnlinkNode(hook);
  hooks_local::InsertSorted<UPDATE_FUNCTION>(&r->update_head, hook, priority);
  return 1;
}

void RunInitFunctions() {
  hooks_local::REGISTRY* r = hooks_local::Get();
  if (hooks_local::init_functions_ran) return;
  INIT_FUNCTION* head = &r->init_head;
  INIT_FUNCTION* at = head->next;
  while (at != head) {
    INIT_FUNCTION* before = at->prev;
    at->Init();
    // Read after Init returns: a hook registered meanwhile behind this one
    // runs in the same pass. A hook that unlinked itself points at itself;
    // the walk goes on after its old predecessor.
    INIT_FUNCTION* next = at->next;
    if (next == at) {
      if (before != head && !hooks_local::IsLinked(before)) break;
      next = before->next;
    }
    at = next;
  }
  hooks_local::init_functions_ran = 1;
}

void RunUpdateFunctions() {
  hooks_local::REGISTRY* r = hooks_local::Get();
  hooks_local::SCOPED_LOCK hold(r->lock);
  UPDATE_FUNCTION* head = &r->update_head;
  UPDATE_FUNCTION* at = head->next;
  while (at != head) {
    UPDATE_FUNCTION* next = at->next;
    if (at->running == 0) {
      at->running = 1;
      at->Update();
      at->running = 0;
      // The successor may have been unlinked by the update (a request thread
      // stopped from a hook); an unlinked node points at itself and would
      // never let the walk reach the sentinel.
      if (next != head && !hooks_local::IsLinked(next)) {
        next = hooks_local::IsLinked(at) ? at->next : head;
      }
    }
    at = next;
  }
}

void UnlinkAllFunctions() {
  if (!hooks_local::registry || !hooks_local::init_functions_ran) return;
  hooks_local::REGISTRY* r = hooks_local::registry;
  while (hooks_local::IsLinked<INIT_FUNCTION>(&r->init_head)) hooks_local::UnlinkNode(r->init_head.next);
  {
    hooks_local::SCOPED_LOCK hold(r->lock);
    while (hooks_local::IsLinked<UPDATE_FUNCTION>(&r->update_head)) {
      hooks_local::UnlinkNode(r->update_head.next);
    }
  }
  hooks_local::init_functions_ran = 0;
}

void ForEachInitFunction(void (*fn)(INIT_FUNCTION*, void*), void* user) {
  hooks_local::REGISTRY* r = hooks_local::Get();
  for (INIT_FUNCTION* at = r->init_head.next; at != &r->init_head; at = at->next) fn(at, user);
}

void ForEachUpdateFunction(void (*fn)(UPDATE_FUNCTION*, void*), void* user) {
  hooks_local::REGISTRY* r = hooks_local::Get();
  hooks_local::SCOPED_LOCK hold(r->lock);
  for (UPDATE_FUNCTION* at = r->update_head.next; at != &r->update_head; at = at->next) fn(at, user);
}

}  // namespace KZLIBRARY

// ---------------------------------------------------------------------------
// Call-all table

namespace callall_local {

int Find(const KZUPDATE_CALLALL& table, KZCALLALL_FUNCTION callback) {
  for (int i = 0; i < table.count; ++i) {
    if (table.entries[i].callback == callback) return i;
  }
  return -1;
}

}  // namespace callall_local

KZUPDATE_CALLALL& Util_GetCallAll() {
  static KZUPDATE_CALLALL instance;
  return instance;
}

void KZUPDATE_CALLALL::Update() {
  int i = 0;
  while (i < count) {
    ENTRY& entry = entries[i];
    if (entry.running) {
      ++i;
      continue;
    }
    KZCALLALL_FUNCTION callback = entry.callback;
    entry.running = 1;
    callback();
    // The callback may have added or removed entries: find it again.
    int at = callall_local::Find(*this, callback);
    if (at >= 0) {
      entries[at].running = 0;
      i = at + 1;
    }
    // Removed: index i now holds the entry after it.
  }
}

void Util_StartCallAll() {
  KZUPDATE_CALLALL& table = Util_GetCallAll();
  if (table.start_count++ != 0) return;
  table.count = 0;
  for (KZUPDATE_CALLALL::ENTRY& e : table.entries) e = {};
  KZLIBRARY::RegisterUpdateFunction(&table, 0);
}

void Util_StopCallAll() {
  KZUPDATE_CALLALL& table = Util_GetCallAll();
  if (table.start_count <= 0) return;
  if (--table.start_count == 0) table.Unlink();
}

int Util_AddCallAllFunction(KZCALLALL_FUNCTION callback, int position) {
  KZUPDATE_CALLALL& table = Util_GetCallAll();
  if (position != 0 && position != 1) return 0;
  if (table.count >= KZUPDATE_CALLALL_CAPACITY) return 0;
  if (callall_local::Find(table, callback) >= 0) return 0;
  if (position == 0) {
    for (int i = table.count; i > 0; --i) table.entries[i] = table.entries[i - 1];
    table.entries[0] = {0, callback};
  } else {
    table.entries[table.count] = {0, callback};
  }
  ++table.count;
  return 1;
}

int Util_RemoveCallAllFunction(KZCALLALL_FUNCTION callback) {
  KZUPDATE_CALLALL& table = Util_GetCallAll();
  int at = callall_local::Find(table, callback);
  if (at < 0) return 0;
  for (int i = at; i + 1 < table.count; ++i) table.entries[i] = table.entries[i + 1];
  --table.count;
  table.entries[table.count] = {};
  return 1;
}
