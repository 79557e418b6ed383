#include "gameplay/anim/choice/finish_range.h"

#include "gameplay/anim/choice/situation_tests.h"

int32_t Anim_CanCatchInState(GAME_ACTOR* actor) { return Anim_IsCatchReady(actor); }
