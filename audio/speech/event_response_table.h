// The event-response table as a bound package holds it (the data the
// EVENT_RESPONSE_TABLE lookup of speech_lookup.h reads): a row count, a
// word, a reference to the rows (sorted by key, ascending, unsigned) and a
// reference to an extra block. Each 44-byte row maps one key to the bank
// item numbers it may play. References are window offsets once bound.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"

struct EVENT_RESPONSE_ROW {
  uint32_t key;
  KZPTR32<uint16_t> items;  // item_count 16-bit bank item numbers
  int32_t item_count;
  // Value 6 is the key value a lookup answers; value 7 the last index
  // picked (-1 after a game begins).
  int32_t values[8];
};
static_assert(sizeof(EVENT_RESPONSE_ROW) == 44, "an event-response row is 44 bytes");

struct EVENT_RESPONSE_TABLE_DATA {
  uint32_t row_count;
  uint32_t word;
  KZPTR32<EVENT_RESPONSE_ROW> rows;
  KZPTR32<uint8_t> extra;
};
static_assert(sizeof(EVENT_RESPONSE_TABLE_DATA) == 16, "the table head is 16 bytes");
