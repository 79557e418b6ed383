/*
 * Accepts an in-match injury by answering 1 and leaving the days unchanged.
 */
#include "league/game_mode/teams/injury_accept.h"

int32_t GameMode_AcceptInjury(PLAYERDATA*, int32_t, int32_t, int32_t*) { return 1; }
