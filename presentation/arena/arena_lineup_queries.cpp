#include "presentation/arena/arena_lineup_queries.h"

#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/injuries.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/teams/lineup_minutes.h"

ARENA_LINEUP_GRID_ANSWER Arena_IsInLineupGrid(const TEAMDATA* team, const PLAYERDATA* player) {
  ARENA_LINEUP_GRID_ANSWER answer{};
  answer.found = RosterRecord_IsInLineup(team, player, &answer.column);
  return answer;
}

float Arena_GetLineupValue(const PLAYERDATA* player) {
  if (!player) return 0.0f;
  // The raw byte: the league's injury type reads a type without days as
  // none in franchise leagues, the line-up value does not.
  const float value = RosterRecord_ReadField(player, PLAYERDATA_INJURY_TYPE)
                          ? RosterRecord_GetOverallFraction(player)
                          : static_cast<float>(RosterRecord_GetCachedOverall(player));
  const int32_t mode = GameMode_GetLeagueMode();
  if ((mode != 1 && mode != 3) || !GameMode_GetFranchiseOption5()) return value;
  // The franchise engine's role weight, 1 without it.
  const auto weight = RosterRecord_GetLineupServices().get_role_factor;
  const float w = weight ? weight(player) : 1.0f;
  return value * (1.0f + 0.3f * (w - 1.0f));
}

int32_t Arena_IsPlayerSidelined(const PLAYERDATA* player) { return GameMode_IsPlayerAvailable(player); }

int32_t Arena_ClearLocalValueC(int32_t value) {
  // The setter stores nothing in a network game.
  GameMode_SetLocalOptionC(0);
  return value;
}
