// Calls of the game start and the per-frame gameplay step whose gameplay
// modules are not in the program yet (energy, injuries, named scripts, the
// animation passes, replay frames, appearance feeds, bench behaviours, event
// hooks, move drills and the rest of the per-player modules). Each stands in
// its place in the fixed orders and does what an empty world does: with
// nothing of that module there is nothing to reset or step. Each is replaced
// by the real call when its module lands.
#pragma once
#include <cstdint>

namespace player_seam {

// Game start.

// Per-frame step.

}  // namespace player_seam
