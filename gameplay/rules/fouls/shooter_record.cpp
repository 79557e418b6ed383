#include "gameplay/rules/fouls/shooter_record.h"

#include <cstdint>

#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace shooter_record_local {
constexpr uint32_t kThree = 0x400u;
}  // namespace shooter_record_local

void Ball_SetShooter(GAME_ACTOR* shooter, GAME_BALL* ball) {
  if (!ball) return;
  ball->shooter = shooter;
  if (ball == Ball_GetCurrentBall()) {
    RULES_SCORING_STATE* s = Rules_GetScoringState();
    s->last_deflector = shooter;
    s->scoring_play_ended = 0;
  }
  if (shooter && GameType_TestRuleBit(0, 22) && Rules_IsActorBeyondArc(shooter))
    ball->flags |= shooter_record_local::kThree;
  else
    ball->flags &= ~shooter_record_local::kThree;
  if (GameMode_IsOverrideEnabled())
    if (const DRILL_HOOKS* h = CourtEval_GetDrillHooks(); h && h->shooter) h->shooter(ball, shooter);
  Rules_GetState()->free_throw_in_flight = 0;
  Rules_MarkShotCounts(shooter, ball);
}

void Ball_SetShooterFromHeldBall(GAME_ACTOR* actor) {
  if (GAME_BALL* ball = Ball_GetActorBall(actor)) Ball_SetShooter(actor, ball);
}
