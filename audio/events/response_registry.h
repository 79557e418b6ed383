// The current event-response assignments of the audio module: the settings
// reset them, register each of their custom responses (first id, second
// id, value) and then finish the update. The registry keeps what it is
// given, up to 400 responses (more are refused), for the responses to
// read once their content exists. Without audio content no default id
// resolves and no pair has a value. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t AUDIO_RESPONSE_CAPACITY = 400;

struct AUDIO_RESPONSE_ASSIGNMENT {
  int32_t first_id;
  int32_t second_id;
  int32_t value;
};

void Audio_ResetCurrentResponses();
// 1 when kept, 0 when the registry is full.
int32_t Audio_RegisterResponse(int32_t first_id, int32_t second_id, int32_t value);
// Counts the finished updates; the registered responses stay as they are.
void Audio_FinishResponseUpdate();
// A default response id into its pair of ids: 1 when resolved (none are).
int32_t Audio_ResolveDefaultResponse(uint32_t response_id, int32_t* first_id, int32_t* second_id);
// The value the module derives for a pair (0 without content).
int32_t Audio_GetResponsePairValue(int32_t first_id, int32_t second_id);

int32_t Audio_GetResponseCount();
// Null outside 0..count-1.
const AUDIO_RESPONSE_ASSIGNMENT* Audio_GetResponse(int32_t index);
uint32_t Audio_GetResponseUpdates();
