/*
 * Answers placement questions about a clip by sampling it at a time instead of playing it, and
 * replays the events an actor would skip by entering a clip part-way. The foot and joint queries
 * share SampleMatrices, and nothing is cached, so each query samples the pose again. A sampled
 * position is in the root frame of its own time; queries that span time add the root travel from
 * Anim_SampleRootDelta. The int32_t queries clear their output vector first and return 0 on input
 * they cannot serve. The one piece of actor state written here directly is the flag bit cleared in
 * Player_RunEventsBeforeBy.
 */
#include "gameplay/players/clips/clip_points.h"

#include <cmath>
#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/players/events/event_handlers.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/scripts/script_records.h"

namespace clip_points_local {

constexpr int32_t kRightHandJoint = 14;
constexpr int32_t kLeftHandJoint = 20;
constexpr KZVECTOR4 kRightHandBall = {0.8f, -15.8f, 3.7f, 1.0f};
constexpr KZVECTOR4 kLeftHandBall = {-0.8f, -15.8f, 3.7f, 1.0f};
constexpr uint32_t kShotQueueWindow = 1u << 4;
constexpr int32_t kPhaseMatch = 57;
// Compared with a squared length, so a script velocity below about 1.2e-7 feet per second counts
// as zero.
constexpr float kMinFlightSpeedSq = 1.4210855e-14f;

bool IsBallHandPlant(int32_t id) { return id >= 23 && id <= 25; }
bool IsEntryMark(int32_t id) { return id == 27 || id == 46 || id == 47 || id == 159 || id == 160; }

// The entry words hold floats as raw bits; the memcpy reads those bits back unchanged, where a
// cast would convert the integer value.
float EntryFloat(const ANIM_MULTI_ACTOR_ENTRY& e, int32_t i) {
  float v;
  std::memcpy(&v, &e.words[i], sizeof v);
  return v;
}

void TableRun(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  // Event 57's own operation belongs to the state that plays the clip; the
  // state descriptors carry no event operation, so it is skipped.
  if (event->id == kPhaseMatch) return;
  const ANIM_EVENT_KIND* kind = Anim_GetEventKind(event->id);
  if (kind && kind->handler) kind->handler(event, clip, actor);
}

// The clip's local pose at t as the 21 joint matrices. The player
// skeleton's bind data comes with the pose-chain sampler, which this
// becomes.
void SampleMatrices(const ANIM_CLIP* clip, float t, KZMATRIX out[PLAYER_CLIP_JOINTS]) {
  // Sized for a whole pose, not for the 21 joints used: the mask has bits 0 to 22 set, so it names
  // two joints more than become matrices.
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  Anim_SamplePose(clip, Anim_GetIdentityJointMap(), t, PLAYER_CLIP_JOINT_MASK, 0, pose);
  Anim_PoseToMatrices(out, pose, PLAYER_CLIP_JOINTS);
}

}  // namespace clip_points_local

namespace CPL = clip_points_local;

int32_t Player_GetClipFootPoint(const ANIM_CLIP* clip, int32_t k, float t, KZVECTOR4* out) {
  *out = {0.0f, 0.0f, 0.0f, 0.0f};
  if (!clip || k < 0 || k >= PLAYER_FOOT_POINTS) return 0;
  KZMATRIX m[PLAYER_CLIP_JOINTS];
  CPL::SampleMatrices(clip, t, m);
  const PLAYER_FOOT_POINT& f = Player_GetFootPoints()[k];
  const KZVECTOR4 offset = {f.offset[0], f.offset[1], f.offset[2], 1.0f};
  Util_TransformPoint(&m[f.joint], &offset, out);
  // The offset goes in with w 1 as a point; the result is returned with w 0 like the other clip
  // positions.
  out->w = 0.0f;
  return 1;
}

int32_t Player_GetClipFootPoints(const ANIM_CLIP* clip, KZVECTOR4 out[4], float t) {
  int32_t ok = 1;
  // The &= does not stop at a failure, so all four outputs are written even when the result is
  // already 0.
  for (int32_t k = 0; k < PLAYER_FOOT_POINTS; ++k) ok &= Player_GetClipFootPoint(clip, k, t, &out[k]);
  return ok;
}

int32_t Player_GetClipJointPoint(const ANIM_CLIP* clip, int32_t j, float t, KZVECTOR4* out) {
  *out = {0.0f, 0.0f, 0.0f, 0.0f};
  if (!clip || j < 0 || j >= PLAYER_CLIP_JOINTS) return 0;
  KZMATRIX m[PLAYER_CLIP_JOINTS];
  CPL::SampleMatrices(clip, t, m);
  *out = {m[j].m[3][0], m[j].m[3][1], m[j].m[3][2], 0.0f};
  return 1;
}

