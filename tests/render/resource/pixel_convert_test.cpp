#include "render/resource/pixel_convert.h"

#include <gtest/gtest.h>
#include <squish.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "render/device/headless_device.h"
#include "render/resource/format_convert.h"

namespace {

// Eight bytes of a DXT1-style block: two endpoints and the index word.
std::vector<uint8_t> Block(uint32_t c0, uint32_t c1, uint32_t indices) {
  return {static_cast<uint8_t>(c0), static_cast<uint8_t>(c0 >> 8), static_cast<uint8_t>(c1),
          static_cast<uint8_t>(c1 >> 8), static_cast<uint8_t>(indices), static_cast<uint8_t>(indices >> 8),
          static_cast<uint8_t>(indices >> 16), static_cast<uint8_t>(indices >> 24)};
}

// An 8-value alpha block whose sixteen pixels take codes 0..7 twice.
std::vector<uint8_t> AlphaRamp(uint8_t a0, uint8_t a1) {
  std::vector<uint8_t> b = {a0, a1, 0, 0, 0, 0, 0, 0};
  uint64_t bits = 0;
  for (int i = 0; i < 16; ++i) bits |= uint64_t(i & 7) << (3 * i);
  for (int i = 0; i < 6; ++i) b[2 + i] = static_cast<uint8_t>(bits >> (8 * i));
  return b;
}

struct SQUARE {
  uint32_t p[16];
};

SQUARE Decode(const char (&format)[5], const std::vector<uint8_t>& source) {
  SQUARE s;
  std::memset(s.p, 0xcd, sizeof s.p);
  const uint8_t* end = Gfx_DecodeBlocks(Gfx_FourCC(format), 16, source.data(), s.p, 1);
  EXPECT_EQ(end, source.data() + Gfx_GetSourceBlockBytes(Gfx_FourCC(format)));
  return s;
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST(PIXEL_DECODE, Dxt1FourAndThreeColourModes) {
  // c0 > c1: thirds per channel, all opaque.
  SQUARE s = Decode("DXT1", Block(0xffff, 0x0000, 0xe4e4e4e4));  // indices 0,1,2,3 in each row
  EXPECT_EQ(s.p[0], 0xffffffffu);
  EXPECT_EQ(s.p[1], 0xff000000u);
  EXPECT_EQ(s.p[2], 0xffaaaaaau);  // 170
  EXPECT_EQ(s.p[3], 0xff555555u);  // 85
  // c0 == c1: three colours, index 3 transparent black.
  s = Decode("DXT1", Block(0x8410, 0x8410, 0xe4e4e4e4));
  EXPECT_EQ(s.p[0], 0xff848284u);
  EXPECT_EQ(s.p[2], 0xff848284u);
  EXPECT_EQ(s.p[3], 0x00000000u);
  // The midpoint rounds up: red 31 and 0 give 128.
  s = Decode("DX1A", Block(0x0000, 0xf800, 0xaaaaaaaa));
  EXPECT_EQ(s.p[5], 0xff800000u);
  // Pixel (x, y) takes the index at bit 2 (4y + x).
  s = Decode("DXT1", Block(0xffff, 0x0000, 1u << 2 * 6));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(s.p[i], i == 6 ? 0xff000000u : 0xffffffffu) << i;
}

TEST(PIXEL_DECODE, SixteenByteFormatsAlwaysUseFourColours) {
  // The same colour half with c0 < c1: DXT1 has a transparent index 3, the
  // 16-byte formats an opaque third colour.
  const std::vector<uint8_t> colour = Block(0x0000, 0xffff, 0xffffffff);
  EXPECT_EQ(Decode("DXT1", colour).p[0], 0u);
  const std::vector<uint8_t> opaque_alpha = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
  for (const char* f : {"DXT2", "DXT3"}) {
    uint32_t p[16];
    std::vector<uint8_t> src = Concat(opaque_alpha, colour);
    Gfx_DecodeBlocks(Gfx_FourCC(*reinterpret_cast<const char(*)[5]>(f)), 16, src.data(), p, 1);
    EXPECT_EQ(p[0], 0xffaaaaaau) << f;
  }
  const std::vector<uint8_t> alpha8 = {0xff, 0x00, 0, 0, 0, 0, 0, 0};  // all code 0: 255
  for (const char* f : {"DXT4", "DXT5"}) {
    uint32_t p[16];
    std::vector<uint8_t> src = Concat(alpha8, colour);
    Gfx_DecodeBlocks(Gfx_FourCC(*reinterpret_cast<const char(*)[5]>(f)), 16, src.data(), p, 1);
    EXPECT_EQ(p[15], 0xffaaaaaau) << f;
  }
}

TEST(PIXEL_DECODE, AlphaBlocks) {
  struct CASE {
    uint8_t a0, a1;
    uint32_t want[8];
  };
  const CASE cases[] = {
      {255, 0, {255, 0, 218, 182, 146, 109, 73, 36}},
      {0, 255, {0, 255, 51, 102, 153, 204, 0, 255}},  // six values, then 0 and 255
      {100, 100, {100, 100, 100, 100, 100, 100, 0, 255}},
  };
  for (const CASE& c : cases) {
    uint32_t p[16];
    for (uint32_t& v : p) v = 0x00123456;
    Gfx_DecodeAlpha8Block(AlphaRamp(c.a0, c.a1).data(), p, 16, 3);
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(p[i] >> 24, c.want[i & 7]) << int(c.a0) << " " << int(c.a1) << " code " << (i & 7);
      EXPECT_EQ(p[i] & 0xffffff, 0x123456u);  // only the chosen byte changes
    }
  }
  // 4-bit rows: row 0 is 0xF0A5, pixel x at bit 4x, v * 17.
  const uint8_t rows[8] = {0xa5, 0xf0, 0, 0, 0, 0, 0x21, 0x43};
  uint32_t p[16] = {};
  Gfx_DecodeAlpha4Block(rows, p, 16, 3);
  const uint32_t want[4] = {85, 170, 0, 255};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(p[x], want[x] << 24) << x;
  for (int x = 0; x < 4; ++x) EXPECT_EQ(p[12 + x] >> 24, (x + 1) * 17u);
}

TEST(PIXEL_DECODE, SingleChannelAndTwoChannelFormats) {
  const std::vector<uint8_t> ramp = AlphaRamp(255, 0);
  const std::vector<uint8_t> alpha4 = {0x10, 0x32, 0, 0, 0, 0, 0, 0};  // row 0: 0, 17, 34, 51
  SQUARE s = Decode("DX5A", ramp);
  EXPECT_EQ(s.p[2], 0xdaffffffu);  // white, alpha 218
  s = Decode("DX3A", alpha4);
  EXPECT_EQ(s.p[1], 0x11ffffffu);
  s = Decode("DX3L", alpha4);
  EXPECT_EQ(s.p[3], 0xff333333u);
  // "DX5L" blocks are 16 bytes apart; the second half is not read.
  s = Decode("DX5L", Concat(ramp, std::vector<uint8_t>(8, 0x77)));
  EXPECT_EQ(s.p[2], 0xffdadadau);
  // "DXN ": red from the first 8-value block, green from the second.
  s = Decode("DXN ", Concat(ramp, AlphaRamp(0, 255)));
  EXPECT_EQ(s.p[2], 0xffda3300u);
  EXPECT_EQ(s.p[7], 0xff24ff00u);
  // CTX1: entry bytes (first, second) become green and red; blue 0.
  s = Decode("CTX1", Block(0x00ff, 0xff00, 0xe4e4e4e4));
  EXPECT_EQ(s.p[0], 0xff00ff00u);
  EXPECT_EQ(s.p[1], 0xffff0000u);
  EXPECT_EQ(s.p[2], 0xff55aa00u);
  EXPECT_EQ(s.p[3], 0xffaa5500u);
  // Unknown codes take the DXT1 path.
  uint32_t p[16];
  const std::vector<uint8_t> b = Block(0xffff, 0, 0);
  EXPECT_EQ(Gfx_DecodeBlocks(Gfx_FourCC("MET1"), 16, b.data(), p, 1), b.data() + 8);
  EXPECT_EQ(p[9], 0xffffffffu);
}

TEST(PIXEL_DECODE, RowsOfBlocksAndTheFloatForm) {
  // Two DXT1 blocks across an 8-pixel row pitch of 40 bytes.
  const std::vector<uint8_t> src = Concat(Block(0xffff, 0, 0), Block(0xf800, 0, 0));
  std::vector<uint32_t> img(10 * 4, 0x12345678);
  EXPECT_EQ(Gfx_DecodeBlocks(Gfx_FourCC("DXT1"), 40, src.data(), img.data(), 2), src.data() + 16);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(img[10 * y + x], 0xffffffffu);
    for (int x = 4; x < 8; ++x) EXPECT_EQ(img[10 * y + x], 0xffff0000u);
    EXPECT_EQ(img[10 * y + 8], 0x12345678u);  // past the blocks: untouched
  }
  // Floats: red, green, blue, alpha, each / 255, at the given row pitch.
  const std::vector<uint8_t> dxt5 = Concat(AlphaRamp(255, 0), Block(0xf800, 0x001f, 0));
  std::vector<float> f(4 * 4 * 5, -1.0f);  // rows of 5 pixels
  EXPECT_EQ(Gfx_DecodeBlocksToFloat(1, f.data(), Gfx_FourCC("DXT5"), dxt5.data(), 5 * 16), dxt5.data() + 16);
  const float* px = &f[4 * (5 * 0 + 2)];  // pixel (2, 0): code 2, alpha 218
  EXPECT_FLOAT_EQ(px[0], 1.0f);
  EXPECT_FLOAT_EQ(px[1], 0.0f);
  EXPECT_FLOAT_EQ(px[2], 0.0f);
  EXPECT_FLOAT_EQ(px[3], 218.0f / 255.0f);
  EXPECT_EQ(f[4 * 4], -1.0f);  // the fifth pixel of a row stays
}

