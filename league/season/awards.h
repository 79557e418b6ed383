// The tail of the schedule block: playoff seeds, weekly and monthly award
// slots per conference group, two season key dates, and a pool of up to
// 450 ranking candidates (player, position group, score) from which the
// ranked lists of the best 32 per conference group and position group are
// built on demand (list = conference group x 4 + position group; group 0
// also holds every candidate of the conference group). The league code
// picks winners and scores; the presentation reads them.
//
// Conference group 0 is conference 1, group 1 conference 0. Weeks count
// from the Monday on or before 30 September of the season's first year
// (the year before for dates January to August); weeks 0..31 have slots.
// Month slots run October to July; August and September have none. Every
// store happens only while the schedule may be written
// (RosterData_CanWriteStats); arguments outside their ranges store
// nothing and read null, 0 or -1. Main thread only.
#pragma once
#include <cstdint>

#include "league/schedule/schedule_block.h"

struct PLAYERDATA;
struct TEAMDATA;
struct COACHDATA;

constexpr uint32_t RANK_ENTRY_EMPTY = 0x3fff;

// 0 for a slot above 7 (or a list other than 0 and 1).
int32_t RosterData_SetPlayoffSeed(SCHEDULE* schedule, int32_t list, int32_t slot, const TEAMDATA* team);
void RosterData_ClearPlayoffSeeds(SCHEDULE* schedule);
// Hands both lists (list 1 first) with the first game and the game count
// to the league's playoff bracket, after resetting it.
void RosterData_ApplyPlayoffSeeds(SCHEDULE* schedule);

int32_t RosterData_GetWeekOfSeason(uint32_t date);
// Slot 0..9 of a month 0..11, -1 for August, September and others.
int32_t RosterData_GetAwardMonthSlot(int32_t month);
void RosterData_SetWeeklyAward(SCHEDULE* schedule, const PLAYERDATA* player, int32_t group, uint32_t date);
PLAYERDATA* RosterData_GetWeeklyAward(const SCHEDULE* schedule, int32_t group, uint32_t date);
void RosterData_SetMonthlyAwardA(SCHEDULE* schedule, const PLAYERDATA* player, int32_t group, int32_t month);
PLAYERDATA* RosterData_GetMonthlyAwardA(const SCHEDULE* schedule, int32_t group, int32_t month);
void RosterData_SetMonthlyAwardC(SCHEDULE* schedule, const PLAYERDATA* player, int32_t group, int32_t month);
PLAYERDATA* RosterData_GetMonthlyAwardC(const SCHEDULE* schedule, int32_t group, int32_t month);
void RosterData_SetMonthlyStaffAward(SCHEDULE* schedule, const COACHDATA* staff, int32_t group, int32_t month);
COACHDATA* RosterData_GetMonthlyStaffAward(const SCHEDULE* schedule, int32_t group, int32_t month);

uint32_t RosterData_GetSeasonKeyDate1(const SCHEDULE* schedule);
uint32_t RosterData_GetSeasonKeyDate1();
void RosterData_SetSeasonKeyDate1(SCHEDULE* schedule, uint32_t date);
uint32_t RosterData_GetSeasonKeyDate2(const SCHEDULE* schedule);
uint32_t RosterData_GetSeasonKeyDate2();
void RosterData_SetSeasonKeyDate2(SCHEDULE* schedule, uint32_t date);

// Position 0/1 -> 1, 2/3 -> 2, 4 -> 3, 5 -> 0, 6/7 -> 1.
int32_t RosterData_GetRankPositionGroup(const PLAYERDATA* player);
void RosterData_ClearRankCandidates(SCHEDULE* schedule);
// 0 when 450 candidates are in use. The form without a schedule works on
// the current one with the player's own position group.
int32_t RosterData_AddRankCandidate(SCHEDULE* schedule, const PLAYERDATA* player, int32_t position_group,
                                    uint32_t score);
int32_t RosterData_AddRankCandidate(const PLAYERDATA* player, uint32_t score);
uint32_t RosterData_GetCandidateScore(const SCHEDULE* schedule, const PLAYERDATA* player);
void RosterData_ClearRankedLists(SCHEDULE* schedule);
// Empties candidates and lists (the schedule reset's step).
void RosterData_ClearRankings(SCHEDULE* schedule);
void RosterData_BuildRankedLists(SCHEDULE* schedule);
int32_t RosterData_CountRankedPlayers(SCHEDULE* schedule, int32_t group, int32_t position_group);
// Rank 1..32; the form without a schedule takes the rank 0-based.
PLAYERDATA* RosterData_GetRankedPlayer(SCHEDULE* schedule, int32_t group, int32_t position_group, int32_t rank);
PLAYERDATA* RosterData_GetRankedPlayer(int32_t group, int32_t position_group, int32_t rank);
// Rank 1..32 in the list of the player's conference group; -1 when he is
// not in it or has no team of either conference.
int32_t RosterData_GetPlayerRank(SCHEDULE* schedule, const PLAYERDATA* player, int32_t position_group);
int32_t RosterData_GetPlayerRank(const PLAYERDATA* player);
int32_t RosterData_GetPlayerOverallRank(const PLAYERDATA* player);
