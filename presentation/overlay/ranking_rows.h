// The broadcast's stat rankings: the ranking the presentation selected
// (a stat's ranking column, a scope and players or teams) whose rows the
// league-leader panels list, its n-th entry and the entries of the match's
// teams among its top five; the tombstone panel's team and player; and the
// script operation that orders the tombstone's stats by the team's place.
// Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

struct OVERLAY_RANKING {
  int32_t column;  // the stat's leader category
  int32_t scope;
  int32_t kind;    // STATS_RANK_PLAYERS or STATS_RANK_TEAMS
  int32_t selected;
  int32_t stat;    // the stat id it was selected by
};
// A stat's ranking column (its leader category), -1 for a stat that has
// none.
int32_t Overlay_GetStatRankingColumn(int32_t stat_id);
// The stat's column is found from its id; an id that is no leader stat
// selects nothing.
void Overlay_SelectRanking(int32_t stat_id, int32_t scope, int32_t kind);
void Overlay_ClearRanking();
const OVERLAY_RANKING& Overlay_GetCurrentRanking();

// The n-th (1..20) ranked player or team of the current ranking, null when
// none is selected or the place is empty.
const void* Overlay_GetRankedEntry(int32_t n);
// The n-th (1-based) of ranks 1..5 whose team (a player's own team) is the
// home or away team of the set-up or of the match.
const void* Overlay_GetRankedEntryInMatch(int32_t n);
// 1 when the team is the home or away team of the set-up or of the match
// (the same team id).
int32_t Overlay_IsMatchTeam(const TEAMDATA* team);

// The tombstone panel's team and player (null when unset).
void Overlay_SetTombstoneTeam(const TEAMDATA* team);
void Overlay_SetTombstonePlayer(const PLAYERDATA* player);
const TEAMDATA* Overlay_GetTombstoneTeam();
const PLAYERDATA* Overlay_GetTombstonePlayer();

// Orders the five tombstone stat ids by the tombstone team's league place
// in each (the first tombstone scope; unranked first).
void Overlay_ScriptSortTombstoneStats();
