#include "stats/value/stat_league.h"

#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/history/player_stats.h"
#include "stats/availability/stat_availability.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_value.h"

namespace stat_league_local {

constexpr int32_t kLastSlot = 32766;  // the league slots' own bound

// The conference of the team's division, 0 or 1; 2 outside divisions 0..5.
int32_t Conference(const TEAMDATA* team) { return RosterRecord_GetTeamConference(team); }

}  // namespace stat_league_local

namespace SLG = stat_league_local;

float Stats_GetLeagueAverage(int32_t stat_id, int32_t scope, int32_t extra) {
  const int32_t n = GameMode_GetLeagueTeamCount();
  if (n <= 0) return 0.0f;
  float sum = 0.0f;
  for (int32_t slot = 0; slot <= SLG::kLastSlot; ++slot) {
    const TEAMDATA* team = GameMode_GetTeamBySlot(slot);
    if (!team || !Stats_IsLeagueTeam(team)) break;
    sum += Stats_GetTeamValue(team, stat_id, scope, extra);
  }
  return sum / static_cast<float>(n);
}

int32_t Stats_GetTeamGroup(int32_t* out_group, const TEAMDATA* team, int32_t kind) {
  if (!out_group) return 0;
  if (kind == 0) {
    *out_group = 0;
    return 1;
  }
  if (!team) return 0;
  if (kind == 1) {
    const int32_t conference = SLG::Conference(team);
    if (conference < 0 || conference > 1) return 0;
    *out_group = 1 + conference;
    return 1;
  }
  if (kind == 2) {
    const int32_t division = GameMode_GetTeamDivision(team);
    if (division < 0 || division > 5) return 0;
    *out_group = 3 + division;
    return 1;
  }
  return 0;
}

int32_t Stats_IsTeamInRankingGroup(const TEAMDATA* team, int32_t group) {
  if (!team) return group == 0 ? 1 : 0;
  if (group < 0 || !Stats_IsLeagueTeam(team)) return 0;
  if (group == 0 || group >= STATS_LEADER_GROUP_COUNT) return 1;
  if (group <= 2) return SLG::Conference(team) == group - 1 ? 1 : 0;
  return GameMode_GetTeamDivision(team) == group - 3 ? 1 : 0;
}

float Stats_GetGamesBehind(int32_t flag, const TEAMDATA* team, int32_t scope) {
  int32_t group = 0;
  if (!Stats_GetTeamGroup(&group, team, flag == 0 ? 2 : 1)) return 0.0f;
  const int32_t kind = flag == 0 ? 2 : 1;
  bool found = false;
  int32_t leader_wins = 0, leader_losses = 0;
  const int32_t count = GameMode_GetLeagueTeamCount();
  for (int32_t slot = 0; slot < count; ++slot) {
    const TEAMDATA* u = GameMode_GetTeamBySlot(slot);
    int32_t g = -1;
    if (!u || !Stats_IsLeagueTeam(u) || !Stats_GetTeamGroup(&g, u, kind) || g != group) continue;
    const int32_t w = Stats_SaturateToInt(Stats_GetTeamValue(u, STAT_WINS, scope, 0));
    const int32_t l = Stats_SaturateToInt(Stats_GetTeamValue(u, STAT_LOSSES, scope, 0));
    if (!found || static_cast<int64_t>(w) - l > static_cast<int64_t>(leader_wins) - leader_losses) {
      found = true;
      leader_wins = w;
      leader_losses = l;
    }
  }
  const float own = Stats_GetTeamValue(team, STAT_WINS, scope, 0) - Stats_GetTeamValue(team, STAT_LOSSES, scope, 0);
  return (static_cast<float>(static_cast<int64_t>(leader_wins) - leader_losses) - own) * 0.5f;
}

int32_t Stats_GetTeamSeasonScope() {
  return GameMode_GetSeasonPhase() == 14 && RosterData_GetSeasonStatPart() != 0 ? 38 : 23;
}
