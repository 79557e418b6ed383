/*
 * Holds the broadcast's one current stat ranking and the tombstone panel's subjects in file-level
 * state, and answers row queries from them. A selection stores just a column, a scope and a kind;
 * the rows are looked up in the stats tables at each query. The match filter builds on the plain
 * rank lookup, and the tombstone sort combines the stored team with the script's presentation
 * variables.
 */
#include "presentation/overlay/ranking_rows.h"

#include <initializer_list>

#include "engine/util/sort.h"
#include "gameplay/players/order/match_teams.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "script/bind/presentation_variables.h"
#include "stats/ids/stat_ids.h"
#include "stats/ranking/leader_tables.h"

namespace ranking_rows_local {

OVERLAY_RANKING ranking{};
const TEAMDATA* tombstone_team = nullptr;
const PLAYERDATA* tombstone_player = nullptr;

const TEAMDATA* TeamOfEntry(const void* entry) {
  if (!entry) return nullptr;
  // The entry is untyped, so the current ranking's kind decides the cast; an entry fetched under
  // another kind must not be passed in.
  if (ranking.kind == STATS_RANK_TEAMS) return static_cast<const TEAMDATA*>(entry);
  return RosterData_GetPlayerTeam(static_cast<const PLAYERDATA*>(entry));
}

int32_t PlaceOf(int32_t stat_id) {
  return Stats_GetRankPlace(tombstone_team, STATS_RANK_TEAMS, Overlay_GetStatRankingColumn(stat_id),
                            Stats_FindScopeChoice(Script_PresentationVariables().tombstone_scopes[0]));
}
int ComparePlaces(const void* earlier, const void* later) {
  // Places 2 and 7 give -5, which puts the stat with the better place first.
  return PlaceOf(*static_cast<const int32_t*>(earlier)) - PlaceOf(*static_cast<const int32_t*>(later));
}

}  // namespace ranking_rows_local

namespace RKR = ranking_rows_local;

// Goes from the stat to a category and back to a stat. The result is compared with the
// alias-resolved id, so an alias gets the column of the stat it resolves to.
int32_t Overlay_GetStatRankingColumn(int32_t stat_id) {
  const int32_t column = Stats_FindCategoryOfStat(stat_id);
  // Column 0 is also the answer for a stat that is no leader stat.
  return stat_id > 0 && Stats_GetCategoryStat(column) == Stats_ResolveAlias(stat_id) ? column : -1;
}

void Overlay_SelectRanking(int32_t stat_id, int32_t scope, int32_t kind) {
  const int32_t column = Overlay_GetStatRankingColumn(stat_id);
  // A refused selection also drops the previous ranking instead of leaving its rows up.
  if (column < 0 || (kind != STATS_RANK_PLAYERS && kind != STATS_RANK_TEAMS)) {
    Overlay_ClearRanking();
    return;
  }
  RKR::ranking = OVERLAY_RANKING{column, scope, kind, 1, stat_id};
}

void Overlay_ClearRanking() { RKR::ranking = OVERLAY_RANKING{}; }
const OVERLAY_RANKING& Overlay_GetCurrentRanking() { return RKR::ranking; }

const void* Overlay_GetRankedEntry(int32_t n) {
  const OVERLAY_RANKING& r = RKR::ranking;
  // The flag is needed because a cleared ranking has column 0, which is itself a valid column.
  return r.selected ? Stats_GetRankedRecord(n, r.column, r.scope, r.kind) : nullptr;
}

int32_t Overlay_IsMatchTeam(const TEAMDATA* team) {
  if (!team) return 0;
  for (const TEAMDATA* t : {GameMode_GetHomeTeam(), GameMode_GetAwayTeam(), Player_GetHomeGameTeam(), Player_GetAwayGameTeam()})
    if (t && (t == team || t->team_id == team->team_id)) return 1;
  return 0;
}

const void* Overlay_GetRankedEntryInMatch(int32_t n) {
  int32_t kept = 0;
  for (int32_t rank = 1; rank <= 5; ++rank) {
    const void* entry = Overlay_GetRankedEntry(rank);
    // The count advances only on a match: if ranks 2 and 4 qualify, n = 2 returns rank 4 and n = 3
    // returns null.
    if (entry && Overlay_IsMatchTeam(RKR::TeamOfEntry(entry)) && ++kept == n) return entry;
  }
  return nullptr;
}

// Only the pointer is kept, so the record must stay alive while it is set.
void Overlay_SetTombstoneTeam(const TEAMDATA* team) { RKR::tombstone_team = team; }
void Overlay_SetTombstonePlayer(const PLAYERDATA* player) { RKR::tombstone_player = player; }
const TEAMDATA* Overlay_GetTombstoneTeam() { return RKR::tombstone_team; }
const PLAYERDATA* Overlay_GetTombstonePlayer() { return RKR::tombstone_player; }

void Overlay_ScriptSortTombstoneStats() {
  // Sorts the script's own array in place; the tombstone team must be set first, since the places
  // compared are that team's.
  Util_ShellSort(Script_PresentationVariables().tombstone_stats, SCRIPT_PRESENTATION_STATS, sizeof(int32_t),
                 &RKR::ComparePlaces, 0);
}
