#include "gameplay/ball/physics/ball_throws.h"

#include <cmath>
#include <cstring>

#include "engine/math/hypot.h"
#include "gameplay/ball/physics/ball_contacts.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/shots/shot_flight.h"

const BALL_SPIN_RECORD BALL_SPIN_FLOOR = {2880.0f, 1};
const BALL_SPIN_RECORD BALL_SPIN_BOARD = {4010.0f, 0};

namespace ball_throws_local {
constexpr float kG = BALL_GRAVITY_SI;
constexpr float kHalfG = BALL_HALF_GRAVITY_SI;
constexpr float kDegToRad = 0.017453292f;
constexpr int32_t kNewtonSteps = 16;
constexpr float kNewtonTolerance = 0.001f;
constexpr int32_t kBounceCandidates = 32;
constexpr float kFriction = 0.9f;  // tangential impulse at most this times the normal one
constexpr float kProbeSpin = 0.5f;  // rad/s of the response's slope probes
constexpr int32_t kSpinSteps = 8;
constexpr float kSpinTolerance = 0.01f;  // m/s left of the wanted tangential change
// The board's bank window and the clamp of a failed bank's board point (m).
constexpr float kBankHalfX = 0.8599932f, kBankLow = 2.7126946f, kBankHigh = 3.7058856f;
constexpr float kClampHalfX = 0.84696305f, kClampLow = 2.753233f, kClampHigh = 3.6653473f;
constexpr float kBoardFrontZ = 13.1064f;  // m, the board's court face

float Dot3(const float a[4], const float b[4]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void Cross3(const float a[4], const float b[4], float out[4]) {
  const float c[4] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0], 0.0f};
  std::memcpy(out, c, sizeof c);
}
float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

// A ball state at the bounce with the velocity (m/s) and rad/s spin.
void StateAt(BALL_KINEMATIC_STATE* s, const float p_m[4], const float v[4], const float w[4]) {
  *s = BALL_KINEMATIC_STATE{};
  s->mass = BALL_MASS;
  s->inverse_mass = BALL_INVERSE_MASS;
  s->inertia = BALL_INERTIA;
  s->inverse_inertia = BALL_INVERSE_INERTIA;
  s->orientation[0] = s->integrated_orientation[0] = 1.0f;
  for (int32_t i = 0; i < 3; ++i) {
    s->position_m[i] = p_m[i];
    s->position[i] = p_m[i] * 100.0f;
    s->velocity_m[i] = v[i];
    s->momentum[i] = BALL_MASS * v[i];
    s->angular_velocity[i] = w[i];
    s->angular_momentum[i] = BALL_INERTIA * w[i];
  }
  s->position_m[3] = s->position[3] = 1.0f;
  Ball_Integrate(s, s, 0.0f, 0, 1);
}

// The contact response of the surface to a ball arriving with v and w.
void Respond(const BALL_BOUNCE_SURFACE* f, const float v[4], const float w[4], float v_out[4], float w_out[4]) {
  BALL_KINEMATIC_STATE in, out;
  StateAt(&in, f->point, v, w);
  std::memcpy(&out, &in, sizeof out);
  Ball_RespondToContact(&out, &in, 0.0f, 0.0f, f->min_speed, f->normal, f->material, 0);
  std::memcpy(v_out, out.velocity_m, 4 * sizeof(float));
  if (w_out) std::memcpy(w_out, out.angular_velocity, 4 * sizeof(float));
}

// Two unit tangents of the plane.
void Tangents(const float n[4], float t1[4], float t2[4]) {
  const float a[4] = {std::fabs(n[1]) < 0.9f ? 0.0f : 1.0f, std::fabs(n[1]) < 0.9f ? 1.0f : 0.0f, 0.0f, 0.0f};
  Cross3(n, a, t1);
  const float l = std::sqrt(Dot3(t1, t1));
  for (int32_t i = 0; i < 3; ++i) t1[i] /= l;
  t1[3] = 0.0f;
  Cross3(n, t1, t2);
}

