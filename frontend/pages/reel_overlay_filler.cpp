#include "frontend/pages/reel_overlay_filler.h"

#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "presentation/overlay/overlay_elements.h"

namespace reel_overlay_filler_local {
// The side whose roster holds the player (an in-match record is a copy, so
// it is matched by its unique id); null when neither.
const TEAMDATA* SideOf(const PLAYERDATA* player, const TEAMDATA* home, const TEAMDATA* away) {
  for (const TEAMDATA* team : {home, away})
    for (int32_t i = 0; player && team && i < 20 && team->players[i]; ++i)
      if (team->players[i]->unique_id == player->unique_id) return team;
  return nullptr;
}
}  // namespace reel_overlay_filler_local

void FrontEnd_FillOverlayStyle(OVERLAY_ELEMENT* element, int32_t style, const PLAYERDATA* player) {
  if (!element) return;
  const TEAMDATA* home = GameMode_GetHomeTeam();
  const TEAMDATA* away = GameMode_GetAwayTeam();
  if (home) Overlay_SetTeamParameter(&element->parameters, "HOME"_kzhash, home, 0);
  if (away) Overlay_SetTeamParameter(&element->parameters, "AWAY"_kzhash, away, 0);
  const TEAMDATA* team = style == 2 ? home : style == 3 ? away : reel_overlay_filler_local::SideOf(player, home, away);
  if (team) Overlay_SetTeamParameter(&element->parameters, "TEAM"_kzhash, team, 0);
  if (player) Overlay_SetPlayerParameter(&element->parameters, FRONTEND_OVERLAY_PLAYER, player, 0, 0);
}
