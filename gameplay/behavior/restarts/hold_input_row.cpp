#include "gameplay/behavior/restarts/hold_input_row.h"

#include <algorithm>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"

const BEHAVIOR_DESC Behavior_HoldInput = {Behavior_UpdateHoldInput, nullptr, 0, &Behavior_HoldInput};

int32_t Behavior_UpdateHoldInput(GAME_ACTOR* actor, void* params) {
  const auto* p = static_cast<const BEHAVIOR_HOLD_INPUT_PARAMS*>(params);
  if (GameTimer_GetRootSeconds() >= p->end_time) return BEHAVIOR_POP_AND_RUN;
  if (ACTOR_CONTROLLER* c = actor->controller) {
    c->stick_magnitude = p->magnitude;
    c->stick_angle = p->angle;
  }
  return BEHAVIOR_STAY;
}

BEHAVIOR_ENTRY* Behavior_PushHoldInput(GAME_ACTOR* actor, float shortest, float longest) {
  if (!actor || !Behavior_IsComputerControlled(actor)) return nullptr;
  const float u = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
  const float hold = std::max(BEHAVIOR_HOLD_INPUT_SHORTEST, shortest + u * (longest - shortest));
  const BEHAVIOR_SAVED_CONTROL* saved = actor->behavior_stack ? actor->behavior_stack->saved_control : nullptr;
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_HoldInput);
  auto* p = Behavior_GetParams<BEHAVIOR_HOLD_INPUT_PARAMS>(e);
  if (!p || e == Behavior_GetScratchEntry()) return e;
  p->end_time = GameTimer_GetRootSeconds() + hold;
  p->magnitude = saved ? saved->stick_magnitude : 0.0f;
  p->angle = saved ? saved->stick_angle : 0;
  return e;
}
