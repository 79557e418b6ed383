// What the roster's player and draft-class operations ask of the franchise
// engine before its season exists: the list of draft prospects (at most 80
// roster rows, kept for real), the random choice of a free roster row for
// a drafted prospect, and random names from the roster's name tables.
// Draws come from the engine's global generator. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t FRANCHISE_PROSPECT_CAPACITY = 80;

int32_t Franchise_GetProspectCount();
// Null past the count.
PLAYERDATA* Franchise_GetProspect(int32_t index);
void Franchise_ResetProspects();
// Nothing for null or when 80 prospects are listed.
void Franchise_AddProspect(PLAYERDATA* player);
// Among the rows of table 2 that are inactive, not the career player and
// have a head: row number (random mod remaining) of them, marked taken
// (bits 9 and 7 of +32, guarded); null when there is none.
PLAYERDATA* Franchise_TakeFreeRosterRow(int32_t remaining);
// A random name row's text of the group (low 15 bits of +8), up to 25
// tries for a non-empty one; the table's last text when no row has the
// group; null for an empty table.
const char16_t* Franchise_RandomLastName(int32_t group);
const char16_t* Franchise_RandomFirstName(int32_t group);
