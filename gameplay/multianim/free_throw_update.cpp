/*
 * Answers 0 without reading the actor, so null is accepted.
 */
#include "gameplay/multianim/free_throw_update.h"

int32_t MultiAnim_UpdateFreeThrowState(GAME_ACTOR*) { return 0; }
