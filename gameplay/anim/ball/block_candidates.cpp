#include "gameplay/anim/ball/block_candidates.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/ball/block_choice.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/body/dunk_flight.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/players/court/player_queries.h"

namespace block_candidates {

constexpr float kGravityHalf = 463.296f;  // half of 926.592 cm/s^2
constexpr int32_t kTurnLimit = 9102;       // 50 degrees
constexpr float kBoardHalfWidth = 76.708f;
constexpr float kBoardBandInner = 33.0835f;
constexpr float kLatePenalty = 91.44f;

BLOCK_CANDIDATE_ROW g_shipped_rows[BLOCK_TABLE_ROWS] = {};
const BLOCK_TABLE kShipped = {g_shipped_rows, BLOCK_TABLE_ROWS};
const BLOCK_TABLE* g_table = &kShipped;
const BLOCK_CANDIDATE_SERVICES* g_services = nullptr;

int32_t Short16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }

int32_t HeadingTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}

// Offset (x, z) turned by the 16-bit angle.
void Turn(float x, float z, int32_t angle, float* ox, float* oz) {
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(angle, &s, &c);
  *ox = x * c + z * s;
  *oz = z * c - x * s;
}

int32_t DegreesToAngle(float degrees) {
  return static_cast<int32_t>(std::lround(static_cast<double>(degrees) * 65536.0 / 360.0));
}

float PlanarDistance(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}

// The cost by shot kind of a hand at point meeting target.
float ContactCost(int32_t shot_kind, const float point[4], const float target[4], const float basket[4]) {
  float k = PlanarDistance(point, target);
  if (shot_kind == 1 || shot_kind == 4) {
    k = std::fabs(target[1] - point[1]) + k * Anim_GetBlockDirectionFactor(point, target, basket);
  } else if (shot_kind == 2 || shot_kind == 3) {
    k += std::max(target[1] - point[1], 0.0f);
  }
  return k;
}

float RowVerticalAdjust(const BLOCK_CANDIDATE_ROW* row, float scale, float target_y, float contact_y,
                        int32_t rating) {
  const float m = row->vertical_range;
  const float low = std::min((1.0f - scale) * m, 0.0f);
  const float d = std::max(target_y - contact_y, 0.0f) - low;
  const float term = d * static_cast<float>(rating - 60) * 0.05f;
  float adjust = low + std::clamp(term, std::min(0.0f, d), std::max(0.0f, d));
  return std::clamp(adjust, -0.3f * m, 0.15f * m);
}

}  // namespace block_candidates

namespace BCD = block_candidates;

namespace block_candidates {
// The shipped rows: the default set's block jump and block lunge, hand A
// high in the plain form (hand B in the mirrored one, flag 0x4). Of each
// clip the first row is the unaimed block of a shot of kind 0 (0x80), the
// second the aimed one of the other kinds; the search takes the lunge for
// a shooter further off.
struct SHIPPED_ROW {
  uint32_t plain, mirrored, flags;
};
constexpr SHIPPED_ROW kShippedRows[] = {
    {ANIM_CLIP_BLOCK_JUMP, ANIM_CLIP_BLOCK_JUMP_M, 0x80u | BLOCK_ROW_HAND_B_MIRRORED},
    {ANIM_CLIP_BLOCK_JUMP, ANIM_CLIP_BLOCK_JUMP_M, BLOCK_ROW_HAND_B_MIRRORED},
    {ANIM_CLIP_BLOCK_LUNGE, ANIM_CLIP_BLOCK_LUNGE_M, 0x80u | BLOCK_ROW_HAND_B_MIRRORED},
    {ANIM_CLIP_BLOCK_LUNGE, ANIM_CLIP_BLOCK_LUNGE_M, BLOCK_ROW_HAND_B_MIRRORED},
};
constexpr float kSampleStep = 1.0f / 60.0f;

// The derived fields of a row from its plain clip: the contact is where the
// blocking hand of the plain form (hand A) stands highest, at scale 1
// from the root at its start facing.
void DeriveRow(BLOCK_CANDIDATE_ROW* row) {
  row->min_rating = 0;
  row->vertical_adjust = 0;
  row->vertical_range = 0.0f;
  row->window_start = 0.0f;
  row->group_id = -1;
  row->contact_time = 0.0f;
  std::memset(row->contact_offset, 0, sizeof row->contact_offset);
  const ANIM_CLIP* clip = Anim_GetBlockRowClip(row, 0);
  if (!clip) return;
  Anim_FindJointHighest(clip, ANIM_JOINT_HAND_A, kSampleStep, &row->contact_time, row->contact_offset);
}
}  // namespace block_candidates

int32_t Anim_SampleClipWorldPose(const ANIM_CLIP* clip, float t, KZMATRIX* world) {
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  Anim_SamplePose(clip, Anim_GetStandardJointMap(), t, ANIM_STANDARD_MASK, 0, pose);
  const ANIM_ROOT_SAMPLE r = Anim_SampleRoot(clip, t);
  ANIM_JOINT root{};
  Util_QuaternionFromAngleY(&root.rotation, r.heading);
  root.translation = {r.x, r.y, r.z, 1.0f};
  KZMATRIX root_matrix;
  Anim_PoseToMatrices(&root_matrix, &root, 1);
  Player_BuildWorldMatrices(world, pose, &root_matrix);
  return r.heading;
}

