/*
 * Forwards a pair bind to whatever routine is installed, pays off a recorded placement error a
 * frame at a time, and reads the recent-move count from a repeat counter. A missing routine, actor
 * or counter gives 0 or no move.
 */
#include "gameplay/multianim/core/pair_binding.h"

#include <algorithm>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/pair_alignment.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/game_timer.h"

namespace pair_binding_local {
MULTIANIM_PAIR_BIND_FN bind = nullptr;
}  // namespace pair_binding_local

void MultiAnim_SetPairBindService(MULTIANIM_PAIR_BIND_FN fn) { pair_binding_local::bind = fn; }

int32_t MultiAnim_BindPairAnimation(GAME_ACTOR* first, GAME_ACTOR* second, const ANIM_MULTI_CLIP* animation) {
  return pair_binding_local::bind && first && second ? pair_binding_local::bind(first, second, animation) : 0;
}

void MultiAnim_CorrectPairPlacement(GAME_ACTOR* actor, ACTOR_PAIR_ALIGNMENT* r) {
  if (!actor || !r) return;
  const float left = r->window - r->elapsed;
  const float step = GameTimer_GetLastStep();
  // The share grows as the window runs out, so the steps stay even: 0.1 s left with a 0.025 s step
  // moves a quarter, then 0.075 s left moves a third of the rest. The first test also catches a
  // window at or past its end, which would otherwise divide by zero or a negative time.
  const float share = left <= step ? 1.0f : std::clamp(step / left, 0.0f, 1.0f);
  Actor_MoveBy(actor, r->error[0] * share, r->error[2] * share);
  r->error[0] -= r->error[0] * share;
  r->error[2] -= r->error[2] * share;
}

int32_t MultiAnim_GetRecentMoveCount(const GAME_ACTOR* actor) {
  const ANIM_REPEAT_COUNTER* r = actor && actor->anim_state ? actor->anim_state->repeat_counter : nullptr;
  return r && r->expiry > GameTimer_GetRootSeconds() ? r->count : 0;
}
