// The gameplay camera's focus target checks. Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

// Keeps the position only when every coordinate is finite with x in
// -76200..76200, y in -100..1000 and z in -143256..143256, else it becomes
// (0, 0, 0, 1); keeps the velocity only when every component is finite and
// within -3000..3000, else it becomes 0. Answers whether the velocity was
// kept.
int32_t Camera_ValidateFocusTarget(KZVECTOR4* position, KZVECTOR4* velocity);
