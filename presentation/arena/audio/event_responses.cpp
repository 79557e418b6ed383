/*
 * Both functions are inert: the getter returns null and the update ignores its value.
 */
#include "presentation/arena/audio/event_responses.h"

CEventResponseBase* Arena_GetPaEventResponse() { return nullptr; }

void Arena_UpdateCrowdEventResponse(float) {}
