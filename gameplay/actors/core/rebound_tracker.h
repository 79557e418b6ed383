// The actor core's rebound-tracker state word: the defensive-rebound and
// put-back tracker code sets it, and its readers only ask whether it is 0.
// Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t ACTOR_REBOUND_TRACKER_RESET = 7;

// The word itself (0 until a tracker sets it).
int32_t* Actor_ReboundTrackerState();
// After an offensive rebound in live play: the word becomes
// ACTOR_REBOUND_TRACKER_RESET.
void Actor_ResetPutBackTracker();
