// Text-draw requests, the text measures and drawing through the shared
// menu text, and the line breaker, over the front end's UI package (its
// default font: the built-in glyphs, one width for every character).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tests/ui/text_token_fixture.h"
#include "tools/ui/layout_writer.h"
#include "tools/ui/ui_writer.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_handler.h"
#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/dialogs/dialog_layouts.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/draw/text_draw.h"
#include "ui/menu/lists/list_draw.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/text_value.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/glyph_tables.h"

namespace menu_text_test {

constexpr uint32_t kContext = "MENU_TEXT_TEST"_kzhash;
constexpr uint32_t kFont = GAMETEXT_DEFAULT_FONT;

// Loads a freshly built front end package for every test and measures one glyph of the default
// font. Since all characters have the same width there, the tests state expected widths as
// multiples of glyph rather than as fixed numbers.
class MenuText : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry is emptied first, then the handlers are registered, and only then is the
    // package loaded, because loading its resources needs the handlers in place.
    test_support::ResetResourceRegistry();
    VelkoMenu_RegisterUiResourceHandlers();
    Gfx_RegisterTextureResourceHandler();
    Util_RegisterResourceHandler(Gfx_GetFontResourceHandler());
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());  // the package's timed scenes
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
    // The menu text is one object shared by all callers, so its font and icon tables are taken
    // away before the context is unloaded and the next test starts without them.
    GameText_GetMenuText()->SetFontTable(0, nullptr, 1.0f, 0);
    GameText_GetMenuText()->SetIconTable(0, nullptr, 0);
    context.Unload();
    test_support::ResetResourceRegistry();
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  // Declared after heap and work, so it is destroyed before the storage it was loaded with.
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
  // The default clip spans the whole int16_t range, so a position is not moved until a test sets a
  // narrower one.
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
  // The position is set again now that the font is known: with the baseline anchor, y comes back
  // as 50 minus the ascent, where without a font it came back as 50.
  VelkoMenu_SetDrawTextPosition(&r, 10.0f, 50.0f, 0.0f);
  EXPECT_EQ(VelkoMenu_GetDrawTextY(&r), 50.0f - ascent);

  VelkoMenu_SetDrawTextFont(&r, 0x12345u);
  EXPECT_EQ(r.line_height, 0.0f) << "a font without an entry";
}

// The last case is the one that fixes the order of the two clamps. With left 80 and right 60, x =
// 50 is first raised to 80 and then cut to 60; clamping to the right edge first would end at 80.
// In the other cases either order gives the same result.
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
    // The position goes in before the clip, since it is SetDrawTextClip that moves a position
    // already stored in the request.
    VelkoMenu_SetDrawTextPosition(&r, c.x, c.y, 0.0f);
    VelkoMenu_SetDrawTextClip(&r, c.l, c.r, c.t, c.b);
    EXPECT_EQ(r.x, c.want_x) << c.x << " in " << c.l << ".." << c.r;
    EXPECT_EQ(r.y, c.want_y) << c.y << " in " << c.t << ".." << c.b;
  }
}

// Checks how x = 40, a width and an alignment become a left and a right limit. For width 100, mode
// 1 runs from 40 to 140, mode 2 from -60 to 40 and mode 3 from -10 to 90. Modes 5 and 6 keep the
// box of mode 1 and change only the justification, and mode 4 ignores x and takes the clip
// rectangle, -20 to 300. An unknown mode such as 9 acts as left-aligned without a right limit.
TEST_F(MenuText, ARequestBecomesTheTextsBoxByItsAlignment) {
  struct CASE {
    int32_t alignment;
    float width;
    float left, right;
    int32_t justification;
    // The alignment of the resolved copy: 4, 5 or 6 for a left, right or centred text inside a
    // bounded box, and 1, 2 or 3 for the same without a limit. So mode 1 with width 100 resolves
    // to 4, and with width 0 it stays 1.
    int32_t resolved_mode;
  };
  const CASE cases[] = {
      {0, 100, 40, 140, KZTEXT_JUSTIFY_LEFT, 4},   {1, 0, 40, 8192, KZTEXT_JUSTIFY_LEFT, 1},  // width 0: no right limit
      {2, 100, -60, 40, KZTEXT_JUSTIFY_RIGHT, 5},  {2, 0, -8192, 40, KZTEXT_JUSTIFY_RIGHT, 2},
      {3, 100, -10, 90, KZTEXT_JUSTIFY_CENTRE, 6}, {3, 0, 40 - 8192, 40 + 8192, KZTEXT_JUSTIFY_CENTRE, 3},
      {4, 100, -20, 300, KZTEXT_JUSTIFY_LEFT, 4},  // the clip rectangle
      {5, 100, 40, 140, KZTEXT_JUSTIFY_RIGHT, 5},  {6, 100, 40, 140, KZTEXT_JUSTIFY_CENTRE, 6},
      {9, 100, 40, 8192, KZTEXT_JUSTIFY_LEFT, 1},  {1, 40000, 40, 40 + 16383, KZTEXT_JUSTIFY_LEFT, 4},  // clamped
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
    // The bar is what encloses commands in a text, as in |UPPER_CASE|.
    EXPECT_EQ(box.delimiter, u'|');
    EXPECT_NE(box.font, nullptr);

    // The resolved copy carries the same box in its clip words, and a text
    // it is applied to reads it back (limits cut at 8191).
    const MENU_DRAW_TEXT resolved = VelkoMenu_ResolveDrawTextBox(&r, c.width);
    EXPECT_EQ(resolved.alignment, c.resolved_mode) << "mode " << c.alignment << " width " << c.width;
    EXPECT_EQ(resolved.clip_left, static_cast<int16_t>(c.left));
    EXPECT_EQ(resolved.clip_right, static_cast<int16_t>(c.right));
    EXPECT_EQ(r.alignment, c.alignment) << "the request stays";
    GAMETEXT applied;
    applied.ResetStyle();
    GameText_ApplyResolvedDrawRequest(&applied, &r, c.width);
    EXPECT_EQ(applied.left, std::max(c.left, -8192.0f));
    // Applying cuts limits that the resolved copy still carries: the right edge 40 + 8192 = 8232
    // of a centred text without a width becomes 8191, and so does 40 + 16383 = 16423.
    EXPECT_EQ(applied.right, std::min(c.right, 8191.0f)) << "mode " << c.alignment << " width " << c.width;
    EXPECT_EQ(applied.top, 30.0f);
    // Only mode 4 takes its bottom from the clip rectangle; the other modes are open downwards as
    // far as 8191.
    EXPECT_EQ(applied.bottom, c.alignment == 4 ? 400.0f : 8191.0f);
    EXPECT_EQ(applied.justification, c.justification) << "mode " << c.alignment;
    EXPECT_EQ(applied.wrap, 0);
    EXPECT_EQ(applied.font_key, kFont);
    EXPECT_NE(applied.font, nullptr);
  }
}

