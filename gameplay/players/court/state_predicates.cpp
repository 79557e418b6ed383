#include "gameplay/players/court/state_predicates.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"

int32_t Player_ScriptCondStateBusy(const GAME_ACTOR* actor, int32_t argument) {
  if (!actor || !actor->anim_state) return 0;
  return argument == 0 ? Anim_IsStateFlag40Clear(actor->anim_state) : Anim_IsStateFlag20Set(actor->anim_state);
}

int32_t Anim_GetRootMotionFacing(const GAME_ACTOR* actor) { return Anim_GetActorFacing(actor); }
