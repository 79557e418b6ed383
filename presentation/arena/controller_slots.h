// The arena's 10-row controller-slot table: a row is marked used when its
// controller slot acts on a screen.
#pragma once
#include <cstdint>

constexpr int32_t ARENA_SLOT_ROWS = 10;

// The given default for slot -1 (and for a slot outside the table); else
// marks the slot's row used and returns it.
int32_t Arena_GetSlotRowOr(int32_t default_row, int32_t unused, int32_t slot);