void ToMetres(const float cm[4], float m[4]) {
  for (int32_t i = 0; i < 3; ++i) m[i] = cm[i] * 0.01f;
  m[3] = 1.0f;
}

// The first segment's launch velocity and the second's start for the
// times through the bounce point (metres).
void Segments(const float s[4], const float b[4], const float t[4], float t1, float t2, float v1[4], float v1_end[4],
              float v2[4]) {
  for (int32_t i = 0; i < 3; ++i) {
    v1[i] = (b[i] - s[i]) / t1;
    v2[i] = (t[i] - b[i]) / t2;
  }
  v1[1] += kHalfG * t1;
  v2[1] += kHalfG * t2;
  std::memcpy(v1_end, v1, 4 * sizeof(float));
  v1_end[1] -= kG * t1;
  v1[3] = v1_end[3] = v2[3] = 0.0f;
}
}  // namespace ball_throws_local

namespace BTL = ball_throws_local;

int32_t Ball_SolveBounceSpin(const BALL_BOUNCE_SURFACE* surface, const float velocity_in[4],
                             const float velocity_out[4], float out_angular_velocity[4], float spin_after[4]) {
  if (!surface || !velocity_in || !velocity_out) return 0;
  const float* n = surface->normal;
  float t1[4], t2[4];
  BTL::Tangents(n, t1, t2);
  // The spin that makes the response give the wanted tangential velocity:
  // Newton steps on the two tangential components (a spin about the normal
  // changes no tangential speed), the slope from small probes about the
  // current spin.
  auto residual = [&](const float w[4], float out[2]) {
    float v[4];
    BTL::Respond(surface, velocity_in, w, v, nullptr);
    out[0] = BTL::Dot3(velocity_out, t1) - BTL::Dot3(v, t1);
    out[1] = BTL::Dot3(velocity_out, t2) - BTL::Dot3(v, t2);
  };
  float spin[4] = {};
  float r[2];
  residual(spin, r);
  for (int32_t it = 0; it < BTL::kSpinSteps && Util_Hypot(r[0], r[1]) > BTL::kSpinTolerance; ++it) {
    float pa[4], pb[4], ra[2], rb[2];
    for (int32_t i = 0; i < 4; ++i) pa[i] = spin[i] + t1[i] * BTL::kProbeSpin, pb[i] = spin[i] + t2[i] * BTL::kProbeSpin;
    residual(pa, ra);
    residual(pb, rb);
    // d(residual)/d(spin component), per rad/s.
    const float m11 = (ra[0] - r[0]) / BTL::kProbeSpin, m21 = (ra[1] - r[1]) / BTL::kProbeSpin;
    const float m12 = (rb[0] - r[0]) / BTL::kProbeSpin, m22 = (rb[1] - r[1]) / BTL::kProbeSpin;
    const float det = m11 * m22 - m12 * m21;
    if (std::fabs(det) < 1e-9f) return 0;  // sliding: the spin no longer steers the bounce
    const float k1 = -(r[0] * m22 - m12 * r[1]) / det, k2 = -(m11 * r[1] - r[0] * m21) / det;
    for (int32_t i = 0; i < 3; ++i) spin[i] += k1 * t1[i] + k2 * t2[i];
    residual(spin, r);
  }
  if (Util_Hypot(r[0], r[1]) > BTL::kSpinTolerance) return 0;
  const float size = std::sqrt(BTL::Dot3(spin, spin));
  if (size > surface->spin->max_degrees * BTL::kDegToRad) return 0;
  if (surface->spin->direction_check) {
    // Back spin: against the way the throw heads along the plane.
    float along[4];
    for (int32_t i = 0; i < 3; ++i) along[i] = velocity_in[i] - BTL::Dot3(velocity_in, n) * n[i];
    along[3] = 0.0f;
    float top[4];
    BTL::Cross3(n, along, top);
    if (BTL::Dot3(spin, top) > 0.0f) return 0;
  }
  // The friction budget: the response must give the wanted change exactly.
  const float vn = BTL::Dot3(velocity_in, n);
  const float j = -(1.0f + surface->material->restitution) * vn * BALL_MASS;
  float dv[4];
  for (int32_t i = 0; i < 3; ++i) dv[i] = velocity_out[i] - velocity_in[i] - (BTL::Dot3(velocity_out, n) - vn) * n[i];
  dv[3] = 0.0f;
  if (BALL_MASS * std::sqrt(BTL::Dot3(dv, dv)) > BTL::kFriction * j) return 0;
  float check[4], after[4];
  BTL::Respond(surface, velocity_in, spin, check, after);
  if (out_angular_velocity) std::memcpy(out_angular_velocity, spin, sizeof spin);
  if (spin_after) std::memcpy(spin_after, after, 4 * sizeof(float));
  return 1;
}

