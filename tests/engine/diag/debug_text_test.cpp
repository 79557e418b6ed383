#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/diag/debug_text.h"

namespace debug_text_test {

namespace {

// A text record as the recorder writes it.
std::vector<uint8_t> MakeRecord(const char* text, uint16_t longest, uint16_t lines, uint16_t flags) {
  DEBUGTEXT_RECORD header{static_cast<uint16_t>(std::strlen(text)), longest, lines, flags};
  std::vector<uint8_t> bytes(sizeof(header) + header.count + 1, 0);
  std::memcpy(bytes.data(), &header, sizeof(header));
  std::memcpy(bytes.data() + sizeof(header), text, header.count);
  return bytes;
}

bool PixelSet(const std::vector<uint32_t>& image, uint32_t x, uint32_t y) {
  return image[y * DEBUGFONT_TEXTURE_SIZE + x] == 0xFFFFFFFFu;
}

}  // namespace

TEST(DebugFont, TableAndImageAgree) {
  std::vector<uint32_t> image(DEBUGFONT_TEXTURE_SIZE * DEBUGFONT_TEXTURE_SIZE);
  Util_BuildDebugFontImage(image.data());
  const uint8_t* table = Util_GetDebugFontTable();
  for (uint32_t y = 0; y < DEBUGFONT_TEXTURE_SIZE; ++y) {
    for (uint32_t x = 0; x < DEBUGFONT_TEXTURE_SIZE; ++x) {
      const uint32_t pixel = image[y * DEBUGFONT_TEXTURE_SIZE + x];
      ASSERT_TRUE(pixel == 0xFFFFFFFFu || pixel == 0x00FFFFFFu);
      // The table lists texel rows bottom-up; rows below the glyphs are empty.
      bool bit = y < 96 && ((table[(95 - y) * 16 + x / 8] >> (7 - x % 8)) & 1);
      ASSERT_EQ(pixel == 0xFFFFFFFFu, bit) << x << "," << y;
    }
  }
  // '|' (glyph 92: column 12, row 5) is a vertical bar in its cell; ' ' is empty.
  for (uint32_t y = 81; y <= 94; ++y) EXPECT_TRUE(PixelSet(image, 12 * 8 + 3, y)) << y;
  EXPECT_FALSE(PixelSet(image, 12 * 8 + 3, 80));
  EXPECT_FALSE(PixelSet(image, 12 * 8 + 2, 85));
  for (uint32_t y = 0; y < 16; ++y)
    for (uint32_t x = 0; x < 8; ++x) EXPECT_FALSE(PixelSet(image, x, y));
  // Every printable glyph but the blank draws something.
  for (uint32_t g = 1; g < DEBUGFONT_GLYPH_COUNT; ++g) {
    bool any = false;
    for (uint32_t y = 0; y < 16; ++y)
      for (uint32_t x = 0; x < 8; ++x) any = any || PixelSet(image, g % 16 * 8 + x, g / 16 * 16 + y);
    EXPECT_TRUE(any) << "glyph " << g;
  }
}

TEST(DebugTextQuads, CellsOfCharacters) {
  struct CASE {
    uint8_t code;
    int16_t u, v;
  };
  // Codes outside 32..127 select cells outside the 96 glyphs.
  const CASE cases[] = {{'A', 8, 32}, {' ', 0, 0}, {127, 120, 80}, {128, 0, 96}, {31, -8, 0}, {200, 64, 160}};
  for (const CASE& c : cases) {
    char text[2] = {static_cast<char>(c.code), 0};
    std::vector<uint8_t> record = MakeRecord(text, 1, 1, 0);
    DEBUGTEXT_QUAD quad{};
    ASSERT_EQ(Util_BuildDebugTextQuads(reinterpret_cast<DEBUGTEXT_RECORD*>(record.data()), &quad, 1), 1u);
    EXPECT_EQ(quad.corner[0].u, c.u) << int(c.code);
    EXPECT_EQ(quad.corner[0].v, c.v) << int(c.code);
    EXPECT_EQ(quad.corner[2].u, c.u + 8) << int(c.code);
    EXPECT_EQ(quad.corner[2].v, c.v + 16) << int(c.code);
  }
}

TEST(DebugTextQuads, CountsAndCapacity) {
  std::vector<uint8_t> record = MakeRecord("A\n\nBC", 2, 3, DEBUGTEXT_BOX);
  const DEBUGTEXT_RECORD* r = reinterpret_cast<DEBUGTEXT_RECORD*>(record.data());
  // 3 characters and a box quad on each of the 3 lines, the empty one too.
  EXPECT_EQ(Util_GetDebugTextQuadCount(r), 6u);
  DEBUGTEXT_QUAD quads[6];
  ASSERT_EQ(Util_BuildDebugTextQuads(r, quads, 6), 6u);
  EXPECT_EQ(quads[2].corner[0].y, 16);  // the empty line's box
  EXPECT_EQ(quads[3].corner[0].y, 32);
  EXPECT_EQ(quads[5].corner[0].x, 8);   // C after the box and B
  EXPECT_EQ(Util_BuildDebugTextQuads(r, quads, 2), 2u);  // never past the capacity
}

}  // namespace debug_text_test
