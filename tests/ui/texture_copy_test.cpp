// Texel copies and mip rebuilds on headless textures over test memory.
#include <gtest/gtest.h>

#include <vector>

#include "render/device/headless_device.h"
#include "ui/scene/texture_export.h"
#include "ui/text/textures/texture_copy.h"

namespace texture_copy_test {

// The texture is created without memory first, because its byte size is known only once format,
// size and levels are set; the buffer is then sized from it and attached. `memory` must not be
// resized afterwards, since the texture was given `memory.data()`.
struct TEXTURE {
  TEXTURE(uint32_t format, uint32_t width, uint32_t height, uint32_t levels, uint8_t fill) {
    EXPECT_EQ(Gfx_CreateTexture(&texture, format, width, height, 1, 1, levels, nullptr, 1, 0, nullptr, 0), 1);
    memory.assign(Gfx_GetTextureByteSize(&texture), fill);
    Gfx_AttachTextureMemory(&texture, memory.data());
  }
  GFX_TEXTURE texture;
  std::vector<uint8_t> memory;
};

TEST(TextureCopy, RectanglesAreClippedToSourceAndTarget) {
  TEXTURE source(GFX_FORMAT_A8L8, 8, 4, 1, 0);
  // A8L8 takes two bytes a texel, so only even bytes are set. The 32 indices run from 0 to 31 and
  // cannot be confused with the target's 0xEE fill.
  for (size_t i = 0; i < source.memory.size(); i += 2) source.memory[i] = static_cast<uint8_t>(i / 2);  // texel index
  struct CASE {
    int32_t x, y, sx, sy, w, h;
  };
  const CASE cases[] = {
      {2, 1, 0, 0, 3, 2},     // inside
      {-2, -1, 0, 0, 4, 3},   // off the target's top left
      {6, 2, 5, 1, 9, 9},     // past both right and bottom edges
      {0, 0, -3, 0, 5, 1},    // before the source
      {0, 0, 100, 100, 4, 4},  // wholly outside the source
  };
  for (const CASE& c : cases) {
    TEXTURE target(GFX_FORMAT_A8L8, 8, 4, 1, 0xEE);
    // The return value is the number of levels handled, not of texels: it is 1 even for the
    // rectangle that lies wholly outside the source.
    EXPECT_EQ(GameText_CopyTextureRect(&target.texture, c.x, c.y, &source.texture, c.sx, c.sy, c.w, c.h, 1), 1);
    for (int32_t ty = 0; ty < 4; ++ty)
      for (int32_t tx = 0; tx < 8; ++tx) {
        // Maps a target texel back to its source texel, so clipping one side has to shift the
        // other. With {-2, -1, 0, 0, 4, 3}, target (0, 0) reads source (2, 1), index 10.
        const int32_t sx = tx - c.x + c.sx, sy = ty - c.y + c.sy;
        const bool copied = tx >= c.x && tx < c.x + c.w && ty >= c.y && ty < c.y + c.h && sx >= 0 && sx < 8 &&
                            sy >= 0 && sy < 4;
        EXPECT_EQ(target.memory[(ty * 8 + tx) * 2], copied ? sy * 8 + sx : 0xEE) << tx << "," << ty;
      }
  }
  TEXTURE other(GFX_FORMAT_A8R8G8B8, 8, 4, 1, 0xEE);
  EXPECT_EQ(GameText_CopyTextureRect(&other.texture, 0, 0, &source.texture, 0, 0, 4, 4, 1), 0) << "texel sizes differ";
  EXPECT_EQ(other.memory, std::vector<uint8_t>(other.memory.size(), 0xEE));
}

TEST(TextureCopy, LowerLevelsCopyAtHalfSizeAndMipsAverage) {
  TEXTURE source(GFX_FORMAT_A8L8, 8, 8, 4, 0x20);
  TEXTURE target(GFX_FORMAT_A8L8, 16, 16, 5, 0x00);
  ASSERT_EQ(target.memory.size(), (256u + 64 + 16 + 4 + 1) * 2);
  // Nine levels are asked for, the source has 4 and the target 5, so 4 are copied.
  EXPECT_EQ(GameText_CopyTextureRect(&target.texture, 4, 4, &source.texture, 0, 0, 8, 8, 9), 4)
      << "as many levels as both have";
  const uint8_t* level1 = target.memory.data() + Gfx_GetTextureLevelOffset(&target.texture, 1);
  // At level 1 the rectangle at (4, 4) of size 8 becomes (2, 2) of size 4, covering columns 2 to
  // 5. Column 6 is just past it and keeps its zero.
  EXPECT_EQ(level1[(2 * 8 + 2) * 2], 0x20);
  EXPECT_EQ(level1[(2 * 8 + 6) * 2], 0x00);

  TEXTURE mips(GFX_FORMAT_A8L8, 4, 2, 3, 0);
  const uint8_t top[] = {10, 1, 20, 2, 30, 3, 40, 4, 50, 5, 60, 6, 70, 7, 81, 8};
  std::copy(std::begin(top), std::end(top), mips.memory.begin());
  Gfx_GenerateMipmaps(&mips.texture);
  const uint8_t* m1 = mips.memory.data() + 16;
  // 10, 20, 50 and 60 average to 35; 1, 2, 5 and 6 give 3.5, stored as 4.
  EXPECT_EQ(std::vector<uint8_t>(m1, m1 + 4), (std::vector<uint8_t>{35, 4, 55, 6}));  // averaged as floats
  EXPECT_EQ(mips.memory[20], 45) << "a 1 x 1 level from a 2 x 1 one";
  // A 4 x 2 chain is 4 x 2, 2 x 1, 1 x 1, so the fourth level is dropped.
  Gfx_CreateTexture(&mips.texture, GFX_FORMAT_A8L8, 4, 2, 1, 1, 4, nullptr, 1, 0, nullptr, 0);
  EXPECT_EQ(Gfx_GetTextureLevelCount(&mips.texture), 3u) << "no more levels than the chain";
}

}  // namespace texture_copy_test
