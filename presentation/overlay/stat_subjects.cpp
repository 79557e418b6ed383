#include "presentation/overlay/stat_subjects.h"

#include <initializer_list>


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

// Side 0 home, 1 away: the match copy while a match runs, and the set-up team.
TEAMDATA* MatchTeam(int32_t side) { return side == 0 ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam(); }
TEAMDATA* SetUpTeam(int32_t side) { return side == 0 ? GameMode_GetHomeTeam() : GameMode_GetAwayTeam(); }

}  // namespace stat_subjects_local

namespace SSJ = stat_subjects_local;

void Overlay_SetSubjectPlayer(OVERLAY_SUBJECT_PAIR* pair, const PLAYERDATA* player) {
  if (pair) *pair = {1, player};
}
void Overlay_SetSubjectTeam(OVERLAY_SUBJECT_PAIR* pair, const TEAMDATA* team) {
  if (pair) *pair = {2, team};
}

TEAMDATA* Overlay_GetLeagueTeam(const TEAMDATA* team) {
  return team ? RosterData_FindTeamById(team->team_id, nullptr) : nullptr;
}

const PLAYERDATA* Overlay_GetRosterPlayer(const PLAYERDATA* player) {
  if (!player) return nullptr;
  for (int32_t side = 0; side < 2; ++side) {
    const TEAMDATA* match = SSJ::MatchTeam(side);
    const TEAMDATA* league = SSJ::SetUpTeam(side);
    if (!match || !league || !RosterData_IsPlayerOnTeam(match, player)) continue;
    for (int32_t i = 0; i < league->player_count && i < 20; ++i) {
      const PLAYERDATA* p = league->players[i].get();
      if (p && p->unique_id == player->unique_id) return p;
    }
  }
  return player;
}

TEAMDATA* Overlay_GetTeamOfObject(const void* object) {
  if (!object) return nullptr;
  for (int32_t side = 0; side < 2; ++side)
    for (TEAMDATA* team : {SSJ::MatchTeam(side), SSJ::SetUpTeam(side)})
      if (team && team == object) return team;
  // Any other league team is neither side; what is left is read as a player.
  if (RosterData_GetTeamIndex(static_cast<const TEAMDATA*>(object)) >= 0) return nullptr;
  const auto* player = static_cast<const PLAYERDATA*>(object);
  for (int32_t side = 0; side < 2; ++side)
    for (TEAMDATA* team : {SSJ::MatchTeam(side), SSJ::SetUpTeam(side)})
      if (RosterData_IsPlayerOnTeam(team, player)) return team;
  // A player of neither side: his own team reference.
  return RosterData_GetPlayerIndex(player) >= 0 ? RosterData_GetPlayerTeam(player) : nullptr;
}

const TEAMDATA* Overlay_GetQueryTeam(const StatContext* query) {
  if (!query || !query->object) return nullptr;
  if (query->kind == 2) return static_cast<const TEAMDATA*>(query->object);
  if (query->kind != 1) return nullptr;
  const auto* player = static_cast<const PLAYERDATA*>(query->object);
  for (int32_t side = 0; side < 2; ++side)
    if (const TEAMDATA* team = SSJ::MatchTeam(side); team && RosterData_IsPlayerOnTeam(team, player)) return team;
  return RosterData_GetPlayerTeam(player);
}
