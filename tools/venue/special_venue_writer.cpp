/*
 * Checks the row count and every row's day and month before building the table in a local buffer,
 * so a refused call leaves the caller's vector untouched.
 */
#include "tools/venue/special_venue_writer.h"

#include <cstddef>

namespace {

// Shifts put the low byte first on any host: 0x01020304 goes out as 04 03 02 01.
void PutWord(std::vector<uint8_t>* out, uint32_t v) {
  for (int32_t i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

int SpecialVenueWriter_Build(const std::vector<GAMEMODE_SPECIAL_VENUE_ROW>& rows, std::vector<uint8_t>* out) {
  if (!out || rows.size() > static_cast<size_t>(GAMEMODE_SPECIAL_VENUE_ROWS)) return 0;
  for (const GAMEMODE_SPECIAL_VENUE_ROW& row : rows)
    if (row.day < 1 || row.day > 31 || row.month > 11) return 0;
  std::vector<uint8_t> bytes;
  PutWord(&bytes, GAMEMODE_SPECIAL_VENUE_MAGIC);
  PutWord(&bytes, static_cast<uint32_t>(rows.size()));
  for (const GAMEMODE_SPECIAL_VENUE_ROW& row : rows) {
    PutWord(&bytes, row.away_team_id);
    PutWord(&bytes, row.home_team_id);
    PutWord(&bytes, row.day);
    PutWord(&bytes, row.month);
    PutWord(&bytes, row.venue_hash);
  }
  *out = std::move(bytes);
  return 1;
}
