// The global objects built before the program's entry, in their one fixed
// order: the engine's start-up hooks (engine/startup/registration.h), the
// tables of services that later areas hand down to the areas below them,
// and then the per-frame hooks created statically, which run before every
// hook registered at run time, so input is read before the call-all
// callbacks and request completions of the same pass.
#pragma once

// One global object of the early modules: built in list order before the
// run (null: constant data, nothing to build) and torn down after it, last
// first (null: nothing to let go).
struct MAIN_STATIC_OBJECT {
  const char* name;
  void (*build)();
  void (*teardown)();
};

struct MAIN_STATIC_HOOK_SLOT {
  const char* name;
  void (*register_hook)();  // null: no owner (every slot has one today)
};

// Called first thing by the entry; a second call does nothing. It builds
// the static objects, with the trace of Main_SetStartupTrace told each
// name, and registers their teardowns to run at exit, each name told again.
void Main_RegisterStaticObjects();
const MAIN_STATIC_OBJECT* Main_GetStaticObjects(int* count);
const MAIN_STATIC_HOOK_SLOT* Main_GetStaticUpdateHookSlots(int* count);
