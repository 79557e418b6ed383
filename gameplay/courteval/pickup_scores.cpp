/*
 * Scores a defender against an attacker by blending two table lookups, one on their planar gap and
 * one on how far the defender stands off the attacker's line to the basket.
 */
#include "gameplay/courteval/pickup_scores.h"

#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

float CourtEval_MatchupScore(const GAME_ACTOR* defender, const GAME_ACTOR* attacker,
                             const COURTEVAL_POINT_TABLE* distance, const COURTEVAL_POINT_TABLE* angle, float weight) {
  if (!defender || !attacker || !defender->physics || !attacker->physics || !distance || !angle) return 0.0f;
  const float* d = defender->physics->position;
  const float* a = attacker->physics->position;
  const float dx = d[0] - a[0], dz = d[2] - a[2];
  const float gap = std::sqrt(dx * dx + dz * dz);
  const float bz = static_cast<float>(Actor_GetAttackDirection(attacker->team)) * ACTOR_BASKET_Z;
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(-a[0], bz - a[2]));
  const int32_t to_defender = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  // The int16_t cast wraps the difference to the short way round: 64000 becomes -1536, so off is
  // 1536.
  const float off = static_cast<float>(std::abs(static_cast<int32_t>(static_cast<int16_t>(to_defender - to_basket))));
  // With weight 0.75 and table values 4 and 8 the score is 3 + 2 = 5.
  return weight * Util_EvalPointTable(distance->points, distance->count, gap) +
         (1.0f - weight) * Util_EvalPointTable(angle->points, angle->count, off);
}

int32_t CourtEval_GetPlaySituationWord(int32_t) { return 0; }
