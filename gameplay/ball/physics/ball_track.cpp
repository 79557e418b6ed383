/*
 * Keeps one keyframe track per ball record in a static table and works out where the ball is on it
 * at a given time. Ball_EvaluateTrack finds the segment, then takes the base pose, a key placed on
 * its actor or the arc between two keys. It is more than a query: on the last segment it can hand
 * the ball to a new actor, and it updates the actors the track remembers. Sampling a pose from an
 * animation stands apart and touches no track.
 */
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/physics/ball_track.h"

#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/clips/ball_points.h"
#include "gameplay/rules/state/rules_catch.h"

namespace ball_track_local {
BALL_TRACK tracks[BALL_TRACK_RECORDS] = {};
// Headings count 65536 units to a full turn, so 16384 is a quarter turn.
constexpr float kAngleToRadians = 6.2831853f / 65536.0f;

void Copy(float out[4], const float in[4]) {
  for (int32_t i = 0; i < 4; ++i) out[i] = in[i];
}

// A key's pose in the world: relative to its actor (turned by his heading,
// offset by his position) when it names one.
void Place(float out[4], const float local[4], const GAME_ACTOR* actor) {
  out[0] = local[0], out[1] = local[1], out[2] = local[2], out[3] = 1.0f;
  if (!actor || !actor->physics) return;
  const float a = static_cast<float>(Anim_GetActorFacing(actor)) * kAngleToRadians;
  const float c = std::cos(a), s = std::sin(a);
  // At heading 0 this only adds the offset. At 16384 a local (0, 0, 100) turns into (100, 0, 0)
  // first, so local z runs along the heading; the height is never turned.
  out[0] = local[0] * c + local[2] * s + actor->physics->position[0];
  out[1] = local[1] + actor->physics->position[1];
  out[2] = local[2] * c - local[0] * s + actor->physics->position[2];
}

void Normalise(float q[4]) {
  const float n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  // The negated comparison also sends a NaN length to the identity, as it does a zero one.
  if (!(n > 0.0f)) {
    q[0] = 1.0f, q[1] = q[2] = q[3] = 0.0f;
    return;
  }
  for (int32_t i = 0; i < 4; ++i) q[i] /= n;
}
}  // namespace ball_track_local

namespace BTRK = ball_track_local;

BALL_TRACK* Ball_GetTrack(int32_t ball_index) {
  return ball_index >= 0 && ball_index < BALL_TRACK_RECORDS ? &BTRK::tracks[ball_index] : nullptr;
}

// Clears the table in place, so pointers from Ball_GetTrack stay valid, but evaluation returns 0
// until in_use is set again.
void Ball_ResetTracks() {
  for (BALL_TRACK& t : BTRK::tracks) t = BALL_TRACK{};
}

void Ball_InterpolateTrackKeys(const BALL_TRACK_KEY* a, const BALL_TRACK_KEY* b, float out[4], int32_t straight,
                               float time) {
  if (!a || !b || !out) return;
  const float span = b->time - a->time;
  const float d = time - a->time;
  // Keys without a positive span give 1, which yields b's position and avoids a division by zero.
  // The fraction is not clamped, so a time outside the two keys extrapolates.
  const float u = span > 0.0f ? d / span : 1.0f;
  float local[4];
  local[0] = a->position[0] + (b->position[0] - a->position[0]) * u;
  local[2] = a->position[2] + (b->position[2] - a->position[2]) * u;
  if (straight || !(span > 0.0f)) {
    local[1] = a->position[1] + (b->position[1] - a->position[1]) * u;
  } else {
    const float g = BALL_TRACK_HALF_GRAVITY;
    // At d = span the two gravity terms cancel and y is exactly b's. Two keys at height 100 one
    // second apart give 100 + 231.648 - 115.824 = 215.824 halfway.
    local[1] = a->position[1] + ((b->position[1] - a->position[1]) / span + g * span) * d - g * d * d;
  }
  local[3] = 1.0f;
  BTRK::Place(out, local, a->actor);
}

