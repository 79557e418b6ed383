/*
 * Brings an actor out of whatever its animation was doing and into locomotion, and wipes the hold
 * and contact marks tied to the old action. The restore branches on reset_mode, and both branches
 * reach Ball_ClearActorStateMarks through Anim_ClearActionFlags, so the two sources here call into
 * each other.
 */
#include "gameplay/ball/actions/ball_actor_anim.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/ball/actions/ball_anim_reset.h"
#include "engine/input/actor_controller.h"

void Ball_RestoreActorDefaultAnim(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  // This bit lies outside ANIM_ACTION_FLAGS, so the flag clearing below leaves it set until the
  // last line.
  s->flag_word1 |= ANIM_RESET_IN_PROGRESS;
  if (actor->controller) actor->controller->stick_magnitude = 0.0f;
  if (s->reset_mode == 1) {
    Anim_ResetActorToDefault(actor, 0);
  } else {
    Anim_ClearActionFlags(actor);
    if (actor->physics && !actor->physics->blend_channel.idle) Anim_ResetBlendChannel(&actor->physics->blend_channel);
    Anim_SwitchState(actor, &ANIM_STATE_LOCOMOTION, 0);
    // Catches an actor that is still in the action state after the switch.
    if (s->desc == &ANIM_STATE_ACTION) Anim_ResetStateScratch(actor);
  }
  s->flag_word1 &= ~ANIM_RESET_IN_PROGRESS;
}

void Ball_ClearActorStateMarks(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  Anim_ClearHoldMark(s);
  s->contact_flag = 0;
  s->contact_flag_stamp = ANIM_NO_END_TIME;
  Anim_ClearContactScratch(actor);
  if (s->desc == &ANIM_STATE_ACTION) Anim_ResetStateScratch(actor);
}
