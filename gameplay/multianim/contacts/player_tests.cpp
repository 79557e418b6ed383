#include "gameplay/multianim/contacts/player_tests.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"

int32_t MultiAnim_IsInterruptible(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  const ACTOR_CONTROLLER* c = actor->controller;
  const bool human = c && c->user_slot >= 0 && c->assist_flags == 0;
  // A computer player's refusals (the special actor, the behaviour and role
  // tests, the target distance, the play-state word) belong to modules that
  // keep none yet, so every computer player may be taken.
  if (!human) return 1;
  const ANIM_STATE* s = actor->anim_state;
  if (s->desc == &ANIM_STATE_ACTION) {
    const LOCOMOTION_SET* set = MultiAnim_LocomotionBlock(s)->active.set;
    return set && (set->mask_low & 0x80001001u) == 0x80000001u ? 0 : 1;
  }
  return Anim_GetStateCategory(actor) == 0x23 ? 0 : 1;
}

int32_t MultiAnim_GetPlayerPoolIndex(const GAME_ACTOR* actor, int32_t pool) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER) return -1;
  const int32_t i = static_cast<const PLAYER_ACTOR*>(actor)->pool_index;
  return i >= 0 && i < pool ? i : -1;
}

int32_t MultiAnim_GetActorRating(GAME_ACTOR* actor, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(actor);
  return s ? Player_GetRating(s, index) : 0;
}
