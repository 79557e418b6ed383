// Engine start and the per-frame update pass.
//
// Util_StartEngine starts the engine's own services once, in one fixed
// order written out as a table. Services of subsystems that are not in the
// program yet stand in the table without a function: their step does what
// an empty world does, nothing. A trace callback, when set, hears the name
// of every step as it is reached, so the order can be checked whole.
#pragma once
#include <cstdint>

// 1 on the first call, 0 on every later call (which does nothing).
int Util_StartEngine();
// One per-frame pass; 1 when the process was asked to quit.
int Util_UpdateEngine();

struct KZENGINE_START_STEP {
  const char* name;
  void (*run)();  // null: the service's subsystem is not built yet
};

// The steps in their order, and their count.
const KZENGINE_START_STEP* Util_GetEngineStartSteps(int* count);
void Util_SetEngineStartTrace(void (*trace)(const char* step_name));
