#include "gameplay/gametype/spectator_seats.h"

int32_t GameType_GetSpectatorSeat(const GAME_ACTOR*, float*, int32_t*, int32_t*) { return 0; }
