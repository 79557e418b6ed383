/*
 * Copies a texel rectangle level by level between two textures' pixel memory. Each level scales
 * the rectangle, clips it against both textures and then copies it row by row. Texels are moved as
 * raw bytes, so the two textures must agree in bytes per texel, and nothing is converted.
 */
#include "ui/text/textures/texture_copy.h"

#include <algorithm>
#include <cstring>

#include "render/device/headless_device.h"

namespace texture_copy_local {

// The pointer from Gfx_GetTexturePalette serves as the base to which the level offset is added;
// null means the texture has no memory to copy.
uint8_t* LevelTexels(GFX_TEXTURE* texture, uint32_t level) {
  uint8_t* pixels = Gfx_GetTexturePalette(texture);
  return pixels ? pixels + Gfx_GetTextureLevelOffset(texture, level) : nullptr;
}

}  // namespace texture_copy_local

int32_t GameText_CopyTextureRect(GFX_TEXTURE* target, int32_t x, int32_t y, const GFX_TEXTURE* source,
                                 int32_t source_x, int32_t source_y, int32_t width, int32_t height,
                                 int32_t level_count) {
  namespace L = texture_copy_local;
  if (!target || !source || level_count <= 0) return 0;
  const uint32_t bpp = Gfx_GetTextureBytesPerTexel(target);
  if (bpp == 0 || bpp != Gfx_GetTextureBytesPerTexel(source)) return 0;
  GFX_TEXTURE* src = const_cast<GFX_TEXTURE*>(source);  // read only
  const int32_t levels = std::min<int32_t>({level_count, static_cast<int32_t>(Gfx_GetTextureLevelCount(target)),
                                            static_cast<int32_t>(Gfx_GetTextureLevelCount(source))});
  int32_t copied = 0;
  for (int32_t level = 0; level < levels; ++level) {
    uint8_t* to = L::LevelTexels(target, level);
    const uint8_t* from = L::LevelTexels(src, level);
    // Ends the whole copy, not just this level; the return value then counts the levels done
    // before it.
    if (!to || !from) break;
    const int64_t tw = Gfx_GetTextureLevelWidth(target, level), th = Gfx_GetTextureLevelHeight(target, level);
    const int64_t sw = Gfx_GetTextureLevelWidth(source, level), sh = Gfx_GetTextureLevelHeight(source, level);
    // Widened to 64 bits so that negating a position or adding a size can't overflow during
    // clipping.
    int64_t dx = int64_t{x} >> level, dy = int64_t{y} >> level;
    int64_t sx = int64_t{source_x} >> level, sy = int64_t{source_y} >> level;
    // A positive size never shrinks below one texel: width 3 at level 2 would be 0 and becomes 1.
    // A zero or negative size stays empty.
    int64_t w = std::max<int64_t>(int64_t{width} >> level, width > 0 ? 1 : 0);
    int64_t h = std::max<int64_t>(int64_t{height} >> level, height > 0 ? 1 : 0);
    // Clip against the source and the target on each side.
    const int64_t left = std::max<int64_t>({0, -dx, -sx});
    const int64_t top = std::max<int64_t>({0, -dy, -sy});
    // Both positions move by the same amount, which keeps source and target texels paired. With dx
    // -3, sx 0 and w 10, left is 3, giving dx 0, sx 3 and w 7.
    dx += left, sx += left, w -= left;
    dy += top, sy += top, h -= top;
    w = std::min({w, tw - dx, sw - sx});
    h = std::min({h, th - dy, sh - sy});
    // The row stride is the level width times the texel size, so rows are taken as packed without
    // padding. A rectangle clipped away copies nothing, yet its level still counts as copied.
    if (w > 0 && h > 0)
      for (int64_t row = 0; row < h; ++row)
        std::memcpy(to + ((dy + row) * tw + dx) * bpp, from + ((sy + row) * sw + sx) * bpp,
                    static_cast<size_t>(w * bpp));
    ++copied;
  }
  return copied;
}
