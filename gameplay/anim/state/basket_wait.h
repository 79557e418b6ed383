// The basket-facing wait: a player whose reaction ends facing the basket
// stands on in a standing animation chosen by his handedness, turned
// toward the basket his team attacks, busy until the default state takes
// him back. Main thread only.
#pragma once

#include "gameplay/anim/state/anim_state.h"

struct GAME_ACTOR;

extern const ANIM_STATE_DESC ANIM_STATE_BASKET_WAIT;  // 0x01000028
// The standing animations {handed, other}; the default clip set's idle.
ANIM_REF* Anim_GetBasketWaitAnimations();
// 1 when the actor entered the state (0 without a standing animation).
int32_t Anim_EnterBasketFacingWait(GAME_ACTOR* actor);
