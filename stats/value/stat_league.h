// The league around one team, as the derived stats that look beyond one
// record read it: the league average of a team stat, games behind the
// division or conference leader, and the leader groups (0 the league,
// 1 and 2 the conferences, 3..8 the divisions) that the leader tables are
// kept by. Main thread only.
#pragma once
#include <cstdint>

struct TEAMDATA;

constexpr int32_t STATS_LEADER_GROUP_COUNT = 9;

// The sum over the league slots from 0 up to the first empty slot or
// non-league team, divided by the league's team count (0 without teams).
float Stats_GetLeagueAverage(int32_t stat_id, int32_t scope, int32_t extra);
// Half the difference of wins minus losses to the leader of the team's
// division (flag 0) or conference (flag 1); 0 without a group.
float Stats_GetGamesBehind(int32_t flag, const TEAMDATA* team, int32_t scope);
// Kind 0 group 0; kind 1 1 + the conference; kind 2 3 + the division. 0
// (group untouched) for a conference outside 0..1, a division outside
// 0..5, a null team of kinds 1 and 2 or another kind.
int32_t Stats_GetTeamGroup(int32_t* out_group, const TEAMDATA* team, int32_t kind);
// A null team belongs only to group 0, a non-league team to none; groups
// above 8 take every league team, negative groups none.
int32_t Stats_IsTeamInRankingGroup(const TEAMDATA* team, int32_t group);
// The scope of a team's whole season as the league-relative formulas read
// it: 38 in the playoffs with the season-part switch set, else 23.
int32_t Stats_GetTeamSeasonScope();
