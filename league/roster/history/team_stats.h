// Team season statistics: TEAMSTATDATA rows (table 21, 40 bytes) named by
// a team's four slots (+348): slot = part + 2 x season (season 0 current,
// 1 previous; part 0 regular season, 1 playoffs), -1 for none. Rows come
// from a free list of up to 250 entries kept in the league state and
// rebuilt on every install with rebuild; allocation hands out the highest
// free row number first. The field setters are tracked stores with the
// lock guard; the suspend flag switches their marks off.
//
// Kinds and row numbers come from stored rows: a kind outside 0..23 (0..19
// for a store) or an invalid row reads 0 and stores nothing. With no free
// row a store stores nothing and answers 0; a push into a full list or of
// a row of 250 or more is dropped (the next rebuild finds the row again).
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "league/records/record_fields.h"

struct TEAMDATA;
struct ROSTERDATA;
struct ROSTER_INDEX_MAP;

struct TEAMSTATDATA {
  uint8_t wins;    // +0: kind 0
  uint8_t losses;  // +1: kind 1
  uint16_t values[18];  // +2 .. +36
  uint16_t mark;        // +38: bit 0 modified
};
static_assert(sizeof(TEAMSTATDATA) == 40, "team season row");

constexpr int32_t TEAMSTAT_KIND_COUNT = 24;
constexpr int32_t TEAMSTAT_STORED_KINDS = 20;
constexpr int32_t TEAMSTAT_SLOT_COUNT = 4;
constexpr int32_t TEAMSTAT_LIST_ROWS = 250;

// The stored field of kinds 0..19, in the row's order.
const RECORD_FIELD* RosterData_GetTeamStatField(int32_t kind);

void RosterData_SetTeamStatTrackingSuspended(int32_t flag);
int32_t RosterData_IsTeamStatTrackingSuspended();

TEAMSTATDATA* RosterData_GetTeamStatRecord(int32_t row);
int32_t RosterData_GetTeamStatSlot(int32_t season, int32_t part);  // -1 for a negative season
int32_t RosterData_ReadTeamStatRow(const TEAMSTATDATA* row, int32_t kind);

int32_t RosterData_GetTeamSeasonStat(const TEAMDATA* team, int32_t slot, int32_t kind);
int32_t RosterData_GetTeamSeasonStatAt(const TEAMDATA* team, int32_t kind, int32_t season, int32_t part);
int32_t RosterData_GetTeamCurrentStat(const TEAMDATA* team, int32_t kind);
int32_t RosterData_SetTeamSeasonStat(TEAMDATA* team, int32_t kind, int32_t value, int32_t season, int32_t part);
int32_t RosterData_SetTeamCurrentStat(TEAMDATA* team, int32_t kind, int32_t value);
void RosterData_AddTeamCurrentStat(TEAMDATA* team, int32_t kind, int32_t delta);

int32_t RosterData_AllocTeamStatRow();
void RosterData_ReleaseTeamStatSlot(TEAMDATA* team, int32_t slot);
void RosterData_ReleaseTeamStatAt(TEAMDATA* team, int32_t season, int32_t part);
void RosterData_RebuildTeamStatFreeList();
void RosterData_RollTeamStatSeasons();

// The field setters (row, value): the low byte for +0 and +1, the low 16
// bits for the words; the mark setter stores bit 0 of +38.
void RosterData_SetTeamStatRow00(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow01(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow02(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow04(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow06(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow08(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow10(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow12(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow14(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow16(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow18(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow20(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow22(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow24(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow26(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow28(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow30(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow32(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow34(TEAMSTATDATA* row, int32_t value);
void RosterData_SetTeamStatRow36(TEAMSTATDATA* row, int32_t value);
int32_t RosterData_SetTeamStatRowMark(TEAMSTATDATA* row, int32_t flag);
// Stores kind k (0..19) through its setter.
void RosterData_SetTeamStatKind(TEAMSTATDATA* row, int32_t kind, int32_t value);

int32_t RosterData_CopyTeamStatRow(TEAMSTATDATA* destination, const TEAMSTATDATA* source, const ROSTER_INDEX_MAP* map,
                                   ROSTERDATA* destination_blob);
