#include "engine/memory/relocate.h"

#include <cstring>

int Util_RelocateEntryTable(void* table, const void* base, const void* blob, size_t blob_size) {
  if (!table || !blob || blob_size < sizeof(KZRELOCATE_TABLE)) return 0;
  if (!Window_Contains(blob, blob_size) || (base && !Window_Contains(base))) return 0;
  const uint8_t* begin = static_cast<const uint8_t*>(blob);
  uint8_t* t = static_cast<uint8_t*>(table);
  if (t < begin || static_cast<size_t>(t - begin) > blob_size - sizeof(KZRELOCATE_TABLE)) return 0;

  KZRELOCATE_TABLE head;
  std::memcpy(&head, t, sizeof(head));
  if (head.entries == 0) return 1;  // no entries to adjust

  // The entries must fit inside the block, measured in 64 bits so that no
  // distance or count can wrap.
  const int64_t field = (t + offsetof(KZRELOCATE_TABLE, entries)) - begin;
  const int64_t at = field + static_cast<int32_t>(head.entries) - 1;
  const uint64_t bytes = uint64_t{head.count} * KZRELOCATE_ENTRY_SIZE;
  if (at < 0 || static_cast<uint64_t>(at) > blob_size || bytes > blob_size - at) return 0;
  // Entries laid over the table itself would have their adjustment change
  // the count or the reference.
  const int64_t table_at = t - begin;
  if (bytes && at < table_at + static_cast<int64_t>(sizeof(KZRELOCATE_TABLE)) &&
      table_at < at + static_cast<int64_t>(bytes))
    return 0;
  uint8_t* entries = const_cast<uint8_t*>(begin) + at;

  const uint32_t base_offset = Window_ToOffset(base);
  for (uint32_t i = 0; i < head.count; ++i) {
    uint32_t word;
    std::memcpy(&word, entries + i * KZRELOCATE_ENTRY_SIZE + KZRELOCATE_ENTRY_WORD, 4);
    if (word > UINT32_MAX - base_offset) return 0;
  }

  for (uint32_t i = 0; i < head.count; ++i) {
    uint8_t* w = entries + i * KZRELOCATE_ENTRY_SIZE + KZRELOCATE_ENTRY_WORD;
    uint32_t word;
    std::memcpy(&word, w, 4);
    word += base_offset;
    std::memcpy(w, &word, 4);
  }
  head.entries = Window_ToOffset(entries);
  std::memcpy(t + offsetof(KZRELOCATE_TABLE, entries), &head.entries, 4);
  return 1;
}
