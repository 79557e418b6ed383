// The shot zone of a court position as court evaluation classifies it.
// No evaluation zones are loaded yet, so every position reads zone 0 (none).
// Main thread only.
#pragma once
#include <cstdint>

int32_t CourtEval_GetShotZone(const float position[4]);
