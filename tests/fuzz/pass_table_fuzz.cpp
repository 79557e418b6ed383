// The pass-table loader on hostile bytes: it takes only a file whose size
// matches its row count and whose every row is sound, and a refused file
// leaves the loaded table as it was.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "gameplay/anim/ball/pass_choice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t bytes = size > 65536 ? 65536u : static_cast<uint32_t>(size);
  Anim_ClearPassTable();
  Anim_GetPassTableRow(0)->flags1 = 0x5A5Au;  // a mark a refused file must leave
  if (!Anim_LoadPassTableBlob(data, bytes)) {
    if (Anim_GetPassTableRow(0)->flags1 != 0x5A5Au || !*Anim_GetPassTableError()) __builtin_trap();
    return 0;
  }
  for (int32_t i = 0; i < PASS_TABLE_ROWS; ++i) {
    const PASS_TABLE_ROW* r = Anim_GetPassTableRow(i);
    if (!r->follow_state) continue;  // not given
    if (r->direction_low < -180 || r->direction_high > 180 || r->direction_low > r->direction_high) __builtin_trap();
    if (!std::isfinite(r->distance_low) || !std::isfinite(r->distance_high) || r->distance_low < 0.0f ||
        r->distance_low > r->distance_high || r->spare != 0)
      __builtin_trap();
  }
  return 0;
}
