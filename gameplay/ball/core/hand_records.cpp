/*
 * Works out where a held ball sits: at an offset in the frame of one hand joint, or midway between
 * both hands, with the matching orientation. The joints come either from sampling a clip, in the
 * model frame, or from the actor's current pose matrices, and Combine turns both kinds of input
 * into a result. The per-ball records hold the offsets and must be set up after the ball count is
 * settled, because Ball_SetUpHandRecords sizes them from it. Further helpers move points between
 * an actor's frame and the court and interpolate path samples.
 */
#include "gameplay/ball/core/hand_records.h"

#include <cmath>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/memory/main_heap.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/clips/pose_chains.h"

namespace hand_records_local {
constexpr uint32_t kFileHash = "hand_records.cpp"_kzhash;
constexpr float kHalfGravity = -463.296f;  // cm/s², half of gravity

BALL_HAND_RECORD statics[BALL_STATIC_RECORDS] = {};
BALL_HAND_RECORD* heap_block = nullptr;
// How many records Ball_GetHandRecord may hand out; it goes above the static limit only while the
// heap block exists.
int32_t record_count = 0;
int32_t mode = 0;
const char* error = "";

// The court turn of the actor: x' = x cos + z sin, z' = z cos - x sin.
void Turn(float p[4], int32_t angle) {
  float s = 0.0f, c = 0.0f;
  Util_AngleSinCos(angle, &s, &c);
  // Both old values are read first because each result needs both. A quarter turn takes (0, 0,
  // 100) to (100, 0, 0).
  const float x = p[0], z = p[2];
  p[0] = x * c + z * s;
  p[2] = z * c - x * s;
}

// q := (cos a/2, 0, sin a/2, 0) q: the same turn about y.
void TurnQuaternion(float q[4], int32_t angle) {
  float s = 0.0f, c = 0.0f;
  // A quaternion takes half the angle: a quarter turn applied to the identity gives about (0.707,
  // 0, 0.707, 0), w first.
  Util_AngleSinCos(angle / 2, &s, &c);
  const float w = q[0], x = q[1], y = q[2], z = q[3];
  q[0] = c * w - s * y;
  q[1] = c * x + s * z;
  q[2] = c * y + s * w;
  q[3] = c * z - s * x;
}

const float* PositionOf(const GAME_ACTOR* actor) { return actor && actor->physics ? actor->physics->position : nullptr; }

BALL_ANIM_RESOURCE resources[BALL_ANIM_RESOURCES] = {};

// The offset (its x, y, z divided by d, w 1) in the frame of the row-vector
// matrix m.
void Place(const float offset[4], float d, const float m[4][4], float out[4]) {
  // Dividing by the actor's scale cancels a scale carried by the matrix: an offset of -15.01 at
  // scale 1.05 becomes about -14.30, and the matrix brings it back to -15.01. The translation row
  // is not divided.
  const float o[3] = {offset[0] / d, offset[1] / d, offset[2] / d};
  for (int32_t i = 0; i < 3; ++i) out[i] = o[0] * m[0][i] + o[1] * m[1][i] + o[2] * m[2][i] + m[3][i];
  out[3] = 1.0f;
}

void Clear(float p[4], float q[4]) {
  p[0] = p[1] = p[2] = 0.0f, p[3] = 1.0f;
  q[0] = 1.0f, q[1] = q[2] = q[3] = 0.0f;
}

// The hand joints' matrices and chain rotations of one pose, combined by
// the kind.
int32_t Combine(const BALL_HAND_RECORD* r, const float m14[4][4], const float m20[4][4], const KZQUATERNION& q14,
                const KZQUATERNION& q20, float divide, int32_t kind, float p[4], float q[4]) {
  // Kind 2 means hand A, 3 means both hands, and every other value means hand B.
  KZQUATERNION o = kind == 2 ? q14 : q20;
  if (kind == 3) {
    float a[4], b[4];
    Place(r->offset_a, divide, m14, a);
    Place(r->offset_b, divide, m20, b);
    // Hand points at (10, 100, 30) and (30, 110, 30) put the ball at (20, 105, 30), with the
    // orientation halfway between the two.
    for (int32_t i = 0; i < 3; ++i) p[i] = 0.5f * (a[i] + b[i]);
    p[3] = 1.0f;
    Util_SlerpQuaternions(&o, &q14, &q20, 0.5f);
  } else if (kind == 2) {
    Place(r->offset_a, divide, m14, p);
  } else {
    Place(r->offset_b, divide, m20, p);
  }
  q[0] = o.w, q[1] = o.x, q[2] = o.y, q[3] = o.z;
  return 1;
}

// Clip a at time a, clip b blended in by the weight when given, in the
// model frame.
int32_t Evaluate(const BALL_HAND_RECORD* r, const ANIM_CLIP* a, float ta, const ANIM_CLIP* b, float tb, float w,
                 int32_t kind, float p[4], float q[4]) {
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  Anim_SamplePose(a, Anim_GetStandardJointMap(), ta, PLAYER_SKELETON_MASK, 0, pose);
  // Without a second clip, its time and the weight go unread.
  if (b) {
    ANIM_JOINT second[ANIM_POSE_JOINTS];
    Anim_SamplePose(b, Anim_GetStandardJointMap(), tb, PLAYER_SKELETON_MASK, 0, second);
    Anim_BlendPoseMasked(pose, second, PLAYER_SKELETON_MASK, 0, Anim_GetIdentityJointMap(), w, pose);
  }
  // An identity root leaves the actor's position, heading and scale out of the result, so a caller
  // that wants a court point has to add them. For the same reason the divisor passed to Combine is
  // 1.
  KZMATRIX root{}, world[PLAYER_SKELETON_JOINTS];
  for (int32_t i = 0; i < 4; ++i) root.m[i][i] = 1.0f;
  Player_BuildWorldMatrices(world, pose, &root);
  KZQUATERNION q14, q20;
  Player_GetJointWorldRotationIn(pose, ANIM_JOINT_HAND_A, &q14);
  Player_GetJointWorldRotationIn(pose, ANIM_JOINT_HAND_B, &q20);
  return Combine(r, world[ANIM_JOINT_HAND_A].m, world[ANIM_JOINT_HAND_B].m, q14, q20, 1.0f, kind, p, q);
}

const ANIM_CLIP* CurrentClip(const GAME_ACTOR* actor) {
  const ANIM_PLAYER* p = actor ? actor->anim_player : nullptr;
  // A null at any link ends in a null clip, for which Ball_GetHandTransformBlend returns 0.
  return p && p->layer_a ? p->layer_a->clip : nullptr;
}
}  // namespace hand_records_local

