/*
 * Copies, converts and blends rectangles of pixels between two textures, builds the smaller levels
 * of a texture from a larger one, and sizes a run of equal textures. Gfx_CopyTextureRect checks
 * both rectangles, settles the scratch memory and hands the work to one of five routes, chosen by
 * the operation and the two formats. The routes share no state: each gets its two ends as SIDE
 * records and cuts the scratch up for itself. Gfx_GenerateMipLevels works in A8R8G8B8, feeding
 * each finished level in as the input of the next. Answers are 1 for done and 0 for refused or
 * failed, and pixels written before a failure stay written.
 */
#include "render/resource/texture_copy.h"

#include <cmath>
#include <cstring>

#include "engine/memory/main_heap.h"
#include "render/math/downsample.h"
#include "render/resource/pixel_convert.h"
#include "render/resource/pixel_format.h"

namespace texture_copy_local {

constexpr uint32_t kArgb = 21, kXrgb = 22, kP8 = 41;
constexpr uint32_t kStackScratch = 16384;
constexpr uint32_t kFileHash = 0x7c1e0b53u;  // this file's allocation tag

// Folds format 22 into 21, so a copy between the two counts as same-format and goes raw, the top
// byte carried across unchanged.
uint32_t Code(const GFX_TEXTURE* t) { return t->format == kXrgb ? kArgb : t->format; }
// A side of 20 is 2 at level 3 and, shifted down to 0, is held at 1 from level 5 on. The level
// test is needed because shifting a 32-bit value by 32 or more is undefined.
uint32_t Extent(uint32_t size, uint32_t level) {
  const uint32_t v = level < 32 ? size >> level : 0;
  return v ? v : 1;
}
uint32_t Faces(const GFX_TEXTURE* t) { return Gfx_GetTextureKind(t) == GFX_TEXTURE_KIND_CUBE ? 6u : 1u; }

// A pixel rectangle of a face's level inside the level, on a texture with
// pixel memory.
bool Inside(const GFX_TEXTURE* t, uint32_t face, uint32_t level, uint32_t x, uint32_t y, uint32_t slice, uint32_t w,
            uint32_t h, uint32_t d) {
  // The null and data tests must come first, as the rest reads the record. The sums are 64-bit so
  // that a start near the top of the 32-bit range cannot wrap round and pass. A stored depth of 0
  // counts as one slice.
  return t && Gfx_GetTextureData(t) && level < Gfx_GetTextureLevelCount(t) && face < Faces(t) &&
         uint64_t{x} + w <= Extent(t->width, level) && uint64_t{y} + h <= Extent(t->height, level) &&
         uint64_t{slice} + d <= Extent(t->depth ? t->depth : 1u, level);
}

// Tiles of tile_w x tile_h over a w x h rectangle, narrowed (and made
// taller) while wider than the rectangle and shorter than it.
template <typename FN>
int Tiles(uint32_t w, uint32_t h, uint32_t tile_w, uint32_t tile_h, FN&& fn) {
  while (tile_w > w && tile_h < h) tile_w /= 2, tile_h *= 2;
  // Reached when the caller's scratch is too small for even one column of four rows; a zero step
  // would never end the loops below. The halving above cannot itself produce 0, since it stops
  // once the tile is no wider than the rectangle. With 128 x 4 tiles, a 20 x 100 rectangle is
  // walked in tiles of 16 x 32, which hold the same 512 pixels.
  if (!tile_w) return 0;
  // Tiles at the right and bottom edges are cut to what remains, so a callback must use the size
  // it is given and not the full tile. Its first 0 ends the walk.
  for (uint32_t ty = 0; ty < h; ty += tile_h)
    for (uint32_t tx = 0; tx < w; tx += tile_w)
      if (!fn(tx, ty, w - tx < tile_w ? w - tx : tile_w, h - ty < tile_h ? h - ty : tile_h)) return 0;
  return 1;
}

// A volume level from the one above, pd >= 2 slices deep: each texel the
// average of the 2 x 2 x 2 texels it covers (a side one texel wide taken
// twice; the last of an odd count dropped, as the 2-D box drops it), in
// linear light with the gamma flag.
void ReduceVolume(uint8_t* to, uint32_t nw, uint32_t nh, uint32_t nd, const uint8_t* from, uint32_t pw, uint32_t ph,
                  uint32_t pd, int32_t gamma) {
  const float* linear = Gfx_SrgbToLinearTable();
  // Index in the level above for half k of a pair. A side one texel wide gives 0 for both halves,
  // so there are still eight samples and the divisor stays 8. A side of 5 makes 2 texels, from 0-1
  // and 2-3, and texel 4 is not read.
  auto pair = [](uint32_t i, uint32_t above, uint32_t k) { return above > 1 ? 2 * i + k : 0u; };
  for (uint32_t z = 0; z < nd; ++z)
    for (uint32_t y = 0; y < nh; ++y)
      for (uint32_t x = 0; x < nw; ++x) {
        uint32_t sum[4] = {0, 0, 0, 0};
        float lit[3] = {0, 0, 0};
        for (uint32_t k = 0; k < 8; ++k) {
          // The bits of k pick the sample: bit 2 the slice, bit 1 the row, bit 0 the column.
          const uint64_t at = (uint64_t{pair(z, pd, k >> 2)} * ph + pair(y, ph, (k >> 1) & 1)) * pw + pair(x, pw, k & 1);
          uint32_t v;
          std::memcpy(&v, from + at * 4, 4);
          for (uint32_t c = 0; c < 4; ++c) sum[c] += (v >> (8 * c)) & 0xFF;
          for (uint32_t c = 0; c < 3; ++c) lit[c] += linear[(v >> (8 * c)) & 0xFF];
        }
        // Alpha is averaged as stored even with gamma, and 2040 is 8 x 255, which brings its sum
        // to 0-1. Without gamma, adding 4 before the shift rounds to nearest: a sum of 12 gives 2.
        const uint32_t out =
            gamma ? Gfx_PackColorSrgb(static_cast<float>(sum[3]) * (1.0f / 2040.0f), lit[2] * 0.125f, lit[1] * 0.125f,
                                      lit[0] * 0.125f)
                  : ((sum[3] + 4) >> 3) << 24 | ((sum[2] + 4) >> 3) << 16 | ((sum[1] + 4) >> 3) << 8 | ((sum[0] + 4) >> 3);
        // Stored only after all eight samples are read. With halved sizes an output texel never
        // lies beyond the first texel it is made from, so `to` may be the same memory as `from`,
        // which Gfx_GenerateMipLevels relies on.
        std::memcpy(to + ((uint64_t{z} * nh + y) * nw + x) * 4, &out, 4);
      }
}

// One end of a copy. Position is in pixels, also for block-compressed formats; RawCopy does its
// own shift to blocks.
struct SIDE {
  GFX_TEXTURE* t;
  uint32_t face, level, x, y, slice;
};

// Same format: whole blocks, row by row (bit by bit for pixels under a
// byte that do not start one).
int RawCopy(const SIDE& to, const SIDE& from, uint32_t w, uint32_t h, uint32_t d) {
  // The source's format stands for both ends, since this route is taken only when Code() is equal
  // for the two.
  const uint32_t format = from.t->format;
  const uint32_t xs = Gfx_GetFormatBlockShift(format), ys = Gfx_IsBlockCompressedFormat(format) ? 2u : 0u;
  // Only whole blocks are counted: 10 pixel rows of a block-compressed format give 2 block rows. A
  // count of 0 copies nothing and answers 1.
  const uint32_t across = w >> xs, rows = h >> ys;
  const uint32_t bits = Gfx_GetBitsPerBlock(from.t);
  if (!across || !rows || !bits) return 1;
  auto fits = [&](const SIDE& s) {
    return uint64_t{s.x >> xs} + across <= Gfx_LevelBlocksAcross(format, s.t->width, s.level) &&
           uint64_t{s.y >> ys} + rows <= Gfx_LevelBlockRows(format, s.t->height, s.level);
  };
  if (!fits(to) || !fits(from)) return 0;
  for (uint32_t s = 0; s < d; ++s)
    for (uint32_t r = 0; r < rows; ++r) {
      uint32_t tb = 0, fb = 0;
      uint8_t* at = Gfx_GetTexelAddress(to.t, to.face, to.level, to.x >> xs, (to.y >> ys) + r, to.slice + s, &tb, nullptr, nullptr);
      uint8_t* src = Gfx_GetTexelAddress(from.t, from.face, from.level, from.x >> xs, (from.y >> ys) + r, from.slice + s, &fb,
                                         nullptr, nullptr);
      if (!at || !src) return 0;
      // A row goes over in one move only if both ends start on a byte and its length is a whole
      // number of bytes. memmove allows the two rows to overlap when both ends are one texture.
      if (!tb && !fb && (uint64_t{across} * bits) % 8 == 0) {
        std::memmove(at, src, uint64_t{across} * bits / 8);
        continue;
      }
      // Pixels under a byte, one at a time, leaving the neighbours in the destination byte as they
      // were. With 4 bits, tb = 4 and fb = 0, pixel 1 is read from the high half of source byte 0
      // and put in the low half of destination byte 1. Each pixel must lie within one byte.
      for (uint32_t i = 0; i < across; ++i) {
        const uint64_t a = tb + uint64_t{i} * bits, b = fb + uint64_t{i} * bits;
        const uint32_t mask = (1u << bits) - 1;
        const uint32_t v = (src[b >> 3] >> (b & 7)) & mask;
        at[a >> 3] = static_cast<uint8_t>((at[a >> 3] & ~(mask << (a & 7))) | v << (a & 7));
      }
    }
  return 1;
}

// A8R8G8B8 rows of a level, pitch and first byte of the rectangle.
uint8_t* ArgbAt(const SIDE& s, uint32_t dx, uint32_t dy, uint32_t slice, uint32_t* pitch) {
  // The bit offset is dropped, because the pixels addressed through here are 32-bit words or
  // one-byte indices and start on a byte.
  uint32_t bit = 0;
  return Gfx_GetTexelAddress(s.t, s.face, s.level, s.x + dx, s.y + dy, s.slice + slice, &bit, pitch, nullptr);
}

int PaletteCopy(const SIDE& to, const SIDE& from, uint32_t w, uint32_t h, uint32_t d) {
  // Indices are full bytes, so a palette that is present must have 256 entries.
  const uint32_t* palette = reinterpret_cast<const uint32_t*>(from.t->palette.get());
  for (uint32_t s = 0; s < d; ++s)
    for (uint32_t r = 0; r < h; ++r) {
      uint32_t pitch = 0;
      uint8_t* out = ArgbAt(to, 0, r, s, &pitch);
      const uint8_t* in = ArgbAt(from, 0, r, s, &pitch);
      if (!out || !in) return 0;
      for (uint32_t i = 0; i < w; ++i) {
        // With no palette the index itself becomes an opaque grey: 128 gives 0xff808080.
        const uint32_t v = palette ? palette[in[i]] : 0xff000000u | in[i] * 0x010101u;
        std::memcpy(out + 4 * i, &v, 4);
      }
    }
  return 1;
}

// The reader converts straight into the destination's rows, using the destination's own pitch, so
// the scratch is only the reader's working space. Going slice by slice means no slice pitch has to
// be passed.
int ArgbCopy(const SIDE& to, const SIDE& from, uint32_t w, uint32_t h, uint32_t d, uint32_t bytes, uint8_t* scratch) {
  for (uint32_t s = 0; s < d; ++s) {
    uint32_t pitch = 0;
    uint8_t* out = ArgbAt(to, 0, 0, s, &pitch);
    if (!out || !Gfx_ReadTextureRectArgb(from.t, from.face, from.level, from.x, from.y, from.slice + s, w, h, 1, out,
                                         pitch, 0, bytes, scratch))
      return 0;
  }
  return 1;
}

// For a destination that is not A8R8G8B8 and differs in format from the source: every tile goes
// through four floats a pixel.
int FloatCopy(const SIDE& to, const SIDE& from, uint32_t w, uint32_t h, uint32_t d, uint32_t bytes, uint8_t* scratch) {
  // Half the scratch holds the tile and half is working space for the reader and writer. Rounding
  // down to 16 keeps the second half as well aligned as the first. A pixel takes 16 bytes, so four
  // rows take 64 bytes a column: 16384 bytes of scratch give 8192 for the tile, or 128 x 4 pixels.
  const uint32_t part = (bytes / 2) & ~15u;
  float* tile = reinterpret_cast<float*>(scratch);
  uint8_t* inner = scratch + part;
  for (uint32_t s = 0; s < d; ++s)
    if (!Tiles(w, h, part / 64, 4, [&](uint32_t tx, uint32_t ty, uint32_t cw, uint32_t ch) {
          return Gfx_ReadTextureRectFloat(from.t, from.face, from.level, from.x + tx, from.y + ty, from.slice + s, cw, ch, 1,
                                          tile, cw * 16, 0, part, inner) &&
                 Gfx_WriteTextureRectFloat(to.t, to.face, to.level, to.x + tx, to.y + ty, to.slice + s, cw, ch, 1, tile,
                                           cw * 16, 0, part, inner);
        }))
      return 0;
  return 1;
}

// Blends tile by tile: A8R8G8B8 destinations by the word rules, others
// through floats; the destination notified after each tile.
int Blend(const SIDE& to, const SIDE& from, uint32_t w, uint32_t h, uint32_t d, uint32_t op, float factor,
          uint32_t bytes, uint8_t* scratch) {
  if (Code(to.t) == kArgb) {
    // Two buffers of 4-byte pixels, so four rows take 16 bytes a column: 16384 bytes of scratch
    // make tiles of 512 x 4.
    const uint32_t half = (bytes / 2) & ~3u;
    uint32_t* source = reinterpret_cast<uint32_t*>(scratch);
    uint32_t* target = reinterpret_cast<uint32_t*>(scratch + half);
    for (uint32_t s = 0; s < d; ++s)
      if (!Tiles(w, h, half / 16, 4, [&](uint32_t tx, uint32_t ty, uint32_t cw, uint32_t ch) {
            const GFX_TEXTURE_RECT here{to.face, to.level, to.x + tx, to.y + ty, to.slice + s, cw, ch, 1};
            const GFX_TEXTURE_RECT there{from.face, from.level, from.x + tx, from.y + ty, from.slice + s, cw, ch, 1};
            // A source already in A8R8G8B8 or its twin is read as it is; other formats are
            // converted, so that Gfx_BlendArgbRow sees one layout on both sides.
            const int read = Code(from.t) == kArgb
                                 ? Gfx_ReadTextureRect(from.t, there, source, 0, cw * 4, 0)
                                 : Gfx_ReadTextureRectArgb(from.t, from.face, from.level, from.x + tx, from.y + ty,
                                                           from.slice + s, cw, ch, 1, source, cw * 4, 0, 0, nullptr);
            // The old destination pixels are needed as well, since the blend mixes into them.
            // Blending on copies means that, within a tile, no source pixel is read after it has
            // been overwritten.
            if (!read || !Gfx_ReadTextureRect(to.t, here, target, 0, cw * 4, 0)) return 0;
            for (uint32_t r = 0; r < ch; ++r) Gfx_BlendArgbRow(target + r * cw, source + r * cw, cw, op, factor);
            return Gfx_WriteTextureRectAndNotify(to.t, here, target, 0, cw * 4, 0);
          }))
        return 0;
    return 1;
  }
  // Three parts: source tile, destination tile and the converters' working space. 16384 bytes give
  // 5456 each, and so tiles of 85 x 4 pixels.
  const uint32_t third = (bytes / 3) & ~15u;
  float* source = reinterpret_cast<float*>(scratch);
  float* target = reinterpret_cast<float*>(scratch + third);
  uint8_t* inner = scratch + 2 * third;
  for (uint32_t s = 0; s < d; ++s)
    if (!Tiles(w, h, third / 64, 4, [&](uint32_t tx, uint32_t ty, uint32_t cw, uint32_t ch) {
          if (!Gfx_ReadTextureRectFloat(from.t, from.face, from.level, from.x + tx, from.y + ty, from.slice + s, cw, ch, 1,
                                        source, cw * 16, 0, third, inner) ||
              !Gfx_ReadTextureRectFloat(to.t, to.face, to.level, to.x + tx, to.y + ty, to.slice + s, cw, ch, 1, target,
                                        cw * 16, 0, third, inner))
            return 0;
          // Rows are stepped in floats, four to a pixel. The mask keeps the index within the table
          // of four whatever the operation's value.
          for (uint32_t r = 0; r < ch; ++r)
            GFX_FLOAT_BLEND_ROUTINES[op & 3](target + r * cw * 4, source + r * cw * 4, cw, factor);
          if (!Gfx_WriteTextureRectFloat(to.t, to.face, to.level, to.x + tx, to.y + ty, to.slice + s, cw, ch, 1, target,
                                         cw * 16, 0, third, inner))
            return 0;
          Gfx_NotifyTextureDataChanged(to.t);
          return 1;
        }))
      return 0;
  return 1;
}

}  // namespace texture_copy_local

