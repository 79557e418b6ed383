/*
 * Turns and moves actors and measures angles and speeds, with angles in 16-bit units where 65536
 * is a full circle. Differences are wrapped to the signed range before use, so a turn goes the
 * shorter way round.
 */
#include "gameplay/ball/ball_queries.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"

namespace ball_queries_local {
// Wraps into -32768 to 32767: 40000 becomes -25536.
int32_t Short(int32_t angle) { return static_cast<int16_t>(static_cast<uint16_t>(angle)); }
}  // namespace ball_queries_local

namespace BQL = ball_queries_local;

int32_t Ball_TurnActorBy(GAME_ACTOR* actor, int32_t turn, int32_t rate) {
  if (!actor || !actor->physics) return 0;
  // The limit is cut to whole units: a rate of 32000 over a step of 1/64 s allows 500. The rate
  // must not be negative, because std::clamp needs ordered bounds.
  const int32_t limit = static_cast<int32_t>(static_cast<float>(rate) * GameTimer_GetLastStep());
  const int32_t applied = std::clamp(BQL::Short(turn), -limit, limit);
  if (applied) Anim_TurnActorTo(actor, actor->physics->facing + applied);
  return applied;
}

int32_t Ball_TurnActorLimited(int32_t turn, GAME_ACTOR* actor) {
  const float degrees = Anim_GetStateCategory(actor) == 0x2a ? 200.0f : 150.0f;
  return Ball_TurnActorBy(actor, turn, Util_DegreesToAngle16(degrees));
}

void Ball_RotatePair(GAME_ACTOR* a, GAME_ACTOR* b, int32_t angle) {
  if (!a || !b || !a->physics || !b->physics) return;
  float s = 0.0f, c = 0.0f;
  Util_AngleSinCos(angle, &s, &c);
  float* p = a->physics->position;
  const float* q = b->physics->position;
  // Both offsets are taken before a's position is written, since the new x must not feed into z. A
  // quarter turn (s = 1, c = 0) takes the offset (1, 0) to (0, -1).
  const float dx = p[0] - q[0], dz = p[2] - q[2];
  p[0] = q[0] + dx * c + dz * s;
  p[2] = q[2] + dz * c - dx * s;
  Anim_TurnActorTo(a, a->physics->facing + angle);
  Anim_TurnActorTo(b, b->physics->facing + angle);
}

int32_t Ball_AngleToPoint(int32_t heading, const float from[4], const float to[4], int32_t* out_absolute) {
  if (!from || !to) return 0;
  const int32_t direction = static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
  // Heading 100 against direction 65436 differs by -65336, which wraps to 200.
  const int32_t d = BQL::Short(heading - direction);
  if (out_absolute) *out_absolute = std::abs(d);
  return d;
}

void Ball_GetSpeedFraction(const GAME_ACTOR* actor, float* out_fraction, int32_t* out_direction) {
  if (out_fraction) *out_fraction = 0.0f;
  if (out_direction) *out_direction = 0;
  if (!actor || !actor->physics) return;
  const float r = actor->kind == ACTOR_KIND_PLAYER
                      ? static_cast<float>(Player_GetRating(Player_GetActorGameState(actor), 26))
                      : 25.0f;
  // A rating of 50 gives 365.76 + 25 * 182.88 / 75 = 426.72.
  const float top = std::clamp(365.76f + (r - 25.0f) * 182.88f / 75.0f, 365.76f, 548.64f);
  const float* v = actor->physics->velocity;
  const float speed = std::hypot(v[0], v[2]);
  if (speed > 0.0f) {
    if (out_fraction) *out_fraction = std::min(speed / top, 1.0f);
    if (out_direction) *out_direction = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2]));
  } else if (out_direction) {
    *out_direction = Anim_GetActorFacing(actor);
  }
}
