#include "league/game_mode/settings/mode_local_values.h"

#include "league/game_mode/settings/game_settings.h"

namespace mode_local_values_local {
int32_t value_a = 0;
int32_t value_b = 0;
int32_t contestant_count = 1;
}  // namespace mode_local_values_local

void GameMode_SetLocalValueA(int32_t value) { mode_local_values_local::value_a = value; }
void GameMode_SetLocalValueB(int32_t value) { mode_local_values_local::value_b = value; }
int32_t GameMode_GetLocalValueA() { return mode_local_values_local::value_a; }
int32_t GameMode_GetLocalValueB() { return mode_local_values_local::value_b; }
int32_t GameMode_GetContestantCount() {
  return GameMode_IsNetworkGame() ? 1 : mode_local_values_local::contestant_count;
}
void GameMode_SetContestantCount(int32_t count) {
  if (!GameMode_IsNetworkGame()) mode_local_values_local::contestant_count = count;
}
