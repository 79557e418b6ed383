#include "gameplay/teamai/events/contact_restart.h"

#include <algorithm>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"

void TeamAI_ScheduleContactRestart(GAME_ACTOR* holder) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const RULES_STATE* rules = Rules_GetState();
  if (!ball || !rules || !rules->defence) return;
  const float x = ball->position[0] < 0.0f ? -TEAMAI_CONTACT_RESTART_X : TEAMAI_CONTACT_RESTART_X;
  const float z = std::clamp(ball->position[2], -TEAMAI_CONTACT_RESTART_Z_LIMIT, TEAMAI_CONTACT_RESTART_Z_LIMIT);
  const float spot[4] = {x, 0.0f, z, 1.0f};
  Rules_SetThrowInSpot(rules->defence, spot);
  const float now = Rules_Now();
  const RULES_RESTART_RECORD record{holder, nullptr, now, now + TEAMAI_CONTACT_RESTART_DELAY};
  Player_ScheduleRestartCallback(&Rules_IsRestartDue, &Rules_RestartThrowIn, &record, 0.0f);
  GameType_SetState(18);
}
