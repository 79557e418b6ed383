// The multi-actor animations' hook on a possession leaving its early
// offence. No multi-actor play runs yet, so the hook has nothing to end.
// Main thread only.
#pragma once
#include <cstdint>

void MultiAnim_OnPossessionPhase(int32_t game_type);
