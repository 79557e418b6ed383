/*
 * Resets the assist block of an actor's state; the controller bit is cleared even when there is no
 * state.
 */
#include "gameplay/anim/state/control_assist.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

void Anim_ResetControlAssist(GAME_ACTOR* actor, int32_t restart) {
  if (!actor) return;
  if (actor->controller) actor->controller->assist_flags &= ~0x100000u;
  ANIM_STATE* s = actor->anim_state;
  if (!s) return;
  auto& block = s->control_assist;
  for (float& t : block.timers) t = 0.0f;
  for (float& v : block.target) v = 0.0f;
  // The mark is not cleared here, so once set, later restart calls clear the accumulated words
  // too.
  if (!restart) block.restart_mark = 1;
  if (block.restart_mark) {
    for (int32_t& w : block.accumulated) w = 0;
    block.ready = 1;
  }
}