void Anim_FindJointHighest(const ANIM_CLIP* clip, int32_t joint, float step, float* time, float point[3]) {
  *time = 0.0f;
  float best = -FLT_MAX;
  const int32_t steps = static_cast<int32_t>(clip->duration / step);
  for (int32_t i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) * step;
    KZMATRIX world[PLAYER_SKELETON_JOINTS];
    Anim_SampleClipWorldPose(clip, t, world);
    const float* p = world[joint].m[3];
    if (!(p[1] > best)) continue;
    best = p[1];
    *time = t;
    std::memcpy(point, p, 3 * sizeof(float));
  }
}

void Anim_ResolveBlockTable() {
  for (int32_t i = 0; i < BLOCK_TABLE_ROWS; ++i) BCD::g_shipped_rows[i] = BLOCK_CANDIDATE_ROW{};
  for (size_t i = 0; i < sizeof BCD::kShippedRows / sizeof BCD::kShippedRows[0]; ++i) {
    BLOCK_CANDIDATE_ROW& row = BCD::g_shipped_rows[i];
    row.plain.name_hash = BCD::kShippedRows[i].plain;
    row.mirrored.name_hash = BCD::kShippedRows[i].mirrored;
    row.flags = BCD::kShippedRows[i].flags;
    Anim_ResolveNameHash(&row.plain);
    Anim_ResolveNameHash(&row.mirrored);
    BCD::DeriveRow(&row);
  }
}

void Anim_ForgetBlockTableClips() {
  for (BLOCK_CANDIDATE_ROW& row : BCD::g_shipped_rows) row.plain.animation = row.mirrored.animation = nullptr;
}

const BLOCK_TABLE* Anim_GetBlockTable() { return BCD::g_table; }
void Anim_SetBlockTable(const BLOCK_TABLE* table) { BCD::g_table = table ? table : &BCD::kShipped; }
const BLOCK_CANDIDATE_SERVICES* Anim_GetBlockCandidateServices() { return BCD::g_services; }
void Anim_SetBlockCandidateServices(const BLOCK_CANDIDATE_SERVICES* services) { BCD::g_services = services; }

const ANIM_CLIP* Anim_GetBlockRowClip(const BLOCK_CANDIDATE_ROW* row, int32_t mirrored) {
  if (!row) return nullptr;
  const ANIM_REF& ref = mirrored ? row->mirrored : row->plain;
  if (!Anim_IsNamedHash(ref.name_hash) || !ref.animation) return nullptr;
  if (row->flags & (BLOCK_ROW_MULTI_SLOT0 | BLOCK_ROW_MULTI_SLOT1)) {
    const auto* multi = reinterpret_cast<const ANIM_MULTI_CLIP*>(ref.animation.get());
    return Anim_GetMultiClipActorClip(multi, (row->flags & BLOCK_ROW_MULTI_SLOT0) ? 0 : 1);
  }
  return ref.animation.get();
}

uint32_t Anim_GetBlockRowFlags(const BLOCK_CANDIDATE_ROW* row, int32_t mirrored) {
  const uint32_t f = row->flags;
  if (!mirrored) return f;
  static constexpr uint32_t kPairs[4][2] = {{0x100u, 0x200u}, {0x4u, 0x8u}, {0x20000u, 0x40000u},
                                            {0x200000u, 0x400000u}};
  uint32_t out = f;
  for (const auto& p : kPairs) {
    out &= ~(p[0] | p[1]);
    if (f & p[0]) out |= p[1];
    if (f & p[1]) out |= p[0];
  }
  return out;
}

// ---------------------------------------------------------------- geometry

void Anim_GetBlockRowContactPoint(float out[4], const BLOCK_CANDIDATE_ROW* row, float scale, int32_t facing,
                                  float x, float z, int32_t mirrored) {
  const float ox = (mirrored ? -row->contact_offset[0] : row->contact_offset[0]) * scale;
  const float oz = row->contact_offset[2] * scale;
  float tx = 0.0f, tz = 0.0f;
  BCD::Turn(ox, oz, facing, &tx, &tz);
  out[0] = tx + x;
  out[1] = row->contact_offset[1] * scale;
  out[2] = tz + z;
  out[3] = 1.0f;
}

void Anim_OffsetToWorld(float out[4], const GAME_ACTOR* actor, float x, float z, int32_t facing) {
  const float s = actor ? actor->scale : 1.0f;
  float tx = 0.0f, tz = 0.0f;
  BCD::Turn(out[0] * s, out[2] * s, facing, &tx, &tz);
  out[0] = tx + x;
  out[1] *= s;
  out[2] = tz + z;
  out[3] = 1.0f;
}

