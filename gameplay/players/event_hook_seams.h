// Calls of the event hooks into the sideline walks and the team situation
// levels, which are not in the program yet. Each does what a match without
// those modules does and is replaced by the real call when its module
// lands.
#pragma once
#include <cstdint>

#include "gameplay/players/team_game_record.h"

struct GAME_ACTOR;

namespace event_hook_seam {

// No substitute walks to the scorer's table or back yet.
inline void Player_WalkToScorersTable(GAME_ACTOR*, int32_t) {}
inline void Player_ReturnFromScorersTable(GAME_ACTOR*, int32_t) {}
// No situation level is computed yet: the team keeps its column.
inline int32_t Player_GetTeamBenchLevel(const TEAM_GAME_RECORD* team) { return team->bench_column; }

}  // namespace event_hook_seam
