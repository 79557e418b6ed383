#include "render/resource/texture_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "render/math/downsample.h"
#include "render/resource/format_convert.h"

namespace texture_copy_test {

// A texture over memory of its own (the record outside the live list).
struct TEXTURE {
  TEXTURE(uint32_t format, uint32_t w, uint32_t h, uint32_t levels = 1) : memory(1 << 20, 0) {
    Gfx_CreateTexture(&t, format, w, h, 1, 1, levels, memory.data(), 1, 0, nullptr, 0);
  }
  uint32_t* Words() { return reinterpret_cast<uint32_t*>(memory.data()); }
  GFX_TEXTURE t;
  std::vector<uint8_t> memory;
};

TEST(TEXTURE_COPY, SameFormatsCopyWholeBlocksRaw) {
  TEXTURE from(Gfx_FourCC("DXT1"), 12, 12), to(Gfx_FourCC("DXT1"), 12, 12);
  for (size_t i = 0; i < 9 * 8; ++i) from.memory[i] = static_cast<uint8_t>(i + 1);
  ASSERT_EQ(Gfx_CopyTextureRect(&to.t, 0, 0, 0, 0, 0, &from.t, 0, 0, 0, 0, 0, 10, 10, 1, 0, 0, 0, nullptr), 1);
  for (uint32_t by = 0; by < 3; ++by)
    for (uint32_t bx = 0; bx < 3; ++bx) {
      const bool copied = bx < 2 && by < 2;  // 10 x 10 is 2 x 2 whole blocks
      EXPECT_EQ(std::memcmp(to.memory.data() + (by * 3 + bx) * 8, from.memory.data() + (by * 3 + bx) * 8, 8) == 0,
                copied)
          << bx << ", " << by;
    }
}

// Blends into A8R8G8B8 by its word rules.
TEST(TEXTURE_COPY, ArgbBlendsTestAddAndMix) {
  struct CASE {
    const char* what;
    uint32_t op;
    float factor;
    uint32_t source, destination, result;
  };
  const CASE cases[] = {
      {"test: alpha 128 passes at 0.5", 3, 0.5f, 0x80112233u, 0xff000000u, 0x80112233u},
      {"test: alpha 127 does not", 3, 0.5f, 0x7f112233u, 0xff000000u, 0xff000000u},
      {"add at 1 wraps: 200 + 100 gives 44", 2, 1.0f, 0x64646464u, 0xc8c8c8c8u, 0x2c2c2c2cu},
      {"mix: an opaque source at 1 replaces the colour, the alpha stays", 1, 1.0f, 0xff204060u, 0x10ffffffu,
       0x10204060u},
      {"mix: a clear source leaves the colour but for the rule's floor", 0, 1.0f, 0x00000000u, 0xffc8c8c8u,
       0xffc7c7c7u},
  };
  for (const CASE& c : cases) {
    TEXTURE from(21, 1, 1), to(21, 1, 1);
    from.Words()[0] = c.source;
    to.Words()[0] = c.destination;
    // Operation 0 only blends through the row routine: the copy's 0 is a plain copy.
    if (c.op == 0) {
      uint32_t d = c.destination;
      Gfx_BlendArgbRow(&d, &c.source, 1, 0, c.factor);
      EXPECT_EQ(d, c.result) << c.what;
      continue;
    }
    ASSERT_EQ(Gfx_CopyTextureRect(&to.t, 0, 0, 0, 0, 0, &from.t, 0, 0, 0, 0, 0, 1, 1, 1, c.op, c.factor, 0, nullptr), 1);
    EXPECT_EQ(to.Words()[0], c.result) << c.what;
  }
}

// Other formats meet through floats, palettes and ARGB.
TEST(TEXTURE_COPY, FormatsMeetThroughFloatsPalettesAndArgb) {
  TEXTURE argb(21, 4, 4), wide(36, 4, 4);
  for (uint32_t i = 0; i < 16; ++i) argb.Words()[i] = 0xff000000u | i * 0x101010u;
  ASSERT_EQ(Gfx_CopyTextureRect(&wide.t, 0, 0, 1, 1, 0, &argb.t, 0, 0, 0, 0, 0, 3, 3, 1, 0, 0, 0, nullptr), 1);
  const uint16_t* texel = reinterpret_cast<const uint16_t*>(wide.memory.data() + (2 * 4 + 2) * 8);
  EXPECT_EQ(texel[0], 0x5050u) << "red of source texel (1, 1), 0x50 widened to 16 bits";
  EXPECT_EQ(texel[3], 0xFFFFu);
  EXPECT_EQ(reinterpret_cast<const uint16_t*>(wide.memory.data())[0], 0u) << "outside the rectangle";

  TEXTURE indexed(41, 4, 1), out(21, 4, 1);
  std::vector<uint32_t> palette(256, 0);
  palette[9] = 0x80abcdefu;
  indexed.t.palette = reinterpret_cast<uint8_t*>(palette.data());
  indexed.memory[2] = 9;
  ASSERT_EQ(Gfx_CopyTextureRect(&out.t, 0, 0, 0, 0, 0, &indexed.t, 0, 0, 0, 0, 0, 4, 1, 1, 0, 0, 0, nullptr), 1);
  EXPECT_EQ(out.Words()[2], 0x80abcdefu) << "through the palette";

  TEXTURE back(21, 4, 4);
  ASSERT_EQ(Gfx_CopyTextureRect(&back.t, 0, 0, 0, 0, 0, &wide.t, 0, 0, 1, 1, 0, 3, 3, 1, 0, 0, 0, nullptr), 1);
  EXPECT_EQ(back.Words()[1 * 4 + 1], argb.Words()[1 * 4 + 1]) << "A8R8G8B8 read back from 16 bits a channel";
  EXPECT_EQ(Gfx_CopyTextureRect(&back.t, 0, 0, 2, 2, 0, &wide.t, 0, 0, 0, 0, 0, 3, 3, 1, 0, 0, 0, nullptr), 0)
      << "outside the destination";
  // A blend into a destination of another format goes through floats.
  ASSERT_EQ(Gfx_CopyTextureRect(&wide.t, 0, 0, 1, 1, 0, &argb.t, 0, 0, 0, 0, 0, 3, 3, 1, 2, 1.0f, 0, nullptr), 1);
  EXPECT_EQ(texel[0], 0xA0A0u) << "added once more";
  EXPECT_EQ(texel[3], 0xFFFFu) << "the sum kept to 1.0";
}

TEST(TEXTURE_COPY, MipLevelsNeedFourBytesABasePixelAndReduceAlongLongSidesOnly) {
  TEXTURE square(21, 256, 256, 9);
  for (uint32_t i = 0; i < 256 * 256; ++i) square.Words()[i] = (i & 1 ? 0xff000000u : 0xff040404u) + (i >> 8 & 1) * 0x020202u;
  std::vector<uint8_t> scratch(262144);
  const std::vector<uint8_t> before = square.memory;
  EXPECT_EQ(Gfx_GenerateMipLevels(&square.t, nullptr, scratch.data(), 262143, 0, 0, 0, 1, 8), 0);
  EXPECT_EQ(square.memory, before) << "nothing written";
  ASSERT_EQ(Gfx_GenerateMipLevels(&square.t, nullptr, scratch.data(), 262144, 0, 0, 0, 1, 8), 1);
  // Each 2 x 2 square averages 4, 0, 6, 2 into 3.
  EXPECT_EQ(reinterpret_cast<const uint32_t*>(Gfx_GetLevelData(&square.t, 0, 1))[0], 0xff030303u);
  EXPECT_EQ(reinterpret_cast<const uint32_t*>(Gfx_GetLevelData(&square.t, 0, 8))[0], 0xff030303u) << "1 x 1";

  TEXTURE row(21, 256, 1, 9), column(21, 1, 256, 9);
  for (uint32_t i = 0; i < 256; ++i) row.Words()[i] = column.Words()[i] = i % 2 ? 0xff000000u : 0xff0a0a0au;
  ASSERT_EQ(Gfx_GenerateMipLevels(&row.t, nullptr, nullptr, 0, 0, 0, 0, 1, 1), 1);
  ASSERT_EQ(Gfx_GenerateMipLevels(&column.t, nullptr, nullptr, 0, 0, 0, 0, 1, 1), 1);
  EXPECT_EQ(reinterpret_cast<const uint32_t*>(Gfx_GetLevelData(&row.t, 0, 1))[127], 0xff050505u) << "across only";
  EXPECT_EQ(reinterpret_cast<const uint32_t*>(Gfx_GetLevelData(&column.t, 0, 1))[127], 0xff050505u) << "down only";
  EXPECT_EQ(Gfx_GenerateMipLevels(&row.t, nullptr, nullptr, 0, 0, 0, 0, 9, 12), 1) << "past the levels: nothing to do";
}

// The A8R8G8B8 chain is made row by row down the levels at once: each
// level equals the level-by-level reduction of the one before, odd rows
// dropped, down to where one side is 1 and only the other halves.
TEST(TEXTURE_COPY, TheRowCascadeGivesEachLevelTheReductionOfTheOneBefore) {
  for (int32_t gamma : {0, 1}) {
    TEXTURE t(21, 96, 21, 7);
    uint32_t seed = 11;
    for (uint32_t i = 0; i < 96 * 21; ++i) t.Words()[i] = seed = seed * 1664525u + 1013904223u;
    ASSERT_EQ(Gfx_GenerateMipLevels(&t.t, nullptr, nullptr, 0, gamma, 0, 0, 1, 6), 1);
    const GFX_DOWNSAMPLE_KERNELS* k = Gfx_GetDownsampleKernels();
    for (uint32_t level = 1; level < 7; ++level) {
      SCOPED_TRACE(testing::Message() << "gamma " << gamma << " level " << level);
      const uint32_t pw = std::max(96u >> (level - 1), 1u), ph = std::max(21u >> (level - 1), 1u);
      const uint32_t w = std::max(96u >> level, 1u), h = std::max(21u >> level, 1u);
      std::vector<uint32_t> want(w * h);
      const uint8_t* from = Gfx_GetLevelData(&t.t, 0, level - 1);
      if (ph == 1)
        (gamma ? k->column_srgb : k->column)(want.data(), static_cast<int32_t>(w), 4, from, 4);
      else
        (gamma ? k->box_srgb : k->box)(want.data(), static_cast<int32_t>(w), static_cast<int32_t>(h),
                                       static_cast<int32_t>(w * 4), from, static_cast<int32_t>(pw * 4));
      EXPECT_EQ(std::memcmp(want.data(), Gfx_GetLevelData(&t.t, 0, level), want.size() * 4), 0);
    }
  }
}

// A volume's slices are reduced in pairs with their 2 x 2 texels: the
// back half of the volume reaches the levels, and a side of one is taken
// once (here the height from level 2 on).
TEST(TEXTURE_COPY, VolumeLevelsAverageTwoSlicesOfTheLevelAbove) {
  constexpr uint32_t kW = 4, kH = 2, kD = 8, kLevels = 4;
  std::vector<uint8_t> memory(1 << 16, 0);
  GFX_TEXTURE t{};
  ASSERT_EQ(Gfx_CreateTexture(&t, 21, kW, kH, kD, 1, kLevels, memory.data(), 1, 0, nullptr, 0), 1);
  ASSERT_EQ(Gfx_GetTextureKind(&t), GFX_TEXTURE_KIND_VOLUME);
  auto* base = reinterpret_cast<uint32_t*>(Gfx_GetLevelData(&t, 0, 0));
  uint32_t seed = 5;
  for (uint32_t i = 0; i < kW * kH * kD; ++i) base[i] = seed = seed * 1664525u + 1013904223u;
  ASSERT_EQ(Gfx_GenerateMipLevels(&t, nullptr, nullptr, 0, 0, 0, 0, 1, kLevels - 1), 1);
  for (uint32_t level = 1; level < kLevels; ++level) {
    const auto size = [](uint32_t v, uint32_t l) { return std::max(v >> l, 1u); };
    const uint32_t pw = size(kW, level - 1), ph = size(kH, level - 1), pd = size(kD, level - 1);
    const uint32_t w = size(kW, level), h = size(kH, level), d = size(kD, level);
    const auto* above = reinterpret_cast<const uint32_t*>(Gfx_GetLevelData(&t, 0, level - 1));
    const auto* got = reinterpret_cast<const uint32_t*>(Gfx_GetLevelData(&t, 0, level));
    for (uint32_t z = 0; z < d; ++z)
      for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
          SCOPED_TRACE(testing::Message() << "level " << level << " at " << x << ", " << y << ", " << z);
          // The distinct texels the level-above box covers.
          std::vector<uint32_t> texels;
          for (uint32_t k = 0; k < 8; ++k) {
            const uint32_t sx = 2 * x + (k & 1), sy = 2 * y + (k >> 1 & 1), sz = 2 * z + (k >> 2);
            if ((pw == 1 && sx) || (ph == 1 && sy) || (pd == 1 && sz)) continue;
            texels.push_back(above[(sz * ph + sy) * pw + sx]);
          }
          const uint32_t n = static_cast<uint32_t>(texels.size());
          uint32_t want = 0;
          for (uint32_t shift = 0; shift < 32; shift += 8) {
            uint32_t sum = 0;
            for (uint32_t v : texels) sum += v >> shift & 0xFF;
            want |= (sum + n / 2) / n << shift;
          }
          EXPECT_EQ(got[(z * h + y) * w + x], want);
        }
  }
  // With the gamma flag a black and a white slice meet in linear light.
  GFX_TEXTURE pair{};
  ASSERT_EQ(Gfx_CreateTexture(&pair, 21, 2, 2, 2, 1, 2, memory.data(), 1, 0, nullptr, 0), 1);
  auto* texels = reinterpret_cast<uint32_t*>(Gfx_GetLevelData(&pair, 0, 0));
  for (uint32_t i = 0; i < 8; ++i) texels[i] = i < 4 ? 0xFF000000u : 0xFFFFFFFFu;
  ASSERT_EQ(Gfx_GenerateMipLevels(&pair, nullptr, nullptr, 0, 1, 0, 0, 1, 1), 1);
  EXPECT_EQ(*reinterpret_cast<const uint32_t*>(Gfx_GetLevelData(&pair, 0, 1)), 0xFFBCBCBCu);
}

TEST(TEXTURE_COPY, ASetOfEqualTexturesAlignsEachStart) {
  uint32_t size = 0, alignment = 0;
  ASSERT_EQ(Gfx_ComputeTextureSetSize(3, 0, 50, 1000, 1, 1, 1, 1, &size, &alignment, nullptr), 1);
  EXPECT_EQ(size, 1000u + 2 * 1008u);
  EXPECT_EQ(alignment, 16u);
  EXPECT_EQ(Gfx_ComputeTextureSetSize(0, 0, 50, 1000, 1, 1, 1, 1, &size, &alignment, nullptr), 0);
}

}  // namespace texture_copy_test
