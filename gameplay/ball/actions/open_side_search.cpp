/*
 * Scores a fixed set of rays around the handler's line to the basket and picks the heaviest one
 * that no opponent blocks. Positions are read afresh on each call and nothing is stored.
 */
#include "gameplay/ball/actions/open_side_search.h"

#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

int32_t Behavior_ScoreScriptList(const BALL_SEARCH_RECORD* search, const GAME_ACTOR* handler, float* best_score) {
  if (best_score) *best_score = 0.0f;
  if (!search || !search->rows || !handler || !handler->physics || !handler->team) return -1;
  const float* h = handler->physics->position;
  const float bz = static_cast<float>(Actor_GetAttackDirection(handler->team)) * ACTOR_BASKET_Z;
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(0.0f - h[0], bz - h[2]));
  const RULES_STATE* rules = Rules_GetState();
  // A handler who is not on offence is measured against the offence.
  const TEAM_GAME_RECORD* other = handler->team == rules->offence ? rules->defence : rules->offence;
  int32_t best = -1;
  float best_value = 0.0f;
  for (int32_t i = 0; i < search->count; ++i) {
    const BALL_SEARCH_ROW& r = search->rows[i];
    const int32_t ray = to_basket + r.ray_offset;
    bool open = true;
    for (GAME_ACTOR* d = other ? other->first_player : nullptr; d && open; d = Actor_GetNextTeammate(d)) {
      if (!d->physics) continue;
      const float dx = d->physics->position[0] - h[0], dz = d->physics->position[2] - h[2];
      // Squared distances are compared, which spares a root per opponent.
      if (dx * dx + dz * dz > search->reach * search->reach) continue;
      const int32_t to_d = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
      // The wrap makes the test work across zero: a ray at 65500 and an opponent at 100 are 136
      // apart, so a half-width of 200 blocks the ray.
      if (std::abs(static_cast<int16_t>(static_cast<uint16_t>(to_d - ray))) <= r.half_width) open = false;
    }
    const float score = open ? r.weight : 0.0f;
    // Strictly greater, so a tie keeps the earlier row and a blocked ray never wins.
    if (score > best_value) {
      best_value = score;
      best = i;
    }
  }
  if (best_score) *best_score = best_value;
  return best;
}
