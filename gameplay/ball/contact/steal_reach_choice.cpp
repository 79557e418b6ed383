#include "gameplay/ball/contact/steal_reach_choice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/choice/choice_routines.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/actions/action_states.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/core/ball_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/intercept_choice.h"
#include "gameplay/ball/contact/steal_chance.h"
#include "gameplay/ball/contact/steal_enters.h"
#include "league/game_mode/state/game_mode_init.h"

namespace steal_reach_choice_local {
ANIM_REF pair[2] = {{ANIM_CLIP_STEAL_REACH, {}}, {ANIM_CLIP_STEAL_REACH_M, {}}};
constexpr int32_t kInterceptMove = 111;
constexpr uint32_t kReachHandBit = 0x8u;  // the hand of the side the clip reaches with
constexpr int32_t kSlapCategory = 0x29;
constexpr int32_t kMoveEndEvent = 14;  // the jab out
// The ball's side in the actor's frame once he faces the heading: the
// plain reach is hand B's (-x), the mirrored one hand A's.
int32_t MirrorFor(const float* actor, const float* ball, int32_t heading) {
  const double f = static_cast<double>(heading) * M_PI / 32768.0;
  const float bx = ball[0] - actor[0], bz = ball[2] - actor[2];
  return bx * static_cast<float>(std::cos(f)) - bz * static_cast<float>(std::sin(f)) > 0.0f ? 1 : 0;
}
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
  const int32_t to_holder = static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) & 0xffff;
  *out = BALL_STEAL_REACH_CHOICE{};
  out->reach.animations[0] = plain;
  out->reach.animations[1] = mirrored;
  // The jab meets the ball where it will be when the hand is out: a held or
  // dribbled ball goes where its holder goes.
  const float jab = std::max(Anim_GetEventTime(plain, SRC::kMoveEndEvent), 0.0f);
  const float at[4] = {ball->position[0] + h->physics->velocity[0] * jab, ball->position[1],
                       ball->position[2] + h->physics->velocity[2] * jab, 1.0f};
  // The hand on the ball's side of the holder jabs nearly straight ahead:
  // the reach is turned to the ball, which a dribbler keeps off his body.
  out->reach.mirrored = SRC::MirrorFor(a, at, to_holder);
  // The jab's hand is out to its side of the line it reaches along: the
  // reach is turned off the ball by that much, so the hand's line, not the
  // body's, goes through the ball.
  const float bx = at[0] - a[0], bz = at[2] - a[2];
  const float to_ball = std::max(Util_Hypot(bx, bz), BALL_STEAL_REACH_JAB_SIDE);
  const int32_t aside =
      static_cast<int32_t>(std::lround(std::asin(BALL_STEAL_REACH_JAB_SIDE / to_ball) * 32768.0 / M_PI));
  const int32_t to_ball_heading = static_cast<int32_t>(Util_Atan2Angle16(bx, bz));
  out->reach.heading = (to_ball_heading + (out->reach.mirrored ? -aside : aside)) & 0xffff;
  out->reach.min_rate = BALL_STEAL_REACH_MIN_RATE;
  out->distance = distance;
  return 1;
}

int32_t Anim_SearchReach(BALL_REACH_CHOICE* out, GAME_ACTOR* actor, const BALL_REACH_QUERY* query) {
  if (!out || !actor || !actor->physics || !query || query->high_reach || query->row > 1) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || ball->holder == actor) return 0;
  // An interception takes the pass where the move chooser meets it; with
  // none the reach is a plain slap.
  if (query->flags & BALL_REACH_CATCHES) {
    int32_t words[28];
    if (Ball_ChooseMoveTarget(actor, SRC::kInterceptMove, 0, words)) {
      std::memcpy(out, words, sizeof *out);
      return 1;
    }
  }
  // A shooter's ball goes up out of the pair's low hands: the block's.
  if (ball->holder && Ball_IsShootingCategory(Anim_GetStateCategory(ball->holder))) return 0;
  const float t = std::max(query->time, 0.0f);
  float at[4];
  if (const GAME_ACTOR* h = ball->holder; h && h->physics) {
    // A held or dribbled ball goes where its holder goes.
    for (int32_t i = 0; i < 3; ++i) at[i] = ball->position[i];
    at[0] += h->physics->velocity[0] * t;
    at[2] += h->physics->velocity[2] * t;
  } else {
    Ball_PredictState(ball, at, t);
  }
  const float* a = actor->physics->position;
  const float dx = at[0] - a[0], dz = at[2] - a[2];
  if (dx * dx + dz * dz > BALL_SLAP_REACH_SEARCH * BALL_SLAP_REACH_SEARCH || at[1] > BALL_SLAP_REACH_HEIGHT) return 0;
  const ANIM_CLIP* plain = Ball_ResolveRowClip(SRC::pair[0]);
  const ANIM_CLIP* mirrored = Ball_ResolveRowClip(SRC::pair[1]);
  if (!plain || !mirrored) return 0;
  *out = BALL_REACH_CHOICE{};
  out->animations[0] = plain;
  out->animations[1] = mirrored;
  out->heading = static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) & 0xffff;
  out->mirrored = SRC::MirrorFor(a, at, out->heading);
  out->move_flags = SRC::kReachHandBit;
  out->offset[0] = dx;
  out->offset[1] = at[1];
  out->offset[2] = dz;
  out->offset[3] = t;
  out->min_rate = BALL_STEAL_REACH_MIN_RATE;
  return 1;
}

int32_t Ball_UpdateSlapReach(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics || Anim_GetStateCategory(actor) != SRC::kSlapCategory) return 0;
  const float* target = actor->anim_state->target_record;
  const float* a = actor->physics->position;
  const float dx = target[0] - a[0], dz = target[2] - a[2];
  if (dx * dx + dz * dz > 1.0f) Anim_TurnTowardsAtRate(actor, static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) & 0xffff);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && ball->holder == actor) Ball_IsContactTimerPending(actor);
  return 0;
}
