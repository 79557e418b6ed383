#include "gameplay/behavior/help_defence.h"

#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/behavior_queries.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/court_queries.h"
#include "gameplay/behavior/guard_movement.h"
#include "gameplay/courteval/defender_slots.h"
#include "gameplay/courteval/guard_spots.h"

namespace help_defence_local {

constexpr int32_t kHandOnMode = 7;
constexpr int32_t kWaitMode = 6;
constexpr int32_t kFirstMode = 1, kFirstNext = 4;

void Track(GAME_ACTOR* d, GAME_ACTOR* opponent) {
  if (COURTEVAL_DEFENDER_SLOT* rec = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(d))) rec->tracked_opponent = opponent;
}

}  // namespace help_defence_local

namespace HLPL = help_defence_local;

int32_t Behavior_UpdateHelpRotate(GAME_ACTOR* d, void* params) {
  if (!d || !d->controller || !d->physics) return BEHAVIOR_POP;
  GAME_ACTOR* target = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(params, BEHAVIOR_HELP_ROTATE_TARGET)));
  GAME_ACTOR* own = Actor_GetOpponent(d);
  int32_t mode = Behavior_GetWord(params, BEHAVIOR_HELP_ROTATE_MODE);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (target && ball && ball->holder == target) {
    CourtEval_SwitchAssignment(d, target, 1);
    HLPL::Track(d, target);
    return BEHAVIOR_POP;
  }
  if (own && own == Actor_GetBallHandler() && mode == HLPL::kHandOnMode) {
    CourtEval_SwitchAssignment(d, own, 0);
    HLPL::Track(d, own);
    return BEHAVIOR_POP;
  }
  if (GameTimer_GetRootSeconds() > Behavior_GetWordFloat(params, BEHAVIOR_HELP_ROTATE_END)) {
    if (mode == HLPL::kFirstMode && !(target && Behavior_GetMarkTarget(target) == HLPL::kWaitMode))
      mode = HLPL::kFirstNext;
    else if (mode == HLPL::kWaitMode && target && CourtEval_IsDefenderReady(target))
      mode = HLPL::kHandOnMode;
    Behavior_SetWord(params, BEHAVIOR_HELP_ROTATE_MODE, mode);
  }
  COURTEVAL_GUARD_SPOT spot{};
  if (!CourtEval_ComputeSplitSpot(&spot, d, target, own, mode)) {
    d->controller->stick_magnitude = 0.0f;
    return BEHAVIOR_POP;
  }
  Behavior_TrackGuardSpot(d, target, &spot, reinterpret_cast<float*>(params), 0);
  if (spot.flags & GUARD_SPOT_CLOSE_MODE) d->controller->stick_magnitude = 1.0f;
  return BEHAVIOR_STAY;
}
