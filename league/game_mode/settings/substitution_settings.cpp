#include "league/game_mode/settings/substitution_settings.h"

#include <algorithm>

#include "league/game_mode/settings/game_settings.h"

namespace substitution_settings_local {
constexpr GAMEMODE_SUBSTITUTION_SETTINGS kDefault{1, 0, 50};
GAMEMODE_SUBSTITUTION_SETTINGS sides[2] = {kDefault, kDefault};
int32_t SideIndex(int32_t side) { return side == 1 ? 1 : 0; }
}  // namespace substitution_settings_local

namespace SUBSET = substitution_settings_local;

GAMEMODE_SUBSTITUTION_SETTINGS GameMode_GetSubstitutionSettings(int32_t side) {
  GAMEMODE_SUBSTITUTION_SETTINGS s = SUBSET::sides[SUBSET::SideIndex(side)];
  if (GameMode_IsNetworkGame()) s.energy_mode = 1;
  return s;
}

void GameMode_SetSubstitutionSettings(int32_t side, const GAMEMODE_SUBSTITUTION_SETTINGS& settings) {
  GAMEMODE_SUBSTITUTION_SETTINGS& s = SUBSET::sides[SUBSET::SideIndex(side)];
  s = settings;
  s.percentage = std::clamp(s.percentage, 0, 100);
}

void GameMode_ResetSubstitutionSettings() {
  for (GAMEMODE_SUBSTITUTION_SETTINGS& s : SUBSET::sides) s = SUBSET::kDefault;
}
