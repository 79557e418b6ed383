// The arena's event responses: the public-address announcer's and the
// crowd's. Neither exists before the arena's actors and crowd do.
#pragma once

class CEventResponseBase;

// The public-address response while it is active; null.
CEventResponseBase* Arena_GetPaEventResponse();
void Arena_UpdateCrowdEventResponse(float value);
