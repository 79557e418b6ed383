#include "gameplay/courteval/offence/detour.h"

#include <cmath>

#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/court/player_geometry.h"

namespace detour_local {
void Ahead(const GAME_ACTOR* a, float t, float out[2]) {
  const float* p = player_geometry_inline::Position(a);
  const float step = GameTimer_GetLastStep();
  const float k = a && a->physics && step > 0.0f ? t / step : 0.0f;
  out[0] = p[0] + (k != 0.0f ? k * a->physics->velocity[0] : 0.0f);
  out[1] = p[2] + (k != 0.0f ? k * a->physics->velocity[2] : 0.0f);
}
}  // namespace detour_local

float CourtEval_DetourThrough(const GAME_ACTOR* a, const GAME_ACTOR* b, float t, float k) {
  const float s = t < 1.0f ? t : 1.0f;
  float pa[2], pb[2];
  detour_local::Ahead(a, s, pa);
  detour_local::Ahead(b, s, pb);
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float ab = Util_Hypot(pa[0] - pb[0], pa[1] - pb[1]);
  const float da = Util_Hypot(pa[0] - basket[0], pa[1] - basket[2]);
  const float db = Util_Hypot(pb[0] - basket[0], pb[1] - basket[2]);
  return ab + da - db - k * (db - da);
}