int32_t Ball_PlanBounceThrow(const BALL_BOUNCE_SURFACE* surface, float* time, const float start[4],
                             BALL_KINEMATIC_STATE* state, const float target[4], const float bounce[4],
                             float spin_after[4], int32_t check_only, int32_t time_given, float bounce_time) {
  if (!surface || !time || !start || !target || !bounce) return 0;
  float s[4], t[4], b[4];
  BTL::ToMetres(start, s);
  BTL::ToMetres(target, t);
  BTL::ToMetres(bounce, b);
  const float* n = surface->normal;
  const float e = surface->material->restitution;
  const bool floor = n[1] > 0.5f;
  float t1 = 0.0f, t2 = 0.0f;
  if (bounce_time > 0.0f) {
    // The second segment from the bounced normal speed.
    t1 = bounce_time;
    float v1[4], v1e[4], v2[4];
    BTL::Segments(s, b, t, t1, 1.0f, v1, v1e, v2);
    if (floor) {
      const float vy = -e * v1e[1];
      float roots[2];
      const float disc = vy * vy + 4.0f * BTL::kHalfG * (b[1] - t[1]);
      if (disc < 0.0f) return 0;
      roots[0] = (vy - std::sqrt(disc)) / (2.0f * BTL::kHalfG);
      roots[1] = (vy + std::sqrt(disc)) / (2.0f * BTL::kHalfG);
      t2 = roots[0] > 0.0f ? roots[0] : roots[1];
    } else {
      const float vn = -e * BTL::Dot3(v1e, n);
      float d[4];
      for (int32_t i = 0; i < 3; ++i) d[i] = t[i] - b[i];
      t2 = vn > 0.0f ? BTL::Dot3(d, n) / vn : -1.0f;
    }
  } else if (time_given) {
    const float total = *time;
    if (floor) {
      // Newton on the bounce condition times t1 t2 (a cubic in t1).
      const float a = t[1] - b[1], c = b[1] - s[1];
      auto g = [&](float x) {
        const float y = total - x;
        return a * x + BTL::kHalfG * y * y * x + e * c * y - e * BTL::kHalfG * x * x * y;
      };
      auto dg = [&](float x) {
        const float y = total - x;
        return a + BTL::kHalfG * (y * y - 2.0f * x * y) - e * c - e * BTL::kHalfG * (2.0f * x * y - x * x);
      };
      float x = 0.67f * total;
      bool done = false;
      for (int32_t i = 0; i < BTL::kNewtonSteps && !done; ++i) {
        const float d = dg(x);
        if (std::fabs(d) < 1e-9f) return 0;
        const float next = x - g(x) / d;
        done = std::fabs(next - x) < BTL::kNewtonTolerance;
        x = next;
      }
      if (!done) return 0;
      t1 = x;
      t2 = total - x;
    } else {
      float in[4], out[4];
      for (int32_t i = 0; i < 3; ++i) in[i] = b[i] - s[i], out[i] = t[i] - b[i];
      const float k = BTL::Dot3(out, n) / (-e * BTL::Dot3(in, n));
      if (!(k > 0.0f)) return 0;
      t1 = total / (1.0f + k);
      t2 = total - t1;
    }
  } else {
    if (!floor) return 0;
    // The horizontal speed kept through the bounce: t2 = k t1, and the
    // bounce condition is a quadratic in t1 whose square root is the time.
    const float h1 = Util_Hypot(b[0] - s[0], b[2] - s[2]), h2 = Util_Hypot(t[0] - b[0], t[2] - b[2]);
    if (!(h1 > 0.0f)) return 0;
    const float k = h2 / h1;
    const float denom = BTL::kHalfG * (k - e);
    if (std::fabs(denom) < 1e-9f || !(k > 0.0f)) return 0;
    const float sq = -((t[1] - b[1]) / k + e * (b[1] - s[1])) / denom;
    if (!(sq > 0.0f)) return 0;
    t1 = std::sqrt(sq);
    t2 = k * t1;
  }
  if (!(t1 > 0.0f) || !(t2 > 0.0f)) return 0;
  float v1[4], v1e[4], v2[4];
  BTL::Segments(s, b, t, t1, t2, v1, v1e, v2);
  float w[4];
  if (!Ball_SolveBounceSpin(surface, v1e, v2, w, spin_after)) return 0;
  *time = t1 + t2;
  if (!check_only && state) {
    for (int32_t i = 0; i < 3; ++i) {
      state->position_m[i] = s[i];
      state->position[i] = s[i] * 100.0f;
      state->momentum[i] = state->mass * v1[i];
      state->angular_momentum[i] = state->inertia * w[i];
    }
    state->position[3] = state->position_m[3] = 1.0f;
    state->momentum[3] = state->angular_momentum[3] = 0.0f;
    std::memcpy(state->integrated_orientation, state->orientation, sizeof state->orientation);
    Ball_Integrate(state, state, 0.0f, 0, 1);
  }
  return 1;
}

