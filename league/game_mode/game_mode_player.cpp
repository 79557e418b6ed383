#include "league/game_mode/game_mode_player.h"

#include "league/game_mode/league_header.h"
#include "league/game_mode/league_state.h"
#include "league/records/player_data.h"

int32_t GameMode_GetInjuryType(const PLAYERDATA* player) {
  const int32_t type = RosterRecord_ReadField(player, PLAYERDATA_INJURY_TYPE);
  if (type >= GAMEMODE_INJURY_TYPE_COUNT) return 0;
  const int32_t mode = GameMode_GetLeagueMode();
  if ((mode == 1 || mode == 3) && player->injury_days == 0) return 0;
  return type;
}

int32_t GameMode_GetCalendarFlag16() { return 0; }
int32_t GameMode_GetCalendarFlag17() { return 0; }
PLAYERDATA* GameMode_GetCareerPlayer() { return nullptr; }
