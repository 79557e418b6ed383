// Calls of the idle activity selection into the dead-ball sequence and the
// energy upkeep, which are not in the program yet. Each does what a match
// without that module does and is replaced by the real call when its
// module lands.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

namespace idle_activity_seam {

// No dead-ball sequence runs yet, so none waits on the inbound end action.
inline int32_t Player_IsInboundEndPending() { return 0; }
// Nobody's energy falls yet: no actor is tired.
inline int32_t Player_IsActorTired(const GAME_ACTOR*) { return 0; }

}  // namespace idle_activity_seam
