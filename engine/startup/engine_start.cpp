#include "engine/startup/engine_start.h"

#include "engine/core/boot.h"
#include "engine/core/hooks.h"
#include "engine/diag/profiler.h"
#include "engine/math/random.h"

namespace engine_start_local {

int32_t start_count = 0;
void (*trace)(const char*) = nullptr;

void SeedRandomWithOne() { Util_SeedRandom(1); }

// The services come in this order and no other. Steps without a function
// belong to subsystems that are not built yet (controllers, display, scene
// graph, views, models, main heap and audio); they join here when they are.
constexpr KZENGINE_START_STEP STEPS[] = {
    {"Util_SeedRandom(1)", &SeedRandomWithOne},
    {"Util_StartCallAll", &Util_StartCallAll},
    {"Controller_StartModule", nullptr},
    {"Gfx_StartDisplayThreads", nullptr},
    {"Gfx_InitDeviceState", nullptr},
    {"Gfx_InitSceneGraph", nullptr},
    {"Gfx_InitViews", nullptr},
    {"Gfx_InitModelTables", nullptr},
    {"Util_StartProfiling", &Util_StartProfiling},
    {"Audio_SetStreamHeap(Main_GetMainHeap())", nullptr},
    {"Audio_StartVoices", nullptr},
    {"Audio_StartStreams", nullptr},
};

}  // namespace engine_start_local

const KZENGINE_START_STEP* Util_GetEngineStartSteps(int* count) {
  if (count) *count = static_cast<int>(sizeof engine_start_local::STEPS / sizeof engine_start_local::STEPS[0]);
  return engine_start_local::STEPS;
}

void Util_SetEngineStartTrace(void (*trace)(const char* step_name)) { engine_start_local::trace = trace; }

int Util_StartEngine() {
  if (engine_start_local::start_count++ != 0) return 0;
  for (const KZENGINE_START_STEP& step : engine_start_local::STEPS) {
    if (engine_start_local::trace) engine_start_local::trace(step.name);
    if (step.run) step.run();
  }
  return 1;
}

int Util_UpdateEngine() {
  KZLIBRARY::RunUpdateFunctions();
  return Util_GetBootModuleData()->quit_flag.load(std::memory_order_relaxed) != 0 ? 1 : 0;
}
