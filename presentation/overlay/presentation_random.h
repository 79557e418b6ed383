// The presentation's own random generator: subject picks, captions, photo
// angles, cue delays and layouts draw from it, so draw-driven calls never
// move gameplay's sequence. Seeded at every match presentation begin from
// the game generator's state, read from a copy so the game's draws stay
// where they are. Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/random.h"

RANDOM_GENERATOR& Overlay_GetPresentationRandom();
void Overlay_SeedPresentationRandom();
// a + r x (b - a), r in [0, 1) from one draw.
float Overlay_RandomPresentationFloat(float a, float b);
