// What the presentation answers the statistics engine about its stat
// contexts: the team whose dates a query reads and the round of a playoff
// series (the subjects' team and roster forms are presentation_subjects.h's). The home and away teams are the running
// match's copies while a match runs and the next match's set-up teams.
// Main thread only.
#pragma once
#include <cstdint>

#include "league/roster/league_date.h"
#include "presentation/overlay/holidays.h"
#include "presentation/overlay/presentation_subjects.h"

struct PLAYERDATA;
struct TEAMDATA;
struct SCHEDULE_GAME;
struct StatContext;

// The team whose reference dates a stat query reads: for a player the
// in-match side that holds him (home first), else his roster team; for a
// team the team itself; null for another kind or a null record.
const TEAMDATA* Overlay_GetQueryTeam(const StatContext* query);