namespace HRL = hand_records_local;

void Ball_SetUpHandRecords(int32_t front_end) {
  // An earlier block goes first, or its pointer would be lost when a new one is stored.
  Ball_FreeHandRecordBlock();
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  HRL::error = "";
  const int32_t count = Ball_GetBallCount();
  // Starts at the static limit and rises only once the block is there. With 12 balls and a failed
  // allocation, records 0 to 9 work and 10 and 11 come back null.
  HRL::record_count = count < BALL_STATIC_RECORDS ? count : BALL_STATIC_RECORDS;
  if (count > BALL_STATIC_RECORDS) {
    const uint32_t bytes = static_cast<uint32_t>((count - BALL_STATIC_RECORDS) * sizeof(BALL_HAND_RECORD));
    void* block = heap ? heap->Alloc(bytes, alignof(BALL_HAND_RECORD), 0, HRL::kFileHash, __LINE__) : nullptr;
    if (block) {
      HRL::heap_block = static_cast<BALL_HAND_RECORD*>(block);
      HRL::record_count = count;
    } else {
      HRL::error = "ball hand records: no heap block for the balls past the tenth";
    }
  }
  // In a game the offsets shrink with the ball, the -15.8 component becoming -15.01 at scale 0.95;
  // the front end keeps them at full size.
  const float s = front_end ? 1.0f : Ball_GetScale();
  for (int32_t i = 0; i < HRL::record_count; ++i) {
    BALL_HAND_RECORD* r = Ball_GetHandRecord(i);
    std::memset(r, 0, sizeof *r);
    // The two hands' offsets mirror each other in x and agree in y and z.
    const float b[4] = {-0.8f * s, -15.8f * s, 3.7f * s, 1.0f}, a[4] = {0.8f * s, -15.8f * s, 3.7f * s, 1.0f};
    std::memcpy(r->offset_b, b, sizeof b);
    std::memcpy(r->offset_a, a, sizeof a);
  }
  Ball_ResolveAnimResources();
}

