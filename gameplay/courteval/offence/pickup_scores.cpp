/*
 * Scores a pair of players by blending two looked-up curves, one over angle and one over distance.
 */
#include "gameplay/courteval/offence/pickup_scores.h"

#include <cmath>

#include "engine/math/point_table.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/basket_angles.h"

// x is the distance share: at x 0.25, an angle value of 0.8 and a distance value of 0.4 give 0.6 +
// 0.1 = 0.7. Missing players, physics or tables give 0.
float CourtEval_GetPairValue(const GAME_ACTOR* a, const GAME_ACTOR* b, const COURTEVAL_POINT_TABLE* distance,
                             const COURTEVAL_POINT_TABLE* angle, float x) {
  if (!a || !b || !a->physics || !b->physics || !distance || !angle) return 0.0f;
  const float* pa = a->physics->position;
  const float* pb = b->physics->position;
  const float dx = pa[0] - pb[0], dz = pa[2] - pb[2];
  const float gap = std::sqrt(dx * dx + dz * dz);
  const float off = static_cast<float>(Ball_GetAngleOffBasketLine(pa, pb));
  return (1.0f - x) * Util_EvalPointTable(angle->points, angle->count, off) +
         x * Util_EvalPointTable(distance->points, distance->count, gap);
}

int32_t CourtEval_GetPlaySituationWord(int32_t) { return 0; }
