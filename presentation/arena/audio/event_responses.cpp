#include "presentation/arena/audio/event_responses.h"

AUDIO_EVENT_RESPONSE* Arena_GetPaEventResponse() { return nullptr; }

void Arena_UpdateCrowdEventResponse(float) {}
