// Small player and team look-ups of the subject resolvers: the in-match
// team record a player plays for, and the team's player to feature as
// coming back from an injury or as just injured. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;
struct TEAM_GAME_RECORD;

// The home team record for the home in-match team, the away record for any
// other team, none for none.
TEAM_GAME_RECORD* Overlay_GetTeamRecordOf(const TEAMDATA* match_team);
// The record of the in-match side that holds the player; else that of his
// own team link, else of his roster form's; none without either.
TEAM_GAME_RECORD* Overlay_GetPlayerTeamRecord(const PLAYERDATA* player);
// Among the team's roster row's available players with injury days left
// whose date at word 60 is a date lying d > 0 days before the presentation
// date: the largest overall fraction / max(1, 0.1 d), the earlier on a tie.
PLAYERDATA* Overlay_PickReturningPlayer(const TEAMDATA* team);
// Among the row's sidelined players with no injury days and a valid injury
// date (word 64) d >= 0 days before the presentation date: the largest
// overall fraction / max(1, 0.15 d), the earlier on a tie.
PLAYERDATA* Overlay_PickInjuredPlayer(const TEAMDATA* team);
