/*
 * Small numeric helpers for movement and animation: vector and matrix products, headings, table
 * lookup, rounding and the equations for meeting a moving target. Ground-plane work uses x and z
 * and leaves y out. Vectors are rows multiplied from the left, so a matrix keeps its translation
 * in its fourth row. The intercept solvers reduce their geometry to a quadratic, let
 * Util_SolveQuadratic find the roots and share one rule for choosing between them. Solvers that
 * can fail answer 0 and leave their outputs untouched.
 */
#include "gameplay/anim/services/small_math.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

namespace small_math_local {

// The value of one row of a two-dimensional table at b.
float EvalTableRow(const UTIL_TABLE_POINT* const* points, float b) {
  // The list ends at a null pointer, and its points must be sorted by rising x.
  if (!points || !points[0]) return 0.0f;
  if (b <= points[0]->x) return points[0]->y;
  // points[i - 1]->x < b throughout, so the segment found has a width.
  for (int32_t i = 1; points[i]; ++i) {
    if (b <= points[i]->x) {
      const UTIL_TABLE_POINT* lo = points[i - 1];
      const UTIL_TABLE_POINT* hi = points[i];
      // Between points (0, 2) and (10, 6), b = 2.5 gives 2 + 2.5 * 4 / 10 = 3.
      return lo->y + (b - lo->x) * (hi->y - lo->y) / (hi->x - lo->x);
    }
  }
  // Past the last point the row stays flat at that point's y, as it does before the first.
  int32_t last = 0;
  while (points[last + 1]) ++last;
  return points[last]->y;
}

// The root the intercept solvers take: the smaller of two when it is not
// negative, else the larger when it is not; a single root when it is not
// negative.
int32_t PickMeetingTime(float a, float b, float c, float* t) {
  float roots[2];
  const int32_t n = Util_SolveQuadratic(roots, a, b, c);
  if (n == 2) {
    // Util_SolveQuadratic returns its roots in no fixed order, so they are sorted here. Roots 7
    // and 3 give 3, the earliest meeting; roots 5 and -1.25 give 5, since a negative time lies in
    // the past.
    const float smaller = roots[0] < roots[1] ? roots[0] : roots[1];
    const float larger = roots[0] < roots[1] ? roots[1] : roots[0];
    if (smaller >= 0.0f) {
      *t = smaller;
      return 1;
    }
    if (larger >= 0.0f) {
      *t = larger;
      return 1;
    }
    return 0;
  }
  if (n == 1 && roots[0] >= 0.0f) {
    *t = roots[0];
    return 1;
  }
  return 0;
}

// Binary direction from Q to the target's place P + v t, with d = Q - P.
int32_t DirectionToTarget(const KZVECTOR4* v, float dx, float dz, float t) {
  return static_cast<int32_t>(Util_Atan2Angle16(v->x * t - dx, v->z * t - dz));
}

}  // namespace small_math_local

// Leaves the square root out, so compare the result with a squared radius.
float Util_PlanarDistanceSq(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0];
  const float dz = a[2] - b[2];
  return dx * dx + dz * dz;
}

float Util_Sqrt(float x) { return std::sqrt(x); }

float Util_InvSqrt(float x) {
  const float root = std::sqrt(x);
  // Zero answers 0 instead of infinity, so scaling a zero vector by the result keeps it zero.
  return root == 0.0f ? 0.0f : 1.0f / root;
}

// w counts towards the length: (3, 4, 0, 0) gives 5, but the same vector with w = 1 gives the root
// of 26.
float Util_Vec4Length(const KZVECTOR4* v) {
  return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z + v->w * v->w);
}

KZVECTOR4 Util_NormalizeVec4(const KZVECTOR4* v) {
  const float length = Util_Vec4Length(v);
  if (length == 0.0f) return KZVECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
  return KZVECTOR4{v->x / length, v->y / length, v->z / length, v->w / length};
}

