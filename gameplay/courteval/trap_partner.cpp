/*
 * Names no second trapper: the answer is null for any input.
 */
#include "gameplay/courteval/trap_partner.h"

GAME_ACTOR* Anim_FindTrapPartner(const GAME_ACTOR*, const GAME_ACTOR*, int32_t) { return nullptr; }
