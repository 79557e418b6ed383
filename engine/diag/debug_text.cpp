/*
 * Draws debug strings in two steps joined by a text record. The drawing side works out a placement
 * matrix, sets the scene parameters and writes a header and the characters into renderer memory;
 * the replay side walks that record and lays out a quad per visible character, with texture
 * coordinates into the atlas. The atlas image is expanded from a glyph table built at compile
 * time. One static state holds the renderer, the texture and its user count, so the renderer has
 * to be registered before the first Util_AcquireDebugFont for a texture to be made.
 */
#include "engine/diag/debug_text.h"

#include <cstring>

namespace debug_text_local {

// 5 x 7 glyphs of codes 32 to 127, one byte per row, bit 4 leftmost. Each
// is drawn at columns 1..5 of its 8 x 16 cell with every row doubled.
constexpr uint8_t kGlyphs[DEBUGFONT_GLYPH_COUNT][7] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // ' '
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04},  // !
    {0x0A, 0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00},  // "
    {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A},  // #
    {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04},  // $
    {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03},  // %
    {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D},  // &
    {0x0C, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00},  // '
    {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02},  // (
    {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08},  // )
    {0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00},  // *
    {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00},  // +
    {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08},  // ,
    {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00},  // -
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C},  // .
    {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00},  // /
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00},  // :
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08},  // ;
    {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02},  // <
    {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00},  // =
    {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08},  // >
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04},  // ?
    {0x0E, 0x11, 0x01, 0x0D, 0x15, 0x15, 0x0E},  // @
    {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11},  // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},  // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},  // C
    {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C},  // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},  // F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F},  // G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},  // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},  // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},  // L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11},  // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},  // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},  // P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D},  // Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},  // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},  // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},  // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A},  // W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},  // X
    {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04},  // Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},  // Z
    {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E},  // [
    {0x00, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00},  // backslash
    {0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E},  // ]
    {0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00},  // ^
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F},  // _
    {0x08, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00},  // `
    {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F},  // a
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x1E},  // b
    {0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E},  // c
    {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F},  // d
    {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E},  // e
    {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08},  // f
    {0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E},  // g
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11},  // h
    {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E},  // i
    {0x02, 0x00, 0x06, 0x02, 0x02, 0x12, 0x0C},  // j
    {0x10, 0x10, 0x12, 0x14, 0x18, 0x14, 0x12},  // k
    {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // l
    {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11},  // m
    {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11},  // n
    {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E},  // o
    {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10},  // p
    {0x00, 0x00, 0x0D, 0x13, 0x0F, 0x01, 0x01},  // q
    {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10},  // r
    {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E},  // s
    {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06},  // t
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x0D},  // u
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04},  // v
    {0x00, 0x00, 0x11, 0x11, 0x15, 0x15, 0x0A},  // w
    {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11},  // x
    {0x00, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E},  // y
    {0x00, 0x00, 0x1F, 0x02, 0x04, 0x08, 0x1F},  // z
    {0x02, 0x04, 0x04, 0x08, 0x04, 0x04, 0x02},  // {
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // |
    {0x08, 0x04, 0x04, 0x02, 0x04, 0x04, 0x08},  // }
    {0x00, 0x00, 0x08, 0x15, 0x02, 0x00, 0x00},  // ~
    {0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F},  // 127: a solid block
};

constexpr uint32_t kGlyphsPerRow = DEBUGFONT_TEXTURE_SIZE / DEBUGFONT_GLYPH_WIDTH;  // 16
constexpr uint32_t kGlyphAreaRows = DEBUGFONT_GLYPH_COUNT / kGlyphsPerRow * DEBUGFONT_GLYPH_HEIGHT;  // 96
constexpr uint32_t kBytesPerRow = DEBUGFONT_TEXTURE_SIZE / 8;  // 16
// Ties the header's literal size to the layout computed here: 96 / 16 = 6 cell rows of 16 texels
// give 96 rows of 16 bytes, 1536 in all.
static_assert(kGlyphAreaRows * kBytesPerRow == DEBUGFONT_TABLE_BYTES, "glyph table size");

struct FONT_TABLE {
  uint8_t bytes[DEBUGFONT_TABLE_BYTES];
};