// Moves the colour towards the source by source alpha times factor: source 1, destination 0, alpha
// 0.5 and factor 1 give 0.5. Destination alpha is left alone, and nothing is clamped.
void Gfx_BlendFloatRowAlpha(float* d, const float* s, uint32_t pixels, float factor) {
  auto one = [&](uint32_t i) {
    const float keep = 1.0f - s[4 * i + 3] * factor;
    for (uint32_t c = 0; c < 3; ++c) d[4 * i + c] = s[4 * i + c] + (d[4 * i + c] - s[4 * i + c]) * keep;
  };
  uint32_t i = 0;
  for (; i + 4 <= pixels; i += 4) one(i), one(i + 1), one(i + 2), one(i + 3);
  for (; i < pixels; ++i) one(i);
}

// Alpha is added along with the colour, and sums may pass 1. The blocks of 16 floats are four
// pixels at once, with the same arithmetic as the tail loop.
void Gfx_AddFloatRowScaled(float* d, const float* s, uint32_t pixels, float factor) {
  uint32_t i = 0;
  for (; i + 4 <= pixels; i += 4)
    for (uint32_t k = 0; k < 16; ++k) d[4 * i + k] += s[4 * i + k] * factor;
  for (; i < pixels; ++i)
    for (uint32_t c = 0; c < 4; ++c) d[4 * i + c] += s[4 * i + c] * factor;
}