// libsquish widens endpoints by bit replication, rounds the three-colour
// midpoint down and truncates the interpolated alpha; everywhere else its
// decoding and ours agree.
namespace {

uint32_t Round5(uint32_t v) { return (v * 510 + 31) / 62; }
uint32_t Round6(uint32_t v) { return (v * 510 + 63) / 126; }
bool WidensApart(uint32_t c) {
  const uint32_t r = c >> 11, g = (c >> 5) & 63, b = c & 31;
  return Round5(r) != (r << 3 | r >> 2) || Round6(g) != (g << 2 | g >> 4) || Round5(b) != (b << 3 | b >> 2);
}

uint32_t SquishPixel(const uint8_t* rgba, int i) {
  const uint8_t* p = rgba + 4 * i;
  return uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
}

// 1 where the exact alpha of the code rounds up (libsquish truncates it).
int AlphaRoundsUp(uint32_t a0, uint32_t a1, uint32_t code) {
  if (code < 2) return 0;
  if (a0 > a1) return ((8 - code) * a0 + (code - 1) * a1) % 7 >= 4;
  if (code >= 6) return 0;
  return ((6 - code) * a0 + (code - 1) * a1) % 5 >= 3;
}

}  // namespace

TEST(PIXEL_DECODE, EachDifferenceFromSquishOnce) {
  uint8_t rgba[64];
  uint32_t p[16];
  // Endpoint widening: red 3 is 25 here, 24 there.
  std::vector<uint8_t> b = Block(3u << 11, 0, 0);
  Gfx_DecodeDxt1Block(b.data(), p, 16, 0);
  squish::Decompress(rgba, b.data(), squish::kDxt1);
  EXPECT_EQ((p[0] >> 16) & 0xff, 25u);
  EXPECT_EQ(rgba[0], 24u);
  // Which endpoint values widen apart: 5-bit 3, 7, 24, 28 and ten 6-bit ones.
  std::vector<uint32_t> five, six;
  for (uint32_t v = 0; v < 32; ++v)
    if (Round5(v) != (v << 3 | v >> 2)) five.push_back(v);
  for (uint32_t v = 0; v < 64; ++v)
    if (Round6(v) != (v << 2 | v >> 4)) six.push_back(v);
  EXPECT_EQ(five, (std::vector<uint32_t>{3, 7, 24, 28}));
  EXPECT_EQ(six.size(), 10u);
  // The three-colour midpoint: red 31 and 0 give 128 here, 127 there.
  b = Block(0x0000, 0xf800, 0xaaaaaaaa);
  Gfx_DecodeDxt1Block(b.data(), p, 16, 0);
  squish::Decompress(rgba, b.data(), squish::kDxt1);
  EXPECT_EQ((p[0] >> 16) & 0xff, 128u);
  EXPECT_EQ(rgba[0], 127u);
  // Alpha: code 4 of 255 and 0 is 146 here, 145 there.
  const std::vector<uint8_t> dxt5 = Concat(AlphaRamp(255, 0), Block(0, 0, 0));
  Gfx_DecodeBlocks(Gfx_FourCC("DXT5"), 16, dxt5.data(), p, 1);
  squish::Decompress(rgba, dxt5.data(), squish::kDxt5);
  EXPECT_EQ(p[4] >> 24, 146u);
  EXPECT_EQ(rgba[4 * 4 + 3], 145u);
}

