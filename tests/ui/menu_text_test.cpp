// Text-draw requests, the text measures and drawing through the shared
// menu text, and the line breaker, over the front end's UI package (its
// default font: the built-in glyphs, one width for every character).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/ui/ui_writer.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/draw/text_draw.h"
#include "ui/menu/lists/list_draw.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/text_value.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/glyph_tables.h"

namespace menu_text_test {

constexpr uint32_t kContext = "MENU_TEXT_TEST"_kzhash;
constexpr uint32_t kFont = GAMETEXT_DEFAULT_FONT;

class MenuText : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetResourceRegistry();
    VelkoMenu_RegisterUiResourceHandlers();
    Gfx_RegisterTextureResourceHandler();
    Util_RegisterResourceHandler(Gfx_GetFontResourceHandler());
    std::vector<uint8_t> bytes;
    ASSERT_EQ(ui_writer::UiWriter_BuildFrontEnd(&bytes), 1);
    files.Add("VelkoFrontend.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context, kContext, "VelkoFrontend.iff", &heap, &work), 1);
    GameText_ResetGlyphTables();
    GameText_InitGlyphTables();
    glyph = VelkoMenu_MeasureFontString(kFont, u"A");
    ASSERT_GT(glyph, 0.0f);
  }
  void TearDown() override {
    GameText_ResetGlyphTables();
    GameText_GetMenuText()->SetFontTable(0, nullptr, 1.0f, 0);
    GameText_GetMenuText()->SetIconTable(0, nullptr, 0);
    context.Unload();
    test_support::ResetResourceRegistry();
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
  float glyph = 0.0f;
};

TEST_F(MenuText, ARequestTakesItsFontsHeightAndTheBaselineAnchorLowersYByTheAscent) {
  MENU_DRAW_TEXT r;
  VelkoMenu_InitDrawText(&r);
  EXPECT_EQ(r.option_a, 0xFFFFFFFFu);
  EXPECT_EQ(r.colour, 0xFF000000u);
  EXPECT_EQ(r.shadow_colour, 0xFF323232u);
  EXPECT_EQ(r.scale[0], 2.0f);
  EXPECT_EQ(r.shadow_offset[0], -2.0f);
  EXPECT_EQ(r.clip_left, -32768);
  EXPECT_EQ(r.clip_bottom, 32767);

  // No font: height 0 and no baseline shift.
  VelkoMenu_SetDrawTextAnchor(&r, MENU_TEXT_ANCHOR_BASELINE);
  VelkoMenu_SetDrawTextPosition(&r, 10.0f, 50.0f, 0.0f);
  EXPECT_EQ(r.line_height, 0.0f);
  EXPECT_EQ(VelkoMenu_GetDrawTextY(&r), 50.0f);

  VelkoMenu_SetDrawTextFont(&r, kFont);
  EXPECT_GT(r.line_height, 0.0f);
  EXPECT_EQ(r.line_height, VelkoMenu_FontHeight(kFont));
  const float ascent = VelkoMenu_FontAscent(kFont);
  ASSERT_GT(ascent, 0.0f);
  VelkoMenu_SetDrawTextPosition(&r, 10.0f, 50.0f, 0.0f);
  EXPECT_EQ(VelkoMenu_GetDrawTextY(&r), 50.0f - ascent);

  VelkoMenu_SetDrawTextFont(&r, 0x12345u);
  EXPECT_EQ(r.line_height, 0.0f) << "a font without an entry";
}

TEST_F(MenuText, TheClipClampsXToTheLeftEdgeBeforeTheRightOne) {
  struct CASE {
    float x, y;
    int16_t l, r, t, b;
    float want_x, want_y;
  };
  const CASE cases[] = {
      {50, 50, 0, 100, 0, 100, 50, 50},     // inside
      {-5, 200, 0, 100, 10, 100, 0, 100},   // left of it, below it
      {150, 5, 0, 100, 10, 100, 100, 10},   // right of it, above it
      {50, 50, 80, 60, 0, 100, 60, 50},     // left past right: moved to left, then to right
  };
  for (const CASE& c : cases) {
    MENU_DRAW_TEXT r;
    VelkoMenu_InitDrawText(&r);
    VelkoMenu_SetDrawTextPosition(&r, c.x, c.y, 0.0f);
    VelkoMenu_SetDrawTextClip(&r, c.l, c.r, c.t, c.b);
    EXPECT_EQ(r.x, c.want_x) << c.x << " in " << c.l << ".." << c.r;
    EXPECT_EQ(r.y, c.want_y) << c.y << " in " << c.t << ".." << c.b;
  }
}

TEST_F(MenuText, ARequestBecomesTheTextsBoxByItsAlignment) {
  struct CASE {
    int32_t alignment;
    float width;
    float left, right;
    int32_t justification;
  };
  const CASE cases[] = {
      {0, 100, 40, 140, KZTEXT_JUSTIFY_LEFT},
      {1, 0, 40, 8192, KZTEXT_JUSTIFY_LEFT},  // width 0: no right limit
      {2, 100, -60, 40, KZTEXT_JUSTIFY_RIGHT},
      {2, 0, -8192, 40, KZTEXT_JUSTIFY_RIGHT},
      {3, 100, -10, 90, KZTEXT_JUSTIFY_CENTRE},
      {3, 0, 40 - 8192, 40 + 8192, KZTEXT_JUSTIFY_CENTRE},
      {4, 100, -20, 300, KZTEXT_JUSTIFY_LEFT},  // the clip rectangle
      {5, 100, 40, 140, KZTEXT_JUSTIFY_RIGHT},
      {6, 100, 40, 140, KZTEXT_JUSTIFY_CENTRE},
      {9, 100, 40, 8192, KZTEXT_JUSTIFY_LEFT},
      {1, 40000, 40, 40 + 16383, KZTEXT_JUSTIFY_LEFT},  // clamped
  };
  for (const CASE& c : cases) {
    MENU_DRAW_TEXT r;
    VelkoMenu_InitDrawText(&r);
    VelkoMenu_SetDrawTextPosition(&r, 40.0f, 30.0f, 0.0f);
    r.clip_left = -20;
    r.clip_right = 300;
    r.clip_top = 30;
    r.clip_bottom = 400;
    VelkoMenu_SetDrawTextFont(&r, kFont);
    VelkoMenu_SetDrawTextAlignment(&r, c.alignment);
    GAMETEXT box;
    VelkoMenu_LayoutFromDrawText(&box, &r, c.width);
    EXPECT_EQ(box.left, c.left) << "mode " << c.alignment << " width " << c.width;
    EXPECT_EQ(box.right, c.right) << "mode " << c.alignment << " width " << c.width;
    EXPECT_EQ(box.justification, c.justification) << "mode " << c.alignment;
    EXPECT_EQ(box.top, 30.0f);
    EXPECT_EQ(box.delimiter, u'|');
    EXPECT_NE(box.font, nullptr);
  }
}

TEST_F(MenuText, MeasuresCountGlyphsNotCommandsAndLeaveTheRequestAsItWas) {
  EXPECT_EQ(VelkoMenu_MeasureFontString(kFont, u"ABCD"), 4.0f * glyph);
  EXPECT_EQ(VelkoMenu_MeasureFontString(kFont, u"AB|UPPER_CASE|CD"), 4.0f * glyph) << "a command adds no width";
  EXPECT_EQ(VelkoMenu_MeasureFontString(kFont, u""), 0.0f);

  MENU_DRAW_TEXT r;
  VelkoMenu_InitDrawText(&r);
  VelkoMenu_SetDrawTextFont(&r, kFont);
  VelkoMenu_SetDrawTextAlignment(&r, MENU_TEXT_ALIGN_RIGHT);
  VelkoMenu_SetDrawTextPosition(&r, 300.0f, 0.0f, 0.0f);
  VelkoMenu_SetDrawTextClip(&r, 0, 2000, 0, 480);
  r.wrap = 1;
  r.smallest_scale = 0.5f;
  EXPECT_EQ(VelkoMenu_MeasureRequestString(&r, u"ABC"), 3.0f * glyph);
  EXPECT_EQ(r.wrap, 1);
  EXPECT_EQ(r.smallest_scale, 0.5f);

  TEXT_VALUE v;
  TEXT_VALUE::SetText(&v, u"ABCDE", -1);
  EXPECT_EQ(VelkoMenu_MeasureDrawTextValue(&r, &v), 5.0f * glyph);
  TEXT_VALUE::Release(&v);
}

TEST_F(MenuText, DrawingPlacesTheTextByItsAlignmentAndPrintsAValueIntoAText) {
  MENU_DRAW_TEXT r;
  VelkoMenu_InitDrawText(&r);
  VelkoMenu_SetDrawTextFont(&r, kFont);
  VelkoMenu_SetDrawTextPosition(&r, 100.0f, 20.0f, 0.0f);
  GAMETEXT* shared = GameText_GetMenuText();

  VelkoMenu_DrawTextStringUnlimited(&r, u"ABCD");
  EXPECT_EQ(shared->pen[0], 100.0f + 4.0f * glyph) << "left of x";
  VelkoMenu_SetDrawTextAlignment(&r, MENU_TEXT_ALIGN_RIGHT);
  VelkoMenu_DrawTextString(&r, u"ABCD", 200.0f);
  EXPECT_EQ(shared->pen[0], 100.0f) << "ends at x";
  VelkoMenu_SetDrawTextAlignment(&r, MENU_TEXT_ALIGN_CENTRE);
  TEXT_VALUE v;
  TEXT_VALUE::SetText(&v, u"ABCD", -1);
  VelkoMenu_DrawTextValueUnlimited(&r, &v);
  EXPECT_EQ(shared->pen[0], 100.0f + 2.0f * glyph) << "centred on x without a width";

  GAMETEXT own;
  own.ResetStyle();
  own.right = 8191.0f;
  own.font_key = kFont;
  own.SelectFont();
  VelkoMenu_PrintTextValue(&own, &v);
  EXPECT_EQ(own.pen[0], 4.0f * glyph);
  TEXT_VALUE::Release(&v);
}

// ------------------------------------------------------------ line breaking

struct BROKEN {
  int32_t count;
  std::vector<std::u16string> lines;
};

class LineBreaks : public MenuText {
 protected:
  BROKEN Break(std::u16string text, float wrap_in_glyphs) {
    buffer = text;
    MENU_LINE_BREAKER b;
    EXPECT_EQ(VelkoMenu_InitLineBreaker(&b, buffer.data(), kFont, wrap_in_glyphs * glyph), 1);
    BROKEN out;
    out.count = VelkoMenu_BreakLines(&b);
    for (int32_t i = 0; i < out.count; ++i) {
      TEXT_VALUE line = VelkoMenu_GetLine(&b, i);
      char16_t rendered[256] = {};
      KZSTRINGBUFFER pipe(rendered, 256);
      TEXT_VALUE::Write(&line, &pipe);
      pipe.Terminate();
      out.lines.push_back(rendered);
      TEXT_VALUE::Release(&line);
    }
    TEXT_VALUE past = VelkoMenu_GetLine(&b, out.count);
    EXPECT_EQ(past.word, TEXT_VALUE_EMPTY) << "past the last line";
    VelkoMenu_FreeLineBreaker(&b);
    return out;
  }
  std::u16string buffer;
};

TEST_F(LineBreaks, LineEndsAndWrapping) {
  struct CASE {
    const char16_t* text;
    float wrap;
    std::vector<std::u16string> lines;
  };
  const CASE cases[] = {
      {u"one\r\ntwo", 100, {u"one", u"two"}},            // CR LF: one break
      {u"one\n\rtwo", 100, {u"one", u"two"}},            // LF CR: one break
      {u"one\n\ntwo", 100, {u"one", u"", u"two"}},       // two line feeds: an empty line
      {u"one\rtwo\nthree", 100, {u"one", u"two", u"three"}},
      {u"aaa bbb ccc", 9, {u"aaa bbb ", u"ccc"}},        // the word that reaches the width moves down
      {u"aaa bbb ccc", 8, {u"aaa bbb", u" ccc"}},        // so does a run of blanks
      {u"aaa bbb", 7, {u"aaa ", u"bbb"}},                // reaching the width exactly breaks
      {u"aaaaaaaaaa b", 4, {u"aaaaaaaaaa", u" b"}},      // a word alone stays whole
      {u"aaa\u2060 bbb ccc", 8, {u"aaa\u2060 bbb", u" ccc"}},  // a word joiner holds the blank
      {u"it\u2019s", 100, {u"it's"}},
      {u"ab|UPPER_CASE|cd ef", 6, {u"abCD ", u"ef"}},  // commands add no width
  };
  for (const CASE& c : cases) {
    const BROKEN b = Break(c.text, c.wrap);
    EXPECT_EQ(b.count, static_cast<int32_t>(c.lines.size())) << std::string(c.text, c.text + 4);
    EXPECT_EQ(b.lines, c.lines);
  }
}

TEST_F(LineBreaks, TenThousandLinesAreCutAt9999) {
  std::u16string text;
  for (int i = 0; i < 10000; ++i) text += i == 9998 ? u"last\n" : u"x\n";
  const BROKEN b = Break(text, 100);
  ASSERT_EQ(b.count, MENU_LINE_LIMIT);
  EXPECT_EQ(b.lines.back(), u"last");
  EXPECT_EQ(Break(u"", 100).count, 0);
}

TEST(MenuTextSlots, ReleasingDynamicTexturesKeepsTheScreenSlot) {
  MENU_TEXTURE_SLOT* screen = VelkoMenu_GetTextureSlot(MENU_SCREEN_SLOT_KEY);
  ASSERT_NE(screen, nullptr);
  screen->screen = 1;
  MENU_TEXTURE_SLOT* other = VelkoMenu_GetTextureSlot(0x1234u);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->render, 1);
  VelkoMenu_ReleaseDynamicTextures();
  EXPECT_EQ(VelkoMenu_FindTextureSlot(0x1234u), nullptr);
  EXPECT_EQ(other->key, 0u);
  EXPECT_EQ(other->render, 0);
  EXPECT_EQ(VelkoMenu_FindTextureSlot(MENU_SCREEN_SLOT_KEY), screen);
  EXPECT_EQ(screen->key, MENU_SCREEN_SLOT_KEY);
  screen->key = 0;
  screen->screen = 0;
}

}  // namespace menu_text_test

