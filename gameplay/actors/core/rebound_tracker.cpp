/*
 * Holds one global word and hands out its address, so callers write it directly.
 */
#include "gameplay/actors/core/rebound_tracker.h"

namespace rebound_tracker_local {
int32_t state = 0;
}  // namespace rebound_tracker_local

int32_t* Actor_ReboundTrackerState() { return &rebound_tracker_local::state; }

void Actor_ResetPutBackTracker() { rebound_tracker_local::state = ACTOR_REBOUND_TRACKER_RESET; }
