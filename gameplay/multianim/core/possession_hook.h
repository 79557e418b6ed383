// The multi-actor animations' hook on a possession leaving its early
// offence. The multi-actor code names the hook but gives it no work: it
// does nothing. Main thread only.
#pragma once
#include <cstdint>

void MultiAnim_OnPossessionPhase(int32_t game_type);
