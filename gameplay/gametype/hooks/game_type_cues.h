// The game type's cue values by cue kind (the value an actor cue adds to
// the actor's cue base). The dunk contest's step is in dunk_contest_step.h.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/gametype/street/dunk_contest_step.h"

// 0 outside kinds 0..23.
int32_t GameType_GetCueValue(int32_t kind);
