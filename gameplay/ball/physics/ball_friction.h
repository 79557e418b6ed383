// The tangential part of a ball's contact with the floor, the rim or the
// board: the friction impulse that stops the contact point sliding, held
// to a budget of mu x the normal impulse, and the damping of the spin about
// the normal from what the budget leaves. SI units throughout.
#pragma once
#include <cstdint>

struct BALL_KINEMATIC_STATE;

// [0] unread, [1] friction coefficient, [2] spin damping, [3] spin coupling.
struct BALL_CONTACT_MATERIAL {
  float values[4];
};

// The tangential impulse that cancels the slip of the contact point at arm
// r (metres from the centre) under the normal n. Only the sphere form
// exists: every caller passes the sphere flag, and 0 gives no impulse.
void Ball_SolveSlipImpulse(const float r[4], const float n[4], float inverse_inertia, float inverse_mass,
                           float coupling, const float v[4], const float w[4], int32_t sphere, float out[4]);
// Applies the friction of a contact with normal n (toward the ball) and the
// normal impulse j to the body's momentum and angular momentum.
void Ball_ApplyFrictionImpulse(const float n[4], BALL_KINEMATIC_STATE* body, float j,
                               const BALL_CONTACT_MATERIAL* material);
// 1 when the contact point at arm r does not slide.
int32_t Ball_IsRolling(const float r[4], const float w[4], const float v[4]);
