#include "league/game_mode/state/game_mode_player.h"

#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"

int32_t GameMode_GetCalendarFlag16() { return 0; }
int32_t GameMode_GetCalendarFlag17() { return 0; }
