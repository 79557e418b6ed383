/*
 * Checks the DXT compressor byte for byte against blocks that libsquish makes directly from the
 * same pixels. Random pixels are kept twice, in the layout handed to the compressor and as RGBA;
 * Reference compresses the RGBA copy block by block and ExpectLevelMatches compares a whole level
 * with it. For mip chains the RGBA copy is first reduced by Halve, or by an average in linear
 * light, so filtering and compression are both pinned down. Textures start out filled with 0xAB,
 * which makes a write in the wrong place, or after a refusal, visible.
 */
#include "render/resource/dxt_compress.h"

#include <gtest/gtest.h>
#include <squish.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "render/resource/format_convert.h"
#include "render/resource/pixel_convert.h"
#include "render/resource/pixel_format.h"
#include "render/resource/texture.h"

namespace dxt_compress_test {

// FillArgb relies on this format storing four bytes a pixel in the order blue, green, red, alpha.
constexpr uint32_t kArgb = 21;
const uint32_t kDxt1 = Gfx_FourCC("DXT1"), kDxt3 = Gfx_FourCC("DXT3"), kDxt5 = Gfx_FourCC("DXT5");

// A texture over memory of the test's own, filled with 0xAB.
struct OwnTexture {
  GFX_TEXTURE t{};
  std::vector<uint8_t> memory;
  // The size is asked for first because the texture is created over memory the caller supplies.
  // The 16 extra bytes carry the fill value too, so comparing the whole vector also notices a
  // write just past the texture.
  OwnTexture(uint32_t format, uint32_t w, uint32_t h, uint32_t levels, uint32_t faces = 1) {
    uint32_t size = 0, alignment = 0;
    EXPECT_EQ(Gfx_ComputeTextureSize(format, w, h, 1, faces, levels, &size, &alignment, 0, nullptr), 1);
    memory.assign(size + 16, 0xAB);
    EXPECT_EQ(Gfx_CreateTexture(&t, format, w, h, 1, faces, levels, memory.data(), 1, 0, nullptr, 0), 1);
  }
  // Takes block positions, not pixel positions: the block holding pixel (8, 4) is bx 2, by 1.
  const uint8_t* Block(uint32_t level, uint32_t bx, uint32_t by, uint32_t face = 0) {
    return Gfx_GetTexelPointer(&t, face, level, bx, by, 0);
  }
};

// Exact bytes are compared, so the fit named here has to be the one the compressor uses; another
// fit may choose different end points for the same pixels.
int Flags(uint32_t format) {
  const int kind = format == kDxt1 ? squish::kDxt1 : format == kDxt3 ? squish::kDxt3 : squish::kDxt5;
  return kind | squish::kColourIterativeClusterFit;
}

// libsquish's own block for the pixels of block (bx, by) of a w x h image
// of RGBA pixels, with the mask of the pixels inside the image.
std::vector<uint8_t> Reference(const std::vector<uint8_t>& rgba, uint32_t w, uint32_t h, uint32_t bx, uint32_t by,
                               uint32_t format, int* mask_out = nullptr) {
  // Pixels outside the image stay zero with their mask bits clear, so they carry no weight in the
  // fit.
  uint8_t block[64] = {};
  int mask = 0;
  for (uint32_t r = 0; r < 4; ++r)
    for (uint32_t c = 0; c < 4; ++c) {
      const uint32_t x = 4 * bx + c, y = 4 * by + r;
      if (x >= w || y >= h) continue;
      std::memcpy(&block[(4 * r + c) * 4], &rgba[(size_t{y} * w + x) * 4], 4);
      // Bit 4 * r + c stands for column c of row r. Block (1, 0) of a 6 x 6 image keeps x = 4 and
      // 5 in all four rows, giving bits 0, 1, 4, 5, 8, 9, 12 and 13, which is 0x3333.
      mask |= 1 << (4 * r + c);
    }
  std::vector<uint8_t> out(format == kDxt1 ? 8 : 16);
  squish::CompressMasked(block, mask, out.data(), Flags(format));
  if (mask_out) *mask_out = mask;
  return out;
}

// Random pixels in a source layout and the same as RGBA.
struct Source {
  std::vector<uint8_t> bytes, rgba;
};
// The seed is fixed by the caller, so a failing block can be reproduced. In the two-byte layout
// byte 0 is alpha and byte 1 is red, and green and blue are taken as 0; the three-byte layout has
// no alpha and gets 255.
Source MakeSource(uint32_t w, uint32_t h, int32_t layout, uint32_t seed) {
  std::mt19937 random(seed);
  const uint32_t bpp = layout == GFX_DXT_SOURCE_BGRA ? 4 : layout == GFX_DXT_SOURCE_BGR ? 3 : 2;
  Source s;
  s.bytes.resize(size_t{w} * h * bpp);
  s.rgba.resize(size_t{w} * h * 4);
  for (uint8_t& b : s.bytes) b = static_cast<uint8_t>(random());
  for (size_t i = 0; i < size_t{w} * h; ++i) {
    const uint8_t* p = &s.bytes[i * bpp];
    uint8_t* q = &s.rgba[i * 4];
    if (layout == GFX_DXT_SOURCE_AR) {
      q[0] = p[1], q[1] = 0, q[2] = 0, q[3] = p[0];
    } else {
      q[0] = p[2], q[1] = p[1], q[2] = p[0], q[3] = layout == GFX_DXT_SOURCE_BGRA ? p[3] : 255;
    }
  }
  return s;
}

// An ASSERT in a helper returns from the helper only: the first wrong block ends this level's
// comparison, while the calling test goes on to its next check.
void ExpectLevelMatches(OwnTexture& tex, uint32_t level, const std::vector<uint8_t>& rgba, uint32_t w, uint32_t h,
                        const char* what, uint32_t face = 0) {
  const uint32_t bytes = tex.t.format == kDxt1 ? 8 : 16;
  // Block counts round up so that partly covered blocks are compared too: a height of 5 gives 2
  // rows of blocks, a height of 1 gives 1.
  for (uint32_t by = 0; by < (h + 3) / 4; ++by)
    for (uint32_t bx = 0; bx < (w + 3) / 4; ++bx) {
      const std::vector<uint8_t> want = Reference(rgba, w, h, bx, by, tex.t.format);
      ASSERT_EQ(std::memcmp(tex.Block(level, bx, by, face), want.data(), bytes), 0)
          << what << ": level " << level << " block " << bx << "," << by;
    }
}

TEST(DXT_REGION, EveryBlockIsLibsquishsForItsPixelsAndItsEdgeMask) {
  struct CASE {
    const char* what;
    uint32_t format, w, h;
    int32_t layout;
  };
  // The sizes are picked for their edges. 1024 pixels are 256 blocks across, which is 2 chunks of
  // 128 for DXT1 and 4 chunks of 64 for DXT5; a chunk is 1024 bytes of output either way.
  const CASE cases[] = {
      {"6 x 6 into 2 x 2 blocks", kDxt1, 6, 6, GFX_DXT_SOURCE_BGRA},
      {"1 x 1, one block", kDxt5, 1, 1, GFX_DXT_SOURCE_BGRA},
      {"1024 wide DXT1, two chunks of 128 blocks", kDxt1, 1024, 8, GFX_DXT_SOURCE_BGRA},
      {"1024 wide DXT5, four chunks of 64 blocks", kDxt5, 1024, 4, GFX_DXT_SOURCE_BGRA},
      {"three-byte pixels, alpha 255", kDxt3, 12, 5, GFX_DXT_SOURCE_BGR},
      {"two-byte pixels, alpha and red", kDxt5, 7, 9, GFX_DXT_SOURCE_AR},
  };
  for (const CASE& c : cases) {
    OwnTexture tex(c.format, c.w, c.h, 1);
    const Source s = MakeSource(c.w, c.h, c.layout, c.w * 31 + c.h);
    // Recovers the bytes per pixel from the buffer: 12 x 5 pixels of the three-byte layout are 180
    // bytes, and 180 / 60 = 3. The row pitch passed below is built from it.
    const uint32_t bpp = static_cast<uint32_t>(s.bytes.size() / (size_t{c.w} * c.h));
    ASSERT_EQ(Arena_CompressDxtRegion(&tex.t, 0, 0, 0, 0, 0, c.w, c.h, 1, s.bytes.data(), c.w * bpp, 0, c.layout), 1)
        << c.what;
    ExpectLevelMatches(tex, 0, s.rgba, c.w, c.h, c.what);
  }
  // The masks of the edge blocks: columns 0..1 on the right, rows 0..1 at
  // the bottom of a 6 x 6 image; bit 0 alone for 1 x 1.
  const std::vector<uint8_t> six(6 * 6 * 4, 9), one(4, 9);
  int mask[5] = {};
  Reference(six, 6, 6, 0, 0, kDxt1, &mask[0]);
  Reference(six, 6, 6, 1, 0, kDxt1, &mask[1]);
  Reference(six, 6, 6, 0, 1, kDxt1, &mask[2]);
  Reference(six, 6, 6, 1, 1, kDxt1, &mask[3]);
  Reference(one, 1, 1, 0, 0, kDxt1, &mask[4]);
  EXPECT_EQ(mask[0], 0xFFFF);
  EXPECT_EQ(mask[1], 0x3333);
  EXPECT_EQ(mask[2], 0x00FF);
  // The corner block has both limits at once: 0x3333 and 0x00FF have only the bits of 0x0033 in
  // common.
  EXPECT_EQ(mask[3], 0x0033);
  EXPECT_EQ(mask[4], 0x0001);
  // The mask matters: a masked-out pixel of another colour changes nothing.
  std::vector<uint8_t> a(4 * 4 * 4, 40), b = a;
  for (int i = 0; i < 4; ++i) b[(4 * 3 + i) * 4] = 250;  // row 3, outside a 4 x 3 image
  OwnTexture ta(kDxt1, 4, 4, 1), tb(kDxt1, 4, 4, 1);
  std::vector<uint8_t> abgr(a.size()), bbgr(b.size());
  // Reference data is RGBA but the region call is given the BGRA layout, so red and blue change
  // places. The altered byte of b, a red one, ends up at offset 2 of its pixel.
  for (size_t i = 0; i < a.size(); i += 4) {
    abgr[i] = a[i + 2], abgr[i + 1] = a[i + 1], abgr[i + 2] = a[i], abgr[i + 3] = a[i + 3];
    bbgr[i] = b[i + 2], bbgr[i + 1] = b[i + 1], bbgr[i + 2] = b[i], bbgr[i + 3] = b[i + 3];
  }
  Arena_CompressDxtRegion(&ta.t, 0, 0, 0, 0, 0, 4, 3, 1, abgr.data(), 16, 0, GFX_DXT_SOURCE_BGRA);
  Arena_CompressDxtRegion(&tb.t, 0, 0, 0, 0, 0, 4, 3, 1, bbgr.data(), 16, 0, GFX_DXT_SOURCE_BGRA);
  EXPECT_EQ(std::memcmp(ta.Block(0, 0, 0), tb.Block(0, 0, 0), 8), 0);
}

TEST(DXT_REGION, ARegionLandsAtItsBlockPositionAndBadRequestsWriteNothing) {
  OwnTexture tex(kDxt1, 16, 16, 1);
  const Source s = MakeSource(4, 8, GFX_DXT_SOURCE_BGRA, 5);
  // Pixel (8, 4) is the corner of block (2, 1), and a height of 8 covers two blocks, so the
  // source's blocks (0, 0) and (0, 1) must land at (2, 1) and (2, 2). The row pitch of 16 is four
  // pixels of four bytes.
  ASSERT_EQ(Arena_CompressDxtRegion(&tex.t, 0, 0, 8, 4, 0, 4, 8, 1, s.bytes.data(), 16, 0, GFX_DXT_SOURCE_BGRA), 1);
  EXPECT_EQ(std::memcmp(tex.Block(0, 2, 1), Reference(s.rgba, 4, 8, 0, 0, kDxt1).data(), 8), 0);
  EXPECT_EQ(std::memcmp(tex.Block(0, 2, 2), Reference(s.rgba, 4, 8, 0, 1, kDxt1).data(), 8), 0);
  const uint8_t untouched[8] = {0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB};
  // The neighbour on the left still holds the fill value, so the region did not spill sideways.
  EXPECT_EQ(std::memcmp(tex.Block(0, 1, 1), untouched, 8), 0);

  // Formats other than DXT1, DXT3 and DXT5, unknown layouts and regions
  // past the level's edge are refused untouched.
  OwnTexture dxt2(Gfx_FourCC("DXT2"), 4, 4, 1), argb(kArgb, 4, 4, 1);
  // These copies are taken after the successful call above, so for tex they include the two blocks
  // it wrote.
  const std::vector<uint8_t> before2 = dxt2.memory, before_argb = argb.memory, before = tex.memory;
  EXPECT_EQ(Arena_CompressDxtRegion(&dxt2.t, 0, 0, 0, 0, 0, 4, 4, 1, s.bytes.data(), 16, 0, 0), 0);
  EXPECT_EQ(Arena_CompressDxtRegion(&argb.t, 0, 0, 0, 0, 0, 4, 4, 1, s.bytes.data(), 16, 0, 0), 0);
  EXPECT_EQ(Arena_CompressDxtRegion(&tex.t, 0, 0, 0, 0, 0, 4, 4, 1, s.bytes.data(), 16, 0, 3), 0);
  // The width just fits, 12 + 4 = 16, but 12 + 8 = 20 passes the height of 16, so the whole region
  // is refused rather than clipped.
  EXPECT_EQ(Arena_CompressDxtRegion(&tex.t, 0, 0, 12, 12, 0, 4, 8, 1, s.bytes.data(), 16, 0, 0), 0);
  EXPECT_EQ(dxt2.memory, before2);
  EXPECT_EQ(argb.memory, before_argb);
  EXPECT_EQ(tex.memory, before);
}

// RGBA pixels of a w x h ARGB texture's level 0.
std::vector<uint8_t> FillArgb(OwnTexture& src, uint32_t level, uint32_t seed) {
  std::mt19937 random(seed);
  const uint32_t w = std::max(src.t.width >> level, 1), h = std::max(src.t.height >> level, 1);
  std::vector<uint8_t> rgba(size_t{w} * h * 4);
  uint8_t* p = Gfx_GetLevelData(&src.t, 0, level);
  for (size_t i = 0; i < size_t{w} * h; ++i) {
    const uint32_t v = random();
    std::memcpy(p + i * 4, &v, 4);  // bytes blue, green, red, alpha
    rgba[i * 4] = p[i * 4 + 2], rgba[i * 4 + 1] = p[i * 4 + 1], rgba[i * 4 + 2] = p[i * 4];
    rgba[i * 4 + 3] = p[i * 4 + 3];
  }
  return rgba;
}

// A plain 2:1 reduction of RGBA pixels with the Part's rounding.
std::vector<uint8_t> Halve(const std::vector<uint8_t>& rgba, uint32_t w, uint32_t h) {
  const uint32_t hw = std::max(w / 2, 1u), hh = std::max(h / 2, 1u);
  std::vector<uint8_t> out(size_t{hw} * hh * 4);
  for (uint32_t y = 0; y < hh; ++y)
    for (uint32_t x = 0; x < hw; ++x)
      for (int k = 0; k < 4; ++k) {
        auto at = [&](uint32_t xx, uint32_t yy) { return int{rgba[(size_t{yy} * w + xx) * 4 + k]}; };
        int v;
        if (h == 1) v = (at(2 * x, 0) + at(2 * x + 1, 0) + 1) / 2;
        else if (w == 1) v = (at(0, 2 * y) + at(0, 2 * y + 1) + 1) / 2;
        else v = (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1) + 2) / 4;
        out[(size_t{y} * hw + x) * 4 + k] = static_cast<uint8_t>(v);
      }
  return out;
}

