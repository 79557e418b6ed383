// The arena's memory-status sample of every drawn frame.
#pragma once
#include <cstdint>

// Returns the available physical memory in bytes; keeps its lowest and
// highest value, and the timer tick of the last sample that set a new
// extreme or was forced. Every main frame and the loading screens.
uint64_t Arena_SampleMemoryStatus(int32_t force = 0);

struct ARENA_MEMORY_STATUS {
  uint64_t available;
  uint64_t lowest;
  uint64_t highest;
  uint64_t changed_tick;
};
const ARENA_MEMORY_STATUS& Arena_GetMemoryStatus();
