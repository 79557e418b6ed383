/*
 * Keeps one static byte block and copies it whole into or out of a caller's buffer, which must
 * span all 204 bytes; a null buffer makes either copy do nothing.
 */
#include "script/bind/career_values.h"

#include <cstring>

namespace career_values_local {
uint8_t values[SCRIPTBIND_CAREER_VALUES_SIZE];
}  // namespace career_values_local

int32_t ScriptBind_GetCareerValuesSize() { return SCRIPTBIND_CAREER_VALUES_SIZE; }
void ScriptBind_WriteCareerValues(void* buffer) {
  if (buffer) std::memcpy(buffer, career_values_local::values, sizeof career_values_local::values);
}
void ScriptBind_ReadCareerValues(const void* buffer) {
  if (buffer) std::memcpy(career_values_local::values, buffer, sizeof career_values_local::values);
}
void ScriptBind_ClearCareerValues() { std::memset(career_values_local::values, 0, sizeof career_values_local::values); }
