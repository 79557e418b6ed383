// The by-scope lookup: where a base stat's value comes from outside the
// context scopes 15..18 (the entry points' own, 0 here). Scopes 0..11 read
// the live match; 12..14 and 32..38 evaluate a stat context over the
// schedule's games; the season scopes read the schedule's box-score store
// while it holds lines, else the roster's stored season slots; 28..31 the
// box-score store's split records. 19 and 24 add the live match, except
// while the live match is excluded (the playoffs). The season switches that
// scopes 26 and 27 set are put back on every path.
#pragma once
#include <array>
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

// A stat's field in a player's and in a team's stored season line, for the
// stored stats 0..106.
struct STAT_SEASON_FIELD {
  int8_t player, team;
};
constexpr int32_t STATS_NO_PLAYER_FIELD = 33;
constexpr int32_t STATS_NO_TEAM_FIELD = 23;
constexpr int32_t STATS_SEASON_FIELD_ROWS = 107;
extern const std::array<STAT_SEASON_FIELD, STATS_SEASON_FIELD_ROWS> STAT_SEASON_FIELD_TABLE;

float Stats_GetPlayerValueByScope(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra);
float Stats_GetTeamValueByScope(const TEAMDATA* team, int32_t stat_id, int32_t scope, int32_t extra);
// The league's playoff phase, a playoff game as the current scheduled game,
// or a historic matchup marked as a playoff game.
int32_t Stats_IsLiveGameOffSeason();
// Scope 12 (the previous game) and 13 (the last extra games up to the
// current scheduled game) for a player (null team) or a team.
float Stats_GetRecentGamesValue(const PLAYERDATA* player, const TEAMDATA* team, int32_t stat_id, int32_t scope,
                                int32_t extra);
float Stats_GetPlayerStoredSeasonValue(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra);
float Stats_GetTeamStoredSeasonValue(const TEAMDATA* team, int32_t stat_id, int32_t scope, int32_t extra);
// Scope 22: this season (20), last season (21) or this season's playoffs (38).
int32_t Stats_ResolveRecentSeasonScope(const PLAYERDATA* player, const TEAMDATA* team);
