#include "engine/startup/engine_start.h"

#include "engine/core/boot.h"
#include "engine/core/hooks.h"
#include "engine/diag/profiler.h"
#include "engine/input/controller.h"
#include "engine/math/random.h"
#include "engine/memory/heaps.h"

namespace engine_start_local {

int32_t start_count = 0;
void (*trace)(const char*) = nullptr;

const KZENGINE_RENDER_SERVICES* render = nullptr;
const KZENGINE_AUDIO_SERVICES* audio = nullptr;

void SeedRandomWithOne() { Util_SeedRandom(1); }

void StartDisplayThreads() {
  if (render && render->start_display_threads) render->start_display_threads();
}

void SetAudioStreamHeap() {
  if (audio && audio->set_stream_heap) audio->set_stream_heap(Main_GetMainHeap());
}

void StartVoices() {
  if (audio && audio->init_voice_system) audio->init_voice_system();
}

// The services come in this order and no other. The rendering steps
// without a function stay empty: the render area sets up its device state
// and models when its device pipeline starts (render/frame/device_setup.cpp)
// and has no scene-graph or view start. The audio's stream start is null
// until the audio gives it.
constexpr KZENGINE_START_STEP STEPS[] = {
    {"Util_SeedRandom(1)", &SeedRandomWithOne},
    {"Util_StartCallAll", &Util_StartCallAll},
    {"Controller_StartModule", &Controller_Start},
    {"Gfx_StartDisplayThreads", &StartDisplayThreads},
    {"Gfx_InitDeviceState", nullptr},
    {"Gfx_InitSceneGraph", nullptr},
    {"Gfx_InitViews", nullptr},
    {"Gfx_InitModelTables", nullptr},
    {"Util_StartProfiling", &Util_StartProfiling},
    {"Audio_SetStreamHeap(Main_GetMainHeap())", &SetAudioStreamHeap},
    {"Audio_StartVoices", &StartVoices},
    {"Audio_StartStreams", nullptr},
};
static_assert(sizeof STEPS / sizeof STEPS[0] == UTIL_ENGINE_START_STEP_COUNT, "every engine start step once");

}  // namespace engine_start_local

const KZENGINE_START_STEP* Util_GetEngineStartSteps(int* count) {
  if (count) *count = UTIL_ENGINE_START_STEP_COUNT;
  return engine_start_local::STEPS;
}

void Util_SetEngineStartTrace(void (*trace)(const char* step_name)) { engine_start_local::trace = trace; }

void Util_SetEngineRenderServices(const KZENGINE_RENDER_SERVICES* services) {
  engine_start_local::render = services;
}
const KZENGINE_RENDER_SERVICES* Util_GetEngineRenderServices() { return engine_start_local::render; }

void Util_SetEngineAudioServices(const KZENGINE_AUDIO_SERVICES* services) { engine_start_local::audio = services; }
const KZENGINE_AUDIO_SERVICES* Util_GetEngineAudioServices() { return engine_start_local::audio; }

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
