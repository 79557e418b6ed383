// Position and period writers of the game's texts. Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

// Value: address of an i32 position 0..4, 5 none. The form name picks the
// table (short, long, plural ones and the position group); a position or
// form outside the tables writes nothing.
void GameText_ExpandPositionToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// The short-form text of position 0..4; 0 for any other.
uint32_t GameText_GetShortPositionText(int32_t position);
// Periods 0..4 by name (the four quarters, the first overtime), later
// overtimes numbered from 2.
void GameText_WritePeriodName(KZSTRINGBUFFER* pipe, int32_t period);
