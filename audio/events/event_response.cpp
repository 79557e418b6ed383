#include "audio/events/event_response.h"

void Audio_UpdateEventResponse(AUDIO_EVENT_RESPONSE*, float) {}