namespace menu_text_test {

// A list cell's text wrapped at the column's draw width: one line for a
// short text, one more for each wrap.
TEST_F(MenuText, AWrappedCellIsAsTallAsItsLines) {
  MENU_LIST list{};
  list.style = VelkoMenu_GetListStyle(0);
  list.cell_font = kFont;
  ASSERT_NE(list.style, nullptr);
  const float line = VelkoMenu_FontHeight(kFont);
  MENU_LIST_CELL cell{};
  cell.font = kFont;
  // Ten glyphs of room once the margins are off.
  cell.width = 10.0f * glyph + list.style->cell_margin_left + list.style->cell_margin_right;
  ASSERT_LE(VelkoMenu_ListCellDrawWidth(&list, cell.width), 100.0f);
  struct CASE {
    const char16_t* text;
    int32_t lines;
  };
  const CASE cases[] = {{u"ABC", 1}, {u"AAAA BBBB", 1}, {u"AAAA BBBB CCCC", 2}, {u"AAAA BBBB CCCC DDDD EEEE", 3}};
  for (const CASE& c : cases) {
    TEXT_VALUE::SetText(&cell.text, c.text, -1);
    const float h = VelkoMenu_MeasureWrappedCell(&list, &cell);
    EXPECT_EQ(h, std::max(list.style->line_height, c.lines * line)) << std::u16string(c.text).size();
    TEXT_VALUE::Release(&cell.text);
  }
}

}  // namespace menu_text_test
