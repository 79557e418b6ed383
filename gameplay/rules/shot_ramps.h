// The rules' ramps of a shot attempt's value by kind (2 a two, 3 a three;
// kinds 0 and 1 and any state but live play give 0). Main thread only.
#pragma once
#include <cstdint>

// 0 below the kind's lower bound (two 0.45, three 0.35), 1 from its upper
// bound on (0.6, 0.4), linear between.
float Rules_RampShotValueUp(int32_t kind, float value);
// 0 when the value exceeds the kind's upper bound (two 0.3, three 0.1333),
// when less than the kind's time (5 s, 6 s) is left on the clocks (the
// game clock, and the shot clock while it is active), or at 198.12 cm or
// nearer; else 1 - value / bound (1 for a value of 0 or less).
float Rules_RampShotValueDown(int32_t kind, float value, float distance);
