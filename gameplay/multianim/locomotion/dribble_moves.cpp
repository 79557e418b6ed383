#include "gameplay/multianim/locomotion/dribble_moves.h"

#include <cmath>

namespace dribble_moves_local {
MULTIANIM_DRIBBLE_SEAMS seams{};
}  // namespace dribble_moves_local

void MultiAnim_SetDribbleSeams(const MULTIANIM_DRIBBLE_SEAMS* s) {
  dribble_moves_local::seams = s ? *s : MULTIANIM_DRIBBLE_SEAMS{};
}
const MULTIANIM_DRIBBLE_SEAMS* MultiAnim_GetDribbleSeams() { return &dribble_moves_local::seams; }

const ANIM_CLIP* MultiAnim_GetRowAnimation(const MULTIANIM_DRIBBLE_ROW* row) {
  return row ? row->animations[(row->words[3] >> 8) & 3u] : nullptr;
}

int32_t MultiAnim_GetRowAngle(const MULTIANIM_DRIBBLE_ROW* row) {
  if (!row) return 0;
  const float degrees = static_cast<float>(static_cast<int16_t>(row->words[5] >> 16)) * 0.1f;
  return static_cast<int32_t>(std::lround(degrees * 65536.0f / 360.0f));
}

int32_t MultiAnim_RowWantsFollowUp(const MULTIANIM_DRIBBLE_ROW* row) {
  if (!row) return 0;
  const uint32_t f = row->words[2] & 0x330000u;
  return (f == 0x10000u || f == 0x20000u || f == 0x100000u) && (row->words[3] & (1u << 30)) ? 1 : 0;
}
