// The special-venue table reader on hostile bytes: it loads only an image
// whose size matches its row count and whose every row has a day and a
// month; anything else is refused with its reason and loads nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "league/game_mode/season/game_day.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t bytes = size > 4096 ? 4096u : static_cast<uint32_t>(size);
  GameMode_ClearSpecialVenueTable();
  if (!GameMode_LoadSpecialVenueTable(data, bytes)) {
    if (GameMode_GetSpecialVenueCount() != 0 || !GameMode_GetSpecialVenueError()) __builtin_trap();
    return 0;
  }
  const int32_t count = GameMode_GetSpecialVenueCount();
  if (count < 0 || count > GAMEMODE_SPECIAL_VENUE_ROWS) __builtin_trap();
  if (bytes != GAMEMODE_SPECIAL_VENUE_HEAD + static_cast<uint32_t>(count) * sizeof(GAMEMODE_SPECIAL_VENUE_ROW))
    __builtin_trap();
  for (int32_t i = 0; i < count; ++i) {
    GAMEMODE_SPECIAL_VENUE_ROW row;
    std::memcpy(&row, data + GAMEMODE_SPECIAL_VENUE_HEAD + i * sizeof(row), sizeof(row));
    if (row.day < 1 || row.day > 31 || row.month > 11) __builtin_trap();
  }
  return 0;
}
