/*
 * Converts pixels between stored texture formats and two working forms, ARGB words and four floats
 * in red, green, blue, alpha order. Small decoders expand 4x4 compressed blocks, and index helpers
 * go through a texture's palette. Single-texel access and the rectangle functions build on these.
 * Rectangle calls meet in Rect, which checks bounds and then handles one slice at a time: decoded
 * blocks for compressed textures, a direct copy for ARGB words in format 21, and otherwise tiles
 * passed through a scratch buffer. Compressed textures can be read but not written. The lookup
 * tables are built on first use and do not change afterwards.
 */
#include "render/resource/pixel_convert.h"

#include <emmintrin.h>

#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/math/color.h"
#include "render/device/headless_device.h"
#include "render/resource/format_convert.h"
#include "render/resource/pixel_format.h"
#include "render/resource/texture.h"

namespace pixel_convert_local {

// The sRGB transfer curve and its inverse, linear near zero and a power curve above. They run only
// while the tables are built; per-pixel code looks the results up.
double Encode(double x) { return x <= 0.0031308 ? 12.92 * x : 1.055 * std::pow(x, 1.0 / 2.4) - 0.055; }
double Decode(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

// Table A covers 0..1 in 2047 steps, table B 0..37/255 in steps of 1/65535.
struct TABLES {
  // Near black the curve is steep: a step of 1/2047 moves the result by about 1.6 codes and would
  // skip values, while a step of 1/65535 moves it by about 0.05. Dark channels therefore use the
  // finer table.
  uint8_t a[2048];
  // The last index is 37/255 * 65535 = 9509, which is why there are 9510 entries. The limit in
  // Channels and this size must change together.
  uint8_t b[9510];
  float linear[256];
  TABLES() {
    for (int i = 0; i < 2048; ++i) a[i] = static_cast<uint8_t>(std::lround(255.0 * Encode(i / 2047.0)));
    for (int i = 0; i < 9510; ++i) b[i] = static_cast<uint8_t>(std::lround(255.0 * Encode(i / 65535.0)));
    for (int i = 0; i < 256; ++i) linear[i] = static_cast<float>(Decode(i / 255.0));
  }
};

const TABLES& Tables() {
  // Built by the first caller; the language makes the initialisation of a local static happen
  // once, even with several threads.
  static const TABLES tables;
  return tables;
}

// Red, green and blue at once: both tables' indices, both looked up and one
// chosen by mask (random colours would mispredict a branch between the
// tables). At 1 and above table A gives 255; below 0 and for NaN table B
// gives 0.
uint32_t Channels(const TABLES& t, float red, float green, float blue) {
  // The intrinsic takes the highest lane first, so red ends up in lane 0 and the unused lane is
  // zero.
  const __m128 v = _mm_set_ps(0.0f, blue, green, red);
  const __m128 limit = _mm_set1_ps(0.14509805f), half = _mm_set1_ps(0.5f);
  // Operand order matters in both lines: the instructions return their second operand when one of
  // the two is NaN, so swapping them would let NaN through to the index.
  const __m128 high = _mm_min_ps(v, _mm_set1_ps(1.0f));                      // NaN: 1
  const __m128 low = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), limit);     // NaN: 0
  alignas(16) int32_t a[4], b[4];
  // High has no lower clamp, so a negative channel makes a negative index; the mask keeps it
  // inside the table, and the value read is then dropped in favour of table B. A channel of 0.5
  // gives index 1024 and the byte 188.
  _mm_store_si128(reinterpret_cast<__m128i*>(a),
                  _mm_and_si128(_mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(high, _mm_set1_ps(2047.0f)), half)),
                                _mm_set1_epi32(2047)));
  _mm_store_si128(reinterpret_cast<__m128i*>(b),
                  _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(low, _mm_set1_ps(65535.0f)), half)));
  // The comparison is false for NaN, which sends it to table B and its 0.
  const uint32_t use_a = static_cast<uint32_t>(_mm_movemask_ps(_mm_cmpgt_ps(v, limit)));
  uint32_t out = 0;
  for (int i = 0; i < 3; ++i) {
    // All ones when table A applies, else zero. The shift below puts red at bit 16, green at bit 8
    // and blue at bit 0.
    const uint32_t m = 0u - ((use_a >> i) & 1u);
    out |= ((t.a[a[i]] & m) | (t.b[b[i]] & ~m)) << (16 - 8 * i);
  }
  return out;
}

}  // namespace pixel_convert_local

// Colour channels go through the sRGB tables, while alpha stays linear and is only scaled and
// rounded: an alpha of 0.5 is 127.5 and ends as 128.
uint32_t Gfx_PackColorSrgb(float alpha, float red, float green, float blue) {
  using namespace pixel_convert_local;
  const TABLES& t = Tables();
  float a = alpha * 255.0f;
  a = a > 0.0f ? (a < 255.0f ? a : 255.0f) : 0.0f;  // NaN gives 0
  // Adding and taking away 2^23 rounds to the nearest integer, ties to even,
  // as nearbyint does in the default mode, without the library call.
  a = (a + 8388608.0f) - 8388608.0f;
  return (static_cast<uint32_t>(a) << 24) | Channels(t, red, green, blue);
}

// 256 entries indexed by an sRGB byte. The storage is static, so the caller must not free it.
const float* Gfx_SrgbToLinearTable() { return pixel_convert_local::Tables().linear; }

namespace pixel_convert_local {

struct EXPANSION {
  uint8_t five[32];
  uint8_t six[64];
  EXPANSION() {
    // Rounds v * 255 / 31 to the nearest integer without floating point: 16 gives 8191 / 62 = 132.
    // The six-bit table does the same with 63 as its top value.
    for (int v = 0; v < 32; ++v) five[v] = static_cast<uint8_t>((v * 255 * 2 + 31) / 62);
    for (int v = 0; v < 64; ++v) six[v] = static_cast<uint8_t>((v * 255 * 2 + 63) / 126);
  }
};

const EXPANSION& Expansion() {
  static const EXPANSION expansion;
  return expansion;
}

// Assembles bytes with the lowest first, so the source needs no alignment and the result does not
// depend on the machine's byte order.
uint32_t Load16(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8; }
uint32_t Load32(const uint8_t* p) { return Load16(p) | Load16(p + 2) << 16; }

// The pitch is in bytes, not pixels, and is signed, so a negative one walks up through memory.
uint32_t* Row(uint32_t* pixels, int32_t row_bytes, int32_t y) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<intptr_t>(row_bytes) * y);
}

// Channels of an expanded endpoint, blue first as in an ARGB word.
void Expand565(uint32_t c, uint32_t out[3]) {
  const EXPANSION& e = Expansion();
  out[0] = e.five[c & 31];
  out[1] = e.six[(c >> 5) & 63];
  // No mask is needed on the top field: callers pass a word from Load16, so this index is at most
  // 31.
  out[2] = e.five[c >> 11];
}

