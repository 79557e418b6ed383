#include "league/records/teams/team_copy.h"

#include <cstdint>

#include "league/records/record_fields.h"
#include "league/records/record_guard.h"
#include "league/records/record_setters.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_text.h"
#include "league/roster/history/team_stats.h"
#include "league/roster/tracked_store.h"

namespace team_copy_local {

enum STEP_KIND : uint8_t {
  STEP_VALUES,      // count fields of width bits, as they stand
  STEP_REFERENCES,  // count references, each translated
  STEP_TEXT,        // one text, appended to the blob's pool
  STEP_STAT_SLOTS,  // count signed 16-bit team-stat slots, re-mapped
  STEP_BITS,        // one bit field of a word
};
// A run of count equal fields from offset (width bits each, packed from
// bit 0 of each word), or one bit field at bit.
struct STEP {
  uint8_t kind;
  uint16_t offset;
  uint8_t count;
  uint8_t width;
  uint8_t bit;
};

constexpr STEP Values(uint16_t offset, uint8_t count, uint8_t width) { return {STEP_VALUES, offset, count, width, 0}; }
constexpr STEP Refs(uint16_t offset, uint8_t count) { return {STEP_REFERENCES, offset, count, 32, 0}; }
constexpr STEP Text(uint16_t offset) { return {STEP_TEXT, offset, 1, 32, 0}; }
constexpr STEP Bits(uint16_t offset, uint8_t bit, uint8_t width) { return {STEP_BITS, offset, 1, width, bit}; }

// The row in the order its fields are written.
constexpr STEP kSteps[] = {
    Refs(0, 20),
    Text(80), Text(84), Text(88), Text(92),
    Values(96, 4, 32),
    Refs(112, 1),
    Values(116, 3, 16),
    Values(122, 18, 8),
    Values(140, 1, 32),
    Refs(144, 3),
    Values(156, 2, 32),
    Refs(164, 9),
    Values(200, 8, 8),
    Refs(208, 5),
    Refs(228, 30),  // six depth levels of five, level by level
    {STEP_STAT_SLOTS, 348, 4, 16, 0},
    Values(356, 16, 8),
    Text(372),
    Values(376, 1, 32),
    Text(380),
    Refs(384, 10),
    Refs(424, 10),
    Refs(464, 3),
    Refs(476, 1),
    Values(480, 4, 8),
    Refs(484, 1),
    Values(488, 1, 32),
    Values(492, 2, 16),
    Bits(496, 0, 2), Bits(496, 2, 2), Bits(496, 4, 2), Bits(496, 6, 3), Bits(496, 9, 1), Bits(496, 10, 8),
    Bits(496, 18, 8), Bits(496, 26, 6),
    Bits(500, 0, 1), Bits(500, 1, 4), Bits(500, 5, 8), Bits(500, 13, 8), Bits(500, 21, 11),
    Values(504, 6, 32),  // three 8-byte values, low word then high word
    Values(528, 3, 16),
    Values(534, 2, 8),
    Values(536, 44, 32),
    Values(712, 10, 32),
    Bits(752, 0, 10), Bits(752, 10, 10), Bits(752, 20, 10), Bits(752, 30, 1), Bits(752, 31, 1),
    Bits(756, 0, 4), Bits(756, 4, 4), Bits(756, 8, 7), Bits(756, 15, 7), Bits(756, 22, 1),
};

// The field of the n-th element of a run, through the aligned word that
// holds it.
RECORD_FIELD Element(const STEP& step, int32_t n) {
  const uint32_t byte = step.offset + static_cast<uint32_t>(n) * (step.width / 8u);
  return {static_cast<uint16_t>(byte & ~3u), static_cast<uint8_t>(8 * (byte & 3u)), step.width, 0};
}

}  // namespace team_copy_local

namespace TCL = team_copy_local;

void RosterRecord_CopyTeamToNewRoster(TEAMDATA* destination, const TEAMDATA* source, const ROSTER_INDEX_MAP* map,
                                      ROSTERDATA* destination_blob) {
  if (!destination || !source || !map) return;
  const int32_t writable = RosterRecord_IsWritable(destination);
  for (const TCL::STEP& step : TCL::kSteps) {
    if (step.kind == TCL::STEP_BITS) {
      const RECORD_FIELD f = {step.offset, step.bit, step.width, 0};
      RosterRecord_StoreTeamField(destination, f, RosterRecord_ReadField(source, f));
      continue;
    }
    for (int32_t n = 0; n < step.count; ++n) {
      const RECORD_FIELD f = TCL::Element(step, n);
      int32_t value = RosterRecord_ReadField(source, f);
      if (step.kind == TCL::STEP_REFERENCES) {
        value = static_cast<int32_t>(Window_ToOffset(RosterData_TranslateThroughMap(
            Window_FromOffset(static_cast<uint32_t>(value)), map, destination_blob)));
      } else if (step.kind == TCL::STEP_TEXT) {
        // A locked destination takes no text, so the pool is left alone.
        const auto* text = static_cast<const char16_t*>(Window_FromOffset(static_cast<uint32_t>(value)));
        value = static_cast<int32_t>(
            Window_ToOffset(writable ? RosterData_AddPoolText(destination_blob, text) : nullptr));
      } else if (step.kind == TCL::STEP_STAT_SLOTS) {
        const int32_t slot = static_cast<int16_t>(value);
        const TEAMSTATDATA* row = slot == -1 ? nullptr : RosterData_GetTeamStatRecord(slot);
        value = row ? RosterData_IndexThroughMap(row, map, -1) : -1;
      }
      RosterRecord_StoreTeamField(destination, f, value);
    }
  }
  RosterRecord_SetTeamDivision(destination, RosterRecord_GetTeamDivision(source));
  RosterRecord_SetTeamValue756Bits27(destination, RosterRecord_GetTeamValue756Bits27(source));
  RosterRecord_SetTeamFlag760Bit0(destination, RosterRecord_GetTeamFlag760Bit0(source));
}
