// Hands the league's post-game recorder what it calls above the league: the
// franchise engine's post-game advance flag, game count, replacement
// signing, fatigue and playing time, the online feat reporter and the
// statistics engine's player values; the scheduled-game recorder gets the
// same fatigue and playing time and the career flag; a finished historic
// game goes to the historic matchups' result check. Called once at start-up.
#pragma once

void Main_InstallPostGameServices();
