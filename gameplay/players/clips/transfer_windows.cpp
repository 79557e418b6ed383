#include "gameplay/players/clips/transfer_windows.h"

#include <cmath>
#include <limits>

#include "engine/math/matrix.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/players/clips/foot_events.h"
#include "gameplay/players/clips/pose_chains.h"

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


float Wrap(const ANIM_CLIP* clip, float t) {
  const float d = clip ? clip->duration : 0.0f;
  if (!(d > 0.0f)) return 0.0f;
  if (t >= 0.0f && t <= d) return t;
  const float w = std::fmod(t, d);
  return w < 0.0f ? w + d : w;
}

int32_t BlendAngle(int32_t a, int32_t b, float w) {
  const int32_t diff = static_cast<int16_t>(static_cast<uint16_t>((b - a) & 0xFFFF));
  return (a + Util_RoundToInt(static_cast<float>(diff) * w)) & 0xFFFF;
}

// The root displacement from a to c of the clip, blended with the second
// clip's from b to d.
void BlendedRootDelta(const ANIM_CLIP* clip, const ANIM_CLIP* second, float a, float c, float b, float d, float w,
                      float* dx, float* dz) {
  ANIM_ROOT_DELTA first = {};
  Player_RootDeltaAcrossLoop(clip, &first, a, c);
  *dx = first.dx;
  *dz = first.dz;
  if (!second) return;
  ANIM_ROOT_DELTA other = {};
  Player_RootDeltaAcrossLoop(second, &other, b, d);
  *dx += (other.dx - first.dx) * w;
  *dz += (other.dz - first.dz) * w;
}

// The hand transform at reference time r (the second clip at d + r - c),
// carried along the root motion to c and scaled.
void HandAtReference(const ANIM_CLIP* clip, const ANIM_CLIP* second, int32_t hand, float r, float c, float d,
                     float w, float s, PLAYER_BALL_TRANSFORM* out) {
  const float r2 = d + (r - c);
  Player_GetHandBallTransformAt(clip, hand, out, second, r, r2, w);
  float dx = 0.0f, dz = 0.0f;
  BlendedRootDelta(clip, second, r, c, r2, d, w, &dx, &dz);
  KZVECTOR4& p = out->transform.position;
  p.x = (p.x - dx) * s;
  p.y *= s;
  p.z = (p.z - dz) * s;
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

void Player_GetHandBallTransformAt(const ANIM_CLIP* clip, int32_t hand, PLAYER_BALL_TRANSFORM* out,
                                   const ANIM_CLIP* second, float t, float t2, float w) {
  out->hand = hand;
  if (!clip) {
    Player_GetHandBallTransform(&out->transform, nullptr, hand, 1.0f);
    return;
  }
  KZMATRIX joints[PLAYER_SKELETON_JOINTS];
  KZMATRIX root;
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 4; ++c) root.m[r][c] = r == c ? 1.0f : 0.0f;
  Player_SampleTurnedPose(clip, second, TWL::Wrap(clip, t), TWL::Wrap(second, t2), w, joints, &root, 0);
  Player_GetHandBallTransform(&out->transform, joints, hand, 1.0f);
}

