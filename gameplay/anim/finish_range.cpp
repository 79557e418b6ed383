#include "gameplay/anim/finish_range.h"

#include "gameplay/actors/game_actor.h"
#include "league/records/player_data.h"

namespace finish_range_local {
float normal_range = 0.0f;
float big_range = 0.0f;
constexpr float kBigHeight = 205.64f;
constexpr float kBigWeight = 231.0f;
}  // namespace finish_range_local

void Anim_SetFinishRanges(float normal, float big) {
  finish_range_local::normal_range = normal;
  finish_range_local::big_range = big;
}

float Anim_GetFinishRange(const GAME_ACTOR* actor) {
  const PLAYERDATA* row = Actor_GetPlayerRow(actor);
  if (!row) return 0.0f;
  const bool big = row->height_cm >= finish_range_local::kBigHeight && row->weight_lb >= finish_range_local::kBigWeight;
  const float range = big ? finish_range_local::big_range : finish_range_local::normal_range;
  return actor->scale <= 1.0f ? range * actor->scale : range;
}

int32_t Anim_CanCatchInState(const GAME_ACTOR*) { return 0; }
