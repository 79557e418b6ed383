// Hands the league's game day and match situation what they call above
// the league (the running match itself comes through the match link): the
// franchise engine's user team, the menus' option dialog and the
// statistics engine's player values. There is no simulator, special-game set-up,
// career hook, screen, user-slot assignment, statistics tracker or news
// sweep in the program yet; those entries stay empty. Called once at
// start-up.
#pragma once

void Main_InstallGameDayServices();
