// What a player achieved, as the franchise and game-mode code rate it: a
// standing score from career statistics, season and per-game values, a
// season contribution and a season worth that weighs the season's
// statistics by the overall rating. And the generation of parts of a
// player: a birth date for an age, contract years, the player key, the
// attribute bytes that follow from the ratings, and a cleared record that
// keeps its identity.
//
// Reals are single precision in the order written here. Every write goes
// through the player write guard and sets the modified mark; a refused
// write leaves that field and the operation goes on. Random draws come
// from the engine's global generator in the order listed. A role outside
// the attribute tables (31) leaves attribute 0 as it is. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

// The minutes ratio B / min(B, max(m, 1)) of a team's minutes per game m:
// B is 36, or in career mode 26 with the career flag and 29 without.
float RosterRecord_GetMinutesRatio(float minutes_per_game);

float RosterRecord_GetStandingScore(const PLAYERDATA* player, int32_t use_rating33);
void RosterRecord_UpdateStanding(PLAYERDATA* player);
// season 0 current, 1 previous; limit factor -1 means 0.8; part 0 regular
// season, 1 playoffs. 0 without a team or enough games.
float RosterRecord_GetSeasonValue(PLAYERDATA* player, int32_t season, float limit_factor, int32_t part);
int32_t RosterRecord_GetSeasonContribution(const PLAYERDATA* player);
// The mean season value of the player's box-score lines over the team's
// played games from first_key up to last_date, stopping at a playoff game.
int32_t RosterRecord_GetAverageGameValue(const PLAYERDATA* player, const TEAMDATA* team, uint32_t first_key,
                                         uint32_t last_date);
int32_t RosterRecord_GetSeasonWorth(const PLAYERDATA* player);

void RosterRecord_SetRandomBirthDate(PLAYERDATA* player, int32_t age);
// Kinds: 0 as stored (year n), 1 rising 10 % of the amount a year, 2 rising
// 5 %, 3 flat, 4 falling 5 %; another kind gives the amount.
int32_t RosterRecord_ProjectContractAmount(int32_t amount, int32_t years, const PLAYERDATA* player, int32_t kind);
void RosterRecord_SetContractSalary(PLAYERDATA* player, int32_t year, int32_t amount);
void RosterRecord_SetContractSeries(PLAYERDATA* player, int32_t kind, int32_t count, int32_t amount,
                                    int32_t first_year);
void RosterRecord_UpdatePlayerKey(PLAYERDATA* player);
void RosterRecord_RegenerateAttributes(PLAYERDATA* player);
void RosterRecord_ClearPlayer(PLAYERDATA* player);
