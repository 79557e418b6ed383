/*
 * Does nothing to the actor, so a null one is accepted.
 */
#include "gameplay/ball/ball_actor_anim.h"

void Ball_RestoreActorDefaultAnim(GAME_ACTOR*) {}
