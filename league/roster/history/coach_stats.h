// Coach season records: COACHSTATDATA rows (table 18, 20 bytes) named by
// the signed 16-bit slots of a staff record (COACHDATA +12; these reads
// use slots 0..38). Nothing here allocates: the rows change only through
// the roster import, and the free list of up to 400 entries in the league
// state is rebuilt at install. A staff member whose status (bits 25-26 of
// +128) is non-zero keeps no season records. The field setters are
// tracked stores with the lock guard, never suspended.
//
// Slots, kinds and row numbers come from stored rows: out of range they
// read 0 and store nothing. Main thread only.
#pragma once
#include <cstdint>

#include "league/records/record_fields.h"

struct COACHDATA;
struct ROSTERDATA;
struct ROSTER_INDEX_MAP;

struct COACHSTATDATA {
  uint16_t counts[4];  // +0 .. +6: kinds 0..3
  uint32_t flag8;      // kind 4: 1 when non-zero
  uint32_t flag12;     // kind 5
  uint32_t modified;   // +16
};
static_assert(sizeof(COACHSTATDATA) == 20, "coach season record");

constexpr int32_t COACHSTAT_SLOT_COUNT = 39;
constexpr int32_t COACHSTAT_KIND_COUNT = 6;

COACHSTATDATA* RosterData_GetCoachStatRecord(int32_t index);
int32_t RosterData_GetCoachSeasonStat(const COACHDATA* staff, int32_t slot, int32_t kind);
// Kinds 1..5 sum their field; kind 0 and every other kind sum +0.
int32_t RosterData_GetCoachCareerStat(const COACHDATA* staff, int32_t kind);
// Slot 0..39 under the staff write guard with the staff mark.
void RosterData_SetCoachStatSlot(COACHDATA* staff, int32_t slot, int32_t index);
void RosterData_RebuildCoachStatFreeList();

void RosterData_SetCoachStat00(COACHSTATDATA* record, int32_t value);
void RosterData_SetCoachStat02(COACHSTATDATA* record, int32_t value);
void RosterData_SetCoachStat04(COACHSTATDATA* record, int32_t value);
void RosterData_SetCoachStat06(COACHSTATDATA* record, int32_t value);
void RosterData_SetCoachStat08(COACHSTATDATA* record, int32_t value);
void RosterData_SetCoachStat12(COACHSTATDATA* record, int32_t value);
void RosterData_SetCoachStatModified(COACHSTATDATA* record, int32_t value);

int32_t RosterData_CopyCoachStatRecord(COACHSTATDATA* destination, const COACHSTATDATA* source,
                                       const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob);
