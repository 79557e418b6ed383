#include "gameplay/multianim/multi_anim_reactions.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/actors/reaction_requests.h"
#include "gameplay/anim/pairs/defender_reach.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/gametype/game_type_rules.h"

int32_t MultiAnim_StartReaction(GAME_ACTOR* actor, int32_t, ACTOR_REACTION_REQUEST* request) {
  return actor && request ? 1 : 0;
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

void MultiAnim_ResetReactionPool() {
  MultiAnim_TakeReachInRequests();
  Actor_BeginReactionFrame();
}