// Replaces the whole pixel, alpha included, where source alpha reaches the factor; equal passes.
// Other pixels keep their old value.
void Gfx_BlendFloatRowAlphaTest(float* d, const float* s, uint32_t pixels, float factor) {
  auto one = [&](uint32_t i) {
    if (s[4 * i + 3] >= factor) std::memcpy(d + 4 * i, s + 4 * i, 16);
  };
  uint32_t i = 0;
  for (; i + 4 <= pixels; i += 4) one(i), one(i + 1), one(i + 2), one(i + 3);
  for (; i < pixels; ++i) one(i);
}

// The order must match the operation numbers that Gfx_BlendArgbRow tests: 0 and 1 are the alpha
// blend, 2 the scaled add, 3 the alpha test.
const GFX_FLOAT_BLEND_ROUTINE GFX_FLOAT_BLEND_ROUTINES[4] = {Gfx_BlendFloatRowAlpha, Gfx_BlendFloatRowAlpha,
                                                             Gfx_AddFloatRowScaled, Gfx_BlendFloatRowAlphaTest};

void Gfx_BlendArgbRow(uint32_t* d, const uint32_t* s, uint32_t pixels, uint32_t op, float factor) {
  if (op <= 1) {
    const float x = factor < 0 ? 0.0f : factor > 1 ? 1.0f : factor;
    const int32_t k = static_cast<int32_t>(std::lround(x * 256.0f));
    for (uint32_t i = 0; i < pixels; ++i) {
      // 65280 is 256 x 255, so w runs from -65280 (source has no weight) to 0 (source taken
      // exactly). With factor 1, alpha 128, source 200 and destination 100, w is -32512, the
      // shifted product is -50 and the result is 150.
      const int32_t w = k * static_cast<int32_t>(s[i] >> 24) - 65280;
      uint32_t out = d[i] & 0xff000000u;
      for (uint32_t shift = 0; shift < 24; shift += 8) {
        const int32_t sc = static_cast<int32_t>(s[i] >> shift & 0xFF), dc = static_cast<int32_t>(d[i] >> shift & 0xFF);
        const int32_t v = sc + ((sc - dc) * w >> 16);  // floor: the shift of a negative rounds down
        out |= static_cast<uint32_t>(v & 0xFF) << shift;
      }
      d[i] = out;
    }
  } else if (op == 2) {
    // The factor in 1/256 steps, kept as a signed 16-bit value. A half is 128, so a source byte of
    // 200 adds 100. At -1, a source byte of 10 gives 246, which after the wrap takes 10 off the
    // destination.
    const int32_t h = static_cast<int16_t>(std::lround(factor * 256.0f));
    for (uint32_t i = 0; i < pixels; ++i) {
      uint32_t out = 0;
      for (uint32_t shift = 0; shift < 32; shift += 8) {
        const uint32_t add = (static_cast<uint32_t>(h * static_cast<int32_t>(s[i] >> shift & 0xFF)) & 0xFFFF) >> 8;
        out |= (((d[i] >> shift) + add) & 0xFFu) << shift;  // the sum wraps, never clamped
      }
      d[i] = out;
    }
  } else {
    // Rounded to the nearest byte value, halves upward: a factor of 0.5 lets alpha 128 through but
    // not 127. The pixel is then replaced whole.
    const uint32_t threshold = static_cast<uint32_t>(std::lround(factor * 255.0f));
    for (uint32_t i = 0; i < pixels; ++i)
      if (s[i] >> 24 >= threshold) d[i] = s[i];
  }
}

