#include "gameplay/players/transfer_windows.h"

#include <cmath>
#include <limits>

#include "engine/math/matrix.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_clip.h"
#include "gameplay/anim/anim_pose.h"
#include "gameplay/anim/anim_state.h"

namespace transfer_windows_local {
constexpr uint32_t kPoseMask = 0x7FFFFFu;
constexpr int32_t kPoseJoints = 21;
// The tracked feet: the leading foot's joint A against joint B.
constexpr int32_t kJointA = 8;
constexpr int32_t kJointB = 4;

// Forward (z) offsets of both tracked joints in the clip's root frame.
void SampleFeet(const ANIM_CLIP* clip, float t, float* a, float* b) {
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  for (ANIM_JOINT& j : pose) j = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
  Anim_SamplePose(clip, Anim_GetIdentityJointMap(), t, kPoseMask, 0u, pose);
  KZMATRIX m[kPoseJoints];
  Anim_PoseToMatrices(m, pose, kPoseJoints);
  *a = m[kJointA].m[3][2];
  *b = m[kJointB].m[3][2];
}

float PhaseValue(const ANIM_CLIP* clip, float t, float inverse_limit) {
  float at = t;
  if (at + PLAYER_STRIDE_SPAN > clip->duration) at = clip->duration - PLAYER_STRIDE_SPAN;
  float a0, b0, a1, b1;
  SampleFeet(clip, at, &a0, &b0);
  SampleFeet(clip, at + PLAYER_STRIDE_SPAN, &a1, &b1);
  float lead = a0 - b0;
  const float r = (b1 - b0) - lead;
  float base, sign;
  if (lead > 0.0f) {
    base = r > 0.0f ? 0.0f : 0.5f;
    sign = r > 0.0f ? 1.0f : -1.0f;
  } else {
    lead = -lead;
    base = r > 0.0f ? 1.0f : 0.5f;
    sign = r > 0.0f ? -1.0f : 1.0f;
  }
  return base + sign * 0.25f * std::fmin(lead * inverse_limit, 1.0f);
}

bool IsEnd(float entry) { return entry == PLAYER_PHASE_TABLE_END; }

float Cross(const float u[4], const float v[4], const float axis[4]) {
  const float cx = u[1] * v[2] - u[2] * v[1];
  const float cy = u[2] * v[0] - u[0] * v[2];
  const float cz = u[0] * v[1] - u[1] * v[0];
  return cx * axis[0] + cy * axis[1] + cz * axis[2];
}

void FailSector(float weights[4], int32_t pair[2]) {
  weights[0] = 1.0f;
  weights[1] = weights[2] = weights[3] = 0.0f;
  if (pair) pair[0] = pair[1] = 0;
}
}  // namespace transfer_windows_local

namespace TWL = transfer_windows_local;

float Player_GetStridePhase(const ANIM_CLIP* clip, const uint8_t* stride, float t) {
  if (!clip) return 0.0f;
  const float limit = stride && *stride ? static_cast<float>(*stride) : PLAYER_STRIDE_DEFAULT_LIMIT;
  return TWL::PhaseValue(clip, t, 1.0f / limit);
}

void Player_BuildStridePhaseTable(const ANIM_CLIP* clip, float* out, int32_t count, float step) {
  if (!out) return;
  for (int32_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) * step;
    out[i] = clip && t <= clip->duration ? TWL::PhaseValue(clip, t, 0.00952381f) : PLAYER_PHASE_TABLE_END;
  }
}

float Player_GetActorStridePhase(const GAME_ACTOR* actor) {
  const ANIM_CLIP* clip = actor && actor->anim_player ? actor->anim_player->layer_a->clip : nullptr;
  if (!clip) return 0.0f;
  const float t = actor->anim_player->layer_a->time;
  if ((clip->word_b & ANIM_CLIP_LOOPS) && clip->duration > 0.0f) {
    const float cycle = clip->duration / static_cast<float>(Anim_ClipCycleCount(clip));
    float phase = t / cycle;
    phase -= std::floor(phase);
    if (clip->word_b & ANIM_CLIP_MIRRORED) {
      phase += 0.5f;
      phase -= std::floor(phase);
    }
    return phase;
  }
  return Player_GetStridePhase(clip, nullptr, t);
}

float Player_FindPhaseTime(const GAME_ACTOR* actor, const float* table, int32_t count, float step, float horizon) {
  if (!table) return 0.0f;
  const float current = Player_GetActorStridePhase(actor);
  float best_time = 0.0f;
  float best = std::numeric_limits<float>::max();
  for (int32_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) * step;
    if (t > horizon || TWL::IsEnd(table[i])) break;
    const float d = std::fabs(table[i] - current);
    if (d < best) {
      best = d;
      best_time = t;
    }
  }
  return best_time;
}

float Player_GetPhaseDistance(const GAME_ACTOR* actor, const float* table, int32_t count, float step, float time) {
  const float inf = std::numeric_limits<float>::infinity();
  if (!table || count <= 0 || !(step > 0.0f) || !(time >= 0.0f)) return inf;
  const float at = time / step;
  const float whole = std::floor(at);
  if (whole >= static_cast<float>(count)) return inf;
  const int32_t i = static_cast<int32_t>(whole);
  const float u = at - whole;
  if (TWL::IsEnd(table[i])) return inf;
  float phase = table[i];
  if (u > 0.0f) {
    if (i + 1 >= count || TWL::IsEnd(table[i + 1])) return inf;
    phase += (table[i + 1] - phase) * u;
  }
  return std::fabs(phase - Player_GetActorStridePhase(actor));
}

int32_t Player_ValidateDirectionFan(DIRECTION_FAN* fan) {
  if (!fan || fan->count <= 0 || !fan->directions) return 0;
  for (int32_t i = 0; i < fan->count; ++i) {
    float* d = fan->directions[i];
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (length == 0.0f) return 0;
    if (length < 0.99999f || length > 1.00001f)
      for (int32_t k = 0; k < 3; ++k) d[k] /= length;
  }
  for (int32_t i = 0; i + 1 < fan->count; ++i)
    if (!(TWL::Cross(fan->directions[i], fan->directions[i + 1], fan->reference) > 0.0f)) return 0;
  return 1;
}

int32_t Player_FindFanSector(DIRECTION_FAN* fan, const float direction[4], float weights[4], int32_t pair[2]) {
  if (!weights) return 0;
  if (!direction || !Player_ValidateDirectionFan(fan)) {
    TWL::FailSector(weights, pair);
    return 0;
  }
  for (int32_t i = 0; i + 1 < fan->count; ++i) {
    const float* u = fan->directions[i];
    const float* v = fan->directions[i + 1];
    const float a = TWL::Cross(direction, v, fan->reference);
    const float b = TWL::Cross(u, direction, fan->reference);
    if (a < 0.0f || b < 0.0f || a + b <= 0.0f) continue;
    weights[0] = a / (a + b);
    weights[1] = b / (a + b);
    weights[2] = weights[3] = 0.0f;
    if (pair) {
      pair[0] = i;
      pair[1] = i + 1;
    }
    return 1;
  }
  TWL::FailSector(weights, pair);
  return 0;
}
