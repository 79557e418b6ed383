// Hands the league queries what they call above the league: the menu
// songs, the arena's shared word, the message box, the front end's
// pending-event slot, the franchise engine's cycle step, advance marks and
// user-control words, the game-type code's controller list and drill
// table, the game loader and the injury return date. Career money, the
// bracket seeds and the injury-type table are not in the program yet and
// stay empty. Called once at start-up.
#pragma once
#include <cstdint>

#include "league/roster/league_date.h"

struct TEAMDATA;

void Main_InstallLeagueQueryServices();

// The date an injured player returns: date + days; in an online franchise
// the date of the team's days-th next scheduled game after the date, 0
// when the team has fewer games left. No days: the date itself.
LEAGUE_DATE Main_GetInjuryReturnDate(LEAGUE_DATE date, int32_t days, const TEAMDATA* team);