// Packs the glyphs into one bit per texel, 16 cells side by side. 'A' (65) is glyph 33, so it
// fills cell row 2, column 1, that is texel rows 32 to 47 and byte 1 of each.
constexpr FONT_TABLE MakeTable() {
  FONT_TABLE t{};
  for (uint32_t texel_row = 0; texel_row < kGlyphAreaRows; ++texel_row) {
    const uint32_t cell_row = texel_row / DEBUGFONT_GLYPH_HEIGHT;
    const uint32_t y = texel_row % DEBUGFONT_GLYPH_HEIGHT;
    for (uint32_t column = 0; column < kGlyphsPerRow; ++column) {
      const uint32_t g = cell_row * kGlyphsPerRow + column;
      uint8_t bits = 0;
      // Halving y - 1 draws glyph rows 0 to 6 twice over cell rows 1 to 14 and leaves rows 0 and
      // 15 blank. The shift moves bit 4 to bit 6, one column in from the left: the top row of 'A',
      // 0x0E, becomes 0x38.
      if (y >= 1 && y <= 14) bits = static_cast<uint8_t>(kGlyphs[g][(y - 1) / 2] << 2);
      // Bottom texel row first.
      t.bytes[(kGlyphAreaRows - 1 - texel_row) * kBytesPerRow + column] = bits;
    }
  }
  return t;
}

constexpr FONT_TABLE kTable = MakeTable();

struct FONT_STATE {
  KZDEBUGTEXT_RENDERER* renderer = nullptr;
  int32_t users = 0;
  void* texture = nullptr;
};

// Built on the first call, so a renderer can be registered from another file's static constructor
// whatever the initialisation order.
FONT_STATE& State() {
  static FONT_STATE state;
  return state;
}

// With row vectors the product applies a first and b second. out must not be a or b, because their
// elements are still read while it is filled.
void Multiply(const float a[4][4], const float b[4][4], float out[4][4]) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += a[i][k] * b[k][j];
      out[i][j] = s;
    }
}

void Identity(float m[4][4]) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] = i == j ? 1.0f : 0.0f;
}

constexpr uint32_t kMaxCharacters = 0xFFFF;  // the record counts in 16 bits

// Shared by the narrow and wide entry points. Without text or a renderer it returns before
// touching the scene; when RecordText returns null, the scene parameters have been set but nothing
// is submitted.
template <typename CHAR>
void DrawText(const CHAR* text, uint32_t value, float x, float y, float z, uint32_t colour,
              const float* matrix, void* scene_object, uint32_t flags, uint32_t second_colour) {
  KZDEBUGTEXT_RENDERER* renderer = State().renderer;
  if (!text || !renderer) return;
  // Cuts the text at 65535 characters, then drops trailing line feeds so that they add no empty
  // lines: "ab\n\n" leaves n = 2. A text of line feeds only draws nothing.
  uint32_t n = 0;
  while (text[n] && n < kMaxCharacters) ++n;
  while (n > 0 && text[n - 1] == CHAR('\n')) --n;
  if (n == 0) return;

  float given[4][4];
  if (matrix) std::memcpy(given, matrix, sizeof(given));
  float placement[4][4];
  if (flags & DEBUGTEXT_FACE_CAMERA) {
    float axes[4][4];
    if (!renderer->GetViewAxes(axes)) Identity(axes);
    for (int j = 0; j < 4; ++j) axes[1][j] = -axes[1][j];  // the view's up comes negated
    // The camera axes come first in the product, so the text is turned to the view and the
    // caller's matrix then acts on the result.
    if (matrix)
      Multiply(axes, given, placement);
    else
      std::memcpy(placement, axes, sizeof(placement));
  } else if (matrix) {
    std::memcpy(placement, given, sizeof(placement));
  } else {
    Identity(placement);
  }
  const float p[3] = {x, y, z};
  // Moves the origin along the placement's own axes, so x, y and z are scaled and turned with it:
  // with axes of length 2, x = 10 shifts the text by 20.
  for (int j = 0; j < 3; ++j)
    placement[3][j] += p[0] * placement[0][j] + p[1] * placement[1][j] + p[2] * placement[2][j];
  // Done after the move, since negating the axis earlier would also reverse the direction of y in
  // the position.
  if (flags & DEBUGTEXT_FLIP_Y)
    for (int j = 0; j < 4; ++j) placement[1][j] = -placement[1][j];

  // The top byte is alpha. The flag is dropped before the record is written, because the replay
  // side reads only the record and would otherwise emit box quads for it.
  if ((colour >> 24) == 0) flags &= ~static_cast<uint32_t>(DEBUGTEXT_BOX);

  void* object = scene_object ? scene_object : renderer->GetDefaultSceneObject();
  renderer->SetSceneTexture(object, 0, State().texture);
  renderer->SetSceneSwitch(object, DEBUGTEXT_SWITCH, flags & DEBUGTEXT_SWITCH_ON);
  renderer->SetSceneParameter(object, DEBUGTEXT_PARAM_VALUE, value);
  renderer->SetSceneParameter(object, DEBUGTEXT_PARAM_COLOUR, colour);
  renderer->SetSceneParameter(object, DEBUGTEXT_PARAM_TINT,
                              (flags & DEBUGTEXT_SECOND_COLOUR) ? second_colour : colour);

  // The last character is not a line feed after the trimming, so lines is at most n and fits the
  // record's 16 bits. "ab\ncde" gives 2 lines and a longest of 3.
  uint32_t lines = 1, longest = 0, current = 0;
  for (uint32_t i = 0; i < n; ++i) {
    if (text[i] == CHAR('\n')) {
      ++lines;
      current = 0;
    } else if (++current > longest) {
      longest = current;
    }
  }

  const uint32_t bytes = sizeof(DEBUGTEXT_RECORD) + n + 1;
  uint8_t* memory = static_cast<uint8_t*>(renderer->RecordText(object, placement, bytes));
  if (!memory) return;
  DEBUGTEXT_RECORD header;
  header.count = static_cast<uint16_t>(n);
  header.longest = static_cast<uint16_t>(longest);
  header.lines = static_cast<uint16_t>(lines);
  header.flags = static_cast<uint16_t>(flags);
  std::memcpy(memory, &header, sizeof(header));
  uint8_t* chars = memory + sizeof(header);
  for (uint32_t i = 0; i < n; ++i) chars[i] = static_cast<uint8_t>(text[i] & 0xFF);
  chars[n] = 0;
  renderer->SubmitText(object, memory);
}

