// The bench rig's steps over plain scalar operations: full 4x4 products,
// the C library's trigonometry and one general routine per step kind, on
// the bench program's own rig data. The naive baseline the rig benchmark
// times the program against, and a second reading of the same steps for
// the program's tests.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>

#include "render/rig/programs/bench_rig.h"

namespace bench_rig_reference {

struct MAT {
  float m[4][4];
};
struct VEC {
  float v[4];
};

inline MAT Load(const KZMATRIX& k) {
  MAT r;
  std::memcpy(r.m, k.m, sizeof(r.m));
  return r;
}
inline VEC Load(const KZVECTOR4& k) { return VEC{{k.x, k.y, k.z, k.w}}; }

inline MAT Multiply(const MAT& a, const MAT& b) {
  MAT r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) r.m[i][j] += a.m[i][k] * b.m[k][j];
  return r;
}
inline MAT Rotation(const MAT& a) {
  MAT r = a;
  for (int j = 0; j < 3; ++j) r.m[3][j] = 0.0f;
  for (int i = 0; i < 3; ++i) r.m[i][3] = 0.0f;
  r.m[3][3] = 1.0f;
  return r;
}
inline MAT Transpose(const MAT& a) {
  MAT r = Rotation(a);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[j][i];
  return r;
}
inline MAT WithRow3(MAT a, const VEC& t) {
  for (int j = 0; j < 3; ++j) a.m[3][j] = t.v[j];
  a.m[3][3] = 1.0f;
  return a;
}
inline VEC Translation(const MAT& a) { return VEC{{a.m[3][0], a.m[3][1], a.m[3][2], 1.0f}}; }
inline MAT Inverse(const MAT& a) {
  const MAT r = Transpose(a);
  VEC t{};
  for (int j = 0; j < 3; ++j) t.v[j] = -(a.m[3][0] * r.m[0][j] + a.m[3][1] * r.m[1][j] + a.m[3][2] * r.m[2][j]);
  return WithRow3(r, t);
}
inline VEC Transform(const VEC& p, const MAT& a) {
  VEC r{};
  for (int j = 0; j < 4; ++j) r.v[j] = p.v[0] * a.m[0][j] + p.v[1] * a.m[1][j] + p.v[2] * a.m[2][j] + a.m[3][j];
  return r;
}
inline VEC Turn(const VEC& p, const MAT& a) {
  VEC r{};
  for (int j = 0; j < 3; ++j) r.v[j] = p.v[0] * a.m[0][j] + p.v[1] * a.m[1][j] + p.v[2] * a.m[2][j];
  r.v[3] = 1.0f;
  return r;
}
inline VEC Minus(const VEC& a, const VEC& b) { return VEC{{a.v[0] - b.v[0], a.v[1] - b.v[1], a.v[2] - b.v[2], 0.0f}}; }
inline VEC Cross(const VEC& a, const VEC& b) {
  return VEC{{a.v[1] * b.v[2] - a.v[2] * b.v[1], a.v[2] * b.v[0] - a.v[0] * b.v[2], a.v[0] * b.v[1] - a.v[1] * b.v[0], 0.0f}};
}
inline VEC Unit(const VEC& a) {
  const float l = std::sqrt(a.v[0] * a.v[0] + a.v[1] * a.v[1] + a.v[2] * a.v[2] + a.v[3] * a.v[3]);
  return VEC{{a.v[0] / l, a.v[1] / l, a.v[2] / l, a.v[3] / l}};
}
// The aim frame of a flag word: the unit cross product, the unit aim and
// their cross product placed and negated by its three fields.
inline MAT Aim(const VEC& v, const VEC& up, uint32_t flags) {
  const VEC d = Unit(v), x = Unit(Cross(d, up)), z = Cross(x, d);
  MAT r{};
  const VEC* axes[3] = {&x, &d, &z};
  for (int a = 0; a < 3; ++a) {
    const int row = (flags >> (3 * a)) & 3;
    const float sign = (flags >> (3 * a + 2)) & 1 ? -1.0f : 1.0f;
    for (int j = 0; j < 4; ++j) r.m[row][j] = sign * axes[a]->v[j];
  }
  r.m[3][0] = r.m[3][1] = r.m[3][2] = 0.0f;
  r.m[3][3] = 1.0f;
  return r;
}
inline MAT RotY(int32_t angle) {
  const float a = static_cast<float>(angle) * 6.2831855f / 65536.0f;
  MAT r{};
  r.m[0][0] = std::cos(a), r.m[0][2] = -std::sin(a);
  r.m[1][1] = 1.0f;
  r.m[2][0] = std::sin(a), r.m[2][2] = std::cos(a);
  r.m[3][3] = 1.0f;
  return r;
}
inline int32_t DegreesTo16(float degrees) { return static_cast<int32_t>(std::lround(degrees * 65536.0f / 360.0f)); }
// S^T R S T with the channel's translation plus its offset, carried by the
// parent's S when it has one.
inline MAT Import(const MAT& channel, const MAT& s, const MAT* t, const VEC& offset, const MAT* parent_s) {
  MAT r = Multiply(Multiply(Transpose(s), Rotation(channel)), Rotation(s));
  if (t) r = Multiply(r, Rotation(*t));
  VEC p = Translation(channel);
  for (int j = 0; j < 3; ++j) p.v[j] += offset.v[j];
  return WithRow3(r, parent_s ? Turn(p, *parent_s) : p);
}
inline float Twist(const MAT& segment, const VEC& child, const MAT& animated) {
  const MAT inverse = Inverse(segment);
  VEC c = Transform(child, inverse);
  c.v[3] = 0.0f;
  const VEC z{{animated.m[2][0], animated.m[2][1], animated.m[2][2], 0.0f}};
  const MAT frame = Aim(c, Turn(z, inverse), 0x88);
  const float s = std::fmin(std::fmax(-frame.m[0][2], -1.0f), 1.0f);
  return std::asin(s) * 57.29578f;
}
inline MAT Follow(const MAT& joint, const VEC& segment, const MAT& previous) {
  return Multiply(WithRow3(Rotation(Multiply(joint, Inverse(previous))), segment), previous);
}
inline MAT Bind(const MAT& s, const MAT& out) { return WithRow3(Multiply(Rotation(s), Rotation(out)), Translation(out)); }

