/*
 * Gives the defence schemes a lane-edge point for the side now on offence, and no special-play
 * actor.
 */
#include "gameplay/gametype/team_schemes.h"

#include <algorithm>
#include <cmath>

#include "gameplay/actors/actor_queries.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/courteval/team_control.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/rules/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

GAME_ACTOR* GameType_GetSpecialPlayActor() { return nullptr; }

void GameType_GetLaneEdgePoint(const float point[4], float out[4]) {
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  out[0] = std::copysign(350.52f, point[0]);
  out[1] = 0.0f;
  // Clamping d * z works in attack terms: d = -1, z = -500 gives 500, raised to 746.76, so out z
  // is -746.76.
  out[2] = d * std::clamp(d * point[2], 746.76f, 2865.12f);
  out[3] = 1.0f;
}