// Signed arithmetic matters here: code 0, used for the box, gives g = -32, u = 0 and v = -32,
// outside the area of the glyphs. 'A' gives g = 33, u = 8 and v = 32. Codes 128 to 159 fall on
// texel rows 96 to 127, which the image leaves transparent.
void SetQuad(DEBUGTEXT_QUAD& q, int32_t x, int32_t top, uint8_t code) {
  const int32_t g = static_cast<int32_t>(code) - 32;
  const int32_t u = static_cast<int32_t>(DEBUGFONT_GLYPH_WIDTH) * (g % static_cast<int32_t>(kGlyphsPerRow));
  const int32_t v = static_cast<int32_t>(DEBUGFONT_GLYPH_HEIGHT) * (g / static_cast<int32_t>(kGlyphsPerRow));
  const int32_t w = DEBUGFONT_GLYPH_WIDTH, h = DEBUGFONT_GLYPH_HEIGHT;
  auto vertex = [](int32_t vx, int32_t vy, int32_t vu, int32_t vv) {
    return DEBUGTEXT_VERTEX{static_cast<int16_t>(vx), static_cast<int16_t>(vy), static_cast<int16_t>(vu),
                            static_cast<int16_t>(vv)};
  };
  q.corner[0] = vertex(x, top, u, v);
  q.corner[1] = vertex(x + w, top, u + w, v);
  q.corner[2] = vertex(x + w, top + h, u + w, v + h);
  q.corner[3] = vertex(x, top + h, u, v + h);
}

}  // namespace debug_text_local

void Util_SetDebugTextRenderer(KZDEBUGTEXT_RENDERER* renderer) { debug_text_local::State().renderer = renderer; }

KZDEBUGTEXT_RENDERER* Util_GetDebugTextRenderer() { return debug_text_local::State().renderer; }

const uint8_t* Util_GetDebugFontTable() { return debug_text_local::kTable.bytes; }

// pixels must hold 128 x 128 values. Only the alpha differs between set and clear texels, so
// filtering between them fades the edge without darkening it.
void Util_BuildDebugFontImage(uint32_t* pixels) {
  using debug_text_local::kBytesPerRow;
  using debug_text_local::kGlyphAreaRows;
  const uint8_t* table = debug_text_local::kTable.bytes;
  for (uint32_t row = 0; row < DEBUGFONT_TEXTURE_SIZE; ++row) {
    for (uint32_t x = 0; x < DEBUGFONT_TEXTURE_SIZE; ++x) {
      bool set = false;
      // The table is stored bottom row first and the index turns it upright again; rows 96 to 127
      // stay transparent. The top bit is leftmost, so texel x = 10 is bit 5 of byte 1.
      if (row < kGlyphAreaRows)
        set = (table[(kGlyphAreaRows - 1 - row) * kBytesPerRow + x / 8] >> (7 - x % 8)) & 1;
      pixels[row * DEBUGFONT_TEXTURE_SIZE + x] = set ? 0xFFFFFFFFu : 0x00FFFFFFu;
    }
  }
}