int32_t Ball_PlanFloorBounce(BALL_KINEMATIC_STATE* state, float* time, int32_t time_given, const float start[4],
                             const float target[4], const float bounce[4]) {
  BALL_BOUNCE_SURFACE f{&BALL_SURFACE_FLOOR, &BALL_SPIN_FLOOR, {}, {0.0f, 1.0f, 0.0f, 0.0f}, 0.0f};
  BTL::ToMetres(bounce, f.point);
  f.point[1] = Ball_GetRadius() * 0.01f;
  float at[4] = {bounce[0], Ball_GetRadius(), bounce[2], 1.0f};
  return Ball_PlanBounceThrow(&f, time, start, state, target, at, nullptr, 0, time_given, 0.0f);
}

int32_t Ball_PlanBoardBounce(BALL_KINEMATIC_STATE* state, float* time, const float start[4], const float target[4],
                             const float board_point[4], float side) {
  const float s = side < 0.0f ? -1.0f : 1.0f;
  BALL_BOUNCE_SURFACE f{&BALL_SURFACE_BACKBOARD, &BALL_SPIN_BOARD, {}, {0.0f, 0.0f, -s, 0.0f},
                        BALL_MIN_SPEED_BACKBOARD};
  BTL::ToMetres(board_point, f.point);
  return Ball_PlanBounceThrow(&f, time, start, state, target, board_point, nullptr, 0, 1, 0.0f);
}

float Ball_GetBounceFraction(float d) {
  if (d <= 1.82f) return 0.70f;
  if (d >= 4.0f) return 0.99f;
  return 0.70f + (d - 1.82f) * (0.99f - 0.70f) / (4.0f - 1.82f);
}

int32_t Ball_FindBouncePoint(const BALL_KINEMATIC_STATE* state, const float target[4], float time,
                             int32_t time_given, float out_point[4], float* out_time, float* out_fraction) {
  if (!state || !target) return 0;
  const float* p = state->position;
  const float d = Util_Hypot(target[0] - p[0], target[2] - p[2]) * 0.01f;
  const float f0 = Ball_GetBounceFraction(d);
  BALL_BOUNCE_SURFACE f{&BALL_SURFACE_FLOOR, &BALL_SPIN_FLOOR, {}, {0.0f, 1.0f, 0.0f, 0.0f}, 0.0f};
  for (int32_t k = 0; k < BTL::kBounceCandidates; ++k) {
    const float fr = f0 - static_cast<float>(k) * f0 / 32.0f;
    const float at[4] = {p[0] + fr * (target[0] - p[0]), Ball_GetRadius(), p[2] + fr * (target[2] - p[2]), 1.0f};
    BTL::ToMetres(at, f.point);
    float t = time;
    if (Ball_PlanBounceThrow(&f, &t, p, nullptr, target, at, nullptr, 1, time_given, 0.0f)) {
      if (out_point) std::memcpy(out_point, at, sizeof at);
      if (out_time) *out_time = t;
      if (out_fraction) *out_fraction = fr;
      return 1;
    }
  }
  return 0;
}

