#include "gameplay/gametype/drills/drill_roles.h"

#include "gameplay/players/order/team_game_record.h"

namespace drill_roles_local {
GAME_ACTOR* drill_actors[2] = {};
}  // namespace drill_roles_local

GAME_ACTOR* GameType_GetDrillActor(const TEAM_GAME_RECORD* team) {
  if (!team || team->side_index < 0 || team->side_index > 1) return nullptr;
  return drill_roles_local::drill_actors[team->side_index];
}

void GameType_SetDrillActor(int32_t side, GAME_ACTOR* actor) {
  if (side == 0 || side == 1) drill_roles_local::drill_actors[side] = actor;
}
