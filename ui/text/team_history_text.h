// Whether a side's team history is kept during a match. Main thread only.
#pragma once
#include <cstdint>

// 1 when the side (first_team: the home side) has at most one user and the
// play type is 0, 1 or 2. The set-ups keep no remote users and no
// application mode, so neither rules a side out.
int32_t GameText_IsTeamHistoryKept(int32_t play_type, int32_t first_team);
