#include "gameplay/multianim/multi_anim_reactions.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/actors/reaction_requests.h"
#include "gameplay/anim/ball/ball_chase.h"
#include "gameplay/anim/pairs/defender_reach.h"
#include "gameplay/ball/ball_reactions.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/defence_launchers.h"
#include "gameplay/gametype/game_type_rules.h"

int32_t MultiAnim_StartReaction(GAME_ACTOR* actor, int32_t kind, ACTOR_REACTION_REQUEST* request) {
  if (!actor || !request) return 0;
  switch (kind) {
    case BALL_REACTION_STEAL: {
      // The reach-in at a holder who still has the ball, in live play.
      const GAME_BALL* ball = Ball_GetCurrentBall();
      if (GameType_GetCurrentStateId() != GAMETYPE_STATE_LIVE || !ball || !request->actor ||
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

int32_t MultiAnim_TakeReachInRequests() {
  ACTOR_REACTION_POOL_STATE* pool = Actor_GetReactionPool();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  int32_t started = 0;
  if (GameType_GetCurrentStateId() != GAMETYPE_STATE_LIVE || !ball) return 0;
  for (int32_t i = 0; i < pool->used && i < ACTOR_REACTION_POOL; ++i) {
    const ACTOR_REACTION_REQUEST* r = pool->table[i];
    // A reach at a holder who still has the ball.
    if (!r || r->request != ACTOR_REQUEST_REACH_IN || !r->actor || r->arg_actors[0] != ball->holder) continue;
    started += Anim_TryReachForBall(r->actor);
  }
  return started;
}

int32_t MultiAnim_TakeTrapRequests() {
  ACTOR_REACTION_POOL_STATE* pool = Actor_GetReactionPool();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  int32_t taken = 0;
  if (GameType_GetCurrentStateId() != GAMETYPE_STATE_LIVE || !ball) return 0;
  for (int32_t i = 0; i < pool->used && i < ACTOR_REACTION_POOL; ++i) {
    const ACTOR_REACTION_REQUEST* r = pool->table[i];
    // A trap on a player who still holds the ball; a called trap marks him
    // as the user's helper.
    if (!r || r->request != ACTOR_REQUEST_JOIN_TRAP || !r->actor || !r->arg_actors[0] ||
        r->arg_actors[0] != ball->holder || r->actor->team == ball->holder->team)
      continue;
    if (Behavior_PushHelpNearBallHandler(r->actor, r->arg_actors[0], r->arg_value)) ++taken;
  }
  return taken;
}

void MultiAnim_ResetReactionPool() {
  MultiAnim_TakeReachInRequests();
  MultiAnim_TakeTrapRequests();
  Actor_BeginReactionFrame();
}
