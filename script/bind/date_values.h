// The rules' calendar and geometry values: the current-date namespace
// (419: minute, hour, weekday, day, month and year of the date the
// presentation shows, reached through global 45, which has no value while
// the presentation is blocked), the distance (417: a length in
// centimetres in metres, centimetres, feet and inches) and the vector
// (418: four floats; x, y, z and the length over all four). V1 numbering.
// Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_TYPE_VECTOR = 418;
constexpr uint32_t SCRIPT_TYPE_CURRENT_DATE = 419;

// Global 45 (V2 46): the number 0 under the date namespace; 0, writing
// nothing, while the presentation is blocked.
int32_t ScriptBind_GetDateNamespace(SCRIPT_VALUE* result, uint32_t index);
// The value's first stored float as a number (distance row 1, vector row 0).
int32_t ScriptBind_GetFirstFloat(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);

// The V1 rows of 418 and 419 (count without the end row); null otherwise.
const SCRIPT_FIELD_ROW* ScriptBind_FindDateTypeRows(uint32_t v1_type, int32_t* count);
