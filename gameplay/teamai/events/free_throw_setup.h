// The team AI's set-up when a foul sends a player to the line: the
// game-situation trackers learn the trip, and neither team keeps the plan
// of the possession the whistle ended. Main thread only.
#pragma once
#include <cstdint>

// n: the trip's free throws (the award just written); nothing for none.
void TeamAI_PrepareFreeThrows(int32_t n);
