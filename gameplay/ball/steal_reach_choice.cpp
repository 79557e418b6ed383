/*
 * Decides whether an actor may reach for the ball an opposing player holds, and describes that
 * reach without playing it. All the tests come before the first write to the output, so an answer
 * of 0 leaves the caller's choice as it was.
 */
#include "gameplay/ball/steal_reach_choice.h"

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/ball_routines.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/ball/steal_enters.h"
#include "league/game_mode/state/game_mode_init.h"

namespace steal_reach_choice_local {
ANIM_REF pair[2] = {{ANIM_CLIP_STEAL_REACH, {}}, {ANIM_CLIP_STEAL_REACH_M, {}}};
}  // namespace steal_reach_choice_local
namespace SRC = steal_reach_choice_local;

int32_t Ball_ChooseStealReach(GAME_ACTOR* actor, BALL_STEAL_REACH_CHOICE* out) {
  if (!actor || !actor->physics || !out || GameMode_IsLocalVariant2()) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const GAME_ACTOR* h = ball ? ball->holder : nullptr;
  if (!h || h == actor || h->kind != ACTOR_KIND_PLAYER || !h->physics || h->team == actor->team) return 0;
  const float* a = actor->physics->position;
  const float dx = h->physics->position[0] - a[0], dz = h->physics->position[2] - a[2];
  const float distance = Util_Hypot(dx, dz);
  if (distance > BALL_STEAL_REACH_SEARCH) return 0;
  const ANIM_CLIP* plain = Ball_ResolveRowClip(SRC::pair[0]);
  const ANIM_CLIP* mirrored = Ball_ResolveRowClip(SRC::pair[1]);
  if (!plain || !mirrored) return 0;
  const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) & 0xffff;
  // The ball's side in the actor's frame once he faces the holder: the
  // plain reach is hand B's (-x), the mirrored one hand A's.
  const double f = static_cast<double>(heading) * M_PI / 32768.0;
  // Projects the actor-to-ball offset, not the offset to the holder, on the sideways axis of the
  // new heading. With the holder straight along +z the heading is 0 and the side is simply bx, so
  // a ball at bx 15 picks the mirrored clip. A ball exactly in line gives 0 and the plain one.
  const float bx = ball->position[0] - a[0], bz = ball->position[2] - a[2];
  const float side = bx * static_cast<float>(std::cos(f)) - bz * static_cast<float>(std::sin(f));
  *out = BALL_STEAL_REACH_CHOICE{};
  out->reach.animations[0] = plain;
  out->reach.animations[1] = mirrored;
  out->reach.mirrored = side > 0.0f ? 1 : 0;
  out->reach.heading = heading;
  out->reach.min_rate = BALL_STEAL_REACH_MIN_RATE;
  out->distance = distance;
  return 1;
}
