// The match clock as the roster's scoreboard reads it before the rules
// exist: no match runs, so no time is left in regulation, the period is 0
// and a period lasts 0 seconds. Main thread.
#pragma once
#include <cstdint>

// The game clock plus the full regulation periods (1..4) after the current
// one, in game seconds.
float Rules_GetRegulationTimeLeft();
// The current period: 1..4 in regulation, 5 and up in overtime.
int32_t Rules_GetCurrentPeriod();
// The length of a regulation period in game seconds.
float Rules_GetPeriodLength();
