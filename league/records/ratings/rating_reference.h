// The position rating references: for each position 0..4 and level 0..4 a
// 28-byte record whose byte b (0..23) is the reference value of one rating
// at that level. The table is installed whole (25 records, position-major)
// and read back by position and level; until one is installed no record
// exists. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t RATING_REFERENCE_POSITIONS = 5;
constexpr int32_t RATING_REFERENCE_LEVELS = 5;
constexpr int32_t RATING_REFERENCE_RECORD_BYTES = 28;
constexpr size_t RATING_REFERENCE_TABLE_BYTES =
    static_cast<size_t>(RATING_REFERENCE_POSITIONS) * RATING_REFERENCE_LEVELS * RATING_REFERENCE_RECORD_BYTES;

// Copies a whole table; 0, keeping the installed one, for null or any size
// but RATING_REFERENCE_TABLE_BYTES.
int32_t RosterRecord_SetRatingReferences(const uint8_t* bytes, size_t size);
void RosterRecord_ClearRatingReferences();
// The record of position 0..4 at level 0..4; null without a table, for a
// level out of range or a position outside 0..4.
const uint8_t* RosterRecord_GetRatingReference(int32_t position, int32_t level);
