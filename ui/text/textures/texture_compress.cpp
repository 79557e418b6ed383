/*
 * Converts a generated texture to DXT5 within its own memory. Every level is first read and
 * compressed into separate buffers; only then is the GPU object dropped, the record switched to
 * the new format and the blocks copied back. That order matters because the texels must be read
 * while the record still describes the old format.
 */
#include "ui/text/textures/texture_compress.h"

#include <cstring>
#include <vector>

#include "render/resource/gpu_resource.h"
#include "render/resource/pixel_convert.h"
#include "render/resource/texture.h"

#if KZ_HAVE_SQUISH
#include <squish.h>
#endif

int32_t GameText_CompressTexture(GFX_TEXTURE* t) {
#if KZ_HAVE_SQUISH
  constexpr uint32_t kA8R8G8B8 = 21;
  if (!t || t->format != kA8R8G8B8 || Gfx_GetTextureKind(t) != GFX_TEXTURE_KIND_PLAIN || !Gfx_GetTextureData(t) ||
      t->width % 4 || t->height % 4)
    return 0;
  const uint32_t levels = Gfx_GetTextureLevelCount(t);
  std::vector<std::vector<uint8_t>> blocks(levels);
  for (uint32_t level = 0; level < levels; ++level) {
    // Each side halves per level but stops at 1: a 16 x 4 texture has a 2 x 1 level 3, since 4 >>
    // 3 is 0.
    const uint32_t w = t->width >> level ? t->width >> level : 1, h = t->height >> level ? t->height >> level : 1;
    std::vector<uint8_t> rgba(size_t{w} * h * 4);
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) {
        const uint32_t argb = Gfx_GetTexel(t, x, y, 0, 0, level, 0);
        uint8_t* p = &rgba[(size_t{y} * w + x) * 4];
        // Squish takes bytes in R, G, B, A order, so the packed value is taken apart: 0x80FF2010
        // is stored as FF 20 10 80.
        p[0] = static_cast<uint8_t>(argb >> 16);
        p[1] = static_cast<uint8_t>(argb >> 8);
        p[2] = static_cast<uint8_t>(argb);
        p[3] = static_cast<uint8_t>(argb >> 24);
      }
    // DXT5 uses 16 bytes for each 4 x 4 block and partial blocks count whole, so 8 x 8 needs 64
    // bytes and 2 x 1 still needs 16.
    blocks[level].resize(static_cast<size_t>(squish::GetStorageRequirements(static_cast<int>(w), static_cast<int>(h),
                                                                             squish::kDxt5)));
    squish::CompressImage(rgba.data(), static_cast<int>(w), static_cast<int>(h), blocks[level].data(), squish::kDxt5);
  }
  // The device object is of the old format: dropped before the record
  // changes, made again at the next upload.
  Gfx_WaitForTexture(t);
  Gfx_DestroyGpuResource(&t->device);
  t->format = GAMETEXT_DXT5;
  t->layout = GFX_DATA_FORMAT{};
  t->layout.code = GAMETEXT_DXT5;
  // Level addresses are requested after the format change; a level without an address is skipped.
  for (uint32_t level = 0; level < levels; ++level)
    if (uint8_t* at = Gfx_GetLevelData(t, 0, level)) std::memcpy(at, blocks[level].data(), blocks[level].size());
  Gfx_InitGpuResource(&t->device, t, GFX_TEXTURE_KIND_PLAIN);
  return 1;
#else
  (void)t;
  return 0;
#endif
}
