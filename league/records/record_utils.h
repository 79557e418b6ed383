// Shared services on roster records: the name order and the
// sorted-name lookups, staff tests and searches, the random choices of
// player generation (college, college group, appearance), the level and
// shoe-catalogue tables and a few routines of the franchise and
// regeneration code. The random draws come from the game's generator (the
// low 32 bits of one draw) in the order given; weighted picks draw r =
// random mod the sum and take the first index whose running sum exceeds r.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"

struct PLAYERDATA;
struct COACHDATA;
struct COLLEGEDATA;
struct NAMEDATA;

int32_t RosterRecord_NameBefore(const char16_t* a, const char16_t* b);
NAMEDATA* RosterRecord_FindSortedNameInTable22(const char16_t* text);
NAMEDATA* RosterRecord_FindSortedName(const char16_t* text);
// Bisection over count rows of a sorted name table (no row read for 0).
NAMEDATA* RosterRecord_FindSortedNameIn(NAMEDATA* rows, int32_t count, const char16_t* text);
int32_t RosterRecord_GetNameFirstId(const char16_t* text);
int32_t RosterRecord_GetNameFirstIdInTable23(const char16_t* text);
int32_t RosterRecord_GetNameSecondId(const char16_t* text);
int32_t RosterRecord_GetNameSecondIdInTable23(const char16_t* text);
const char16_t* RosterData_FindNameText(const char16_t* text);
const char16_t* RosterRecord_FindNameTextInTable22(const char16_t* text);
const char16_t* RosterRecord_FindNameTextInTable23(const char16_t* text);

int32_t RosterRecord_IsStaffStatus1(const COACHDATA* staff);
int32_t RosterRecord_IsStaffStatus2(const COACHDATA* staff);
int32_t RosterRecord_IsStaffAvailable(const COACHDATA* staff);
// Under the staff guard, each text cut to 15 characters. A text is written
// over the old one only when it fits the old one's length; otherwise it is
// appended to the roster's text pool and the reference repointed (a row
// outside the roster, or a full pool, keeps the old length and cuts the
// new text to it). Never writes past the storage it names. No mark.
void RosterRecord_SetStaffNameTexts(COACHDATA* staff, const char16_t* first, const char16_t* last);
// Writes text (cut to max_characters) into the text that field names, by
// the rule above; the owner's guard and mark are the caller's.
void RosterRecord_StoreRecordText(KZPTR32<char16_t>* field, const void* record, const char16_t* text,
                                  int32_t max_characters);
COACHDATA* RosterData_FindFreeStaff(int32_t n, int32_t role);
COACHDATA* RosterRecord_FindFreeStaffAnyRole(int32_t n);

int32_t RosterRecord_PickWeighted(int32_t count, const int32_t* weights);
COLLEGEDATA* RosterRecord_PickRandomCollege(int32_t group);
int32_t RosterRecord_PickRandomCollegeGroup(int32_t force);
// Group 0..5 (another group reads as 0).
void RosterRecord_GenerateAppearance(PLAYERDATA* player, int32_t group);

uint32_t RosterRecord_GetLevelTextId(int32_t level);
uint32_t RosterRecord_GetLevelSecondTextId(int32_t level);
int32_t RosterRecord_GetPositionTableValue(int32_t position);
int32_t RosterRecord_GetPlayerPositionTableValue(const PLAYERDATA* player);
// Words of shoe-catalogue row i; 0 past the catalogue.
int32_t RosterRecord_GetShoeEntryValue(int32_t row);
int32_t RosterRecord_GetShoeEntryWord0(int32_t row);
int32_t RosterRecord_GetShoeEntryWord12(int32_t row);
int32_t RosterRecord_GetShoeEntryWord40(int32_t row);
int32_t RosterRecord_GetShoeEntryWord44(int32_t row);

int32_t RosterRecord_GetSaveSizeTerm();
int32_t RosterRecord_CountLowBits(uint32_t bits, int32_t n);
int32_t RosterRecord_SpillOver(int32_t value, int32_t* slot, int32_t add);
// 0 when limit > length, and (rather than a NaN or an infinity) when length
// or played is 0.
float RosterRecord_ComputeSeasonValue(int32_t x1, int32_t x2, int32_t x3, int32_t x4, int32_t x5, int32_t x6,
                                      int32_t length, int32_t played, float limit, float factor);
