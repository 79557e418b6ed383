// Hands the league's injury code what it calls above the league: the
// arena's pick and shared word, the menu's option dialog, the franchise
// engine's prompt flags, user team, cancel flag and player steps, the
// running match, the return date and the career event log. The team menus,
// the hub's roster-menu request, the career player's sitting-out flag, the
// per-game out-of-match mark, the follow-up table and the depth-chart fill
// have no owner in the program yet and stay empty. Called once at start-up.
#pragma once
#include <cstdint>

#include "league/roster/league_date.h"

struct TEAMDATA;

// The date at which an injured player of the team returns: date + days; in
// an online franchise the date of the team's days-th next scheduled game,
// 0 when the team has fewer games left.
LEAGUE_DATE Main_GetInjuryReturnDate(LEAGUE_DATE date, int32_t days, TEAMDATA* team);

void Main_InstallInjuryServices();
