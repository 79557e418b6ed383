#include <gtest/gtest.h>

#include <cmath>

#include "engine/hash/name_hash.h"
#include "render/effects/blur_glow_dof.h"

namespace {

TEST(BlurWeights, SumToOneAndOneTapIsWhole) {
  for (int32_t n : {2, 3, 5, 9, 15, 16}) {
    float w[16];
    ASSERT_EQ(Gfx_ComputeGaussianWeights(n, 1.0f, w), n);
    float sum = 0;
    for (int32_t i = 0; i < n; ++i) sum += w[i];
    EXPECT_NEAR(sum, 1.0f, 1e-6f) << n;
    EXPECT_FLOAT_EQ(w[0], w[n - 1]) << "symmetric";
    if (n > 2) EXPECT_GT(w[n / 2], w[0]);
  }
  float one[1] = {0};
  EXPECT_EQ(Gfx_ComputeGaussianWeights(1, 1.0f, one), 1);
  EXPECT_EQ(one[0], 1.0f);
}

TEST(BlurTaps, ByModeAndDirection) {
  float w[16], taps[16][4];
  BLUR_PASS pass = EFFECT_LEVEL_1.depth_of_field.passes[0];  // 9 taps, mode 1, along x
  Gfx_ComputeGaussianWeights(9, 1.0f, w);
  ASSERT_EQ(Gfx_BuildBlurTaps(&pass, w, 1.0f, 1.0f, taps), 9);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(taps[i][0], static_cast<float>(i - 4));
    EXPECT_EQ(taps[i][1], 0.0f);
    EXPECT_EQ(taps[i][2], w[i]);
  }
  pass.mode = 2;
  ASSERT_EQ(Gfx_BuildBlurTaps(&pass, w, 0.5f, 1.0f, taps), 5);
  EXPECT_FLOAT_EQ(taps[4][2], w[8]) << "the ninth weight alone";
  EXPECT_FLOAT_EQ(taps[4][0], 4.0f * 0.5f);
  EXPECT_FLOAT_EQ(taps[0][2], w[0] + w[1]);
  EXPECT_FLOAT_EQ(taps[0][0], (w[1] / (w[0] + w[1]) - 4.0f) * 0.5f);

  const BLUR_PASS& diagonal = EFFECT_LEVEL_1.glow.passes[1];  // 15 taps along (1, -1)
  Gfx_ComputeGaussianWeights(15, 1.0f, w);
  const int32_t n = Gfx_BuildBlurTaps(&diagonal, w, 1.0f / 640, 1.0f / 360, taps);
  ASSERT_EQ(n, 8);
  for (int i = 0; i < n; ++i) {
    EXPECT_FLOAT_EQ(taps[i][0] * 640, -taps[i][1] * 360) << i;
  }
  EXPECT_LT(taps[0][0], 0.0f);
  EXPECT_GT(taps[0][1], 0.0f);
}

TEST(LensBlur, AmountsByDepth) {
  const LENS_POINT lens{1500, 75, 0.5f};
  struct CASE {
    float depth, amount;
  } cases[] = {{1500, 0}, {1574, 0}, {1426, 0}, {2000, 500 * 0.5f / 2000}, {500, 1}, {0, 1}, {-100, 0}};
  for (const CASE& c : cases) EXPECT_FLOAT_EQ(Gfx_LensBlurAmount(&lens, c.depth), c.amount) << c.depth;
}

TEST(BlurPasses, TechniquesByIndexAndFilterUsers) {
  EXPECT_EQ(Gfx_GetBlurTechnique(0, 0, 0), 0xdf015d10u);
  EXPECT_EQ(Gfx_GetBlurTechnique(1, 1, 0), 0xf0a50887u);
  EXPECT_EQ(Gfx_GetBlurTechnique(2, 1, 1), 0x79023b2cu);
  EXPECT_EQ(Gfx_GetBlurTechnique(0, 1, 0), 0u);
  EXPECT_EQ(Gfx_GetBlurTechnique(3, 0, 0), 0u);
  EXPECT_EQ(Gfx_GetBlurMaterial(7), nullptr);
  GFX_EFFECT_MATERIAL* nine = Gfx_GetBlurMaterial(9);
  ASSERT_NE(nine, nullptr);
  Gfx_SetBlurPassMaterial(&EFFECT_LEVEL_1.depth_of_field.passes[1], nine, nullptr);
  EXPECT_EQ(nine->technique, 0xf0a50887u);  // index 2*4 + 1*2

  while (Gfx_GetFilterUsers() > 0) Gfx_ReleaseFilterUser();
  const LENS_POINT lens{1500, 75, 1};
  Gfx_ReleaseFilterUser();
  EXPECT_EQ(Gfx_GetFilterUsers(), 0);
  EXPECT_EQ(Gfx_PrepareDepthOfFieldMaterial(&lens, nullptr, 3, 2), nullptr);
  Gfx_AddFilterUser();
  GFX_EFFECT_MATERIAL* dof = Gfx_PrepareDepthOfFieldMaterial(&lens, nullptr, 3, 9);
  ASSERT_NE(dof, nullptr);
  uint32_t state = 0;
  EXPECT_TRUE(Gfx_GetEffectState(dof, 9, &state));
  EXPECT_EQ(state, 3u);
  EXPECT_EQ(Gfx_GetEffectVector(dof, Util_HashNameConst("FocusInnerRange"))[0], 75.0f);
  Gfx_ReleaseFilterUser();
}

}  // namespace
