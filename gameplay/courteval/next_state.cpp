#include "gameplay/courteval/next_state.h"

#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/actor_facing.h"
#include "gameplay/anim/anim_state.h"

int32_t CourtEval_ChooseNextControlState(const COURTEVAL_TEAM_CONTROL*, const float*) { return 0; }

int32_t CourtEval_IsFacingPoint(const GAME_ACTOR* actor, const float point[4], int32_t limit) {
  if (!actor || !point) return 0;
  const float* p = actor->physics ? actor->physics->position : point;
  const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(point[0] - p[0], point[2] - p[2]));
  const int32_t d = std::abs(static_cast<int32_t>(
      static_cast<int16_t>(static_cast<uint16_t>(Anim_GetActorFacing(actor) - heading))));
  return d <= limit ? 1 : 0;
}