int32_t Gfx_CopyTextureRect(GFX_TEXTURE* destination, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                            uint32_t slice, GFX_TEXTURE* source, uint32_t source_face, uint32_t source_level,
                            uint32_t source_x, uint32_t source_y, uint32_t source_slice, uint32_t width,
                            uint32_t height, uint32_t depth, uint32_t operation, float factor, uint32_t scratch_bytes,
                            void* scratch) {
  namespace L = texture_copy_local;
  if (!destination || !source) return 0;
  // Tested before the bounds, so an empty rectangle succeeds wherever it is placed.
  if (!width || !height || !depth) return 1;
  const L::SIDE to{destination, face, level, x, y, slice}, from{source, source_face, source_level, source_x, source_y, source_slice};
  if (!L::Inside(destination, face, level, x, y, slice, width, height, depth) ||
      !L::Inside(source, source_face, source_level, source_x, source_y, source_slice, width, height, depth))
    return 0;
  // Aligned to 16 because the float routes use it as an array of float pixels. A caller's own
  // scratch is used as it comes, so it must be aligned for floats and really hold scratch_bytes.
  alignas(16) uint8_t stack[L::kStackScratch];
  uint8_t* buffer = static_cast<uint8_t*>(scratch);
  if (!buffer) {
    buffer = stack;
    // Without a caller's buffer, a smaller nonzero scratch_bytes still limits the tile size; 0 or
    // too much means the whole stack buffer.
    if (!scratch_bytes || scratch_bytes > L::kStackScratch) scratch_bytes = L::kStackScratch;
  }
  // The order of these tests matters. Any nonzero operation blends, even between equal formats.
  // Equal formats then go raw, so indexed to indexed copies the indices and leaves both palettes
  // alone. The last two routes write 32-bit words and rely on the destination being A8R8G8B8 by
  // then.
  if (operation) return L::Blend(to, from, width, height, depth, operation, factor, scratch_bytes, buffer);
  if (L::Code(destination) == L::Code(source)) return L::RawCopy(to, from, width, height, depth);
  if (L::Code(destination) != L::kArgb) return L::FloatCopy(to, from, width, height, depth, scratch_bytes, buffer);
  if (source->format == L::kP8) return L::PaletteCopy(to, from, width, height, depth);
  return L::ArgbCopy(to, from, width, height, depth, scratch_bytes, buffer);
}

