#include "gameplay/anim/services/idle_actions.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/hooks/actor_idle.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/behavior_stack_types.h"

int32_t Anim_MayStartIdleAction(const GAME_ACTOR* actor) {
  if (!actor || actor->kind == ACTOR_KIND_COACH || actor->kind == ACTOR_KIND_SECOND_COACH) return 0;
  if (actor->anim_state && (actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK)) return 0;
  const BEHAVIOR_STACK* s = actor->behavior_stack;
  if (s && s->idle_time > 0.0f && GameTimer_GetRootSeconds() - s->idle_time < ANIM_IDLE_ACTION_INTERVAL) return 0;
  switch (GameType_GetCurrentStateId()) {
    case 3:
    case 11:
    case 13:
    case 17:
    case 18:
      return 1;
    case 8:
    case 10:
      return GameType_IsActorAvailable(actor);
    default:
      return 0;
  }
}

int32_t Anim_TryIdleAction(GAME_ACTOR* actor, const float point[4], int32_t, int32_t) {
  if (!point || !Anim_MayStartIdleAction(actor)) return 0;
  return 0;  // no idle action rows: nothing starts
}
