#include "gameplay/reactions/crowd_catch.h"

#include <cfloat>
#include <cmath>

#include "engine/math/random.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/ball/core/game_ball.h"

namespace crowd_catch_local {
GAMETYPE_CROWD_CATCH_SERVICES services{};
CROWD_CATCH_POSE poses[CROWD_CATCH_POSES] = {};
CROWD_CATCH_CANDIDATE list[CROWD_CATCH_CANDIDATES] = {};
constexpr float kHalfGravity = CROWD_CATCH_GRAVITY * 0.5f;
constexpr float kPath = 274.32f;
constexpr float kBelow = 304.8f;
constexpr float kAbove = 365.76f;
constexpr float kCatchEvent = 164;

struct FLIGHT {
  float p[3], v[3];
  float At(int32_t axis, float t) const {
    return p[axis] + v[axis] * t - (axis == 1 ? kHalfGravity * t * t : 0.0f);
  }
  float Miss(const float q[3], float t) const {
    float s = 0.0f;
    for (int32_t i = 0; i < 3; ++i) s += (At(i, t) - q[i]) * (At(i, t) - q[i]);
    return s;
  }
};

// Newton steps on d/dt |B(t) - q|^2 from t; a step is kept only while it
// lowers the miss.
float Nearest(const FLIGHT& f, const float q[3], float t, float* miss) {
  *miss = f.Miss(q, t);
  for (int32_t step = 0; step < 3; ++step) {
    float g = 0.0f, h = 0.0f;
    for (int32_t i = 0; i < 3; ++i) {
      const float r = f.At(i, t) - q[i];
      const float d = f.v[i] - (i == 1 ? CROWD_CATCH_GRAVITY * t : 0.0f);
      g += r * d;
      h += d * d + (i == 1 ? -CROWD_CATCH_GRAVITY * r : 0.0f);
    }
    if (h <= 0.0f) break;
    const float next = t - g / h;
    const float m = f.Miss(q, next);
    if (!(m < *miss)) break;
    t = next;
    *miss = m;
  }
  return t;
}

void Insert(const CROWD_CATCH_CANDIDATE& c) {
  int32_t at = 0;
  while (at < CROWD_CATCH_CANDIDATES && list[at].miss <= c.miss) ++at;
  if (at >= CROWD_CATCH_CANDIDATES) return;
  for (int32_t i = CROWD_CATCH_CANDIDATES - 1; i > at; --i) list[i] = list[i - 1];
  list[at] = c;
}

void CatchPoint(const CROWD_SEAT& seat, const CROWD_CATCH_POSE& pose, int32_t side, float out[4]) {
  const float size = services.model_size ? services.model_size(seat.model_type) : 1.0f;
  const float angle = static_cast<float>(seat.facing) * (6.28318530718f / 65536.0f);
  const float ox = side ? -pose.offset[0] : pose.offset[0], oz = pose.offset[2];
  const float c = std::cos(angle), s = std::sin(angle);
  out[0] = static_cast<float>(seat.x) + (ox * c + oz * s) * size;
  out[1] = static_cast<float>(seat.height) + pose.offset[1] * size;
  out[2] = static_cast<float>(seat.z) + (oz * c - ox * s) * size;
  out[3] = 1.0f;
}

void Start(const CROWD_CATCH_CANDIDATE& c) {
  if (!services.spectator_free || !services.spectator_free(c.seat)) return;
  const CROWD_CATCH_POSE& pose = poses[c.pose];
  const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
  const float o = 0.4f * r - 0.2f + pose.catch_time;
  const int32_t reach = services.passes_reach_test && services.passes_reach_test(c.seat);
  const float n = reach ? pose.lead_time : 0.0f;
  float start = o - c.time, rate = 1.0f;
  if (n > o - c.time) {
    start = n;
    rate = c.time > 0.0f ? (o - n) / c.time : 1.0f;
  }
  if (services.start_catch) services.start_catch(c.seat, &pose.animations[c.side], start, rate);
  if (reach && services.set_reach) services.set_reach(c.seat, pose.reach);
}
}  // namespace crowd_catch_local

namespace CC = crowd_catch_local;

GAMETYPE_CROWD_CATCH_SERVICES& GameType_GetCrowdCatchServices() { return CC::services; }
void GameType_ResetCrowdCatchServices() { CC::services = GAMETYPE_CROWD_CATCH_SERVICES{}; }
CROWD_CATCH_POSE* GameType_GetCatchPoses() { return CC::poses; }
const CROWD_CATCH_CANDIDATE* GameType_GetCrowdCatchCandidates() { return CC::list; }