int Util_AcquireDebugFont(void* device_state) {
  debug_text_local::FONT_STATE& s = debug_text_local::State();
  // Only the step from 0 to 1 users creates the texture. If there is no renderer at that moment,
  // or it returns null, later calls just count until the users are back at 0.
  if (s.users++ == 0 && s.renderer) {
    static uint32_t image[DEBUGFONT_TEXTURE_SIZE * DEBUGFONT_TEXTURE_SIZE];
    Util_BuildDebugFontImage(image);
    s.texture = s.renderer->CreateFontTexture(device_state, DEBUGFONT_FORMAT, DEBUGFONT_TEXTURE_SIZE,
                                              DEBUGFONT_TEXTURE_SIZE, image, DEBUGFONT_TEXTURE_SIZE * 4);
  }
  return s.users;
}

int Util_ReleaseDebugFont() {
  debug_text_local::FONT_STATE& s = debug_text_local::State();
  // Keeps the count from going negative, which would make a later acquire miss its test for 0.
  if (s.users <= 0) return 0;
  if (--s.users == 0) {
    // The texture goes back through the renderer registered now, so the one that created it has to
    // stay registered until the last release.
    if (s.texture && s.renderer) s.renderer->ReleaseFontTexture(s.texture);
    s.texture = nullptr;
  }
  return s.users;
}

void* Util_GetDebugFontTexture() { return debug_text_local::State().texture; }

void Util_DrawDebugText(const char* text, uint32_t value, float x, float y, float z, uint32_t colour,
                        const float* matrix, void* scene_object, uint32_t flags, uint32_t second_colour) {
  debug_text_local::DrawText(text, value, x, y, z, colour, matrix, scene_object, flags, second_colour);
}

void Util_DrawDebugTextWide(const char16_t* text, uint32_t value, float x, float y, float z,
                            uint32_t colour, const float* matrix, void* scene_object, uint32_t flags,
                            uint32_t second_colour) {
  debug_text_local::DrawText(text, value, x, y, z, colour, matrix, scene_object, flags, second_colour);
}

// Line feeds get no quad and there are lines - 1 of them, which leaves count + 1 - lines.
// "ab\ncde" needs 6 + 1 - 2 = 5 quads, or 7 with a box on each line.
uint32_t Util_GetDebugTextQuadCount(const DEBUGTEXT_RECORD* record) {
  if (!record || record->count == 0) return 0;
  uint32_t quads = record->count + 1u - record->lines;
  if (record->flags & DEBUGTEXT_BOX) quads += record->lines;
  return quads;
}

// Lays out one line per pass, with y growing downwards by 16. For "ab\ncde" with the block centred
// in X and its lines centred, start_x is -12, so "ab" begins at -12 + 4 = -8 and "cde" at -12.
uint32_t Util_BuildDebugTextQuads(const DEBUGTEXT_RECORD* record, DEBUGTEXT_QUAD* quads, uint32_t capacity) {
  if (!record || !quads || record->count == 0) return 0;
  const uint8_t* chars = reinterpret_cast<const uint8_t*>(record + 1);
  const uint32_t n = record->count, flags = record->flags;
  const int32_t w = DEBUGFONT_GLYPH_WIDTH, h = DEBUGFONT_GLYPH_HEIGHT;
  const int32_t longest = record->longest;
  const bool box = (flags & DEBUGTEXT_BOX) != 0;
  int32_t start_x = (flags & DEBUGTEXT_CENTRE_X) ? -(w * longest) / 2 : 0;
  // Makes room for the box quad on the left, so the characters keep the position they have without
  // a box.
  if (box) start_x -= w;
  int32_t top = (flags & DEBUGTEXT_CENTRE_Y) ? -(h * static_cast<int32_t>(record->lines)) / 2
                : (flags & DEBUGTEXT_RAISE)  ? -12
                                             : 0;
  uint32_t written = 0;
  uint32_t i = 0;
  while (i <= n && written < capacity) {
    uint32_t end = i;
    while (end < n && chars[end] != '\n') ++end;
    const int32_t length = static_cast<int32_t>(end - i);
    int32_t x = start_x;
    if (flags & DEBUGTEXT_CENTRE_LINES)
      x += (w * (longest - length)) / 2;
    else if (flags & DEBUGTEXT_RIGHT_ALIGN)
      x += w * (longest - length);
    if (box && written < capacity) {
      debug_text_local::SetQuad(quads[written++], x, top, 0);
      x += w;
    }
    for (uint32_t c = i; c < end && written < capacity; ++c) {
      debug_text_local::SetQuad(quads[written++], x, top, chars[c]);
      x += w;
    }
    top += h;
    if (end >= n) break;
    i = end + 1;
  }
  return written;
}
