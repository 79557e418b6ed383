// Event-response tables and the offset-four items (beat tables, string
// tables, raw data) on hostile bytes. The first byte picks the kind: 0 mod
// 4, an event-response table; 1 or 3, an offset-four item; 2, a string
// table. An accepted table is fixed up, its rows and every row's item
// numbers inside the bytes and the keys ascending, then undone back to the
// input's bytes; an accepted item likewise with its one reference (and, as
// raw data, its target with its declared size inside the bytes), and a
// string table with every row it counts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "audio/speech/event_response_table.h"
#include "audio/system/response_resources.h"
#include "engine/memory/main_heap.h"

namespace {

bool Inside(const void* p, uint64_t n, const uint8_t* blob, size_t size) {
  const auto* b = static_cast<const uint8_t*>(p);
  return b >= blob && uint64_t(b - blob) + n <= size;
}

void Table(uint8_t* copy, const uint8_t* data, size_t size) {
  if (!Audio_CheckEventResponseTable(copy, uint32_t(size))) {
    if (std::memcmp(copy, data, size) != 0) std::abort();  // a refusal writes nothing
    return;
  }
  Audio_FixUpEventResponseTable(copy);
  const auto* t = reinterpret_cast<const EVENT_RESPONSE_TABLE_DATA*>(copy);
  if (t->extra && !Inside(t->extra.get(), 1, copy, size)) std::abort();
  if (t->rows) {
    const EVENT_RESPONSE_ROW* rows = t->rows.get();
    if (!Inside(rows, uint64_t(t->row_count) * sizeof(EVENT_RESPONSE_ROW), copy, size)) std::abort();
    uint32_t sum = 0;
    for (uint32_t i = 0; i < t->row_count; ++i) {
      if (i && rows[i].key < rows[i - 1].key) std::abort();
      if (rows[i].item_count < 0) std::abort();
      if (rows[i].item_count == 0) continue;
      const uint16_t* items = rows[i].items.get();
      if (!Inside(items, uint64_t(rows[i].item_count) * 2, copy, size)) std::abort();
      for (int32_t k = 0; k < rows[i].item_count; ++k) sum += items[k];
    }
    if (sum == 0xFFFFFFFFu) std::abort();  // keeps the reads
  }
  Audio_UnfixEventResponseTable(copy);
  if (std::memcmp(copy, data, size) != 0) std::abort();
}

void OffsetFour(uint8_t* copy, const uint8_t* data, size_t size) {
  if (!Audio_CheckOffsetFourItem(copy, uint32_t(size))) return;
  auto* field = reinterpret_cast<KZPTR32<uint8_t>*>(copy + 4);
  Util_FixUpSelfRelative(&field->offset);
  if (*field && !Inside(field->get(), 1, copy, size)) std::abort();
  // As a raw-data item: what its reader is given lies inside the item.
  uint32_t declared = 0;
  const uint8_t* target = Audio_GetRawDataTarget(copy, uint32_t(size), &declared);
  if (target && !Inside(target, declared, copy, size)) std::abort();
  Util_UndoSelfRelative(&field->offset);
  if (std::memcmp(copy, data, size) != 0) std::abort();
}

void Strings(uint8_t* copy, const uint8_t* data, size_t size) {
  if (!Audio_CheckStringTable(copy, uint32_t(size))) return;
  uint32_t count = 0;
  std::memcpy(&count, copy, 4);
  auto* field = reinterpret_cast<KZPTR32<uint8_t>*>(copy + 4);
  Util_FixUpSelfRelative(&field->offset);
  if (count && !Inside(field->get(), uint64_t(count) * 12, copy, size)) std::abort();
  uint32_t sum = 0;
  for (uint32_t i = 0; i < count; ++i) sum += field->get()[i * 12];
  if (sum == 0xFFFFFFFFu) std::abort();  // keeps the reads
  Util_UndoSelfRelative(&field->offset);
  if (std::memcmp(copy, data, size) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 16)) return 0;
  const size_t n = size - 1;
  auto* copy = static_cast<uint8_t*>(Util_AllocMemory(n ? uint32_t(n) : 1, 16, 0, __LINE__));
  if (!copy) std::abort();
  std::memcpy(copy, data + 1, n);
  if (data[0] & 1)
    OffsetFour(copy, data + 1, n);
  else if (data[0] & 2)
    Strings(copy, data + 1, n);
  else
    Table(copy, data + 1, n);
  Main_GetMainHeap()->Free(copy, 0, __LINE__);
  return 0;
}
