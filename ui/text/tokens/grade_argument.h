// The grade argument of a localized text: a grade 1..13 written as its
// letter text ("F" for 1 up to "A+" for 13); a grade outside writes
// nothing. Main thread only.
#pragma once
#include <cstdint>

#include "engine/text/format.h"

// `value` points at the grade (int32).
void GameText_FormatGradeArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
