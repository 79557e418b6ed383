/*
 * Forwards to the default-animation restore; the mode is ignored.
 */
#include "gameplay/ball/ball_anim_reset.h"

#include "gameplay/ball/ball_actor_anim.h"

void Ball_ResetActorAnim(GAME_ACTOR* actor, int32_t) { Ball_RestoreActorDefaultAnim(actor); }
