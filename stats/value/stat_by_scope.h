// The by-scope lookup: where a base stat's value comes from outside the
// context scopes. Scopes 0..11 read the live match; 20 and 23 the current
// season's stored line, 21 the previous season's regular part, each through
// the stat's field; 19 is 20 plus the live match, except while the live
// match is excluded (the playoffs), when it is 20. Every other scope reads
// 0 today (15..18 are the entry points' own).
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
