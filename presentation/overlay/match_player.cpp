#include "presentation/overlay/match_player.h"

#include "gameplay/players/order/match_teams.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"

const PLAYERDATA* Overlay_FindMatchPlayer(const PLAYERDATA* player) {
  if (!player) return nullptr;
  for (const TEAMDATA* team : {Player_GetHomeGameTeam(), Player_GetAwayGameTeam()}) {
    if (!team) continue;
    for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(team); p; p = RosterRecord_GetNextPlayer(team, p))
      if (p == player) return player;
  }
  for (const PLAYERDATA* p = Player_GetHomeFirstPlayer(); p; p = Player_GetHomeNextPlayer(p))
    if (p->unique_id == player->unique_id) return p;
  for (const PLAYERDATA* p = Player_GetAwayFirstPlayer(); p; p = Player_GetAwayNextPlayer(p))
    if (p->unique_id == player->unique_id) return p;
  return nullptr;
}
