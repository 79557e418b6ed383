/*
 * Counts and picks rows of a bound string table by one key or by a pair of keys. Each call looks
 * the table up again and scans it in order, keeping nothing between calls, so a caller can count
 * the matches and then pick one by number. A table that is not found acts as an empty one.
 */
#include "ui/text/string_rows.h"

#include "audio/system/response_resources.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"

namespace string_rows_local {

// A view into the resource's own memory; it owns nothing.
struct TABLE {
  uint32_t count;
  const STRING_TABLE_ROW* rows;
};

// The bound table: its count and the rows' window offset (its handler
// checked that every row lies inside the item).
TABLE Find(uint32_t context, uint32_t name) {
  const auto* data = static_cast<const uint32_t*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, context, name, STRING_RESOURCE_TYPE, 0, nullptr, 0));
  if (!data) return {0, nullptr};
  return {data[0], static_cast<const STRING_TABLE_ROW*>(Window_FromOffset(data[1]))};
}

template <typename MATCH>
int32_t Count(const TABLE& t, MATCH match) {
  int32_t n = 0;
  for (uint32_t i = 0; i < t.count; ++i) n += match(t.rows[i]);
  return n;
}

// Row k of the matching ones, k from n with the sign of n.
template <typename MATCH>
const STRING_TABLE_ROW* Pick(const TABLE& t, int32_t n, MATCH match) {
  const int32_t count = Count(t, match);
  // Must precede the remainder below, which would otherwise divide by zero.
  if (count == 0) return nullptr;
  // Numbers past the end wrap round: with 3 matches, 7 picks the second. The remainder keeps the
  // sign of n, so -1 finds nothing while -3 gives the first.
  int32_t k = n % count;
  if (k < 0) return nullptr;
  for (uint32_t i = 0; i < t.count; ++i)
    if (match(t.rows[i]) && k-- == 0) return &t.rows[i];
  return nullptr;
}

}  // namespace string_rows_local

namespace SRL = string_rows_local;

int32_t Audio_CountStringRows(uint32_t context, uint32_t name, uint32_t key) {
  return SRL::Count(SRL::Find(context, name), [key](const STRING_TABLE_ROW& r) { return r.key == key; });
}

int32_t Audio_CountStringRowPairs(uint32_t context, uint32_t name, uint32_t key, uint32_t second_key) {
  return SRL::Count(SRL::Find(context, name),
                    [&](const STRING_TABLE_ROW& r) { return r.key == key && r.second_key == second_key; });
}

uint32_t Audio_PickStringRow(uint32_t context, uint32_t name, uint32_t key, int32_t n, uint32_t* second_key) {
  const STRING_TABLE_ROW* row =
      SRL::Pick(SRL::Find(context, name), n, [key](const STRING_TABLE_ROW& r) { return r.key == key; });
  // Without a match second_key stays unwritten, and a row whose value is 0 looks the same to the
  // caller.
  if (!row) return 0;
  if (second_key) *second_key = row->second_key;
  return row->value;
}

uint32_t Audio_PickStringRowPair(uint32_t context, uint32_t name, uint32_t key, uint32_t second_key, int32_t n) {
  const STRING_TABLE_ROW* row = SRL::Pick(SRL::Find(context, name), n, [&](const STRING_TABLE_ROW& r) {
    return r.key == key && r.second_key == second_key;
  });
  return row ? row->value : 0;
}