TEST(DXT_MIP_CHAIN, CopiedLevelsComeFromTheSourceAndMissingOnesAreFilteredFromTheLastCopied) {
  // An 8 x 4 source of two levels into a DXT1 8 x 4 texture of four levels:
  // levels 0 and 1 copied, 2 (2 x 1) and 3 (1 x 1) reduced from level 1.
  OwnTexture src(kArgb, 8, 4, 2), tex(kDxt1, 8, 4, 4);
  // Each level gets its own seed, so source level 1 is not a reduction of level 0; a chain that
  // filtered it instead of copying it would fail.
  const std::vector<uint8_t> l0 = FillArgb(src, 0, 1), l1 = FillArgb(src, 1, 2);
  ASSERT_EQ(Arena_BuildDxtMipChain(&tex.t, &src.t, 0, GFX_DXT_SOURCE_BGRA), 1);
  ExpectLevelMatches(tex, 0, l0, 8, 4, "copied");
  ExpectLevelMatches(tex, 1, l1, 4, 2, "copied");
  // Level 3 is reduced from the uncompressed pixels of level 2, not from its decoded DXT blocks,
  // so compression loss does not build up along the chain.
  const std::vector<uint8_t> l2 = Halve(l1, 4, 2), l3 = Halve(l2, 2, 1);
  ExpectLevelMatches(tex, 2, l2, 2, 1, "filtered 2 x 2");
  ExpectLevelMatches(tex, 3, l3, 1, 1, "filtered along the row");

  // A source twice as wide: texture level i is source level i + 1.
  OwnTexture wide(kArgb, 16, 8, 2), half(kDxt5, 8, 4, 2);
  // Only its pixels matter here: level 0 is larger than the texture and must not be used, so the
  // returned copy is dropped.
  FillArgb(wide, 0, 3);
  const std::vector<uint8_t> w1 = FillArgb(wide, 1, 4);
  ASSERT_EQ(Arena_BuildDxtMipChain(&half.t, &wide.t, 0, GFX_DXT_SOURCE_BGRA), 1);
  ExpectLevelMatches(half, 0, w1, 8, 4, "offset 1");
  // The source has no level 2, so the texture's level 1 is reduced from the last copied one, 8 x 4
  // to 4 x 2.
  ExpectLevelMatches(half, 1, Halve(w1, 8, 4), 4, 2, "offset 1, filtered");

  // A one-column source reduces pairs of vertical neighbours.
  OwnTexture column(kArgb, 1, 8, 1), tall(kDxt3, 1, 8, 4);
  const std::vector<uint8_t> c0 = FillArgb(column, 0, 5);
  ASSERT_EQ(Arena_BuildDxtMipChain(&tall.t, &column.t, 0, GFX_DXT_SOURCE_BGRA), 1);
  // The heights run 8, 4, 2, 1. c2 serves only as the step from c1 to c3.
  const std::vector<uint8_t> c1 = Halve(c0, 1, 8), c2 = Halve(c1, 1, 4), c3 = Halve(c2, 1, 2);
  ExpectLevelMatches(tall, 1, c1, 1, 4, "column");
  ExpectLevelMatches(tall, 3, c3, 1, 1, "column");
}

