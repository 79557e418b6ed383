// Calls of the game start and of the frame's animation passes into
// animation code that is not in the program yet (the bench and coach
// animation states, the group and court-side starters). Each stands in its
// place and does what an empty world does: with nothing of that module
// there is nothing to reset and nothing to start. Each is replaced by the
// real call when its module lands.
#pragma once

namespace player_seam {

// No bench or coach animation code keeps its start flag yet.
inline void ClearBenchAnimationFlag() {}
inline void ClearCoachAnimationFlag() {}

// The per-frame scan of the on-court players for loose-ball and court-side
// starts: no starter exists, so nothing starts.
inline void Anim_ScanTeamForLooseStarts() {}

}  // namespace player_seam
