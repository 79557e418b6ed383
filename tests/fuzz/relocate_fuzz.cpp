// Util_RelocateEntryTable on hostile bank bytes. Input: 16-bit table
// position, 16-bit base position, then the block itself. A table that is
// accepted must leave its entries inside the block; one that is refused must
// leave the block as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/memory/relocate.h"
#include "engine/memory/window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > 60000) return 0;
  const size_t table_at = (size_t{data[0]} << 8 | data[1]);
  const size_t base_at = (size_t{data[2]} << 8 | data[3]);
  data += 4;
  size -= 4;

  static uint8_t* block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  static uint8_t before[KZWINDOW_GRANULE];
  if (!block) return 0;
  std::memset(block, 0, KZWINDOW_GRANULE);
  std::memcpy(block, data, size);
  std::memcpy(before, block, KZWINDOW_GRANULE);

  uint8_t* table = block + table_at % (size + 1);
  const int ok = Util_RelocateEntryTable(table, block + base_at % (size + 1), block, size);
  if (!ok) {
    if (std::memcmp(before, block, KZWINDOW_GRANULE) != 0) abort();
    return 0;
  }
  KZRELOCATE_TABLE head;
  std::memcpy(&head, table, sizeof(head));
  if (head.entries) {
    const uint8_t* entries = static_cast<const uint8_t*>(Window_FromOffset(head.entries));
    if (entries < block || entries + uint64_t{head.count} * KZRELOCATE_ENTRY_SIZE > block + size)
      abort();
  }
  return 0;
}
