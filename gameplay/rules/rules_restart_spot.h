// The restart spot of the next inbound: the team that restarts and the
// point it restarts from. Until the rules code has its obstacle items and
// clocks, the point is kept as given (w forced to 1) and no clock is held.
// Main thread only.
#pragma once

struct TEAM_GAME_RECORD;

// The team becomes the inbounding team and the point (x, y, z) the inbound
// spot. A null point leaves the spot; a null team is kept as none.
void Rules_SetRestartSpot(TEAM_GAME_RECORD* team, const float point[4]);
