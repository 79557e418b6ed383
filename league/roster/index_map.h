// Index maps: which records of the installed roster go into a new blob
// (an extract), table by table. Collecting a team, player or staff record
// also collects what it reaches (players, staff, colleges, heads, season
// stat rows, record-book entries); each record is kept once per entry, in
// collection order. The arrays are sized from the installed roster when
// the map is made and never grow: a record past an entry's capacity is
// dropped silently and later translates to null. A map describes one
// installed roster; addresses of any other roster translate to null.
//
// Searches are linear (a few thousand addresses per table, once per
// build). Main thread only.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"
#include "league/roster/roster_data.h"

struct TEAMDATA;
struct PLAYERDATA;
struct COACHDATA;
struct COLLEGEDATA;
struct HEADDATA;

struct ROSTER_INDEX_MAP_ENTRY {
  int32_t capacity;           // the table's record count when the map was made
  int32_t used;               // 0..capacity
  KZPTR32<uint8_t>* records;  // main heap, zero-filled; null when capacity is 0
  int32_t base;               // position of records[0] in the output table
};
struct ROSTER_INDEX_MAP {
  ROSTER_INDEX_MAP_ENTRY entries[ROSTERDATA_TABLE_COUNT];
};

// Without an installed roster every capacity is 0. Init leaves a map that
// Free may always be called on; Free leaves it empty.
void RosterData_InitIndexMap(ROSTER_INDEX_MAP* map);
void RosterData_FreeIndexMap(ROSTER_INDEX_MAP* map);

// Collects one record into entry table (players into entry 2 whatever
// table they lie in) and, for a team, player or staff, what it reaches.
// The record's position in its entry; the position it already had when it
// was there; -1 when the entry was full (nothing collected) or the map or
// table is invalid. A null record takes a place of its own.
int32_t RosterData_MapCollect(ROSTER_INDEX_MAP* map, int32_t table, const void* record);
int32_t RosterData_MapAddTeam(ROSTER_INDEX_MAP* map, const TEAMDATA* team);
int32_t RosterData_MapAddPlayer(ROSTER_INDEX_MAP* map, const PLAYERDATA* player);
int32_t RosterData_MapAddCollege(ROSTER_INDEX_MAP* map, const COLLEGEDATA* college);
int32_t RosterData_MapAddHead(ROSTER_INDEX_MAP* map, const HEADDATA* head);

// The record of destination that stands where the first entry (tables
// 0..39 in order) holding the address puts it: table k's pointer + (base +
// i) x record size; null for null, an address in no entry, or a
// destination without that table.
void* RosterData_MapTranslate(const void* source, const ROSTER_INDEX_MAP* map, ROSTERDATA* destination);
// The position i in the first entry holding the address, else fallback.
int32_t RosterData_MapIndexOf(const void* address, const ROSTER_INDEX_MAP* map, int32_t fallback);
