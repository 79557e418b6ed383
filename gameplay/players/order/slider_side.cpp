#include "gameplay/players/order/slider_side.h"

namespace slider_side_local {
int32_t IsUserTeam(const TEAM_GAME_RECORD* record) {
  return record && record->control && (record->control->flags & 1u) ? 1 : 0;
}
}  // namespace slider_side_local

int32_t Player_GetSliderSide(const TEAM_GAME_RECORD* record) {
  if (!record) return 0;
  const int32_t own = slider_side_local::IsUserTeam(record);
  const int32_t other = slider_side_local::IsUserTeam(record->opponent);
  if (own != other) return own ? 0 : 1;
  return record->side_index == 0 ? 0 : 1;
}
