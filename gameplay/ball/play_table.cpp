/*
 * Holds a pointer to the current play rows and answers bounds-checked questions about them.
 * Pointer and count change together, so a count of 0 goes with a null pointer and the lookups need
 * no further state.
 */
#include "gameplay/ball/play_table.h"

#include "engine/memory/window.h"

namespace play_table_local {
const BALL_PLAY_ROW* rows = nullptr;
int32_t count = 0;
}  // namespace play_table_local

void Ball_SetPlayTable(const BALL_PLAY_ROW* rows, int32_t count) {
  play_table_local::rows = rows && count > 0 ? rows : nullptr;
  play_table_local::count = rows && count > 0 ? count : 0;
}

const BALL_PLAY_ROW* Ball_GetPlayRow(uint32_t index) {
  // The stored count is never negative, so the cast keeps its value and a count of 0 rejects every
  // index.
  if (index >= static_cast<uint32_t>(play_table_local::count)) return nullptr;
  return &play_table_local::rows[index];
}

int32_t Ball_GetPlayRowCount() { return play_table_local::count; }

int32_t Ball_IsInPlayTable(uint32_t offset, uint32_t bytes) {
  const BALL_PLAY_ROW* rows = play_table_local::rows;
  const uint64_t size = static_cast<uint64_t>(play_table_local::count) * sizeof(BALL_PLAY_ROW);
  if (!rows || offset == 0 || bytes == 0 || !Window_Contains(rows, size)) return 0;
  const uint64_t start = Window_ToOffset(rows);
  return offset >= start && static_cast<uint64_t>(offset) + bytes <= start + size ? 1 : 0;
}

int32_t Ball_PlayUsesRole(const BALL_PLAY_ROW* play, int32_t role) {
  if (!play) return 1;
  // Shifting a 32-bit mask by 32 or more is undefined, hence the upper bound.
  if (role < 0 || role > 31) return 0;
  return (play->role_mask >> role) & 1u ? 1 : 0;
}

int32_t Ball_FindShotCue(int32_t, int32_t, int32_t) { return 0; }
