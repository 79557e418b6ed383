// Whether a stat id has a value for a player or a team in a scope. Every
// value getter asks first and reads 0 when the answer is no; screens ask
// to blank a cell. Stored stats 1..106 answer by scope from the live sets,
// the season set or the field set of the stored line the scope reads;
// derived stats when all their inputs are available on the same side in
// the same scope; 137, 138, 144 and 183..203 in fixed scopes only. A team
// never has scope 24, and has scopes 15 and 16 exactly while their context
// slot is set.
//
// The five context slots are set by the packed-record readers of the
// roster store around one evaluation and cleared after it. Main thread
// only: the slots are process-wide.
#pragma once
#include <cstdint>

#include "stats/ids/stat_ids.h"

struct TEAMDATA;

int32_t Stats_IsPlayerStatAvailable(int32_t stat_id, int32_t scope);
int32_t Stats_IsTeamStatAvailable(int32_t stat_id, int32_t scope);
// The same for an id already resolved (the value getters resolve once).
// Every verdict of the two tables is kept as one bit per scope, built on
// first use: availability is asked on every stat read.
struct STATS_AVAILABILITY_MASKS {
  uint64_t player[STATS_ID_COUNT], team[STATS_ID_COUNT];
};
const STATS_AVAILABILITY_MASKS* Stats_BuildAvailabilityMasks();
extern const STATS_AVAILABILITY_MASKS* stats_availability_masks;
inline const STATS_AVAILABILITY_MASKS& Stats_GetAvailabilityMasks() {
  return stats_availability_masks ? *stats_availability_masks : *Stats_BuildAvailabilityMasks();
}
inline int32_t Stats_IsResolvedPlayerStatAvailable(int32_t id, int32_t scope) {
  if (static_cast<uint32_t>(id) >= uint32_t{STATS_ID_COUNT} || static_cast<uint32_t>(scope) >= uint32_t{STATS_SCOPE_COUNT})
    return 0;
  return static_cast<int32_t>((Stats_GetAvailabilityMasks().player[id] >> scope) & 1u);
}
int32_t Stats_IsResolvedTeamStatAvailable(int32_t id, int32_t scope);
// The table entry alone (no slots, no team scope 24): 1, 0, or 0 for an
// empty entry or an id outside 0..223. For the tests of the tables.
int32_t Stats_TestPlayerEntry(int32_t stat_id, int32_t scope);
int32_t Stats_TestTeamEntry(int32_t stat_id, int32_t scope);

int32_t Stats_IsAliasId(int32_t stat_id);
// 0 below 217, the resolved id for 218..223, the id itself otherwise.
int32_t Stats_GetAliasTarget(int32_t stat_id);

// Scope 15: the scheduled game, the box-score store it is read from (null:
// the installed schedule's) and the player line once found.
struct STATS_GAME_CONTEXT {
  const void* game;
  const void* store;
  const void* line;
};
void Stats_SetGameContext(const void* game, const void* store, const void* line);
void Stats_SetPlayerLineContext(const void* line);    // scope 16, a season player line
void Stats_SetTeamLineContext(const void* line);      // scope 16, a season team line
void Stats_SetPlayerRecordContext(const void* line);  // scope 17, a split player line
void Stats_SetTeamRecordContext(const void* line);    // scope 17, a split team line
const STATS_GAME_CONTEXT& Stats_GetGameContext();
// The found player line of scope 15 is kept until the slot is set again.
void Stats_KeepGameContextLine(const void* line);
const void* Stats_GetPlayerLineContext();
const void* Stats_GetTeamLineContext();
const void* Stats_GetPlayerRecordContext();
const void* Stats_GetTeamRecordContext();

// The other team of the scope-15 game, else of the running match, else of
// the next match's set-up; null when none holds the team.
TEAMDATA* Stats_GetOpponentTeam(const TEAMDATA* team, int32_t scope);
// Divisions 0..5, or group 4.
int32_t Stats_IsLeagueTeam(const TEAMDATA* team);
