#include "gameplay/ball/hand_records.h"

#include <cmath>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/math/angle.h"
#include "engine/memory/main_heap.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/ball_game_order.h"
#include "gameplay/ball/game_ball.h"

namespace hand_records_local {
constexpr uint32_t kFileHash = "hand_records.cpp"_kzhash;
constexpr float kHalfGravity = -463.296f;  // cm/s², half of gravity

BALL_HAND_RECORD statics[BALL_STATIC_RECORDS] = {};
BALL_HAND_RECORD* heap_block = nullptr;
int32_t record_count = 0;
int32_t mode = 0;
const char* error = "";

// The court turn of the actor: x' = x cos + z sin, z' = z cos - x sin.
void Turn(float p[4], int32_t angle) {
  float s = 0.0f, c = 0.0f;
  Util_AngleSinCos(angle, &s, &c);
  const float x = p[0], z = p[2];
  p[0] = x * c + z * s;
  p[2] = z * c - x * s;
}

// q := (cos a/2, 0, sin a/2, 0) q: the same turn about y.
void TurnQuaternion(float q[4], int32_t angle) {
  float s = 0.0f, c = 0.0f;
  Util_AngleSinCos(angle / 2, &s, &c);
  const float w = q[0], x = q[1], y = q[2], z = q[3];
  q[0] = c * w - s * y;
  q[1] = c * x + s * z;
  q[2] = c * y + s * w;
  q[3] = c * z - s * x;
}

const float* PositionOf(const GAME_ACTOR* actor) { return actor && actor->physics ? actor->physics->position : nullptr; }
}  // namespace hand_records_local

namespace HRL = hand_records_local;

void Ball_SetUpHandRecords(int32_t front_end) {
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (HRL::heap_block && heap) heap->Free(HRL::heap_block, HRL::kFileHash, __LINE__);
  HRL::heap_block = nullptr;
  HRL::error = "";
  const int32_t count = Ball_GetBallCount();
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
  const float s = front_end ? 1.0f : Ball_GetBallScale();
  for (int32_t i = 0; i < HRL::record_count; ++i) {
    BALL_HAND_RECORD* r = Ball_GetHandRecord(i);
    std::memset(r, 0, sizeof *r);
    const float b[4] = {-0.8f * s, -15.8f * s, 3.7f * s, 1.0f}, a[4] = {0.8f * s, -15.8f * s, 3.7f * s, 1.0f};
    std::memcpy(r->offset_b, b, sizeof b);
    std::memcpy(r->offset_a, a, sizeof a);
  }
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
  if (ball_index < 0 || ball_index >= HRL::record_count) return nullptr;
  return ball_index < BALL_STATIC_RECORDS ? &HRL::statics[ball_index]
                                          : &HRL::heap_block[ball_index - BALL_STATIC_RECORDS];
}

void Ball_LocalToWorld(float point[4], float quaternion[4], const GAME_ACTOR* actor) {
  if (!point || !actor) return;
  const int32_t heading = Anim_GetActorFacing(actor);
  HRL::Turn(point, heading);
  point[3] = 0.0f;
  if (const float* p = HRL::PositionOf(actor))
    for (int32_t i = 0; i < 4; ++i) point[i] += p[i];
  if (quaternion) HRL::TurnQuaternion(quaternion, heading);
}

void Ball_WorldToLocal(const GAME_ACTOR* actor, float quaternion[4], float point[4]) {
  if (!point || !actor) return;
  const int32_t heading = Anim_GetActorFacing(actor);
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
    const float u = (time - a->time) / span, e = time - a->time;
    for (int32_t i = 0; i < 3; ++i) out[i] = (1.0f - u) * a->position[i] + u * b->position[i];
    if (!skip_height)
      out[1] = ((b->position[1] - a->position[1]) / span - span * HRL::kHalfGravity + e * HRL::kHalfGravity) * e +
               a->position[1];
  }
  out[3] = 1.0f;
  if (!a->owner_frame && a->owner) Ball_LocalToWorld(out, nullptr, a->owner);
  out[3] = 1.0f;
}

void Ball_SetBallHands(GAME_ACTOR* actor, int32_t mode) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  switch (mode) {
    case 1: s->flag_word1 = (s->flag_word1 & ~0x187u) | 2u; break;
    case 2: s->flag_word1 = (s->flag_word1 & ~0x187u) | 1u; break;
    case 3: s->flag_word1 = (s->flag_word1 & ~0x184u) | 3u; break;
    default: break;
  }
}
