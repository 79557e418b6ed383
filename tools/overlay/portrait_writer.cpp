/*
 * Paints each portrait into a flat array of texels, hashes its name and hands the set to the
 * player content writer as one package. Number 0 goes through the same loop as the real players,
 * and both helpers turn it into the default portrait.
 */
#include "tools/overlay/portrait_writer.h"

#include <cstdio>

#include "engine/hash/name_hash.h"
#include "tools/players/player_content_writer.h"

namespace portrait_writer_local {
constexpr uint32_t kGround = 0xFF202830u;
constexpr uint32_t kColours[PORTRAIT_WRITER_PLAYERS + 1] = {0xFF808080u, 0xFFC04040u, 0xFF40A040u, 0xFF4060C0u,
                                                             0xFFC0A040u};
}  // namespace portrait_writer_local

std::vector<uint32_t> PortraitWriter_Picture(int32_t number) {
  const uint32_t n = PORTRAIT_WRITER_SIZE;
  // Slot 0 of the table is the fallback: a negative number, or one above PORTRAIT_WRITER_PLAYERS,
  // gets its grey instead of reading outside the table.
  const uint32_t colour = portrait_writer_local::kColours[number > 0 && number <= PORTRAIT_WRITER_PLAYERS ? number : 0];
  std::vector<uint32_t> texels(size_t{n} * n, portrait_writer_local::kGround);
  const float c = static_cast<float>(n) * 0.5f, r = static_cast<float>(n) * 0.22f;
  for (uint32_t y = 0; y < n; ++y)
    for (uint32_t x = 0; x < n; ++x) {
      // Distances are taken from texel centres, so the head is symmetric: at n = 32, columns 15
      // and 16 lie at dx -0.5 and 0.5.
      const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - 0.4f * n;
      const bool head = dx * dx + dy * dy <= r * r;
      // At n = 32 the shoulders fill columns 3 to 28 from row 24 down.
      const bool shoulders = y >= n * 3 / 4 && dx * dx <= (0.4f * n) * (0.4f * n);
      if (head || shoulders) texels[size_t{y} * n + x] = colour;
    }
  return texels;
}

uint32_t PortraitWriter_PictureHash(int32_t number) {
  if (number <= 0) return PORTRAIT_WRITER_DEFAULT_HASH;
  char name[16];
  std::snprintf(name, sizeof name, "%04d", number);
  return Util_HashString(name, KZHASH_NO_LIMIT);
}

int PortraitWriter_BuildPackage(std::vector<uint8_t>* out) {
  std::vector<PLAYER_CONTENT_ITEM> items;
  for (int32_t number = 0; number <= PORTRAIT_WRITER_PLAYERS; ++number)
    items.push_back(PlayerContentWriter_PixelTextureItem(PortraitWriter_PictureHash(number), PORTRAIT_WRITER_SIZE,
                                                         PORTRAIT_WRITER_SIZE, PortraitWriter_Picture(number)));
  return PlayerContentWriter_BuildPackage(items, out);
}
