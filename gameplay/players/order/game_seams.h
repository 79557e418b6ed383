// Calls of the game start into animation code that is not in the program
// yet (the start flags of the bench and coach animations). Each stands in its
// place and does what an empty world does: with nothing of that module
// there is nothing to reset and nothing to start. Each is replaced by the
// real call when its module lands.
#pragma once

namespace player_seam {

// No bench or coach animation code keeps its start flag yet.
inline void ClearBenchAnimationFlag() {}
inline void ClearCoachAnimationFlag() {}

}  // namespace player_seam
