// The ball state step that a state mark of a '#' state runs with the
// state's flags. The ball code has no such step yet; its code (or a test)
// installs it. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

typedef void (*BALL_STATE_STEP)(GAME_ACTOR* actor, uint32_t flags);
// Null restores the world without it.
void Ball_SetStateStep(BALL_STATE_STEP step);
void Ball_RunStateStep(GAME_ACTOR* actor, uint32_t flags);
