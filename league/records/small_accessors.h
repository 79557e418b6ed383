// Small reads of PLAYERDATA and TEAMDATA rows: age, contract, injury and
// hair texts, shoe classes, code tables, grades, position groups, the team
// player list and coach bonuses. Every table indexed by a stored field
// checks the field and answers the neutral value (no injury, 0, null), so a
// damaged roster never reads past a table. Text ids are name hashes of the
// texts the localisation package holds.
#pragma once
#include <cstdint>

#include "league/roster/league_date.h"

class KZTEXT;
struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t PLAYER_INJURY_COUNT = 80;
constexpr int32_t PLAYER_HAIR_STYLE_COUNT = 41;

int32_t RosterRecord_GetAgeOnDate(const PLAYERDATA* player, LEAGUE_DATE date);
int32_t RosterRecord_GetAge(const PLAYERDATA* player);
int32_t RosterRecord_GetContractSalary(const PLAYERDATA* player, int32_t year);  // 0 outside 0..6
int32_t RosterRecord_GetCurrentSalary(const PLAYERDATA* player);
int32_t RosterRecord_GetHandedness(const PLAYERDATA* player);
// The role code: the position field (bits 8-10 of word +52); 0 for null.
int32_t RosterRecord_GetRoleCode(const PLAYERDATA* player);

uint32_t RosterRecord_GetInjuryTextIdOfType(int32_t type);  // "no injuries" outside 0..79
uint32_t RosterRecord_GetInjuryTextId(const PLAYERDATA* player);
const char* RosterRecord_GetInjuryName(const PLAYERDATA* player);
const char* RosterRecord_GetInjuryNameOfType(int32_t type);
int32_t RosterRecord_GetInjuryFlag(const PLAYERDATA* player);  // 0 for a type outside 0..79
uint32_t RosterRecord_GetValueTierTextId(const PLAYERDATA* player);
// Prints the tier's text id with no arguments.
void RosterRecord_PrintValueTierText(KZTEXT* text, const PLAYERDATA* player);
uint32_t RosterRecord_GetCode116TextId(const PLAYERDATA* player);
uint32_t RosterRecord_GetCode116DetailTextId(const PLAYERDATA* player);
uint32_t RosterRecord_GetCode116TextIdOf(int32_t code);  // 0 outside 0..5
uint32_t RosterRecord_GetCode116DetailTextIdOf(int32_t code);
uint32_t RosterRecord_GetCodeTextId(int32_t code);  // the seventh id outside 0..5

const char* RosterRecord_GetHairStyleName(int32_t style);  // null outside 0..40
int32_t RosterRecord_GetHairStyleFlag(int32_t style);      // 0 outside 0..40
int32_t RosterRecord_GetHairClass(const PLAYERDATA* player);
// 1 when the player id (low 16 bits of word 28) lies in 2122..2210.
int32_t RosterRecord_IsRookie(const PLAYERDATA* player);
int32_t RosterRecord_GetShoeClass(const PLAYERDATA* player);  // 0 for null or an unknown shoe
int32_t RosterRecord_GetHeightRating(float height_cm);

int32_t RosterRecord_IsYearsValueAtLeast(const PLAYERDATA* player, int32_t flag);
int32_t RosterRecord_GetFlag116Bit13(const PLAYERDATA* player);
int32_t RosterRecord_TestBit300(const PLAYERDATA* player, int32_t bit);
int32_t RosterRecord_CountBits284And288(const PLAYERDATA* player, int32_t bit);
int32_t RosterRecord_IsFranchiseEditable(const PLAYERDATA* player);
int32_t RosterRecord_IsMatchFlagSet(const PLAYERDATA* player);
int32_t RosterRecord_GetPlayerKey(const PLAYERDATA* player);
int32_t RosterRecord_GetWord58(const PLAYERDATA* player);
int32_t RosterRecord_IsPlayerKeyInSpecialRange(const PLAYERDATA* player);
int32_t RosterRecord_SumAttributeGroup(const PLAYERDATA* player, int32_t group);
void* RosterRecord_GetFirstStatRowReference(const PLAYERDATA* player);
int32_t RosterRecord_GetPositionGroup(const PLAYERDATA* player);
int32_t RosterRecord_GetPositionGroupOf(int32_t position);  // 0 outside 0..5
int32_t RosterRecord_MapFourToThree(int32_t code);          // 0 outside 0..3
void* RosterRecord_GetPlayerRatingRecord(int32_t kind, int32_t index);
int32_t RosterRecord_GetSmallCode(int32_t code);  // 0 outside 0..5
int32_t RosterRecord_GetCodeGroup(int32_t code);  // role 0..30; 0 outside
int32_t RosterRecord_GetGrade(int32_t row, float value);

// Team player list (references +0.., count +125).
PLAYERDATA* RosterRecord_GetFirstPlayer(const TEAMDATA* team);
PLAYERDATA* RosterRecord_GetSixthPlayer(const TEAMDATA* team);
PLAYERDATA* RosterRecord_GetNextPlayer(const TEAMDATA* team, const PLAYERDATA* player);
int32_t RosterRecord_CountPlayersAtPosition(const TEAMDATA* team, int32_t position);
PLAYERDATA* RosterRecord_GetPlayerAtPosition(const TEAMDATA* team, int32_t n, int32_t position);
int32_t RosterRecord_GetActiveRosterCount(const TEAMDATA* team);
int32_t RosterRecord_CountInjuredPlayers(const TEAMDATA* team);
int32_t RosterRecord_IsStarterAt(const TEAMDATA* team, const PLAYERDATA* player, int32_t slot);
int32_t RosterRecord_GetTeamValueAPositive(const TEAMDATA* team);
int32_t RosterRecord_GetTeamValueANegative(const TEAMDATA* team);
int32_t RosterRecord_GetTeamValueBPositive(const TEAMDATA* team);
int32_t RosterRecord_GetTeamValueBNegative(const TEAMDATA* team);
int32_t RosterRecord_GetTeamPairFirst(const TEAMDATA* team, int32_t i);
int32_t RosterRecord_GetTeamPairSecond(const TEAMDATA* team, int32_t i);
int32_t RosterRecord_GetCoachBonusA(const TEAMDATA* team, int32_t rating);
int32_t RosterRecord_GetCoachBonusB(const TEAMDATA* team, int32_t rating);

// The distinct non-negative groups of eligible colleges, in table order, at
// most 25; built once.
void RosterRecord_BuildCollegeGroupList();
int32_t RosterRecord_GetCollegeGroupCount();
int32_t RosterRecord_GetCollegeGroup(int32_t n);
// Forgets the list (a new roster was installed).
void RosterRecord_ResetCollegeGroupList();
