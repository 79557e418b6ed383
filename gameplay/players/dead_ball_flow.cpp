/*
 * An empty step, so running it each frame costs only the call.
 */
#include "gameplay/players/dead_ball_flow.h"

void Player_UpdateDeadBallFlow() {}
