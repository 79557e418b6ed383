// The rules' ramps of a situation value by index (2 a two's attempt value,
// 3 a three's, 6 and 7 their open-look values), as the shot code and the
// game types' situation trackers score with them; any state but live play
// gives 0. Main thread only.
#pragma once
#include <cstdint>

// 0 below the index's start, 1 from its full value on, linear between: 0
// and 1 never start, 2: 0.45 -> 0.6, 3: 0.35 -> 0.4, 4 and 5 always full,
// 6: 0 -> 0.3, 7: 0 -> 0.1333; 0 for an index outside 0..7.
constexpr int32_t RULES_SITUATION_RAMPS = 8;
float Rules_GetSituationRamp(int32_t index, float value);
// 0 when the value exceeds the kind's upper bound (two 0.3, three 0.1333),
// when less than the kind's time (5 s, 6 s) is left on the clocks (the
// game clock, and the shot clock while it is active), or at 198.12 cm or
// nearer; else 1 - value / bound (1 for a value of 0 or less).
float Rules_GetShotSelectionStrength(int32_t kind, float value, float distance);
