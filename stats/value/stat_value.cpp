#include "stats/value/stat_value.h"

#include "league/schedule/box_lines.h"
#include "league/schedule/schedule_block.h"
#include "league/season/season_lines.h"
#include "league/season/split_stats.h"
#include "stats/availability/stat_availability.h"
#include "stats/context/stat_context.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_by_scope.h"
#include "stats/value/stat_formulas.h"
#include "stats/value/stat_live.h"

namespace stat_value_local {

bool IsContextScope(int32_t scope) { return scope >= 15 && scope <= 17; }
const BOX_LINE_STORE* GameStore(const STATS_GAME_CONTEXT& c) {
  return c.store ? static_cast<const BOX_LINE_STORE*>(c.store) : RosterData_GetBoxLineStore();
}

// Scope 15 for a player: the kept line, or the player's line in the game,
// which is kept for the later requests.
float PlayerGameValue(const PLAYERDATA* player, int32_t id, int32_t extra) {
  const STATS_GAME_CONTEXT& c = Stats_GetGameContext();
  if (c.line) return RosterData_GetBoxLineStat(static_cast<const BOX_LINE*>(c.line), id);
  const auto* game = static_cast<const SCHEDULE_GAME*>(c.game);
  if (!game) return 0.0f;
  const BOX_LINE* line = player ? RosterData_FindPlayerLine(&game->lines, GameStore(c), player) : nullptr;
  if (!line) return Stats_GetPlayerValueByScope(player, id, 15, extra);
  Stats_KeepGameContextLine(line);
  return RosterData_GetBoxLineStat(line, id);
}

}  // namespace stat_value_local

namespace SVL = stat_value_local;

float Stats_GetPlayerValue(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra) {
  if (!player && !SVL::IsContextScope(scope)) return 0.0f;
  const int32_t id = Stats_ResolveAlias(stat_id);
  if (static_cast<uint32_t>(id) >= static_cast<uint32_t>(STATS_FIRST_INVALID_ID)) return 0.0f;
  float fast = 0.0f;
  if (scope >= 28 && scope <= 31 && Stats_GetFastPathPlayerValue(&fast, player, id, scope, extra)) return fast;
  if (!Stats_IsResolvedPlayerStatAvailable(id, scope)) return 0.0f;
  if (id >= STATS_FIRST_DERIVED_ID && id <= STATS_LAST_DERIVED_ID) return Stats_EvaluatePlayerFormula(id, scope, player, extra);
  switch (scope) {
    case 15:
      return SVL::PlayerGameValue(player, id, extra);
    case 16: {
      const void* line = Stats_GetPlayerLineContext();
      return line ? RosterData_GetStoredStatA(static_cast<const SEASON_PLAYER_LINE*>(line), id) : 0.0f;
    }
    case 17: {
      const void* line = Stats_GetPlayerRecordContext();
      return line ? RosterData_GetStoredStatC(static_cast<const SPLIT_PLAYER_LINE*>(line), id) : 0.0f;
    }
    case 18:
      return Stats_GetCurrentContextValue(id);
    default:
      return id == 0 ? 0.0f : Stats_GetPlayerValueByScope(player, id, scope, extra);
  }
}

float Stats_GetTeamValue(const TEAMDATA* team, int32_t stat_id, int32_t scope, int32_t extra) {
  if (!team && scope != 16 && scope != 17) return 0.0f;
  const int32_t id = Stats_ResolveAlias(stat_id);
  if (static_cast<uint32_t>(id) >= static_cast<uint32_t>(STATS_FIRST_INVALID_ID)) return 0.0f;
  float fast = 0.0f;
  if (scope >= 28 && scope <= 31 && Stats_GetFastPathTeamValue(&fast, team, id, scope, extra)) return fast;
  if (!Stats_IsResolvedTeamStatAvailable(id, scope)) return 0.0f;
  if (id >= STATS_FIRST_DERIVED_ID && id <= STATS_LAST_DERIVED_ID) return Stats_EvaluateTeamFormula(id, scope, team, extra);
  switch (scope) {
    case 15: {
      const STATS_GAME_CONTEXT& c = Stats_GetGameContext();
      const auto* game = static_cast<const SCHEDULE_GAME*>(c.game);
      return game ? RosterData_GetTeamGameStat(game, SVL::GameStore(c), team, id) : 0.0f;
    }
    case 16: {
      const void* line = Stats_GetTeamLineContext();
      return line ? RosterData_GetStoredStatB(static_cast<const SEASON_TEAM_LINE*>(line), id) : 0.0f;
    }
    case 17: {
      const void* line = Stats_GetTeamRecordContext();
      return line ? RosterData_GetStoredStatD(static_cast<const SPLIT_TEAM_LINE*>(line), id) : 0.0f;
    }
    case 18:
      return Stats_GetCurrentContextValue(id);
    default:
      return id == 0 ? 0.0f : Stats_GetTeamValueByScope(team, id, scope, extra);
  }
}

float Stats_GetTeamValueInScope(const TEAMDATA* team, int32_t stat_id, int32_t scope) {
  return Stats_GetTeamValue(team, stat_id, scope, 0);
}

int32_t Stats_GetTeamValueAsInt(const TEAMDATA* team, int32_t stat_id, int32_t scope) {
  return Stats_SaturateToInt(Stats_GetTeamValue(team, stat_id, scope, 0));
}

float Stats_GetPlayerCategoryValue(const PLAYERDATA* player, int32_t category, int32_t scope_choice) {
  return Stats_GetPlayerValue(player, Stats_LeaderCategories[category].stat_id, Stats_ScopeChoices[scope_choice], 0);
}

float Stats_GetTeamCategoryValue(const TEAMDATA* team, int32_t category, int32_t scope_choice) {
  return Stats_GetTeamValue(team, Stats_LeaderCategories[category].stat_id, Stats_ScopeChoices[scope_choice], 0);
}

int32_t Stats_IsDerived(int32_t stat_id) {
  const int32_t id = Stats_ResolveAlias(stat_id);
  return id >= STATS_FIRST_DERIVED_ID && id <= STATS_LAST_DERIVED_ID ? 1 : 0;
}
