#include "presentation/arena/arena_frame.h"

#include "engine/time/timer.h"
#include "platform/memory.h"

namespace arena_frame_local {
// Lowest starts above any value and highest below, so the first sample is
// both extremes.
ARENA_MEMORY_STATUS status = {0, UINT64_MAX, 0, 0};
}  // namespace arena_frame_local

uint64_t Arena_SampleMemoryStatus(int32_t force) {
  ARENA_MEMORY_STATUS& s = arena_frame_local::status;
  const uint64_t available = Platform_AvailablePhysicalMemory();
  s.available = available;
  bool extreme = false;
  if (available < s.lowest) s.lowest = available, extreme = true;
  if (available > s.highest) s.highest = available, extreme = true;
  if (extreme || force) s.changed_tick = Util_ReadTimer();
  return available;
}

const ARENA_MEMORY_STATUS& Arena_GetMemoryStatus() { return arena_frame_local::status; }
