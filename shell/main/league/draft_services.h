// Hands the draft order what it calls above the league: the season
// engine's roster frames for a team's strength with or without a
// candidate, and its release of a player. The engine has no valuation of
// players, no draft wrap-up and no draft list yet, no online franchise
// runs a timed draft, so every other entry stays empty and answers as the
// world without it. Called once at start-up.
#pragma once

void Main_InstallDraftServices();
