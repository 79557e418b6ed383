// Team strength: an offence fraction from the players' masked overall A, a
// defence fraction from masked overall B, a size fraction from the height
// composite and their mix, the team overall. Each is a minutes-weighted
// sum over the team list, rescaled onto a common band (offence 0.688..0.78,
// defence 0.657..0.82, size 0.52..0.65, each onto 0.6..0.95) and clamped
// to 0.6..0.99, optionally blended with the head coach's grades.
//
// Weights are minutes / 240: 33 for list slots 0..4 and 75 / (count - 5)
// (integer division, at least a divisor of 1) for later slots; size gives
// every player 240 / count. Teams of the own-minutes groups (0, 1, 4, 20
// and 28 up) weigh each player by his minutes field and skip players with
// none. A coach grade g (0..7) reads as clamp((g - 1) x 0.59 / 3 + 0.4,
// 0.4, 0.99). The head coach is the team's first staff record of role 0.
//
// Team lists are walked to at most 20 players whatever the count byte
// says. Single precision in the written order. Pure reads; a null team
// gives 0. Main thread only.
#pragma once
#include <cstdint>

struct TEAMDATA;
struct PLAYERDATA;

// Groups 0, 1, 4, 20 and 28 or above carry their players' own minutes.
int32_t RosterRecord_HasOwnMinutes(const TEAMDATA* team);
// Bits 17-23 of the player word at +52.
int32_t RosterRecord_GetPlayerMinutes(const PLAYERDATA* player);

float RosterRecord_ComputeTeamOffense(const TEAMDATA* team, int32_t adjusted, int32_t coach);
float RosterRecord_ComputeTeamDefense(const TEAMDATA* team, int32_t adjusted, int32_t coach);
float RosterRecord_ComputeTeamSize(const TEAMDATA* team, int32_t adjusted);
// 0.45 offence + 0.45 defence + 0.1 size (none with its coach blend); with
// the coach flag and a head coach 0.2 x (0.4 xo + 0.4 xd + 0.2 xt) + 0.8 x
// that. Not clamped.
float RosterRecord_ComputeTeamOverall(const TEAMDATA* team, int32_t adjusted, int32_t coach);

float RosterRecord_GetTeamOffense(const TEAMDATA* team);
float RosterRecord_GetTeamDefense(const TEAMDATA* team);
float RosterRecord_GetAdjustedTeamOverall(const TEAMDATA* team);
float RosterRecord_GetTeamOverall(const TEAMDATA* team);
// truncate(100 x the coach-blended value), on adjusted values in league
// modes 1 and 3 (franchise, career), base values otherwise.
int32_t RosterRecord_GetTeamOverallRating(const TEAMDATA* team);
// The word that breaks ties when teams are sorted by wins: the overall
// rating.
int32_t RosterRecord_GetTeamRatingWord(const TEAMDATA* team);
int32_t RosterRecord_GetTeamOffenseRating(const TEAMDATA* team);
int32_t RosterRecord_GetTeamDefenseRating(const TEAMDATA* team);

// The team ratings as the team texts show them: truncate(100 x the base
// overall, offence (composite A) and defence (composite B) fractions).
int32_t RosterData_GetTeamOverallPercent(const TEAMDATA* team);
int32_t RosterData_GetTeamRatingAPercent(const TEAMDATA* team);
int32_t RosterData_GetTeamRatingBPercent(const TEAMDATA* team);
