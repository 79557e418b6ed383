#include "league/records/teams/match_side.h"

int32_t RosterRecord_HasMatchSideResource(const TEAMDATA*) { return 0; }
