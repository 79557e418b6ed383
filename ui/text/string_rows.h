// Keyed texts of string tables (resources of type 0xF37C12D9: a row count
// and the rows, 12 bytes each: key, second key, value). A caller's number
// picks among the rows that match, so that a counter or a random number
// varies the text. A table that is not loaded answers 0 to every lookup.
// Main thread.
#pragma once
#include <cstdint>

struct STRING_TABLE_ROW {
  uint32_t key;
  uint32_t second_key;
  uint32_t value;  // the caller's text reference
};
static_assert(sizeof(STRING_TABLE_ROW) == 12, "string table row");

int32_t Audio_CountStringRows(uint32_t context, uint32_t name, uint32_t key);
int32_t Audio_CountStringRowPairs(uint32_t context, uint32_t name, uint32_t key, uint32_t second_key);
// Row k of the matching ones, k = n % count with the sign of n; 0 when none
// matches or k is negative. The picked row's second key goes to the out
// value (written only when a row is picked).
uint32_t Audio_PickStringRow(uint32_t context, uint32_t name, uint32_t key, int32_t n, uint32_t* second_key);
uint32_t Audio_PickStringRowPair(uint32_t context, uint32_t name, uint32_t key, uint32_t second_key, int32_t n);
