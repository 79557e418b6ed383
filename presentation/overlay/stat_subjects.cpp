/*
 * Resolves a stat query to a team by its kind: a kind 2 object is already the team, while a kind 1
 * object is a player whose team is found by membership.
 */
#include "presentation/overlay/stat_subjects.h"

#include "gameplay/players/order/match_teams.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/overlay_frame.h"
#include "stats/context/stat_context.h"

namespace stat_subjects_local {

bool SameTeam(const TEAMDATA* a, const TEAMDATA* b) { return a && b && a->team_id == b->team_id; }

// Side 0 home, 1 away: the match copy while a match runs.
TEAMDATA* MatchTeam(int32_t side) { return side == 0 ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam(); }

}  // namespace stat_subjects_local

namespace SSJ = stat_subjects_local;

const TEAMDATA* Overlay_GetQueryTeam(const StatContext* query) {
  if (!query || !query->object) return nullptr;
  // The kind alone decides the cast and nothing checks the object behind it, so a caller has to
  // set the two together.
  if (query->kind == 2) return static_cast<const TEAMDATA*>(query->object);
  if (query->kind != 1) return nullptr;
  const auto* player = static_cast<const PLAYERDATA*>(query->object);
  // A side without a team is skipped, so with neither side set the answer falls through to the
  // roster.
  for (int32_t side = 0; side < 2; ++side)
    if (const TEAMDATA* team = SSJ::MatchTeam(side); team && RosterData_IsPlayerOnTeam(team, player)) return team;
  return RosterData_GetPlayerTeam(player);
}