inline int32_t Drive(float height, int arm_b) {
  const float y = !(height > 12.858f) ? 12.858f : height > 45.0f ? 45.0f : height;
  if (arm_b) return DegreesTo16(-(y - 12.858f) * 2.768963f);
  return static_cast<int32_t>(std::lround((y - 12.858f) * 0.048328f * 65536.0f / 6.2831855f));
}

// channels: 23 matrices; outputs: 32.
inline void Evaluate(const float* channels, float* outputs) {
  const RIG_BENCH_DATA& d = RIG_BENCH_TABLE;
  MAT c[RIG_BENCH_CHANNELS], o[RIG_BENCH_OUTPUTS];
  std::memcpy(c, channels, sizeof(c));
  const MAT s9 = Load(d.s9), s10 = Load(d.s10), s16 = Load(d.s16), s2 = Load(d.s2), s6 = Load(d.s6),
            s3 = Load(d.s3), s7 = Load(d.s7), s12 = Load(d.s12), s18 = Load(d.s18), s4 = Load(d.s4),
            s8 = Load(d.s8), s13 = Load(d.s13), s19 = Load(d.s19);
  const MAT t9 = Load(d.t9), t10 = Load(d.t10), t16 = Load(d.t16), t2 = Load(d.t2), t6 = Load(d.t6),
            t3 = Load(d.t3), t12 = Load(d.t12), t18 = Load(d.t18), t4 = Load(d.t4), t8 = Load(d.t8),
            t13 = Load(d.t13), t19 = Load(d.t19);
  const VEC none{};
  const MAT l9 = Import(c[9], s9, &t9, Load(d.o9), nullptr);
  const MAT l10 = Import(c[10], s10, &t10, Load(d.o10), &s9);
  const MAT l16 = Import(c[16], s16, &t16, Load(d.o16), &s9);
  VEC neck = Translation(c[15]);
  for (int j = 0; j < 3; ++j) neck.v[j] += Load(d.o15).v[j];
  const MAT l15 = WithRow3(Multiply(Rotation(c[15]), Rotation(s9)), Turn(neck, s9));
  const MAT l2 = Import(c[2], s2, &t2, none, nullptr), l6 = Import(c[6], s6, &t6, none, nullptr);
  const MAT l3 = Import(c[3], s3, &t3, Load(d.o3), &s2), l7 = Import(c[7], s7, &t3, Load(d.o7), &s6);
  const MAT l12 = Import(c[12], s12, &t12, Load(d.o12), nullptr), l18 = Import(c[18], s18, &t18, Load(d.o18), nullptr);
  const MAT l4 = Import(c[4], s4, &t4, Load(d.o4), &s3), l8 = Import(c[8], s8, &t8, Load(d.o8), &s7);
  const MAT l13 = Import(c[13], s13, &t13, Load(d.o13), &s12), l19 = Import(c[19], s19, &t19, Load(d.o19), &s18);
  const MAT l14 = Import(c[14], s13, nullptr, Load(d.o14), &s13), l20 = Import(c[20], s19, nullptr, Load(d.o20), &s19);

  o[0] = c[0];
  const MAT w9 = Multiply(l9, c[0]);
  const MAT w2 = Multiply(l2, Multiply(Load(d.hip_a), c[0])), w6 = Multiply(l6, Multiply(Load(d.hip_b), c[0]));
  o[3] = Multiply(l10, w9), o[12] = Multiply(l16, w9), o[21] = Multiply(l15, w9);
  o[4] = Multiply(Load(d.shoulder_a), o[3]), o[13] = Multiply(Load(d.shoulder_b), o[12]);
  const MAT w12 = Multiply(l12, o[4]), w18 = Multiply(l18, o[13]);
  const MAT w3 = Multiply(l3, w2), w7 = Multiply(l7, w6), w4 = Multiply(l4, w3), w8 = Multiply(l8, w7);
  const MAT w13 = Multiply(l13, w12), w19 = Multiply(l19, w18), w14 = Multiply(l14, w13), w20 = Multiply(l20, w19);

  const VEC root = Translation(c[0]);
  const VEC q1 = Transform(Transform(Load(d.pelvis_target_spine), l9), c[0]), q2 = Transform(Load(d.pelvis_target_root), c[0]);
  const VEC middle{{(q1.v[0] + q2.v[0]) * 0.5f, (q1.v[1] + q2.v[1]) * 0.5f, (q1.v[2] + q2.v[2]) * 0.5f, 1.0f}};
  const MAT pelvis = Aim(Minus(Translation(w9), root), Minus(middle, root), 0x88);
  const MAT inverse_root = Inverse(c[0]);
  o[1] = Multiply(WithRow3(Multiply(pelvis, inverse_root), Load(d.pelvis_position)), c[0]);
  o[2] = Multiply(Multiply(w9, Inverse(o[1])), o[1]);

  const VEC hip_a = Translation(Load(d.hip_a)), hip_b = Translation(Load(d.hip_b));
  o[27] = Multiply(WithRow3(Aim(Minus(Transform(Translation(w3), inverse_root), hip_a), Minus(Load(d.thigh_up_a), hip_a), 266), hip_a), c[0]);
  o[22] = Multiply(WithRow3(Aim(Minus(Transform(Translation(w7), inverse_root), hip_b), Minus(Load(d.thigh_up_b), hip_b), 14), hip_b), c[0]);

  const MAT chest = Multiply(Load(d.chest), o[2]), inverse_chest = Inverse(chest);
  const struct {
    int out, shoulder;
    const MAT *upper, *elbow;
    const KZVECTOR4* up;
    uint32_t flags;
    int b;
  } arms[2] = {{5, 4, &w12, &w13, &d.arm_up_a, 266, 0}, {14, 13, &w18, &w19, &d.arm_up_b, 14, 1}};
  for (const auto& a : arms) {
    const int32_t drive = Drive(Transform(Translation(*a.elbow), inverse_chest).v[1], a.b);
    MAT frame = RotY(0);
    const float r = static_cast<float>(drive) * 6.2831855f / 65536.0f;
    frame.m[0][0] = std::cos(r), frame.m[0][2] = -std::sin(r), frame.m[2][0] = std::sin(r), frame.m[2][2] = std::cos(r);
    frame = Multiply(WithRow3(frame, Transform(Translation(*a.upper), inverse_chest)), chest);
    const VEC up = Transform(Load(*a.up), frame);
    const MAT inverse_shoulder = Inverse(o[a.shoulder]);
    const VEC upper = Transform(Translation(*a.upper), inverse_shoulder);
    const MAT aim = Aim(Minus(Transform(Translation(*a.elbow), inverse_shoulder), upper),
                        Minus(Transform(up, inverse_shoulder), upper), a.flags);
    o[a.out] = Multiply(WithRow3(aim, upper), o[a.shoulder]);
  }

  const float fa = Twist(w13, Translation(w14), w14), fb = Twist(w19, Translation(w20), w20);
  const float ta = Twist(o[5], Translation(w13), w12), tb = Twist(o[14], Translation(w19), w18);
  const float ha = Twist(o[27], Translation(w3), w2), hb = Twist(o[22], Translation(w7), w6);
  const auto segment = [&](int out, float twist, const KZVECTOR4& t, int parent) {
    o[out] = Multiply(WithRow3(RotY(DegreesTo16(twist * 0.5f)), Load(t)), o[parent]);
  };
  segment(6, ta, d.arm_a[0], 5), segment(7, ta, d.arm_a[1], 6), o[8] = Follow(w13, Load(d.arm_a[2]), o[7]);
  segment(9, fa, d.arm_a[3], 8), segment(10, fa, d.arm_a[4], 9), o[11] = Follow(w14, Load(d.arm_a[5]), o[10]);
  segment(15, tb, d.arm_b[0], 14), segment(16, tb, d.arm_b[1], 15), o[17] = Follow(w19, Load(d.arm_b[2]), o[16]);
  segment(18, fb, d.arm_b[3], 17), segment(19, fb, d.arm_b[4], 18), o[20] = Follow(w20, Load(d.arm_b[5]), o[19]);
  segment(23, hb, d.leg_b[0], 22), segment(24, hb, d.leg_b[1], 23);
  o[25] = Follow(w7, Load(d.leg_b[2]), o[24]), o[26] = Follow(w8, Load(d.leg_b[3]), o[25]);
  segment(28, ha, d.leg_a[0], 27), segment(29, ha, d.leg_a[1], 28);
  o[30] = Follow(w3, Load(d.leg_a[2]), o[29]), o[31] = Follow(w4, Load(d.leg_a[3]), o[30]);

  const MAT* bind[RIG_BENCH_OUTPUTS] = {};
  const MAT pelvis_bind = Load(d.pelvis_bind);
  bind[1] = &pelvis_bind, bind[2] = &s9, bind[3] = &s10, bind[12] = &s16;
  for (int k = 5; k <= 7; ++k) bind[k] = &s12, bind[k + 9] = &s18;
  for (int k = 8; k <= 11; ++k) bind[k] = &s13, bind[k + 9] = &s19;
  for (int k = 22; k <= 24; ++k) bind[k] = &s6, bind[k + 5] = &s2;
  bind[25] = &s7, bind[26] = &s8, bind[30] = &s3, bind[31] = &s4;
  for (int k = 0; k < RIG_BENCH_OUTPUTS; ++k)
    if (bind[k]) o[k] = Bind(*bind[k], o[k]);
  std::memcpy(outputs, o, sizeof(o));
}

}  // namespace bench_rig_reference
