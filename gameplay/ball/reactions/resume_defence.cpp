#include "gameplay/ball/reactions/resume_defence.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/default_launchers.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/court/rules_chase.h"
#include "league/game_mode/settings/game_settings.h"

namespace resume_defence_local {
constexpr int32_t kPassState = 5;
bool Loose(int32_t state) { return state == 0 || state == 2 || state == 7; }
}  // namespace resume_defence_local

namespace RDL = resume_defence_local;

void Ball_ResumeDefence(GAME_ACTOR* actor, int32_t) {
  if (!actor || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  GAME_BALL* ball = Ball_GetCurrentBall();
  const bool variant = GameMode_IsLocalVariant2() != 0;
  if (!variant && GameType_TestRuleBit(2, 5) && ball && ball->state == RDL::kPassState && ball->receiver == actor) return;
  // The guard push leaves a stack whose top is a defence row alone.
  if (!Behavior_IsTopRow(actor, &BEHAVIOR_CHASE_LOOSE_BALL)) Behavior_PushMarkOpponentMove115(actor);
  if (!variant && ball && RDL::Loose(ball->state)) Rules_TryChaseLooseBall(actor, ball, 0);
}
