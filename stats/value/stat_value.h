// The two entry points through which the whole game reads statistics, for
// a player and for a team: a stat id and a scope give a float. They resolve
// aliases, take the by-scope store's fast path for scopes 28..31, ask the
// availability tables, send derived stats to their formula, read scopes 15
// to 17 from the context slots the roster's readers set, and hand every
// other scope to the by-scope lookup. A value that is not available is 0,
// never an error. Re-entrant (formulas call back for their inputs); main
// thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

float Stats_GetPlayerValue(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra);
float Stats_GetTeamValue(const TEAMDATA* team, int32_t stat_id, int32_t scope, int32_t extra);
float Stats_GetTeamValueInScope(const TEAMDATA* team, int32_t stat_id, int32_t scope);
int32_t Stats_GetTeamValueAsInt(const TEAMDATA* team, int32_t stat_id, int32_t scope);
// The stat of leader category 0..39 in the scope at choice position 0..8.
float Stats_GetPlayerCategoryValue(const PLAYERDATA* player, int32_t category, int32_t scope_choice);
float Stats_GetTeamCategoryValue(const TEAMDATA* team, int32_t category, int32_t scope_choice);
// 107..203 after alias resolution.
int32_t Stats_IsDerived(int32_t stat_id);