void Ball_SetUpHandRecordsForGame() {
  HRL::mode = 0;
  Ball_SetUpHandRecords(0);
}

void Ball_SetUpHandRecordsForScene() {
  HRL::mode = 1;
  Ball_SetUpHandRecords(1);
}

int32_t Ball_GetHandRecordMode() { return HRL::mode; }
const char* Ball_GetHandRecordError() { return HRL::error; }

BALL_HAND_RECORD* Ball_GetHandRecord(int32_t ball_index) {
  // Checking against record_count also keeps a null heap_block from being indexed.
  if (ball_index < 0 || ball_index >= HRL::record_count) return nullptr;
  return ball_index < BALL_STATIC_RECORDS ? &HRL::statics[ball_index]
                                          : &HRL::heap_block[ball_index - BALL_STATIC_RECORDS];
}

void Ball_TurnQuaternionBy(float quaternion[4], int32_t heading) {
  if (quaternion) HRL::TurnQuaternion(quaternion, heading);
}

void Ball_LocalToWorld(float point[4], float quaternion[4], const GAME_ACTOR* actor) {
  if (!point || !actor) return;
  const int32_t heading = Anim_GetActorFacing(actor);
  // The turn is about the actor's own origin, so it comes before the translation; the other order
  // would swing the point around the court's origin.
  HRL::Turn(point, heading);
  // Zeroed because the loop adds all four components, which leaves the position's own w; without a
  // physics record w stays 0.
  point[3] = 0.0f;
  if (const float* p = HRL::PositionOf(actor))
    for (int32_t i = 0; i < 4; ++i) point[i] += p[i];
  if (quaternion) HRL::TurnQuaternion(quaternion, heading);
}

void Ball_WorldToLocal(const GAME_ACTOR* actor, float quaternion[4], float point[4]) {
  if (!point || !actor) return;
  const int32_t heading = Anim_GetActorFacing(actor);
  // Undoes Ball_LocalToWorld in reverse order: subtract the position first, then turn by the
  // negative heading.
  if (const float* p = HRL::PositionOf(actor))
    for (int32_t i = 0; i < 4; ++i) point[i] -= p[i];
  HRL::Turn(point, -heading);
  if (quaternion) HRL::TurnQuaternion(quaternion, -heading);
}

void Ball_InterpolateSamples(const BALL_PATH_SAMPLE* a, const BALL_PATH_SAMPLE* b, float time, float out[4],
                             int32_t skip_height) {
  if (!a || !b || !out) return;
  const float span = b->time - a->time;
  if (span == 0.0f) {
    // No time between the samples to divide by: the earlier one holds.
    std::memcpy(out, a->position, 4 * sizeof(float));
  } else {
    // u is not clamped, so a time outside the two samples extrapolates.
    const float u = (time - a->time) / span, e = time - a->time;
    for (int32_t i = 0; i < 3; ++i) out[i] = (1.0f - u) * a->position[i] + u * b->position[i];
    // Height follows a free-fall arc through both samples. With both at 200 cm and 0.5 s apart,
    // the middle (e = 0.25) adds (0 + 231.648 - 115.824) x 0.25 = 28.956, giving 228.956 cm. With
    // skip_height set, the straight-line height stays.
    if (!skip_height)
      out[1] = ((b->position[1] - a->position[1]) / span - span * HRL::kHalfGravity + e * HRL::kHalfGravity) * e +
               a->position[1];
  }
  out[3] = 1.0f;
  // With owner_frame set, the point is returned as interpolated, without the owner's position and
  // facing.
  if (!a->owner_frame && a->owner) Ball_LocalToWorld(out, nullptr, a->owner);
  // Ball_LocalToWorld overwrites w, so it is set again.
  out[3] = 1.0f;
}

