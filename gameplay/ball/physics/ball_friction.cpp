/*
 * Turns the contact's normal impulse into friction on the body. Ball_ApplyFrictionImpulse builds
 * the arm from the centre to the contact, gets from Ball_SolveSlipImpulse the impulse that would
 * stop the sliding, limits it and adds it to both momenta. The velocities are only read, so they
 * no longer match the momenta afterwards.
 */
#include "gameplay/ball/physics/ball_friction.h"

#include <cmath>

#include "gameplay/ball/physics/ball_physics.h"

namespace ball_friction_local {
float Dot3(const float a[4], const float b[4]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void Cross(float o[4], const float a[4], const float b[4]) {
  o[0] = a[1] * b[2] - a[2] * b[1];
  o[1] = a[2] * b[0] - a[0] * b[2];
  o[2] = a[0] * b[1] - a[1] * b[0];
  o[3] = 0.0f;
}
}  // namespace ball_friction_local

namespace BFL = ball_friction_local;

void Ball_SolveSlipImpulse(const float r[4], const float n[4], float inverse_inertia, float inverse_mass,
                           float coupling, const float v[4], const float w[4], int32_t sphere, float out[4]) {
  if (!out) return;
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  if (!r || !n || !v || !w || !sphere) return;
  float wr[4], u[4];
  BFL::Cross(wr, w, r);
  for (int32_t i = 0; i < 3; ++i) u[i] = v[i] + coupling * wr[i];
  u[3] = 0.0f;
  const float un = BFL::Dot3(u, n);
  for (int32_t i = 0; i < 3; ++i) u[i] -= un * n[i];
  // With r along n, ru is zero and the result is -u / (b + a r^2). For b = 2, a r^2 = 3, coupling
  // 1 and a slip of 1 m/s it is -0.2, which takes 0.4 off through the centre's velocity and 0.6
  // through the spin.
  const float b = inverse_mass, a = inverse_inertia;
  const float denominator = b * (b + a * BFL::Dot3(r, r));
  if (denominator == 0.0f) return;
  const float ru = BFL::Dot3(r, u);
  for (int32_t i = 0; i < 3; ++i) out[i] = -(b * u[i] + a * r[i] * ru) / denominator;
  // An arm not parallel to n would leave a normal part, which would alter the bounce itself.
  const float jn = BFL::Dot3(out, n);
  for (int32_t i = 0; i < 3; ++i) out[i] -= jn * n[i];
}

void Ball_ApplyFrictionImpulse(const float n[4], BALL_KINEMATIC_STATE* body, float j,
                               const BALL_CONTACT_MATERIAL* material) {
  if (!n || !body || !material) return;
  const float l = Ball_GetRadius() * 0.01f;
  const float r[4] = {-l * n[0], -l * n[1], -l * n[2], 0.0f};
  float impulse[4];
  Ball_SolveSlipImpulse(r, n, body->inverse_inertia, body->inverse_mass, material->values[3], body->velocity_m,
                        body->angular_velocity, 1, impulse);
  const float budget = material->values[1] * j;
  const float size = std::sqrt(BFL::Dot3(impulse, impulse));
  float used = size;
  // A sliding contact spends the whole budget: the direction stays, the size is cut, and no spin
  // damping follows.
  if (size > budget) {
    const float k = size > 0.0f ? budget / size : 0.0f;
    for (float& c : impulse) c *= k;
    used = budget;
  }
  float torque[4];
  BFL::Cross(torque, r, impulse);
  for (int32_t i = 0; i < 3; ++i) {
    body->momentum[i] += impulse[i];
    body->angular_momentum[i] += torque[i];
  }
  const float left = budget - used;
  if (!(left > 0.0f)) return;
  // The cut is at most |s|, so damping can stop the spin about n but not reverse it.
  const float s = BFL::Dot3(body->angular_momentum, n);
  const float cut = std::fmin(std::fabs(s), l * material->values[2] * left) * (s < 0.0f ? -1.0f : 1.0f);
  for (int32_t i = 0; i < 3; ++i) body->angular_momentum[i] -= cut * n[i];
}

int32_t Ball_IsRolling(const float r[4], const float w[4], const float v[4]) {
  if (!r || !w || !v) return 0;
  float wr[4];
  BFL::Cross(wr, w, r);
  float d2 = 0.0f;
  for (int32_t i = 0; i < 3; ++i) d2 += (wr[i] - v[i]) * (wr[i] - v[i]);
  d2 += v[3] * v[3];
  return std::sqrt(d2) < 0.0001f ? 1 : 0;
}
