#include "gameplay/multianim/core/multi_anim_switch.h"

#include <cmath>
#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/reactions/tracker_ball.h"

int32_t MultiAnim_SwitchAnimState(GAME_ACTOR* actor, const ANIM_STATE_DESC* state, const void* params) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || !state || (s->state_flags & ANIM_STATE_MOVE_LOCK)) return 0;
  if (s->desc && s->desc->exit) s->desc->exit(actor);
  s->prev_time_in_state = s->time_in_state;
  s->prev_desc = s->desc;
  s->time_in_state = 0.0f;
  s->desc = state;
  s->move_index = -1;
  // The block may be the state's own (a switch that keeps its words).
  if (params) std::memmove(s->params, params, sizeof(s->params));
  else Anim_FillStateParams(s);
  if (state->enter) state->enter(actor);
  // An intercept attempt is the entry into category 41, by either switch.
  if ((state->id >> 24) == 41u) GameType_OnInterceptAttempt(actor);
  return 1;
}

int32_t MultiAnim_IsLockOverridable(const ANIM_STATE* s) {
  if (!s) return 0;
  if (s->flag_word2 & 2u) return 1;
  const int32_t category = s->desc ? static_cast<int32_t>(s->desc->id >> 24) : -1;
  return GameType_GetCurrentStateId() == 14 && (category == 1 || category == 0x11) ? 1 : 0;
}

int32_t MultiAnim_IsActorAvailable(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return 0;
  if (GameTimer_GetRootSeconds() - s->busy_since > 10.0f) {
    s->busy_mark = 0;
    s->busy_since = INFINITY;
  }
  if (s->busy_mark) return 0;
  for (const ACTOR_ATTACHMENT* a = actor->attachments; a; a = a->next)
    if (a->kind == 1) return 0;
  return (s->state_flags & ANIM_STATE_MOVE_LOCK) ? MultiAnim_IsLockOverridable(s) : 1;
}

void MultiAnim_MarkBusy(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  actor->anim_state->busy_mark = 1;
  actor->anim_state->busy_since = GameTimer_GetRootSeconds();
}

void* MultiAnim_GetParticipantBlock(ANIM_STATE* s) {
  if (!s) return nullptr;
  // The pass state and the ball-holding state keep their own words first.
  if (s->desc && (s->desc->id == 0x1F000004u || s->desc->id == 0x30000000u)) return s->params + 128;
  return s->params;
}

int32_t MultiAnim_ForceRequestedMove(GAME_ACTOR* actor, int32_t move, int32_t argument) {
  if (!actor || !actor->anim_state || !actor->controller) return 0;
  if (move != 19 && move != 17 && (move < 20 || move > 41)) return 0;
  if (move != 19) {
    uint32_t pair_flags = 0;
    std::memcpy(&pair_flags, actor->anim_state->params, sizeof pair_flags);
    if (pair_flags & 0x20u) move = 20;
  }
  Anim_IssueMoveAndStep(actor, move, argument);
  return 1;
}

int32_t MultiAnim_CanStartMove(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && (actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) ? 0 : 1;
}
void MultiAnim_RunPlayerHook(GAME_ACTOR*, int32_t) {}