// Two parts near to one part far, with 21845 / 65536 just under one third. Near 255 and far 0 give
// 511 * 21845 >> 16 = 170. It is not the same as dividing by 3: near 0 and far 2 give 0 here, but
// a division would give 1.
uint32_t Third(uint32_t near, uint32_t far) { return ((2 * near + far + 1) * 21845) >> 16; }

// Byte 0 is blue and byte 3 is alpha. The value is not masked, so it must not exceed 255 or it
// spills into the next channel.
void PutByte(uint32_t* pixel, int32_t byte, uint32_t value) {
  const uint32_t shift = static_cast<uint32_t>(byte & 3) * 8;
  *pixel = (*pixel & ~(0xffu << shift)) | (value << shift);
}

void Fill(uint32_t* pixels, int32_t row_bytes, uint32_t value) {
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) Row(pixels, row_bytes, y)[x] = value;
}

// Copies the red byte into green and blue.
void SpreadRed(uint32_t* pixels, int32_t row_bytes) {
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) {
      uint32_t& p = Row(pixels, row_bytes, y)[x];
      // Red must already be in place; alpha and red survive, the two lower bytes are overwritten.
      const uint32_t r = (p >> 16) & 0xff;
      p = (p & 0xffff0000u) | r << 8 | r;
    }
}

}  // namespace pixel_convert_local

using namespace pixel_convert_local;

// Writes whole words, alpha included, so a separate alpha block has to be decoded after it. A
// non-zero four_colours forces the four-colour form, as the colour half of the DXT2 to DXT5 blocks
// needs.
void Gfx_DecodeDxt1Block(const uint8_t* block, uint32_t* pixels, int32_t row_bytes, int32_t four_colours) {
  const uint32_t c0 = Load16(block), c1 = Load16(block + 2);
  uint32_t e0[3], e1[3];
  Expand565(c0, e0);
  Expand565(c1, e1);
  uint32_t colours[4] = {0xff000000u, 0xff000000u, 0xff000000u, 0xff000000u};
  // The order of the two packed endpoints chooses the mode. When the first is not larger there are
  // three colours, the third being the rounded-up mean, and index 3 becomes transparent black.
  const bool four = four_colours || c0 > c1;
  for (uint32_t ch = 0; ch < 3; ++ch) {
    const uint32_t shift = ch * 8;
    colours[0] |= e0[ch] << shift;
    colours[1] |= e1[ch] << shift;
    if (four) {
      colours[2] |= Third(e0[ch], e1[ch]) << shift;
      colours[3] |= Third(e1[ch], e0[ch]) << shift;
    } else {
      colours[2] |= ((e0[ch] + e1[ch] + 1) >> 1) << shift;
    }
  }
  if (!four) colours[3] = 0;
  // Two bits a pixel, the first pixel in the lowest bits: pixel (1, 2) is read at bit 2 * (4 * 2 +
  // 1) = 18.
  const uint32_t indices = Load32(block + 4);
  for (int32_t y = 0; y < 4; ++y) {
    uint32_t* row = Row(pixels, row_bytes, y);
    for (int32_t x = 0; x < 4; ++x) row[x] = colours[(indices >> (2 * (4 * y + x))) & 3];
  }
}

// The endpoints are byte pairs used at full precision, with no 565 expansion and no mode choice:
// there are always four entries.
void Gfx_DecodeCtx1Block(const uint8_t* block, uint32_t* pixels, int32_t row_bytes) {
  uint32_t entries[4][2];
  for (int32_t b = 0; b < 2; ++b) {
    entries[0][b] = block[b];
    entries[1][b] = block[2 + b];
    entries[2][b] = Third(block[b], block[2 + b]);
    entries[3][b] = Third(block[2 + b], block[b]);
  }
  const uint32_t indices = Load32(block + 4);
  for (int32_t y = 0; y < 4; ++y) {
    uint32_t* row = Row(pixels, row_bytes, y);
    for (int32_t x = 0; x < 4; ++x) {
      const uint32_t* e = entries[(indices >> (2 * (4 * y + x))) & 3];
      // The second byte of an entry becomes red and the first green; blue stays 0 and the pixel is
      // opaque.
      row[x] = 0xff000000u | e[1] << 16 | e[0] << 8;
    }
  }
}

// Each row is 16 bits, four per pixel. Multiplying by 17 spreads 0..15 over 0..255, so 15 gives
// 255. Only the chosen byte of a pixel changes, so the others must have been set before.
void Gfx_DecodeAlpha4Block(const uint8_t* block, uint32_t* pixels, int32_t row_bytes, int32_t byte) {
  for (int32_t y = 0; y < 4; ++y) {
    const uint32_t bits = Load16(block + 2 * y);
    uint32_t* row = Row(pixels, row_bytes, y);
    for (int32_t x = 0; x < 4; ++x) PutByte(&row[x], byte, ((bits >> (4 * x)) & 15) * 17);
  }
}

void Gfx_DecodeAlpha8Block(const uint8_t* block, uint32_t* pixels, int32_t row_bytes, int32_t byte) {
  const uint32_t a0 = block[0], a1 = block[1];
  uint32_t v[8] = {a0, a1};
  // A larger first endpoint gives six steps between the two; otherwise there are four steps, plus
  // fixed 0 and 255 at indices 6 and 7.
  if (a0 > a1) {
    // The factors are multiples of 9362, about 65536 / 7, just as those below are multiples of
    // 13107, about 65536 / 5. Both round slightly low: endpoints 255 and 0 give 1533 * 9362 >> 16
    // = 218, where 1533 / 7 would be 219.
    v[2] = ((6 * a0 + a1 + 3) * 9362) >> 16;
    v[3] = (46810 * a0 + 18724 * a1 + 28086) >> 16;
    v[4] = (37448 * a0 + 28086 * (a1 + 1)) >> 16;
    v[5] = (28086 * (a0 + 1) + 37448 * a1) >> 16;
    v[6] = (18724 * a0 + 46810 * a1 + 28086) >> 16;
    v[7] = ((a0 + 6 * a1 + 3) * 9362) >> 16;
  } else {
    v[2] = ((4 * a0 + a1 + 2) * 13107) >> 16;
    v[3] = (39321 * a0 + 26214 * (a1 + 1)) >> 16;
    v[4] = (26214 * (a0 + 1) + 39321 * a1) >> 16;
    v[5] = ((a0 + 4 * a1 + 2) * 13107) >> 16;
    v[6] = 0;
    v[7] = 255;
  }
  // The 48 index bits are gathered in one word because three-bit indices cross byte borders. The
  // last pixel sits at bit 45.
  uint64_t indices = 0;
  for (int32_t i = 0; i < 6; ++i) indices |= uint64_t{block[2 + i]} << (8 * i);
  for (int32_t y = 0; y < 4; ++y) {
    uint32_t* row = Row(pixels, row_bytes, y);
    for (int32_t x = 0; x < 4; ++x) PutByte(&row[x], byte, v[(indices >> (3 * (4 * y + x))) & 7]);
  }
}

