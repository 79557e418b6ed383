#include "presentation/arena/arena_frame.h"

#include "engine/time/timer.h"
#include "platform/memory.h"

namespace arena_frame_local {
ARENA_MEMORY_STATUS status = {};
}  // namespace arena_frame_local


uint64_t Arena_SampleMemoryStatus(int32_t) {
  ARENA_MEMORY_STATUS& s = arena_frame_local::status;
  uint64_t available = Platform_AvailablePhysicalMemory();
  if (!s.sampled || available != s.available) s.changed_tick = Util_ReadTimer();
  if (!s.sampled || available < s.lowest) s.lowest = available;
  if (!s.sampled || available > s.highest) s.highest = available;
  s.available = available;
  s.sampled = 1;
  return available;
}

const ARENA_MEMORY_STATUS& Arena_GetMemoryStatus() { return arena_frame_local::status; }
