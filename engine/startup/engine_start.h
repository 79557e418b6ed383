// Engine start and the per-frame update pass.
//
// Util_StartEngine starts the engine's own services once, in one fixed
// order written out as a table. Steps of the rendering engine and the
// audio that hold no routine stand in the table without a function: their
// step does what an empty world does, nothing. The display
// and audio steps reach the render and audio areas, which stand on the
// engine, through the tables those areas hand down at start-up (tests hand
// down their own); without a table the step does nothing. A trace
// callback, when set, hears the name of every step as it is reached, so the
// order can be checked whole.
#pragma once
#include <cstdint>

class KZHEAPINTERFACE;

// 1 on the first call, 0 on every later call (which does nothing).
int Util_StartEngine();
// One per-frame pass; 1 when the process was asked to quit.
int Util_UpdateEngine();

struct KZENGINE_START_STEP {
  const char* name;
  void (*run)();  // null: a rendering-engine or audio step with no routine
};

constexpr int32_t UTIL_ENGINE_START_STEP_COUNT = 12;

// The steps in their order, and their count.
const KZENGINE_START_STEP* Util_GetEngineStartSteps(int* count);
void Util_SetEngineStartTrace(void (*trace)(const char* step_name));

// What the engine start calls of the render area.
struct KZENGINE_RENDER_SERVICES {
  void (*start_display_threads)();
};
// What the engine start calls of the audio area.
struct KZENGINE_AUDIO_SERVICES {
  void (*set_stream_heap)(KZHEAPINTERFACE* heap);
  void (*init_voice_system)();
};
// The tables stay the caller's; null hands the service back to nothing.
void Util_SetEngineRenderServices(const KZENGINE_RENDER_SERVICES* services);
const KZENGINE_RENDER_SERVICES* Util_GetEngineRenderServices();
void Util_SetEngineAudioServices(const KZENGINE_AUDIO_SERVICES* services);
const KZENGINE_AUDIO_SERVICES* Util_GetEngineAudioServices();
