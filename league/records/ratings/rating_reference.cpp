#include "league/records/ratings/rating_reference.h"

#include <array>
#include <cstring>

namespace rating_reference_local {
std::array<uint8_t, RATING_REFERENCE_TABLE_BYTES> g_table = {};
bool g_loaded = false;
}  // namespace rating_reference_local
namespace RRL = rating_reference_local;

int32_t RosterRecord_SetRatingReferences(const uint8_t* bytes, size_t size) {
  if (!bytes || size != RATING_REFERENCE_TABLE_BYTES) return 0;
  std::memcpy(RRL::g_table.data(), bytes, size);
  RRL::g_loaded = true;
  return 1;
}

void RosterRecord_ClearRatingReferences() {
  RRL::g_table.fill(0);
  RRL::g_loaded = false;
}

const uint8_t* RosterRecord_GetRatingReference(int32_t position, int32_t level) {
  if (!RRL::g_loaded || position < 0 || position >= RATING_REFERENCE_POSITIONS || level < 0 ||
      level >= RATING_REFERENCE_LEVELS)
    return nullptr;
  return RRL::g_table.data() + (position * RATING_REFERENCE_LEVELS + level) * RATING_REFERENCE_RECORD_BYTES;
}
