// Single-precision SSE2 kernels over 4-float vectors, row-vector 4x4
// matrices and (w, x, y, z) quaternions that the rig programs call for every
// posed model each frame.
//
// Rows 0-2 of a matrix are the X, Y and Z axes, row 3 the position; a point
// p maps to p.x row0 + p.y row1 + p.z row2 + row3, and A x B applies A
// first. "Rows of A times the rotation of B" means a.x B.row0 + a.y B.row1 +
// a.z B.row2 over all four lanes for each row a of A. Every matrix and
// vector passed in must be 16-byte aligned. The products read all their
// inputs before they write, so an output may be one of the operands.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

// Axis codes of the twist and swing kernels (2 bits; 3 reads as Y).
constexpr uint32_t GFX_AXIS_Y = 0;
constexpr uint32_t GFX_AXIS_Z = 1;
constexpr uint32_t GFX_AXIS_X = 2;

// Rows 0-2 = rows of A times the rotation of B; row 3 = A.row3.
void Gfx_MulRotationKeepPosition(KZMATRIX* out, const KZMATRIX* a, const KZMATRIX* b);
// Rows 0-2 = rows of A times the rotation of B; row 3 = B.row3.
void Gfx_MulRotationTakePosition(KZMATRIX* out, const KZMATRIX* a, const KZMATRIX* b);
// All four rows of A times the rotation of B, then (0, 0, 0, 1) added to
// row 3: B's position is ignored.
void Gfx_RotateMatrix(KZMATRIX* out, const KZMATRIX* a, const KZMATRIX* b);
// Rows 0-2 = the transposed 3x3 part with w 0; out's row 3 is not written.
void Gfx_TransposeRotation(KZMATRIX* out, const KZMATRIX* m);
// v turned by M's rotation (its position ignored), w 1.
void Gfx_RotateVector(KZVECTOR4* out, const KZVECTOR4* v, const KZMATRIX* m);
// P = Gfx_MulRotationTakePosition(A, P), then Q = (B, Q).
void Gfx_MulRotationTakePositionPair(KZMATRIX* p, KZMATRIX* q, const KZMATRIX* a, const KZMATRIX* b);
// P = A x M and Q = B x M (Util_MultiplyAffine).
void Gfx_MultiplyAffinePair(KZMATRIX* p, KZMATRIX* q, const KZMATRIX* a, const KZMATRIX* b, const KZMATRIX* m);
// Rotation rows = M^T X M Y (3x3 parts), row 3 = X.row3: X expressed in
// M's frame, then Y.
void Gfx_ConjugateRotation(const KZMATRIX* x, const KZMATRIX* m, const KZMATRIX* y, KZMATRIX* out);
// out1 = p1 transformed by M over all four lanes, out2 likewise for p2.
void Gfx_TransformPointPair(const KZMATRIX* m, const KZVECTOR4* p1, const KZVECTOR4* p2, KZVECTOR4* out1,
                            KZVECTOR4* out2);
// row0 = normalised up x forward (a zero product stays zero), row1 = up,
// row2 = row0 x up, row3 = (0, 0, 0, 1).
void Gfx_BasisFromAxes(KZMATRIX* out, const KZVECTOR4* up, const KZVECTOR4* forward);
// The basis of the unit up vector with forward as the roll hint: the aim
// rotation with code 0x88. A zero up vector gives the identity.
void Gfx_LookRotation(KZMATRIX* out, const KZVECTOR4* up, const KZVECTOR4* forward);
// c = normalised (a/|a| x hint), t = c x a/|a|; c goes to row (code & 3),
// negated by bit 2, a/|a| to row (code >> 3 & 3), negated by bit 5, t to
// row (code >> 6 & 3), negated by bit 8, in that order, then (0, 0, 0, 1)
// to row 3: later writes win. A zero aim vector gives the identity.
void Gfx_AimRotation(KZMATRIX* out, const KZVECTOR4* aim, const KZVECTOR4* hint, uint32_t code);

// Piecewise-linear drivers: keys ascending in one vector (three or four
// used), values in one vector (the vector form: three vectors). At or
// beyond an end key the end value holds; a t equal to an inner key takes
// the lower segment.
float Gfx_EvalCurve3(const KZVECTOR4* keys, const KZVECTOR4* values, float t);
float Gfx_EvalCurve4(const KZVECTOR4* keys, const KZVECTOR4* values, float t);
void Gfx_EvalCurve3Vec(const KZVECTOR4* keys, const KZVECTOR4* values, float t, KZVECTOR4* out);
// min(x, 1) times the positive value for x >= 0, else min(-x, 1) times the
// negative one.
float Gfx_SignedBlend(float x, float negative, float positive);
void Gfx_SignedBlendVec(const KZVECTOR4* negative, const KZVECTOR4* positive, float x, KZVECTOR4* out);

// The rotation that carries 1/n of M's twist about one axis; code bits 0-3
// n (1 or more), bits 4-5 the axis code, bit 6 negates the twist. A
// half-turn swing (axis diagonal -1), whose twist is undefined, and a count
// of 0 give the identity.
void Gfx_TwistFraction(const KZMATRIX* m, uint32_t code, KZMATRIX* out);
// The child's swing away from the reference about one axis as an angle in
// [0, 360] over the keys (code bits 0-2 the key count n, 1 to 7, bits 3-4
// the axis code, bit 5 measures half the swing): the two keys around the
// angle share the swing's magnitude m, each weight divided by its scale (a
// scale of 0 gives 0). Writes the angle, m and n weights.
void Gfx_SwingSectorWeights(const KZMATRIX* reference, const KZMATRIX* child, uint32_t code, const float* keys,
                            const float* scales, float* angle_out, float* magnitude_out, float* const* weight_outs);
