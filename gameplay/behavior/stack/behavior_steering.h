// The player behaviours' own steering, asked for a heading where the actor
// core's obstacle steering hands the choice over. It reads a parameter of
// one behaviour entry on the actor's stack; no Part names that behaviour,
// so the entry is never found and the heading is 0.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct GAME_ACTOR;

// A 16-bit heading; 0 when the steering behaviour is not on the actor's stack.
int32_t Behavior_GetAlternativeHeading(const GAME_ACTOR* actor, const KZVECTOR4* target, uint16_t kind_mask,
                                       int32_t pass_through);