// A block has 16 pixels, so 8 bits each make 16 bytes; other sizes are taken as 4 bits each and 8
// bytes.
int32_t Gfx_GetSourceBlockBytes(uint32_t format) { return Gfx_GetFormatBits(format) == 8 ? 16 : 8; }

const uint8_t* Gfx_DecodeBlocks(uint32_t format, int32_t row_bytes, const uint8_t* source, uint32_t* pixels,
                                int32_t block_count) {
  const int32_t step = Gfx_GetSourceBlockBytes(format);
  // Blocks run from left to right: each fills four rows at the given pitch, then the output moves
  // four pixels on. The returned source pointer lies just past the last block, so a caller can go
  // on from it.
  for (int32_t i = 0; i < block_count; ++i, source += step, pixels += 4) {
    if (format == Gfx_FourCC("DXT3") || format == Gfx_FourCC("DXT2")) {
      // Colour comes first because it writes alpha as 255; the alpha half in the first 8 bytes
      // then replaces that. DXT2 is treated exactly like DXT3, and DXT4 like DXT5, without undoing
      // any premultiplied alpha.
      Gfx_DecodeDxt1Block(source + 8, pixels, row_bytes, 1);
      Gfx_DecodeAlpha4Block(source, pixels, row_bytes, 3);
    } else if (format == Gfx_FourCC("DXT5") || format == Gfx_FourCC("DXT4")) {
      Gfx_DecodeDxt1Block(source + 8, pixels, row_bytes, 1);
      Gfx_DecodeAlpha8Block(source, pixels, row_bytes, 3);
    } else if (format == Gfx_FourCC("DXN ")) {
      // Opaque black supplies the blue and alpha that the format lacks; the first half then goes
      // to red and the second to green.
      Fill(pixels, row_bytes, 0xff000000u);
      Gfx_DecodeAlpha8Block(source, pixels, row_bytes, 2);
      Gfx_DecodeAlpha8Block(source + 8, pixels, row_bytes, 1);
    } else if (format == Gfx_FourCC("CTX1")) {
      Gfx_DecodeCtx1Block(source, pixels, row_bytes);
    } else if (format == Gfx_FourCC("DX3A") || format == Gfx_FourCC("DX5A")) {
      // Alpha-only formats read as white with the stored alpha.
      Fill(pixels, row_bytes, 0xffffffffu);
      if (format == Gfx_FourCC("DX3A"))
        Gfx_DecodeAlpha4Block(source, pixels, row_bytes, 3);
      else
        Gfx_DecodeAlpha8Block(source, pixels, row_bytes, 3);
    } else if (format == Gfx_FourCC("DX3L") || format == Gfx_FourCC("DX5L")) {
      // Luminance formats are decoded into red over opaque black and then copied to the other two
      // channels.
      Fill(pixels, row_bytes, 0xff000000u);
      if (format == Gfx_FourCC("DX3L"))
        Gfx_DecodeAlpha4Block(source, pixels, row_bytes, 2);
      else
        Gfx_DecodeAlpha8Block(source, pixels, row_bytes, 2);
      SpreadRed(pixels, row_bytes);
    } else {
      // Any other format is decoded as DXT1, so the format has to be checked before the call.
      Gfx_DecodeDxt1Block(source, pixels, row_bytes, 0);
    }
  }
  return source;
}

const uint8_t* Gfx_DecodeBlocksToFloat(int32_t block_count, float* pixels, uint32_t format, const uint8_t* source,
                                       int32_t row_bytes) {
  for (int32_t i = 0; i < block_count; ++i, pixels += 16) {
    uint32_t square[16];
    // One block at a time goes into a packed 4x4 square with a 16-byte pitch, and the returned
    // pointer moves the source on. The outer step of 16 floats is four pixels.
    source = Gfx_DecodeBlocks(format, 16, source, square, 1);
    for (int32_t y = 0; y < 4; ++y) {
      float* row = reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<intptr_t>(row_bytes) * y);
      for (int32_t x = 0; x < 4; ++x) {
        const uint32_t p = square[4 * y + x];
        // Bytes are only scaled to 0..1; no sRGB decoding takes place.
        row[4 * x + 0] = static_cast<float>((p >> 16) & 0xff) * (1.0f / 255.0f);
        row[4 * x + 1] = static_cast<float>((p >> 8) & 0xff) * (1.0f / 255.0f);
        row[4 * x + 2] = static_cast<float>(p & 0xff) * (1.0f / 255.0f);
        row[4 * x + 3] = static_cast<float>(p >> 24) * (1.0f / 255.0f);
      }
    }
  }
  return source;
}