void Util_RotateVecByAngle16(KZVECTOR4* out, const KZVECTOR4* v, int32_t angle) {
  float s = 0.0f, c = 0.0f;
  Util_AngleSinCos(angle, &s, &c);
  // Copied first so that out may be the same vector as v. The transforms below do this for the
  // same reason.
  const KZVECTOR4 in = *v;
  // With sine 1 and cosine 0, a vector along +z turns to +x.
  out->x = in.x * c + in.z * s;
  out->y = in.y;
  out->z = in.z * c - in.x * s;
  out->w = in.w;
}

KZVECTOR4 Util_RotateVec4ByAngle16(int32_t angle, const KZVECTOR4* v) {
  KZVECTOR4 out;
  Util_RotateVecByAngle16(&out, v, angle);
  return out;
}

// Treats p as a point with w = 1 whatever its w holds, so the translation row is added in full.
void Util_TransformPoint(const KZMATRIX* matrix, const KZVECTOR4* p, KZVECTOR4* out) {
  const KZVECTOR4 in = *p;
  const float (*m)[4] = matrix->m;
  out->x = in.x * m[0][0] + in.y * m[1][0] + in.z * m[2][0] + m[3][0];
  out->y = in.x * m[0][1] + in.y * m[1][1] + in.z * m[2][1] + m[3][1];
  out->z = in.x * m[0][2] + in.y * m[1][2] + in.z * m[2][2] + m[3][2];
  out->w = in.x * m[0][3] + in.y * m[1][3] + in.z * m[2][3] + m[3][3];
}

// Leaves out the translation row, so a direction turns and scales with the matrix but does not
// move.
void Util_TransformDirection(const KZMATRIX* matrix, const KZVECTOR4* d, KZVECTOR4* out) {
  const KZVECTOR4 in = *d;
  const float (*m)[4] = matrix->m;
  out->x = in.x * m[0][0] + in.y * m[1][0] + in.z * m[2][0];
  out->y = in.x * m[0][1] + in.y * m[1][1] + in.z * m[2][1];
  out->z = in.x * m[0][2] + in.y * m[1][2] + in.z * m[2][2];
  out->w = in.x * m[0][3] + in.y * m[1][3] + in.z * m[2][3];
}

void Anim_SetHeading(ANIM_PLAYER* player, int32_t angle) {
  if (!player) return;
  // Wraps into 0..65535, so -1 becomes 65535 and 65541 becomes 5. The sine and cosine are stored
  // beside the heading and must change with it, so set headings through this function.
  player->heading = static_cast<int32_t>(static_cast<uint32_t>(angle) & 0xffffu);
  Util_AngleSinCos(player->heading, &player->sin_heading, &player->cos_heading);
}

void Actor_GetJointOffset(const GAME_ACTOR* actor, int32_t joint, KZVECTOR4* out) {
  *out = KZVECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
  if (!actor || !actor->pose || !actor->physics) return;
  // The valid joint range depends on the kind of actor, so the index is checked against that
  // kind's own count before the pose is read.
  const int32_t joints = actor->kind == ACTOR_KIND_MOP_BOY     ? ACTOR_MOP_BOY_POSE_JOINTS
                         : actor->kind == ACTOR_KIND_SPECTATOR ? ACTOR_SPECTATOR_POSE_JOINTS
                                                               : ACTOR_POSE_JOINTS;
  if (joint < 0 || joint >= joints) return;
  // The fourth row of the joint's matrix is its translation; subtracting the body's position
  // leaves the offset.
  const float* t = actor->pose[joint].m[3];
  const float* p = actor->physics->position;
  *out = KZVECTOR4{t[0] - p[0], t[1] - p[1], t[2] - p[2], t[3] - p[3]};
}

// Writes the ground-plane velocity with y set to 0. The returned number is the stored fourth
// component and is not worked out from the vector here.
float Anim_GetPhysicsVelocity(const GAME_ACTOR* actor, KZVECTOR4* out) {
  *out = KZVECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
  if (!actor || !actor->physics) return 0.0f;
  const float* v = actor->physics->velocity;
  *out = KZVECTOR4{v[0], 0.0f, v[2], 0.0f};
  return v[3];
}

