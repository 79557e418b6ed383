/*
 * Maps a controller slot to its own row, or to the caller's default when out of range.
 */
#include "presentation/arena/controller_slots.h"

namespace controller_slots_local {
int32_t used[ARENA_SLOT_ROWS] = {};
}

int32_t Arena_GetSlotRowOr(int32_t default_row, int32_t, int32_t slot) {
  if (slot < 0 || slot >= ARENA_SLOT_ROWS) return default_row;
  controller_slots_local::used[slot] = 1;
  return slot;
}
