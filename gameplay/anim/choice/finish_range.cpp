#include "gameplay/anim/choice/finish_range.h"

// The catch states (catch_states.h) let no actor act before the catch.
int32_t Anim_CanCatchInState(const GAME_ACTOR*) { return 0; }
