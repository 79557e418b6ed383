// The shoe catalogue as the ratings and player records read it before the
// custom-shoe editor exists: no rows, so no shoe grants a rating bonus.
// A row is 48 bytes; an entry names one rating index and a bonus.
#pragma once
#include <cstdint>

constexpr int32_t SHOE_CATALOGUE_ROW_BYTES = 48;

// The catalogue's rows and their count (0 rows: null).
const uint8_t* PlayerCreate_GetShoeCatalogue(int32_t* out_rows);
// The bonus that shoe (kind 0..7, id 0..4095) grants to rating index
// 0..56; 0 for every other index, an unknown shoe and an empty entry.
int32_t PlayerCreate_GetShoeRatingBonus(int32_t kind, int32_t id, int32_t index);
