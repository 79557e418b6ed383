#include "league/game_mode/depth_chart.h"

#include "league/records/record_guard.h"
#include "league/records/team_data.h"

namespace depth_chart_local {

void ClearEntries(TEAMDATA* team, KZPTR32<PLAYERDATA>* entries, int32_t count, const PLAYERDATA* player) {
  for (int32_t i = 0; i < count; ++i) {
    if (entries[i].get() != player || !RosterRecord_IsWritable(team)) continue;
    entries[i] = nullptr;
    RosterRecord_MarkTeamModified(team);
  }
}

}  // namespace depth_chart_local

void GameMode_RemoveFromDepthChart(TEAMDATA* team, const PLAYERDATA* player, int32_t also_starters) {
  if (!team || !player) return;
  depth_chart_local::ClearEntries(team, team->depth_chart, 30, player);
  if (also_starters) depth_chart_local::ClearEntries(team, team->starters, 5, player);
}
