#include "gameplay/ball/physics/ball_state_step.h"

namespace ball_state_step_local {
BALL_STATE_STEP g_step = nullptr;
}

void Ball_SetStateStep(BALL_STATE_STEP step) { ball_state_step_local::g_step = step; }

void Ball_RunStateStep(GAME_ACTOR* actor, uint32_t flags) {
  if (ball_state_step_local::g_step) ball_state_step_local::g_step(actor, flags);
}
