#include "league/roster/head_data.h"

#include "league/roster/roster_data.h"

namespace head_data_local {
int32_t tracking_suspended = 0;
}

void RosterData_SetHeadTrackingSuspended(int32_t flag) { head_data_local::tracking_suspended = flag; }
int32_t RosterData_IsHeadTrackingSuspended() { return head_data_local::tracking_suspended; }

void RosterData_MarkHeadRecordChanged(HEADDATA* record) {
  if (!record || head_data_local::tracking_suspended) return;
  if (RosterData_ContainsAddress(record)) RosterData_MarkRosterChanged();
  record->modified = 1;
}

void RosterData_StoreHeadByte(HEADDATA* record, int32_t offset, int32_t value) {
  if (!record || offset < 0 || offset >= HEADDATA_MORPH_BYTES) return;
  record->morph[offset] = static_cast<uint8_t>(value);
  RosterData_MarkHeadRecordChanged(record);
}

void RosterData_SetHeadByte0(HEADDATA* record, int32_t value) { RosterData_StoreHeadByte(record, 0, value); }
void RosterData_SetHeadByte1(HEADDATA* record, int32_t value) { RosterData_StoreHeadByte(record, 1, value); }
