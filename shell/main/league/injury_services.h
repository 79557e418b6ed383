// Hands the league's injury code what it calls above the league: the
// arena's pick and shared word, the menu's option dialog, the franchise
// engine's prompt flags, user team, cancel flag and player steps, the
// running match, the career event log and the career player's sitting-out
// flag. The team menus, the hub's roster-menu request, the per-game
// out-of-match mark, the follow-up table and the depth-chart fill have no
// owner in the program yet and stay empty. Called once at start-up.
#pragma once

void Main_InstallInjuryServices();
