#include "gameplay/actors/offence/pass_evaluation.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/move_decision_types.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/rules/state/rules_state.h"

namespace pass_evaluation_local {

// The scored pass's target within the radius of the spot and not more than
// the width behind it along the receiver's run (no direction while he
// stands).
bool LaneOpen(GAME_ACTOR* receiver, const float target[4], const float spot[4]) {
  if (!spot) return true;
  float run[4];
  const float speed = Ball_GetActorPhysicsTarget(run, receiver);
  if (speed > 0.0f)
    for (float& c : run) c /= speed;
  const float radius =
      GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL ? ACTOR_PASS_LANE_RADIUS_THROW_IN : ACTOR_PASS_LANE_RADIUS;
  return Behavior_TestPassLane(target, spot, run, radius, ACTOR_PASS_LANE_WIDTH) != 0;
}

}  // namespace pass_evaluation_local

namespace PEL = pass_evaluation_local;

int32_t Actor_EvaluatePassTo(GAME_ACTOR* holder, GAME_ACTOR* receiver, const float spot[4], float out[4],
                             float threshold, int32_t lane_check) {
  if (!holder || !receiver || receiver == holder || !holder->team || receiver->team != holder->team)
    return ACTOR_PASS_NONE;
  if (Rules_GetBallHolder() != holder || !MultiAnim_CanPassTo(holder, receiver)) return ACTOR_PASS_NONE;
  if (Behavior_HasFlag10Entry(holder)) return ACTOR_PASS_OPEN_BELOW;
  if (!Behavior_CanReceiveAdvance(receiver)) return ACTOR_PASS_COVERED;
  MOVE_DECISION decision{};
  const float score = CourtEval_ScorePassTarget(&decision, holder, receiver, 0);
  if (out)
    for (int32_t i = 0; i < 4; ++i) out[i] = decision.target_point[i];
  if (lane_check && !PEL::LaneOpen(receiver, decision.target_point, spot)) return ACTOR_PASS_COVERED;
  return threshold <= score ? ACTOR_PASS_NOW : ACTOR_PASS_OPEN_BELOW;
}
