// What the roster installation asks of the record accessors when it
// rebuilds the league's derived data. The league-wide rating statistics and
// the per-team refresh come with the rating and team-query code; until then
// a roster holds no derived data for them to rebuild, so they do nothing.
// The roster's pending list of assignments has no description of its own:
// applying it does nothing.
#pragma once

struct ROSTERDATA;

void RosterRecord_RebuildLeagueStats();
void RosterRecord_RefreshTeams();
void RosterRecord_ApplyPendingAssignments(ROSTERDATA* roster);