int32_t Ball_EvaluateTrack(float out_orientation[4], int32_t ball_index, GAME_ACTOR* holder, GAME_BALL* ball,
                           float time, float out_position[4]) {
  BALL_TRACK* t = Ball_GetTrack(ball_index);
  if (!t || !t->in_use) return 0;
  (void)holder;
  // Relies on keys in ascending time order and stops at the first one strictly later. With keys at
  // 0, 0.5 and 1, time 0.5 gives i = 2, so a key's own time already belongs to the segment it
  // starts.
  int32_t i = 0;
  while (i < t->count && !(t->keys[i].time > time)) ++i;
  float p[4];
  GAME_ACTOR* attached = nullptr;
  if (t->count == 0 || i == 0) {
    BTRK::Copy(p, t->base_position);
    p[3] = 1.0f;
  } else if (i == t->count) {
    const BALL_TRACK_KEY& last = t->keys[t->count - 1];
    BTRK::Place(p, last.position, last.actor);
    attached = last.actor;
  } else {
    const BALL_TRACK_KEY& a = t->keys[i - 1];
    if (a.actor) {
      BTRK::Place(p, a.position, a.actor);
      attached = a.actor;
      // Runs on every evaluation inside the last segment; the track's current_actor makes the
      // repeats do nothing.
      if (ball && i == t->count - 1) Ball_AdvanceTrackKey(ball, a.actor, &a, t);
    } else {
      Ball_InterpolateTrackKeys(&a, &t->keys[i], p, (a.flags & BALL_TRACK_KEY_STRAIGHT) != 0, time);
    }
  }
  if (attached != t->evaluated_actor) {
    BTRK::Normalise(t->base_orientation);
    t->evaluated_actor = attached;
  }
  if (out_position) BTRK::Copy(out_position, p);
  if (out_orientation) BTRK::Copy(out_orientation, t->base_orientation);
  return 1;
}

void Ball_AdvanceTrackKey(GAME_BALL* ball, GAME_ACTOR* actor, const BALL_TRACK_KEY* key, BALL_TRACK* track) {
  if (!ball || !actor || !key || !track || track->current_actor == actor) return;
  // The old holder lets go before the new actor is given the ball, so it is never given while
  // still held.
  if (ball->holder) Ball_ReleaseFromHolder(ball, 7);
  ball->shooter = actor;
  if (actor->kind == ACTOR_KIND_PLAYER) {
    ball->last_toucher = actor;
    Rules_GiveBallToActor(ball, actor);
  } else {
    Ball_GiveToActorByKind(ball, actor);
  }
  track->current_actor = actor;
}

void Ball_SamplePoseFromAnimation(const ANIM_CLIP* animation, float out_position[4], float time,
                                  float out_orientation[4]) {
  float p[4] = {0.0f, 120.0f, 0.0f, 1.0f};
  float q[4] = {1.0f, 0.0f, 0.0f, 0.0f};
  int32_t channel = animation ? Anim_FindNamedChannel(animation, ANIM_BALL_CHANNEL) : -1;
  // The second channel is tried only when the first is absent; if both are, the defaults above
  // stand.
  if (animation && channel < 0) channel = Anim_FindNamedChannel(animation, ANIM_BALL_CHANNEL_B);
  if (channel >= 0) {
    ANIM_NAMED_KEY key{};
    Anim_SampleChannelTransform(animation, channel, time, &key);
    p[0] = key.joint.translation.x, p[1] = key.joint.translation.y, p[2] = key.joint.translation.z;
    q[0] = key.joint.rotation.w, q[1] = key.joint.rotation.x, q[2] = key.joint.rotation.y, q[3] = key.joint.rotation.z;
  }
  if (out_position) BTRK::Copy(out_position, p);
  if (out_orientation) BTRK::Copy(out_orientation, q);
}