float Ball_PlanBounceOrDirectThrow(BALL_KINEMATIC_STATE* state, const float target[4], float time, int32_t fast) {
  if (!state || !target) return time;
  float point[4], t = time;
  float start[4];
  std::memcpy(start, state->position, sizeof start);
  if (Ball_FindBouncePoint(state, target, time, 1, point, &t, nullptr) &&
      Ball_PlanFloorBounce(state, &t, 1, start, target, point))
    return t;
  t = time;
  if (Ball_FindBouncePoint(state, target, time, 0, point, &t, nullptr) &&
      Ball_PlanFloorBounce(state, &t, 0, start, target, point))
    return t;
  Ball_LaunchToPoint(state, target, time, fast ? 1440.0f : 360.0f, 1);
  return time;
}

int32_t Ball_PlanBoardThrow(BALL_KINEMATIC_STATE* state, const float target[4], float time, float side,
                            float out_aim[4]) {
  if (!state || !target) return 0;
  const BALL_FRAME_SEAMS* sv = Ball_GetFrameSeams();
  // The entry left empty solves the bank itself.
  auto* const build = sv->Ball_BuildBankLaunch ? sv->Ball_BuildBankLaunch : &Ball_SolveBankShot;
  float s[4], t[4], board[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  BTL::ToMetres(state->position, s);
  BTL::ToMetres(target, t);
  BALL_KINEMATIC_STATE trial = *state;
  const int32_t built = build(&trial, s, t, time, 3.14159265f, side, board);
  const bool inside = std::fabs(board[0]) < BTL::kBankHalfX && board[1] > BTL::kBankLow && board[1] < BTL::kBankHigh;
  int32_t planned = 0;
  if (built && inside) {
    *state = trial;
    planned = 1;
  } else {
    board[0] = BTL::Clamp(board[0], -BTL::kClampHalfX, BTL::kClampHalfX);
    board[1] = BTL::Clamp(board[1], BTL::kClampLow, BTL::kClampHigh);
    board[2] = (side < 0.0f ? -1.0f : 1.0f) * (BTL::kBoardFrontZ - Ball_GetRadius() * 0.01f);
    const float point[4] = {board[0] * 100.0f, board[1] * 100.0f, board[2] * 100.0f, 1.0f};
    float tt = time;
    float start[4];
    std::memcpy(start, state->position, sizeof start);
    planned = Ball_PlanBoardBounce(state, &tt, start, target, point, side);
  }
  if (out_aim) {
    out_aim[0] = board[0] * 100.0f, out_aim[1] = board[1] * 100.0f, out_aim[2] = board[2] * 100.0f;
    out_aim[3] = 1.0f;
  }
  return planned;
}

float Ball_PlanBoardOrDirectThrow(BALL_KINEMATIC_STATE* state, const float target[4], float time, float side) {
  if (!state || !target) return time;
  if (!Ball_PlanBoardThrow(state, target, time, side, nullptr)) Ball_LaunchToPoint(state, target, time, 360.0f, 1);
  return time;
}

void Ball_LaunchLob(BALL_KINEMATIC_STATE* state, const float target[4], float time, int32_t) {
  Ball_LaunchToPoint(state, target, time, 360.0f, 1);
}

void Ball_LaunchBounce(BALL_KINEMATIC_STATE* state, const float target[4], float time) {
  Ball_PlanBounceOrDirectThrow(state, target, time, 0);
}
