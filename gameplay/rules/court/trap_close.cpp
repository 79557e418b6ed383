#include "gameplay/rules/court/trap_close.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/scoring_state.h"

namespace trap_close_local {
constexpr float kCloseRange2 = 33445.098f;  // 182.88 squared: the close-on push's own range
}  // namespace trap_close_local

int32_t Rules_FindQuickClose(TEAM_GAME_RECORD* defence, GAME_ACTOR** defender, GAME_ACTOR** target) {
  if (defender) *defender = nullptr;
  if (target) *target = nullptr;
  const COURTEVAL_TRAP_RECORD* trap = CourtEval_GetTrapRecord();
  GAME_ACTOR* d = trap->second_trapper;
  GAME_ACTOR* t = trap->trapped;
  if (!defence || !defender || !target || trap->state != TRAP_STATE_TRAPPING || !d || !t) return 0;
  if (d->team != defence || !Rules_ActorHasBall(t)) return 0;
  if (!Behavior_IsComputerOrAssisted(d) || !Behavior_FindEntry(d, &BEHAVIOR_STEP_OUT) ||
      Behavior_FindEntry(d, &BEHAVIOR_CLOSE_ON_BALL_HOLDER))
    return 0;
  if (Player_GetDistanceSqTo(d, t) >= trap_close_local::kCloseRange2 || !CourtEval_IsFacing(t, d)) return 0;
  *defender = d;
  *target = t;
  return 1;
}

GAME_ACTOR* Rules_FindHedgeDefender(GAME_ACTOR* handler, GAME_ACTOR* defender) {
  if (!handler || !defender || defender->team == handler->team) return nullptr;
  GAME_ACTOR* screener = nullptr;
  if (!CourtEval_FindNearbyScreener(&screener, defender) || !screener || screener->team != handler->team ||
      screener == handler)
    return nullptr;
  for (GAME_ACTOR* x = defender->team->first_player; x; x = Actor_GetNextTeammate(x))
    if (x != defender && Rules_IsOnCourtPlayer(x) && Actor_GetOpponent(x) == screener) return x;
  return nullptr;
}
