#include "gameplay/actors/pass_evaluation.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/behavior/behavior_queries.h"
#include "gameplay/behavior/holder_decisions.h"
#include "gameplay/courteval/move_decision.h"
#include "gameplay/courteval/situation_flags.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/multianim/pass_checks.h"
#include "gameplay/rules/rules_state.h"

namespace pass_evaluation_local {

ACTOR_PASS_LANE_TEST lane_test = nullptr;

void Copy(float out[4], const float from[4]) {
  for (int32_t i = 0; i < 4; ++i) out[i] = from[i];
}

}  // namespace pass_evaluation_local

namespace PEL = pass_evaluation_local;

void Actor_SetPassLaneTest(ACTOR_PASS_LANE_TEST test) { PEL::lane_test = test; }

int32_t Actor_EvaluatePassTo(GAME_ACTOR* holder, GAME_ACTOR* receiver, const float spot[4], float out[4],
                             float threshold, int32_t lane_check) {
  if (!holder || !receiver || receiver == holder || !holder->team || receiver->team != holder->team)
    return ACTOR_PASS_NONE;
  if (Rules_GetBallHolder() != holder || !MultiAnim_CanPassTo(holder, receiver)) return ACTOR_PASS_NONE;
  if (out && spot) PEL::Copy(out, spot);
  if (Behavior_HasFlag10Entry(holder)) return ACTOR_PASS_OPEN_BELOW;
  if (!Behavior_CanReceiveAdvance(receiver)) return ACTOR_PASS_COVERED;
  if (lane_check && PEL::lane_test) {
    const float radius =
        GameType_GetCurrentStateId() == GAMETYPE_STATE_THROW_IN ? ACTOR_PASS_LANE_RADIUS_THROW_IN : ACTOR_PASS_LANE_RADIUS;
    if (PEL::lane_test(holder, receiver, spot, radius, ACTOR_PASS_LANE_WIDTH)) return ACTOR_PASS_COVERED;
  }
  MOVE_DECISION decision{};
  const float score = CourtEval_ScorePassTarget(&decision, holder, receiver, 0);
  if (out) PEL::Copy(out, decision.target_point);
  return threshold <= score ? ACTOR_PASS_NOW : ACTOR_PASS_OPEN_BELOW;
}