float Anim_GetBlockDirectionFactor(const float point[4], const float target[4], const float basket[4]) {
  float ax = target[0] - point[0], az = target[2] - point[2];
  float bx = target[0] - basket[0], bz = target[2] - basket[2];
  const float la = std::sqrt(ax * ax + az * az), lb = std::sqrt(bx * bx + bz * bz);
  const float dot = (la > 0.0f && lb > 0.0f) ? (ax * bx + az * bz) / (la * lb) : 0.0f;
  return std::clamp(2.0f - dot, 1.0f, 3.0f);
}

void Anim_GetRimFrontPoint(const GAME_ACTOR* actor, float out[4]) {
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float* p = (actor && actor->physics) ? actor->physics->position : basket;
  const float dx = p[0] - basket[0], dz = p[2] - basket[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  out[0] = basket[0] + (len > 0.0f ? dx / len * 48.006f : 0.0f);
  out[1] = 304.8f;
  out[2] = basket[2] + (len > 0.0f ? dz / len * 48.006f : 0.0f);
  out[3] = 1.0f;
}

void Anim_GetRimTargetAfterRelease(const GAME_ACTOR* actor, float out[4], float* out_time) {
  float t = 0.0f;
  const ANIM_LAYER* layer = actor && actor->anim_player ? actor->anim_player->layer_a : nullptr;
  if (layer && layer->clip) {
    if (const ANIM_EVENT* ev = Anim_FindEvent(layer->clip, 31)) t = std::max(ev->time - layer->time, 0.0f);
  }
  if (out_time) *out_time = t;
  Anim_GetRimFrontPoint(actor, out);
}

void Anim_GetShooterReleasePoint(float out[4], const BLOCK_PARTICIPANT* participant, const GAME_ACTOR* actor) {
  (void)actor;
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float* from = participant->jumping ? participant->position : participant->predicted;
  const float dx = basket[0] - from[0], dz = basket[2] - from[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  out[0] = from[0] + (len > 0.0f ? dx / len * 30.48f : 0.0f);
  out[1] = participant->position_copy[1] + (participant->jumping ? 60.96f : 30.48f);
  out[2] = from[2] + (len > 0.0f ? dz / len * 30.48f : 0.0f);
  out[3] = 1.0f;
}

void Anim_PredictActorPosition(float dt, const GAME_ACTOR* actor, float out[4]) {
  const float* p = actor && actor->physics ? actor->physics->position : nullptr;
  out[0] = p ? p[0] : 0.0f;
  out[1] = p ? p[1] : 0.0f;
  out[2] = p ? p[2] : 0.0f;
  out[3] = 1.0f;
  const ANIM_LAYER* layer = actor && actor->anim_player ? actor->anim_player->layer_a : nullptr;
  if (!p || !layer || !layer->clip) return;
  const float end = std::min(layer->time + std::max(dt, 0.0f), layer->clip->duration);
  if (end <= layer->time) return;
  Anim_ApplyRootMotion(layer->clip, p, layer->time, end, actor->anim_player->heading, actor->scale, out, nullptr, 0);
  out[1] = p[1];
}

void Anim_PredictJointPosition(const BLOCK_PARTICIPANT* participant, int32_t joint, float dt, float out[4]) {
  const GAME_ACTOR* actor = participant->actor;
  const ANIM_LAYER* layer = actor && actor->anim_player ? actor->anim_player->layer_a : nullptr;
  if (!layer || !layer->clip || !actor->physics) {
    std::memcpy(out, participant->position, sizeof(float) * 4);
    return;
  }
  const float t = std::min(layer->time + std::max(dt, 0.0f), layer->clip->duration);
  Anim_GetJointPointInClip(joint, layer->clip, participant->scale, actor->physics->facing, t, participant->position,
                           out);
}

namespace block_candidates {
constexpr float kSlowSpeed = 45.72f;
constexpr float kEarlyBlend = 0.3f;

float PlanarSpeed(const float v[4]) { return std::sqrt(v[0] * v[0] + v[2] * v[2]); }
int32_t RootDriven(const ANIM_CLIP* clip) { return clip && (clip->word_b & ANIM_CLIP_ROOT_FACING) ? 1 : 0; }
}  // namespace block_candidates

void Anim_AddFlagIfSlow(const GAME_ACTOR* actor, uint32_t bit, uint32_t* word1, uint32_t* word2) {
  float speed = 0.0f;
  const ANIM_PLAYER* p = actor ? actor->anim_player : nullptr;
  const ANIM_LAYER* layer = p ? p->layer_a : nullptr;
  if (p && layer && (p->player_flags & ANIM_PLAYER_BLENDING) && p->blend_elapsed <= BCD::kEarlyBlend &&
      p->old_layer_a && p->old_layer_a->clip != layer->clip && actor->physics) {
    speed = BCD::PlanarSpeed(actor->physics->velocity);
  } else if (layer && BCD::RootDriven(layer->clip) && layer->time > 0.0f) {
    ANIM_ROOT_DELTA d{};
    Anim_SampleRootDelta(layer->clip, 0.0f, layer->time, &d);
    speed = std::sqrt(d.dx * d.dx + d.dz * d.dz) * actor->scale * std::fabs(layer->rate) / layer->time;
  }
  if (speed > BCD::kSlowSpeed) return;
  if (word1) *word1 |= bit;
  if (word2) *word2 |= bit;
}

int32_t Anim_GetShooterReleaseTime(float* out_time) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* a = ball ? ball->holder : nullptr;
  if (!a || a->kind != ACTOR_KIND_PLAYER || !a->anim_state || !a->physics || !a->anim_player) return 0;
  if (Anim_GetContactFlag(a->anim_state) || a->anim_state->desc == &ANIM_STATE_ACTION) return 0;
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float side = basket[2] < 0.0f ? -1.0f : 1.0f;
  const float* p = a->physics->position;
  if (std::fabs(p[0]) > 762.0f || p[2] * side < 0.0f || p[2] * side > 1432.56f) return 0;
  if (std::abs(BCD::Short16(a->physics->facing - Anim_GetRootMotionFacing(a))) > 10923) return 0;
  const ANIM_LAYER* layer = a->anim_player->layer_a;
  if (!layer || !BCD::RootDriven(layer->clip) || !(layer->rate > 0.0f)) return 0;
  const ANIM_EVENT* release = Anim_FindIdAfterTime(layer->clip, 40, layer->time);
  if (!release) return 0;
  const float t = (release->time - layer->time) / layer->rate;
  if (t < 0.1f) return 0;
  if (out_time) *out_time = t;
  return 1;
}

// ---------------------------------------------------------------- scoring

void Anim_PredictBlockTarget(const BLOCK_CANDIDATE_ROW* row, const BLOCK_CONTEXT* context,
                             const BLOCK_OPTIONS* options, float out_target[4], float* out_time, int32_t* out_late) {
  std::memcpy(out_target, context->target, sizeof(float) * 4);
  float t = context->target_time;
  int32_t late = 0;
  const int32_t kind = context->shot_kind;
  if (kind != 0) {
    const float slowest = row->contact_time / 0.9f;
    const float early = row->contact_time / 1.1f - t;
    if (early > 0.0f && kind != 3 && context->ballistic) {
      for (int i = 0; i < 3; ++i) out_target[i] = context->target[i] + context->target_velocity[i] * early;
      out_target[1] -= BCD::kGravityHalf * early * early;
      if (context->target_velocity[1] * early - BCD::kGravityHalf * early * early < 0.0f) late = 1;
      t += early;
    } else if (slowest < t && kind != 5 && context->shooter.actor) {
      t = slowest;
      Anim_PredictActorPosition(slowest, context->shooter.actor, out_target);
    }
  }
  if (options->weak && kind == 1) {
    std::memcpy(out_target, context->shooter.position_copy, sizeof(float) * 4);
    t = context->target_time;
  }
  *out_time = std::max(t - 0.1f, 0.0f);
  *out_late = late;
}

int32_t Anim_ScoreBlockCandidates(GAME_ACTOR* blocker, uint32_t mask, uint32_t value, int32_t no_rating_check,
                                  const BLOCK_CONTEXT* context, const BLOCK_OPTIONS* options, BLOCK_SELECTION* out) {
  (void)blocker;
  out->row = nullptr;
  const BLOCK_PARTICIPANT& bp = context->blocker;
  const BLOCK_PARTICIPANT& sp = context->shooter;
  const float s = bp.scale;
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float board_limit = 1310.64f - 4.0f * 11.811f * Ball_GetScale();

  const int32_t f = BCD::HeadingTo(bp.position, sp.position);
  const int32_t zh = BCD::HeadingTo(bp.position, sp.predicted);
  const int32_t h = BCD::HeadingTo(sp.position, basket);
  int32_t aim = f;
  if (!context->force_current && sp.jumping && std::abs(BCD::Short16(h - sp.jump_heading)) <= 0x6000) aim = zh;
  const int32_t e = bp.root_facing;

  const BLOCK_TABLE* table = Anim_GetBlockTable();
  float best = FLT_MAX;
  for (int32_t i = 0; table && i < table->count; ++i) {
    const BLOCK_CANDIDATE_ROW* row = &table->rows[i];
    if (!no_rating_check && options->block_rating < row->min_rating) continue;
    if ((row->flags & BLOCK_ROW_ELITE) && !options->elite) continue;
    float P[4];
    float T = 0.0f;
    int32_t late = 0;
    Anim_PredictBlockTarget(row, context, options, P, &T, &late);
    float r = T > 0.0f ? std::clamp(row->contact_time / T, 0.9f, 1.1f) : 1.0f;
    if (options->weak && context->shot_kind == 1) r = 0.9f;
    if (row->flags & BLOCK_ROW_AIM_CURRENT) r = 1.0f;
    const float t = row->contact_time / r;
    const int32_t board = (row->flags & BLOCK_ROW_BOARD) != 0;

    for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
      const uint32_t flags = Anim_GetBlockRowFlags(row, mirrored);
      if ((flags & mask) != value) continue;
      const ANIM_CLIP* clip = Anim_GetBlockRowClip(row, mirrored);
      if (!clip) continue;
      const int32_t w = Anim_SampleRootAngle(clip, 0.0f);
      const float sign = mirrored ? -1.0f : 1.0f;
      int32_t C = 0;
      float board_point[4] = {0, 0, 0, 1};
      if (board) {
        if (std::fabs(P[2]) < board_limit || std::fabs(P[0]) > BCD::kBoardHalfWidth) continue;
        const int32_t K = BCD::DegreesToAngle(sign * row->board_angles[0]);
        const float bx = sign * row->board_offset[0] * s, bz = row->board_offset[1] * s;
        float sk = 0.0f, ck = 1.0f;
        Util_AngleSinCos(K, &sk, &ck);
        float x = bx * ck - bz * sk;
        float z = -(bx * sk + bz * ck);
        if (basket[2] > 0.0f) z = -z;
        if (basket[2] < 0.0f) x = -x;
        board_point[0] = basket[0] + x;
        board_point[2] = basket[2] + z;
        if (std::fabs(board_point[2] - bp.position[2]) > 91.44f) continue;
        C = BCD::Short16(BCD::HeadingTo(board_point, basket) - BCD::DegreesToAngle(sign * row->board_angles[1]) - e);
        if (std::abs(C) > BCD::kTurnLimit || std::fabs(T - t) > 0.2f) continue;
      } else {
        if (flags & BLOCK_ROW_TIMED) {
          if (std::fabs(context->contact_time - t) > 0.2f) continue;
          C = 0;
        } else if (((flags & BLOCK_ROW_JUMP_TURN_ANY) && context->shot_kind != 0) || (flags & BLOCK_ROW_JUMP_TURN)) {
          C = (bp.jumping ? bp.jump_heading : bp.facing) - e;
        } else if (flags & BLOCK_ROW_AIM_CURRENT) {
          C = context->shot_kind != 0 ? f - e : 0;
        } else {
          C = context->shot_kind != 0 ? aim - e : 0;
        }
        const int32_t v = std::clamp(BCD::Short16(C + w), -BCD::kTurnLimit, BCD::kTurnLimit);
        C = BCD::Short16(v - w);
      }
      const int32_t a = BCD::Short16(e + C);
      float I[4];
      Anim_GetBlockRowContactPoint(I, row, s, a, bp.position[0], bp.position[2], mirrored);
      float adjust = 0.0f;
      if (row->vertical_adjust) {
        adjust = BCD::RowVerticalAdjust(row, s, P[1], I[1], options->block_rating);
        I[1] += adjust;
      }
      if (board && (std::fabs(I[0]) < 28.0035f || std::fabs(I[0]) > 91.948f)) continue;
      float k = BCD::ContactCost(context->shot_kind, I, P, basket);
      float start[4] = {0, 0, 0, 0};
      if (sp.actor && !board) {
        ANIM_ROOT_DELTA d{};
        Anim_SampleRootDelta(clip, 0.0f, std::min(clip->duration, T), &d);
        BCD::Turn(d.dx * s, d.dz * s, C + w + e, &start[0], &start[2]);
      }
      if (late) k += BCD::kLatePenalty;
      if (!(k < best)) continue;
      best = k;
      out->animation = clip;
      out->mirrored = mirrored;
      out->turn = C;
      out->row = row;
      out->time_to_contact = t;
      out->rate = r;
      std::memcpy(out->target, P, sizeof P);
      std::memcpy(out->contact, I, sizeof I);
      std::memcpy(out->start_displacement, start, sizeof start);
      out->planar_distance = BCD::PlanarDistance(I, P);
      out->height_difference = std::fabs(I[1] - P[1]);
      out->vertical_adjust = adjust;
      out->new_facing = a;
      out->cost = k;
      if (board) {
        const float ax = std::fabs(I[0]);
        out->contact_to_target[0] = ax < BCD::kBoardBandInner  ? BCD::kBoardBandInner - ax
                                    : ax > BCD::kBoardHalfWidth ? BCD::kBoardHalfWidth - ax
                                                                : 0.0f;
        const float dz = board_point[2] - bp.position[2];
        out->contact_to_target[1] = board_point[2] > 0.0f ? dz - 3.81f : dz + 3.81f;
      } else {
        out->contact_to_target[0] = P[0] - I[0];
        out->contact_to_target[1] = P[2] - I[2];
      }
    }
  }
  return out->row ? 1 : 0;
}

