#include "gameplay/ball/physics/ball_contacts.h"

#include <cmath>
#include <cstring>

#include "gameplay/actors/collision/collision_sweep.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/physics/rim_geometry.h"

const BALL_SURFACE BALL_SURFACE_FLOOR = {0.8f, {{0.8f, 0.9f, 0.02f, 0.5f}}, 1.25f};
const BALL_SURFACE BALL_SURFACE_BACKBOARD = {0.65f, {{0.65f, 0.9f, 0.02f, 0.9f}}, 1.53846157f};
const BALL_SURFACE BALL_SURFACE_RIM = {0.6f, {{0.6f, 0.8f, 0.02f, 1.0f}}, 1.66666663f};
const BALL_SURFACE BALL_SURFACE_PLAYER = {0.5f, {{0.5f, 0.9f, 0.02f, 1.0f}}, 2.0f};

namespace ball_contacts_local {
constexpr float kPushOut = 5e-5f;            // metres along the normal
constexpr float kInverseGravity = 0.10792237f;
constexpr float kRollResistance = 0.4f;      // per second
constexpr float kRestSpeed = 0.05f;          // m/s
constexpr float kRestSpin = 0.2f;            // rad/s
constexpr uint16_t kPlayerShapes = 0xFE;     // kinds 1..7
constexpr uint16_t kPlayerShapesClamped = 0xEE;
constexpr float kUp[4] = {0.0f, 1.0f, 0.0f, 0.0f};
// The net's pull: a spring toward the throat with its damping, and the
// caps on what a ball keeps inside the net.
constexpr float kNetStiffness = 40.0f;     // 1/s² per metre of offset
constexpr float kNetSpinDamping = 30.0f;   // rad/s per second
constexpr float kNetMaxSpin = 12.0f;       // rad/s
constexpr float kNetMaxPlanar = 1.2f;      // m/s
constexpr float kNetMaxFall = 4.0f;        // m/s

float Dot3(const float a[4], const float b[4]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

float RadiusM() { return Ball_GetRadius() * 0.01f; }

// The centimetre position with z turned so that the basket under test
// lies at +z.
void Mirrored(const BALL_KINEMATIC_STATE* s, float side, float out[4]) {
  out[0] = s->position_m[0] * 100.0f;
  out[1] = s->position_m[1] * 100.0f;
  out[2] = s->position_m[2] * 100.0f * side;
  out[3] = 1.0f;
}

void Normalise(float n[4]) {
  const float l = std::sqrt(Dot3(n, n));
  if (l > 0.0f)
    for (int32_t i = 0; i < 3; ++i) n[i] /= l;
  n[3] = 0.0f;
}

void SetHeightM(BALL_KINEMATIC_STATE* s, float y) {
  s->position_m[1] = y;
  s->position[1] = y * 100.0f;
}

void RefreshCentimetres(BALL_KINEMATIC_STATE* s) {
  for (int32_t i = 0; i < 3; ++i) s->position[i] = s->position_m[i] * 100.0f;
  s->position[3] = s->position_m[3] = 1.0f;
}
}  // namespace ball_contacts_local

namespace BCTL = ball_contacts_local;

void Ball_RespondToContact(BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* previous, float fraction,
                           float contact_time, float min_speed, const float normal[4], const BALL_SURFACE* surface,
                           int32_t rolling) {
  if (!next || !previous || !normal || !surface) return;
  float c[4];
  for (int32_t i = 0; i < 3; ++i)
    c[i] = previous->position_m[i] + fraction * (next->position_m[i] - previous->position_m[i]) +
           BCTL::kPushOut * normal[i];
  Ball_Integrate(next, previous, contact_time, 0, 1);
  for (int32_t i = 0; i < 3; ++i) next->position_m[i] = c[i];
  BCTL::RefreshCentimetres(next);
  float vn = BCTL::Dot3(normal, next->velocity_m);
  if (vn > 0.0f) return;
  const float e = surface->restitution;
  vn = std::fmin(vn, -min_speed * surface->inverse_restitution);
  const float j = -(1.0f + e) * vn * next->mass;
  for (int32_t i = 0; i < 3; ++i) next->momentum[i] += j * normal[i];
  float v[4];
  for (int32_t i = 0; i < 4; ++i) v[i] = next->momentum[i] * next->inverse_mass;
  const float vn2 = BCTL::Dot3(normal, v);
  if ((rolling || vn2 <= 0.05f) && normal[1] >= BALL_FLAT_NORMAL_Y) {
    const float s = std::fmin(2.0f, 20.0f * vn2 + 1.0f);
    const float k = -0.1f * 2.0f * normal[1] * vn2 * BCTL::kInverseGravity / s;
    for (int32_t i = 0; i < 3; ++i) next->momentum[i] += k * (v[i] - vn2 * normal[i]);
  }
  // The friction works on the velocity after the bounce.
  for (int32_t i = 0; i < 4; ++i) next->velocity_m[i] = next->momentum[i] * next->inverse_mass;
  Ball_ApplyFrictionImpulse(normal, next, j, &surface->friction);
  Ball_Integrate(next, next, 0.0f, 0, 1);
}

int32_t Ball_TestFloorContact(float* dt, BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* previous,
                              int32_t rolling) {
  if (!dt || !next || !previous) return 0;
  const float r = BCTL::RadiusM();
  const float y0 = previous->position_m[1], y1 = next->position_m[1];
  int32_t hit = 0;
  if ((y0 <= r && r <= y1) || (y0 >= r && r >= y1)) {
    const float fraction = y1 != y0 ? (r - y0) / (y1 - y0) : 0.0f;
    *dt *= fraction;
    Ball_RespondToContact(next, previous, fraction, *dt, 0.0f, BCTL::kUp, &BALL_SURFACE_FLOOR, rolling);
    hit = 1;
  }
  if (next->position_m[1] < r) BCTL::SetHeightM(next, r);
  return hit;
}

uint32_t Ball_TestBackboardContact(float* dt, BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* previous,
                                   float side) {
  if (!dt || !next || !previous) return 0;
  float p0[4], p1[4];
  BCTL::Mirrored(previous, side, p0);
  BCTL::Mirrored(next, side, p1);
  if (!Ball_IsNearBackboard(p0) && !Ball_IsNearBackboard(p1)) return 0;
  uint32_t parts = 0;
  float normal[4] = {}, point[4] = {}, time = 0.0f, fraction = 0.0f;
  if (Ball_SweepBackboard(p0, p1, &parts, normal, point, &time, &fraction, *dt, side)) {
    *dt = time;
    BCTL::Normalise(normal);
    Ball_RespondToContact(next, previous, fraction, *dt, BALL_MIN_SPEED_BACKBOARD, normal, &BALL_SURFACE_BACKBOARD,
                          0);
  }
  Ball_PushOutOfBackboard(next);
  return parts;
}

int32_t Ball_TestRimContact(float* dt, BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* previous, float side) {
  if (!dt || !next || !previous) return 0;
  int32_t bits = 0;
  float p0[4], p1[4];
  BCTL::Mirrored(previous, side, p0);
  BCTL::Mirrored(next, side, p1);
  if (Ball_IsNearRim(p0) || Ball_IsNearRim(p1)) {
    float normal[4] = {}, point[4] = {}, time = 0.0f, fraction = 0.0f;
    if (Ball_SweepRim(p0, p1, point, normal, &fraction, &time, *dt, side)) {
      *dt = time;
      bits |= BALL_RIM_CONTACT;
      BCTL::Normalise(normal);
      Ball_RespondToContact(next, previous, fraction, *dt, BALL_MIN_SPEED_RIM, normal, &BALL_SURFACE_RIM, 0);
    }
    Ball_PushOutOfRim(next);
  }
  if (Ball_PassedDownThroughHoop(next->position_m, previous->position_m)) bits |= BALL_RIM_DOWN_THROUGH;
  if (Ball_PassedUpThroughHoop(next->position_m, previous->position_m)) bits |= BALL_RIM_UP_THROUGH;
  return bits;
}

COLLISION_SWEEP_QUERY Ball_MakeSweepQuery(const BALL_KINEMATIC_STATE* previous, const BALL_KINEMATIC_STATE* next,
                                          uint16_t mask) {
  COLLISION_SWEEP_QUERY q{};
  q.mode = COLLISION_MODE_SOLID;
  q.kind_mask = mask;
  q.radius = Ball_GetRadius();
  q.start = {previous->position[0], previous->position[1], previous->position[2], 1.0f};
  q.motion = {next->position[0] - previous->position[0], next->position[1] - previous->position[1],
              next->position[2] - previous->position[2], 0.0f};
  return q;
}

int32_t Ball_TestPlayerContact(float* dt, const COLLISION_SHAPE** shape, BALL_KINEMATIC_STATE* next,
                               const BALL_KINEMATIC_STATE* previous) {
  if (shape) *shape = nullptr;
  if (!dt || !next || !previous) return 0;
  const COLLISION_SWEEP_QUERY q =
      Ball_MakeSweepQuery(previous, next, Ball_GetArenaClamp() ? BCTL::kPlayerShapesClamped : BCTL::kPlayerShapes);
  COLLISION_SWEEP_RESULT r{};
  r.t = 1.0f;
  if (!Actor_SweepCollisionWorld(&q, 0, &r) || r.hit_kind != COLLISION_HIT_SHAPE) return 0;
  if (shape) *shape = r.hit.shape.shape;
  *dt *= r.t;
  float n[4] = {r.normal.x, r.normal.y, r.normal.z, 0.0f};
  BCTL::Normalise(n);
  Ball_RespondToContact(next, previous, r.t, *dt, BALL_MIN_SPEED_PLAYER, n, &BALL_SURFACE_PLAYER, 0);
  return 1;
}

int32_t Ball_RollOnFloor(BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* previous, float* dt) {
  if (!next || !previous || !dt) return 0;
  std::memcpy(next, previous, BALL_STEPPED_BYTES);
  const float r = BCTL::RadiusM();
  const bool still = BCTL::Dot3(next->velocity_m, next->velocity_m) == 0.0f &&
                     BCTL::Dot3(next->angular_velocity, next->angular_velocity) == 0.0f;
  if (!still)
    for (int32_t i = 0; i < 3; ++i) next->momentum[i] += -BCTL::kRollResistance * *dt * next->velocity_m[i];
  next->momentum[1] = 0.0f;
  BCTL::SetHeightM(next, r);
  for (int32_t i = 0; i < 4; ++i) next->velocity_m[i] = next->momentum[i] * next->inverse_mass;
  Ball_ApplyFrictionImpulse(BCTL::kUp, next, *dt * next->mass * BALL_GRAVITY_SI, &BALL_SURFACE_FLOOR.friction);
  Ball_Integrate(next, next, *dt, 0, 0);
  const COLLISION_SWEEP_QUERY q = Ball_MakeSweepQuery(previous, next, BCTL::kPlayerShapes);
  COLLISION_SWEEP_RESULT hit{};
  hit.t = 1.0f;
  if (Actor_SweepCollisionWorld(&q, 0, &hit) && hit.hit_kind != COLLISION_HIT_NONE) {
    // Stopped where the sweep met the body. The spin goes too: kept, the
    // floor's friction would turn it back into speed and roll the ball on
    // into the body.
    const float at[3] = {previous->position[0] + q.motion.x * hit.t, previous->position[1] + q.motion.y * hit.t,
                         previous->position[2] + q.motion.z * hit.t};
    for (int32_t i = 0; i < 3; ++i) {
      next->position[i] = at[i];
      next->position_m[i] = at[i] * 0.01f;
      next->velocity[i] = next->velocity_m[i] = next->momentum[i] = 0.0f;
      next->spin[i] = next->angular_velocity[i] = next->angular_momentum[i] = 0.0f;
    }
  }
  const float v = std::sqrt(BCTL::Dot3(next->velocity_m, next->velocity_m));
  const float w = std::sqrt(BCTL::Dot3(next->angular_velocity, next->angular_velocity));
  return v < BCTL::kRestSpeed && w < BCTL::kRestSpin ? 1 : 0;
}

void Ball_GetNetPull(float momentum_change[4], const BALL_KINEMATIC_STATE* state, float* spin_damping, float time,
                     const float offset[4]) {
  if (momentum_change) momentum_change[0] = momentum_change[1] = momentum_change[2] = momentum_change[3] = 0.0f;
  if (spin_damping) *spin_damping = 0.0f;
  if (!state || !offset || !(time > 0.0f)) return;
  if (momentum_change)
    for (int32_t i = 0; i < 3; ++i) momentum_change[i] = state->mass * BCTL::kNetStiffness * offset[i] * time;
  if (spin_damping) *spin_damping = BCTL::kNetSpinDamping * time;
}

void Ball_DampInNet(BALL_KINEMATIC_STATE* state, float) {
  if (!state) return;
  float* w = state->angular_momentum;
  const float spin = std::sqrt(BCTL::Dot3(w, w)) * state->inverse_inertia;
  if (spin > BCTL::kNetMaxSpin)
    for (int32_t i = 0; i < 3; ++i) w[i] *= BCTL::kNetMaxSpin / spin;
  float* p = state->momentum;
  const float planar = std::sqrt(p[0] * p[0] + p[2] * p[2]) * state->inverse_mass;
  if (planar > BCTL::kNetMaxPlanar) {
    p[0] *= BCTL::kNetMaxPlanar / planar;
    p[2] *= BCTL::kNetMaxPlanar / planar;
  }
  if (p[1] * state->inverse_mass < -BCTL::kNetMaxFall) p[1] = -BCTL::kNetMaxFall * state->mass;
}

int32_t Ball_StepInNet(BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* previous, float* dt) {
  if (!next || !previous || !dt) return 0;
  std::memcpy(next, previous, BALL_STEPPED_BYTES);
  const float* m = next->position_m;
  const float side = m[2] < 0.0f ? -1.0f : 1.0f;
  const float offset[4] = {-m[0], 2.8956f - m[1], side * 12.74445f - m[2], 0.0f};
  float pull[4], damping = 0.0f;
  Ball_GetNetPull(pull, next, &damping, *dt, offset);
  for (int32_t i = 0; i < 3; ++i) next->momentum[i] += pull[i];
  float* l = next->angular_momentum;
  const float len = std::sqrt(BCTL::Dot3(l, l));
  const float reduced = std::fmax(0.0f, len - next->inertia * damping);
  if (reduced <= 1e-6f || len <= 0.0f) {
    l[0] = l[1] = l[2] = 0.0f;
  } else {
    for (int32_t i = 0; i < 3; ++i) l[i] *= reduced / len;
  }
  Ball_DampInNet(next, m[1]);
  Ball_Integrate(next, next, *dt, 0, 1);
  return Ball_TestRimContact(dt, next, previous, next->position_m[2] < 0.0f ? -1.0f : 1.0f);
}
