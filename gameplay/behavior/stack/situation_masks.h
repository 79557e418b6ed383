// The masks of the game situation that filter multi-actor candidates for
// an actor (see MULTI_ANIM_SITUATION_MASKS). The behaviours build no
// situation yet: every mask and value is 0, so no flag bit is asked of a
// candidate. The behaviours' own code, or a test, installs the answer;
// null restores the world without it. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/core/multi_anim_candidate.h"

struct GAME_ACTOR;

using BEHAVIOR_SITUATION_MASKS_FN = MULTI_ANIM_SITUATION_MASKS (*)(GAME_ACTOR* actor, int32_t situation_flag);
void TeamAI_SetSituationMasksSource(BEHAVIOR_SITUATION_MASKS_FN source);

MULTI_ANIM_SITUATION_MASKS TeamAI_GetSituationMasks(GAME_ACTOR* actor, int32_t situation_flag);
