#include "audio/events/event_response.h"

#include "audio/music/event_response_music.h"

void Audio_UpdateEventResponse(AUDIO_EVENT_RESPONSE*, float) {}

namespace event_response_local {
AUDIO_FRONT_END_STEPS steps;
}  // namespace event_response_local

void Audio_ResetEventResponses() { ++event_response_local::steps.resets; }
void Audio_ShutdownEventResponses() { ++event_response_local::steps.shutdowns; }
void Audio_StopMatchSounds() {
  Audio_StopAllEventMusic();
  ++event_response_local::steps.match_sound_stops;
}
const AUDIO_FRONT_END_STEPS& Audio_GetFrontEndSteps() { return event_response_local::steps; }
