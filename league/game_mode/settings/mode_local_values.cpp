#include "league/game_mode/settings/mode_local_values.h"

namespace mode_local_values_local {
int32_t value_a = 0;
int32_t value_b = 0;
}  // namespace mode_local_values_local

void GameMode_SetLocalValueA(int32_t value) { mode_local_values_local::value_a = value; }
void GameMode_SetLocalValueB(int32_t value) { mode_local_values_local::value_b = value; }
int32_t GameMode_GetLocalValueA() { return mode_local_values_local::value_a; }
int32_t GameMode_GetLocalValueB() { return mode_local_values_local::value_b; }
