/*
 * Ending or releasing an actor changes neither strategy nor actor.
 */
#include "gameplay/multianim/multi_anim_util.h"

void MultiAnim_EndActorState(MULTI_ANIM_UTIL*, GAME_ACTOR*, int32_t) {}
void MultiAnim_ReleaseActor(MULTI_ANIM_UTIL*, GAME_ACTOR*) {}
