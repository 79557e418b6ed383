#include "gameplay/gametype/hooks/team_schemes.h"

#include <algorithm>
#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

GAME_ACTOR* GameType_GetSpecialPlayActor() { return nullptr; }

int32_t GameType_GetDefenceControlState(TEAM_GAME_RECORD* team) {
  int32_t kind = 0, scheme = 0;
  if (!CourtEval_GetDefenceRequest(team, nullptr, &kind, &scheme)) kind = scheme = 0;
  if (kind == 3 || kind == 4) return scheme != 0 ? scheme : CONTROL_STATE_MAN_PRESSURE_3;
  return CONTROL_STATE_DOUBLE_TEAM;
}

void GameType_GetLaneEdgePoint(const float point[4], float out[4]) {
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  out[0] = std::copysign(350.52f, point[0]);
  out[1] = 0.0f;
  out[2] = d * std::clamp(d * point[2], 746.76f, 2865.12f);
  out[3] = 1.0f;
}
