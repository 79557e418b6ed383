#include "gameplay/players/slider_side.h"

#include "gameplay/players/match_box_line.h"
#include "league/game_mode/user_setup.h"

namespace slider_side_local {
TEAM_GAME_RECORD records[2] = {{0, nullptr}, {1, nullptr}};
}  // namespace slider_side_local

TEAM_GAME_RECORD* Player_GetTeamGameRecord(int32_t team) {
  if (team != 0 && team != 1) return nullptr;
  TEAM_GAME_RECORD* record = &slider_side_local::records[team];
  record->box_line = Player_GetTeamBoxLine(team);
  return record;
}

int32_t Player_IsTeamUserControlled(const TEAM_GAME_RECORD* record) {
  if (!record) return 0;
  for (int32_t user = 0; user < GAMEMODE_USER_SETUPS; ++user)
    if (GameMode_GetUserSide(user) == record->team + 1) return 1;
  return 0;
}

int32_t Player_GetSliderSide(const TEAM_GAME_RECORD* record) {
  if (!record) return 0;
  const int32_t own = Player_IsTeamUserControlled(record);
  const int32_t other = Player_IsTeamUserControlled(Player_GetTeamGameRecord(1 - (record->team & 1)));
  if (own != other) return own ? 0 : 1;
  return record->team & 1;
}