TEST(PIXEL_DECODE, RandomBlocksAgreeWithSquishOutsideTheNamedDifferences) {
  std::mt19937 rng(135);
  struct KIND {
    const char* name;
    int flags;
  };
  const KIND kinds[] = {{"DXT1", squish::kDxt1}, {"DXT3", squish::kDxt3}, {"DXT5", squish::kDxt5}};
  int compared = 0, widened = 0, midpoints = 0, alphas = 0;
  for (int n = 0; n < 100000; ++n) {
    const KIND& k = kinds[n % 3];
    const uint32_t format = Gfx_FourCC(*reinterpret_cast<const char(*)[5]>(k.name));
    uint8_t block[16];
    for (uint8_t& v : block) v = static_cast<uint8_t>(rng());
    if (rng() & 1) {  // half the blocks in the other endpoint order
      uint8_t* c = block + (k.flags == squish::kDxt1 ? 0 : 8);
      std::swap(c[0], c[2]);
      std::swap(c[1], c[3]);
    }
    uint32_t ours[16];
    uint8_t theirs[64];
    Gfx_DecodeBlocks(format, 16, block, ours, 1);
    squish::Decompress(theirs, block, k.flags);
    const uint8_t* colour = block + (k.flags == squish::kDxt1 ? 0 : 8);
    const uint32_t c0 = colour[0] | colour[1] << 8, c1 = colour[2] | colour[3] << 8;
    const bool widen = WidensApart(c0) || WidensApart(c1);
    const bool three = k.flags == squish::kDxt1 && c0 <= c1;
    uint32_t colour_indices = colour[4] | colour[5] << 8 | colour[6] << 16 | uint32_t{colour[7]} << 24;
    uint64_t alpha_indices = 0;
    for (int i = 0; i < 6; ++i) alpha_indices |= uint64_t{block[2 + i]} << (8 * i);
    for (int i = 0; i < 16; ++i) {
      const uint32_t a = ours[i], b = SquishPixel(theirs, i);
      // Alpha first.
      int alpha_up = 0;
      if (k.flags == squish::kDxt5) alpha_up = AlphaRoundsUp(block[0], block[1], (alpha_indices >> (3 * i)) & 7);
      if (alpha_up) {
        // The multipliers sit just under a fifth and a seventh, so a value
        // that rounds up exactly may still come out truncated.
        ASSERT_TRUE((a >> 24) == (b >> 24) || (a >> 24) == (b >> 24) + 1) << n << " " << i;
        alphas += (a >> 24) != (b >> 24);
      } else {
        ASSERT_EQ(a >> 24, b >> 24) << k.name << " block " << n << " pixel " << i;
      }
      // Then colour.
      const uint32_t index = (colour_indices >> (2 * i)) & 3;
      if (widen) {
        for (int ch = 0; ch < 3; ++ch) {
          const int d = static_cast<int>((a >> (8 * ch)) & 0xff) - static_cast<int>((b >> (8 * ch)) & 0xff);
          ASSERT_LE(std::abs(d), three && index == 2 ? 2 : 1) << n << " " << i;  // widening and midpoint
          widened += d != 0;
        }
        continue;
      }
      if (three && index == 2) {
        for (int ch = 0; ch < 3; ++ch) {
          const uint32_t mine = (a >> (8 * ch)) & 0xff, squ = (b >> (8 * ch)) & 0xff;
          ASSERT_TRUE(mine == squ || mine == squ + 1) << n << " " << i;
          if (mine != squ) ++midpoints;
        }
        continue;
      }
      ++compared;
      ASSERT_EQ(a & 0xffffff, b & 0xffffff) << k.name << " block " << n << " pixel " << i;
    }
  }
  // Every kind of difference came up, and most pixels were compared whole.
  EXPECT_GT(widened, 0);
  EXPECT_GT(midpoints, 0);
  EXPECT_GT(alphas, 0);
  EXPECT_GT(compared, 500000);
}

