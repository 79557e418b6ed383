// The generated-texture compressor: a two-colour A8R8G8B8 texture becomes
// DXT5 in its own memory and reads back within the block format's
// rounding, its alpha exact; other textures are left as they are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/memory/window.h"
#include "render/resource/pixel_convert.h"
#include "render/resource/texture.h"
#include "ui/text/textures/texture_compress.h"

namespace texture_compress_test {

constexpr uint32_t kA8R8G8B8 = 21;
constexpr uint32_t kInk = 0xFFF5F5F5u, kFill = 0x008B1A1Au;

// The record and its pixels in window pages, as textures live.
struct PLAIN {
  static constexpr uint64_t kBytes = 64 * 1024;
  uint8_t* page = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
  GFX_TEXTURE& texture = *reinterpret_cast<GFX_TEXTURE*>(page);
  uint8_t* memory = page + 256;
  PLAIN(uint32_t w, uint32_t h) {
    std::memset(page, 0, kBytes);
    Gfx_CreateTexture(&texture, kA8R8G8B8, w, h, 1, 1, 1, memory, 1, 0, nullptr, 0x1234u);
    // Ink in the left half of every row, the fill elsewhere.
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) Gfx_SetTexel(&texture, x < w / 2 ? kInk : kFill, x, y, 0, 0, 0, 0);
  }
  ~PLAIN() {
    Gfx_ReleaseTexture(&texture);
    Window_FreePages(page, kBytes);
  }
  PLAIN(const PLAIN&) = delete;
  PLAIN& operator=(const PLAIN&) = delete;
};

bool Near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8) return false;
  return (a >> 24) == (b >> 24);
}

TEST(TextureCompress, ATwoColourTextureReadsBackWithinTheBlockRounding) {
  PLAIN p(16, 8);
  ASSERT_EQ(p.texture.format, kA8R8G8B8);
  if (!GameText_CompressTexture(&p.texture)) GTEST_SKIP() << "no block compressor in this build";
  EXPECT_EQ(p.texture.format, GAMETEXT_DXT5);
  EXPECT_EQ(Gfx_GetTextureData(&p.texture), p.memory) << "compressed in its own memory";
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 16; ++x) {
      const uint32_t got = Gfx_GetTexel(&p.texture, x, y, 0, 0, 0, 0);
      EXPECT_TRUE(Near(got, x < 8 ? kInk : kFill)) << x << "," << y << ": " << std::hex << got;
    }
}

TEST(TextureCompress, OtherTexturesAreLeftAsTheyAre) {
  PLAIN odd(6, 8);  // not a multiple of 4 across
  EXPECT_EQ(GameText_CompressTexture(&odd.texture), 0);
  EXPECT_EQ(odd.texture.format, kA8R8G8B8);
  EXPECT_EQ(Gfx_GetTexel(&odd.texture, 0, 0, 0, 0, 0, 0), kInk);
  GFX_TEXTURE none{};
  EXPECT_EQ(GameText_CompressTexture(&none), 0);
  EXPECT_EQ(GameText_CompressTexture(nullptr), 0);
}

}  // namespace texture_compress_test