// Per channel: decode sRGB, average four in linear light, encode.
double ToLinear(int v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
uint8_t ToSrgb(double l) {
  const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
  return static_cast<uint8_t>(std::lround(c * 255.0));
}

TEST(DXT_MIP_CHAIN, LinearFilteringAveragesColourInLinearLightAndAlphaAsStored) {
  OwnTexture src(kArgb, 4, 4, 1), tex(kDxt5, 4, 4, 2);
  const std::vector<uint8_t> l0 = FillArgb(src, 0, 11);
  ASSERT_EQ(Arena_BuildDxtMipChain(&tex.t, &src.t, 1, GFX_DXT_SOURCE_BGRA), 1);
  std::vector<uint8_t> l1(2 * 2 * 4);
  for (uint32_t y = 0; y < 2; ++y)
    for (uint32_t x = 0; x < 2; ++x) {
      auto at = [&](uint32_t xx, uint32_t yy, int k) { return int{l0[(size_t{yy} * 4 + xx) * 4 + k]}; };
      for (int k = 0; k < 4; ++k) {
        const uint32_t x0 = 2 * x, y0 = 2 * y;
        uint8_t v;
        // Alpha is coverage rather than light, so it is averaged as stored with the same rounding
        // as Halve.
        if (k == 3) {
          v = static_cast<uint8_t>((at(x0, y0, k) + at(x0 + 1, y0, k) + at(x0, y0 + 1, k) + at(x0 + 1, y0 + 1, k) + 2) / 4);
        } else {
          v = ToSrgb((ToLinear(at(x0, y0, k)) + ToLinear(at(x0 + 1, y0, k)) + ToLinear(at(x0, y0 + 1, k)) +
                      ToLinear(at(x0 + 1, y0 + 1, k))) /
                     4.0);
        }
        l1[(y * 2 + x) * 4 + k] = v;
      }
    }
  ExpectLevelMatches(tex, 1, l1, 2, 2, "sRGB 2 x 2");
  // Plain averaging of the same source differs from it.
  OwnTexture plain(kDxt5, 4, 4, 2);
  ASSERT_EQ(Arena_BuildDxtMipChain(&plain.t, &src.t, 0, GFX_DXT_SOURCE_BGRA), 1);
  // Guards the check above: if the linear flag were ignored, both textures would hold the same
  // level 1 block.
  EXPECT_NE(std::memcmp(plain.Block(1, 0, 0), tex.Block(1, 0, 0), 16), 0);
}

TEST(DXT_MIP_CHAIN, EveryFaceOfACubeAndAWorkBufferThatCannotBeHadLeavesTheTextureUnfinished) {
  OwnTexture src(kArgb, 4, 4, 1, 6), cube(kDxt1, 4, 4, 3, 6);
  std::vector<std::vector<uint8_t>> faces(6);
  for (uint32_t f = 0; f < 6; ++f) {
    // A seed per face makes the six faces differ, so a chain built from the wrong face would not
    // match.
    std::mt19937 random(40 + f);
    uint8_t* p = Gfx_GetLevelData(&src.t, f, 0);
    faces[f].resize(64);
    for (int i = 0; i < 16; ++i) {
      const uint32_t v = random();
      std::memcpy(p + i * 4, &v, 4);
      faces[f][i * 4] = p[i * 4 + 2], faces[f][i * 4 + 1] = p[i * 4 + 1], faces[f][i * 4 + 2] = p[i * 4];
      faces[f][i * 4 + 3] = p[i * 4 + 3];
    }
  }
  ASSERT_EQ(Arena_BuildDxtMipChain(&cube.t, &src.t, 0, GFX_DXT_SOURCE_BGRA), 1);
  for (uint32_t f = 0; f < 6; ++f) {
    ExpectLevelMatches(cube, 0, faces[f], 4, 4, "cube", f);
    // Level 2 takes two reductions, 4 x 4 to 2 x 2 to 1 x 1, and level 1 is covered through it.
    ExpectLevelMatches(cube, 2, Halve(Halve(faces[f], 4, 4), 2, 2), 1, 1, "cube", f);
  }

  // A source record whose work buffer would pass 4 GB: refused, the
  // texture's bytes as they were.
  GFX_TEXTURE huge{};
  huge.format = kArgb;
  // At four bytes a pixel this is 65535 * 65535 * 4 = 17179344900 bytes, which does not fit in 32
  // bits. The record is otherwise zeroed, so the refusal has to come from the sizes, before a
  // pixel is read.
  huge.width = 65535, huge.height = 65535, huge.depth = 1;
  OwnTexture tex(kDxt1, 8, 8, 1);
  const std::vector<uint8_t> before = tex.memory;
  EXPECT_EQ(Arena_BuildDxtMipChain(&tex.t, &huge, 0, GFX_DXT_SOURCE_BGRA), 0);
  EXPECT_EQ(tex.memory, before);
}

}  // namespace dxt_compress_test