// Returns 0 for a missing palette, an unknown format or a failed conversion too, so the caller
// cannot tell these from a match with entry 0.
uint32_t Gfx_FindNearestColor(uint32_t argb, uint32_t palette_format, const void* palette, uint32_t entry_count) {
  if (!palette || entry_count == 0) return 0;
  const uint32_t bits = Gfx_GetFormatBits(palette_format);
  if (bits == 0) return 0;
  const GFX_DATA_FORMAT entry_format = {0, 0, GFX_FORMAT_CLASS_TEXTURE, palette_format, {}, {}, {}};
  // Colours are weighted by alpha + 1, so differences between nearly transparent colours count
  // little. For a target of 0x00000000, the entry 0x00FFFFFF has distance 3 * 255 * 255 = 195075,
  // while opaque black is at 65025 * 65025 because of its alpha.
  const int64_t wa = (argb >> 24) + 1, wr = (argb >> 16) & 0xff, wg = (argb >> 8) & 0xff, wb = argb & 0xff;
  uint32_t best = 0;
  uint64_t best_distance = UINT64_MAX;
  for (uint32_t i = 0; i < entry_count; ++i) {
    uint32_t e;
    // Entries are addressed by bit offset, computed in 64 bits, so their size may be other than
    // whole bytes.
    if (!Gfx_ConvertElements(&entry_format, &GFX_FORMAT_COLOR, 1, palette, static_cast<int64_t>(i) * bits, bits, &e,
                             0, 32))
      return 0;
    const int64_t a = (e >> 24) + 1;
    const int64_t dr = static_cast<int64_t>((e >> 16) & 0xff) * a - wr * wa;
    const int64_t dg = static_cast<int64_t>((e >> 8) & 0xff) * a - wg * wa;
    const int64_t db = static_cast<int64_t>(e & 0xff) * a - wb * wa;
    const int64_t da = 255 * (a - wa);
    const uint64_t d = static_cast<uint64_t>(dr * dr) + static_cast<uint64_t>(dg * dg) +
                       static_cast<uint64_t>(db * db) + static_cast<uint64_t>(da * da);
    // The strict comparison keeps the lowest index among equally near entries.
    if (d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return best;
}

namespace pixel_convert_local {

// A borrowed view of a texture's palette, valid while the texture keeps it. A null entries pointer
// means that there is none.
struct PALETTE {
  const void* entries;
  uint32_t format;
  uint32_t count;
};

// A texture's palette: A8R8G8B8 entries, 2^bits of them; without one its
// indices read as grey ramps and write index 0.
PALETTE TexturePalette(const GFX_TEXTURE* texture) {
  PALETTE p = {nullptr, 21, 0};
  if (texture && Gfx_IsIndexedFormat(texture->format)) {
    p.entries = texture->palette.get();
    p.count = 1u << Gfx_GetFormatBits(texture->format);
  }
  return p;
}

uint32_t IndexToArgb(const PALETTE& palette, uint32_t index) {
  // Uses the low byte of the index as the grey level without stretching it: index 15 of a 4-bit
  // texture becomes 0x0F0F0F, not white.
  if (!palette.entries) return 0xff000000u | (index & 0xff) * 0x010101u;
  // An index past the end reads entry 0 instead of memory beyond the palette.
  if (index >= palette.count) index = 0;
  const GFX_DATA_FORMAT f = {0, 0, GFX_FORMAT_CLASS_TEXTURE, palette.format, {}, {}, {}};
  const uint32_t bits = Gfx_GetFormatBits(palette.format);
  uint32_t e = 0;
  Gfx_ConvertElements(&f, &GFX_FORMAT_COLOR, 1, palette.entries, static_cast<int64_t>(index) * bits, bits, &e, 0, 32);
  return e;
}

// Returns 0 for anything the index reader and writer cannot handle, and the callers stop on it.
// The listed sizes make sure that an index below 8 bits never crosses a byte.
uint32_t IndexBits(const GFX_TEXTURE* texture) {
  if (!texture || !Gfx_IsIndexedFormat(texture->format)) return 0;
  const uint32_t bits = Gfx_GetFormatBits(texture->format);
  return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 32 ? bits : 0;
}

uint32_t ReadIndex(const uint8_t* row, int32_t x, uint32_t bits) {
  if (bits < 8) {
    // The first pixel lies in the lowest bits of a byte. For 4-bit indices x = 5 is bit 20, so
    // byte 2 shifted right by 4.
    const uint32_t bit = static_cast<uint32_t>(x) * bits;
    return (row[bit >> 3] >> (bit & 7)) & ((1u << bits) - 1);
  }
  const uint8_t* p = row + static_cast<size_t>(x) * (bits / 8);
  return bits == 8 ? p[0] : bits == 16 ? Load16(p) : Load32(p);
}

void WriteIndex(uint8_t* row, int32_t x, uint32_t bits, uint32_t index) {
  if (bits < 8) {
    // Only this pixel's bits change, so the byte must already hold its neighbours' values when the
    // write starts. An index too large for the field is cut to fit.
    const uint32_t bit = static_cast<uint32_t>(x) * bits, mask = ((1u << bits) - 1) << (bit & 7);
    row[bit >> 3] = static_cast<uint8_t>((row[bit >> 3] & ~mask) | ((index << (bit & 7)) & mask));
    return;
  }
  uint8_t* p = row + static_cast<size_t>(x) * (bits / 8);
  for (uint32_t i = 0; i < bits / 8; ++i) p[i] = static_cast<uint8_t>(index >> (8 * i));
}

// Keeps the constness of the pixel type, so one helper serves read-only sources and writable
// destinations.
template <typename PIXEL>
PIXEL* PixelRow(PIXEL* base, int32_t row_bytes, int32_t y) {
  using BYTE = std::conditional_t<std::is_const_v<PIXEL>, const uint8_t, uint8_t>;
  return reinterpret_cast<PIXEL*>(reinterpret_cast<BYTE*>(base) + static_cast<intptr_t>(row_bytes) * y);
}

}  // namespace pixel_convert_local

uint32_t Gfx_FindNearestPaletteIndex(const GFX_TEXTURE* texture, uint32_t argb) {
  const PALETTE p = TexturePalette(texture);
  return Gfx_FindNearestColor(argb, p.format, p.entries, p.count);
}

void Gfx_IndexedToArgbRows(int32_t rows, int32_t source_row_bytes, const GFX_TEXTURE* texture, const void* source,
                           int32_t pixels_per_row, uint32_t* destination, int32_t destination_row_bytes) {
  const uint32_t bits = IndexBits(texture);
  // The row functions have no result: for a texture without a usable index size they leave the
  // destination untouched.
  if (bits == 0) return;
  const PALETTE palette = TexturePalette(texture);
  for (int32_t y = 0; y < rows; ++y) {
    const uint8_t* in = PixelRow(static_cast<const uint8_t*>(source), source_row_bytes, y);
    uint32_t* out = PixelRow(destination, destination_row_bytes, y);
    for (int32_t x = 0; x < pixels_per_row; ++x) out[x] = IndexToArgb(palette, ReadIndex(in, x, bits));
  }
}

void Gfx_ArgbToIndexedRows(int32_t rows, int32_t source_row_bytes, const GFX_TEXTURE* texture,
                           const uint32_t* source, int32_t pixels_per_row, void* destination,
                           int32_t destination_row_bytes) {
  const uint32_t bits = IndexBits(texture);
  if (bits == 0) return;
  for (int32_t y = 0; y < rows; ++y) {
    const uint32_t* in = PixelRow(source, source_row_bytes, y);
    uint8_t* out = PixelRow(static_cast<uint8_t*>(destination), destination_row_bytes, y);
    // Searches the whole palette for each pixel, so the cost grows with pixels times entries.
    for (int32_t x = 0; x < pixels_per_row; ++x) WriteIndex(out, x, bits, Gfx_FindNearestPaletteIndex(texture, in[x]));
  }
}

void Gfx_IndexedToFloatRows(int32_t rows, int32_t source_row_bytes, const GFX_TEXTURE* texture, const void* source,
                            int32_t pixels_per_row, float* destination, int32_t destination_row_bytes) {
  const uint32_t bits = IndexBits(texture);
  if (bits == 0) return;
  const PALETTE palette = TexturePalette(texture);
  for (int32_t y = 0; y < rows; ++y) {
    const uint8_t* in = PixelRow(static_cast<const uint8_t*>(source), source_row_bytes, y);
    float* out = PixelRow(destination, destination_row_bytes, y);
    for (int32_t x = 0; x < pixels_per_row; ++x) {
      const uint32_t p = IndexToArgb(palette, ReadIndex(in, x, bits));
      out[4 * x + 0] = static_cast<float>((p >> 16) & 0xff) / 255.0f;
      out[4 * x + 1] = static_cast<float>((p >> 8) & 0xff) / 255.0f;
      out[4 * x + 2] = static_cast<float>(p & 0xff) / 255.0f;
      out[4 * x + 3] = static_cast<float>(p >> 24) / 255.0f;
    }
  }
}

void Gfx_FloatToIndexedRows(int32_t rows, int32_t source_row_bytes, const GFX_TEXTURE* texture, const float* source,
                            int32_t pixels_per_row, void* destination, int32_t destination_row_bytes) {
  const uint32_t bits = IndexBits(texture);
  if (bits == 0) return;
  for (int32_t y = 0; y < rows; ++y) {
    const float* in = PixelRow(source, source_row_bytes, y);
    uint8_t* out = PixelRow(static_cast<uint8_t*>(destination), destination_row_bytes, y);
    for (int32_t x = 0; x < pixels_per_row; ++x) {
      const float* f = in + 4 * x;
      // The packer takes alpha first, while the float pixels store it last.
      WriteIndex(out, x, bits, Gfx_FindNearestPaletteIndex(texture, Util_PackColorARGB(f[3], f[0], f[1], f[2])));
    }
  }
}

namespace pixel_convert_local {

// The block holding pixel (x, y) and the pixel's bit offset in it, for the
// uncompressed formats (packed pairs: two pixels a block).
struct TEXEL {
  uint8_t* at;
  // Offset of the pixel or block inside the byte at the address above; it matters for formats
  // under 8 bits.
  uint32_t bit;
  uint32_t bits;       // of one pixel
  uint32_t in_block;   // the pixel's place in its block
  uint32_t per_block;  // pixels a block
};

bool Locate(GFX_TEXTURE* t, uint32_t x, uint32_t y, uint32_t slice, uint32_t face, uint32_t level, TEXEL* out) {
  // Checks level, face and coordinates before any address is computed, since a cube has six faces
  // and other kinds have one. When this returns false, the output may be partly filled and must
  // not be used.
  if (!t || level >= Gfx_GetTextureLevelCount(t) || face >= (Gfx_GetTextureKind(t) == GFX_TEXTURE_KIND_CUBE ? 6u : 1u))
    return false;
  const uint32_t shift = Gfx_GetFormatBlockShift(t->format);
  // Extents halve with each level and stop at 1. The level < 32 test avoids a shift by the full
  // word width, which the language leaves undefined.
  const uint32_t w = level < 32 ? t->width >> level : 0, h = level < 32 ? t->height >> level : 0;
  const uint32_t d = level < 32 ? (t->depth ? t->depth : 1u) >> level : 0;
  if (x >= (w ? w : 1) || y >= (h ? h : 1) || slice >= (d ? d : 1)) return false;
  out->bits = Gfx_GetFormatBits(t->format);
  out->per_block = 1u << shift;
  // With two pixels to a block, x = 5 is pixel 1 of block 2.
  out->in_block = x & (out->per_block - 1);
  out->at = Gfx_GetTexelAddress(t, face, level, x >> shift, y, slice, &out->bit, nullptr, nullptr);
  return out->at && out->bits;
}

uint32_t ReadIndexAt(const TEXEL& p) {
  if (p.bits < 8) return (p.at[0] >> p.bit) & ((1u << p.bits) - 1);
  return p.bits == 8 ? p.at[0] : p.bits == 16 ? Load16(p.at) : Load32(p.at);
}

}  // namespace pixel_convert_local

// The horizontal position counts blocks, not pixels; for packed pairs that is half the pixel
// column.
uint8_t* Gfx_GetTexelPointer(GFX_TEXTURE* t, uint32_t face, uint32_t level, uint32_t block_x, uint32_t block_row,
                             uint32_t slice) {
  return Gfx_GetTexelAddress(t, face, level, block_x, block_row, slice, nullptr, nullptr, nullptr);
}

uint32_t Gfx_ReadCompressedTexel(GFX_TEXTURE* t, uint32_t x, uint32_t y, uint32_t face, uint32_t level,
                                 uint32_t slice) {
  if (!t || !Gfx_IsBlockCompressedFormat(t->format)) return 0;
  alignas(16) uint8_t block[16] = {};
  const uint32_t bytes = Gfx_GetBitsPerBlock(t) / 8;
  // The size check comes before the read, so a format with larger blocks cannot overrun the
  // 16-byte buffer.
  if (bytes > sizeof(block) ||
      !Gfx_ReadTextureRect(t, GFX_TEXTURE_RECT{face, level, x / 4, y / 4, slice, 1, 1, 1}, block, 0, bytes, bytes))
    return 0;
  uint32_t pixels[16];
  Gfx_DecodeBlocks(t->format, 16, block, pixels, 1);
  // Pixel (6, 9) lies in block (1, 2), at entry (9 % 4) * 4 + 6 % 4 = 6.
  return pixels[(y % 4) * 4 + x % 4];
}

// Tries in turn compressed blocks, palette indices, the direct pixel reader and the general
// conversion; gamma affects only the last. A result of 0 stands for failure but may also be a real
// transparent black pixel.
uint32_t Gfx_GetTexel(GFX_TEXTURE* t, uint32_t x, uint32_t y, uint32_t slice, uint32_t face, uint32_t level,
                      int32_t gamma) {
  namespace L = pixel_convert_local;
  if (t && Gfx_IsBlockCompressedFormat(t->format)) return Gfx_ReadCompressedTexel(t, x, y, face, level, slice);
  L::TEXEL p;
  if (!L::Locate(t, x, y, slice, face, level, &p)) return 0;
  if (Gfx_IsIndexedFormat(t->format)) return L::IndexToArgb(L::TexturePalette(t), L::ReadIndexAt(p));
  // Packed formats are decoded as a whole block of up to two pixels, of which the wanted one is
  // returned.
  uint32_t pair[2] = {};
  if (Gfx_ReadPixelsToArgb(t->format, static_cast<int32_t>(p.per_block), p.at, p.bit, p.bits, pair, 32))
    return pair[p.in_block];
  uint32_t argb = 0;
  Gfx_ConvertElements(&t->layout, gamma ? &GFX_FORMAT_COLOR_SRGB : &GFX_FORMAT_COLOR, 1, p.at, p.bit, p.bits, &argb,
                      0, 32);
  return argb;
}

int32_t Gfx_SetTexel(GFX_TEXTURE* t, uint32_t argb, uint32_t x, uint32_t y, uint32_t slice, uint32_t face,
                     uint32_t level, int32_t gamma) {
  namespace L = pixel_convert_local;
  if (!t || Gfx_IsBlockCompressedFormat(t->format)) return 0;
  L::TEXEL p;
  // Packed pairs are refused, because writing one pixel would also change the chroma shared with
  // its partner.
  if (!L::Locate(t, x, y, slice, face, level, &p) || p.per_block != 1) return 0;
  // The pixel's whole bytes: one byte for formats under 8 bits.
  const uint32_t bytes = p.bits < 8 ? 1 : p.bits / 8;
  uint8_t block[16] = {};
  if (bytes > sizeof(block)) return 0;
  // Starts from the stored bytes, so in formats under 8 bits the neighbouring pixels in the same
  // byte are written back as they were.
  std::memcpy(block, p.at, bytes);
  if (Gfx_IsIndexedFormat(t->format)) {
    // The bit offset divided by the pixel size is the pixel's slot inside this single byte.
    L::WriteIndex(block, static_cast<int32_t>(p.bit / (p.bits ? p.bits : 1)), p.bits,
                  Gfx_FindNearestPaletteIndex(t, argb));
  } else if (!Gfx_WritePixelsFromArgb(t->format, 1, &argb, 32, block, p.bit, p.bits) &&
             !Gfx_ConvertElements(gamma ? &GFX_FORMAT_COLOR_SRGB : &GFX_FORMAT_COLOR, &t->layout, 1, &argb, 0, 32,
                                  block, p.bit, p.bits)) {
    return 0;
  }
  // Under 8 bits the rectangle must cover the whole byte: with 4-bit pixels x = 5 becomes a
  // two-pixel write starting at x = 4.
  const uint32_t per_byte = p.bits < 8 ? 8 / p.bits : 1;
  const uint32_t across = p.bits < 8 ? per_byte : 1;
  const GFX_TEXTURE_RECT rect{face, level, p.bits < 8 ? x / per_byte * per_byte : x, y, slice, across, 1, 1};
  return Gfx_WriteTextureRectAndNotify(t, rect, block, 0, bytes, bytes) ? 1 : 0;
}

void Gfx_ClearTexture(GFX_TEXTURE* t, uint32_t argb, int32_t gamma) {
  // The first texel of the top level does the colour conversion once, and its stored bytes then
  // serve as the fill pattern. If the texel cannot be set, as with compressed or packed formats,
  // the texture stays as it is.
  if (!Gfx_SetTexel(t, argb, 0, 0, 0, 0, 0, gamma)) return;
  if (const uint8_t* first = Gfx_GetTextureData(t)) {
    uint8_t block[16] = {};
    const uint32_t bits = Gfx_GetBitsPerBlock(t);
    std::memcpy(block, first, bits < 8 ? 1 : bits / 8 > 16 ? 16 : bits / 8);
    Gfx_FillTexture(t, block);
  }
}

namespace pixel_convert_local {

constexpr uint32_t kStackScratch = 16384;

// The arguments of one rectangle call. Rect takes them by value, so it can put in its own scratch
// buffer without touching the caller's.
struct RECT_ARGS {
  GFX_TEXTURE* t;
  uint32_t face, level, x, y, slice, width, height, depth;
  uint8_t* buffer;
  uint32_t row_bytes, slice_bytes;
  uint32_t scratch_bytes;
  uint8_t* scratch;
  int32_t floats;  // the working form: four floats, else ARGB words
};

uint32_t Extent(uint32_t size, uint32_t level) {
  const uint32_t v = level < 32 ? size >> level : 0;
  return v ? v : 1;
}

// The rectangle lies in the level and the texture has pixels there.
bool Fits(const RECT_ARGS& a) {
  GFX_TEXTURE* t = a.t;
  if (!t || !Gfx_GetTextureData(t) || !a.buffer || a.level >= Gfx_GetTextureLevelCount(t)) return false;
  if (a.face >= (Gfx_GetTextureKind(t) == GFX_TEXTURE_KIND_CUBE ? 6u : 1u)) return false;
  const uint32_t kind = Gfx_GetTextureKind(t);
  if (kind == GFX_TEXTURE_KIND_COLOUR_SURFACE || kind == GFX_TEXTURE_KIND_DEPTH_SURFACE) return false;
  // The sums are 64 bits wide, so a huge position plus size cannot wrap round and pass the test.
  return uint64_t{a.x} + a.width <= Extent(t->width, a.level) && uint64_t{a.y} + a.height <= Extent(t->height, a.level) &&
         uint64_t{a.slice} + a.depth <= Extent(t->depth ? t->depth : 1u, a.level);
}

const GFX_DATA_FORMAT* WorkingFormat(const GFX_TEXTURE* t, int32_t floats) {
  if (floats) return &GFX_FORMAT_FLOAT4;
  // For ARGB words the working side follows the texture's own sRGB flag.
  return (t->layout.flags & GFX_FORMAT_SRGB) ? &GFX_FORMAT_COLOR_SRGB : &GFX_FORMAT_COLOR;
}

// Raw rows of a tile between the level and the scratch, cut at the end
// of each stored row (a last byte or pair only partly inside the level).
int RawRows(GFX_TEXTURE* t, const RECT_ARGS& a, uint32_t block_x, uint32_t y, uint32_t slice, uint32_t rows,
            uint64_t raw_row, int write) {
  for (uint32_t yy = 0; yy < rows; ++yy) {
    uint32_t bit = 0, row_bytes = 0;
    uint8_t* at = Gfx_GetTexelAddress(t, a.face, a.level, block_x, y + yy, slice, &bit, &row_bytes, nullptr);
    // The start of the same row shows how many of its bytes lie before the tile, and so how many
    // remain.
    uint8_t* first = Gfx_GetTexelAddress(t, a.face, a.level, 0, y + yy, slice, nullptr, nullptr, nullptr);
    // Tiles have to begin on a whole byte; RectTiles rounds its start down to make that so.
    if (!at || !first || bit) return 0;
    const uint64_t used = static_cast<uint64_t>(at - first);
    // With rows of 3 bytes, a tile starting at byte 2 and asking for 2 gets 1. The scratch keeps
    // the full raw_row spacing either way.
    const uint64_t n = used + raw_row <= row_bytes ? raw_row : row_bytes - used;
    if (write)
      std::memcpy(at, a.scratch + yy * raw_row, n);
    else
      std::memcpy(a.scratch + yy * raw_row, at, n);
  }
  return 1;
}

// One slice through tiles of the scratch buffer: each tile's raw bytes,
// widened to whole bytes and pixel pairs, between the texture and the
// scratch, converted between them and the caller's buffer.
int RectTiles(const RECT_ARGS& a, uint32_t slice, uint8_t* buffer, int write) {
  GFX_TEXTURE* t = a.t;
  const uint32_t bits = Gfx_GetFormatBits(t->format);
  if (!bits) return 0;  // no pixel size: nothing to convert
  const uint32_t pair = 1u << Gfx_GetFormatBlockShift(t->format);
  // Tiles begin and end on multiples of this many pixels: 2 for packed pairs or 4-bit pixels, 8
  // for 1-bit ones.
  uint32_t unit = pair;  // pixels of one addressable step
  if (bits < 8) unit = 8 / bits;
  const uint32_t working = a.floats ? 16 : 4;
  // Sized so that four rows of 32-bit pixels fill the scratch exactly: 16384 / 16 = 1024 pixels,
  // times 4 rows, times 4 bytes. Wider pixels halve the width once or twice. For narrow rectangles
  // the tile is made narrower and taller with the same area.
  uint32_t tile_w = a.scratch_bytes / 16, tile_h = 4;
  if (bits > 32) tile_w /= 2;
  if (bits > 64) tile_w /= 2;
  while (tile_w > a.width && tile_h < a.height) tile_w /= 2, tile_h *= 2;
  if (tile_w < unit) tile_w = unit;
  const int indexed = Gfx_IsIndexedFormat(t->format);
  const PALETTE palette = TexturePalette(t);
  for (uint32_t ty = 0; ty < a.height; ty += tile_h) {
    const uint32_t rows = a.height - ty < tile_h ? a.height - ty : tile_h;
    for (uint32_t tx = 0; tx < a.width; tx += tile_w) {
      const uint32_t cols = a.width - tx < tile_w ? a.width - tx : tile_w;
      // Widened outwards to whole units. With 4-bit pixels, a tile of 4 columns starting at 3
      // covers 2 to 8, which is 3 raw bytes a row, and skip is 1.
      const uint32_t x0 = (a.x + tx) / unit * unit, x1 = (a.x + tx + cols + unit - 1) / unit * unit;
      const uint32_t end = x1;
      const uint64_t raw_row = ((uint64_t{end} - x0) * bits + 7) / 8;
      // Stops before an overrun when the scratch is too small even for the smallest tile, or has
      // no size.
      if (raw_row * rows > a.scratch_bytes) return 0;
      // Writes read the tile first as well: the widened edges hold pixels outside the rectangle,
      // which must go back unchanged.
      if (!RawRows(t, a, x0 / pair, a.y + ty, slice, rows, raw_row, 0)) return 0;
      const uint32_t skip = a.x + tx - x0;  // pixels of the raw row before the tile's first
      uint8_t* out = buffer + uint64_t{ty} * a.row_bytes + uint64_t{tx} * working;
      if (indexed) {
        const uint32_t ib = IndexBits(t);
        if (!ib) return 0;
        for (uint32_t yy = 0; yy < rows; ++yy) {
          uint8_t* raw = a.scratch + yy * raw_row;
          for (uint32_t xx = 0; xx < cols; ++xx) {
            uint8_t* pixel = out + uint64_t{yy} * a.row_bytes + uint64_t{xx} * working;
            if (!write) {
              const uint32_t argb = IndexToArgb(palette, ReadIndex(raw, static_cast<int32_t>(skip + xx), ib));
              if (a.floats) {
                float* f = reinterpret_cast<float*>(pixel);
                f[0] = static_cast<float>(argb >> 16 & 0xFF) / 255.0f, f[1] = static_cast<float>(argb >> 8 & 0xFF) / 255.0f;
                f[2] = static_cast<float>(argb & 0xFF) / 255.0f, f[3] = static_cast<float>(argb >> 24) / 255.0f;
              } else {
                // Copied bytewise, so ARGB rows in the caller's buffer need no four-byte
                // alignment.
                std::memcpy(pixel, &argb, 4);
              }
            } else {
              uint32_t argb;
              if (a.floats) {
                const float* f = reinterpret_cast<const float*>(pixel);
                argb = Util_PackColorARGB(f[3], f[0], f[1], f[2]);
              } else {
                std::memcpy(&argb, pixel, 4);
              }
              WriteIndex(raw, static_cast<int32_t>(skip + xx), ib, Gfx_FindNearestPaletteIndex(t, argb));
            }
          }
        }
      } else {
        const GFX_DATA_FORMAT* w = WorkingFormat(t, a.floats);
        // Offsets, pixel sizes and pitches are passed in bits, which lets the raw side begin in
        // the middle of a byte.
        const int ok = write ? Gfx_ConvertImage(w, &t->layout, static_cast<int32_t>(cols), static_cast<int32_t>(rows), out, 0,
                                                working * 8, int64_t{a.row_bytes} * 8, a.scratch, int64_t{skip} * bits,
                                                bits, static_cast<int64_t>(raw_row) * 8)
                             : Gfx_ConvertImage(&t->layout, w, static_cast<int32_t>(cols), static_cast<int32_t>(rows),
                                                a.scratch, int64_t{skip} * bits, bits, static_cast<int64_t>(raw_row) * 8,
                                                out, 0, working * 8, int64_t{a.row_bytes} * 8);
        // A failure ends the call at once, and tiles finished earlier stay converted in the
        // texture or the buffer.
        if (!ok) return 0;
      }
      if (write && !RawRows(t, a, x0 / pair, a.y + ty, slice, rows, raw_row, 1)) return 0;
    }
  }
  return 1;
}

int ReadCompressed(GFX_TEXTURE* t, uint32_t face, uint32_t level, uint32_t x, uint32_t y, uint32_t slice,
                   uint32_t width, uint32_t height, uint8_t* buffer, uint32_t row_bytes, int32_t floats) {
  // Position and size are checked here in pixels; face and slice are passed on to
  // Gfx_ReadTextureRect.
  if (!t || !Gfx_IsBlockCompressedFormat(t->format) || !buffer || level >= 32 ||
      uint64_t{x} + width > Extent(t->width, level) || uint64_t{y} + height > Extent(t->height, level))
    return 0;
  const uint32_t bytes = Gfx_GetBitsPerBlock(t) / 8;
  const uint32_t working = floats ? 16 : 4;
  if (bytes > 16) return 0;
  // Visits each block the rectangle touches, even partly: y = 2 with height 5 covers block rows 0
  // and 1.
  for (uint32_t by = y / 4; by * 4 < y + height; ++by)
    for (uint32_t bx = x / 4; bx * 4 < x + width; ++bx) {
      alignas(16) uint8_t block[16] = {};
      alignas(16) uint8_t decoded[256];  // 16 ARGB words or 16 float pixels
      // Block coordinates go in here, with one block requested and its size as the pitch.
      if (!Gfx_ReadTextureRect(t, GFX_TEXTURE_RECT{face, level, bx, by, slice, 1, 1, 1}, block, 0, bytes, bytes))
        return 0;
      if (floats)
        Gfx_DecodeBlocksToFloat(1, reinterpret_cast<float*>(decoded), t->format, block, 64);
      else
        Gfx_DecodeBlocks(t->format, 16, block, reinterpret_cast<uint32_t*>(decoded), 1);
      // The part of the block the rectangle covers, at any of its edges.
      const uint32_t left = bx * 4 > x ? bx * 4 : x, right = bx * 4 + 4 < x + width ? bx * 4 + 4 : x + width;
      const uint32_t top = by * 4 > y ? by * 4 : y, bottom = by * 4 + 4 < y + height ? by * 4 + 4 : y + height;
      // Copies the covered part of each decoded row. With x = 3 and width 4, block 0 supplies
      // column 3 and block 1 columns 4 to 6, which land at output columns 0 and 1 to 3.
      for (uint32_t py = top; py < bottom; ++py)
        std::memcpy(buffer + uint64_t{py - y} * row_bytes + uint64_t{left - x} * working,
                    decoded + ((py - by * 4) * 4 + (left - bx * 4)) * working, (right - left) * working);
    }
  return 1;
}

int32_t Rect(RECT_ARGS a, int write) {
  // An empty rectangle succeeds before any check, even with a null texture or buffer.
  if (!a.width || !a.height || !a.depth) return 1;
  if (!Fits(a)) return 0;
  GFX_TEXTURE* t = a.t;
  alignas(16) uint8_t stack[kStackScratch];
  // A caller's own scratch is used with the size it states, so that size must be true. Without
  // one, the size only limits how much of the stack buffer is used.
  if (!a.scratch) {
    // The stack holds at most its own 16 KB: a larger request takes
    // smaller tiles.
    a.scratch = stack;
    if (!a.scratch_bytes || a.scratch_bytes > kStackScratch) a.scratch_bytes = kStackScratch;
  }
  for (uint32_t s = 0; s < a.depth; ++s) {
    uint8_t* buffer = a.buffer + uint64_t{s} * a.slice_bytes;
    // Decided per slice but alike for each of them, so a write to a compressed texture fails on
    // the first slice, before anything has changed.
    if (Gfx_IsBlockCompressedFormat(t->format)) {
      if (write) return 0;
      if (!ReadCompressed(t, a.face, a.level, a.x, a.y, a.slice + s, a.width, a.height, buffer, a.row_bytes, a.floats))
        return 0;
    } else if (!a.floats && t->format == 21) {
      const GFX_TEXTURE_RECT r{a.face, a.level, a.x, a.y, a.slice + s, a.width, a.height, 1};
      if (!(write ? Gfx_WriteTextureRect(t, r, buffer, 0, a.row_bytes, 0) : Gfx_ReadTextureRect(t, r, buffer, 0, a.row_bytes, 0)))
        return 0;
    } else if (!RectTiles(a, a.slice + s, buffer, write)) {
      return 0;
    }
  }
  return 1;
}

}  // namespace pixel_convert_local

int32_t Gfx_ReadCompressedRectArgb(GFX_TEXTURE* t, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                                   uint32_t slice, uint32_t width, uint32_t height, uint32_t* buffer,
                                   uint32_t row_bytes) {
  return pixel_convert_local::ReadCompressed(t, face, level, x, y, slice, width, height,
                                             reinterpret_cast<uint8_t*>(buffer), row_bytes, 0);
}

int32_t Gfx_ReadCompressedRectFloat(GFX_TEXTURE* t, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                                    uint32_t slice, uint32_t width, uint32_t height, float* buffer, uint32_t row_bytes) {
  return pixel_convert_local::ReadCompressed(t, face, level, x, y, slice, width, height,
                                             reinterpret_cast<uint8_t*>(buffer), row_bytes, 1);
}

// Returns 1 on success. The scratch may be null, and slice_bytes matters only when depth is over
// 1.
int32_t Gfx_ReadTextureRectArgb(GFX_TEXTURE* t, uint32_t face, uint32_t level, uint32_t x, uint32_t y, uint32_t slice,
                                uint32_t width, uint32_t height, uint32_t depth, void* buffer, uint32_t row_bytes,
                                uint32_t slice_bytes, uint32_t scratch_bytes, void* scratch) {
  return pixel_convert_local::Rect({t, face, level, x, y, slice, width, height, depth, static_cast<uint8_t*>(buffer),
                                    row_bytes, slice_bytes, scratch_bytes, static_cast<uint8_t*>(scratch), 0},
                                   0);
}

int32_t Gfx_WriteTextureRectArgb(GFX_TEXTURE* t, uint32_t face, uint32_t level, uint32_t x, uint32_t y, uint32_t slice,
                                 uint32_t width, uint32_t height, uint32_t depth, const void* buffer, uint32_t row_bytes,
                                 uint32_t slice_bytes, uint32_t scratch_bytes, void* scratch) {
  // Dropping const is possible because the write direction only reads from the caller's buffer.
  return pixel_convert_local::Rect({t, face, level, x, y, slice, width, height, depth,
                                    static_cast<uint8_t*>(const_cast<void*>(buffer)), row_bytes, slice_bytes,
                                    scratch_bytes, static_cast<uint8_t*>(scratch), 0},
                                   1);
}

int32_t Gfx_ReadTextureRectFloat(GFX_TEXTURE* t, uint32_t face, uint32_t level, uint32_t x, uint32_t y, uint32_t slice,
                                 uint32_t width, uint32_t height, uint32_t depth, void* buffer, uint32_t row_bytes,
                                 uint32_t slice_bytes, uint32_t scratch_bytes, void* scratch) {
  // The final 1 selects the float form, in which a pixel takes 16 bytes; row_bytes has to allow
  // for that.
  return pixel_convert_local::Rect({t, face, level, x, y, slice, width, height, depth, static_cast<uint8_t*>(buffer),
                                    row_bytes, slice_bytes, scratch_bytes, static_cast<uint8_t*>(scratch), 1},
                                   0);
}

int32_t Gfx_WriteTextureRectFloat(GFX_TEXTURE* t, uint32_t face, uint32_t level, uint32_t x, uint32_t y, uint32_t slice,
                                  uint32_t width, uint32_t height, uint32_t depth, const void* buffer,
                                  uint32_t row_bytes, uint32_t slice_bytes, uint32_t scratch_bytes, void* scratch) {
  return pixel_convert_local::Rect({t, face, level, x, y, slice, width, height, depth,
                                    static_cast<uint8_t*>(const_cast<void*>(buffer)), row_bytes, slice_bytes,
                                    scratch_bytes, static_cast<uint8_t*>(scratch), 1},
                                   1);
}

// Copies between face 0 and slice 0 of both textures at equal size, without scaling; the two
// unnamed parameters have no effect. Working in floats lets the formats differ, but a compressed
// destination makes the final write fail.
int32_t Gfx_CopyTextureRegion(GFX_TEXTURE* source, uint32_t source_level, uint32_t source_x, uint32_t source_y,
                              GFX_TEXTURE* destination, uint32_t destination_level, uint32_t destination_x,
                              uint32_t destination_y, uint32_t width, uint32_t height, int32_t, float weight, int32_t) {
  if (!source || !destination || !width || !height) return 0;
  // The whole source is read before anything is written, so the two regions may overlap within one
  // texture.
  std::vector<float> s(static_cast<size_t>(width) * height * 4), d;
  const uint32_t pitch = width * 16;
  if (Gfx_ReadTextureRectFloat(source, 0, source_level, source_x, source_y, 0, width, height, 1, s.data(), pitch, 0, 0,
                               nullptr) != 1)
    return 0;
  // A weight of 1 or more is a plain copy, with no read of the destination. Below that the two are
  // mixed: destination 0.2, source 1 and weight 0.25 give 0.2 + 0.8 * 0.25 = 0.4.
  if (weight < 1.0f) {
    d.resize(s.size());
    if (Gfx_ReadTextureRectFloat(destination, 0, destination_level, destination_x, destination_y, 0, width, height, 1,
                                 d.data(), pitch, 0, 0, nullptr) != 1)
      return 0;
    for (size_t i = 0; i < s.size(); ++i) s[i] = d[i] + (s[i] - d[i]) * weight;
  }
  return Gfx_WriteTextureRectFloat(destination, 0, destination_level, destination_x, destination_y, 0, width, height, 1,
                                   s.data(), pitch, 0, 0, nullptr);
}