void Ball_SetBallHands(GAME_ACTOR* actor, int32_t mode) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  // Bits 0 and 1 name the hands that Player_GetBallHandPosition reads back: mode 1 stores 2 (hand
  // A), mode 2 stores 1 (hand B) and mode 3 stores 3 (both). Bits 2, 7 and 8 are cleared at the
  // same time.
  switch (mode) {
    case 1: s->flag_word1 = (s->flag_word1 & ~0x187u) | 2u; break;
    case 2: s->flag_word1 = (s->flag_word1 & ~0x187u) | 1u; break;
    case 3: s->flag_word1 = (s->flag_word1 & ~0x184u) | 3u; break;
    default: break;
  }
}

int32_t Ball_GetHandTransformBlend(const GAME_ACTOR* actor, int32_t ball_index, const ANIM_CLIP* a, float time_a,
                                   const ANIM_CLIP* b, float time_b, float blend, int32_t kind, float out_position[4],
                                   float out_orientation[4]) {
  if (!out_position || !out_orientation) return 0;
  // The outputs are reset before the remaining checks, so a 0 result still leaves the origin and
  // the identity orientation in them.
  HRL::Clear(out_position, out_orientation);
  const BALL_HAND_RECORD* r = Ball_GetHandRecord(ball_index);
  // The actor only has to exist; his position, heading and scale do not enter the result.
  if (!r || !actor || !a) return 0;
  return HRL::Evaluate(r, a, time_a, b, time_b, blend, kind, out_position, out_orientation);
}

int32_t Ball_SampleHandPose(const ANIM_CLIP* animation, int32_t ball_index, float time, int32_t kind,
                            float out_position[4], float out_orientation[4]) {
  if (!out_position || !out_orientation) return 0;
  HRL::Clear(out_position, out_orientation);
  const BALL_HAND_RECORD* r = Ball_GetHandRecord(ball_index);
  if (!r || !animation) return 0;
  return HRL::Evaluate(r, animation, time, nullptr, 0.0f, 0.0f, kind, out_position, out_orientation);
}

int32_t Ball_GetHandTransform(const GAME_ACTOR* actor, int32_t ball_index, float time, int32_t kind,
                              float out_position[4], float out_orientation[4]) {
  // The time goes to the sampler as clip time, unlike in Player_GetBallHandPosition, which takes
  // gameplay time.
  return Ball_GetHandTransformBlend(actor, ball_index, HRL::CurrentClip(actor), time, nullptr, 0.0f, 0.0f, kind,
                                    out_position, out_orientation);
}

int32_t Player_GetBallHandPosition(const GAME_ACTOR* actor, float out_point[4], float time) {
  if (!actor || !out_point || !actor->anim_state || !actor->anim_player || !actor->anim_player->layer_a) return 0;
  const ANIM_LAYER* layer = actor->anim_player->layer_a;
  if (!layer->clip) return 0;
  // Converts gameplay time to clip time: at layer time 0.4 and rate 1.5, a moment 0.2 s ahead is
  // 0.4 + 0.3 = 0.7.
  const float at = layer->time + (time - GameTimer_GetRootSeconds()) * layer->rate;
  // The time is not wrapped: a moment before the clip's start or past its end returns 0 and leaves
  // out_point untouched.
  if (at < 0.0f || at > layer->clip->duration) return 0;
  const uint32_t hands = actor->anim_state->flag_word1 & 3u;
  const int32_t kind = hands == 3u ? 3 : hands == 2u ? 2 : 0;
  float p[4], q[4];
  if (!Ball_GetHandTransformBlend(actor, 0, layer->clip, at, nullptr, 0.0f, 0.0f, kind, p, q)) return 0;
  // The sampled pose does not include the actor's scale, so it is applied here, before the turn
  // and the translation.
  for (int32_t i = 0; i < 3; ++i) p[i] *= actor->scale;
  p[3] = 0.0f;
  Ball_LocalToWorld(p, nullptr, actor);
  p[3] = 1.0f;
  std::memcpy(out_point, p, sizeof p);
  return 1;
}

