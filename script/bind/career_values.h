// The script bindings' career values: a 204-byte record the career save
// block carries whole and a new career clears. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t SCRIPTBIND_CAREER_VALUES_SIZE = 204;

int32_t ScriptBind_GetCareerValuesSize();
void ScriptBind_WriteCareerValues(void* buffer);
void ScriptBind_ReadCareerValues(const void* buffer);
void ScriptBind_ClearCareerValues();
