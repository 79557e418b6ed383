#include "engine/resource/resource_handler.h"
#include "league/records/player_data.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"

namespace records_local {

uint32_t* Word(void* record, uint32_t offset) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(record) + offset);
}

// A present text with its terminator, as the exports write it.
uint32_t TextBytes(const KZPTR32<char16_t>& text) {
  const char16_t* p = text.get();
  if (!p) return 0;
  uint32_t n = 0;
  while (p[n]) ++n;
  return 2 * (n + 1);
}

}  // namespace records_local

void RosterRecord_FixPlayerPointers(PLAYERDATA* record) {
  for (uint16_t offset : PLAYERDATA_REFERENCES) Util_FixUpSelfRelative(records_local::Word(record, offset));
}

void RosterRecord_UnfixPlayerPointers(PLAYERDATA* record) {
  for (uint16_t offset : PLAYERDATA_REFERENCES) Util_UndoSelfRelative(records_local::Word(record, offset));
}

void RosterRecord_GetPlayerExportSize(const PLAYERDATA* record, uint32_t* out_record_bytes,
                                      uint32_t* out_text_bytes) {
  using records_local::TextBytes;
  *out_record_bytes = sizeof(PLAYERDATA);
  *out_text_bytes = TextBytes(record->first_name) + TextBytes(record->last_name) + TextBytes(record->text236);
}

void RosterRecord_FixTeamPointers(TEAMDATA* record) {
  for (const RECORD_REFERENCE_RUN& run : TEAMDATA_REFERENCE_RUNS)
    for (uint32_t i = 0; i < run.count; ++i) Util_FixUpSelfRelative(records_local::Word(record, run.first + 4 * i));
}

void RosterRecord_UnfixTeamPointers(TEAMDATA* record) {
  for (const RECORD_REFERENCE_RUN& run : TEAMDATA_REFERENCE_RUNS)
    for (uint32_t i = 0; i < run.count; ++i) Util_UndoSelfRelative(records_local::Word(record, run.first + 4 * i));
}

void RosterRecord_FixStaffPointers(COACHDATA* record) {
  for (uint16_t offset : COACHDATA_REFERENCES) Util_FixUpSelfRelative(records_local::Word(record, offset));
}

void RosterRecord_UnfixStaffPointers(COACHDATA* record) {
  for (uint16_t offset : COACHDATA_REFERENCES) Util_UndoSelfRelative(records_local::Word(record, offset));
}

void RosterRecord_GetStaffExportSize(const COACHDATA* record, uint32_t* out_record_bytes,
                                     uint32_t* out_text_bytes) {
  using records_local::TextBytes;
  if (!record) {
    *out_record_bytes = 0;
    *out_text_bytes = 0;
    return;
  }
  *out_record_bytes = sizeof(COACHDATA);
  *out_text_bytes = TextBytes(record->first_name) + TextBytes(record->last_name);
}

void RosterRecord_FixUniformPointers(UNIFORMDATA* record) {
  Util_FixUpSelfRelative(&record->text8.offset);
  Util_FixUpSelfRelative(&record->text12.offset);
}

void RosterRecord_UnfixUniformPointers(UNIFORMDATA* record) {
  Util_UndoSelfRelative(&record->text8.offset);
  Util_UndoSelfRelative(&record->text12.offset);
}

void RosterRecord_FixRecordText(void* record) { Util_FixUpSelfRelative(records_local::Word(record, 0)); }
void RosterRecord_UnfixRecordText(void* record) { Util_UndoSelfRelative(records_local::Word(record, 0)); }

void RosterRecord_GetUniformExportSize(const UNIFORMDATA* record, uint32_t* out_record_bytes,
                                       uint32_t* out_text_bytes) {
  using records_local::TextBytes;
  *out_record_bytes = sizeof(UNIFORMDATA);
  *out_text_bytes = TextBytes(record->text8) + TextBytes(record->text12);
}
