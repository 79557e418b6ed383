/*
 * Answers both shoe queries with fixed empty results.
 */
#include "frontend/create_player/shoe_catalogue.h"

// Callers must pass a valid out_rows.
const uint8_t* PlayerCreate_GetShoeCatalogue(int32_t* out_rows) {
  *out_rows = 0;
  return nullptr;
}

int32_t PlayerCreate_GetShoeRatingBonus(int32_t, int32_t, int32_t) { return 0; }
