// Util_BindFontData on hostile font bytes, then the text layout over a
// hostile text with the bound font. Input: a flags byte (bit 0 wrap, bits
// 1-2 justification, bit 3 shadow, bit 4 '|' commands, bit 5 skip a line,
// bits 6-7 smallest scale), the style byte, box width and height in steps
// of 4, a 16-bit text length in characters, the text, then the font bytes
// with the record at their start. The bytes end where ASan poisoning
// begins, so a read past them is caught; a refused record must be left as
// it was.
#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/font/font.h"
#include "engine/font/font_services.h"
#include "engine/font/text.h"
#include "engine/memory/window.h"

namespace {

uint32_t Capability() { return 768; }
uint32_t FindTexture(void*, uint32_t hash) { return hash | 1; }
void Sample(uint32_t) {}
int TextureSize(uint32_t, uint32_t* width, uint32_t* height) {
  *width = 64;
  *height = 32;
  return 1;
}
void SetParameter(uint32_t, uint32_t, const float*) {}
int ViewProjection(float out[4][4], float viewport[2]) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out[i][j] = i == j ? 1.0f : 0.0f;
  viewport[0] = 640.0f;
  viewport[1] = 480.0f;
  return 1;
}
uint64_t quads = 0;
void Draw(const KZTEXT_GLYPH_QUAD*) { ++quads; }
const KZTEXT_RENDER_SERVICES kServices = {&Capability, &FindTexture, &FindTexture, &Sample,
                                          &TextureSize, &SetParameter, &ViewProjection, &Draw};

class FUZZ_TEXT : public KZTEXT {
 public:
  int32_t RunInlineCommand(uint32_t hash, int32_t, float scale, float) override {
    if (hash & 1) return 0;
    pen[0] += static_cast<float>(hash & 0xF) * scale;
    return 1;
  }
};

constexpr uint64_t kBlock = 4 * KZWINDOW_GRANULE;
constexpr size_t kMaxText = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  const uint8_t flags = data[0], style = data[1];
  const float width = static_cast<float>(data[2]) * 4.0f, height = static_cast<float>(data[3]) * 4.0f;
  size_t length = size_t{data[4]} | size_t{data[5]} << 8;
  data += 6;
  size -= 6;
  if (length > kMaxText) length = kMaxText;
  if (length > size / 2) length = size / 2;
  char16_t text[kMaxText + 1];
  std::memcpy(text, data, length * 2);
  text[length] = 0;
  data += length * 2;
  size -= length * 2;
  if (size > kBlock - 8) return 0;

  static uint8_t* block = static_cast<uint8_t*>(Window_AllocPages(kBlock, 1));
  static uint8_t before[kBlock];
  if (!block) return 0;
  Util_SetTextRenderServices(&kServices);
  // The record stays 4-aligned; the poisoned tail starts where the bytes end.
  uint8_t* font_bytes = block + ((kBlock - size) & ~uint64_t{7});
  ASAN_UNPOISON_MEMORY_REGION(block, kBlock);
  std::memcpy(font_bytes, data, size);
  ASAN_POISON_MEMORY_REGION(font_bytes + size, block + kBlock - (font_bytes + size));
  std::memcpy(before, font_bytes, size);

  KZFONT_DATA* font = reinterpret_cast<KZFONT_DATA*>(font_bytes);
  if (size < sizeof(KZFONT_DATA) || !Util_BindFontData(font, nullptr, font_bytes, size)) {
    if (std::memcmp(before, font_bytes, size) != 0) abort();
    return 0;
  }
  Util_BindFontTextures(font, nullptr);

  FUZZ_TEXT t;
  t.font = font;
  t.right = width;
  t.bottom = height;
  t.wrap = flags & 1;
  t.justification = (flags >> 1) & 3;
  t.shadow = (flags >> 3) & 1;
  t.delimiter = flags & 0x10 ? u'|' : 0;
  t.skip_lines = (flags >> 5) & 1;
  const float smallest[4] = {0.0f, 0.5f, 1.0f, 0.25f};
  t.smallest_scale = smallest[flags >> 6];
  t.style = style;
  t.PrintString(text);
  t.MeasureString(text);
  if (t.measure_only) abort();
  return 0;
}