void GameType_PrepareCatchPoses() {
  for (CROWD_CATCH_POSE& pose : CC::poses) {
    for (ANIM_REF& a : pose.animations) Anim_ResolveNameHash(&a);
    const ANIM_CLIP* clip = Anim_GetRefAnimation(&pose.animations[0]);
    const ANIM_EVENT* event = clip ? Anim_FindEvent(clip, static_cast<int32_t>(CC::kCatchEvent)) : nullptr;
    pose.catch_time = event ? event->time : clip ? 0.5f * clip->duration : 0.0f;
  }
}

int32_t GameType_PredictCrowdCatch(GAME_BALL* ball, CROWD_CATCH_RESULT* result) {
  GAMETYPE_CROWD_CATCH_SERVICES& s = CC::services;
  if (!ball || ball->holder || !s.loaded || !s.loaded() || (s.catch_under_way && s.catch_under_way())) return 0;
  CC::FLIGHT f{{ball->position[0], ball->position[1], ball->position[2]},
               {ball->velocity[0], ball->velocity[1], ball->velocity[2]}};
  const float speed = std::sqrt(f.v[0] * f.v[0] + f.v[2] * f.v[2]);
  if (speed < CROWD_CATCH_MIN_SPEED) return 0;
  const float apex = f.v[1] > 0.0f ? f.p[1] + f.v[1] * f.v[1] * 0.5f * 0.0010792237f : f.p[1];
  // The larger root of -g/2 t^2 + vy t + y = 0.
  const float disc = f.v[1] * f.v[1] + 4.0f * CC::kHalfGravity * f.p[1];
  if (disc < 0.0f) return 0;
  const float landing = (f.v[1] + std::sqrt(disc)) / (2.0f * CC::kHalfGravity);
  if (landing < 0.0f) return 0;
  for (CROWD_CATCH_CANDIDATE& c : CC::list) c = CROWD_CATCH_CANDIDATE{nullptr, FLT_MAX, 0.0f, 0, 0, {}};
  const float dx = f.v[0] * landing, dz = f.v[2] * landing;
  const float l = std::sqrt(dx * dx + dz * dz);
  int32_t count = 0;
  const CROWD_SEAT* seats = s.seats ? s.seats(&count) : nullptr;
  const int32_t level = s.current_level ? s.current_level() : 0;
  const float top = std::round(apex + CC::kBelow);
  for (int32_t i = 0; seats && i < count && l > 0.0f; ++i) {
    const CROWD_SEAT& seat = seats[i];
    if (static_cast<float>(seat.height) > top) break;
    if (seat.level >= level) continue;
    const float px = static_cast<float>(seat.x) - f.p[0], pz = static_cast<float>(seat.z) - f.p[2];
    const float a = px * dx + pz * dz;
    if (a < -CC::kPath * l || a > l * l + CC::kPath * l) continue;
    if ((px * px + pz * pz) * l * l - a * a >= CC::kPath * CC::kPath * l * l) continue;
    const float q = a / (l * speed);
    const float h = f.At(1, q), sh = static_cast<float>(seat.height);
    if (h < sh - CC::kBelow || h > sh + CC::kAbove) continue;
    CROWD_CATCH_CANDIDATE best{&seat, FLT_MAX, 0.0f, 0, 0, {}};
    for (int32_t pose = 0; pose < CROWD_CATCH_POSES; ++pose)
      for (int32_t side = 0; side < 2; ++side) {
        float point[4];
        CC::CatchPoint(seat, CC::poses[pose], side, point);
        float miss = 0.0f;
        const float t = CC::Nearest(f, point, q, &miss);
        if (miss < best.miss)
          best = CROWD_CATCH_CANDIDATE{&seat, miss, t, static_cast<uint8_t>(pose), static_cast<uint8_t>(side),
                                       {point[0], point[1], point[2], point[3]}};
      }
    CC::Insert(best);
  }
  for (const CROWD_CATCH_CANDIDATE& c : CC::list)
    if (c.seat) CC::Start(c);
  if (!CC::list[0].seat) return 0;
  if (result) {
    for (int32_t i = 0; i < 4; ++i) result->point[i] = CC::list[0].point[i];
    result->time = CC::list[0].time;
    result->seat = CC::list[0].seat;
  }
  return 1;
}