int32_t Gfx_CopyTextureRectAndNotify(GFX_TEXTURE* destination, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                                     uint32_t slice, GFX_TEXTURE* source, uint32_t source_face,
                                     uint32_t source_level, uint32_t source_x, uint32_t source_y,
                                     uint32_t source_slice, uint32_t width, uint32_t height, uint32_t depth,
                                     uint32_t operation, float factor, uint32_t scratch_bytes, void* scratch) {
  Gfx_NotifyTextureDataChanged(destination);
  return Gfx_CopyTextureRect(destination, face, level, x, y, slice, source, source_face, source_level, source_x,
                             source_y, source_slice, width, height, depth, operation, factor, scratch_bytes, scratch);
}

// Fills levels first_level to last_level of the chosen faces, each from the level above it. The
// first is made from level first_level - 1 of `source`, or of the texture itself when `source` is
// null.
int32_t Gfx_GenerateMipLevels(GFX_TEXTURE* t, GFX_TEXTURE* source, void* scratch, uint32_t scratch_bytes,
                              int32_t gamma, uint32_t first_face, uint32_t last_face, uint32_t first_level,
                              uint32_t last_level) {
  namespace L = texture_copy_local;
  if (!t) return 1;
  if (!source) source = t;
  // Level 0 has nothing above it to be made from, so the range starts at 1 at the lowest.
  if (first_level < 1) first_level = 1;
  const uint32_t levels = Gfx_GetTextureLevelCount(t), faces = L::Faces(t);
  // Having nothing to do counts as success. Ends past the last face or level are allowed here, as
  // the loops stop at the real counts.
  if (first_level >= levels || last_level < first_level || first_face >= faces || last_face < first_face) return 1;
  if (Gfx_GetTexturePool(t) > 1) gamma = 0;
  const uint32_t base = first_level - 1;
  const uint32_t w = L::Extent(source->width, base), h = L::Extent(source->height, base);
  const uint32_t d = L::Extent(source->depth ? source->depth : 1u, base);
  // Room for the whole base level at 4 bytes a pixel, 262144 for 256 x 256. Later levels are
  // smaller and reuse it. The product is 64-bit because the allocation takes a 32-bit size.
  const uint64_t need = uint64_t{w} * h * d * 4;
  if (need > 0xFFFFFFFFu) return 0;
  uint8_t* work = static_cast<uint8_t*>(scratch);
  if (work && scratch_bytes < need) return 0;
  if (!work) work = static_cast<uint8_t*>(Util_AllocMemory(static_cast<uint32_t>(need), 4, L::kFileHash, 2055));
  if (!work) return 0;
  const GFX_DOWNSAMPLE_KERNELS* k = Gfx_GetDownsampleKernels();
  int32_t result = 1;
  for (uint32_t face = first_face; face <= last_face && face < faces && result; ++face) {
    // The base as A8R8G8B8: the source's own memory when it is, else read.
    const uint8_t* input = nullptr;
    if (L::Code(source) == L::kArgb && Gfx_GetLevelData(source, face, base)) {
      input = Gfx_GetLevelData(source, face, base);
    } else {
      if (!Gfx_ReadTextureRectArgb(source, face, base, 0, 0, 0, w, h, d, work, w * 4, w * h * 4, 0, nullptr)) {
        result = 0;
        break;
      }
      input = work;
    }
    // With a separate source, the base is first written into this texture too, so level
    // first_level - 1 is overwritten as well.
    if (source != t && !Gfx_WriteTextureRectArgb(t, face, base, 0, 0, 0, w, h, d, input, w * 4, w * h * 4, 0, nullptr)) {
      result = 0;
      break;
    }
    uint32_t pw = w, ph = h, pd = d;
    uint32_t level = first_level;
    // A8R8G8B8 2-D levels reduced as a cascade: each new row of a level
    // makes the row below it as soon as its pair is there, while both are
    // still in the cache.
    const GFX_BOX_KERNEL box = gamma ? k->box_srgb : k->box;
    if (L::Code(t) == L::kArgb && pd == 1) {
      struct ROWS {
        uint8_t* data;
        uint32_t w, h;
      } chain[17];
      chain[0] = ROWS{const_cast<uint8_t*>(input), pw, ph};
      uint32_t n = 0;
      // Gathers the levels the cascade can make. It ends where a side of the level above is under
      // 2, since the box needs a 2 x 2 square, and leaves such levels to the loop further down.
      // The limit of 16 keeps the index inside chain[17].
      for (uint32_t l = first_level; l <= last_level && l < levels && n < 16; ++l) {
        const ROWS& above = chain[n];
        uint8_t* data = Gfx_GetLevelData(t, face, l);
        if (above.w < 2 || above.h < 2 || !data || L::Extent(t->depth ? t->depth : 1u, l) != 1) break;
        chain[++n] = ROWS{data, L::Extent(t->width, l), L::Extent(t->height, l)};
      }
      // With a single level there is no row below to feed, so the plain loop makes it.
      if (n >= 2) {
        for (uint32_t y = 0; y < chain[1].h; ++y) {
          uint32_t row = y;
          box(chain[1].data + uint64_t{y} * chain[1].w * 4, static_cast<int32_t>(chain[1].w), 1, 0,
              chain[0].data + uint64_t{2 * y} * chain[0].w * 4, static_cast<int32_t>(chain[0].w * 4));
          // An odd row completes a pair. After row 3 of the first level, row 1 of the second is
          // made from rows 2 and 3; that is odd too, so row 0 of the third follows from rows 0 and
          // 1. Row 0 is even and stops the climb.
          for (uint32_t i = 2; i <= n && (row & 1); ++i) {
            row >>= 1;
            if (row >= chain[i].h) break;
            box(chain[i].data + uint64_t{row} * chain[i].w * 4, static_cast<int32_t>(chain[i].w), 1, 0,
                chain[i - 1].data + uint64_t{2 * row} * chain[i - 1].w * 4, static_cast<int32_t>(chain[i - 1].w * 4));
          }
        }
        // The plain loop carries on from the last level made here. A 16 x 4 base gives 8 x 2 and 4
        // x 1 in the cascade, and 2 x 1 and 1 x 1 are left for the loop.
        input = chain[n].data;
        pw = chain[n].w, ph = chain[n].h;
        level += n;
      }
    }
    for (; level <= last_level && level < levels; ++level) {
      const uint32_t nw = L::Extent(t->width, level), nh = L::Extent(t->height, level);
      const uint32_t nd = L::Extent(t->depth ? t->depth : 1u, level);
      // An A8R8G8B8 level takes the reduction in place of the scratch's
      // copy (its rows are the scratch's rows).
      uint8_t* direct = L::Code(t) == L::kArgb ? Gfx_GetLevelData(t, face, level) : nullptr;
      // For other formats the scratch is the output, and once it is also the input each level is
      // reduced over the one it comes from. The kernels must therefore work in place.
      uint8_t* output = direct ? direct : work;
      if (pd > 1) L::ReduceVolume(output, nw, nh, nd, input, pw, ph, pd, gamma);
      // A single slice from the single slice above.
      for (uint32_t s = 0; s < nd && pd == 1; ++s) {
        const uint8_t* from = input + uint64_t{s} * pw * ph * 4;
        uint8_t* to = output + uint64_t{s} * nw * nh * 4;
        // A level one texel high or wide has no 2 x 2 squares, so neighbours are averaged in pairs
        // along its length. One kernel serves both directions, because the texels of a one-wide
        // level also lie 4 bytes apart.
        if (ph == 1 && nh == 1)
          (gamma ? k->column_srgb : k->column)(to, static_cast<int32_t>(nw), 4, from, 4);
        else if (pw == 1 && nw == 1)
          (gamma ? k->column_srgb : k->column)(to, static_cast<int32_t>(nh), 4, from, 4);
        else
          (gamma ? k->box_srgb : k->box)(to, static_cast<int32_t>(nw), static_cast<int32_t>(nh),
                                         static_cast<int32_t>(nw * 4), from, static_cast<int32_t>(pw * 4));
      }
      if (!direct && !Gfx_WriteTextureRectArgb(t, face, level, 0, 0, 0, nw, nh, nd, work, nw * 4, nw * nh * 4, 0, nullptr)) {
        result = 0;
        break;
      }
      input = output;
      pw = nw, ph = nh, pd = nd;
    }
  }
  // Failures above break out and do not return, so that memory allocated here is freed on every
  // path. A caller's scratch is left to the caller.
  if (!scratch) Main_GetMainHeap()->Free(work, L::kFileHash, 2055);
  if (result) Gfx_NotifyTextureDataChanged(t);
  return result;
}

// Bytes for `count` equal textures laid one after another, each start rounded up to the alignment.
// The last is not padded: three of 100 bytes at alignment 16 take 100 + 2 x 112 = 324.
int32_t Gfx_ComputeTextureSetSize(int32_t count, uint32_t usage, uint32_t format, uint32_t width, uint32_t height,
                                  uint32_t depth, uint32_t faces, uint32_t levels, uint32_t* size, uint32_t* alignment,
                                  const GFX_TEXTURE_OPTIONS* options) {
  if (count < 1) return 0;
  uint32_t one = 0, align = 16;
  if (!Gfx_ComputeTextureSize(format, width, height, depth, faces, levels, &one, &align, usage, options)) return 0;
  // An alignment of 0 means the textures follow each other without gaps, and avoids a division by
  // zero.
  const uint64_t step = align ? (uint64_t{one} + align - 1) / align * align : one;
  const uint64_t total = one + uint64_t(count - 1) * step;
  // The total is kept in 64 bits so that one too large for the 32-bit answer is refused and not
  // cut short. On refusal neither output is written, and either pointer may be null.
  if (total > 0xFFFFFFFFu) return 0;
  if (size) *size = static_cast<uint32_t>(total);
  if (alignment) *alignment = align;
  return 1;
}
