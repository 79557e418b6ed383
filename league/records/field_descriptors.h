// The field descriptor rows: one 48-byte row of twelve u32 per field index
// 0..150 (0..148 the RATING_INDEX fields, 149 the overall, 150 the height
// composite). Word 0 is the name hash by which texts name the field, word
// 9 the localized text of its name and word 10 a second, shorter one; the
// other words are reserved and 0. The rows are constant data.
#pragma once
#include <cstdint>

constexpr int32_t FIELD_DESCRIPTOR_COUNT = 151;

struct FIELD_DESCRIPTOR_ROW {
  uint32_t words[12];
};
static_assert(sizeof(FIELD_DESCRIPTOR_ROW) == 48, "a descriptor row is 48 bytes");

// Row 0..150; null outside.
const FIELD_DESCRIPTOR_ROW* RosterRecord_GetFieldDescriptor(int32_t index);
// Words 9 and 10 of a row; 0 outside the rows.
uint32_t RosterRecord_GetFieldNameText(int32_t index);
uint32_t RosterRecord_GetEntryText(int32_t index);
// The field's token name ("RATING07", "LEVEL40", "ATTRIBUTE90",
// "OVERALL", "HEIGHT"), upper case; null outside the rows.
const char* RosterRecord_GetFieldTokenName(int32_t index);
