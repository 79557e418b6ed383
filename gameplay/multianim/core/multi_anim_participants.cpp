#include "gameplay/multianim/core/multi_anim_participants.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/clips/multi_anim_types.h"

namespace multi_anim_participants_local {

bool IsLiveActor(const GAME_ACTOR* actor) {
  for (const GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a == actor) return true;
  return false;
}

// The record of a locked group state, or null. The block is read only as
// words here; its pointers are compared, never followed, until the ring
// has shown them to be live actors.
const MULTI_ANIM_PARTICIPANT* Record(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !(actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK)) return nullptr;
  const auto* p = static_cast<const MULTI_ANIM_PARTICIPANT*>(
      MultiAnim_GetParticipantBlock(const_cast<ANIM_STATE*>(actor->anim_state)));
  return p && p->resource ? p : nullptr;
}

// The ring in slot order; its size, 0 when it does not hold together.
int32_t Ring(const GAME_ACTOR* actor, const GAME_ACTOR* (&members)[MULTI_ANIM_RING_LIMIT]) {
  const MULTI_ANIM_PARTICIPANT* own = Record(actor);
  if (!own) return 0;
  const GAME_ACTOR* walk[MULTI_ANIM_RING_LIMIT] = {};
  int32_t slots[MULTI_ANIM_RING_LIMIT] = {};
  int32_t count = 0;
  const GAME_ACTOR* at = actor;
  do {
    const MULTI_ANIM_PARTICIPANT* p = Record(at);
    if (!p || p->resource != own->resource || count == MULTI_ANIM_RING_LIMIT) return 0;
    walk[count] = at;
    slots[count] = p->slot;
    ++count;
    at = p->next;
    if (!at || !IsLiveActor(at)) return 0;
  } while (at != actor);
  for (const GAME_ACTOR*& m : members) m = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    if (slots[i] < 0 || slots[i] >= count || members[slots[i]]) return 0;
    members[slots[i]] = walk[i];
  }
  return count;
}

}  // namespace multi_anim_participants_local

namespace MAPL = multi_anim_participants_local;

int32_t Player_IsInMultiAnim(const GAME_ACTOR* actor) {
  const GAME_ACTOR* members[MULTI_ANIM_RING_LIMIT];
  return MAPL::Ring(actor, members) > 0 ? 1 : 0;
}

int32_t Player_GetMultiAnimParticipants(const GAME_ACTOR* actor, const GAME_ACTOR** out, int32_t capacity) {
  const GAME_ACTOR* members[MULTI_ANIM_RING_LIMIT];
  const int32_t count = MAPL::Ring(actor, members);
  for (int32_t i = 0; out && i < count && i < capacity; ++i) out[i] = members[i];
  return count;
}

const GAME_ACTOR* Player_GetMultiAnimParticipant(const GAME_ACTOR* actor, int32_t n) {
  const GAME_ACTOR* members[MULTI_ANIM_RING_LIMIT];
  const int32_t count = MAPL::Ring(actor, members);
  if (count == 0 || n < 0 || n >= count) return nullptr;
  const int32_t own = MAPL::Record(actor)->slot;
  return members[(own + n) % count];
}
