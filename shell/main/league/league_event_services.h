// Hands the league calendar what it calls above the league: the franchise
// engine's event handlers, cancel flag and advance marks, the career
// scenes' handler, the menu process's user-slot filter, the online input
// words, the front-end calendar flags, the main menu's flag 3 and event
// dispatch, and the progress frame. The scheduled game day is the
// league's own (its services are game_day_services.h). Called once at
// start-up.
#pragma once

void Main_InstallLeagueEventServices();
