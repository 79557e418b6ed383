// The block decoders on hostile bytes: a format choice byte, a block count
// byte, then the blocks; every format decodes a row into ARGB and floats,
// and the returned end must not pass the bytes given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "render/resource/format_convert.h"
#include "render/resource/pixel_convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const uint32_t kFormats[] = {
      Gfx_FourCC("DXT1"), Gfx_FourCC("DXT2"), Gfx_FourCC("DXT3"), Gfx_FourCC("DXT4"), Gfx_FourCC("DXT5"),
      Gfx_FourCC("DXN "), Gfx_FourCC("CTX1"), Gfx_FourCC("DX1A"), Gfx_FourCC("DX1L"), Gfx_FourCC("DX1N"),
      Gfx_FourCC("DX3A"), Gfx_FourCC("DX3L"), Gfx_FourCC("DX5A"), Gfx_FourCC("DX5L"), 21};
  if (size < 2) return 0;
  const uint32_t format = kFormats[data[0] % (sizeof kFormats / sizeof kFormats[0])];
  const int32_t step = Gfx_GetSourceBlockBytes(format);
  int32_t blocks = data[1] % 17;
  data += 2;
  size -= 2;
  if (static_cast<size_t>(blocks) * step > size) blocks = static_cast<int32_t>(size / step);
  const std::vector<uint8_t> source(data, data + static_cast<size_t>(blocks) * step);
  const int32_t across = 4 * blocks + 1;  // a row pitch wider than the blocks
  std::vector<uint32_t> argb(static_cast<size_t>(across) * 4 + 1);
  std::vector<float> floats(static_cast<size_t>(across) * 4 * 4 + 4);
  if (Gfx_DecodeBlocks(format, across * 4, source.data(), argb.data(), blocks) != source.data() + source.size())
    abort();
  if (Gfx_DecodeBlocksToFloat(blocks, floats.data(), format, source.data(), across * 16) !=
      source.data() + source.size())
    abort();
  for (float f : floats)
    if (!(f >= 0.0f && f <= 1.0f) && f != 0.0f) abort();
  return 0;
}
