// The arena's per-frame services: scene models of career scenes, the
// skipped-frame flag of the model queue, and the memory-status sample.
#pragma once
#include <cstdint>

void Arena_DrawSceneModels(int32_t layer, int32_t flag);
void Arena_MarkFrameSkipped();
int32_t Arena_IsFrameSkipped();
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
