// The small numeric routines the whole gameplay code calls: scalar and
// four-float vector operations, planar rotation by a binary angle, point
// transforms by row-vector matrices, the two-dimensional table lookup, a
// quadratic solver and the intercept and fall-time solvers built on it.
// Plain functions over floats and small records: none allocates or keeps
// state. Planar means the court plane, x and z; y is up. The point-table
// lookup is the engine's (engine/math/point_table.h).
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct ANIM_PLAYER;
struct GAME_ACTOR;

float Util_Sqrt(float x);
// The squared distance of two points in the court plane.
float Util_PlanarDistanceSq(const float a[4], const float b[4]);
// 1 / sqrt(x), or 0 when sqrt(x) is 0.
float Util_InvSqrt(float x);
float Util_Vec4Length(const KZVECTOR4* v);
// v / its length; the zero vector stays zero, as does every component that
// is exactly 0.
KZVECTOR4 Util_NormalizeVec4(const KZVECTOR4* v);

// (x cos a + z sin a, y, z cos a - x sin a, w); out may be v.
void Util_RotateVecByAngle16(KZVECTOR4* out, const KZVECTOR4* v, int32_t angle);
KZVECTOR4 Util_RotateVec4ByAngle16(int32_t angle, const KZVECTOR4* v);

// p.x row0 + p.y row1 + p.z row2 + row3 (p.w is not read); a direction
// leaves out row3. All four output components come from the rows; out may
// be the input.
void Util_TransformPoint(const KZMATRIX* matrix, const KZVECTOR4* p, KZVECTOR4* out);
void Util_TransformDirection(const KZMATRIX* matrix, const KZVECTOR4* d, KZVECTOR4* out);
// v times the matrix as a row vector with all four components, w as stored
// (1 a point, 0 a direction).
KZVECTOR4 Util_RowTimesMatrix(const KZVECTOR4* v, const KZMATRIX* m);

// Writes the angle (reduced to 16 bits) with its sine and cosine into the
// player's heading.
void Anim_SetHeading(ANIM_PLAYER* player, int32_t angle);
// The translation row of the joint's matrix in the actor's pose block minus
// the actor's physics position; zero for a joint outside the actor's block
// or an actor without a pose or physics record.
void Actor_GetJointOffset(const GAME_ACTOR* actor, int32_t joint, KZVECTOR4* out);
// Writes the physics velocity as (x, 0, z, 0) and returns the velocity's
// fourth word; zero without a physics record.
float Anim_GetPhysicsVelocity(const GAME_ACTOR* actor, KZVECTOR4* out);

// Two-dimensional table: a null-terminated list of rows ascending by key,
// each a null-terminated list of points ascending by x.
struct UTIL_TABLE_POINT {
  float x;
  float y;
};
struct UTIL_TABLE_ROW {
  float key;
  const UTIL_TABLE_POINT* const* points;
};
// Interpolates within the rows at b and between the two rows around a; at
// or beyond either end the end row (or point) holds. An empty table or row
// gives 0.
float Util_EvalTable2D(const UTIL_TABLE_ROW* const* rows, float a, float b);

// b / s(u), s(u) = (3 - 2u) u², with u = (a - c) / (d - c) up to d and
// (e - a) / (e - d) beyond it.
float Util_DivideBySmoothBump(float a, float b, float c, float d, float e);

// Real roots of a t² + b t + c = 0 into out[0..1]; returns their number.
// With a = 0 and b not 0 the first root is infinite and the second -c / b.
int32_t Util_SolveQuadratic(float* out, float a, float b, float c);

// Halves away from zero. Values outside the int32 range are cut to it and
// NaN gives 0.
int32_t Util_RoundToInt(float x);

// Earliest meeting of a mover starting at Q with speed s and a target
// starting at P with the constant planar velocity v: 1 with the time and the
// binary direction from Q to the meeting point, or 0 with the outputs
// untouched.
int32_t Util_SolveIntercept(const KZVECTOR4* p, const KZVECTOR4* v, const KZVECTOR4* q, float speed,
                            int32_t* out_angle, float* out_time);
// The same for a target that stays at P for `delay` seconds before it moves;
// the time counts from the start of the delay.
int32_t Util_SolveInterceptWithDelay(const KZVECTOR4* p, const KZVECTOR4* v, const KZVECTOR4* q, float speed,
                                     float delay, int32_t* out_angle, float* out_time);
// The later root t of (c / 2) t² + a t + b = 0 (a height reached on the way
// down under the constant acceleration c): 1 with out = t when it exists and
// is not negative, else 0.
int32_t Util_SolveBallisticTime(float* out, float a, float b, float c);

// Rx(x) Ry(y) Rz(z) for row vectors from three binary angles (65536 to the
// turn): row 0 (cz cy, sz cy, -sy, 0), row 1 (cz sy sx - sz cx,
// sz sy sx + cz cx, cy sx, 0), row 2 (cz sy cx + sz sx, sz sy cx - cz sx,
// cy cx, 0), row 3 (0, 0, 0, 1).
KZMATRIX* Util_MatrixFromAngles16(KZMATRIX* out, int32_t x, int32_t y, int32_t z);
