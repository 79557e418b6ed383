/*
 * Gives speaking actors a talking head from a small fixed table and plays each new line's track on
 * it. Starting a line formats the track name, finds or assigns the actor's slot, resets the head
 * and queues the track by the name's hash. Fetching a head also updates it, so callers need no
 * separate update step.
 */
#include "presentation/arena/audio/lip_sync.h"

#include <cstdio>

#include "engine/hash/name_hash.h"
#include "presentation/arena/models/talking_head.h"

namespace lip_sync_local {

char last[32] = "";

struct SPEAKER {
  const void* actor = nullptr;
  ARENA_TALKING_HEAD head{};
};
SPEAKER speakers[ARENA_LIP_SYNC_SPEAKERS];
int32_t oldest = 0;

SPEAKER* Find(const void* actor) {
  for (SPEAKER& s : speakers)
    if (actor && s.actor == actor) return &s;
  return nullptr;
}

}  // namespace lip_sync_local

namespace LSL = lip_sync_local;

int32_t Arena_FormatLipSyncName(char* out, size_t size, int32_t bank, int32_t line) {
  if (!out || size == 0) return 0;
  const int n = std::snprintf(out, size, "%05dlx-%05d", bank, line);
  return n >= 0 && static_cast<size_t>(n) < size;
}

void Arena_StartLipSync(void* actor, int32_t bank, int32_t line) {
  if (!Arena_FormatLipSyncName(LSL::last, sizeof LSL::last, bank, line) || !actor) return;
  LSL::SPEAKER* s = LSL::Find(actor);
  if (!s) {
    s = &LSL::speakers[LSL::oldest];
    // Slots are handed out in turn, whoever spoke last: with A in slot 0 and B in slot 1, C takes
    // slot 0 even if A has just spoken.
    LSL::oldest = (LSL::oldest + 1) % ARENA_LIP_SYNC_SPEAKERS;
    s->actor = actor;
    Arena_InitTalkingHead(&s->head);
  }
  Arena_ResetTalkingHead(&s->head);
  Arena_QueueTalkingHeadTrack(&s->head, Util_HashString(LSL::last, KZHASH_NO_LIMIT));
}

const char* Arena_GetLastLipSyncName() { return LSL::last; }

ARENA_TALKING_HEAD* Arena_GetLipSyncHead(const void* actor) {
  LSL::SPEAKER* s = LSL::Find(actor);
  if (!s) return nullptr;
  Arena_UpdateTalkingHead(&s->head);
  return &s->head;
}
