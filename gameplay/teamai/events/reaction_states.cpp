#include "gameplay/teamai/events/reaction_states.h"

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"

namespace reaction_states_local {

// The record to draw into; null while a state that owns it runs.
ActorReactionRecord* Open(GAME_ACTOR* actor) {
  ActorReactionRecord* r = Actor_GetReactionRecord(actor);
  if (!r) return nullptr;
  const ANIM_STATE* s = actor->anim_state;
  const uint32_t category = s && s->desc ? s->desc->id >> 24 : 0u;
  for (uint32_t c : {10u, 22u, 23u, 38u, 39u, 48u})
    if (category == c) return nullptr;
  return r;
}

}  // namespace reaction_states_local

void TeamAI_SetReactionState(GAME_ACTOR* actor, int32_t state) {
  if (ActorReactionRecord* r = Actor_GetReactionRecord(actor)) r->state_code = state;
}

void TeamAI_PickReactionStateA(GAME_ACTOR* actor) {
  if (ActorReactionRecord* r = reaction_states_local::Open(actor)) r->state_code = Util_RandomChance(0.5f) ? 38 : 43;
}

void TeamAI_PickReactionStateB(GAME_ACTOR* actor) {
  ActorReactionRecord* r = reaction_states_local::Open(actor);
  if (!r) return;
  if (Util_RandomChance(0.5f))
    r->state_code = Util_RandomChance(0.5f) ? 39 : 40;
  else
    r->state_code = 44;
}
