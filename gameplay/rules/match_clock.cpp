#include "gameplay/rules/match_clock.h"

float Rules_GetRegulationTimeLeft() { return 0.0f; }
int32_t Rules_GetCurrentPeriod() { return 0; }
float Rules_GetPeriodLength() { return 0.0f; }
