#include "gameplay/anim/choice/finish_range.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "league/records/player_data.h"

namespace finish_range_local {
constexpr float kBigHeight = 205.64f;
constexpr float kBigWeight = 231.0f;
}  // namespace finish_range_local

int32_t Anim_CanCatchInState(GAME_ACTOR* actor) { return Anim_IsCatchReady(actor); }

float Anim_GetFinishRange(const GAME_ACTOR* actor) {
  if (!actor) return ANIM_FINISH_RANGE;
  const PLAYERDATA* row = actor->kind == ACTOR_KIND_PLAYER ? Actor_GetPlayerRow(actor) : nullptr;
  const bool big =
      row && row->height_cm >= finish_range_local::kBigHeight && row->weight_lb >= finish_range_local::kBigWeight;
  const float range = big ? ANIM_FINISH_RANGE_BIG : ANIM_FINISH_RANGE;
  return actor->scale <= 1.0f ? range * actor->scale : range;
}
