#include "gameplay/behavior/defence/press_rows.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_moves.h"

namespace press_rows_local {

int32_t UpdatePress(GAME_ACTOR*, void* params) {
  const BEHAVIOR_PRESS_PARAMS* p = static_cast<const BEHAVIOR_PRESS_PARAMS*>(params);
  return p->done && p->hold == 0 ? 1 : 0;
}
int32_t Stay(GAME_ACTOR*, void*) { return 0; }

}  // namespace press_rows_local

const BEHAVIOR_DESC Behavior_PressOpponent = {press_rows_local::UpdatePress, nullptr, 0, &Behavior_PressOpponent};
const BEHAVIOR_DESC Behavior_PostSwitch = {press_rows_local::Stay, nullptr, 0, &Behavior_PostSwitch};

BEHAVIOR_ENTRY* Behavior_PushPressOpponent(GAME_ACTOR* actor, GAME_ACTOR* target, int32_t value) {
  if (!actor || Behavior_FindEntry(actor, &Behavior_PressOpponent)) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_PressOpponent);
  BEHAVIOR_PRESS_PARAMS* p = Behavior_GetParams<BEHAVIOR_PRESS_PARAMS>(e);
  if (!p) return nullptr;
  const float* at = Actor_GetPositionOrOrigin(target);
  for (int32_t k = 0; k < 4; ++k) p->target_point[k] = at[k];
  p->target = target;
  p->hold = value;
  p->done = 0;
  p->start_time = GameTimer_GetRootSeconds() + 0.25f;
  p->time_word = 3.4028235e38f;
  return e;
}

int32_t Behavior_IsPressingOpponent(GAME_ACTOR* actor, int32_t top_only) {
  if (top_only) {
    const BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
    return top && top->row == &Behavior_PressOpponent ? 1 : 0;
  }
  return Behavior_FindEntry(actor, &Behavior_PressOpponent) ? 1 : 0;
}

void Behavior_StopPressOpponent(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_FindEntry(actor, &Behavior_PressOpponent);
  BEHAVIOR_PRESS_PARAMS* p = Behavior_GetParams<BEHAVIOR_PRESS_PARAMS>(e);
  if (p && p->hold == 0) p->done = 1;
}

int32_t Behavior_IsTopPostSwitch(GAME_ACTOR* actor) {
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
  return top && top->row == &Behavior_PostSwitch ? 1 : 0;
}

void Behavior_ShadeBetween(GAME_ACTOR* defender, const GAME_ACTOR* holder, const GAME_ACTOR* attacker, float weight) {
  if (!defender || !holder || !attacker) return;
  const float* h = Actor_GetPositionOrOrigin(holder);
  const float* a = Actor_GetPositionOrOrigin(attacker);
  const float point[4] = {h[0] + (a[0] - h[0]) * weight, 0.0f, h[2] + (a[2] - h[2]) * weight, 1.0f};
  BEHAVIOR_ENTRY* top = Behavior_GetTop(defender);
  if (top && top->row == &Behavior_MoveTo) {
    BEHAVIOR_MOVE_TO_PARAMS* p = Behavior_GetParams<BEHAVIOR_MOVE_TO_PARAMS>(top);
    for (int32_t k = 0; k < 4; ++k) p->target[k] = point[k];
    return;
  }
  Behavior_PushMoveTo(defender, point, 0, 0, 0);
}
