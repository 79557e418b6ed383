#include "league/game_mode/league_event_handlers.h"

int32_t GameMode_RunDailyRosterStep(LEAGUE_DATE, int32_t, void*) { return 1; }
int32_t GameMode_PostPlayerNewsById(LEAGUE_DATE, int32_t, void*) { return 1; }
int32_t GameMode_OnCareerPaycheck(LEAGUE_DATE, int32_t, void*) { return 1; }
int32_t GameMode_OnCareerServiceMonth(int32_t, LEAGUE_DATE, int32_t, void*) { return 1; }
