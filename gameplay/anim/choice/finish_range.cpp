#include "gameplay/anim/choice/finish_range.h"

// No catch state lets an actor act until the catch states come.
int32_t Anim_CanCatchInState(const GAME_ACTOR*) { return 0; }
