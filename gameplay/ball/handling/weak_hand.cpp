#include "gameplay/ball/handling/weak_hand.h"

#include <algorithm>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "league/records/small_accessors.h"

int32_t Ball_ApplyWeakHand(const GAME_ACTOR* player, int32_t rating) {
  if (!player || player->kind != ACTOR_KIND_PLAYER || !player->anim_state) return rating;
  const uint32_t hands = player->anim_state->flag_word1 & 0x3u;
  const PLAYERDATA* row = Actor_GetPlayerRow(player);
  const uint32_t weak = row && RosterRecord_GetHandedness(row) == 1 ? 0x1u : 0x2u;  // 1: left-handed
  if (hands == 0x3u || !(hands & weak)) return rating;
  PLAYER_GAME_STATE* s = Player_GetActorGameState(player);
  const int32_t handling = s ? Player_GetRating(s, 64) : 25;
  const int32_t r = 25 + (rating - 25) * (handling - 25) / 74;
  return std::clamp(r, std::min(rating, 25), std::max(rating, 25));
}
