// Start-up and per-frame hooks, and the call-all table.
//
// Modules never call each other's start-up or per-frame code by name: each
// owns a hook object that links itself into one of two intrusive lists kept
// by the hook registry. Both lists stay sorted by descending priority, equal
// priorities in registration order. The start-up list runs once per
// process; the per-frame list runs on every update pass, under the
// registry's lock, and a hook that is already running further up the call
// stack (its update waits and pumps the pass) is skipped.
//
// The call-all table is a lighter per-frame mechanism: up to 32 plain
// callbacks run by one per-frame hook. It has no lock; main thread only.
#pragma once
#include <cstdint>

namespace KZLIBRARY {

class INIT_FUNCTION {
 public:
  INIT_FUNCTION() = default;
  INIT_FUNCTION(const INIT_FUNCTION&) = delete;
  INIT_FUNCTION& operator=(const INIT_FUNCTION&) = delete;

  virtual void Init() = 0;
  // Unlinks the hook, leaving it linked to itself.
  virtual ~INIT_FUNCTION();

  void Unlink();

  INIT_FUNCTION* prev = this;
  INIT_FUNCTION* next = this;
  int32_t priority = 0;
};

class UPDATE_FUNCTION {
 public:
  UPDATE_FUNCTION() = default;
  UPDATE_FUNCTION(const UPDATE_FUNCTION&) = delete;
  UPDATE_FUNCTION& operator=(const UPDATE_FUNCTION&) = delete;

  virtual void Update() = 0;
  virtual ~UPDATE_FUNCTION();

  // Takes the registry lock, so another thread's registration cannot tear
  // the list while the main thread walks it.
  void Unlink();

  UPDATE_FUNCTION* prev = this;
  UPDATE_FUNCTION* next = this;
  int32_t priority = 0;
  int32_t running = 0;  // 1 while Update executes
};

// List heads; never run.
class INIT_FUNCTION_SENTINEL final : public INIT_FUNCTION {
 public:
  void Init() override {}
};

class UPDATE_FUNCTION_SENTINEL final : public UPDATE_FUNCTION {
 public:
  void Update() override {}
};

// Start-up hooks register before any other thread exists: no lock.
INIT_FUNCTION* RegisterInitFunction(INIT_FUNCTION* hook, int32_t priority);
// Unlinks the hook first, so this also moves a registered hook.
int RegisterUpdateFunction(UPDATE_FUNCTION* hook, int32_t priority);
// Runs the start-up list once per process; later calls do nothing.
void RunInitFunctions();
// One per-frame pass under the registry lock.
void RunUpdateFunctions();
// Process exit: unlinks every hook (each left linked to itself) and clears
// the run flag. Does nothing when the start-up hooks never ran.
void UnlinkAllFunctions();

// Walks the lists, for tests and diagnostics: fn(hook, user) per element in
// list order.
void ForEachInitFunction(void (*fn)(INIT_FUNCTION*, void*), void* user);
void ForEachUpdateFunction(void (*fn)(UPDATE_FUNCTION*, void*), void* user);

}  // namespace KZLIBRARY

using KZCALLALL_FUNCTION = void (*)();

constexpr int KZUPDATE_CALLALL_CAPACITY = 32;

class KZUPDATE_CALLALL final : public KZLIBRARY::UPDATE_FUNCTION {
 public:
  struct ENTRY {
    int32_t running;
    KZCALLALL_FUNCTION callback;
  };

  void Update() override;

  ENTRY entries[KZUPDATE_CALLALL_CAPACITY] = {};
  int32_t count = 0;
  int32_t start_count = 0;
};

KZUPDATE_CALLALL& Util_GetCallAll();
// Reference-counted: the first call empties the table and registers the hook.
void Util_StartCallAll();
// The call that brings the count back to 0 unlinks the hook.
void Util_StopCallAll();
// position 0 inserts at the front, 1 appends. 0 for any other position, a
// full table or a callback already present.
int Util_AddCallAllFunction(KZCALLALL_FUNCTION callback, int position);
// Later entries move down by one. 1 when found.
int Util_RemoveCallAllFunction(KZCALLALL_FUNCTION callback);
