// Court-position evaluation's preparation of an inbound restart for the
// restarting team (the inbounder's and receivers' spots). The evaluation
// of restart spots does not exist yet: the restart spot stands as the
// rules set it and nobody is assigned. Main thread only.
#pragma once
#include <cstdint>

struct TEAM_GAME_RECORD;

void Rules_PrepareRestart(TEAM_GAME_RECORD* team, int32_t flags);
