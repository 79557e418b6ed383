/*
 * Passes the question unchanged to the jump table's test and keeps no state.
 */
#include "gameplay/ball/shots/jump_reach.h"

#include "gameplay/ball/shots/warm_up_shots.h"

int32_t Ball_IsBallInJumpReach(const GAME_ACTOR* actor) { return Ball_CanReachBallByJumping(actor); }
