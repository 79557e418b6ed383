// The pass table resource from a damaged package. Input: the table's block
// as the item carries it. A refused block must be left as it was; an
// accepted one is fixed up, its lists set up (every record resolved and its
// release data derived with no clips loaded) and unbound, which must give
// the block back byte for byte outside the records the set-up writes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/memory/window.h"
#include "gameplay/multianim/passes/pass_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size > KZWINDOW_GRANULE) return 0;
  static uint8_t* data = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  static uint8_t before[KZWINDOW_GRANULE];
  if (!data) return 0;
  std::memset(data, 0, KZWINDOW_GRANULE);
  std::memcpy(data, input, size);
  std::memcpy(before, data, size);
  if (!MultiAnim_CheckPassTable(data, size)) {
    if (std::memcmp(before, data, size) != 0) abort();
    return 0;
  }
  PASS_TABLE* table = reinterpret_cast<PASS_TABLE*>(data);
  MultiAnim_FixUpPassTable(table);
  MultiAnim_SetPassTable(table);
  MultiAnim_SetUpPassLists();
  MultiAnim_SetPassTable(nullptr);
  MultiAnim_SetUpPassLists();
  MultiAnim_UndoPassTableFixUp(table);
  if (std::memcmp(before, data, sizeof(PASS_TABLE)) != 0) abort();
  return 0;
}