void Anim_FindBlockBlendPartner(BLOCK_SELECTION* selection, const BLOCK_CONTEXT* context, int32_t facing_offset,
                                float x, float z, int32_t shot_kind) {
  const BLOCK_CANDIDATE_ROW* chosen = selection->row;
  const BLOCK_TABLE* table = Anim_GetBlockTable();
  if (!chosen || !table || chosen->group_id < 0) return;
  (void)context;
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float* I = selection->contact;
  const float* target = selection->target;
  for (int32_t i = 0; i < table->count; ++i) {
    const BLOCK_CANDIDATE_ROW* row = &table->rows[i];
    if (row == chosen || row->group_id != chosen->group_id) continue;
    const ANIM_CLIP* clip = Anim_GetBlockRowClip(row, selection->mirrored);
    if (!clip) continue;
    float J[4];
    Anim_GetBlockRowContactPoint(J, row, context->blocker.scale, selection->new_facing + facing_offset, x, z,
                                 selection->mirrored);
    if (row->vertical_adjust) J[1] += selection->vertical_adjust;
    float d[3] = {J[0] - I[0], J[1] - I[1], J[2] - I[2]};
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (!(len > 0.0f)) continue;
    const float along = ((target[0] - I[0]) * d[0] + (target[1] - I[1]) * d[1] + (target[2] - I[2]) * d[2]) / len;
    const float u = std::clamp(along, 0.0f, len) / len;
    float blended[4];
    for (int k = 0; k < 3; ++k) blended[k] = u * J[k] + (1.0f - u) * I[k];
    blended[3] = 1.0f;
    const float cost = BCD::ContactCost(shot_kind, blended, target, basket);
    if (!(u > 0.0f) || !(cost < selection->cost)) continue;
    selection->blend_weight = u;
    selection->sibling = clip;
    selection->contact_to_target[0] = target[0] - blended[0];
    selection->contact_to_target[1] = target[2] - blended[2];
    std::memcpy(selection->contact, blended, sizeof blended);
    I = selection->contact;
    selection->planar_distance = BCD::PlanarDistance(blended, target);
    selection->height_difference = std::fabs(blended[1] - target[1]);
    selection->cost = cost;
  }
}

