#include "render/math/dual_quaternion_palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "engine/math/quaternion.h"
#include "engine/memory/window.h"

namespace dual_quaternion_palette_test {

// A skeleton whose joints lie in the window, as bound models' do.
struct Skeleton {
  GFX_MODEL model{};
  GFX_MODEL_JOINT* joints = nullptr;
  explicit Skeleton(uint32_t count) {
    joints = static_cast<GFX_MODEL_JOINT*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    for (uint32_t j = 0; j < count; ++j) joints[j] = GFX_MODEL_JOINT{};
    model.joint_count = count;
    model.joints = joints;
  }
  ~Skeleton() { Window_FreePages(joints, KZWINDOW_GRANULE); }
};

KZMATRIX Identity() {
  KZMATRIX m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

TEST(DUAL_QUATERNION_PALETTE, IdentityPivotScaleAndEmptySkeleton) {
  Skeleton s(3);
  KZMATRIX m[3] = {Identity(), Identity(), Identity()};
  m[1].m[3][1] = 2.0f;  // at its own pivot: no translation
  s.joints[1].bind_position[1] = 2.0f;
  Util_MatrixFromAngleZ(&m[2], 0x1234);
  KZMATRIX scaled = m[2];
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) scaled.m[i][k] *= 2.0f;
  float out[3][12];
  for (auto& e : out)
    for (float& f : e) f = 99.0f;
  ASSERT_EQ(Gfx_BuildDualQuaternionPalette(out, &s.model, m), 3u);
  for (int j = 0; j < 2; ++j) {
    const float want[8] = {0, 0, 0, 1, 0, 0, 0, 0};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(out[j][k], want[k]) << j << " " << k;
  }
  for (int j = 0; j < 3; ++j)
    for (int k = 8; k < 12; ++k) EXPECT_EQ(out[j][k], 99.0f);  // the caller's bytes
  float again[12];
  Skeleton one(1);
  ASSERT_EQ(Gfx_BuildDualQuaternionPalette(again, &one.model, &scaled), 1u);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(again[k], out[2][k], 1e-6f);

  Skeleton none(0);
  EXPECT_EQ(Gfx_BuildDualQuaternionPalette(again, &none.model, m), 0u);
  EXPECT_EQ(again[0], out[2][0]);
}

// A random rigid palette skins a point as its matrix does: (v - pivot) × M.
TEST(DUAL_QUATERNION_PALETTE, RigidPaletteSkinsAsTheMatrix) {
  constexpr uint32_t kJoints = 151;
  Skeleton s(kJoints);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), span(-100.0f, 100.0f);
  KZMATRIX m[kJoints];
  for (uint32_t j = 0; j < kJoints; ++j) {
    KZQUATERNION q{unit(random), unit(random), unit(random), unit(random)};
    const float l = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    q = {q.w / l, q.x / l, q.y / l, q.z / l};
    Util_QuaternionsToMatrices(&q, 1, &m[j]);
    for (int k = 0; k < 3; ++k) m[j].m[3][k] = span(random);
    m[j].m[3][3] = 1.0f;
    for (int k = 0; k < 3; ++k) s.joints[j].bind_position[k] = span(random);
  }
  static float out[kJoints][12];
  ASSERT_EQ(Gfx_BuildDualQuaternionPalette(out, &s.model, m), kJoints);
  for (uint32_t j = 0; j < kJoints; ++j) {
    const float* p = s.joints[j].bind_position;
    const double v[3] = {span(random), span(random), span(random)};
    // Reference in double: (v - p) × M.
    double want[3];
    for (int k = 0; k < 3; ++k) {
      want[k] = m[j].m[3][k];
      for (int i = 0; i < 3; ++i) want[k] += (v[i] - p[i]) * m[j].m[i][k];
    }
    // The shader's way: rotate by r, then add 2 (d ⊗ r*).
    const KZQUATERNION r{out[j][3], out[j][0], out[j][1], out[j][2]};
    const KZQUATERNION d{out[j][7], out[j][4], out[j][5], out[j][6]};
    const KZQUATERNION rc{r.w, -r.x, -r.y, -r.z};
    KZQUATERNION t;
    Util_MultiplyQuaternions(&t, &d, &rc);
    const KZVECTOR4 vf{static_cast<float>(v[0]), static_cast<float>(v[1]),
                       static_cast<float>(v[2]), 0.0f};
    KZVECTOR4 turned;
    Util_RotateVectorByQuaternion(&r, &vf, &turned);
    const float got[3] = {turned.x + 2.0f * t.x, turned.y + 2.0f * t.y, turned.z + 2.0f * t.z};
    for (int k = 0; k < 3; ++k) {
      // 1e-5 of the coordinates' magnitude (a few hundred units).
      EXPECT_NEAR(got[k], want[k], 1e-5 * 300.0) << j << " " << k;
    }
    EXPECT_NEAR(r.w * r.w + r.x * r.x + r.y * r.y + r.z * r.z, 1.0f, 1e-5f);
  }
}

// Four joints a step give the one-joint form's bits: every branch of the
// conversion (trace and each diagonal largest), scaled and unscaled rotations,
// a zero matrix, and a count that leaves a remainder.
TEST(DUAL_QUATERNION_PALETTE, FourAtATimeGivesTheOneJointFormsBits) {
  constexpr uint32_t kJoints = 151;
  Skeleton s(kJoints);
  std::mt19937 random(3);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), span(-100.0f, 100.0f), scale(0.5f, 3.0f);
  KZMATRIX m[kJoints];
  for (uint32_t j = 0; j < kJoints; ++j) {
    // Rotations near a half turn about each axis push each diagonal branch.
    KZQUATERNION q{unit(random), unit(random), unit(random), unit(random)};
    (&q.w)[j % 4] *= 4.0f;
    const float l = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    q = {q.w / l, q.x / l, q.y / l, q.z / l};
    Util_QuaternionsToMatrices(&q, 1, &m[j]);
    const float k = j % 3 ? scale(random) : 1.0f;
    for (int i = 0; i < 3; ++i)
      for (int c = 0; c < 3; ++c) m[j].m[i][c] *= k;
    for (int c = 0; c < 3; ++c) m[j].m[3][c] = span(random), s.joints[j].bind_position[c] = span(random);
  }
  m[9] = KZMATRIX{};  // no rotation part: the identity
  static float fast[kJoints][12], scalar[kJoints][12];
  ASSERT_EQ(Gfx_BuildDualQuaternionPalette(fast, &s.model, m), kJoints);
  ASSERT_EQ(Gfx_BuildDualQuaternionPaletteScalar(scalar, &s.model, m), kJoints);
  for (uint32_t j = 0; j < kJoints; ++j)
    EXPECT_EQ(std::memcmp(fast[j], scalar[j], 32), 0) << j;
  EXPECT_EQ(fast[9][3], 1.0f);
}

}  // namespace dual_quaternion_palette_test
