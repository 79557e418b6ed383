/*
 * Counts the user set-ups on one side and answers 1 for at most one, so a side without users
 * passes too.
 */
#include "ui/text/team_history_text.h"

#include "league/game_mode/settings/user_setup.h"

int32_t GameText_IsTeamHistoryKept(int32_t play_type, int32_t first_team) {
  if (play_type < 0 || play_type > 2) return 0;
  const int32_t side = first_team ? 1 : 2;
  int32_t users = 0;
  for (int32_t u = 0; u < GAMEMODE_USER_SETUPS; ++u)
    if (const USER_SETUP* s = GameMode_GetUserSetup(u); s && s->side == side) ++users;
  return users <= 1 ? 1 : 0;
}