int32_t Ball_GetHandTransformFromPose(int32_t ball_index, float out_position[4], float out_orientation[4],
                                      const GAME_ACTOR* actor, float time, int32_t kind) {
  if (!out_position || !out_orientation) return 0;
  HRL::Clear(out_position, out_orientation);
  const BALL_HAND_RECORD* r = Ball_GetHandRecord(ball_index);
  if (!r) return 0;
  // Without an actor, the record's owner stands in and his current clip is sampled at the given
  // time; the path below reads the present pose and ignores the time.
  if (!actor) return Ball_GetHandTransform(r->owner, ball_index, time, kind, out_position, out_orientation);
  if (!actor->pose) return 0;
  KZQUATERNION q14{1.0f, 0.0f, 0.0f, 0.0f}, q20 = q14;
  if (const ANIM_PLAYER* p = actor->anim_player; p && p->pose) {
    Player_GetJointWorldRotation(p->pose, ANIM_JOINT_HAND_A, &q14);
    Player_GetJointWorldRotation(p->pose, ANIM_JOINT_HAND_B, &q20);
  }
  // A zero scale would divide the offsets by zero, so it counts as 1.
  const float divide = actor->scale != 0.0f ? actor->scale : 1.0f;
  HRL::Combine(r, actor->pose[ANIM_JOINT_HAND_A].m, actor->pose[ANIM_JOINT_HAND_B].m, q14, q20, divide, kind,
               out_position, out_orientation);
  // Only the orientation is given the heading here; the position comes straight from the actor's
  // pose matrices.
  HRL::TurnQuaternion(out_orientation, Anim_GetActorFacing(actor));
  return 1;
}

void Ball_ResolveAnimResources() {
  for (BALL_ANIM_RESOURCE& e : HRL::resources) {
    if (!Anim_IsNamedHash(e.name_hash)) {
      e.resource = nullptr;
      continue;
    }
    // Typed: the gameplay group, then any group, never another name's clip.
    const void* found = e.flag ? static_cast<const void*>(
                                     Anim_FindMultiActorAnim(e.name_hash, ANIM_PACKAGE_GROUP_HASH, 1))
                               : static_cast<const void*>(
                                     Anim_FindSingleActorAnim(e.name_hash, ANIM_PACKAGE_GROUP_HASH, 1));
    // A failed lookup leaves the entry's earlier resource and slot as they were, whereas an
    // unnamed hash nulls the resource above.
    if (found) {
      e.resource = found;
      e.slot = 0;
    }
  }
}

// Callers get the table itself, so a changed name hash takes effect only at the next
// Ball_ResolveAnimResources.
BALL_ANIM_RESOURCE* Ball_GetAnimResources() { return HRL::resources; }

void Ball_FreeHandRecordBlock() {
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (HRL::heap_block && heap) heap->Free(HRL::heap_block, HRL::kFileHash, __LINE__);
  HRL::heap_block = nullptr;
  // The count drops with the block, so after 12 balls Ball_GetHandRecord(11) returns null instead
  // of reaching into freed memory.
  if (HRL::record_count > BALL_STATIC_RECORDS) HRL::record_count = BALL_STATIC_RECORDS;
}
