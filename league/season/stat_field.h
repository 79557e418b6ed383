// A statistic id and where its value sits in a season or split line, shared
// by both stores' field tables.
#pragma once
#include <cstddef>
#include <cstdint>

#include "league/records/record_fields.h"

namespace season_stat_field {

struct STAT_FIELD {
  int16_t stat_id;
  RECORD_FIELD field;
};

template <size_t N>
const RECORD_FIELD* FieldOf(const STAT_FIELD (&table)[N], int32_t stat_id) {
  for (const STAT_FIELD& f : table)
    if (f.stat_id == stat_id) return &f.field;
  return nullptr;
}

// Truncated toward zero; NaN is 0 and values past the int range keep its ends.
inline int32_t Truncate(float value) {
  if (!(value == value)) return 0;
  if (value >= 2147483520.0f) return 2147483647;
  if (value <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int32_t>(value);
}

}  // namespace season_stat_field
