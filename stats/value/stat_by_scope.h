// The by-scope lookup: where a base stat's value comes from outside the
// context scopes. Today only the roster's stored season statistics have
// values: scopes 19, 20 and 23 read the current season, 21 the previous
// season's regular part, each through the stat's field in the season
// lines; every other scope reads 0 (15..18 are the entry points' own).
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
