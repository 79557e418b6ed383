#include "script/bind/script_globals.h"

namespace script_globals_local {
float numbers[SCRIPT_GLOBAL_NUMBERS] = {};
}

void Script_SetGlobalNumber(int32_t index, float value) {
  if (index >= 0 && index < SCRIPT_GLOBAL_NUMBERS) script_globals_local::numbers[index] = value;
}

float Script_GetGlobalNumber(int32_t index) {
  return index >= 0 && index < SCRIPT_GLOBAL_NUMBERS ? script_globals_local::numbers[index] : 0.0f;
}

void Script_ResetGlobalNumbers() {
  for (float& n : script_globals_local::numbers) n = 0.0f;
}
