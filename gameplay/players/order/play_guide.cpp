#include "gameplay/players/order/play_guide.h"

namespace play_guide_local {
PLAYER_PLAY_GUIDE guide = {};
}  // namespace play_guide_local

PLAYER_PLAY_GUIDE* Player_GetPlayGuide() { return &play_guide_local::guide; }
void Player_ResetPlayGuide() { play_guide_local::guide = PLAYER_PLAY_GUIDE{}; }
int32_t PlayGuide_IsFeaturedInMode3(const GAME_ACTOR* actor) {
  const PLAYER_PLAY_GUIDE& g = play_guide_local::guide;
  return actor && g.mode == 3 && g.featured == actor ? 1 : 0;
}
