#include "gameplay/behavior/stack/catch_reaction.h"

#include "engine/math/point_table.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"

namespace catch_reaction_local {
constexpr int32_t kReactionRating = 11;
constexpr uint32_t kSlowStateBit = CONTROL_STATE_FLAG_FULL_COURT;  // a full-court press slows the catch
// (rating, seconds) pairs.
constexpr float kSlowCurve[] = {35.0f, 0.7f, 50.0f, 0.6f, 75.0f, 0.4f, 99.0f, 0.3f};
constexpr float kQuickCurve[] = {35.0f, 0.6f, 50.0f, 0.5f, 75.0f, 0.2f, 85.0f, 0.0f};

BEHAVIOR_LAST_CATCH last_catch = {};

bool SlowState(const GAME_ACTOR* a) {
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(a->team);
  const CONTROL_STATE_DESC* row = c ? CourtEval_GetControlStateRow(c->current_scheme) : nullptr;
  return row && (row->flags & kSlowStateBit);
}
}  // namespace catch_reaction_local

BEHAVIOR_LAST_CATCH* Behavior_GetLastCatch() { return &catch_reaction_local::last_catch; }

int32_t Behavior_SetCatchReactionTimer(GAME_BALL*, GAME_ACTOR* receiver) {
  using namespace catch_reaction_local;
  last_catch = BEHAVIOR_LAST_CATCH{};
  if (!receiver || receiver->kind != ACTOR_KIND_PLAYER || !receiver->behavior_stack) return 0;
  PLAYER_GAME_STATE* g = Player_GetActorGameState(receiver);
  const float rating = g ? static_cast<float>(Player_GetRating(g, kReactionRating)) : 0.0f;
  const float* curve = SlowState(receiver) ? kSlowCurve : kQuickCurve;
  receiver->behavior_stack->reaction_time = GameTimer_GetRootSeconds() + Util_EvalPointTable(curve, 4, rating);
  return 0;
}
