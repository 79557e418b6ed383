#include "presentation/arena/arena_frame.h"

#include "engine/time/timer.h"
#include "platform/memory.h"

namespace arena_frame_local {
int32_t frame_skipped = 0;
ARENA_MEMORY_STATUS status = {};
}  // namespace arena_frame_local

void Arena_DrawSceneModels(int32_t, int32_t) {}
void Arena_MarkFrameSkipped() { arena_frame_local::frame_skipped = 1; }
int32_t Arena_IsFrameSkipped() { return arena_frame_local::frame_skipped; }

uint64_t Arena_SampleMemoryStatus(int32_t) {
  ARENA_MEMORY_STATUS& s = arena_frame_local::status;
  // A rendered frame clears the skipped flag of the previous one.
  arena_frame_local::frame_skipped = 0;
  uint64_t available = Platform_AvailablePhysicalMemory();
  if (!s.sampled || available != s.available) s.changed_tick = Util_ReadTimer();
  if (!s.sampled || available < s.lowest) s.lowest = available;
  if (!s.sampled || available > s.highest) s.highest = available;
  s.available = available;
  s.sampled = 1;
  return available;
}

const ARENA_MEMORY_STATUS& Arena_GetMemoryStatus() { return arena_frame_local::status; }
