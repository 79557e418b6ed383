#include "league/game_mode/settings/mode_local_values.h"

#include "league/game_mode/settings/game_settings.h"

namespace mode_local_values_local {
int32_t contestant_count = 1;
}  // namespace mode_local_values_local

int32_t GameMode_GetContestantCount() {
  return GameMode_IsNetworkGame() ? 1 : mode_local_values_local::contestant_count;
}
void GameMode_SetContestantCount(int32_t count) {
  if (!GameMode_IsNetworkGame()) mode_local_values_local::contestant_count = count;
}
