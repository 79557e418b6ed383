#include "presentation/arena/arena_game_order.h"

int32_t Arena_TeamsHaveCoaches() { return 0; }
void Arena_CaptureBallState() {}
