#include "render/math/downsample.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "render/resource/pixel_convert.h"

namespace downsample_test {

struct Forms {
  const char* name;
  GFX_COLUMN_KERNEL column;
  GFX_BOX_KERNEL box;
  GFX_COLUMN_KERNEL column_srgb;
  GFX_BOX_KERNEL box_srgb;
  uint8_t half_grey;  // black and white averaged in linear light
};
const Forms kForms[] = {
    {"scalar", Gfx_DownsampleColumnScalar, Gfx_DownsampleBoxScalar,
     Gfx_DownsampleColumnSrgbScalar, Gfx_DownsampleBoxSrgbScalar, 188},
    {"sse2", Gfx_DownsampleColumnSse2, Gfx_DownsampleBoxSse2, Gfx_DownsampleColumnSrgbSse2,
     Gfx_DownsampleBoxSrgbSse2, 180},
};

TEST(DOWNSAMPLE, ColumnRoundsUpAndSrgbAveragesLinearLight) {
  for (const Forms& f : kForms) {
    // Two source rows 12 bytes apart, two outputs 8 bytes apart.
    uint32_t src[12] = {};
    src[0] = 0x00000000, src[3] = 0x01010101;   // plain: all 0 and all 1
    src[6] = 0x00000000, src[9] = 0xFFFFFFFF;   // black transparent, white opaque
    uint32_t out[4] = {7, 7, 7, 7};
    f.column(out, 2, 8, src, 12);
    EXPECT_EQ(out[0], 0x01010101u) << f.name;
    EXPECT_EQ(out[1], 7u);
    EXPECT_EQ(out[2], 0x80808080u) << f.name;
    EXPECT_EQ(out[3], 7u);
    f.column_srgb(out, 1, 8, src + 6, 12);
    // Alpha 0 and 255 gives 128; the colour channels the form's grey.
    const uint32_t g = f.half_grey;
    EXPECT_EQ(out[0], (0x80u << 24) | (g << 16) | (g << 8) | g) << f.name;
  }
}

TEST(DOWNSAMPLE, EqualPixelsStayAndBoxFormsDifferByAtMostOne) {
  std::mt19937 random(3);
  const int32_t w = 7, h = 3;  // odd widths reach the SSE2 tail
  std::vector<uint32_t> src(4 * w * h);
  for (uint32_t& p : src) p = random();
  for (const Forms& f : kForms) {
    const uint32_t same[4] = {0x80C01F64, 0x80C01F64, 0x80C01F64, 0x80C01F64};
    uint32_t out = 0;
    f.box(&out, 1, 1, 4, same, 8);
    EXPECT_EQ(out, same[0]) << f.name;
    f.box_srgb(&out, 1, 1, 4, same, 8);
    EXPECT_EQ(out, same[0]) << f.name;
    f.column_srgb(&out, 1, 4, same, 4);
    EXPECT_EQ(out, same[0]) << f.name;
  }
  std::vector<uint32_t> scalar(w * h), sse2(w * h, 0);
  Gfx_DownsampleBoxScalar(scalar.data(), w, h, 4 * w, src.data(), 8 * w);
  Gfx_DownsampleBoxSse2(sse2.data(), w, h, 4 * w, src.data(), 8 * w);
  int differing = 0;
  for (int32_t i = 0; i < w * h; ++i)
    for (int k = 0; k < 4; ++k) {
      const int a = (scalar[i] >> (8 * k)) & 0xFF, b = (sse2[i] >> (8 * k)) & 0xFF;
      EXPECT_LE(std::abs(a - b), 1) << i;
      differing += a != b;
    }
  EXPECT_GT(differing, 0);  // the two roundings do differ on random bytes
  // The sRGB box forms agree within the gamma-2 approximation.
  Gfx_DownsampleBoxSrgbScalar(scalar.data(), w, h, 4 * w, src.data(), 8 * w);
  Gfx_DownsampleBoxSrgbSse2(sse2.data(), w, h, 4 * w, src.data(), 8 * w);
  for (int32_t i = 0; i < w * h; ++i) {
    EXPECT_EQ(scalar[i] >> 24, sse2[i] >> 24) << i;  // alpha is linear in both
    for (int k = 0; k < 3; ++k)
      EXPECT_LE(std::abs(int((scalar[i] >> (8 * k)) & 0xFF) - int((sse2[i] >> (8 * k)) & 0xFF)), 12);
  }
}

// The AVX2 boxes are the SSE2 boxes more pixels a step: the same bytes, also
// in a row's tail and with pitches wider than the rows. The sRGB pair also
// meets every byte value (the rows of random pixels) and all-zero pixels.
TEST(DOWNSAMPLE, TheAvx2BoxesGiveTheSse2BoxesBytes) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 on this processor";
  struct Pair {
    GFX_BOX_KERNEL sse2, avx2;
  };
  const Pair pairs[] = {{Gfx_DownsampleBoxSse2, Gfx_DownsampleBoxAvx2},
                        {Gfx_DownsampleBoxSrgbSse2, Gfx_DownsampleBoxSrgbAvx2}};
  std::mt19937 random(9);
  for (const Pair& k : pairs)
    for (const int32_t w : {1, 3, 4, 8, 29, 512}) {
      const int32_t h = 3, pitch = 2 * w + 3;
      std::vector<uint32_t> src(2 * h * pitch);
      for (uint32_t& p : src) p = random() & (random() % 3 ? ~0u : 0x00FF00FFu);
      src[0] = src[1] = src[pitch] = src[pitch + 1] = 0;
      std::vector<uint32_t> sse2(h * (w + 1), 5), avx2(h * (w + 1), 5);
      k.sse2(sse2.data(), w, h, 4 * (w + 1), src.data(), 4 * pitch);
      k.avx2(avx2.data(), w, h, 4 * (w + 1), src.data(), 4 * pitch);
      EXPECT_EQ(avx2, sse2) << w;
    }
}

TEST(DOWNSAMPLE, TableTakesTheSse2FormsAndTheAvx2Boxes) {
  const GFX_DOWNSAMPLE_KERNELS* t = Gfx_GetDownsampleKernels();
  EXPECT_EQ(t->column, Gfx_DownsampleColumnSse2);
  EXPECT_EQ(t->box, __builtin_cpu_supports("avx2") ? Gfx_DownsampleBoxAvx2 : Gfx_DownsampleBoxSse2);
  EXPECT_EQ(t->column_srgb, Gfx_DownsampleColumnSrgbSse2);
  EXPECT_EQ(t->box_srgb, __builtin_cpu_supports("avx2") ? Gfx_DownsampleBoxSrgbAvx2 : Gfx_DownsampleBoxSrgbSse2);
  const uint32_t src[2] = {0, 0xFFFFFFFF};
  uint32_t out = 0;
  Gfx_DownsampleColumnSrgb(&out, 1, 4, src, 4);
  EXPECT_EQ(out, 0x80B4B4B4u);
}

TEST(PACK_COLOR_SRGB, TablesAndLimits) {
  struct Case {
    float a, r, g, b;
    uint32_t want;
  };
  const Case cases[] = {
      {1.0f, 0.5f, 0.25f, 0.0f, 0xffbc8900u},
      {0.5f, 1.0f, 0.9999f, 0.99989f, 0x80ffffffu},
      {2.0f, -1.0f, 0.0031308f, 37.0f / 255.0f, 0xff000a6au},
      {-1.0f, NAN, 0.001f, 0.14509806f, 0x0000036au},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Gfx_PackColorSrgb(c.a, c.r, c.g, c.b), c.want) << c.r << " " << c.g << " " << c.b;
}

}  // namespace downsample_test
