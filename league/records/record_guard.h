// The write protocol of every stored roster record: a guard that refuses a
// write into the installed roster while the top of the roster write-lock
// stack is set, the store, and the marks (the roster's edited mark for a
// record inside it, then the record's own mark) unless the record type's
// suppress switch is on. Records outside the roster are always writable
// and still get their mark. Staff records pass the guard while the staff
// switch is on; ONLINETEAMUPDATA rows are stored without the guard. A
// refused write is silent. Main thread only; the switches are plain flags.
#pragma once
#include <cstdint>

#include "league/records/record_fields.h"

struct PLAYERDATA;
struct TEAMDATA;
struct COACHDATA;
struct UNIFORMDATA;
struct COLLEGEDATA;
struct NAMEDATA;
struct DRAFTDATA;
struct ONLINETEAMUPDATA;
struct SPECIALTEAMDATA;

int32_t RosterRecord_IsWritable(const void* record);
int32_t RosterRecord_IsStaffWritable(const void* record);

void RosterRecord_MarkPlayerModified(PLAYERDATA* record);
void RosterRecord_MarkTeamModified(TEAMDATA* record);
void RosterRecord_MarkStaffModified(COACHDATA* record);
void RosterRecord_MarkUniformModified(UNIFORMDATA* record);

void RosterRecord_SetPlayerMarkSuppressed(int32_t flag);
int32_t RosterRecord_IsPlayerMarkSuppressed();
void RosterRecord_SetTeamMarkSuppressed(int32_t flag);
int32_t RosterRecord_IsTeamMarkSuppressed();
void RosterRecord_SetStaffMarkSuppressed(int32_t flag);
int32_t RosterRecord_IsStaffMarkSuppressed();
void RosterRecord_SetUniformMarkSuppressed(int32_t flag);
int32_t RosterRecord_IsUniformMarkSuppressed();
// The special-team switch; only the roster installation sets it.
void RosterRecord_SetSpecialTeamMarkSuppressed(int32_t flag);
int32_t RosterRecord_IsSpecialTeamMarkSuppressed();

// Guarded stores of one field: guard, store, mark. The field setters of
// each record kind are built on these.
void RosterRecord_StorePlayerField(PLAYERDATA* record, RECORD_FIELD field, int32_t value);
void RosterRecord_StoreTeamField(TEAMDATA* record, RECORD_FIELD field, int32_t value);
void RosterRecord_StoreStaffField(COACHDATA* record, RECORD_FIELD field, int32_t value);
void RosterRecord_StoreUniformField(UNIFORMDATA* record, RECORD_FIELD field, int32_t value);
void RosterRecord_StoreCollegeField(COLLEGEDATA* record, RECORD_FIELD field, int32_t value);
void RosterRecord_StoreNameField(NAMEDATA* record, RECORD_FIELD field, int32_t value);
void RosterRecord_StoreDraftField(DRAFTDATA* record, RECORD_FIELD field, int32_t value);
void RosterRecord_StoreOnlineTeamUpdateField(ONLINETEAMUPDATA* record, RECORD_FIELD field, int32_t value);
void RosterRecord_StoreSpecialTeamField(SPECIALTEAMDATA* record, RECORD_FIELD field, int32_t value);
