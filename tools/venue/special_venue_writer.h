// Writer of the special-venue table file that the league reads at start-up
// (game_day.h): the magic word, the row count, then the rows of 20 bytes,
// all little-endian 32-bit words. The default data set ships the table
// without rows: every game is played at its home team's venue.
#pragma once
#include <cstdint>
#include <vector>

#include "league/game_mode/season/game_day.h"

// 0 for more than 33 rows or a row whose day is outside 1..31 or month
// outside 0..11; *out is left as it was then.
int SpecialVenueWriter_Build(const std::vector<GAMEMODE_SPECIAL_VENUE_ROW>& rows, std::vector<uint8_t>* out);
