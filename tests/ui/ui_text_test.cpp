// The UI text object and the game's text object: tables, case and icon
// commands, clipping, the game's colour and size commands, the default
// font, the sample string and token segments.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/resource/texture.h"
#include "render/scene/materials/default_shader.h"
#include "tests/engine/font_test_fixture.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/ui_text.h"

namespace ui_text_test {

// A font of codes 32..127, each 8 wide, line height 16, cell height 12.
FONT_DESCRIPTION AsciiFont() {
  FONT_DESCRIPTION d;
  for (char16_t c = 32; c < 128; ++c) d.glyphs.push_back(FONT_WRITER_GLYPH{c, 8.0f, {0, 0}, {0, 0}});
  d.line_height = 16.0f;
  d.ascent = 12.0f;
  d.box_metric[0] = -4.0f;  // descent
  d.box_metric[1] = 12.0f;  // glyph cell
  return d;
}

struct BOUND_FONT {
  font_test::WINDOW_FONT bytes{AsciiFont()};
  BOUND_FONT() { EXPECT_EQ(Util_BindFontData(bytes.font(), nullptr, bytes.data, bytes.size), 1); }
  KZFONT_DATA* font() { return bytes.font(); }
};

// Window memory for tables and texture records.
template <typename T>
struct WINDOW_ARRAY {
  T* p;
  uint32_t n;
  explicit WINDOW_ARRAY(uint32_t count) : n(count) {
    p = static_cast<T*>(Window_AllocPages(sizeof(T) * count + 64, 1));
    std::memset(p, 0, sizeof(T) * count);
  }
  ~WINDOW_ARRAY() { Window_FreePages(p, sizeof(T) * n + 64); }
  T& operator[](uint32_t i) { return p[i]; }
};

KZUITEXT_ICON_ENTRY Icon(uint32_t key, GFX_TEXTURE* texture) {
  KZUITEXT_ICON_ENTRY e{};
  e.key = key;
  e.size = 1.0f;
  e.rect[2] = e.rect[3] = 1.0f;
  e.texture = texture;
  return e;
}

TEST(UiText, CaseCommandsSaveOneLevel) {
  KZUITEXT t;
  EXPECT_EQ(t.HandleCommand(KZUITEXT_CMD_UPPER_CASE, 1, 1, 0), 1);
  EXPECT_EQ(t.CaseMode(), 1);
  EXPECT_EQ(t.HandleCommand(KZUITEXT_CMD_LOWER_CASE, 1, 1, 0), 1);
  EXPECT_EQ(t.CaseMode(), 2);
  EXPECT_EQ(t.HandleCommand(KZUITEXT_CMD_RESTORE_CASE, 1, 1, 0), 1);
  EXPECT_EQ(t.CaseMode(), 1) << "the bits saved by the second command";
  EXPECT_EQ(t.HandleCommand(KZUITEXT_CMD_RESTORE_CASE, 1, 1, 0), 1);
  EXPECT_EQ(t.CaseMode(), 1) << "only one level is saved";
  EXPECT_EQ(t.HandleCommand("NOT_A_COMMAND"_kzhash, 1, 1, 0), 0);
  EXPECT_EQ(KZUITEXT_CMD_UPPER_CASE, "UPPER_CASE"_kzhash);
  EXPECT_EQ(KZUITEXT_CMD_MIXED_CASE, "MIXED_CASE"_kzhash);
  EXPECT_EQ(KZUITEXT_CMD_RESTORE_CASE, "RESTORE_CASE"_kzhash);
}

TEST(UiText, IconsAdvanceThePenAndDrawOnlyWhenDrawnAndInsideTheClip) {
  BOUND_FONT f;
  WINDOW_ARRAY<GFX_TEXTURE> texture(1);
  texture[0].width = texture[0].height = 16;
  WINDOW_ARRAY<KZUITEXT_ICON_ENTRY> icons(1);
  icons[0] = Icon(0x1234u, &texture[0]);
  KZUITEXT t;
  t.SetIconTable(1, icons.p, 0);
  ASSERT_EQ(t.FindIcon(0x1234u), &icons[0]);
  EXPECT_EQ(icons[0].texture.get(), nullptr) << "no such texture resource";
  icons[0].texture = &texture[0];
  t.font = f.font();
  t.colour = 0x80102030u;
  UiText_ClearIconQuads();
  const KZUITEXT_ICON_QUAD* quads = nullptr;

  // Measuring: the pen moves by the icon's width (cell height 12 x scale 1).
  t.measure_only = 1;
  EXPECT_EQ(t.HandleCommand(0x1234u, 1, 1.0f, 0.0f), 1);
  EXPECT_FLOAT_EQ(t.pen[0], 12.0f);
  EXPECT_EQ(UiText_GetIconQuads(&quads), 0);
  t.measure_only = 0;
  EXPECT_EQ(t.HandleCommand(0x1234u, 0, 1.0f, 0.0f), 1);  // a measuring pass
  EXPECT_EQ(UiText_GetIconQuads(&quads), 0);

  // Drawn: white with the text's alpha, the rectangle inset a quarter texel.
  t.pen[0] = 0.0f;
  EXPECT_EQ(t.HandleCommand(0x1234u, 1, 1.0f, 0.0f), 1);
  ASSERT_EQ(UiText_GetIconQuads(&quads), 1);
  EXPECT_EQ(quads[0].colour, 0x80FFFFFFu);
  EXPECT_FLOAT_EQ(quads[0].x1 - quads[0].x0, 12.0f);
  EXPECT_FLOAT_EQ(quads[0].u0, 0.25f / 16.0f);
  EXPECT_FLOAT_EQ(quads[0].u1, 1.0f - 0.25f / 16.0f);

  // A clip that misses it: no quad, the advance stays; a clip that halves
  // it halves its texture rectangle too.
  const float away[4] = {100, 100, 10, 10};
  t.SetClipRect(away);
  t.pen[0] = 0.0f;
  EXPECT_EQ(t.HandleCommand(0x1234u, 1, 1.0f, 0.0f), 1);
  EXPECT_FLOAT_EQ(t.pen[0], 12.0f);
  EXPECT_EQ(UiText_GetIconQuads(&quads), 1);
  const float half[4] = {0, 0, 6, 100};
  t.SetClipRect(half);
  t.pen[0] = 0.0f;
  t.HandleCommand(0x1234u, 1, 1.0f, 0.0f);
  ASSERT_EQ(UiText_GetIconQuads(&quads), 2);
  EXPECT_FLOAT_EQ(quads[1].x1, 6.0f);
  EXPECT_NEAR(quads[1].u1, 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(t.pen[0], 12.0f);

  // Without a texture nothing is drawn, but the pen still moves.
  icons[0].texture = nullptr;
  t.SetClipRect(nullptr);
  t.pen[0] = 0.0f;
  t.HandleCommand(0x1234u, 1, 1.0f, 0.0f);
  EXPECT_EQ(UiText_GetIconQuads(&quads), 2);
  EXPECT_FLOAT_EQ(t.pen[0], 12.0f);

  // Where an earlier test made the default shaders, the drawn icon left its
  // texture bound: the binding lets go of it before the texture goes, so a
  // later draw never reads it.
  GFX_MATERIAL_DESC release{};
  release.flags = GFX_DESC_ALL_PASSES | 15u << 1;
  release.colour0 = 0xFFFFFFFFu;
  release.alpha_function = 8;
  release.blend_operation = 1;
  release.source_blend = 5;
  release.destination_blend = 6;
  Gfx_SelectDefaultShader(&release, 0);
}

TEST(UiText, FontTablesAreSortedOnRequestAndCheckedAgainstTheirResource) {
  WINDOW_ARRAY<KZUITEXT_FONT_ENTRY> e(3);
  e[0].key = 30;
  e[1].key = 20;
  e[2].key = 10;
  KZUITEXT t;
  t.SetFontTable(3, e.p, 1.0f, 0);
  EXPECT_EQ(t.FindFont(10), nullptr) << "an unsorted table without the flag misses";
  t.SetFontTable(3, e.p, 1.0f, 1);
  ASSERT_NE(t.FindFont(10), nullptr);
  EXPECT_EQ(t.FindFont(10)->key, 10u);
  EXPECT_EQ(t.FindFont(30)->key, 30u);
  EXPECT_EQ(t.FindFont(10)->font.get(), nullptr) << "no font resource: no font, metrics 0";
  EXPECT_EQ(t.SelectFont(), 0);

  // The resource form: a count, 12 bytes, the entries.
  struct CASE {
    uint32_t count;
    uint32_t keys[2];
    uint64_t size;
    bool ok;
  };
  const CASE cases[] = {
      {2, {1, 2}, 16 + 128, true},  {2, {2, 1}, 16 + 128, false}, {2, {1, 1}, 16 + 128, false},
      {3, {1, 2}, 16 + 128, false}, {0, {0, 0}, 16, true},        {1, {1, 0}, 12, false},
  };
  for (const CASE& c : cases) {
    std::vector<uint32_t> words(40, 0);
    words[0] = c.count;
    words[4] = c.keys[0];
    words[20] = c.keys[1];
    uint32_t n = 99;
    const bool ok = UiText_CheckFontTable(words.data(), c.size, &n) != nullptr;
    EXPECT_EQ(ok, c.ok) << c.count << " entries in " << c.size << " bytes";
    EXPECT_EQ(n, ok ? c.count : 0u);
  }
  std::vector<uint32_t> icon_words(1 + 12 * 2, 0);
  icon_words[0] = 2;
  icon_words[1] = 5;
  icon_words[13] = 4;
  EXPECT_EQ(UiText_CheckIconTable(icon_words.data(), icon_words.size() * 4, nullptr), nullptr) << "unsorted";
  icon_words[13] = 6;
  EXPECT_NE(UiText_CheckIconTable(icon_words.data(), icon_words.size() * 4, nullptr), nullptr);
}

TEST(UiText, AFontEntryTakesItsFontsMetricsAtItsSize) {
  BOUND_FONT f;
  WINDOW_ARRAY<KZUITEXT_FONT_ENTRY> e(1);
  e[0].key = GAMETEXT_DEFAULT_FONT;
  e[0].size = 2.0f;
  UiText_FillFontEntry(&e[0], f.font(), 1.0f);
  EXPECT_FLOAT_EQ(e[0].metrics[0], 32.0f);  // line advance
  EXPECT_FLOAT_EQ(e[0].metrics[1], 24.0f);
  EXPECT_FLOAT_EQ(e[0].metrics[2], 8.0f);
  EXPECT_FLOAT_EQ(e[0].metrics[3], 24.0f);  // glyph cell
  EXPECT_FLOAT_EQ(e[0].reciprocal[0], 1.0f / 16.0f);
  EXPECT_FLOAT_EQ(e[0].baseline_ratio, 0.75f);
  GAMETEXT t;
  t.SetFontTable(0, nullptr, 1.0f, 0);
  t.fonts = e.p;
  t.font_count = 1;
  t.font_key = "UNKNOWN"_kzhash;
  EXPECT_EQ(t.SelectFont(), 1);
  EXPECT_EQ(t.font_key, GAMETEXT_DEFAULT_FONT) << "an unknown font falls back to the default";
  EXPECT_EQ(t.font, f.font());
  EXPECT_FLOAT_EQ(f.font()->scale, 2.0f);
}

TEST(GameText, ColourCommandsChangeRgbOnlyWhileDrawing) {
  GAMETEXT t;
  t.colour = 0x80FFFFFFu;
  EXPECT_EQ(t.HandleCommand(0x6CC61D05u, 0, 1.0f, 0.0f), 1);  // red, measured
  EXPECT_EQ(t.colour, 0x80FFFFFFu);
  EXPECT_EQ(t.HandleCommand(0x6CC61D05u, 1, 1.0f, 0.0f), 1);
  EXPECT_EQ(t.colour, 0x80FF0000u) << "half-transparent stays half-transparent";
  EXPECT_EQ(t.HandleCommand(0x27CE2C91u, 1, 1.0f, 0.0f), 1);  // green
  EXPECT_EQ(t.HandleCommand(0x8CE06FF9u, 1, 1.0f, 0.0f), 1);  // palette 0
  EXPECT_EQ(t.colour, 0x80095FADu);
  EXPECT_EQ(t.HandleCommand(GAMETEXT_CMD_RESTORE, 1, 1.0f, 0.0f), 1);
  EXPECT_EQ(t.colour, 0x8000FF00u) << "the colour before the last one";
  EXPECT_EQ(t.HandleCommand("NOPE"_kzhash, 1, 1.0f, 0.0f), 0);
}

TEST(GameText, PulseFollowsTheFrameNumberAndIgnoresTheTextsAlpha) {
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  ASSERT_NE(buffer, nullptr);
  const uint32_t kept = buffer->frame_number;
  GAMETEXT t;
  t.colour = 0x40FF0000u;
  const uint32_t frames[] = {0, 16, 32, 48};
  const uint32_t alpha[] = {0, 128, 0, 128};
  for (int i = 0; i < 4; ++i) {
    buffer->frame_number = frames[i];
    EXPECT_EQ(t.HandleCommand(GAMETEXT_CMD_PULSE, 1, 1.0f, 0.0f), 1);
    EXPECT_EQ(t.colour, alpha[i] << 24 | 0x00FFFFFFu) << "frame " << frames[i];
  }
  buffer->frame_number = 5;
  t.colour = 0x11000000u;
  t.HandleCommand(GAMETEXT_CMD_CYCLE, 1, 1.0f, 0.0f);
  EXPECT_EQ(t.colour, 0x11280A02u);
  buffer->frame_number = kept;
}

TEST(GameText, AnUnknownCommandIsLaidOutAsCharactersAndAKnownOneHasNoWidth) {
  BOUND_FONT f;
  GAMETEXT t;
  t.font = f.font();
  t.right = 1000.0f;
  t.MeasureString(u"A|NOPE|B");
  EXPECT_FLOAT_EQ(t.pen[0], 8.0f * 8);
  t.MeasureString(u"A|RED|B");
  EXPECT_FLOAT_EQ(t.pen[0], 8.0f * 2);
}

TEST(GameText, TokenSegmentsAreHashedAsWrittenAndTheCursorMovesPastTheirEnd) {
  const char16_t* text = u"Sheet:Column}rest";
  const char16_t* c = text;
  EXPECT_EQ(GameText_ReadTokenSegmentHash(&c), Util_HashWideString(u"Sheet", KZHASH_NO_LIMIT));
  EXPECT_EQ(c, text + 6);
  EXPECT_EQ(GameText_ReadTokenSegmentHash(&c), Util_HashWideString(u"Column", KZHASH_NO_LIMIT));
  EXPECT_EQ(GameText_ReadTokenSegmentHash(&c), Util_HashWideString(u"rest", KZHASH_NO_LIMIT));
  EXPECT_EQ(*c, 0);
  EXPECT_EQ(GameText_ReadTokenSegmentHash(&c), 0u);
  const char16_t* empty = u":x";
  EXPECT_EQ(GameText_ReadTokenSegmentHash(&empty), 0u);
  EXPECT_EQ(*empty, u'x');
  EXPECT_EQ(GameText_MergeColourRgb(0x12345678u, 0xFFABCDEFu), 0x12ABCDEFu);
}

TEST(UiText, TheSampleStringAnswersOnlyWhereNoTableHoldsTheId) {
  const uint32_t id = "NO_SUCH_TEXT"_kzhash | 1u;
  EXPECT_EQ(Util_GetLocalize().FindString(id), nullptr);
  UI_SAMPLE_STRING_TABLE::Set(id, u"Sample");
  ASSERT_NE(Util_GetLocalize().FindString(id), nullptr);
  EXPECT_EQ(std::u16string(Util_GetLocalize().FindString(id)), u"Sample");
  UI_SAMPLE_STRING_TABLE::Clear();
  EXPECT_EQ(Util_GetLocalize().FindString(id), nullptr);
  EXPECT_EQ(UI_SAMPLE_STRING_TABLE::IsSet(), 0);
}

}  // namespace ui_text_test
