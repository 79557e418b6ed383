#include "audio/sound/sound_requests.h"

#include "audio/sound/ring_list.h"
#include "audio/sound/voice.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"

namespace sound_requests_local {

struct QUEUE {
  int32_t initialised;
  AUDIO_SOUND_REQUEST pool[AUDIO_SOUND_REQUEST_COUNT];
  AUDIO_SOUND_REQUEST free_list, pending, in_flight;
  int32_t in_flight_count;
  float delay;
};
QUEUE q;

void Empty(AUDIO_SOUND_REQUEST* head) { head->prev = head->next = head; }
void Unlink(AUDIO_SOUND_REQUEST* r) { Audio_RingUnlink(r); }
void InsertBefore(AUDIO_SOUND_REQUEST* at, AUDIO_SOUND_REQUEST* r) { Audio_RingInsertBefore(at, r); }
void Free(AUDIO_SOUND_REQUEST* r) {
  Unlink(r);
  r->context = nullptr;
  r->item = nullptr;
  r->priority = 0;
  r->callback = nullptr;
  r->user_data = nullptr;
  r->in_flight = 0;
  InsertBefore(&q.free_list, r);
}

void OnRead(void* data, uint32_t, KZRESOURCECONTEXT* context, RESOURCE_ITEM* item, uintptr_t user) {
  auto* r = reinterpret_cast<AUDIO_SOUND_REQUEST*>(user);
  // A record cleared or taken again after a reset is not this read's.
  if (!q.initialised || !r || !r->in_flight || r->context != context || !r->item || r->item != item) return;
  if (r->callback) r->callback(data, r->user_data);
  --q.in_flight_count;
  Free(r);
  q.delay = AUDIO_SOUND_REQUEST_DELAY;
}

void* Start(AUDIO_SOUND_REQUEST* r) {
  Unlink(r);
  InsertBefore(&q.in_flight, r);
  r->in_flight = 1;
  ++q.in_flight_count;
  KZRESOURCECONTEXT* context = r->context;
  return context->GetData(r->item, AUDIO_SOUND_DATA_KIND, uint32_t(r->priority), &OnRead,
                          reinterpret_cast<uintptr_t>(r));
}

}  // namespace sound_requests_local
namespace SR = sound_requests_local;

void Audio_ResetSoundRequests() {
  SR::q = {};
  SR::Empty(&SR::q.free_list);
  SR::Empty(&SR::q.pending);
  SR::Empty(&SR::q.in_flight);
  for (AUDIO_SOUND_REQUEST& r : SR::q.pool) {
    SR::Empty(&r);
    SR::InsertBefore(&SR::q.free_list, &r);
  }
  SR::q.initialised = 1;
}

void* Audio_RequestSound(KZRESOURCECONTEXT* context, uint32_t name_hash, int32_t priority,
                         AUDIO_SOUND_REQUEST_CALLBACK callback, void* user_data, KZRESOURCECONTEXT** out_context,
                         RESOURCE_ITEM** out_item) {
  if (out_context) *out_context = nullptr;
  if (out_item) *out_item = nullptr;
  if (!SR::q.initialised) return nullptr;
  KZRESOURCECONTEXT* holder = nullptr;
  RESOURCE_ITEM* item = context ? context->FindItem(name_hash, AUDIO_SOUND_RESOURCE_TYPE, &holder)
                                : Util_FindResourceItem(0, name_hash, AUDIO_SOUND_RESOURCE_TYPE, &holder);
  if (!holder) holder = context;
  if (!item || !holder) return nullptr;
  for (AUDIO_SOUND_REQUEST* r = SR::q.in_flight.next; r != &SR::q.in_flight; r = r->next)
    if (r->item == item) return nullptr;
  if (SR::q.free_list.next == &SR::q.free_list) return nullptr;
  AUDIO_SOUND_REQUEST* r = SR::q.free_list.next;
  *r = {holder, item, priority, callback, user_data, r->prev, r->next, 0};
  AUDIO_SOUND_REQUEST* pending = &SR::q.pending;
  if (pending->next == pending) {
    if (SR::q.in_flight_count > 0) {
      SR::Unlink(r);
      SR::InsertBefore(pending, r);
      return nullptr;
    }
    void* data = SR::Start(r);
    if (data) {
      if (out_context) *out_context = holder;
      if (out_item) *out_item = item;
    }
    return data;
  }
  for (AUDIO_SOUND_REQUEST *p = pending->next, *n = p->next; p != pending; p = n, n = p->next)
    if (p->item == item) SR::Free(p);
  SR::Unlink(r);
  AUDIO_SOUND_REQUEST* at = pending;
  if (pending->next != pending)
    for (AUDIO_SOUND_REQUEST* p = pending->next->next; p != pending; p = p->next)
      if (p->priority < priority) {
        at = p;
        break;
      }
  SR::InsertBefore(at, r);
  return nullptr;
}

void Audio_UpdateSoundRequests(float dt) {
  if (!SR::q.initialised) return;
  if (SR::q.delay > 0.0f) {
    SR::q.delay -= dt;
    if (SR::q.delay > 0.0f) return;
  }
  if (SR::q.in_flight_count == 0 && SR::q.pending.next != &SR::q.pending) SR::Start(SR::q.pending.next);
}

int32_t Audio_GetSoundRequestsInFlight() { return SR::q.in_flight_count; }
float Audio_GetSoundRequestDelay() { return SR::q.delay; }
int32_t Audio_GetPendingSoundRequests(const AUDIO_SOUND_REQUEST** out, int32_t max) {
  int32_t n = 0;
  for (AUDIO_SOUND_REQUEST* p = SR::q.pending.next; p != &SR::q.pending; p = p->next, ++n)
    if (out && n < max) out[n] = p;
  return n;
}
