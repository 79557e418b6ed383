#include "gameplay/ball/play_table.h"

namespace play_table_local {
const BALL_PLAY_ROW* rows = nullptr;
int32_t count = 0;
}  // namespace play_table_local

void Ball_SetPlayTable(const BALL_PLAY_ROW* rows, int32_t count) {
  play_table_local::rows = rows && count > 0 ? rows : nullptr;
  play_table_local::count = rows && count > 0 ? count : 0;
}

const BALL_PLAY_ROW* Ball_GetPlayRow(uint32_t index) {
  if (index >= static_cast<uint32_t>(play_table_local::count)) return nullptr;
  return &play_table_local::rows[index];
}

int32_t Ball_GetPlayRowCount() { return play_table_local::count; }

int32_t Ball_PlayUsesRole(const BALL_PLAY_ROW* play, int32_t role) {
  if (!play) return 1;
  if (role < 0 || role > 31) return 0;
  return (play->role_mask >> role) & 1u ? 1 : 0;
}

int32_t Ball_FindShotCue(int32_t, int32_t, int32_t) { return 0; }