float Util_EvalTable2D(const UTIL_TABLE_ROW* const* rows, float a, float b) {
  if (!rows || !rows[0]) return 0.0f;
  if (a <= rows[0]->key) return small_math_local::EvalTableRow(rows[0]->points, b);
  int32_t lower = 0;
  while (rows[lower + 1] && rows[lower + 1]->key < a) ++lower;
  const UTIL_TABLE_ROW* lo = rows[lower];
  const UTIL_TABLE_ROW* hi = rows[lower + 1];
  const float v_lo = small_math_local::EvalTableRow(lo->points, b);
  if (!hi) return v_lo;
  const float v_hi = small_math_local::EvalTableRow(hi->points, b);
  return v_lo + (a - lo->key) * (v_hi - v_lo) / (hi->key - lo->key);
}

// Here u climbs from 0 at c to 1 at d and falls back to 0 at e, and the divisor is the smooth step
// of u. At d the result is b; halfway up, u = 0.5 makes the divisor 0.5 and doubles b. Callers
// need c < d < e and a strictly between c and e, as the divisor is 0 at both ends.
float Util_DivideBySmoothBump(float a, float b, float c, float d, float e) {
  const float u = a <= d ? (a - c) / (d - c) : (e - a) / (e - d);
  return b / ((3.0f - 2.0f * u) * (u * u));
}

int32_t Util_SolveQuadratic(float* out, float a, float b, float c) {
  const float discriminant = b * b - 4.0f * a * c;
  if (discriminant > 0.0f) {
    const float root = std::sqrt(discriminant);
    // The sign that adds magnitudes keeps q away from cancellation.
    const float q = b < 0.0f ? -0.5f * (b - root) : -0.5f * (b + root);
    out[0] = q / a;
    // The product of the roots is c / a, so the second follows from q without another subtraction.
    // For 1, -5 and 6, q is 3 and the roots are 3 and 2.
    out[1] = c / q;
    return 2;
  }
  if (discriminant == 0.0f) {
    out[0] = (a == 0.0f && b == 0.0f) ? 0.0f : -0.5f * b / a;
    return 1;
  }
  return 0;
}

int32_t Util_RoundToInt(float x) {
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
  const float r = x >= 0.0f ? x + 0.5f : x - 0.5f;
  // Written as a negated compare so that NaN lands here too; NaN answers 0, and values too low
  // saturate. Casting either straight to an integer would be undefined.
  if (!(r > -2147483648.0f)) return r == r ? INT32_MIN : 0;
  if (r >= 2147483648.0f) return INT32_MAX;
  return static_cast<int32_t>(r);
}

int32_t Util_SolveIntercept(const KZVECTOR4* p, const KZVECTOR4* v, const KZVECTOR4* q, float speed,
                            int32_t* out_angle, float* out_time) {
  const float dx = q->x - p->x;
  const float dz = q->z - p->z;
  // Squaring |v t - d| = speed * t gives these coefficients. A target 10 ahead moving away at 3
  // and a mover at 5 give 16, -60 and -100, with roots 5 and -1.25; at t = 5 both are 25 from the
  // start.
  const float a = speed * speed - (v->x * v->x + v->z * v->z);
  const float b = 2.0f * (v->x * dx + v->z * dz);
  const float c = -(dx * dx + dz * dz);
  float t = 0.0f;
  if (!small_math_local::PickMeetingTime(a, b, c, &t)) return 0;
  *out_time = t;
  *out_angle = small_math_local::DirectionToTarget(v, dx, dz, t);
  return 1;
}

