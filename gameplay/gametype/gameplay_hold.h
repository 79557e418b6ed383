// Whether gameplay is held: the overlay in its states 1 or 2 or a flag of
// the script layer holds it, and gameplay callers then skip their action.
// Neither the overlay states nor the script flags reach gameplay yet, so
// nothing holds it. Main thread only.
#pragma once
#include <cstdint>

int32_t GameType_IsGameplayHeld();
