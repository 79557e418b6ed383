/*
 * Compares both teams' user control, falling back to the record's own side when the answers match.
 */
#include "gameplay/players/slider_side.h"

#include "league/game_mode/user_setup.h"

int32_t Player_IsTeamUserControlled(const TEAM_GAME_RECORD* record) {
  if (!record) return 0;
  // Set-up sides count from 1, so side_index 0 matches a user side of 1.
  for (int32_t user = 0; user < GAMEMODE_USER_SETUPS; ++user)
    if (GameMode_GetUserSide(user) == record->side_index + 1) return 1;
  return 0;
}

int32_t Player_GetSliderSide(const TEAM_GAME_RECORD* record) {
  if (!record) return 0;
  const int32_t own = Player_IsTeamUserControlled(record);
  const int32_t other = Player_IsTeamUserControlled(Player_GetTeamGameRecord(1 - (record->side_index & 1)));
  if (own != other) return own ? 0 : 1;
  return record->side_index & 1;
}
