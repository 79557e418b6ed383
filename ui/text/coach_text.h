// The tokens of a staff member (a coach or another team employee): levels,
// role, contract, count, person name, salary, franchise slot and team.
// (pipe, cell holding the staff record's address, rest of the token); a
// null record or rest, or an unknown name, writes nothing; so does a
// keyed name whose key is not below the keyed table's count. A role without
// a text (7) writes nothing. Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct COACHDATA;
struct TEAMDATA;

// What the staff texts need of the franchise, filled by the shell; an
// unset entry gives no amount, no user team and a closed slot.
struct GAMETEXT_STAFF_SERVICES {
  int32_t (*Franchise_GetStaffSalary)(const COACHDATA* staff, int32_t role);
  int32_t (*Franchise_GetDefaultStaffSalary)(int32_t role);
  TEAMDATA* (*Franchise_GetUserTeam)();
  int32_t (*Franchise_IsStaffSlotOpen)(int32_t slot);
};
void GameText_SetStaffServices(const GAMETEXT_STAFF_SERVICES* services);
const GAMETEXT_STAFF_SERVICES* GameText_GetStaffServices();

void GameText_ExpandCoachToken(KZSTRINGBUFFER* pipe, const COACHDATA* const* cell, const char16_t** cursor);
// The role's name in its one-argument text; the rest is not read.
void GameText_WriteStaffRole(KZSTRINGBUFFER* pipe, const int32_t* role, const char16_t** cursor);
