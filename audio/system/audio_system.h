// The audio module as start-up and the main loop call it. The values
// handed over at start-up are kept.
#pragma once
#include <cstdint>

class KZHEAPINTERFACE;

void Audio_SetStreamHeap(KZHEAPINTERFACE* heap);
KZHEAPINTERFACE* Audio_GetStreamHeap();
// Hands the stream heap's setting down to the engine's start (start-up,
// once).
void Audio_InstallEngineServices();
void Audio_SetMemoryPoolSize(uint32_t bytes);
uint32_t Audio_GetMemoryPoolSize();
// Reference-counted; the first start adds the movie update to the call-all
// table. 0 when that fails (and the start is undone).
int Audio_InitMovieSystem();
int32_t Audio_GetMovieSystemCount();

// The per-frame audio step: its nine steps in order, each with the frame
// time. A step whose module does not exist yet has no function and does
// nothing; the modules put theirs in with Audio_SetUpdateStep.
struct AUDIO_UPDATE_STEP {
  const char* name;
  void (*run)(float seconds);
};
constexpr int32_t AUDIO_UPDATE_STEP_COUNT = 9;
// Step 2 is the presentation audio's (presentation_audio.h).
void Audio_Update(float seconds);
AUDIO_UPDATE_STEP* Audio_GetUpdateSteps();
// 0 for a name that is not a step.
int Audio_SetUpdateStep(const char* name, void (*run)(float seconds));
void Audio_UpdateEventResponseQueue(float seconds);
// The audio debug overlay, just before rendering: in a full-screen view
// of the back buffer, the event-response music's debug display, the stream
// list and the voice overlay; the view current before is current again
// after (none when there was none).
void Audio_DrawDebugOverlay();
