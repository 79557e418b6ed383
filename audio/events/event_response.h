// Event responses: audio objects that follow a value fed to them each
// update. None exists before the audio content does.
#pragma once
#include <cstdint>

struct AUDIO_EVENT_RESPONSE;

void Audio_UpdateEventResponse(AUDIO_EVENT_RESPONSE* response, float value);

// The front end's entry and exit steps of the event responses, and the
// audio clean-up when it is left (the arena music stops). The steps are
// counted.
void Audio_ResetEventResponses();
void Audio_ShutdownEventResponses();
void Audio_StopMatchSounds();
struct AUDIO_FRONT_END_STEPS {
  uint32_t resets;
  uint32_t shutdowns;
  uint32_t match_sound_stops;
};
const AUDIO_FRONT_END_STEPS& Audio_GetFrontEndSteps();
