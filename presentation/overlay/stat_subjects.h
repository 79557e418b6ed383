// What the presentation answers the statistics engine about the subjects
// of its stat contexts: the league and roster rows behind the match's
// copies, the home or away team a subject belongs to, today, and the
// round of a playoff series. The home and away teams are the running
// match's copies while a match runs and the next match's set-up teams.
// Main thread only.
#pragma once
#include <cstdint>

#include "league/roster/league_date.h"
#include "presentation/overlay/holidays.h"

struct PLAYERDATA;
struct TEAMDATA;
struct SCHEDULE_GAME;
struct StatContext;

// The first two words of a stat context: who it is about.
struct OVERLAY_SUBJECT_PAIR {
  int32_t kind;  // 1 a player, 2 a team
  const void* object;
};
void Overlay_SetSubjectPlayer(OVERLAY_SUBJECT_PAIR* pair, const PLAYERDATA* player);
void Overlay_SetSubjectTeam(OVERLAY_SUBJECT_PAIR* pair, const TEAMDATA* team);

// The league row with the team's id; null for null or a team not in the league.
TEAMDATA* Overlay_GetLeagueTeam(const TEAMDATA* team);
// A player of a match team: the set-up team's player with his unique id;
// any other player is his own roster row.
const PLAYERDATA* Overlay_GetRosterPlayer(const PLAYERDATA* player);
// The home or away team that is the object or holds it; else a roster
// player's own team; null otherwise.
TEAMDATA* Overlay_GetTeamOfObject(const void* object);
// The team whose reference dates a stat query reads: for a player the
// in-match side that holds him (home first), else his roster team; for a
// team the team itself; null for another kind or a null record.
const TEAMDATA* Overlay_GetQueryTeam(const StatContext* query);