// A request applied as it stands: its clip words are the box, its
// extra pointer the transform, its option word's shadow kind the shadow.
TEST_F(MenuText, AnAppliedRequestTakesItsBoxTransformAndShadow) {
  MENU_DRAW_TEXT r;
  VelkoMenu_InitDrawText(&r);
  VelkoMenu_SetDrawTextPosition(&r, 12.0f, 34.0f, 3.0f);
  // The horizontal clip is left fully open, so the applied text shows the limits it is cut to,
  // -8192 and 8191, while 10 and 90 pass through unchanged.
  VelkoMenu_SetDrawTextClip(&r, -32768, 32767, 10, 90);
  VelkoMenu_SetDrawTextFont(&r,
                            0x12345678u);  // not in the table: the default font
  VelkoMenu_SetDrawTextColour(&r, 0x80FF0000u);
  float matrix[16] = {};
  // Each element holds its own index, so transform[1][2] being 6 = 1 * 4 + 2 shows that the
  // sixteen floats are taken row by row.
  for (int i = 0; i < 16; ++i) matrix[i] = static_cast<float>(i);
  VelkoMenu_SetDrawTextExtra(&r, matrix);
  struct CASE {
    uint32_t option_b;
    int32_t shadow;
  };
  for (const CASE c : {CASE{0, 0}, CASE{1, 1}, CASE{2, 1}}) {
    VelkoMenu_SetDrawTextOption(&r, c.option_b);
    GAMETEXT t;
    t.ResetStyle();
    GameText_ApplyDrawRequest(&t, &r);
    EXPECT_EQ(t.shadow, c.shadow) << "kind " << c.option_b;
    EXPECT_EQ(t.left, -8192.0f);
    EXPECT_EQ(t.right, 8191.0f);
    EXPECT_EQ(t.top, 10.0f);
    EXPECT_EQ(t.bottom, 90.0f);
    EXPECT_EQ(t.pen[0], 12.0f);
    EXPECT_EQ(t.pen[2], 3.0f);
    EXPECT_EQ(t.transform[1][2], 6.0f);
    EXPECT_EQ(t.colour, 0x80FF0000u);
    EXPECT_EQ(t.shadow_colour, 0xFF323232u);
    EXPECT_EQ(t.shadow_offset[0], -2.0f);
    EXPECT_EQ(t.font_key, GAMETEXT_DEFAULT_FONT);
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
  // Wrapping and a smallest scale could both change a measured width. The result must still be
  // three full glyphs, and both fields must hold their old values after the call.
  r.wrap = 1;
  r.smallest_scale = 0.5f;
  EXPECT_EQ(VelkoMenu_MeasureRequestString(&r, u"ABC"), 3.0f * glyph);
  EXPECT_EQ(r.wrap, 1);
  EXPECT_EQ(r.smallest_scale, 0.5f);

  TEXT_VALUE v;
  // With -1 as the last argument the whole string is taken, as the five measured glyphs show. Each
  // value filled by SetText is given back with Release.
  TEXT_VALUE::SetText(&v, u"ABCDE", -1);
  EXPECT_EQ(VelkoMenu_MeasureDrawTextValue(&r, &v), 5.0f * glyph);
  TEXT_VALUE::Release(&v);
}

TEST_F(MenuText, DrawingPlacesTheTextByItsAlignmentAndPrintsAValueIntoAText) {
  MENU_DRAW_TEXT r;
  VelkoMenu_InitDrawText(&r);
  VelkoMenu_SetDrawTextFont(&r, kFont);
  VelkoMenu_SetDrawTextPosition(&r, 100.0f, 20.0f, 0.0f);
  // The pen of the shared text stays where printing ended, so it tells where a draw placed the
  // text. Four glyphs end at 100 + 4 glyphs when left-aligned, at 100 when right-aligned and at
  // 100 + 2 glyphs when centred.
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
  // SelectFont comes after font_key, because it selects by the key that is set at that moment.
  own.SelectFont();
  VelkoMenu_PrintTextValue(&own, &v);
  EXPECT_EQ(own.pen[0], 4.0f * glyph);
  TEXT_VALUE::Release(&v);
}

// ------------------------------------------------------------ line breaking

struct BROKEN {
  // The number BreakLines returned, kept apart from lines so that a test can compare the two.
  int32_t count;
  std::vector<std::u16string> lines;
};

class LineBreaks : public MenuText {
 protected:
  // Breaks the text at a width given in glyphs and renders each line back into a string, so the
  // cases can be written without pixel widths. It also checks for every text that asking for the
  // line after the last one yields the empty value.
  BROKEN Break(std::u16string text, float wrap_in_glyphs) {
    // The breaker receives a writable pointer to these characters, so they are kept in a member
    // that outlives it.
    buffer = text;
    MENU_LINE_BREAKER b;
    EXPECT_EQ(VelkoMenu_InitLineBreaker(&b, buffer.data(), kFont, wrap_in_glyphs * glyph), 1);
    BROKEN out;
    out.count = VelkoMenu_BreakLines(&b);
    for (int32_t i = 0; i < out.count; ++i) {
      // Each line comes as a text value of its own, which is released once it has been written
      // into the buffer. The buffer holds 256 units, far more than a line of these tests needs.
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
  // A line has to stay below the wrap width, and reaching it already breaks. For "aaa bbb ccc" at
  // 9, "aaa bbb " has 8 glyphs and fits, and ccc moves down. At 8 the second blank would be the
  // eighth glyph, so the blank itself starts the next line. At 7 "aaa bbb" is exactly as wide as
  // the limit, so bbb moves.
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
    // The message shows the first four units of the text; the shortest case has exactly four, so
    // the range stays inside the string.
    EXPECT_EQ(b.count, static_cast<int32_t>(c.lines.size())) << std::string(c.text, c.text + 4);
    EXPECT_EQ(b.lines, c.lines);
  }
}

TEST_F(LineBreaks, TenThousandLinesAreCutAt9999) {
  std::u16string text;
  // Index 9998 is the 9999th line, so finding "last" at the end shows that exactly one line was
  // dropped, and that it was the final one.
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
  // GetTextureSlot hands out a slot for a key that has none yet, whereas FindTextureSlot answers
  // null for it. That is why the checks after the release use Find: Get would create the slot
  // again.
  MENU_TEXTURE_SLOT* other = VelkoMenu_GetTextureSlot(0x1234u);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->render, 1);
  VelkoMenu_ReleaseDynamicTextures();
  EXPECT_EQ(VelkoMenu_FindTextureSlot(0x1234u), nullptr);
  // The slot's memory stays readable after the release; the slot is merely marked free by a zero
  // key and a cleared render mark.
  EXPECT_EQ(other->key, 0u);
  EXPECT_EQ(other->render, 0);
  EXPECT_EQ(VelkoMenu_FindTextureSlot(MENU_SCREEN_SLOT_KEY), screen);
  EXPECT_EQ(screen->key, MENU_SCREEN_SLOT_KEY);
  // The release leaves the screen slot alone, so the test clears it by hand to keep it from
  // reaching later tests.
  screen->key = 0;
  screen->screen = 0;
}

// Leaving a screen releases the slots its layouts drew into, as the program
// fills the deactivation's release; the screen's slot stays.
TEST(MenuTextSlots, LeavingAScreenReleasesItsRenderTargetSlots) {
  // Static, because the installed pointer is used by later calls until it is replaced by null at
  // the end of the test.
  static MENU_PROCESS_SERVICES services{};
  services.release_ui_textures = &VelkoMenu_ReleaseDynamicTextures;
  VelkoMenu_SetProcessServices(&services);
  static const MENU_DEFINITION kFirst = {.name_hash = 0x51071, .hook = &VelkoMenu_StandardScreenHook};
  static const MENU_DEFINITION kNext = {.name_hash = 0x51072, .hook = &VelkoMenu_StandardScreenHook};
  MENU_PROCESS* process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x5107, &kFirst));
  ASSERT_NE(process, nullptr);
  VelkoMenu_UpdateProcess(VelkoMenu_GetProcessId(process), 1.0f / 60);
  MENU_TEXTURE_SLOT* screen = VelkoMenu_GetTextureSlot(MENU_SCREEN_SLOT_KEY);
  ASSERT_NE(screen, nullptr);
  screen->screen = 1;
  ASSERT_NE(VelkoMenu_GetTextureSlot(0x5678u), nullptr) << "a layout of the first screen drew into it";
  // Pushing kNext deactivates kFirst, and its standard hook then calls release_ui_textures. The
  // slot 0x5678 is gone afterwards without the test releasing anything itself.
  VelkoMenu_PushMenu(process, &kNext);
  EXPECT_EQ(VelkoMenu_FindTextureSlot(0x5678u), nullptr);
  EXPECT_EQ(VelkoMenu_FindTextureSlot(MENU_SCREEN_SLOT_KEY), screen);
  screen->key = 0;
  screen->screen = 0;
  // Destroying the process still sends events to the menus' hooks, so the services are removed
  // only after it.
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
  VelkoMenu_SetProcessServices(nullptr);
}


