#include "gameplay/multianim/multi_anim_reactions.h"

#include "gameplay/actors/reaction_requests.h"

int32_t MultiAnim_StartReaction(GAME_ACTOR* actor, int32_t, ACTOR_REACTION_REQUEST* request) {
  return actor && request ? 1 : 0;
}

void MultiAnim_CancelRequest(GAME_ACTOR*, int32_t) {}

void MultiAnim_ResetReactionPool() { Actor_BeginReactionFrame(); }
