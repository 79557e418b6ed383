// The fast kernels give the plain formulas' bits: tangent frames from
// stencils (a frame's packing rounds to nearest even and saturates), face
// normals summed into their slots, and the skinning palette's matrix
// entries with their extra joints, over random data with the edge values
// among it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/memory/window.h"
#include "render/model/model_normals.h"
#include "render/model/skin_palette.h"
#include "tests/render/model/bound_model.h"
#include "tools/model/model_writer.h"

namespace model_kernels_exact_test {

// Holds one vector of the plain formulas. The helpers work a component at a time in float, and
// their order of operations is part of the expected result, because the tests compare bytes and
// not values within a tolerance.
struct V3 {
  float x, y, z;
};
V3 Sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 Add(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 Mul(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 Normalise(V3 v) {
  const float l = v.x * v.x + v.y * v.y + v.z * v.z;
  // Written as a negated test so that a NaN length is caught too; a vector without a direction
  // gives zeros instead of a division by zero.
  if (!(l > 0.0f)) return {0, 0, 0};
  float r = 1.0f / std::sqrt(l);
  // One Newton step on the reciprocal root. With an exact r the factor is 1 (l = 4, r = 0.5: 1.5 -
  // 0.5 * 4 * 0.25 = 1); with a rounded r it can change the last bits, which the byte comparison
  // would see.
  r = r * (1.5f - 0.5f * l * r * r);
  return Mul(v, r);
}
void Write16(uint8_t* p, V3 n) {
  const float c[3] = {n.x, n.y, n.z};
  for (int k = 0; k < 3; ++k) {
    // Follows the current rounding mode, by default nearest with ties to even: 0.5 becomes 0 and
    // 1.5 becomes 2.
    const float s = std::nearbyint(c[k] * 32767.0f);
    // The clamp comes before the cast because converting a float outside the int16_t range is
    // undefined.
    const int16_t v = static_cast<int16_t>(s > 32767.0f ? 32767 : s < -32768.0f ? -32768 : s);
    std::memcpy(p + 2 * k, &v, 2);
  }
}

TEST(ModelKernelsExact, StencilTangentFramesMatchThePlainFormulaBitForBit) {
  constexpr uint32_t kVertices = 512, kStride = 32;
  std::mt19937 random(7);
  std::vector<uint8_t> vertices(kVertices * kStride), stencils(20 * kVertices);
  for (uint32_t v = 0; v < kVertices; ++v) {
    // Positions over the whole 16-bit range, some on a line (no area).
    for (int k = 0; k < 3; ++k) {
      const int16_t p = static_cast<int16_t>(v % 17 == 0 ? 5 * k : static_cast<int32_t>(random() % 65536) - 32768);
      std::memcpy(&vertices[v * kStride + 2 * k], &p, 2);
    }
    for (int k = 0; k < 8; ++k) {
      const int16_t at = static_cast<int16_t>(random() % kVertices);
      std::memcpy(&stencils[20 * v + 2 * k], &at, 2);
    }
    // As a signed byte 0x80 is -128, and -128 / 127 is about -1.008. A unit component scaled by it
    // reaches about -33025, so these vertices can drive the packing into saturation.
    for (int k = 0; k < 3; ++k) stencils[20 * v + 16 + k] = static_cast<uint8_t>(v % 5 == 0 ? 0x80 : random());
  }
  // Starts as a copy of the input, so the final comparison also shows that the kernel leaves the
  // positions and the bytes between the packed vectors alone.
  std::vector<uint8_t> expected = vertices;
  for (uint32_t v = 0; v < kVertices; ++v) {
    const uint8_t* s = &stencils[20 * v];
    V3 p[8];
    for (int k = 0; k < 8; ++k) {
      int16_t at, c[3];
      std::memcpy(&at, s + 2 * k, 2);
      std::memcpy(c, &vertices[at * kStride], 6);
      p[k] = {float(c[0]), float(c[1]), float(c[2])};
    }
    const float s0 = int8_t(s[16]) / 127.0f, s1 = int8_t(s[17]) / 127.0f, s2 = int8_t(s[18]) / 127.0f;
    const V3 u = Add(Sub(p[1], p[0]), Mul(Sub(p[3], p[2]), s0));
    const V3 w = Add(Sub(p[5], p[4]), Mul(Sub(p[7], p[6]), s1));
    // Scaling before the normalising leaves s2 little more than its sign in the normal, and s2 = 0
    // gives a zero normal.
    const V3 n = Normalise(Mul(Cross(u, w), s2)), t = Normalise(u);
    Write16(&expected[v * kStride + 8], n);
    // A negative s2 has already flipped n, so the second factor turns the product back: for s2 =
    // -1, (-n) x t times -1 is n x t. Its size, unlike the normal's, does scale this vector.
    Write16(&expected[v * kStride + 24], Mul(Cross(n, t), s2));
    Write16(&expected[v * kStride + 16], t);
  }
  Gfx_StencilTangentFrame(vertices.data(), 0, 8, 16, 24, kStride, kVertices, stencils.data());
  for (uint32_t v = 0; v < kVertices; ++v)
    ASSERT_EQ(std::memcmp(&vertices[v * kStride], &expected[v * kStride], kStride), 0) << "vertex " << v;
}

TEST(ModelKernelsExact, FaceNormalsAccumulateAsThePlainSumsBitForBit) {
  constexpr uint32_t kVertices = 300, kStride = 16, kTriangles = 700, kSlots = 64;
  std::mt19937 random(5);
  std::vector<uint8_t> positions(kVertices * kStride);
  for (uint32_t v = 0; v < kVertices; ++v)
    for (int k = 0; k < 3; ++k) {
      const int16_t p = static_cast<int16_t>(static_cast<int32_t>(random() % 65536) - 32768);
      std::memcpy(&positions[v * kStride + 2 * k], &p, 2);
    }
  std::vector<GFX_MODEL_CORNER> corners(3 * kTriangles);
  for (GFX_MODEL_CORNER& c : corners) c = {static_cast<uint16_t>(random() % kVertices), static_cast<uint16_t>(random() % kSlots)};
  // Four floats for each slot. The plain sums leave the fourth at zero, and the comparison covers
  // it.
  std::vector<float> ours(4 * kSlots, 0.0f), plain(4 * kSlots, 0.0f);
  Gfx_AccumulateFaceNormals16(kTriangles, positions.data(), kStride, corners.data(), ours.data());
  for (uint32_t t = 0; t < kTriangles; ++t) {
    V3 p[3];
    for (int k = 0; k < 3; ++k) {
      int16_t c[3];
      std::memcpy(c, &positions[corners[3 * t + k].vertex * kStride], 6);
      p[k] = {float(c[0]), float(c[1]), float(c[2])};
    }
    // Not normalised, so a larger triangle weighs more in its slots. Coordinate differences reach
    // 65535 and their products pass a float's 24 bits, so rounding shows. With 2100 corners on 64
    // slots the order of the additions matters as well.
    const V3 n = Cross(Sub(p[1], p[0]), Sub(p[2], p[0]));
    for (int k = 0; k < 3; ++k) {
      float* a = &plain[4 * corners[3 * t + k].slot];
      a[0] += n.x;
      a[1] += n.y;
      a[2] += n.z;
    }
  }
  EXPECT_EQ(std::memcmp(ours.data(), plain.data(), 4 * ours.size()), 0);
}

TEST(ModelKernelsExact, PaletteEntriesAndExtraJointsMatchThePlainFormulaBitForBit) {
  model_writer::MODEL d;
  for (int j = 0; j < 9; ++j)
    d.joints.push_back({u"j", {0.37f * j, -1.5f, 2.0f / (j + 1)}, {0, 0, 0}, static_cast<int16_t>(j - 1)});
  d.extra_joints = {{{0, 0.25f}, {8, 0.75f}}, {{3, 0.5f}, {4, 0.3f}, {5, 0.2f}}};
  bound_model::BOUND_MODEL b(d);
  ASSERT_EQ(b.Bind(), 1);
  std::mt19937 random(11);
  std::uniform_real_distribution<float> value(-3.0f, 3.0f);
  alignas(16) KZMATRIX world[9];
  for (KZMATRIX& m : world)
    for (auto& row : m.m)
      for (float& x : row) x = value(random);
  for (const float scale : {1.0f, 0.75f}) {
    alignas(16) float ours[12 * 11] = {}, plain[12 * 11] = {};
    Gfx_BuildSkinPalette(ours, b.Model(), world, &scale);
    // Runs after the palette is built, since the extra entries 9 and 10 are blended from the joint
    // entries already in it.
    Gfx_BlendExtraJointMatrices(ours, b.Model());
    for (int j = 0; j < 9; ++j) {
      const float(*m)[4] = world[j].m;
      const float* bp = d.joints[j].bind.data();
      for (int k = 0; k < 3; ++k) {
        // Takes the joint's bind position through the world matrix and subtracts it from the
        // translation. World rows become palette columns: entry row k holds column k of the
        // matrix, with this value as its fourth float.
        const float t = m[3][k] - bp[0] * m[0][k] - bp[1] * m[1][k] - bp[2] * m[2][k];
        const float row[4] = {m[0][k] * scale, m[1][k] * scale, m[2][k] * scale, t * scale};
        std::memcpy(&plain[12 * j + 4 * k], row, 16);
      }
    }
    for (size_t e = 0; e < d.extra_joints.size(); ++e) {
      const auto& inf = d.extra_joints[e];
      for (int f = 0; f < 12; ++f) {
        // The first product starts the sum and the others follow in stored order, which fixes the
        // rounding. For the second extra joint that is 0.5 of joint 3, then 0.3 of joint 4, then
        // 0.2 of joint 5.
        float sum = inf[0].weight * plain[12 * inf[0].joint + f];
        for (size_t k = 1; k < inf.size(); ++k) sum = sum + inf[k].weight * plain[12 * inf[k].joint + f];
        plain[12 * (9 + e) + f] = sum;
      }
    }
    EXPECT_EQ(std::memcmp(ours, plain, sizeof(ours)), 0) << "scale " << scale;
  }
}

}  // namespace model_kernels_exact_test
