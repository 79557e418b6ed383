// What the roster installation asks of the record accessors when it
// rebuilds the league's derived data (the league rating statistics are
// RosterRecord_InitLeagueStats, league_rating_stats.h). The per-team
// refresh comes with the team-query code; until then a roster holds no
// derived team data for it to rebuild, so it does nothing.
// The roster's pending list of assignments has no description of its own:
// applying it does nothing.
#pragma once

struct ROSTERDATA;

void RosterRecord_RefreshTeams();
void RosterRecord_ApplyPendingAssignments(ROSTERDATA* roster);
