// The script runtime's numbered global numbers, which gameplay sets and
// scripts read. Indices outside the table are ignored (read as 0).
// Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t SCRIPT_GLOBAL_NUMBERS = 256;

void Script_SetGlobalNumber(int32_t index, float value);
float Script_GetGlobalNumber(int32_t index);
void Script_ResetGlobalNumbers();
