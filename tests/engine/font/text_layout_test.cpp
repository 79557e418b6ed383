/*
 * Tests how a text object turns strings into lines of glyphs: wrapping, justification, narrowing,
 * cutting with an ellipsis, inline commands, shadows and localised texts. Printing sends quads to
 * the recording renderer, which are folded into one readable string per case, and the final pen
 * position is checked as well. Measuring runs the same input and must move the pen without
 * drawing. The fonts have simple whole-number widths, so the expected positions can be added up by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/font/text.h"
#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "engine/text/format_braces.h"
#include "tests/engine/font_test_fixture.h"
#include "tools/localize/localize_writer.h"

namespace text_layout_test {

namespace {

using font_test::Glyph;
using font_test::RECORDING_RENDERER;
using font_test::WINDOW_FONT;

// Glyph 0 is U+0001 (9 wide); lower case 5, upper case 4, blank 2, '|' 1,
// ideographs 10, the ellipsis 3, the word joiner 0; lines 10 high, the pen
// on the baseline.
FONT_DESCRIPTION LayoutFont() {
  FONT_DESCRIPTION d;
  d.glyphs = {Glyph(0x0001, 9), Glyph(' ', 2), Glyph('|', 1), Glyph(0x2026, 3), Glyph(0x2060, 0)};
  for (char16_t c = 'a'; c <= 'z'; ++c) d.glyphs.push_back(Glyph(c, 5));
  for (char16_t c = 'A'; c <= 'Z'; ++c) d.glyphs.push_back(Glyph(c, 4));
  for (char16_t c : {u'一', u'二', u'三', u'四'}) d.glyphs.push_back(Glyph(c, 10));
  d.line_height = 10.0f;
  return d;
}

// A text whose inline-command hook takes ICON (20 wide) when asked to.
class ICON_TEXT : public KZTEXT {
 public:
  // Returning 1 consumes the command with its delimiters, and the hook itself must move the pen;
  // returning 0 leaves them to be drawn as plain characters. With the icon taken, "a|ICON|b" ends
  // at 5 + 20 + 5 = 30.
  int32_t RunInlineCommand(uint32_t hash, int32_t, float scale, float) override {
    if (!take_icon || hash != Util_HashWideString(u"ICON", KZHASH_NO_LIMIT)) return 0;
    pen[0] += 20.0f * scale;
    return 1;
  }
  bool take_icon = false;
};

// Encodes one 16-bit unit in one to three bytes, so surrogate pairs are not joined. U+2026 takes
// the last branch and becomes E2 80 A6.
std::string Utf8(char16_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The drawn lines, one per baseline in drawing order: "<characters>
// x<first glyph>-<last glyph> y<baseline>", joined by " | ".
std::string DrawnLines(const std::vector<KZTEXT_GLYPH_QUAD>& quads) {
  std::string out;
  size_t i = 0;
  while (i < quads.size()) {
    const float y = quads[i].origin[1];
    std::string chars;
    const float first = quads[i].origin[0];
    float last = first;
    for (; i < quads.size() && quads[i].origin[1] == y; ++i) {
      chars += Utf8(static_cast<char16_t>(quads[i].quad_index));
      last = quads[i].origin[0];
    }
    char place[64];
    std::snprintf(place, sizeof place, " x%g-%g y%g", first, last, y);
    out += (out.empty() ? "" : " | ") + chars + place;
  }
  return out;
}

// The cases below name their fields, and C++ requires such initialisers to follow declaration
// order, so moving a member here means reordering the cases.
struct LAYOUT_CASE {
  const char* name;
  const char16_t* text;
  int32_t wrap = 0;
  int32_t justification = KZTEXT_JUSTIFY_LEFT;
  float right = 100.0f;
  float bottom = 1000.0f;
  float smallest_scale = 0.0f;
  int32_t skip_lines = 0;
  char16_t delimiter = 0;
  bool take_icon = false;
  float line_height = 10.0f;
  const char* lines;  // drawn by PrintString
  float pen_x, pen_y;  // after PrintString
  float measure_x = 0.0f;  // one line: pen x after MeasureString (a wrapped text ends at pen_y)
};

TEST(TextLayout, LaysOutMeasuresAndDrawsLines) {
  // Some sums behind the values. Eight letters are 40 wide; squeezed into 20 each takes 2.5, so
  // the last starts at 17.5. If narrowing is not allowed, "abc" and the ellipsis make 18, and a
  // fourth letter would make 23. "ab cd ef" is 34 wide in a box of 40, so its two blanks grow by 3
  // each and 'c' starts at 15. In the box 4 wide, empty lines start at 0, 10, 20 and 30, and the
  // pen stops at 40, past the bottom of 35.
  const LAYOUT_CASE cases[] = {
      {.name = "a missing character draws glyph 0", .text = u"a\u00E9b",
       .lines = "a\x01" "b x0-14 y0", .pen_x = 19, .pen_y = 0, .measure_x = 19},
      {.name = "a|ICON|b with a hook that takes ICON", .text = u"a|ICON|b", .delimiter = '|', .take_icon = true,
       .lines = "ab x0-25 y0", .pen_x = 30, .pen_y = 0, .measure_x = 30},
      {.name = "a|ICON|b with a hook that takes nothing", .text = u"a|ICON|b", .delimiter = '|',
       .lines = "a|ICON|b x0-23 y0", .pen_x = 28, .pen_y = 0, .measure_x = 28},
      {.name = "centred", .text = u"ab", .justification = KZTEXT_JUSTIFY_CENTRE,
       .lines = "ab x45-50 y0", .pen_x = 55, .pen_y = 0, .measure_x = 10},
      {.name = "right", .text = u"ab", .justification = KZTEXT_JUSTIFY_RIGHT,
       .lines = "ab x90-95 y0", .pen_x = 100, .pen_y = 0, .measure_x = 10},
      {.name = "smallest scale 0: narrowed, no ellipsis", .text = u"abcdefgh", .right = 20,
       .lines = "abcdefgh x0-17.5 y0", .pen_x = 20, .pen_y = 0, .measure_x = 40},
      {.name = "smallest scale 1: cut, ending in U+2026", .text = u"abcdefgh", .right = 20, .smallest_scale = 1,
       .lines = "abc… x0-15 y0", .pen_x = 18, .pen_y = 0, .measure_x = 40},
      {.name = "a word wider than the box is broken", .text = u"abcdefgh", .wrap = 1, .right = 23,
       .lines = "abcd x0-15 y0 | efgh x0-15 y10", .pen_x = 0, .pen_y = 20},
      {.name = "a first character wider than the box: empty lines to the bottom", .text = u"ab", .wrap = 1,
       .right = 4, .bottom = 35, .lines = "", .pen_x = 0, .pen_y = 40},
      {.name = "... and with lines 0 high the layout ends", .text = u"ab", .wrap = 1, .right = 4, .bottom = 35,
       .line_height = 0, .lines = "", .pen_x = 0, .pen_y = 0},
      {.name = "justified: the last line of each paragraph is not stretched", .text = u"ab cd ef gh\nab cd",
       .wrap = 1, .justification = KZTEXT_JUSTIFY_FULL, .right = 40,
       .lines = "abcdef x0-35 y0 | gh x0-5 y10 | abcd x0-17 y20", .pen_x = 0, .pen_y = 30},
      {.name = "ideographs wrap between any two", .text = u"一二三四", .wrap = 1, .right = 35,
       .lines = "一二三 x0-20 y0 | 四 x0-0 y10", .pen_x = 0, .pen_y = 20},
      {.name = "... but not before a word joiner", .text = u"一二三\u2060四", .wrap = 1, .right = 35,
       .lines = "一二 x0-10 y0 | 三\u2060四 x0-10 y10", .pen_x = 0, .pen_y = 20},
      {.name = "skipped lines take no height", .text = u"ab cd", .wrap = 1, .right = 12, .skip_lines = 1,
       .lines = "cd x0-5 y0", .pen_x = 0, .pen_y = 10},
      {.name = "CR LF is two line ends", .text = u"ab\r\ncd", .wrap = 1,
       .lines = "ab x0-5 y0 | cd x0-5 y20", .pen_x = 0, .pen_y = 30},
  };
  RECORDING_RENDERER renderer;
  WINDOW_FONT bytes(LayoutFont());
  ASSERT_EQ(bytes.Bind(), 1);
  for (const LAYOUT_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one bound font, so the height is set every time; otherwise the case with 0
    // would carry over into the next ones.
    bytes.font()->line_height = c.line_height;
    // A new object for each case keeps the pen and options of one from reaching the next.
    ICON_TEXT text;
    text.font = bytes.font();
    text.right = c.right;
    text.bottom = c.bottom;
    text.wrap = c.wrap;
    text.justification = c.justification;
    text.smallest_scale = c.smallest_scale;
    text.skip_lines = c.skip_lines;
    text.delimiter = c.delimiter;
    text.take_icon = c.take_icon;

    renderer.quads.clear();
    text.PrintString(c.text);
    EXPECT_EQ(DrawnLines(renderer.quads), c.lines);
    EXPECT_EQ(text.pen[0], c.pen_x);
    EXPECT_EQ(text.pen[1], c.pen_y);

    renderer.quads.clear();
    // Reuses the object that has just printed, so the match also shows that measuring starts again
    // from the box's corner and not from the old pen.
    text.MeasureString(c.text);
    EXPECT_TRUE(renderer.quads.empty());
    EXPECT_EQ(text.measure_only, 0);
    // An unwrapped measurement gives the natural width and ignores the box: the text narrowed to
    // 20 still measures 40. For wrapped text the useful result is the height, which must equal the
    // printed one.
    if (c.wrap)
      EXPECT_EQ(text.pen[1], c.pen_y);
    else
      EXPECT_EQ(text.pen[0], c.measure_x);
  }
}

TEST(TextLayout, ShadowPassDrawsFirstAtTheOffset) {
  RECORDING_RENDERER renderer;
  WINDOW_FONT bytes(LayoutFont());
  ASSERT_EQ(bytes.Bind(), 1);
  KZTEXT text;
  text.font = bytes.font();
  text.right = 100.0f;
  text.shadow = 1;
  text.shadow_offset[0] = 1.0f;
  text.shadow_offset[1] = 2.0f;
  text.colour = 0xFFFFFFFFu;
  text.PrintString(u"ab");
  // Two passes of two glyphs: quads 0 and 1 are the black shadow, 2 and 3 the text on top of it.
  ASSERT_EQ(renderer.quads.size(), 4u);
  EXPECT_EQ(renderer.quads[0].colour, 0xFF000000u);
  EXPECT_EQ(renderer.quads[0].origin[0], 1.0f);
  EXPECT_EQ(renderer.quads[0].origin[1], 2.0f);
  EXPECT_EQ(renderer.quads[2].colour, 0xFFFFFFFFu);
  EXPECT_EQ(renderer.quads[2].origin[0], 0.0f);
  EXPECT_EQ(text.pen[0], 10.0f) << "the pen moves once";
}

// 'a' is 1 wide with a kerning of -0.5 before another 'a': inside a piece
// glyphs stand 0.5 apart, and the last one of a piece, whose next
// character is the end of the buffer, takes a full 1.
TEST(TextLayout, LongTextReachesTheLayoutInPiecesOfAtMost2047) {
  RECORDING_RENDERER renderer;
  FONT_DESCRIPTION d;
  d.glyphs = {Glyph('a', 1)};
  d.kerning = {{'a', 'a', -0.5f}};
  WINDOW_FONT bytes(d);
  ASSERT_EQ(bytes.Bind(), 1);
  KZTEXT text;
  text.font = bytes.font();
  // The run is about 2500 wide, so this box keeps narrowing from changing the steps between
  // glyphs.
  text.right = 1e6f;
  const std::u16string run(5000, u'a');
  text.PrintString(run.c_str());

  ASSERT_EQ(renderer.quads.size(), 5000u);
  std::vector<size_t> pieces;
  size_t start = 0;
  for (size_t i = 1; i < renderer.quads.size(); ++i) {
    const float step = renderer.quads[i].origin[0] - renderer.quads[i - 1].origin[0];
    // Halves and ones are exact in float at this size, so equality is reliable. Any other step
    // would mean that a piece did not start where the one before it ended.
    ASSERT_TRUE(step == 0.5f || step == 1.0f) << "glyph " << i << " does not continue the pen";
    if (step == 1.0f) {
      pieces.push_back(i - start);
      start = i;
    }
  }
  // The last piece has no glyph after it to show a step of 1, so it is added by hand. 2047 + 2047
  // + 906 makes 5000.
  pieces.push_back(renderer.quads.size() - start);
  EXPECT_EQ(pieces, (std::vector<size_t>{2047, 2047, 906}));
}

// Localised texts in a bound table.
struct BOUND_TABLE {
  uint8_t* data = nullptr;
  uint64_t size = 0;
  explicit BOUND_TABLE(const std::vector<LOCALIZE_WRITER_TEXT>& texts) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(LocalizeWriter_Build(texts, &bytes), 1);
    size = bytes.size();
    data = static_cast<uint8_t*>(Window_AllocPages(size, 1));
    std::memcpy(data, bytes.data(), size);
    EXPECT_EQ(Util_GetLocalize().BindTable(data, size), 1);
  }
  ~BOUND_TABLE() {
    // Has to come before the pages are freed, since the shared localisation object would otherwise
    // keep a table in released memory.
    Util_GetLocalize().UnbindTable(data);
    Window_FreePages(data, size);
  }
};

constexpr uint32_t kGreeting = 0x1001, kEmpty = 0x2001, kMissing = 0x7FFF0001;

TEST(TextPrint, FindsFormatsMeasuresAndPrintsLocalisedTexts) {
  RECORDING_RENDERER renderer;
  WINDOW_FONT bytes(LayoutFont());
  ASSERT_EQ(bytes.Bind(), 1);
  BOUND_TABLE table({{kGreeting, u"ab{0}"}, {kEmpty, u""}});
  KZTEXT text;
  text.font = bytes.font();
  text.left = 5.0f;
  text.top = 7.0f;
  text.right = 100.0f;
  // Fills the {0} of the greeting, so "ab{0}" is laid out as "abcd", 20 wide.
  FORMAT_ARGUMENTS<1> arguments(u"cd");

  text.MeasureText(kGreeting, arguments.get());
  EXPECT_EQ(text.pen[0], 25.0f);  // 5 + "abcd"
  EXPECT_TRUE(renderer.quads.empty());
  text.PrintText(kGreeting, arguments.get());
  EXPECT_EQ(DrawnLines(renderer.quads), "abcd x5-20 y7");

  // A leftover measure flag is cleared even when the text is missing, so
  // the next print draws.
  text.measure_only = 1;
  text.MeasureText(kMissing);
  EXPECT_EQ(text.measure_only, 0);
  EXPECT_EQ(text.pen[0], 5.0f);
  renderer.quads.clear();
  text.PrintText(kGreeting & ~1u, arguments.get());  // bit 0 clear finds it too
  EXPECT_EQ(renderer.quads.size(), 4u);

  for (const uint32_t id : {kEmpty, kMissing}) {
    SCOPED_TRACE(id);
    renderer.quads.clear();
    // A position the layout would not produce, so the 5 and 7 below prove that the pen is put back
    // to the corner even when there is nothing to print.
    text.pen[0] = text.pen[1] = 99.0f;
    text.PrintText(id);
    EXPECT_TRUE(renderer.quads.empty());
    EXPECT_EQ(text.pen[0], 5.0f);
    EXPECT_EQ(text.pen[1], 7.0f);
  }
}

TEST(TextPrint, WithoutAFontOrARendererNothingIsDrawnAndNothingHangs) {
  KZTEXT text;
  text.right = 50.0f;
  text.bottom = 50.0f;
  text.wrap = 1;
  text.PrintString(u"ab cd\n\nef");
  // Without a font a line has no height, so the pen can never reach the bottom at 50. The layout
  // must end by itself here, blank line included.
  EXPECT_EQ(text.pen[1], 0.0f);
  text.wrap = 0;
  text.PrintString(u"ab");
  EXPECT_EQ(text.pen[0], 0.0f);

  WINDOW_FONT bytes(LayoutFont());
  ASSERT_EQ(bytes.Bind(), 1);
  text.font = bytes.font();
  text.PrintString(u"ab");
  // Widths come from the font alone, so layout results stay valid when nothing can be drawn.
  EXPECT_EQ(text.pen[0], 10.0f) << "the pen moves without a renderer";
}

}  // namespace

}  // namespace text_layout_test
