#include "gameplay/teamai/core/team_rating.h"

#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/records/teams/team_strength.h"

int32_t TeamAI_GetRatingValue(const TEAM_GAME_RECORD* team) {
  if (!team) return 0;
  const TEAMDATA* data = team == Player_GetTeamGameRecord(0) ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam();
  return data ? RosterRecord_GetTeamOverallRating(data) : 0;
}