int32_t Util_SolveInterceptWithDelay(const KZVECTOR4* p, const KZVECTOR4* v, const KZVECTOR4* q, float speed,
                                     float delay, int32_t* out_angle, float* out_time) {
  const float dx = q->x - p->x;
  const float dz = q->z - p->z;
  const float distance_squared = dx * dx + dz * dz;
  // Time to reach the target's starting place; speed must not be 0.
  const float reach = std::sqrt(distance_squared) / speed;
  if (delay >= reach) {
    // The mover is there before the target starts.
    *out_time = reach;
    *out_angle = static_cast<int32_t>(Util_Atan2Angle16(-dx, -dz));
    return 1;
  }
  const float s2 = speed * speed;
  // Here t counts from the moment the target starts, so the mover has covered speed * (t + delay).
  // With the numbers above and a delay of 1, the coefficients are 16, -10 and -75 and t is 2.5.
  // The total of 3.5 puts both at 17.5.
  const float a = s2 - (v->x * v->x + v->z * v->z);
  const float b = 2.0f * (v->x * dx + v->z * dz + s2 * delay);
  const float c = s2 * delay * delay - distance_squared;
  float t = 0.0f;
  if (!small_math_local::PickMeetingTime(a, b, c, &t)) return 0;
  *out_time = t + delay;
  *out_angle = small_math_local::DirectionToTarget(v, dx, dz, t);
  return 1;
}

// Solves b + a t + c t² / 2 = 0 for the later crossing. With a = 10, b = 15 and c = -10 the roots
// are 3 and -1, and the answer is 3.
int32_t Util_SolveBallisticTime(float* out, float a, float b, float c) {
  const float h = c * 0.5f;
  const float discriminant = a * a - 4.0f * h * b;
  float t = 0.0f;
  if (discriminant > 0.0f) {
    const float root = std::sqrt(discriminant);
    const float q = a < 0.0f ? -0.5f * (a - root) : -0.5f * (a + root);
    const float t0 = q / h;
    const float t1 = b / q;
    t = t0 > t1 ? t0 : t1;
  } else if (discriminant == 0.0f) {
    t = (a == 0.0f && h == 0.0f) ? 0.0f : -a / (2.0f * h);
  } else {
    return 0;
  }
  // The negated compare turns away NaN as well as negative times.
  if (!(t >= 0.0f)) return 0;
  *out = t;
  return 1;
}

// Uses the vector's own w, unlike Util_TransformPoint: w = 1 adds the translation row and w = 0
// drops it.
KZVECTOR4 Util_RowTimesMatrix(const KZVECTOR4* v, const KZMATRIX* m) {
  KZVECTOR4 o;
  o.x = v->x * m->m[0][0] + v->y * m->m[1][0] + v->z * m->m[2][0] + v->w * m->m[3][0];
  o.y = v->x * m->m[0][1] + v->y * m->m[1][1] + v->z * m->m[2][1] + v->w * m->m[3][1];
  o.z = v->x * m->m[0][2] + v->y * m->m[1][2] + v->z * m->m[2][2] + v->w * m->m[3][2];
  o.w = v->x * m->m[0][3] + v->y * m->m[1][3] + v->z * m->m[2][3] + v->w * m->m[3][3];
  return o;
}

// For row vectors this applies the x turn first, then y, then z. With x and z at 0 it turns the
// same way as Util_RotateVecByAngle16.
KZMATRIX* Util_MatrixFromAngles16(KZMATRIX* out, int32_t x, int32_t y, int32_t z) {
  float sx, cx, sy, cy, sz, cz;
  Util_AngleSinCos(x, &sx, &cx);
  Util_AngleSinCos(y, &sy, &cy);
  Util_AngleSinCos(z, &sz, &cz);
  const KZMATRIX m = {{{cz * cy, sz * cy, -sy, 0.0f},
                       {cz * sy * sx - sz * cx, sz * sy * sx + cz * cx, cy * sx, 0.0f},
                       {cz * sy * cx + sz * sx, sz * sy * cx - cz * sx, cy * cx, 0.0f},
                       {0.0f, 0.0f, 0.0f, 1.0f}}};
  *out = m;
  return out;
}
