/*
 * Gives the compile-time constant back, the same on each call.
 */
#include "gameplay/ball/physics/ball_gravity.h"

float Ball_GetGravity() { return BALL_GRAVITY; }
