/*
 * Accepts the frame step's ball capture call and does nothing.
 */
#include "presentation/arena/arena_game_order.h"

void Arena_CaptureBallState() {}
