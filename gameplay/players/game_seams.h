// Calls of the game start, the per-frame gameplay step and the modules they
// run into per-player modules that are not in the program yet (named
// scripts, the animation passes, replay frames, appearance feeds, bench and
// sideline behaviours, situation levels, move drills and the rest). Each
// stands in its place and does what an empty world does: with nothing of
// that module there is nothing to reset or step. Each is replaced by the
// real call when its module lands.
#pragma once
#include <cstdint>

#include "gameplay/players/team_game_record.h"

struct GAME_ACTOR;

namespace player_seam {

// Game start.

// No bench or coach animation code keeps its start flag yet.
inline void ClearBenchAnimationFlag() {}
inline void ClearCoachAnimationFlag() {}
inline void Player_StartPracticeOption6() {}

// Per-frame step.

// No move drill, handler candidate or off-ball call yet.
inline void Player_UpdateMoveDrill() {}
inline void Player_UpdateHandlerCandidate(float) {}
inline void Player_UpdateOffBallCalls() {}

// Gameplay end.

// No practice option 6 runs yet.
inline void Player_EndPracticeOption6() {}

// Event hooks.

// No substitute walks to the scorer's table or back yet.
inline void Player_WalkToScorersTable(GAME_ACTOR*, int32_t) {}
inline void Player_ReturnFromScorersTable(GAME_ACTOR*, int32_t) {}
// No situation level is computed yet: the team keeps its column.
inline int32_t Player_GetTeamBenchLevel(const TEAM_GAME_RECORD* team) { return team->bench_column; }

}  // namespace player_seam
