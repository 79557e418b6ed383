/*
 * Keeps responses in a fixed array filled from the front, with the count as the only mark of what
 * is valid. A reset just sets the count to 0, so old entries stay in memory but can't be read; the
 * update counter runs on across resets.
 */
#include "audio/events/response_registry.h"

namespace response_registry_local {
AUDIO_RESPONSE_ASSIGNMENT responses[AUDIO_RESPONSE_CAPACITY];
int32_t count = 0;
uint32_t updates = 0;
}  // namespace response_registry_local

namespace RRL = response_registry_local;

void Audio_ResetCurrentResponses() { RRL::count = 0; }

int32_t Audio_RegisterResponse(int32_t first_id, int32_t second_id, int32_t value) {
  if (RRL::count >= AUDIO_RESPONSE_CAPACITY) return 0;
  RRL::responses[RRL::count++] = {first_id, second_id, value};
  return 1;
}

void Audio_FinishResponseUpdate() { ++RRL::updates; }

int32_t Audio_ResolveDefaultResponse(uint32_t, int32_t*, int32_t*) { return 0; }
int32_t Audio_GetResponsePairValue(int32_t, int32_t) { return 0; }

int32_t Audio_GetResponseCount() { return RRL::count; }
const AUDIO_RESPONSE_ASSIGNMENT* Audio_GetResponse(int32_t index) {
  return index >= 0 && index < RRL::count ? &RRL::responses[index] : nullptr;
}
uint32_t Audio_GetResponseUpdates() { return RRL::updates; }
