// The save manager's rows of the league saves: the size and writer of each
// save kind's image (a historic game's names the chosen matchup), and its
// reader. A payload shorter than the kind's image is refused; the image
// itself is checked whole by the league before anything of it is applied.
// Main thread only.
#pragma once

struct SAVE_SERVICES;
struct SAVE_LOAD_SERVICES;

// Sets the league save entries of the manager's table.
void Main_FillLeagueSaveRows(SAVE_SERVICES* services);
// Sets the league reader of the loads' table, local option B that starts a
// loaded game at once and the settings backup a league load keeps, where
// the table has none.
void Main_FillLeagueLoadRows(SAVE_LOAD_SERVICES* services);
