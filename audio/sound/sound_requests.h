// The sound load queue: reads of sound items whose data is not resident,
// at most one in flight, waiting requests ordered by priority (larger
// first, the head always next), duplicates dropped, and a 0.05 s pause
// after each completed read before the next starts. 128 records from a
// static pool; main thread, no lock. A context may deliver within the
// request call; a completion that no longer matches its record (the queue
// was reset meanwhile) is ignored.
#pragma once
#include <cstdint>

class KZRESOURCECONTEXT;
struct RESOURCE_ITEM;

constexpr int32_t AUDIO_SOUND_REQUEST_COUNT = 128;
constexpr float AUDIO_SOUND_REQUEST_DELAY = 0.05f;

using AUDIO_SOUND_REQUEST_CALLBACK = void (*)(void* data, void* user_data);

struct AUDIO_SOUND_REQUEST {
  KZRESOURCECONTEXT* context;
  RESOURCE_ITEM* item;
  int32_t priority;
  AUDIO_SOUND_REQUEST_CALLBACK callback;
  void* user_data;
  AUDIO_SOUND_REQUEST* prev;
  AUDIO_SOUND_REQUEST* next;
  int32_t in_flight;
};

// The item's data when the request started at once and the context had it
// (outContext and outItem filled); otherwise 0 and the callback comes later
// (or never for a refused request).
void* Audio_RequestSound(KZRESOURCECONTEXT* context, uint32_t name_hash, int32_t priority,
                         AUDIO_SOUND_REQUEST_CALLBACK callback, void* user_data, KZRESOURCECONTEXT** out_context,
                         RESOURCE_ITEM** out_item);
void Audio_UpdateSoundRequests(float dt);
void Audio_ResetSoundRequests();

// For tests: the lists in order, the in-flight count and the delay.
int32_t Audio_GetSoundRequestsInFlight();
float Audio_GetSoundRequestDelay();
// The pending records front to back (at most max), their count.
int32_t Audio_GetPendingSoundRequests(const AUDIO_SOUND_REQUEST** out, int32_t max);
