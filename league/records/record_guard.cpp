#include "league/records/record_guard.h"

#include "league/records/player_data.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"

namespace record_guard_local {

int32_t player_suppressed = 0;
int32_t team_suppressed = 0;
int32_t staff_suppressed = 0;
int32_t uniform_suppressed = 0;
int32_t special_team_suppressed = 0;

// Step 3 of the protocol: the roster's mark before the record's.
void Mark(void* record, int32_t suppressed, RECORD_FIELD mark) {
  if (suppressed) return;
  if (RosterData_ContainsAddress(record)) RosterData_MarkRosterChanged();
  RosterRecord_StoreField(record, mark, 1);
}

void GuardedStore(void* record, RECORD_FIELD field, int32_t value, int32_t suppressed, RECORD_FIELD mark) {
  if (!RosterRecord_IsWritable(record)) return;
  RosterRecord_StoreField(record, field, value);
  Mark(record, suppressed, mark);
}

}  // namespace record_guard_local

int32_t RosterRecord_IsWritable(const void* record) {
  return RosterData_ContainsAddress(record) && RosterData_IsWriteLocked() ? 0 : 1;
}

int32_t RosterRecord_IsStaffWritable(const void* record) {
  return record_guard_local::staff_suppressed ? 1 : RosterRecord_IsWritable(record);
}

void RosterRecord_MarkPlayerModified(PLAYERDATA* record) {
  record_guard_local::Mark(record, record_guard_local::player_suppressed, PLAYERDATA_MODIFIED);
}
void RosterRecord_MarkTeamModified(TEAMDATA* record) {
  record_guard_local::Mark(record, record_guard_local::team_suppressed, TEAMDATA_MODIFIED);
}
void RosterRecord_MarkStaffModified(COACHDATA* record) {
  record_guard_local::Mark(record, record_guard_local::staff_suppressed, COACHDATA_MODIFIED);
}
void RosterRecord_MarkUniformModified(UNIFORMDATA* record) {
  record_guard_local::Mark(record, record_guard_local::uniform_suppressed, UNIFORMDATA_MODIFIED);
}

void RosterRecord_SetPlayerMarkSuppressed(int32_t flag) { record_guard_local::player_suppressed = flag; }
int32_t RosterRecord_IsPlayerMarkSuppressed() { return record_guard_local::player_suppressed; }
void RosterRecord_SetTeamMarkSuppressed(int32_t flag) { record_guard_local::team_suppressed = flag; }
int32_t RosterRecord_IsTeamMarkSuppressed() { return record_guard_local::team_suppressed; }
void RosterRecord_SetStaffMarkSuppressed(int32_t flag) { record_guard_local::staff_suppressed = flag; }
int32_t RosterRecord_IsStaffMarkSuppressed() { return record_guard_local::staff_suppressed; }
void RosterRecord_SetUniformMarkSuppressed(int32_t flag) { record_guard_local::uniform_suppressed = flag; }
int32_t RosterRecord_IsUniformMarkSuppressed() { return record_guard_local::uniform_suppressed; }
void RosterRecord_SetSpecialTeamMarkSuppressed(int32_t flag) { record_guard_local::special_team_suppressed = flag; }
int32_t RosterRecord_IsSpecialTeamMarkSuppressed() { return record_guard_local::special_team_suppressed; }

void RosterRecord_StorePlayerField(PLAYERDATA* record, RECORD_FIELD field, int32_t value) {
  record_guard_local::GuardedStore(record, field, value, record_guard_local::player_suppressed, PLAYERDATA_MODIFIED);
}

void RosterRecord_StoreTeamField(TEAMDATA* record, RECORD_FIELD field, int32_t value) {
  record_guard_local::GuardedStore(record, field, value, record_guard_local::team_suppressed, TEAMDATA_MODIFIED);
}

void RosterRecord_StoreStaffField(COACHDATA* record, RECORD_FIELD field, int32_t value) {
  if (!RosterRecord_IsStaffWritable(record)) return;
  RosterRecord_StoreField(record, field, value);
  record_guard_local::Mark(record, record_guard_local::staff_suppressed, COACHDATA_MODIFIED);
}

void RosterRecord_StoreUniformField(UNIFORMDATA* record, RECORD_FIELD field, int32_t value) {
  record_guard_local::GuardedStore(record, field, value, record_guard_local::uniform_suppressed,
                                   UNIFORMDATA_MODIFIED);
}

// Colleges, names and draft rows have no switch: they always mark.
void RosterRecord_StoreCollegeField(COLLEGEDATA* record, RECORD_FIELD field, int32_t value) {
  record_guard_local::GuardedStore(record, field, value, 0, COLLEGEDATA_MODIFIED);
}

void RosterRecord_StoreNameField(NAMEDATA* record, RECORD_FIELD field, int32_t value) {
  record_guard_local::GuardedStore(record, field, value, 0, NAMEDATA_MODIFIED);
}

void RosterRecord_StoreDraftField(DRAFTDATA* record, RECORD_FIELD field, int32_t value) {
  record_guard_local::GuardedStore(record, field, value, 0, DRAFTDATA_MODIFIED);
}

// Online team updates are stored even while the roster is write-locked.
void RosterRecord_StoreOnlineTeamUpdateField(ONLINETEAMUPDATA* record, RECORD_FIELD field, int32_t value) {
  RosterRecord_StoreField(record, field, value);
  record_guard_local::Mark(record, 0, DRAFTDATA_MODIFIED);
}

void RosterRecord_StoreSpecialTeamField(SPECIALTEAMDATA* record, RECORD_FIELD field, int32_t value) {
  if (!RosterRecord_IsWritable(record)) return;
  RosterRecord_StoreField(record, field, value);
  if (record_guard_local::special_team_suppressed) return;
  if (RosterData_ContainsAddress(record)) RosterData_MarkRosterChanged();
  record->modified = 1;
}
