#include "render/rig/programs/bench_rig.h"

#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "gameplay/anim/services/small_math.h"
#include "render/math/math_kernels.h"

// Made up for the standard skeleton's channels at rest (every channel the
// identity): each S turns a channel's frame into its bone frame, whose y
// axis runs along the bone, T = S^T S(parent), and the bind matrices give
// the bones back the channels' frames, so that the rest pose's bones carry
// no rotation. Arm B's matrices are arm A's mirrored in x; the legs mirror
// each other only roughly, and T7 = T3.
constexpr RIG_BENCH_DATA RIG_BENCH_TABLE = {
    /* s9 */ {{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.9987586f, -0.04981343f, 0.0f}, {0.0f, 0.04981343f, 0.9987586f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* t9 */ {{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.9987586f, 0.04981343f, 0.0f}, {0.0f, -0.04981343f, 0.9987586f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* s10 */ {{{0.1677994f, 0.9403762f, 0.2958647f, 0.0f}, {-0.9858212f, 0.160064f, 0.05035995f, 0.0f}, {0.0f, -0.3001201f, 0.9539014f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* t10 */ {{{0.1677994f, -0.9845973f, 0.04910713f, 0.0f}, {0.9403762f, 0.1449153f, -0.3077208f, 0.0f}, {0.2958647f, 0.09781453f, 0.9502086f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* s16 */ {{{0.1677994f, -0.9403762f, -0.2958647f, 0.0f}, {0.9858212f, 0.160064f, 0.05035995f, 0.0f}, {0.0f, -0.3001201f, 0.9539014f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* t16 */ {{{0.1677994f, 0.9845973f, -0.04910713f, 0.0f}, {-0.9403762f, 0.1449153f, -0.3077208f, 0.0f}, {-0.2958647f, 0.09781453f, 0.9502086f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* s2 */ {{{0.9981015f, -0.01412197f, 0.05994912f, 0.0f}, {-0.01298419f, -0.9997289f, -0.01932639f, 0.0f}, {0.06020579f, 0.0185113f, -0.9980143f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* t2 */ {{{0.9981015f, -0.01298419f, 0.06020579f, 0.0f}, {-0.01412197f, -0.9997289f, 0.0185113f, 0.0f}, {0.05994912f, -0.01932639f, -0.9980143f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* s6 */ {{{0.9985713f, 0.009270969f, -0.05262597f, 0.0f}, {0.008228254f, -0.9997662f, -0.0199959f, 0.0f}, {-0.05279905f, 0.01953431f, -0.9984141f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* t6 */ {{{0.9985713f, 0.008228254f, -0.05279905f, 0.0f}, {0.009270969f, -0.9997662f, 0.01953431f, 0.0f}, {-0.05262597f, -0.0199959f, -0.9984141f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* s3 */ {{{0.9981017f, -0.005147186f, 0.06137211f, 0.0f}, {-0.01297364f, -0.9917127f, 0.1278183f, 0.0f}, {0.0602056f, -0.1283719f, -0.989897f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* t3 */ {{{1.0f, -1.055701e-05f, 0.0f, 0.0f}, {1.044237e-05f, 0.9891403f, 0.1469747f, 0.0f}, {-1.551613e-06f, -0.1469747f, 0.9891403f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* s7 */ {{{0.9985712f, 0.001446031f, -0.05341861f, 0.0f}, {0.008238808f, -0.9918478f, 0.1271615f, 0.0f}, {-0.05279926f, -0.1274199f, -0.9904425f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* s12 */ {{{-0.4463817f, 0.8759993f, -0.1826708f, 0.0f}, {-0.8874187f, -0.4595974f, -0.03547078f, 0.0f}, {-0.1150274f, 0.146272f, 0.9825341f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* t12 */ {{{-0.4463817f, -0.8874187f, -0.1150274f, 0.0f}, {0.8759993f, -0.4595974f, 0.146272f, 0.0f}, {-0.1826708f, -0.03547078f, 0.9825341f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* s18 */ {{{-0.4463817f, -0.8759993f, 0.1826708f, 0.0f}, {0.8874187f, -0.4595974f, -0.03547078f, 0.0f}, {0.1150274f, 0.146272f, 0.9825341f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* t18 */ {{{-0.4463817f, 0.8874187f, 0.1150274f, 0.0f}, {-0.8759993f, -0.4595974f, 0.146272f, 0.0f}, {0.1826708f, -0.03547078f, 0.9825341f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* s4 */ {{{0.9957767f, -0.09180883f, 0.0f, 0.0f}, {-0.03555136f, -0.3855971f, -0.9219821f, 0.0f}, {0.08464609f, 0.9180883f, -0.3872325f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* t4 */ {{{0.9994438f, 0.01926511f, -0.02722211f, 0.0f}, {-0.0313579f, 0.2650173f, -0.9637336f, 0.0f}, {-0.0113521f, 0.9640512f, 0.265474f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* s8 */ {{{0.9957767f, 0.09180883f, 0.0f, 0.0f}, {0.03555136f, -0.3855971f, -0.9219821f, 0.0f}, {-0.08464609f, 0.9180883f, -0.3872325f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* t8 */ {{{0.999116f, -0.02303601f, 0.03516485f, 0.0f}, {0.04002641f, 0.2656036f, -0.9632511f, 0.0f}, {0.01284955f, 0.963807f, 0.2662908f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* s13 */ {{{-0.4490239f, 0.7586001f, -0.4721265f, 0.0f}, {-0.8860274f, -0.4463087f, 0.1255546f, 0.0f}, {-0.1154684f, 0.474694f, 0.8725438f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* t13 */ {{{0.9999955f, -0.003018503f, 0.0f, 0.0f}, {0.002834659f, 0.93909f, 0.3436598f, 0.0f}, {-0.001037338f, -0.3436583f, 0.9390942f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* s19 */ {{{-0.4490239f, -0.7586001f, 0.4721265f, 0.0f}, {0.8860274f, -0.4463087f, 0.1255546f, 0.0f}, {0.1154684f, 0.474694f, 0.8725438f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* t19 */ {{{0.9999955f, 0.003018503f, 0.0f, 0.0f}, {-0.002834659f, 0.93909f, 0.3436598f, 0.0f}, {0.001037338f, -0.3436583f, 0.9390942f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* shoulder_a */ {{{0.1677994f, 0.9403762f, 0.2958647f, 0.0f}, {-0.9858212f, 0.160064f, 0.05035995f, 0.0f}, {0.0f, -0.3001201f, 0.9539014f, 0.0f}, {0.0f, 19.275f, 0.0f, 1.0f}}},
    /* shoulder_b */ {{{0.1677994f, -0.9403762f, -0.2958647f, 0.0f}, {0.9858212f, 0.160064f, 0.05035995f, 0.0f}, {0.0f, -0.3001201f, 0.9539014f, 0.0f}, {0.0f, 19.275f, 0.0f, 1.0f}}},
    /* chest */ {{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.999148f, -0.04127074f, 0.0f}, {0.0f, 0.04127074f, 0.999148f, 0.0f}, {0.0f, 7.994745f, 3.466867f, 1.0f}}},
    /* pelvis_bind */ {{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.9993736f, -0.0353911f, 0.0f}, {0.0f, 0.0353911f, 0.9993736f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}},
    /* hip_a */ {{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {-9.229f, -4.709f, 0.258f, 1.0f}}},
    /* hip_b */ {{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {9.229f, -4.709f, 0.258f, 1.0f}}},
    {0.0f, 24.68f, 0.874f, 0.0f},
    {3.263912f, 21.772137f, 6.436025f, 0.0f},
    {0.0f, 39.188038f, 1.954517f, 0.0f},
    {-3.26391f, 21.771999f, 6.43603f, 0.0f},
    {-0.639433f, -45.267029f, 0.838179f, 0.0f},
    {0.419783f, -45.268715f, 0.8845f, 0.0f},
    {-0.246f, -5.031f, -0.708f, 0.0f},
    {0.246f, -5.031f, -0.708f, 0.0f},
    {-0.233479f, -44.9846f, -5.823016f, 0.0f},
    {0.065521f, -44.990726f, -5.779831f, 0.0f},
    {27.155977f, -14.247519f, 4.534432f, 0.0f},
    {-27.156187f, -14.24763f, 4.534481f, 0.0f},
    {20.482204f, -12.050335f, 12.816738f, 0.0f},
    {-20.482201f, -12.05f, 12.8167f, 0.0f},
    {0.0f, -23.880621f, 48.181576f, 1.0f},
    {0.0f, 2.808f, 50.0f, 1.0f},
    {0.0f, 2.998121f, 0.106173f, 1.0f},
    {-14.219f, -4.644f, -0.043f, 1.0f},
    {14.222f, -4.668f, -0.006f, 1.0f},
    {13.088699f, 25.948954f, 3.147424f, 1.0f},
    {-13.047897f, 25.868061f, 3.137613f, 1.0f},
    {{0.0f, 16.0f, 0.0f, 1.0f},
     {0.000084f, 12.0f, 0.000005f, 1.0f},
     {-0.000084f, 3.0f, -0.000005f, 1.0f},
     {0.0f, 13.0f, 0.0f, 1.0f},
     {0.000105f, 11.5f, -0.000043f, 1.0f},
     {-0.000105f, 2.5f, 0.000043f, 1.0f}},
    {{0.0f, 16.0f, 0.0f, 1.0f},
     {-0.000084f, 12.0f, 0.000005f, 1.0f},
     {0.000084f, 3.0f, -0.000005f, 1.0f},
     {0.0f, 13.0f, 0.0f, 1.0f},
     {-0.000105f, 11.5f, -0.000043f, 1.0f},
     {0.000105f, 2.5f, 0.000043f, 1.0f}},
    {{0.0f, 22.0f, 0.0f, 1.0f}, {-0.000003f, 20.0f, 0.0f, 1.0f}, {0.000003f, 3.279302f, 0.0f, 1.0f}, {0.0f, 45.360512f, 0.0f, 1.0f}},
    {{0.0f, 22.0f, 0.0f, 1.0f}, {0.000003f, 20.0f, 0.0f, 1.0f}, {-0.000003f, 3.279302f, 0.0f, 1.0f}, {0.0f, 45.360512f, 0.0f, 1.0f}},
};

namespace bench_rig_local {

// Flag words of the limb aims: the cross product to row 2, the limb to row
// 1, the third axis to row 0; A negates the third axis, B the cross product.
constexpr uint32_t kAimA = 266;
constexpr uint32_t kAimB = 14;

constexpr float kTurnsToDegrees = 6.2831855f;
constexpr float kRadiansToDegrees = 57.29578f;

using M = KZMATRIX;
using V = KZVECTOR4;

inline V Row(const M& m, int i) { return V{m.m[i][0], m.m[i][1], m.m[i][2], m.m[i][3]}; }
inline V Point(const M& m) { return Row(m, 3); }
inline void SetRow(M* m, int i, const V& v) {
  m->m[i][0] = v.x;
  m->m[i][1] = v.y;
  m->m[i][2] = v.z;
  m->m[i][3] = v.w;
}
// a - b as a direction (w 0).
inline V Difference(const V& a, const V& b) { return V{a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }
// p carried by m (Util_TransformPoint's arithmetic, w 1 for a rigid m).
inline V Carry(const M& m, const V& p) {
  V r;
  for (int j = 0; j < 4; ++j) (&r.x)[j] = p.x * m.m[0][j] + p.y * m.m[1][j] + p.z * m.m[2][j] + m.m[3][j];
  return r;
}
// A channel's translation with its offset, carried into the parent's
// rebased axes: row 3 = (t + o) S, w 1.
inline void CarryOffset(M* l, const V& o, const M& s) {
  alignas(16) V t{l->m[3][0] + o.x, l->m[3][1] + o.y, l->m[3][2] + o.z, 0.0f};
  alignas(16) V r;
  Gfx_RotateVector(&r, &t, &s);
  SetRow(l, 3, r);
}
inline void AddOffset(M* l, const V& o) {
  l->m[3][0] += o.x;
  l->m[3][1] += o.y;
  l->m[3][2] += o.z;
}

// The twist of a limb segment in degrees, -90..90: the child joint and an
// animated joint's z axis taken into the segment's frame, aimed, and
// asin(-m02) of the aim.
inline float Twist(const M& segment, const V& child, const M& animated) {
  alignas(16) M inverse, measure;
  Util_InvertRigidMatrix(&inverse, &segment);
  alignas(16) V c = Carry(inverse, child);
  c.w = 0.0f;
  alignas(16) V axis = Row(animated, 2), up;
  Gfx_RotateVector(&up, &axis, &inverse);
  Gfx_LookRotation(&measure, &c, &up);
  return Util_AsinTurns(-measure.m[0][2]) * kTurnsToDegrees * kRadiansToDegrees;
}

// (RotY(angle), segment) chained to the parent.
inline void Segment(M* out, const M& turn, const V& segment, const M& parent) {
  alignas(16) M local = turn;
  SetRow(&local, 3, segment);
  Util_MultiplyAffine(out, &local, &parent);
}

// A joint that follows the animation: the rotation of its model-space
// matrix relative to the previous output, at the segment translation. The
// translation of joint x inverse(previous) is dropped, so only the
// rotations are multiplied: the same products in the same order.
inline void Follow(M* out, const M& joint, const V& segment, const M& previous) {
  alignas(16) M transposed, local;
  Gfx_TransposeRotation(&transposed, &previous);
  Gfx_MulRotationKeepPosition(&local, &joint, &transposed);
  SetRow(&local, 3, segment);
  Util_MultiplyAffine(out, &local, &previous);
}

// The upper arm aimed at its elbow in the shoulder joint's space, rolled by
// the up point carried through the drive frame.
inline void UpperArm(M* out, const M& shoulder, const M& chest, const M& inverse_chest, const M& upper, const M& elbow,
                     const V& up_point, int32_t drive, uint32_t flags) {
  alignas(16) M frame, inverse_shoulder, aim;
  Util_MatrixFromAngles16(&frame, 0, drive, 0);
  SetRow(&frame, 3, Carry(inverse_chest, Point(upper)));
  Util_MultiplyAffine(&frame, &frame, &chest);
  const V up_model = Carry(frame, up_point);
  Util_InvertRigidMatrix(&inverse_shoulder, &shoulder);
  alignas(16) const V upper_model = Point(upper), elbow_model = Point(elbow);
  alignas(16) V upper_s, elbow_s;
  Gfx_TransformPointPair(&inverse_shoulder, &upper_model, &elbow_model, &upper_s, &elbow_s);
  alignas(16) V aim_v = Difference(elbow_s, upper_s);
  alignas(16) V up_v = Difference(Carry(inverse_shoulder, up_model), upper_s);
  Gfx_AimRotation(&aim, &aim_v, &up_v, flags);
  SetRow(&aim, 3, upper_s);
  Util_MultiplyAffine(out, &aim, &shoulder);
}

// The thigh aimed at its knee in root space, placed at the hip joint.
inline void Thigh(M* out, const M& root, const V& knee_root, const M& hip, const V& up_point, uint32_t flags) {
  alignas(16) M aim;
  const V hip_root = Point(hip);
  alignas(16) V aim_v = Difference(knee_root, hip_root);
  alignas(16) V up_v = Difference(up_point, hip_root);
  Gfx_AimRotation(&aim, &aim_v, &up_v, flags);
  SetRow(&aim, 3, hip_root);
  Util_MultiplyAffine(out, &aim, &root);
}

void Evaluate(const float* channels, float* outputs) {
  const RIG_BENCH_DATA& d = RIG_BENCH_TABLE;
  const M* c = reinterpret_cast<const M*>(channels);
  M* o = reinterpret_cast<M*>(outputs);
  alignas(16) M t;

  // Import: the channels rebased into the bone frames.
  alignas(16) M l9, l10, l15, l16, l2, l6, l3, l7, l12, l18, l4, l8, l13, l19, l14, l20;
  Gfx_ConjugateRotation(&c[9], &d.s9, &d.t9, &l9);
  AddOffset(&l9, d.o9);
  Gfx_ConjugateRotation(&c[10], &d.s10, &d.t10, &l10);
  CarryOffset(&l10, d.o10, d.s9);
  Gfx_MulRotationKeepPosition(&l15, &c[15], &d.s9);
  CarryOffset(&l15, d.o15, d.s9);
  Gfx_ConjugateRotation(&c[16], &d.s16, &d.t16, &l16);
  CarryOffset(&l16, d.o16, d.s9);
  Gfx_ConjugateRotation(&c[2], &d.s2, &d.t2, &l2);
  Gfx_ConjugateRotation(&c[6], &d.s6, &d.t6, &l6);
  Gfx_ConjugateRotation(&c[3], &d.s3, &d.t3, &l3);
  CarryOffset(&l3, d.o3, d.s2);
  Gfx_ConjugateRotation(&c[7], &d.s7, &d.t3, &l7);
  CarryOffset(&l7, d.o7, d.s6);
  Gfx_ConjugateRotation(&c[12], &d.s12, &d.t12, &l12);
  AddOffset(&l12, d.o12);
  Gfx_ConjugateRotation(&c[18], &d.s18, &d.t18, &l18);
  AddOffset(&l18, d.o18);
  Gfx_ConjugateRotation(&c[4], &d.s4, &d.t4, &l4);
  CarryOffset(&l4, d.o4, d.s3);
  Gfx_ConjugateRotation(&c[8], &d.s8, &d.t8, &l8);
  CarryOffset(&l8, d.o8, d.s7);
  Gfx_ConjugateRotation(&c[13], &d.s13, &d.t13, &l13);
  CarryOffset(&l13, d.o13, d.s12);
  Gfx_ConjugateRotation(&c[19], &d.s19, &d.t19, &l19);
  CarryOffset(&l19, d.o19, d.s18);
  // The hands keep the elbows' bone frames: S^T R S without a T.
  Gfx_TransposeRotation(&t, &d.s13);
  Gfx_MulRotationTakePosition(&l14, &t, &c[14]);
  Gfx_MulRotationKeepPosition(&l14, &l14, &d.s13);
  CarryOffset(&l14, d.o14, d.s13);
  Gfx_TransposeRotation(&t, &d.s19);
  Gfx_MulRotationTakePosition(&l20, &t, &c[20]);
  Gfx_MulRotationKeepPosition(&l20, &l20, &d.s19);
  CarryOffset(&l20, d.o20, d.s19);

  // Chain: model-space joints; clavicles, neck and shoulder joints are
  // outputs as they stand.
  std::memcpy(&o[0], &c[0], sizeof(M));
  alignas(16) M w9, hip_a, hip_b, w2, w6, w3, w7, w4, w8, w12, w18, w13, w19, w14, w20;
  Util_MultiplyAffine(&w9, &l9, &c[0]);
  Gfx_MultiplyAffinePair(&hip_a, &hip_b, &d.hip_a, &d.hip_b, &c[0]);
  Util_MultiplyAffine(&w2, &l2, &hip_a);
  Util_MultiplyAffine(&w6, &l6, &hip_b);
  Gfx_MultiplyAffinePair(&o[3], &o[12], &l10, &l16, &w9);
  Util_MultiplyAffine(&o[21], &l15, &w9);
  Util_MultiplyAffine(&o[4], &d.shoulder_a, &o[3]);
  Util_MultiplyAffine(&o[13], &d.shoulder_b, &o[12]);
  Util_MultiplyAffine(&w12, &l12, &o[4]);
  Util_MultiplyAffine(&w18, &l18, &o[13]);
  Util_MultiplyAffine(&w3, &l3, &w2);
  Util_MultiplyAffine(&w7, &l7, &w6);
  Util_MultiplyAffine(&w4, &l4, &w3);
  Util_MultiplyAffine(&w8, &l8, &w7);
  Util_MultiplyAffine(&w13, &l13, &w12);
  Util_MultiplyAffine(&w19, &l19, &w18);
  Util_MultiplyAffine(&w14, &l14, &w13);
  Util_MultiplyAffine(&w20, &l20, &w19);

  // Pelvis: aimed up the spine, rolled towards the midpoint of its two
  // target points, at a fixed point in root space.
  alignas(16) V target_spine = Carry(l9, d.pelvis_target_spine), target_root;
  Gfx_TransformPointPair(&c[0], &target_spine, &d.pelvis_target_root, &target_spine, &target_root);
  const V root_position = Point(c[0]);
  const V middle{(target_spine.x + target_root.x) * 0.5f, (target_spine.y + target_root.y) * 0.5f,
                 (target_spine.z + target_root.z) * 0.5f, 1.0f};
  alignas(16) V spine_v = Difference(Point(w9), root_position);
  alignas(16) V middle_v = Difference(middle, root_position);
  alignas(16) M aim, inverse_root, local;
  Gfx_LookRotation(&aim, &spine_v, &middle_v);
  Util_InvertRigidMatrix(&inverse_root, &c[0]);
  Util_MultiplyAffine(&local, &aim, &inverse_root);
  SetRow(&local, 3, d.pelvis_position);
  Util_MultiplyAffine(&o[1], &local, &c[0]);
  alignas(16) M inverse_pelvis;
  Util_InvertRigidMatrix(&inverse_pelvis, &o[1]);
  Util_MultiplyAffine(&local, &w9, &inverse_pelvis);
  Util_MultiplyAffine(&o[2], &local, &o[1]);

  // Thighs, aimed at the knees in root space.
  alignas(16) V knee_a, knee_b;
  alignas(16) const V w3_position = Point(w3), w7_position = Point(w7);
  Gfx_TransformPointPair(&inverse_root, &w3_position, &w7_position, &knee_a, &knee_b);
  Thigh(&o[27], c[0], knee_a, d.hip_a, d.thigh_up_a, kAimA);
  Thigh(&o[22], c[0], knee_b, d.hip_b, d.thigh_up_b, kAimB);

  // Shoulder drive and upper arms: the higher an elbow above the chest
  // joint, the further the upper arm's up point turns about the chest's y.
  alignas(16) M chest, inverse_chest;
  Util_MultiplyAffine(&chest, &d.chest, &o[2]);
  Util_InvertRigidMatrix(&inverse_chest, &chest);
  const int32_t drive_a = Rig_BenchShoulderDrive(Carry(inverse_chest, Point(w13)).y, 0);
  const int32_t drive_b = Rig_BenchShoulderDrive(Carry(inverse_chest, Point(w19)).y, 1);
  UpperArm(&o[5], o[4], chest, inverse_chest, w12, w13, d.arm_up_a, drive_a, kAimA);
  UpperArm(&o[14], o[13], chest, inverse_chest, w18, w19, d.arm_up_b, drive_b, kAimB);

  // Twists of the six limb segments.
  const float forearm_a = Twist(w13, Point(w14), w14);
  const float forearm_b = Twist(w19, Point(w20), w20);
  const float upper_a = Twist(o[5], Point(w13), w12);
  const float upper_b = Twist(o[14], Point(w19), w18);
  const float thigh_a = Twist(o[27], Point(w3), w2);
  const float thigh_b = Twist(o[22], Point(w7), w6);

  // Segments: each twist segment turns by half its limb's twist.
  alignas(16) M turn;
  Util_MatrixFromAngles16(&turn, 0, Util_DegreesToAngle16(upper_a * 0.5f), 0);
  Segment(&o[6], turn, d.arm_a[0], o[5]);
  Segment(&o[7], turn, d.arm_a[1], o[6]);
  Follow(&o[8], w13, d.arm_a[2], o[7]);
  Util_MatrixFromAngles16(&turn, 0, Util_DegreesToAngle16(forearm_a * 0.5f), 0);
  Segment(&o[9], turn, d.arm_a[3], o[8]);
  Segment(&o[10], turn, d.arm_a[4], o[9]);
  Follow(&o[11], w14, d.arm_a[5], o[10]);
  Util_MatrixFromAngles16(&turn, 0, Util_DegreesToAngle16(upper_b * 0.5f), 0);
  Segment(&o[15], turn, d.arm_b[0], o[14]);
  Segment(&o[16], turn, d.arm_b[1], o[15]);
  Follow(&o[17], w19, d.arm_b[2], o[16]);
  Util_MatrixFromAngles16(&turn, 0, Util_DegreesToAngle16(forearm_b * 0.5f), 0);
  Segment(&o[18], turn, d.arm_b[3], o[17]);
  Segment(&o[19], turn, d.arm_b[4], o[18]);
  Follow(&o[20], w20, d.arm_b[5], o[19]);
  Util_MatrixFromAngles16(&turn, 0, Util_DegreesToAngle16(thigh_b * 0.5f), 0);
  Segment(&o[23], turn, d.leg_b[0], o[22]);
  Segment(&o[24], turn, d.leg_b[1], o[23]);
  Follow(&o[25], w7, d.leg_b[2], o[24]);
  Follow(&o[26], w8, d.leg_b[3], o[25]);
  Util_MatrixFromAngles16(&turn, 0, Util_DegreesToAngle16(thigh_a * 0.5f), 0);
  Segment(&o[28], turn, d.leg_a[0], o[27]);
  Segment(&o[29], turn, d.leg_a[1], o[28]);
  Follow(&o[30], w3, d.leg_a[2], o[29]);
  Follow(&o[31], w4, d.leg_a[3], o[30]);

  // Bind: every output but the root, the shoulder joints and the neck
  // gets the frame of the channel it descends from back.
  Gfx_MulRotationTakePositionPair(&o[27], &o[22], &d.s2, &d.s6);
  Gfx_MulRotationTakePositionPair(&o[1], &o[2], &d.pelvis_bind, &d.s9);
  Gfx_MulRotationTakePositionPair(&o[3], &o[12], &d.s10, &d.s16);
  Gfx_MulRotationTakePositionPair(&o[28], &o[23], &d.s2, &d.s6);
  Gfx_MulRotationTakePositionPair(&o[29], &o[24], &d.s2, &d.s6);
  Gfx_MulRotationTakePositionPair(&o[5], &o[30], &d.s12, &d.s3);
  Gfx_MulRotationTakePositionPair(&o[25], &o[14], &d.s7, &d.s18);
  Gfx_MulRotationTakePositionPair(&o[31], &o[26], &d.s4, &d.s8);
  Gfx_MulRotationTakePositionPair(&o[6], &o[7], &d.s12, &d.s12);
  Gfx_MulRotationTakePositionPair(&o[15], &o[16], &d.s18, &d.s18);
  Gfx_MulRotationTakePositionPair(&o[8], &o[9], &d.s13, &d.s13);
  Gfx_MulRotationTakePositionPair(&o[17], &o[10], &d.s19, &d.s13);
  Gfx_MulRotationTakePositionPair(&o[18], &o[19], &d.s19, &d.s19);
  Gfx_MulRotationTakePositionPair(&o[11], &o[20], &d.s13, &d.s19);
}

}  // namespace bench_rig_local

int32_t Rig_BenchShoulderDrive(float elbow_height, int32_t arm_b) {
  constexpr float kLow = 12.858f, kHigh = 45.0f;
  const float y = !(elbow_height > kLow) ? kLow : elbow_height > kHigh ? kHigh : elbow_height;
  if (arm_b) return Util_DegreesToAngle16(-(y - kLow) * 2.768963f);
  return Util_RadiansToAngle16((y - kLow) * 0.048328f);
}

void Rig_EvaluateBenchA(const float* channels, const float*, float* outputs, float*, float*) {
  bench_rig_local::Evaluate(channels, outputs);
}

void Rig_EvaluateBenchB(const float* channels, const float*, float* outputs, float*, float*) {
  bench_rig_local::Evaluate(channels, outputs);
}

void Rig_EnterBenchA(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE*, float* outputs,
                     float* partValues, float* modelValues) {
  Rig_EvaluateBenchA(channels, inputs, outputs, partValues, modelValues);
}

void Rig_EnterBenchB(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE*, float* outputs,
                     float* partValues, float* modelValues) {
  Rig_EvaluateBenchB(channels, inputs, outputs, partValues, modelValues);
}
