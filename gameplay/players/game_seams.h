// Calls of the game start, the per-frame gameplay step and the modules they
// run into per-player modules that are not in the program yet (named
// scripts, the animation passes, replay frames, appearance feeds, bench and
// sideline behaviours, situation levels, move drills and the rest). Each
// stands in its place and does what an empty world does: with nothing of
// that module there is nothing to reset or step. Each is replaced by the
// real call when its module lands.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

namespace player_seam {

// Game start.

// No bench or coach animation code keeps its start flag yet.
inline void ClearBenchAnimationFlag() {}
inline void ClearCoachAnimationFlag() {}

// Per-frame step.

// No handler candidate or off-ball call yet.
inline void Player_UpdateHandlerCandidate(float) {}
inline void Player_UpdateOffBallCalls() {}

// Event hooks.

// No substitute walks to the scorer's table or back yet.
inline void Player_WalkToScorersTable(GAME_ACTOR*, int32_t) {}
inline void Player_ReturnFromScorersTable(GAME_ACTOR*, int32_t) {}

}  // namespace player_seam
