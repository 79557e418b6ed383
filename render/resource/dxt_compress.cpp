#include "render/resource/dxt_compress.h"

#include <squish.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/memory/main_heap.h"
#include "render/math/downsample.h"
#include "render/resource/pixel_convert.h"
#include "render/resource/pixel_format.h"
#include "render/resource/texture.h"

namespace dxt_compress_local {

constexpr uint32_t kFileHash = 0x3d9a61c4u;  // this file's allocation tag

constexpr uint32_t Code(const char (&c)[5]) {
  return uint32_t(uint8_t(c[0])) | uint32_t(uint8_t(c[1])) << 8 | uint32_t(uint8_t(c[2])) << 16 |
         uint32_t(uint8_t(c[3])) << 24;
}

struct Format {
  int flags;
  uint32_t block_bytes;
  uint32_t chunk_pixels;
};

// Flags, block size and chunk width of a DXT code; false for any other.
bool FormatOf(uint32_t code, Format* out) {
  const int fit = squish::kColourIterativeClusterFit;
  if (code == Code("DXT1")) *out = {squish::kDxt1 | fit, 8, GFX_DXT_CHUNK_PIXELS};
  else if (code == Code("DXT3")) *out = {squish::kDxt3 | fit, 16, GFX_DXT_CHUNK_PIXELS / 2};
  else if (code == Code("DXT5")) *out = {squish::kDxt5 | fit, 16, GFX_DXT_CHUNK_PIXELS / 2};
  else return false;
  return true;
}

uint32_t BytesPerPixel(int32_t layout) { return layout == GFX_DXT_SOURCE_BGRA ? 4 : layout == GFX_DXT_SOURCE_BGR ? 3 : 2; }

// One source pixel as RGBA.
void ToRgba(const uint8_t* p, int32_t layout, uint8_t* rgba) {
  if (layout == GFX_DXT_SOURCE_AR) {
    rgba[0] = p[1], rgba[1] = 0, rgba[2] = 0, rgba[3] = p[0];
    return;
  }
  rgba[0] = p[2], rgba[1] = p[1], rgba[2] = p[0];
  rgba[3] = layout == GFX_DXT_SOURCE_BGRA ? p[3] : 255;
}

uint32_t Extent(uint32_t size, uint32_t level) { return std::max(size >> level, 1u); }

uint32_t Log2(uint32_t v) {
  uint32_t n = 0;
  while (v > 1) v >>= 1, ++n;
  return n;
}

// The linear-light reductions: colour channels decoded from sRGB through
// the table, averaged and encoded back by the sRGB curve rounded to nearest;
// alpha averaged as stored with the plain forms' rounding. (The engine's
// sRGB kernels encode through a coarser table and round alpha to even.)
uint8_t EncodeSrgb(float l) {
  const float c = l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1.0f / 2.4f) - 0.055f;
  const float v = std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
  return static_cast<uint8_t>(v);
}

uint32_t LinearAverage(const uint8_t* const* p, int32_t n) {
  const float* linear = Gfx_SrgbToLinearTable();
  float c[3] = {0, 0, 0};  // blue, green, red
  int32_t alpha = 0;
  for (int32_t i = 0; i < n; ++i) {
    for (int k = 0; k < 3; ++k) c[k] += linear[p[i][k]];
    alpha += p[i][3];
  }
  const float w = n == 2 ? 0.5f : 0.25f;
  return uint32_t{EncodeSrgb(c[0] * w)} | uint32_t{EncodeSrgb(c[1] * w)} << 8 | uint32_t{EncodeSrgb(c[2] * w)} << 16 |
         static_cast<uint32_t>((alpha + n / 2) / n) << 24;
}

void LinearColumn(void* destination, int32_t count, int32_t step, const void* source, int32_t pitch) {
  uint8_t* d = static_cast<uint8_t*>(destination);
  const uint8_t* s = static_cast<const uint8_t*>(source);
  for (int32_t i = 0; i < count; ++i, d += step, s += 2 * pitch) {
    const uint8_t* p[2] = {s, s + pitch};
    const uint32_t v = LinearAverage(p, 2);
    std::memcpy(d, &v, 4);
  }
}

void LinearBox(void* destination, int32_t width, int32_t rows, int32_t destination_pitch, const void* source,
               int32_t source_pitch) {
  for (int32_t y = 0; y < rows; ++y) {
    uint8_t* d = static_cast<uint8_t*>(destination) + y * destination_pitch;
    const uint8_t* s = static_cast<const uint8_t*>(source) + 2 * y * source_pitch;
    for (int32_t x = 0; x < width; ++x, d += 4, s += 8) {
      const uint8_t* p[4] = {s, s + 4, s + source_pitch, s + source_pitch + 4};
      const uint32_t v = LinearAverage(p, 4);
      std::memcpy(d, &v, 4);
    }
  }
}

uint32_t FaceCount(const GFX_TEXTURE* t) { return Gfx_GetTextureKind(t) == GFX_TEXTURE_KIND_CUBE ? 6 : 1; }

}  // namespace dxt_compress_local