TEST(PIXEL_PALETTE, NearestColourWeighsAlphaAndTakesTheFirstTie) {
  const uint32_t palette[] = {0xff000000, 0xffff0000, 0xff00ff00, 0xffff0000, 0x00ffffff, 0x80800000};
  EXPECT_EQ(Gfx_FindNearestColor(0xfff00000, 21, palette, 6), 1u);  // the first of two reds
  EXPECT_EQ(Gfx_FindNearestColor(0xff00f000, 21, palette, 6), 2u);
  // Fully transparent: colour counts for little, alpha decides.
  EXPECT_EQ(Gfx_FindNearestColor(0x00000000, 21, palette, 6), 4u);
  // Half-transparent dark red is nearer the half-transparent entry than black.
  EXPECT_EQ(Gfx_FindNearestColor(0x80400000, 21, palette, 6), 5u);
  EXPECT_EQ(Gfx_FindNearestColor(0xffffffff, 21, palette, 0), 0u);
  EXPECT_EQ(Gfx_FindNearestColor(0xffffffff, 21, nullptr, 6), 0u);
  // A 16-bit palette (R5G6B5, code 23) is read at its own stride.
  const uint16_t p565[] = {0x0000, 0x001f, 0x07e0, 0xf800};
  EXPECT_EQ(Gfx_FindNearestColor(0xff00ff00, 23, p565, 4), 2u);
  EXPECT_EQ(Gfx_FindNearestColor(0xffff0000, 23, p565, 4), 3u);
}