// A dialog without a button row measures a line under its text for each
// task that is not busy and has a line; with buttons, none.
TEST_F(MenuText, ADialogWithoutButtonsAddsALineForEachTaskThatShowsOne) {
  class TASK final : public DIALOG_TASK {
   public:
    void Begin(DIALOG_REQUEST*) override {}
    void End(DIALOG_REQUEST*) override {}
    int32_t Update(DIALOG_REQUEST*, float) override { return 1; }
  };
  text_token_fixture::RECORDING_TEXTS texts;
  // Gives the two task wordings known short texts, with {0} as the place of the task's own line,
  // so that each of them takes up one line.
  texts.Bind({}, {{DIALOG_TEXT_TASK_RUNNING, u"{0}..."}, {DIALOG_TEXT_TASK_FINISHED, u"{0} done"}});
  DIALOG_REQUEST request;
  VelkoMenu_InitDialogRequest(&request);
  TEXT_VALUE::SetText(&request.text, u"Saving", -1);
  const float alone = VelkoMenu_MeasureDialogText(&request, 0);
  ASSERT_GT(alone, 0.0f);
  // Four tasks cover the cases: one in its initial state and one in state 3 both show a line, one
  // has a line but is busy, and one has no line at all. Two of the four therefore add height.
  TASK shown, finished, busy, silent;
  TEXT_VALUE::SetText(&shown.line_text, u"Roster", -1);
  TEXT_VALUE::SetText(&finished.line_text, u"Settings", -1);
  finished.state = 3;
  TEXT_VALUE::SetText(&busy.line_text, u"Busy", -1);
  busy.busy_flag = 1;
  for (DIALOG_TASK* t : {static_cast<DIALOG_TASK*>(&shown), static_cast<DIALOG_TASK*>(&finished),
                         static_cast<DIALOG_TASK*>(&busy), static_cast<DIALOG_TASK*>(&silent)})
    ASSERT_EQ(VelkoMenu_AddDialogTask(&request, t), 1);
  const float with_lines = VelkoMenu_MeasureDialogText(&request, 0);
  const float one_line = VelkoMenu_FontHeight(kFont);
  ASSERT_GT(one_line, 0.0f);
  // The tolerance of half a line leaves room for spacing, yet one or three added lines would still
  // fail.
  EXPECT_NEAR(with_lines - alone, 2.0f * one_line, 0.5f * one_line) << "two lines: the busy and the silent task none";
  request.buttons = DIALOG_BUTTONS_CONFIRM;
  EXPECT_EQ(VelkoMenu_MeasureDialogText(&request, 0), alone) << "a button row: no task lines";
  // The request still has its confirm button here. The positive timeout alone brings the task
  // lines back, so the measure depends on both fields together.
  request.timeout = 2.0f;
  EXPECT_EQ(VelkoMenu_MeasureDialogText(&request, 0), with_lines) << "a positive timeout hides the buttons";
  // The tasks are local objects, so they are taken off the request before it is freed. Only three
  // lines are released because silent never received a text.
  request.task_count = 0;
  for (TASK* t : {&shown, &finished, &busy}) TEXT_VALUE::Release(&t->line_text);
  VelkoMenu_FreeDialogRequest(&request);
}

}  // namespace menu_text_test