int32_t Player_GetClipJointPointFrom(const ANIM_CLIP* clip, int32_t j, float a, float b, KZVECTOR4* out) {
  if (!Player_GetClipJointPoint(clip, j, b, out)) return 0;
  ANIM_ROOT_DELTA delta;
  Anim_SampleRootDelta(clip, a, b, &delta);
  // The turn has to come before the displacement: the point is relative to the root at b, while dx
  // and dz are already measured in the frame at a. Adding first would turn the travel as well.
  // Height is left as sampled.
  Util_RotateVecByAngle16(out, out, delta.heading);
  out->x += delta.dx;
  out->z += delta.dz;
  out->w = 0.0f;
  return 1;
}

int32_t Player_GetClipJointPointFromStart(const ANIM_CLIP* clip, int32_t j, float b, KZVECTOR4* out) {
  return Player_GetClipJointPointFrom(clip, j, 0.0f, b, out);
}

void Player_GetHandBallTransform(PLAYER_HAND_TRANSFORM* out, const KZMATRIX* joints, int32_t h, float s) {
  // Written before the check, so an unknown hand code or null matrices still leave a usable
  // identity transform.
  out->position = {0.0f, 0.0f, 0.0f, 1.0f};
  out->rotation = {1.0f, 0.0f, 0.0f, 0.0f};
  if (!joints || (h != PLAYER_HAND_RIGHT && h != PLAYER_HAND_LEFT && h != PLAYER_HAND_BOTH)) return;
  // A model without a scale holds the ball at the unscaled offset.
  const float inv = s != 0.0f ? 1.0f / s : 1.0f;
  // The offset is divided by the model scale because the joint matrix applies that scale again. At
  // scale 2 the 15.8 goes in as 7.9 and comes out as 15.8, so the ball keeps its distance from the
  // hand.
  auto hand = [&](int32_t joint, const KZVECTOR4& offset, PLAYER_HAND_TRANSFORM* t) {
    const KZVECTOR4 p = {offset.x * inv, offset.y * inv, offset.z * inv, 1.0f};
    Util_TransformPoint(&joints[joint], &p, &t->position);
    Util_QuaternionFromMatrix(&t->rotation, &joints[joint]);
  };
  if (h == PLAYER_HAND_RIGHT) return hand(CPL::kRightHandJoint, CPL::kRightHandBall, out);
  if (h == PLAYER_HAND_LEFT) return hand(CPL::kLeftHandJoint, CPL::kLeftHandBall, out);
  // With both hands the ball sits midway between the two single-hand positions, with the rotation
  // halfway between the two hands.
  PLAYER_HAND_TRANSFORM right, left;
  hand(CPL::kRightHandJoint, CPL::kRightHandBall, &right);
  hand(CPL::kLeftHandJoint, CPL::kLeftHandBall, &left);
  out->position = {(right.position.x + left.position.x) * 0.5f, (right.position.y + left.position.y) * 0.5f,
                   (right.position.z + left.position.z) * 0.5f, (right.position.w + left.position.w) * 0.5f};
  Util_SlerpQuaternions(&out->rotation, &right.rotation, &left.rotation, 0.5f);
}

void Player_RotateTransformY(PLAYER_HAND_TRANSFORM* transform, int32_t a) {
  // The position swings about the frame's origin, not about the ball, so both parts must turn by
  // the same angle to stay consistent.
  Util_RotateVecByAngle16(&transform->position, &transform->position, a);
  Util_RotateQuaternionY(&transform->rotation, a);
}

void Player_RunShotInfoEvents(const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  for (const ANIM_EVENT* e = Anim_GetEventList(clip); e; e = Anim_NextEvent(e)) {
    const ANIM_EVENT_KIND* kind = Anim_GetEventKind(e->id);
    // Matches on the handler, not on an event id, so each kind routed to that handler is run and a
    // kind moved to another handler drops out.
    if (kind && kind->handler == &Player_EventAudioShotInfo) kind->handler(e, clip, actor);
  }
}

