// The press-breaker play's state as the input layer drives it: its active
// word (0 until the multi-actor animations run the play) and the two
// values the user's stick sets, kept for real. Kind 1 or 2; other kinds
// are ignored and read 0. Main thread only.
#pragma once
#include <cstdint>

int32_t MultiAnim_IsPressBreakerOn();
void MultiAnim_SetPressBreakerValue(int32_t kind, float value);
float MultiAnim_GetPressBreakerValue(int32_t kind);