namespace menu_text_test {

// A list cell's text wrapped at the column's draw width: one line for a
// short text, one more for each wrap.
TEST_F(MenuText, AWrappedCellIsAsTallAsItsLines) {
  // Filled by hand with just the fields the measure needs; it never went through
  // VelkoMenu_CreateList, so there is no VelkoMenu_FreeList either.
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
  // With room for ten glyphs, the nine of "AAAA BBBB" fit on one line, fourteen need two lines and
  // twenty-four need three.
  const CASE cases[] = {{u"ABC", 1}, {u"AAAA BBBB", 1}, {u"AAAA BBBB CCCC", 2}, {u"AAAA BBBB CCCC DDDD EEEE", 3}};
  for (const CASE& c : cases) {
    TEXT_VALUE::SetText(&cell.text, c.text, -1);
    const float h = VelkoMenu_MeasureWrappedCell(&list, &cell);
    // The style's line height is the lower bound, so a single line in a small font does not make
    // the cell shorter than that.
    EXPECT_EQ(h, std::max(list.style->line_height, c.lines * line)) << std::u16string(c.text).size();
    TEXT_VALUE::Release(&cell.text);
  }
}

}  // namespace menu_text_test

namespace menu_text_test {

// A list of two rows built from bindings that print fixed texts: a header
// on each column, a page title and a subtitle.
intptr_t TwoRows(intptr_t, intptr_t, intptr_t, intptr_t) { return 2; }
intptr_t RowIndex(intptr_t row, intptr_t, intptr_t, intptr_t) { return row; }
// Returns the raw word of the value without releasing it, so the text has to stay alive for the
// list that receives the word.
uintptr_t LongText(intptr_t, intptr_t, intptr_t, intptr_t) {
  TEXT_VALUE v;
  TEXT_VALUE::SetText(&v, u"AAAA BBBB CCCC DDDD", -1);
  return v.word;
}
// The extra pointer of these callbacks has no fixed type: a composing column passes a string
// buffer to write into, while headers and titles pass a text to print with. A callback bound in
// the wrong place would cast to the wrong type.
intptr_t ComposeLong(void* extra, intptr_t, intptr_t, intptr_t, intptr_t) {
  static_cast<KZSTRINGBUFFER*>(extra)->WriteWideText(u"AAAA BBBB CCCC");
  return 0;
}
intptr_t PrintHeader(void* extra, intptr_t, intptr_t, intptr_t, intptr_t) {
  static_cast<KZTEXT*>(extra)->PrintString(u"HEADERHEADER");  // 12 glyphs
  return 0;
}
intptr_t PrintTitle(void* extra, intptr_t, intptr_t, intptr_t, intptr_t) {
  static_cast<KZTEXT*>(extra)->PrintString(u"TITLE");
  return 0;
}
intptr_t PrintSubtitle(void* extra, intptr_t, intptr_t, intptr_t, intptr_t) {
  static_cast<KZTEXT*>(extra)->PrintString(u"SUB");
  return 0;
}
constexpr MENU_BINDING_CALL kRows = {{.integer = &TwoRows}, 0, 0, {}};
// Passes the row as the single argument, so the value of a row is its own index.
constexpr MENU_BINDING_CALL kRowValue = {{.integer = &RowIndex}, MENU_ARG_ROW, 1, {}};
constexpr MENU_BINDING_CALL kLong = {{.text = &LongText}, 0, 0, {}};
constexpr MENU_BINDING_CALL kCompose = {{.extra = &ComposeLong}, 0, 0, {}};
constexpr MENU_BINDING_CALL kHeader = {{.extra = &PrintHeader}, 0, 0, {}};
constexpr MENU_BINDING_CALL kTitle = {{.extra = &PrintTitle}, 0, 0, {}};
constexpr MENU_BINDING_CALL kSubtitle = {{.extra = &PrintSubtitle}, 0, 0, {}};
// Kind 9 wraps its text, kind 14 what it composes; both 80 wide, so their
// texts take more than one line. Kind 0 is measured (its header is wider).
constexpr MENU_LIST_COLUMN kWrapped = {.format = MenuColumnFormat(9, 0, 0, 80), .value = &kLong};
constexpr MENU_LIST_COLUMN kComposed = {.format = MenuColumnFormat(14, 0, 0, 80), .value = &kCompose};
constexpr MENU_LIST_COLUMN kHeaded = {.format = MenuColumnFormat(0), .value = &kLong, .header = &kHeader};
// Column and page arrays end with a null pointer. A definition reaches its cells through groups,
// then pages, then columns, and each of the lists below has one of each.
constexpr const MENU_LIST_COLUMN* kWrappedOnly[] = {&kWrapped, nullptr};
constexpr const MENU_LIST_COLUMN* kComposedOnly[] = {&kComposed, nullptr};
constexpr const MENU_LIST_COLUMN* kHeadedOnly[] = {&kHeaded, nullptr};
constexpr MENU_LIST_PAGE kWrappedPage = {.row_count = &kRows, .row_value = &kRowValue, .columns = kWrappedOnly};
constexpr MENU_LIST_PAGE kComposedPage = {.row_count = &kRows, .row_value = &kRowValue, .columns = kComposedOnly};
constexpr MENU_LIST_PAGE kHeadedPage = {
    .row_count = &kRows, .row_value = &kRowValue, .columns = kHeadedOnly, .title = &kTitle};
constexpr const MENU_LIST_PAGE* kWrappedPages[] = {&kWrappedPage, nullptr};
constexpr const MENU_LIST_PAGE* kComposedPages[] = {&kComposedPage, nullptr};
constexpr const MENU_LIST_PAGE* kHeadedPages[] = {&kHeadedPage, nullptr};
constexpr MENU_LIST_DEFINITION kWrappedList = {.groups = {kWrappedPages}};
constexpr MENU_LIST_DEFINITION kComposedList = {.groups = {kComposedPages}};
constexpr MENU_LIST_DEFINITION kHeadedList = {
    .subtitle = &kSubtitle, .flags = MENU_LISTDEF_HEADER_ROW, .groups = {kHeadedPages}};

// Rows of a list are as tall as the lines their wrapped and composed cells
// take at the column's width.
TEST_F(MenuText, WrappedAndComposedCellsGiveTheirRowsTheirLines) {
  const float line = VelkoMenu_FontHeight(kFont);
  for (const MENU_LIST_DEFINITION* d : {&kWrappedList, &kComposedList}) {
    MENU_LIST list{};
    VelkoMenu_CreateList(&list, d, nullptr, 0.0f, 400.0f, 0.0f, 600.0f);
    ASSERT_EQ(list.row_count, 2);
    MENU_LIST_CELL* cell = &list.row_cells[0][0];
    // The measuring function sits in the cell itself, and the comparison below shows that it
    // matches the column's kind: the wrapped measure for kind 9, the composed one for kind 14.
    const float measured = cell->measure_height(&list, cell);
    EXPECT_GT(measured, line) << "more than one line";
    EXPECT_EQ(measured, d == &kWrappedList ? VelkoMenu_MeasureWrappedCell(&list, cell)
                                           : VelkoMenu_MeasureComposedCell(&list, cell));
    const float row_line = list.style->line_height;
    // A row's height is a whole number of the style's lines. For example, a cell 32 high with a
    // style line of 20 would give a row of 40.
    EXPECT_EQ(VelkoMenu_GetListRowHeight(&list, 0), std::ceil(measured / row_line) * row_line);
    VelkoMenu_FreeList(&list);
  }
}

// Titles and headers are measured in the header font without drawing; a
// shown header row widens a column to its header and margins.
TEST_F(MenuText, TitleSubtitleAndHeadersAreMeasuredAndWidenTheirColumn) {
  MENU_LIST list{};
  VelkoMenu_CreateList(&list, &kHeadedList, nullptr, 0.0f, 400.0f, 0.0f, 600.0f);
  ASSERT_TRUE(list.flags & MENU_LIST_HEADER);
  const float header_glyph = VelkoMenu_MeasureFontString(list.style->header_font, u"A");
  EXPECT_EQ(VelkoMenu_MeasureListTitle(&list), 5.0f * header_glyph);
  EXPECT_EQ(VelkoMenu_MeasureListSubtitle(&list), 3.0f * header_glyph);
  const float header = VelkoMenu_MeasureColumnHeader(&list, 0);
  // The header row draws its text at 0.65 of its width, so twelve glyphs measure as 7.8. The
  // comparison allows for rounding because 0.65 has no exact float value.
  EXPECT_FLOAT_EQ(header, 12.0f * header_glyph * 0.65f) << "as wide as the header row draws it";
  EXPECT_EQ(VelkoMenu_MeasureSelectedHeader(&list), header);
  EXPECT_EQ(VelkoMenu_MeasureColumnHeader(&list, 5), 0.0f) << "no such column";
  // The wider of two demands wins: the cell with its left and right margins, or the header with
  // header_margin_x on both sides.
  EXPECT_EQ(VelkoMenu_GetListColumnWidth(&list, 0),
            std::max(list.row_cells[0][0].width + list.style->cell_margin_left + list.style->cell_margin_right,
                     header + 2.0f * list.style->header_margin_x));
  // Clearing the flag on the finished list is enough to drop the header from the width, so the
  // width follows the flags at the time of the call.
  list.flags &= ~MENU_LIST_HEADER;
  EXPECT_EQ(VelkoMenu_GetListColumnWidth(&list, 0),
            list.row_cells[0][0].width + list.style->cell_margin_left + list.style->cell_margin_right);
  VelkoMenu_FreeList(&list);
}

// A cell text as wide as its cell keeps the cell font; one unit wider
// takes the style's narrow font, and a style without one keeps it.
std::vector<std::u16string> g_texts;
// The callbacks are plain functions without state of their own, so they read the rows from
// g_texts. It has to be filled before the list is created and must keep its size while the list is
// in use.
intptr_t TextRows(intptr_t, intptr_t, intptr_t, intptr_t) { return static_cast<intptr_t>(g_texts.size()); }
uintptr_t RowText(intptr_t row, intptr_t, intptr_t, intptr_t) {
  TEXT_VALUE v;
  TEXT_VALUE::SetText(&v, g_texts[static_cast<size_t>(row)].c_str(), -1);
  return v.word;
}
constexpr MENU_BINDING_CALL kTextRows = {{.integer = &TextRows}, 0, 0, {}};
// Takes the row's value instead of the row. As kRowValue makes both equal, it indexes g_texts
// directly.
constexpr MENU_BINDING_CALL kRowText = {{.text = &RowText}, MENU_ARG_ROW_VALUE, 1, {}};
constexpr MENU_LIST_COLUMN kRowTextColumn = {.format = MenuColumnFormat(0), .value = &kRowText};
constexpr const MENU_LIST_COLUMN* kRowTextOnly[] = {&kRowTextColumn, nullptr};
constexpr MENU_LIST_PAGE kRowTextPage = {.row_count = &kTextRows, .row_value = &kRowValue, .columns = kRowTextOnly};
constexpr const MENU_LIST_PAGE* kRowTextPages[] = {&kRowTextPage, nullptr};
constexpr MENU_LIST_DEFINITION kRowTextList = {.groups = {kRowTextPages}};

// A column is as wide as its widest text however its texts repeat: texts
// that differ in a unit or in their order are told apart, and the widest
// may come after thousands of others (past what one measuring pass keeps).
TEST_F(MenuText, AColumnIsAsWideAsItsWidestTextWhereverItComes) {
  struct CASE {
    const char* what;
    std::vector<std::u16string> texts;
    int32_t widest;
  };
  std::vector<std::u16string> many;
  for (int32_t i = 0; i < 2600; ++i) {
    const char16_t pair[] = {static_cast<char16_t>(u'A' + i % 26), static_cast<char16_t>(u'A' + i / 26 % 26), 0};
    // Makes 2600 different texts: the two letters repeat only after 676 steps, and each such block
    // has one more Z. Index 0 gives "AAZ" and index 677 gives "BAZZ". The longest has six units,
    // so the forty W that follow are clearly the widest.
    many.push_back(pair + std::u16string(static_cast<size_t>(i / 676 + 1), u'Z'));
  }
  many.push_back(std::u16string(40, u'W'));
  // "AB" and "BA" have the same letters and the same width, and the seven-unit text stands between
  // long runs of repeats, where a measure that skips repeated texts must not skip it as well.
  std::vector<std::u16string> repeats(300, u"AB");
  repeats.push_back(u"BA");
  repeats.push_back(u"ABCDEFG");
  repeats.insert(repeats.end(), 50, u"BA");
  const CASE cases[] = {
      {"repeats first", repeats, 7},
      {"the widest after thousands of texts", many, 40},
      {"empty texts", {u"", u"", u"ABC", u""}, 3},
  };
  for (const CASE& c : cases) {
    g_texts = c.texts;
    MENU_LIST list{};
    VelkoMenu_CreateList(&list, &kRowTextList, nullptr, 0.0f, 400.0f, 0.0f, 600.0f);
    ASSERT_EQ(list.row_count, static_cast<int32_t>(c.texts.size())) << c.what;
    // The first row's cell carries the width of the whole column, not of its own text: in the last
    // case row 0 is empty, yet the width is three glyphs.
    EXPECT_EQ(list.row_cells[0][0].width, static_cast<float>(c.widest) * glyph) << c.what;
    // Every cell measures as its own operation measures it.
    float widest = 0.0f;
    for (int32_t r = 0; r < list.row_count; ++r) {
      MENU_LIST_CELL* cell = list.row_cells[r];
      const float w = cell->measure_width(&list, cell);
      EXPECT_EQ(w, static_cast<float>(g_texts[static_cast<size_t>(r)].size()) * glyph) << c.what << " row " << r;
      widest = std::max(widest, w);
      // Stops at the first failure, so that a wrong measure does not print thousands of messages.
      if (testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(widest, list.row_cells[0][0].width) << c.what;
    VelkoMenu_FreeList(&list);
  }
  g_texts.clear();
}

TEST_F(MenuText, ATextOneUnitWiderThanItsCellTakesTheNarrowFont) {
  constexpr uint32_t kNarrow = 0x0BADF00Du;
  // A copy of the style, so the changes do not reach other users of the shared one. The list
  // points to the copy and therefore sees narrow_font becoming 0 further down.
  MENU_LIST_STYLE style = *VelkoMenu_GetListStyle(0);
  style.narrow_font = kNarrow;
  MENU_LIST list{};
  list.style = &style;
  list.cell_font = kFont;
  MENU_LIST_CELL cell{};
  cell.font = kFont;
  const float wide = 4.0f * glyph;
  // The limit itself still fits: four glyphs in a width of four glyphs keep the cell's font, and
  // one unit less switches to the narrow one. An empty text fits even a width of 0.
  EXPECT_EQ(VelkoMenu_FitCellFont(&list, &cell, u"AAAA", wide), kFont);
  EXPECT_EQ(VelkoMenu_FitCellFont(&list, &cell, u"AAAA", wide - 1.0f), kNarrow);
  EXPECT_EQ(VelkoMenu_FitCellFont(&list, &cell, u"", 0.0f), kFont);
  style.narrow_font = 0;
  EXPECT_EQ(VelkoMenu_FitCellFont(&list, &cell, u"AAAA", wide - 1.0f), kFont);
}

// A cell's request: placed by the column's alignment, centred in the row
// below the style's offset, highlighted in the focused list's selected row
// unless the cell opts out.
TEST_F(MenuText, ACellTextIsPlacedByItsColumnAndHighlightedInTheSelectedRow) {
  // A key without a font behind it. The setup only has to put it into the request, which is enough
  // to show that the highlight was chosen.
  constexpr uint32_t kLit = 0x0C0FFEE0u;
  MENU_LIST_STYLE style = *VelkoMenu_GetListStyle(0);
  style.highlight_font = kLit;
  style.text_offset = 3.0f;
  MENU_LIST list{};
  list.style = &style;
  list.flags = MENU_LIST_FOCUSED | MENU_LIST_FOLLOW_ROWS;
  list.selected_row = 1;
  const float line = VelkoMenu_FontHeight(kFont);
  struct CASE {
    uint32_t align;
    int32_t row;
    uint32_t cell_flags;
    float x;
    int32_t mode;
    uint32_t colour, font;
    uint32_t shadow;
  };
  // The cell starts at 10 and is 100 wide, so a left-aligned text is placed at 10, a right-aligned
  // one at 110 and a centred one at 60. Cell flag 4 asks for the shadow and flag 2 opts out of the
  // highlight, which otherwise replaces both colour and font in selected row 1.
  const CASE cases[] = {
      {0, 0, 0, 10.0f, MENU_TEXT_ALIGN_LEFT, 0xFF111111u, kFont, 0},
      {2, 0, 4, 110.0f, MENU_TEXT_ALIGN_RIGHT, 0xFF111111u, kFont, 1},
      {3, 1, 0, 60.0f, MENU_TEXT_ALIGN_CENTRE, 0xFF222222u, kLit, 0},   // the selected row
      {3, 1, 2, 60.0f, MENU_TEXT_ALIGN_CENTRE, 0xFF111111u, kFont, 0},  // opted out
  };
  for (const CASE& c : cases) {
    MENU_LIST_COLUMN column{};
    column.format = MenuColumnFormat(0, 0, c.align);
    MENU_LIST_CELL cell{};
    cell.column = &column;
    cell.font = kFont;
    cell.colour = 0xFF111111u;
    cell.colour2 = 0xFF222222u;
    cell.flags = c.cell_flags;
    // Names the row being drawn. The setup compares it with selected_row to decide on the
    // highlight.
    list.binding_row = c.row;
    TEXT_VALUE text;
    TEXT_VALUE::SetText(&text, u"ABC", -1);
    MENU_DRAW_TEXT r;
    VelkoMenu_InitDrawText(&r);
    const float width = VelkoMenu_SetupCellText(&r, &list, &cell, 10.0f, 20.0f, 40.0f, 100.0f, 1, &text);
    // The highlight font is not in the table: it measures in the default.
    EXPECT_EQ(width, 3.0f * glyph);
    EXPECT_EQ(r.x, c.x) << "align " << c.align;
    EXPECT_EQ(r.alignment, c.mode);
    // The style's offset 3, half of the free height and the cell's y are added up. With a font 16
    // high this gives 3 + 12 + 20 = 35.
    EXPECT_EQ(r.y, 3.0f + (40.0f - VelkoMenu_FontHeight(c.font)) * 0.5f + 20.0f);
    EXPECT_EQ(r.colour, c.colour) << "row " << c.row << " flags " << c.cell_flags;
    EXPECT_EQ(r.font, c.font);
    EXPECT_EQ(r.option_b & MENU_TEXT_OPTION_SHADOW, c.shadow);
    TEXT_VALUE::Release(&text);
  }

  // The multi-line box: mode 1 centres what the cell composes, others one
  // line.
  MENU_LIST_COLUMN composed{};
  composed.format = MenuColumnFormat(14, 0, 2);
  composed.value = &kCompose;
  MENU_LIST_CELL cell{};
  cell.column = &composed;
  cell.font = kFont;
  // Row 0 is not the selected row, so the box keeps the cell's own font and its line height.
  list.binding_row = 0;
  GAMETEXT box;
  // Five glyphs of width leave room for one four-letter word a line. With mode 0 the box is
  // centred as if it held one line; with a line of 16 its top is 3 + 42 + 20 = 65. Mode 1 counts
  // the three composed lines and gives 3 + 26 + 20 = 49.
  VelkoMenu_SetupCellBox(&box, &list, &cell, 10.0f, 20.0f, 5.0f * glyph, 100.0f, 0);
  EXPECT_EQ(box.left, 10.0f);
  EXPECT_EQ(box.right, 10.0f + 5.0f * glyph);
  EXPECT_EQ(box.justification, KZTEXT_JUSTIFY_RIGHT);
  EXPECT_EQ(box.top, 3.0f + (100.0f - line) * 0.5f + 20.0f);
  EXPECT_EQ(box.bottom, box.top + 100.0f);
  VelkoMenu_SetupCellBox(&box, &list, &cell, 10.0f, 20.0f, 5.0f * glyph, 100.0f, 1);
  EXPECT_EQ(box.top, 3.0f + (100.0f - 3.0f * line) * 0.5f + 20.0f) << "three words, one a line";
}

// An element's text wraps at the width of the layout's rectangle of that
// name: the main menu's list rectangle, 400 wide.
TEST_F(MenuText, AnElementTextWrapsAtItsRectanglesWidth) {
  constexpr uint32_t kLayouts = "MENU_TEXT_LAYOUTS"_kzhash;
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  VelkoMenu_RegisterLayoutHandlers();
  PACKAGE_DESCRIPTION d;
  ASSERT_EQ(layout_writer::LayoutWriter_AddFrontEnd(&d), 1);
  std::vector<uint8_t> bytes;
  ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
  files.Add("layouts.iff", bytes);
  KZSTATICCONTEXT layouts;
  // The second package gets its own work buffer, as the fixture's package is still loaded with the
  // other one.
  std::vector<uint8_t> layout_work(1 << 16);
  ASSERT_EQ(package_test::LoadPackage(&layouts, kLayouts, "layouts.iff", &heap, &layout_work), 1);
  auto* menu = static_cast<MENU_LAYOUT*>(Util_FindResource(KZRESOURCE_DATA_KIND, kLayouts,
                                                           Util_HashWideString(u"mainmenu", KZHASH_NO_LIMIT),
                                                           LAYOUT_RESOURCE_TYPE, 0, nullptr, 0));
  ASSERT_NE(menu, nullptr);
  VelkoMenu_BindLayoutElements(menu, nullptr, 1, kLayouts);
  const uint32_t list_item = Util_HashString("LIST", KZHASH_NO_LIMIT);
  MENU_DRAW_TEXT r;
  VelkoMenu_InitDrawText(&r);
  VelkoMenu_SetDrawTextFont(&r, kFont);
  const float line = VelkoMenu_FontHeight(kFont);
  // Words of ten glyphs and a blank: as many fit a line as 400 takes.
  const int32_t per_line = static_cast<int32_t>(400.0f / (11.0f * glyph));
  ASSERT_GE(per_line, 1);
  std::u16string text;
  for (int32_t i = 0; i < 3 * per_line; ++i) text += u"AAAAAAAAAA ";
  TEXT_VALUE v;
  TEXT_VALUE::SetText(&v, text.c_str(), -1);
  EXPECT_EQ(VelkoMenu_MeasureElementText(menu, list_item, &r, &v), 3.0f * line);
  EXPECT_EQ(VelkoMenu_MeasureElementText(menu, 0x1234u, &r, &v), 0.0f) << "no such rectangle";
  TEXT_VALUE::Release(&v);
  TEXT_VALUE empty;
  // The empty value is set directly and owns no text, so it needs no release; it measures 0 even
  // though the rectangle exists.
  empty.word = TEXT_VALUE_EMPTY;
  EXPECT_EQ(VelkoMenu_MeasureElementText(menu, list_item, &r, &empty), 0.0f);
  // The layout was found in the layouts context, so it is released while that context is still
  // loaded.
  VelkoMenu_ReleaseLayout(menu);
  layouts.Unload();
}

}  // namespace menu_text_test
