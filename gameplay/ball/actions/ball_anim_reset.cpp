/*
 * Holds the two deeper levels of the reset: the clearing of flags, lock and marks, and the full
 * return to locomotion built on it. Both work on the actor's one animation record and do nothing
 * without it.
 */
#include "gameplay/ball/actions/ball_anim_reset.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/ball/core/game_ball.h"

ANIM_STATE* Anim_ClearActionFlags(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return nullptr;
  s->flag_word1 &= ~ANIM_ACTION_FLAGS;
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Ball_ClearActorStateMarks(actor);
  return s;
}

int32_t Anim_ResetActorToDefault(GAME_ACTOR* actor, int32_t re_grip) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return 0;
  // Taken before the clearing, because ANIM_BALL_IN_HANDS (0x20) is part of the 0x3e0 group in
  // ANIM_ACTION_FLAGS and would otherwise be lost before the re-grip test reads it.
  const uint32_t before = s->flag_word1;
  Anim_ClearActionFlags(actor);
  if (actor->physics && !actor->physics->blend_channel.idle) Anim_ResetBlendChannel(&actor->physics->blend_channel);
  s->facing_target = Anim_GetActorFacing(actor);
  s->move_index = 0;
  if (re_grip && (before & ANIM_BALL_IN_HANDS) && Actor_IsHoldingBall(actor)) s->flag_word1 |= ANIM_BALL_IN_HANDS;
  const int32_t r = Anim_SwitchState(actor, &ANIM_STATE_LOCOMOTION, 0);
  if (s->desc == &ANIM_STATE_ACTION) Anim_ResetStateScratch(actor);
  return r;
}