int32_t Arena_CompressDxtRegion(GFX_TEXTURE* texture, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                                uint32_t z, uint32_t width, uint32_t height, uint32_t depth, const void* pixels,
                                uint32_t row_pitch, uint32_t slice_pitch, int32_t layout) {
  namespace L = dxt_compress_local;
  L::Format format{};
  if (!texture || !pixels || !L::FormatOf(texture->format, &format)) return 0;
  if (layout < GFX_DXT_SOURCE_BGRA || layout > GFX_DXT_SOURCE_AR || x % 4 || y % 4) return 0;
  if (!width || !height || !depth) return 1;
  // The whole region must lie in the level, so that no chunk is written
  // before a later one is refused.
  const uint32_t across = Gfx_GetLevelWidthInBlocks(texture, level);
  const uint32_t rows = Gfx_GetLevelHeightInBlocks(texture, level);
  if (uint64_t{x} / 4 + (uint64_t{width} + 3) / 4 > across || uint64_t{y} / 4 + (uint64_t{height} + 3) / 4 > rows)
    return 0;
  const uint32_t bpp = L::BytesPerPixel(layout);
  const uint32_t chunk_width = std::min(width, format.chunk_pixels);
  alignas(16) uint8_t staging[GFX_DXT_STAGING_BYTES];
  const uint8_t* slice_source = static_cast<const uint8_t*>(pixels);
  for (uint32_t slice = 0; slice < depth; ++slice, slice_source += slice_pitch) {
    for (uint32_t band = 0; band < height; band += 4) {
      const uint32_t band_rows = std::min(4u, height - band);
      for (uint32_t chunk = 0; chunk < width; chunk += chunk_width) {
        const uint32_t chunk_pixels = std::min(chunk_width, width - chunk);
        uint8_t* out = staging;
        for (uint32_t column = chunk; column < chunk + chunk_pixels; column += 4, out += format.block_bytes) {
          const uint32_t columns = std::min(4u, width - column);
          uint8_t rgba[16 * 4] = {};
          int mask = 0;
          for (uint32_t r = 0; r < band_rows; ++r) {
            const uint8_t* row = slice_source + uint64_t{band + r} * row_pitch + uint64_t{column} * bpp;
            for (uint32_t c = 0; c < columns; ++c) {
              L::ToRgba(row + c * bpp, layout, &rgba[(4 * r + c) * 4]);
              mask |= 1 << (4 * r + c);
            }
          }
          squish::CompressMasked(rgba, mask, out, format.flags);
        }
        const uint32_t blocks = (chunk_pixels + 3) / 4;
        const GFX_TEXTURE_RECT rect{face, level, (x + chunk) / 4, (y + band) / 4, z + slice, blocks, 1, 1};
        if (!Gfx_WriteTextureRect(texture, rect, staging, 0, blocks * format.block_bytes, 0)) return 0;
      }
    }
  }
  return 1;
}

int32_t Arena_BuildDxtMipChain(GFX_TEXTURE* texture, GFX_TEXTURE* source, int32_t linear_filtering, int32_t layout) {
  namespace L = dxt_compress_local;
  L::Format format{};
  if (!texture || !source || !L::FormatOf(texture->format, &format) || !source->width || !texture->width) return 0;
  const uint32_t source_log = L::Log2(source->width), texture_log = L::Log2(texture->width);
  if (source_log < texture_log) return 0;
  const uint32_t offset = source_log - texture_log;
  const uint32_t source_levels = Gfx_GetTextureLevelCount(source);
  const uint32_t source_depth = std::max<uint32_t>(source->depth, 1u);
  const uint64_t bytes = uint64_t{std::max<uint32_t>(source->width, 4)} * std::max<uint32_t>(source->height, 4) *
                         source_depth * 4;
  // A buffer that cannot be had leaves the texture as it was.
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  uint8_t* work = bytes <= 0xFFFFFFFFu && heap
                      ? static_cast<uint8_t*>(heap->Alloc(static_cast<uint32_t>(bytes), 16, 0, L::kFileHash, __LINE__))
                      : nullptr;
  if (!work) return 0;
  // The plain kernels are the engine's scalar forms: its vector boxes
  // round twice and may differ by one.
  const GFX_COLUMN_KERNEL column = linear_filtering ? L::LinearColumn : Gfx_DownsampleColumnScalar;
  const GFX_BOX_KERNEL box = linear_filtering ? L::LinearBox : Gfx_DownsampleBoxScalar;
  const uint32_t levels = Gfx_GetTextureLevelCount(texture);
  int32_t result = 1;
  for (uint32_t face = 0; face < L::FaceCount(texture) && result; ++face) {
    uint32_t pw = 0, ph = 0, ppitch = 0;
    for (uint32_t level = 0; level < levels && result; ++level) {
      const uint32_t w = L::Extent(texture->width, level), h = L::Extent(texture->height, level);
      const uint32_t d = L::Extent(std::max<uint32_t>(texture->depth, 1u), level);
      const uint32_t pitch = std::max(w, 4u) * 4;
      const uint32_t slice_bytes = pitch * std::max(h, 4u);
      if (level + offset < source_levels) {
        if (w < 4 || h < 4) std::memset(work, 0, bytes);
        result = Gfx_ReadTextureRectArgb(source, face, level + offset, 0, 0, 0, w, h, d, work, pitch, slice_bytes, 0,
                                         nullptr);
      } else if (level == 0) {
        result = 0;  // a source without levels
      } else if (ph == 1 && h == 1) {
        column(work, static_cast<int32_t>(w), 4, work, 4);
      } else if (pw == 1 && w == 1) {
        column(work, static_cast<int32_t>(h), static_cast<int32_t>(pitch), work, static_cast<int32_t>(ppitch));
      } else {
        box(work, static_cast<int32_t>(w), static_cast<int32_t>(h), static_cast<int32_t>(pitch), work,
            static_cast<int32_t>(ppitch));
      }
      // The buffer holds 32-bit pixels whatever the caller's source holds.
      (void)layout;
      if (result)
        result = Arena_CompressDxtRegion(texture, face, level, 0, 0, 0, w, h, d, work, pitch, slice_bytes,
                                         GFX_DXT_SOURCE_BGRA);
      pw = w, ph = h, ppitch = pitch;
    }
  }
  heap->Free(work, L::kFileHash, __LINE__);
  if (result) Gfx_NotifyTextureDataChanged(texture);
  return result;
}