TEST(PIXEL_PALETTE, IndexedRowsWithoutAPaletteAreGreyRamps) {
  GFX_TEXTURE idx4{};
  idx4.format = Gfx_FourCC("IDX4");
  GFX_TEXTURE p8{};
  p8.format = 41;
  // Two rows of 4-bit indices, low nibble first: 7, 0xa, 1, 0xf.
  const uint8_t src4[] = {0xa7, 0xf1, 0x99, 0x32, 0x10, 0xff};
  uint32_t out[2][3];
  Gfx_IndexedToArgbRows(2, 3, &idx4, src4, 3, &out[0][0], 12);
  EXPECT_EQ(out[0][0], 0xff070707u);
  EXPECT_EQ(out[0][1], 0xff0a0a0au);
  EXPECT_EQ(out[0][2], 0xff010101u);
  EXPECT_EQ(out[1][0], 0xff020202u);
  EXPECT_EQ(out[1][2], 0xff000000u);
  const uint8_t src8[] = {0x00, 0x80, 0xff};
  float f[3][4];
  Gfx_IndexedToFloatRows(1, 3, &p8, src8, 3, &f[0][0], 48);
  EXPECT_FLOAT_EQ(f[1][0], 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(f[1][2], 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(f[2][3], 1.0f);
  // Writing: the headless record keeps no palette, so every pixel is index
  // 0; a 4-bit write of an odd count leaves the last byte's high nibble.
  uint8_t dst4[2] = {0xee, 0xee};
  const uint32_t argb[3] = {0xffffffff, 0xff808080, 0xff000000};
  Gfx_ArgbToIndexedRows(1, 12, &idx4, argb, 3, dst4, 2);
  EXPECT_EQ(dst4[0], 0x00);
  EXPECT_EQ(dst4[1], 0xe0);
  uint8_t dst8[3] = {9, 9, 9};
  Gfx_FloatToIndexedRows(1, 48, &p8, &f[0][0], 2, dst8, 3);
  EXPECT_EQ(dst8[0], 0);
  EXPECT_EQ(dst8[2], 9);
  EXPECT_EQ(Gfx_FindNearestPaletteIndex(&p8, 0xffffffff), 0u);
  // A non-indexed texture writes and reads nothing.
  GFX_TEXTURE argb_texture{};
  argb_texture.format = 21;
  uint32_t untouched = 0x5a5a5a5a;
  Gfx_IndexedToArgbRows(1, 1, &argb_texture, src8, 1, &untouched, 4);
  EXPECT_EQ(untouched, 0x5a5a5a5au);
}

TEST(PIXEL_PALETTE, IndexedRowsGoThroughTheTexturesPalette) {
  std::vector<uint32_t> palette(16, 0xff000000u);
  palette[3] = 0xffff0000u;
  palette[9] = 0x8000ff00u;
  GFX_TEXTURE idx4{};
  idx4.format = Gfx_FourCC("IDX4");
  idx4.palette = reinterpret_cast<uint8_t*>(palette.data());
  const uint8_t src[] = {0x93};  // 3, then 9
  uint32_t out[2];
  Gfx_IndexedToArgbRows(1, 1, &idx4, src, 2, out, 8);
  EXPECT_EQ(out[0], 0xffff0000u);
  EXPECT_EQ(out[1], 0x8000ff00u);
  uint8_t dst[1] = {0};
  const uint32_t argb[2] = {0x8000f000u, 0xfff00000u};
  Gfx_ArgbToIndexedRows(1, 8, &idx4, argb, 2, dst, 1);
  EXPECT_EQ(dst[0], 0x39) << "the nearest entries, 9 then 3";
  EXPECT_EQ(Gfx_FindNearestPaletteIndex(&idx4, 0xfff00000u), 3u);
}

namespace pixel_texel_test {

// A texture over window memory (the test's heap).
struct TEXTURE {
  TEXTURE(uint32_t format, uint32_t w, uint32_t h, uint32_t levels = 1) : memory(4096, 0) {
    Gfx_CreateTexture(&t, format, w, h, 1, 1, levels, memory.data(), 1, 0, nullptr, 0);
  }
  GFX_TEXTURE t;
  std::vector<uint8_t> memory;
};

TEST(PIXEL_TEXEL, SingleTexelsReadAndWriteEveryPath) {
  TEXTURE idx4(Gfx_FourCC("IDX4"), 4, 2);
  idx4.memory[1] = 0x70;  // pixel 3 of row 0 is index 7
  EXPECT_EQ(Gfx_GetTexel(&idx4.t, 3, 0, 0, 0, 0, 0), 0xff070707u) << "no palette: a grey ramp";
  std::vector<uint32_t> palette(16, 0xff000000u);
  palette[5] = 0xff00ff00u;
  idx4.t.palette = reinterpret_cast<uint8_t*>(palette.data());
  idx4.memory[1] = 0x79;
  EXPECT_EQ(Gfx_SetTexel(&idx4.t, 0xff10f010u, 2, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(idx4.memory[1], 0x75) << "the nearest index; the byte's other pixel kept";
  EXPECT_EQ(Gfx_GetTexel(&idx4.t, 2, 0, 0, 0, 0, 0), 0xff00ff00u);

  TEXTURE rgb565(23, 2, 2);
  rgb565.memory[2] = rgb565.memory[3] = 0xFF;
  EXPECT_EQ(Gfx_GetTexel(&rgb565.t, 1, 0, 0, 0, 0, 0), 0xffffffffu);
  TEXTURE argb(21, 4, 4, 2);
  EXPECT_EQ(Gfx_SetTexel(&argb.t, 0x80402010u, 1, 1, 0, 0, 1, 0), 1);
  uint32_t stored;
  std::memcpy(&stored, argb.memory.data() + 64 + 2 * 4 + 4, 4);
  EXPECT_EQ(stored, 0x80402010u) << "level 1, texel (1, 1)";
  EXPECT_EQ(Gfx_GetTexel(&argb.t, 1, 1, 0, 0, 1, 0), 0x80402010u);
  EXPECT_EQ(Gfx_SetTexel(&argb.t, 0, 2, 0, 0, 0, 1, 0), 0) << "outside level 1";
  EXPECT_EQ(Gfx_GetTexelPointer(&argb.t, 0, 1, 1, 1, 0), argb.memory.data() + 64 + 12);

  // Block formats: read through their block, never written.
  TEXTURE dx5a(Gfx_FourCC("DX5A"), 4, 4);
  const uint8_t block[8] = {255, 0, 0x02, 0, 0, 0, 0, 0};  // pixel 0 index 2: 218
  std::memcpy(dx5a.memory.data(), block, 8);
  EXPECT_EQ(Gfx_GetTexel(&dx5a.t, 0, 0, 0, 0, 0, 0), 0xdaffffffu);
  EXPECT_EQ(Gfx_GetTexel(&dx5a.t, 1, 0, 0, 0, 0, 0), 0xffffffffu);
  TEXTURE dxt5(Gfx_FourCC("DXT5"), 4, 4);
  const std::vector<uint8_t> before = dxt5.memory;
  EXPECT_EQ(Gfx_SetTexel(&dxt5.t, 0xffffffffu, 0, 0, 0, 0, 0, 0), 0) << "refused";
  Gfx_ClearTexture(&dxt5.t, 0xffffffffu, 0);
  EXPECT_EQ(dxt5.memory, before);
  // No pixel memory: 0, no address used.
  GFX_TEXTURE none;
  Gfx_CreateTexture(&none, 21, 4, 4, 1, 1, 1, nullptr, 1, 0, nullptr, 0);
  EXPECT_EQ(Gfx_GetTexel(&none, 1, 1, 0, 0, 0, 0), 0u);
  EXPECT_EQ(Gfx_SetTexel(&none, 0xffffffffu, 1, 1, 0, 0, 0, 0), 0);
}

TEST(PIXEL_TEXEL, AClearFillsEveryLevelWithTheColour) {
  TEXTURE a8l8(51, 4, 4, 3);
  Gfx_ClearTexture(&a8l8.t, 0x80c0c0c0u, 0);
  const uint32_t size = Gfx_GetTextureByteSize(&a8l8.t);
  for (uint32_t i = 0; i < size; i += 2) {
    ASSERT_EQ(a8l8.memory[i], 0xc0) << i;
    ASSERT_EQ(a8l8.memory[i + 1], 0x80) << i;
  }
  EXPECT_EQ(a8l8.memory[size], 0) << "nothing past the texture";
}

}  // namespace pixel_texel_test

namespace pixel_rect_test {

using pixel_texel_test::TEXTURE;

// Four solid DXT1 blocks (two colours across, two down): a rectangle from
// (2, 2) takes 2 x 2, 4 x 2, 2 x 4 and 4 x 4 pieces of them.
TEST(PIXEL_RECT, ACompressedRectangleCopiesThePiecesOfEachBlockItCovers) {
  TEXTURE dxt1(Gfx_FourCC("DXT1"), 8, 8);
  const uint16_t colours[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};  // red, green, blue, white
  for (int b = 0; b < 4; ++b) {
    const std::vector<uint8_t> block = Block(colours[b], 0, 0);  // index 0: c0 everywhere
    std::memcpy(dxt1.memory.data() + 8 * b, block.data(), 8);
  }
  const uint32_t argb[4] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu};
  std::vector<uint32_t> out(6 * 6, 0);
  ASSERT_EQ(Gfx_ReadTextureRectArgb(&dxt1.t, 0, 0, 2, 2, 0, 6, 6, 1, out.data(), 24, 0, 0, nullptr), 1);
  for (uint32_t y = 0; y < 6; ++y)
    for (uint32_t x = 0; x < 6; ++x)
      ASSERT_EQ(out[y * 6 + x], argb[(y + 2) / 4 * 2 + (x + 2) / 4]) << x << ", " << y;
  std::vector<float> floats(6 * 6 * 4, -1.0f);
  ASSERT_EQ(Gfx_ReadTextureRectFloat(&dxt1.t, 0, 0, 2, 2, 0, 6, 6, 1, floats.data(), 96, 0, 0, nullptr), 1);
  EXPECT_EQ(floats[0], 1.0f);
  EXPECT_EQ(floats[(5 * 6 + 5) * 4 + 2], 1.0f) << "the white block's blue";
  EXPECT_EQ(floats[(0 * 6 + 5) * 4 + 1], 1.0f) << "the green block";
  EXPECT_EQ(Gfx_ReadTextureRectArgb(&dxt1.t, 0, 0, 4, 4, 0, 6, 6, 1, out.data(), 24, 0, 0, nullptr), 0)
      << "outside the level";

  TEXTURE dxt5(Gfx_FourCC("DXT5"), 4, 4);
  const std::vector<uint8_t> before = dxt5.memory;
  EXPECT_EQ(Gfx_WriteTextureRectArgb(&dxt5.t, 0, 0, 0, 0, 0, 4, 4, 1, out.data(), 24, 0, 0, nullptr), 0);
  EXPECT_EQ(dxt5.memory, before) << "a write to a block format changes nothing";
}

// Every 1 x 1 format of 8 bits a channel stores what it has of a colour
// and gives it back exactly.
TEST(PIXEL_RECT, ArgbThroughEachEightBitFormatAndBackIsExact) {
  struct CASE {
    uint32_t format;
    uint32_t in, out;
  };
  const CASE cases[] = {
      {21, 0x80c04020u, 0x80c04020u},         {22, 0x80c04020u, 0x80c04020u},  // the X byte kept as alpha
      {20, 0x80c04020u, 0xffc04020u},         {32, 0x80c04020u, 0x80c04020u},
      {33, 0x80c04020u, 0x80c04020u},
      {50, 0x80c0c0c0u, 0xffc0c0c0u},         {51, 0x80c0c0c0u, 0x80c0c0c0u},
      {Gfx_FourCC("G8R8"), 0x80c04020u, 0xffc04000u},
  };
  for (const CASE& c : cases) {
    TEXTURE one(c.format, 1, 1);
    uint32_t read = 0;
    ASSERT_EQ(Gfx_WriteTextureRectArgb(&one.t, 0, 0, 0, 0, 0, 1, 1, 1, &c.in, 4, 0, 0, nullptr), 1) << c.format;
    ASSERT_EQ(Gfx_ReadTextureRectArgb(&one.t, 0, 0, 0, 0, 0, 1, 1, 1, &read, 4, 0, 0, nullptr), 1) << c.format;
    EXPECT_EQ(read, c.out) << "format " << c.format;
  }
}

// Tiles of any scratch give the same pixels; a write into a 4-bit texture
// at an odd column changes only the rectangle's texels; a scratch asked
// for beyond the stack's 16 KB takes smaller tiles, not more stack.
TEST(PIXEL_RECT, TilesOfAnyScratchAgreeAndWritesKeepTheirNeighbours) {
  TEXTURE wide(36, 32, 16);  // A16B16G16R16: 64 bits a pixel
  for (size_t i = 0; i < 32 * 16 * 8; ++i) wide.memory[i] = static_cast<uint8_t>(i * 7 + 3);
  std::vector<float> big(30 * 13 * 4), small(30 * 13 * 4), huge(30 * 13 * 4);
  std::vector<uint8_t> scratch(64);
  ASSERT_EQ(Gfx_ReadTextureRectFloat(&wide.t, 0, 0, 1, 2, 0, 30, 13, 1, big.data(), 480, 0, 0, nullptr), 1);
  ASSERT_EQ(Gfx_ReadTextureRectFloat(&wide.t, 0, 0, 1, 2, 0, 30, 13, 1, small.data(), 480, 0, 64, scratch.data()), 1);
  ASSERT_EQ(Gfx_ReadTextureRectFloat(&wide.t, 0, 0, 1, 2, 0, 30, 13, 1, huge.data(), 480, 0, 1u << 20, nullptr), 1);
  EXPECT_EQ(big, small);
  EXPECT_EQ(big, huge);
  const uint16_t* first = reinterpret_cast<const uint16_t*>(wide.memory.data() + (2 * 32 + 1) * 8);
  EXPECT_FLOAT_EQ(big[0], static_cast<float>(first[0]) / 65535.0f) << "red of texel (1, 2)";

  TEXTURE idx4(Gfx_FourCC("IDX4"), 8, 2);
  std::vector<uint32_t> palette(16);
  for (uint32_t i = 0; i < 16; ++i) palette[i] = 0xff000000u | i * 0x111111u;
  idx4.t.palette = reinterpret_cast<uint8_t*>(palette.data());
  std::memset(idx4.memory.data(), 0xAA, 8);
  const uint32_t three[3] = {palette[1], palette[2], palette[3]};
  ASSERT_EQ(Gfx_WriteTextureRectArgb(&idx4.t, 0, 0, 3, 1, 0, 3, 1, 1, three, 12, 0, 0, nullptr), 1);
  const uint8_t row1[4] = {0xAA, 0x1A, 0x32, 0xAA};  // texels 3, 4, 5 of row 1
  EXPECT_EQ(std::memcmp(idx4.memory.data() + 4, row1, 4), 0);
  EXPECT_EQ(idx4.memory[0], 0xAA) << "row 0 untouched";
  uint32_t back[3] = {};
  ASSERT_EQ(Gfx_ReadTextureRectArgb(&idx4.t, 0, 0, 3, 1, 0, 3, 1, 1, back, 12, 0, 0, nullptr), 1);
  EXPECT_EQ(std::memcmp(back, three, 12), 0);
}

}  // namespace pixel_rect_test
