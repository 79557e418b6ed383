/*
 * Replaces an actor's animation state in a fixed order: old exit, history, parameters, new
 * descriptor, new enter.
 */
#include "gameplay/multianim/multi_anim_switch.h"

#include <cstring>

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

// A non-null params must cover sizeof(s->params) bytes, as the whole block is copied.
int32_t MultiAnim_SwitchAnimState(GAME_ACTOR* actor, const ANIM_STATE_DESC* state, const void* params) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || !state || (s->state_flags & ANIM_STATE_MOVE_LOCK)) return 0;
  // The old exit runs while desc still names the old state.
  if (s->desc && s->desc->exit) s->desc->exit(actor);
  s->prev_desc = s->desc;
  s->prev_time_in_state = s->time_in_state;
  s->time_in_state = 0.0f;
  s->move_index = -1;
  // The block may be the state's own (a switch that keeps its words).
  if (params) std::memmove(s->params, params, sizeof(s->params));
  else Anim_FillStateParams(s);
  s->desc = state;
  if (state->enter) state->enter(actor);
  return 1;
}

int32_t MultiAnim_CanStartMove(const GAME_ACTOR*) { return 1; }
void MultiAnim_RunPlayerHook(GAME_ACTOR*, int32_t) {}
