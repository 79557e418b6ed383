#include "gameplay/multianim/core/multi_anim_reactions.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/anim/ball/ball_chase.h"
#include "gameplay/anim/pairs/defender_reach.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"

int32_t MultiAnim_StartReaction(GAME_ACTOR* actor, int32_t kind, ACTOR_REACTION_REQUEST* request) {
  if (!actor || !request) return 0;
  switch (kind) {
    case BALL_REACTION_STEAL: {
      // The reach-in at a holder who still has the ball, in live play.
      const GAME_BALL* ball = Ball_GetCurrentBall();
      if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || !ball || !request->actor ||
          ball->holder != request->actor || actor == request->actor)
        return 0;
      return Anim_TryReachForBall(actor);
    }
    case ACTOR_REACTION_SAVE:
      return Anim_TryBallSave(actor, Ball_GetCurrentBall(), 0);
    default:
      // The contact and switch requests are read back from the pool by
      // the defence's own code; filing them is their start.
      return 1;
  }
}

void MultiAnim_CancelRequest(GAME_ACTOR*, int32_t) {}

namespace multi_anim_reactions_local {
// Runs take(request, holder) on each request of the kind filed this frame at
// the ball's holder (none: at nobody) in live play; answers how many it took.
template <typename TAKE>
int32_t TakeRequestsAtHolder(int32_t kind, TAKE take) {
  ACTOR_REACTION_POOL_STATE* pool = Actor_GetReactionPool();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  int32_t taken = 0;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || !ball) return 0;
  for (int32_t i = 0; i < pool->used && i < ACTOR_REACTION_POOL; ++i) {
    const ACTOR_REACTION_REQUEST* r = pool->table[i];
    if (!r || r->request != kind || !r->actor || r->arg_actors[0] != ball->holder) continue;
    taken += take(r, ball->holder);
  }
  return taken;
}
}  // namespace multi_anim_reactions_local

int32_t MultiAnim_TakeReachInRequests() {
  return multi_anim_reactions_local::TakeRequestsAtHolder(
      ACTOR_REQUEST_REACH_IN,
      [](const ACTOR_REACTION_REQUEST* r, GAME_ACTOR*) { return Anim_TryReachForBall(r->actor); });
}

int32_t MultiAnim_TakeTrapRequests() {
  // A called trap marks the holder as the user's helper: only a defender
  // steps out at him.
  return multi_anim_reactions_local::TakeRequestsAtHolder(
      ACTOR_REQUEST_JOIN_TRAP, [](const ACTOR_REACTION_REQUEST* r, GAME_ACTOR* holder) {
        return holder && r->actor->team != holder->team &&
                       Behavior_PushHelpNearBallHandler(r->actor, holder, r->arg_value)
                   ? 1
                   : 0;
      });
}

int32_t MultiAnim_TakeRotateRequests() {
  ACTOR_REACTION_POOL_STATE* pool = Actor_GetReactionPool();
  int32_t taken = 0;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 0;
  for (int32_t i = 0; i < pool->used && i < ACTOR_REACTION_POOL; ++i) {
    const ACTOR_REACTION_REQUEST* r = pool->table[i];
    if (!r || r->request != ACTOR_REQUEST_ROTATE || !r->actor || !r->arg_actors[0]) continue;
    if (r->arg_actors[0]->team == r->actor->team) continue;
    const int32_t next = static_cast<int32_t>(Behavior_ActorWord(r->arg_actors[1]));
    if (Behavior_PushMarkMatchedOpponent(r->actor, r->arg_actors[0], next, r->arg_value)) ++taken;
  }
  return taken;
}

int32_t MultiAnim_TakeScreenShowRequests() {
  return multi_anim_reactions_local::TakeRequestsAtHolder(
      ACTOR_REQUEST_SCREEN_SHOW, [](const ACTOR_REACTION_REQUEST* r, GAME_ACTOR* holder) {
        if (!holder || r->actor->team == holder->team) return 0;
        const int32_t screener = static_cast<int32_t>(Behavior_ActorWord(r->arg_actors[1]));
        return Behavior_PushMarkOpponentBySlotTiming(r->actor, holder, screener, 0) ? 1 : 0;
      });
}

void MultiAnim_ResetReactionPool() {
  MultiAnim_TakeReachInRequests();
  MultiAnim_TakeTrapRequests();
  MultiAnim_TakeRotateRequests();
  MultiAnim_TakeScreenShowRequests();
  Actor_BeginReactionFrame();
}