int32_t Player_GetJumpVelocity(const GAME_ACTOR* actor, KZVECTOR4* out, float g, float* elapsed, float* duration) {
  *out = {0.0f, 0.0f, 0.0f, 0.0f};
  if (!actor) return 0;
  // A named script's flight, when one carries the player, is the velocity.
  if (const NAMED_SCRIPT_RECORD* r = actor->kind == ACTOR_KIND_PLAYER ? Player_GetScriptRecord(actor) : nullptr) {
    const float* v = r->velocity;
    if (r->flight_duration > 0.0f && v[0] * v[0] + v[1] * v[1] + v[2] * v[2] >= CPL::kMinFlightSpeedSq) {
      *out = {v[0], v[1], v[2], v[3]};
      if (elapsed) *elapsed = r->flight_time;
      if (duration) *duration = r->flight_duration;
      return 1;
    }
  }
  // From here on a failure returns with elapsed and duration unwritten; only the velocity has been
  // cleared.
  if (!actor->anim_player) return 0;
  const ANIM_LAYER& layer = *actor->anim_player->layer_a;
  const ANIM_CLIP* clip = layer.clip;
  if (!Anim_FindEvent(clip, PLAYER_TAKE_OFF_EVENT) || !Anim_FindEvent(clip, PLAYER_LANDING_EVENT)) return 0;
  const float t0 = Anim_GetEventTime(clip, PLAYER_TAKE_OFF_EVENT);
  const float t1 = Anim_GetEventTime(clip, PLAYER_LANDING_EVENT);
  const float length = t1 - t0;
  // Before take-off the elapsed time is held at 0, which gives the take-off velocity. There is no
  // upper limit, so after the landing event the fall keeps getting faster.
  const float e = std::fmax(layer.time - t0, 0.0f);
  ANIM_ROOT_DELTA d;
  Anim_SampleRootDelta(clip, t0, t1, &d);
  // Guards the divisions below; written as a negated test so that a NaN span is refused too.
  if (!(d.dt > 0.0f)) return 0;
  KZVECTOR4 v = {d.dx / d.dt / PLAYER_CM_PER_FOOT, 0.0f, d.dz / d.dt / PLAYER_CM_PER_FOOT, 0.0f};
  Util_RotateVecByAngle16(&v, &v, actor->anim_player->heading);
  // The vertical speed is zero halfway through the jump, so g must be negative for the jump to
  // rise first. With g -32 and a length of 0.5 s it is 8 at take-off, 0 at 0.25 s and -8 at
  // landing.
  v.y = g * (e - length * 0.5f);
  *out = v;
  if (elapsed) *elapsed = e;
  if (duration) *duration = length;
  return 1;
}

int32_t Player_GetPartOffset(const ANIM_MULTI_CLIP* parts, int32_t k, float t, KZVECTOR4* out, int32_t* heading) {
  *out = {0.0f, 0.0f, 0.0f, 0.0f};
  *heading = 0;
  if (!parts || k < 0 || static_cast<uint32_t>(k) >= parts->actor_count) return 0;
  const ANIM_MULTI_ACTOR_ENTRY* entries = Anim_MultiClipEntries(parts);
  const ANIM_MULTI_ACTOR_ENTRY& part = entries[k];
  const ANIM_CLIP* base = entries[0].clip.get();
  const ANIM_CLIP* clip = part.clip.get();
  if (!base || !clip) return 0;
  // Neither part is sampled past its end, so both root deltas cover the same span.
  t = std::fmin(t, std::fmin(base->duration, clip->duration));
  const int32_t relative_heading = static_cast<int32_t>(part.words[2]);
  ANIM_ROOT_DELTA own, first;
  Anim_SampleRootDelta(clip, 0.0f, t, &own);
  Anim_SampleRootDelta(base, 0.0f, t, &first);
  // The part's travel is in its own start frame, so it is turned by the relative heading before
  // part 0's travel is subtracted. With a stored x of 100, a turned travel of 30 and part 0 having
  // moved 50, the offset is 80. The axes stay those of part 0 at time 0.
  KZVECTOR4 moved = {own.dx, 0.0f, own.dz, 0.0f};
  Util_RotateVecByAngle16(&moved, &moved, relative_heading);
  *out = {CPL::EntryFloat(part, 0) + moved.x - first.dx, 0.0f, CPL::EntryFloat(part, 1) + moved.z - first.dz, 0.0f};
  *heading = relative_heading + own.heading;
  return 1;
}

void Player_RunEventsBeforeBy(GAME_ACTOR* actor, const ANIM_CLIP* clip, float t, ANIM_EVENT_HANDLER run) {
  // Cleared before the null checks, so the bit goes even when there is no clip or no callback.
  if (actor && actor->anim_state) actor->anim_state->flag_word2 &= ~CPL::kShotQueueWindow;
  if (!clip || !run) return;
  bool hand_ran = false;
  const ANIM_EVENT* e = Anim_GetEventList(clip);
  // Stops at the first event at or after t, which relies on the list being in time order. The
  // cursor is kept, and the second loop goes on from there.
  for (; e && e->time < t; e = Anim_NextEvent(e)) {
    if (CPL::IsBallHandPlant(e->id)) {
      run(e, clip, actor);
      hand_ran = true;
    } else if (CPL::IsEntryMark(e->id) || e->id == CPL::kPhaseMatch) {
      run(e, clip, actor);
    }
  }
  if (hand_ran) return;
  // The entry still needs a ball hand, so the next plant is run early. With plants at 0.2 and 0.6
  // and an entry at 0.1, the one at 0.2 runs now. Marks passed on the way are not run.
  for (; e; e = Anim_NextEvent(e)) {
    if (CPL::IsBallHandPlant(e->id)) {
      run(e, clip, actor);
      return;
    }
  }
}

void Player_RunEventsBefore(GAME_ACTOR* actor, const ANIM_CLIP* clip, float t) {
  Player_RunEventsBeforeBy(actor, clip, t, &CPL::TableRun);
}