void Player_GetBallTransferTransform(const BALL_TRANSFER_WINDOW* window, PLAYER_BALL_TRANSFORM* out,
                                     const ANIM_CLIP* clip, const ANIM_CLIP* second, float c, float d, float w,
                                     float s, float apex_height) {
  if (!clip) {
    Player_GetHandBallTransformAt(nullptr, 0, out, nullptr, 0.0f, 0.0f, 0.0f);
    return;
  }
  const BALL_TRANSFER_WINDOW& k = *window;
  const float wb = second ? w : 0.0f;
  int32_t heading = Anim_SampleRootAngle(clip, c);
  float root_height = Anim_SampleRootHeight(clip, c);
  if (second) {
    heading = TWL::BlendAngle(heading, Anim_SampleRootAngle(second, d), wb);
    root_height += (Anim_SampleRootHeight(second, d) - root_height) * wb;
  }
  const int32_t inside = c >= k.start_time && c <= k.end_time;
  if (!inside || !k.interpolate) {
    Player_GetHandBallTransformAt(clip, c > k.end_time ? k.end_hand : k.start_hand, out, second, c, d, wb);
    KZVECTOR4& p = out->transform.position;
    p.x *= s;
    p.y *= s;
    p.z *= s;
  } else {
    PLAYER_BALL_TRANSFORM a, b;
    TWL::HandAtReference(clip, second, k.start_hand, k.start_reference_time, c, d, wb, s, &a);
    TWL::HandAtReference(clip, second, k.end_hand, k.end_reference_time, c, d, wb, s, &b);
    // With a midpoint the time after it counts half, so the ball rises
    // faster than it comes down to the other hand.
    const float lead = k.use_mid ? std::fmax(k.mid_time - k.start_time, 0.0f) : 0.0f;
    auto span = [&](float t) {
      const float e = t - k.start_time;
      return k.use_mid && e > lead ? lead + 0.5f * (e - lead) : e;
    };
    const float total = span(k.end_time);
    const float f = total > 0.0f ? span(c) / total : 0.0f;
    KZVECTOR4& p = out->transform.position;
    const KZVECTOR4& p0 = a.transform.position;
    const KZVECTOR4& p1 = b.transform.position;
    if (k.use_mid && total > 0.0f) {
      const float fm = lead / total;
      const KZVECTOR4 apex = {p0.x + (p1.x - p0.x) * fm, apex_height, p0.z + (p1.z - p0.z) * fm, p1.w};
      const float e = span(c);
      // The two halves of the arc meet at the apex at the midpoint.
      if (e <= lead && lead > 0.0f)
        Player_BallisticPoint(&p, &p0, &apex, 0.0f, lead, e);
      else if (total > lead)
        Player_BallisticPoint(&p, &apex, &p1, lead, total, e);
      else
        p = apex;
    } else {
      p = {p0.x + (p1.x - p0.x) * f, p0.y + (p1.y - p0.y) * f, p0.z + (p1.z - p0.z) * f, p1.w};
    }
    Util_SlerpQuaternions(&out->transform.rotation, &a.transform.rotation, &b.transform.rotation, f);
  }
  out->transform.position.y -= s * root_height;
  Player_RotateTransformY(&out->transform, (-heading) & 0xFFFF);
  out->hand = c <= k.start_time ? k.start_hand : (c >= k.end_time ? k.end_hand : PLAYER_HAND_BETWEEN);
}

int32_t Player_GetBallTransferPhased(const BALL_TRANSFER_CLIPS* clips, PLAYER_BALL_TRANSFORM* out,
                                     const float times[2], float scale, int32_t hand_event) {
  if (!clips->clip) {
    Player_GetHandBallTransformAt(nullptr, 0, out, nullptr, 0.0f, 0.0f, 0.0f);
    return out->hand;
  }
  FootPhase phase = {};
  const ANIM_CLIP* second = clips->second;
  if (!second || !Player_MatchPhase(second, &phase, clips->clip, clips->weight, times[0], times[1], clips->ratio_d,
                                    clips->ratio_e))
    Player_GetFootPhaseAt(&phase, clips->clip, times[0], hand_event);
  const BALL_TRANSFER_WINDOW window = {phase.entryTime, phase.markTime,  phase.exitTime,  phase.entryTime,
                                       0,               phase.exitTime,  phase.entryFoot, phase.exitFoot,
                                       phase.hasStart,  phase.hasMark};
  Player_GetBallTransferTransform(&window, out, clips->clip, second, times[0], times[1], clips->weight, scale,
                                  clips->apex_height);
  return out->hand;
}

int32_t Player_GetBallTransferForPair(const BALL_TRANSFER_PAIR* pair, float time, float weight,
                                      PLAYER_BALL_TRANSFORM* out) {
  BALL_TRANSFER_CLIPS clips = pair->clips;
  clips.weight = weight;
  const float mapped = clips.ratio_d != 0.0f && clips.ratio_e != 0.0f ? time * clips.ratio_e / clips.ratio_d : time;
  const float times[2] = {time, mapped};
  return Player_GetBallTransferPhased(&clips, out, times, pair->scale, pair->hand_event);
}