int32_t Anim_RematchBlockInGroup(const BLOCK_SELECTION* selection, const BLOCK_CONTEXT* context,
                                 const BLOCK_OPTIONS* options, BLOCK_SELECTION* out) {
  const BLOCK_CANDIDATE_ROW* chosen = selection->row;
  const BLOCK_TABLE* table = Anim_GetBlockTable();
  if (!chosen || !table || chosen->group_id < 0) return 0;
  const BLOCK_PARTICIPANT& bp = context->blocker;
  auto distance_to_target = [&](const BLOCK_CANDIDATE_ROW* row, float P[4], float* T, int32_t* late, float I[4]) {
    Anim_PredictBlockTarget(row, context, options, P, T, late);
    Anim_GetBlockRowContactPoint(I, row, bp.scale, selection->new_facing, bp.position[0], bp.position[2],
                                 selection->mirrored);
    const float dx = P[0] - I[0], dy = P[1] - I[1], dz = P[2] - I[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  };
  float P[4], I[4], T = 0.0f;
  int32_t late = 0;
  float best = distance_to_target(chosen, P, &T, &late, I);
  const BLOCK_CANDIDATE_ROW* found = nullptr;
  for (int32_t i = 0; i < table->count; ++i) {
    const BLOCK_CANDIDATE_ROW* row = &table->rows[i];
    if (row == chosen || row->group_id != chosen->group_id || !Anim_GetBlockRowClip(row, selection->mirrored)) continue;
    float rp[4], ri[4], rt = 0.0f;
    int32_t rl = 0;
    const float d = distance_to_target(row, rp, &rt, &rl, ri);
    if (d < best) {
      best = d;
      found = row;
    }
  }
  if (!found) return 0;
  Anim_PredictBlockTarget(found, context, options, P, &T, &late);
  Anim_GetBlockRowContactPoint(I, found, bp.scale, selection->new_facing, bp.position[0], bp.position[2],
                               selection->mirrored);
  *out = *selection;
  const ANIM_LAYER* layer = bp.actor && bp.actor->anim_player ? bp.actor->anim_player->layer_a : nullptr;
  out->row = found;
  out->animation = Anim_GetBlockRowClip(found, selection->mirrored);
  out->rate = layer ? layer->rate : selection->rate;
  out->time_to_contact = out->rate != 0.0f ? found->contact_time / out->rate : found->contact_time;
  out->blend_weight = 0.0f;
  out->sibling = nullptr;
  out->vertical_adjust = 0.0f;
  std::memcpy(out->target, P, sizeof P);
  std::memcpy(out->contact, I, sizeof I);
  out->contact_to_target[0] = P[0] - I[0];
  out->contact_to_target[1] = P[2] - I[2];
  out->planar_distance = BCD::PlanarDistance(I, P);
  out->height_difference = std::fabs(I[1] - P[1]);
  out->cost = best;
  return 1;
}

// ---------------------------------------------------------------- participants

namespace block_candidates {

// Sectors of 45 degrees counted from the facing in the positive direction.
constexpr int32_t kSectorCodes[8] = {2, 1, 1, 0, 0, 3, 3, 2};

int32_t SectorOf(const float from[4], int32_t facing, const float to[4]) {
  const uint16_t rel = static_cast<uint16_t>(HeadingTo(from, to) - facing);
  return kSectorCodes[rel >> 13];
}

}  // namespace block_candidates

void Anim_FillBlockParticipant(GAME_ACTOR* actor, BLOCK_PARTICIPANT* out, const float ball_position[4]) {
  *out = BLOCK_PARTICIPANT{};
  out->scale = 1.0f;
  if (!actor || !actor->physics) {
    float basket[4];
    Actor_GetAttackBasketPoint(basket);
    static constexpr float kOrigin[4] = {0, 0, 0, 1};
    const float* b = ball_position ? ball_position : kOrigin;
    std::memcpy(out->position, b, sizeof out->position);
    std::memcpy(out->position_copy, b, sizeof out->position_copy);
    std::memcpy(out->predicted, b, sizeof out->predicted);
    out->root_facing = out->facing = out->move_heading = BCD::HeadingTo(b, basket);
    out->sector = 2;
    return;
  }
  out->actor = actor;
  out->facing = Anim_GetActorFacing(actor);
  out->root_facing = actor->anim_player ? actor->anim_player->heading : out->facing;
  std::memcpy(out->position, actor->physics->position, sizeof out->position);
  std::memcpy(out->position_copy, actor->physics->position, sizeof out->position_copy);
  out->position_copy[1] = Player_GetHeight(actor);
  std::memcpy(out->predicted, out->position, sizeof out->predicted);
  out->scale = actor->scale;
  out->jump_heading = out->facing;
  const BLOCK_CANDIDATE_SERVICES* sv = Anim_GetBlockCandidateServices();
  if (sv && sv->jump_state) sv->jump_state(actor, &out->jump_height, &out->jump_heading);
  // A jump counts from 304.8 cm, or from 152.4 in a landing (category 3,
  // its first 0.5 s after, or after category 77).
  float limit = 304.8f;
  const ANIM_STATE* st = actor->anim_state;
  const int32_t cat = Anim_GetStateCategory(actor);
  const int32_t prev = st && st->prev_desc ? static_cast<int32_t>(st->prev_desc->id >> 24) : -1;
  if (cat == 3 || (prev == 3 && st->time_in_state < 0.5f) || prev == 77) limit = 152.4f;
  out->jumping = out->jump_height >= limit && std::abs(BCD::Short16(out->jump_heading - out->facing)) <= 8192;
  out->move_heading = out->facing;
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  if (layer && layer->clip) {
    if (const ANIM_EVENT* ev = Anim_FindEvent(layer->clip, 40)) {
      out->has_contact_event = 1;
      out->contact_event_time = std::max(ev->time - layer->time, 0.0f);
    }
  }
}

int32_t Anim_GetParticipantSector(const BLOCK_PARTICIPANT* participant, const BLOCK_PARTICIPANT* other, float dt) {
  float p[4];
  std::memcpy(p, participant->position, sizeof p);
  if (participant->speed > 0.0f && dt > 0.0f) {
    float sn = 0.0f, cs = 1.0f;
    Util_AngleSinCos(participant->move_heading, &sn, &cs);
    p[0] += sn * participant->speed * dt;
    p[2] += cs * participant->speed * dt;
  }
  return BCD::SectorOf(p, participant->facing, other->position);
}

void Anim_PredictParticipant(BLOCK_PARTICIPANT* participant, const BLOCK_PARTICIPANT* other, float dt,
                             int32_t flag) {
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  GAME_ACTOR* actor = participant->actor;
  if (flag && dt > 0.0f) {
    Anim_PredictActorPosition(dt, actor, participant->predicted);
    if (!actor) std::memcpy(participant->predicted, participant->position, sizeof participant->predicted);
    const float d = BCD::PlanarDistance(participant->predicted, participant->position);
    participant->speed = d / dt;
    participant->move_heading = participant->speed > 0.0f ? BCD::HeadingTo(participant->position, participant->predicted)
                                                          : participant->facing;
    const uint32_t pf = actor && actor->anim_player ? actor->anim_player->clip_word : 0u;
    participant->moving = (pf & 0x380u) || participant->speed > 304.8f;
  } else {
    float sn = 0.0f, cs = 1.0f;
    Util_AngleSinCos(participant->move_heading, &sn, &cs);
    const float step = participant->speed * std::max(dt, 0.0f);
    participant->predicted[0] = std::clamp(participant->position[0] + sn * step, -762.0f + 152.0f, 762.0f - 152.0f);
    participant->predicted[1] = participant->position[1];
    participant->predicted[2] =
        std::clamp(participant->position[2] + cs * step, -1432.56f + 152.0f, 1432.56f - 152.0f);
    participant->predicted[3] = 1.0f;
  }
  // The head the block reaches for, a little toward the basket.
  Anim_PredictJointPosition(participant, 15, dt, participant->head);
  {
    const float hx = basket[0] - participant->head[0], hz = basket[2] - participant->head[2];
    const float len = std::sqrt(hx * hx + hz * hz);
    if (len > 0.0f) {
      participant->head[0] += hx / len * 22.86f;
      participant->head[2] += hz / len * 22.86f;
    }
  }
  int32_t facing = participant->facing;
  if (participant->moving &&
      std::abs(BCD::Short16(participant->move_heading - BCD::HeadingTo(participant->position, basket))) <= 8192) {
    facing = participant->move_heading;
  }
  participant->sector = BCD::SectorOf(participant->predicted, facing, other->position);
}

GAME_ACTOR* Anim_GetBlockShooter(const GAME_BALL* ball) {
  if (!ball) return nullptr;
  if (ball->holder && ball->holder->kind == ACTOR_KIND_PLAYER) return ball->holder;
  if (GAME_ACTOR* handler = Actor_GetBallHandler()) return handler;
  if (ball->state == 7 && ball->last_holder) {
    const int32_t cat = Anim_GetStateCategory(ball->last_holder);
    if (cat == 10 || cat == 11) return ball->last_holder;
  }
  return nullptr;
}

void Anim_GetBlockTargetByKind(float out[4], GAME_ACTOR* actor, int32_t kind, float dt) {
  const BLOCK_CANDIDATE_SERVICES* sv = Anim_GetBlockCandidateServices();
  if (kind == 0 || kind == 5) {
    std::memcpy(out, actor->physics->position, sizeof(float) * 4);
    out[1] = 213.36f;
    return;
  }
  if (kind == 3) {
    Anim_GetRimTargetAfterRelease(actor, out, nullptr);
    return;
  }
  if (sv && sv->shot_target && sv->shot_target(actor, out)) return;
  if (kind == 1) {
    Anim_PredictActorPosition(0.0f, actor, out);
    return;
  }
  Anim_PredictActorPosition(dt, actor, out);
}

int32_t Anim_AdjustBlockContactAlongSwing(int32_t shot_kind, const BLOCK_SELECTION* selection,
                                          const BLOCK_PARTICIPANT* blocker, uint32_t flags, float out[4]) {
  const BLOCK_CANDIDATE_ROW* row = selection->row;
  if (!row || (flags & 0x614080u) || selection->sibling || shot_kind == 0 || shot_kind == 5) return 0;
  const float* target = selection->target;
  const float* contact = selection->contact;
  const float dx = target[0] - contact[0], dy = target[1] - contact[1], dz = target[2] - contact[2];
  if (dx * dx + dy * dy + dz * dz > 60.96f * 60.96f) return 0;
  // The swing runs between the contact offset turned 20 degrees either way.
  float a[4], b[4];
  Anim_GetBlockRowContactPoint(a, row, blocker->scale, selection->new_facing - 3641, blocker->position[0],
                               blocker->position[2], selection->mirrored);
  Anim_GetBlockRowContactPoint(b, row, blocker->scale, selection->new_facing + 3641, blocker->position[0],
                               blocker->position[2], selection->mirrored);
  a[1] = b[1] = contact[1];
  const float sx = b[0] - a[0], sz = b[2] - a[2];
  const float len2 = sx * sx + sz * sz;
  if (!(len2 > 0.0f)) return 0;
  const float u = std::clamp(((target[0] - a[0]) * sx + (target[2] - a[2]) * sz) / len2, 0.0f, 1.0f);
  const float p[4] = {a[0] + sx * u, contact[1], a[2] + sz * u, 1.0f};
  if (!(BCD::PlanarDistance(p, target) < selection->planar_distance)) return 0;
  std::memcpy(out, p, sizeof p);
  return 1;
}

// ---------------------------------------------------------------- hand reach

float Anim_GetBlockHandWeight(const BLOCK_CANDIDATE_ROW* row, float c, float rate, float duration) {
  if (!row || !(rate > 0.0f)) return 0.0f;
  const float k = row->contact_time / rate;
  const float h = duration / rate * 0.15f;
  if (!(h > 0.0f)) return 0.0f;
  // Rising, the hand is held fully out from 0.8 of the ramp on; after the
  // contact it falls back over the same window.
  if (c < k) {
    const float w = std::clamp((c - (k - h)) / h, 0.0f, 1.0f);
    return w >= 0.8f ? 1.0f : w;
  }
  return std::clamp(1.0f - (c - k) / h, 0.0f, 1.0f);
}

int32_t Anim_UpdateBlockHandReach(GAME_ACTOR* blocker) {
  if (!blocker || !blocker->anim_state || !blocker->anim_player || !blocker->anim_player->layer_a) return 0;
  ANIM_BLOCK_WORDS* words = Anim_BlockWords(blocker->anim_state);
  const BLOCK_SELECTION* selection = &words->selection;
  const BLOCK_CANDIDATE_ROW* row = selection->row;
  if (!row) return 0;
  const ANIM_LAYER* layer = blocker->anim_player->layer_a;
  const int32_t hand = ((row->flags & 0x4u) && selection->mirrored) || ((row->flags & 0x8u) && !selection->mirrored)
                           ? 1
                           : 0;
  const float duration = layer->clip ? layer->clip->duration : 0.0f;
  float weight = Anim_GetBlockHandWeight(row, layer->time, layer->rate, duration);
  if (blocker->anim_state->flag_word2 & 0x40u) weight = 0.0f;
  if (!(weight > 0.0f)) return 0;
  const BLOCK_CANDIDATE_SERVICES* services = Anim_GetBlockCandidateServices();
  if (!services || !services->write_reach) return 0;
  services->write_reach(blocker, hand, words->record.target, weight, weight >= 1.0f ? 3 : 2, words->reach_point);
  return 1;
}
