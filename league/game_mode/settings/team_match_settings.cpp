#include "league/game_mode/settings/team_match_settings.h"

#include <algorithm>

#include "league/game_mode/settings/game_settings.h"

namespace team_match_settings_local {
constexpr GAMEMODE_TEAM_SETTINGS kDefault{1, 0, 50, 0};
GAMEMODE_TEAM_SETTINGS sides[2] = {kDefault, kDefault};
int32_t SideIndex(int32_t side) { return side == 1 ? 1 : 0; }
}  // namespace team_match_settings_local

namespace TMS = team_match_settings_local;

GAMEMODE_TEAM_SETTINGS GameMode_GetTeamSettings(int32_t side) {
  GAMEMODE_TEAM_SETTINGS s = TMS::sides[TMS::SideIndex(side)];
  if (GameMode_IsNetworkGame()) s.energy_mode = 1;
  return s;
}

void GameMode_SetTeamSettings(int32_t side, const GAMEMODE_TEAM_SETTINGS& settings) {
  GAMEMODE_TEAM_SETTINGS& s = TMS::sides[TMS::SideIndex(side)];
  s = settings;
  s.percentage = std::clamp(s.percentage, 0, 100);
  s.offence_style = std::clamp(s.offence_style, 0, 2);
}

void GameMode_ResetTeamSettings() {
  for (GAMEMODE_TEAM_SETTINGS& s : TMS::sides) s = TMS::kDefault;
}
