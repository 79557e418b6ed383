/*
 * Covers the font code from stored bytes to recorded glyph quads. Fonts are built by the project's
 * writer, placed in the address window, and bound, which checks the tables, fixes them up and
 * resolves page textures and the material; a second step resolves the texture parameters. The run
 * tests then measure and draw short strings and compare pen advances, quads and renderer
 * parameters. A RECORDING_RENDERER has to exist before the bind for textures to resolve, since its
 * constructor installs the service table and its destructor removes it.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/font/font.h"
#include "engine/font/font_services.h"
#include "tests/engine/font_test_fixture.h"
#include "tools/font/font_writer.h"

namespace font_test {

namespace {


// Bit 0 is clear in each hash, so the recording renderer's reference, hash | 1, always differs
// from the hash: 0x1110 is found as 0x1111. A test can therefore tell a resolved field from a
// copied hash.
constexpr uint32_t kPage1a = 0x1110, kPage1b = 0x2220, kPage2 = 0x3330;
constexpr uint32_t kParam1 = 0x4440, kParam2 = 0x5550, kMaterial = 0x6660;

// Glyph 0 is U+0001 (advance 9); 'v' and 'V' lie on page 1 of set 1.
FONT_DESCRIPTION TestFont() {
  FONT_DESCRIPTION d;
  d.glyphs = {Glyph('a', 5), Glyph('v', 5, 1), Glyph('A', 6), Glyph('V', 6, 1), Glyph(' ', 2), Glyph(0x0001, 9)};
  // Glyph() gives both sets the same page, but set 2 has a single page hash here, so index 1 would
  // lie outside it for 'v' and 'V'.
  for (FONT_WRITER_GLYPH& g : d.glyphs) g.page[1] = 0;
  // The two pairs differ in amount, so a measured width shows which case was really used after
  // mapping.
  d.kerning = {{'A', 'V', -2.0f}, {'a', 'v', -1.0f}};
  d.case_map_a = {{'a', 'A'}, {'v', 'V'}};  // upper
  d.case_map_b = {{'A', 'a'}, {'V', 'v'}};  // lower
  d.page_hashes[0] = {kPage1a, kPage1b};
  d.page_hashes[1] = {kPage2};
  d.texture_parameter_hash[0] = kParam1;
  d.texture_parameter_hash[1] = kParam2;
  d.material_hash = kMaterial;
  d.ascent = 4.0f;
  d.line_height = 10.0f;
  d.box_metric[0] = 1.0f;
  d.box_metric[1] = 2.0f;
  d.box_metric[2] = 3.0f;
  return d;
}

// Offset in the bytes of the target of the stored self-relative field at
// field_at.
size_t TargetOf(const std::vector<uint8_t>& bytes, size_t field_at) {
  uint32_t value;
  std::memcpy(&value, bytes.data() + field_at, 4);
  return field_at + static_cast<int32_t>(value - 1);
}
// Copies bytes instead of writing through a cast pointer, so the offset needs no alignment. No
// bounds are checked: at + 4 must not exceed the vector's size.
void Put32(std::vector<uint8_t>* bytes, size_t at, uint32_t value) { std::memcpy(bytes->data() + at, &value, 4); }
void Put16(std::vector<uint8_t>* bytes, size_t at, uint16_t value) { std::memcpy(bytes->data() + at, &value, 2); }
// Points the field at field_at to target_at.
void Point(std::vector<uint8_t>* bytes, size_t field_at, size_t target_at) {
  // For a target before the field the subtraction wraps, and the cast keeps the low 32 bits, which
  // TargetOf reads back as a negative distance.
  Put32(bytes, field_at, static_cast<uint32_t>(target_at - field_at + 1));
}

TEST(FontBind, FixesTablesUpAndResolvesPagesMaterialAndParameters) {
  RECORDING_RENDERER renderer;
  // kPage1b is left out on purpose, to show that a page without a texture gets reference 0 and
  // does not make the bind fail.
  renderer.known_textures = {kPage1a, kPage2, kParam1, kParam2};
  renderer.material_hash = kMaterial;
  WINDOW_FONT bytes(TestFont());
  KZFONT_DATA* font = bytes.font();
  ASSERT_EQ(bytes.Bind(), 1);

  EXPECT_EQ(Util_FindFontGlyph(font, 'V')->advance, 6.0f);
  EXPECT_EQ(Util_FindFontGlyph(font, 'z'), Util_FindFontGlyph(font, 0x0001));  // glyph 0 stands in
  EXPECT_EQ(font->page_textures[0].get()[0], kPage1a | 1);
  EXPECT_EQ(font->page_textures[0].get()[1], 0u);  // no texture of that name
  EXPECT_EQ(font->page_textures[1].get()[0], kPage2 | 1);
  // Only pages whose texture was found are passed on for sampling, so the missing page leaves no 0
  // in the list.
  EXPECT_EQ(renderer.sampled, (std::vector<uint32_t>{kPage1a | 1, kPage2 | 1}));
  EXPECT_EQ(font->material, kMaterial | 1);
  EXPECT_EQ(font->texture_parameter[1], 0u);  // resolved by the second step

  Util_BindFontTextures(font, nullptr);
  EXPECT_EQ(font->texture_parameter[0], kParam1 | 1);
  EXPECT_EQ(font->texture_parameter[1], kParam2 | 1);
  // Just the second parameter texture is told its size: width, height and their reciprocals. 64
  // and 32 are powers of two, so the reciprocals are exact and can be compared with ==.
  ASSERT_EQ(renderer.parameters.size(), 1u);
  const RECORDING_RENDERER::PARAMETER& size = renderer.parameters[0];
  EXPECT_EQ(size.texture, kParam2 | 1);
  EXPECT_EQ(size.hash, KZFONT_PARAM_TEXTURE_SIZE);
  EXPECT_EQ(std::vector<float>(size.value, size.value + 4), (std::vector<float>{64.0f, 32.0f, 1 / 64.0f, 1 / 32.0f}));

  Util_SetFontScale(font, 2.0f);
  EXPECT_EQ(Util_GetFontLineHeight(font), 20.0f);
  EXPECT_EQ(Util_GetFontAscent(font), 8.0f);
  // The stored metrics 1 + 2 + 3 make 6, doubled by the scale. The getters apply the scale on each
  // call, so no new bind is needed.
  EXPECT_EQ(Util_GetFontBoxMetricA(font) + Util_GetFontBoxMetricB(font) + Util_GetFontBoxMetricC(font), 12.0f);
}

TEST(FontBind, GlyphSet2NeedsCapability768AndARenderer) {
  for (const bool with_renderer : {true, false}) {
    SCOPED_TRACE(with_renderer ? "capability 767" : "no renderer");
    // Held in an optional so that the second round has no renderer at all: the first round's
    // object is destroyed at the end of its pass, which also takes the service table away.
    std::optional<RECORDING_RENDERER> renderer;
    if (with_renderer) {
      renderer.emplace();
      // One below the 768 that set 2 needs, which pins the limit itself.
      renderer->capability = 767;
      renderer->known_textures = {kPage1a, kPage2, kParam1, kParam2};
    }
    WINDOW_FONT bytes(TestFont());
    KZFONT_DATA* font = bytes.font();
    ASSERT_EQ(bytes.Bind(), 1);
    Util_BindFontTextures(font, nullptr);
    // The bind clears the set's page count and parameter hash in the record, so the later texture
    // step finds nothing of set 2 to resolve.
    EXPECT_EQ(font->page_count[1], 0u);
    EXPECT_EQ(font->texture_parameter_hash[1], 0u);
    EXPECT_EQ(font->texture_parameter[1], 0u);
    // Set 1 does not depend on the capability. With no renderer its page stays 0, yet the bind
    // still succeeds.
    EXPECT_EQ(font->page_textures[0].get()[0], with_renderer ? (kPage1a | 1) : 0u);
    if (with_renderer) {
      EXPECT_TRUE(renderer->parameters.empty());
    }
  }
}

// Every refused record is left exactly as it was.
TEST(FontBind, RefusesRecordsWhoseTablesLeaveTheData) {
  const std::vector<uint8_t> good = WINDOW_FONT::Build(TestFont());
  constexpr size_t kCount = offsetof(KZFONT_DATA, glyph_count);
  constexpr size_t kCodes = offsetof(KZFONT_DATA, codes);
  constexpr size_t kGlyphs = offsetof(KZFONT_DATA, glyphs);
  const size_t codes = TargetOf(good, kCodes);
  const size_t glyphs = TargetOf(good, kGlyphs);
  // Glyphs in code order: U+0001, ' ', 'A', 'V', 'a', 'v'.
  const size_t glyph_a = glyphs + 4 * sizeof(KZFONT_GLYPH);
  const size_t kerning_a = glyph_a + offsetof(KZFONT_GLYPH, kerning);
  const size_t kerning_upper_a = glyphs + 2 * sizeof(KZFONT_GLYPH) + offsetof(KZFONT_GLYPH, kerning);

  struct CASE {
    const char* name;
    // The lambdas capture nothing, as a plain function pointer requires, so the offsets worked out
    // above reach them as arguments.
    void (*edit)(std::vector<uint8_t>*, size_t codes, size_t glyphs, size_t kerning_a, size_t kerning_upper_a);
    // Only the data range moves, not the record: with 4, the record begins four bytes before the
    // range said to hold it.
    int64_t data_start = 0;  // bind with the data starting here
  };
  const CASE cases[] = {
      {"no glyphs", [](std::vector<uint8_t>* b, size_t, size_t, size_t, size_t) { Put32(b, kCount, 0); }},
      {"more glyphs than the tables hold",
       [](std::vector<uint8_t>* b, size_t, size_t, size_t, size_t) { Put32(b, kCount, 1000); }},
      {"codes outside the data",
       [](std::vector<uint8_t>* b, size_t, size_t, size_t, size_t) { Put32(b, kCodes, 0x00100000); }},
      {"no glyph table", [](std::vector<uint8_t>* b, size_t, size_t, size_t, size_t) { Put32(b, kGlyphs, 0); }},
      {"glyph table over the record",
       [](std::vector<uint8_t>* b, size_t, size_t, size_t, size_t) { Point(b, kGlyphs, 4); }},
      {"glyph table misaligned",
       [](std::vector<uint8_t>* b, size_t, size_t g, size_t, size_t) { Point(b, kGlyphs, g + 2); }},
      {"codes not ascending",
       [](std::vector<uint8_t>* b, size_t c, size_t, size_t, size_t) { Put16(b, c + 2, 'z'); }},
      {"page index past set 1's pages",
       [](std::vector<uint8_t>* b, size_t, size_t g, size_t, size_t) {
         // Set 1 has two pages, so 0 and 1 are valid and 2 is the first index past them.
         Put16(b, g + offsetof(KZFONT_GLYPH, page), 2);
       }},
      {"kerning pointer past the end",
       [](std::vector<uint8_t>* b, size_t, size_t, size_t k, size_t) { Point(b, k, b->size() - 4); }},
      {"kerning pointer at another character's entries",
       [](std::vector<uint8_t>* b, size_t, size_t, size_t k, size_t upper) {
         // This target is inside the data and well formed, so a range check alone would accept it.
         // The refusal depends on the entries' first character, which is 'A' where the glyph is
         // 'a'.
         Point(b, k, TargetOf(*b, upper));
       }},
      {"case maps longer than the data",
       [](std::vector<uint8_t>* b, size_t, size_t, size_t, size_t) {
         Put32(b, offsetof(KZFONT_DATA, case_pair_count), 100000);
       }},
      {"page hashes outside the data",
       [](std::vector<uint8_t>* b, size_t, size_t, size_t, size_t) {
         Put32(b, offsetof(KZFONT_DATA, page_count), 100000);
       }},
      {"page references over the glyph table",
       [](std::vector<uint8_t>* b, size_t, size_t g, size_t, size_t) {
         // Resolving pages writes references into this table. Placed over the glyphs it would
         // still be inside the data, but the writes would destroy glyph entries.
         Point(b, offsetof(KZFONT_DATA, page_textures), g);
       }},
      {"record before the data", [](std::vector<uint8_t>*, size_t, size_t, size_t, size_t) {}, 4},
  };
  RECORDING_RENDERER renderer;
  renderer.known_textures = {kPage1a, kPage2};
  {
    // The control case: without it, a broken builder or fixture could make every refusal below
    // pass for the wrong reason.
    WINDOW_FONT bytes(good);
    EXPECT_EQ(bytes.Bind(), 1) << "the unedited record binds";
  }
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> edited = good;
    c.edit(&edited, codes, glyphs, kerning_a, kerning_upper_a);
    WINDOW_FONT bytes(edited);
    // Calls the bind function directly, because WINDOW_FONT::Bind always passes the true start of
    // the data.
    EXPECT_EQ(Util_BindFontData(bytes.font(), nullptr, bytes.data + c.data_start, bytes.size - c.data_start), 0);
    // Comparing all bytes shows that a refusal leaves no half-finished fix-up, even when the fault
    // sits in a table checked late.
    EXPECT_EQ(std::memcmp(bytes.data, edited.data(), edited.size()), 0);
  }
  EXPECT_EQ(renderer.sampled.size(), 2u) << "only the good record resolved pages";

  // A kerning run that the data ends inside: the entry closing 'a's run
  // gets 'a' as its first character, and the kerning table is last.
  FONT_DESCRIPTION last;
  last.glyphs = {Glyph('a', 5), Glyph('v', 5)};
  last.kerning = {{'a', 'v', -1.0f}};
  std::vector<uint8_t> open_run = WINDOW_FONT::Build(last);
  // The inner call finds the glyph table, whose first entry is 'a' in this font as the lowest
  // code; the outer one follows that glyph's kerning field.
  const size_t run = TargetOf(open_run, TargetOf(open_run, kGlyphs) + offsetof(KZFONT_GLYPH, kerning));
  // Two 8-byte entries, the a-v pair and the closing one, must be the last bytes of the data. If
  // the writer placed anything after them, the edit below would no longer leave the run open at
  // the end.
  ASSERT_EQ(run + 16, open_run.size());
  Put16(&open_run, run + 8 + offsetof(KZFONT_KERNING, first), 'a');
  WINDOW_FONT bytes(open_run);
  EXPECT_EQ(bytes.Bind(), 0);
}

// No renderer is created: measuring needs just the glyph, kerning and case tables.
TEST(GlyphRun, MeasuresAdvancesKerningAndCaseMaps) {
  WINDOW_FONT bytes(TestFont());
  ASSERT_EQ(bytes.Bind(), 1);
  const KZFONT_DATA* font = bytes.font();
  struct CASE {
    const char16_t* text;
    int32_t case_mode, count;
    // Expected pen advance at scale 1. The values are small whole numbers, which float holds
    // exactly, so they are compared with ==.
    float width;
  };
  const CASE cases[] = {
      {u"AV", 0, 9, 10.0f},   // 6 + 6 - 2
      {u"av", 0, 9, 9.0f},    // 5 + 5 - 1
      {u"av", 2, 9, 10.0f},   // map A: "AV"
      {u"av", -3, 9, 10.0f},  // any mode but 0 and 1 maps through A
      {u"AV", 1, 9, 9.0f},    // map B: "av"
      {u"a z", 0, 9, 16.0f},  // 'z' measures as glyph 0
      {u"av", 0, 1, 4.0f},    // kerning pairs the last character with the next
      {u"a\0v", 0, 3, 5.0f},  // a NUL ends the run
      {u"av", 0, 0, 0.0f},
      {u"", 0, 9, 0.0f},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    EXPECT_EQ(Util_MeasureGlyphRun(font, c.text, c.case_mode, c.count), c.width);
  }
  Util_SetFontScale(bytes.font(), 2.0f);
  // The scale multiplies the finished sum, kerning included: (6 + 6 - 2) x 2.
  EXPECT_EQ(Util_MeasureGlyphRun(font, u"AV", 0, 2), 20.0f);
}

TEST(GlyphRun, DrawsQuadsAlongTheScaledTransformAndSkipsBlanks) {
  RECORDING_RENDERER renderer;
  renderer.known_textures = {kPage1a, kPage1b};
  FONT_DESCRIPTION d = TestFont();
  d.scale = 2.0f;
  d.origin_switch = 0;  // the pen is the line's top: glyphs sit the ascent lower
  WINDOW_FONT bytes(d);
  ASSERT_EQ(bytes.Bind(), 1);
  const float origin[4] = {10.0f, 20.0f, 1.0f, 1.0f};
  const float identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  // a: pen 0; blank: pen 5 + spacing 1, then 2 + 1 + extra 3; v: pen 12.
  const float advance =
      Util_DrawGlyphRun(bytes.font(), u"a v", 9, origin, identity, 0, 0xFF112233u, 1.0f, 3.0f, 0);
  EXPECT_EQ(advance, 36.0f);  // (12 + 5 + 1) x 2
  // The blank moves the pen but produces no quad, so three characters leave two.
  ASSERT_EQ(renderer.quads.size(), 2u);
  const KZTEXT_GLYPH_QUAD& a = renderer.quads[0];
  const KZTEXT_GLYPH_QUAD& v = renderer.quads[1];
  EXPECT_EQ(a.quad_index, u'a');
  EXPECT_EQ(a.origin[0], 10.0f);
  EXPECT_EQ(a.origin[1], 28.0f);  // 20 + ascent 4 x 2
  EXPECT_EQ(a.axes[0][0], 2.0f);
  EXPECT_EQ(a.axes[3][3], 1.0f);  // the translation row is not scaled
  EXPECT_EQ(a.texture, kPage1a | 1);
  EXPECT_EQ(a.colour, 0xFF112233u);
  EXPECT_EQ(a.glyph_set, 1u);
  EXPECT_EQ(v.quad_index, u'v');
  EXPECT_EQ(v.origin[0], 34.0f);  // 10 + 12 x 2
  // 'v' is on page 1, so its quad takes the second page hash of set 1.
  EXPECT_EQ(v.texture, kPage1b | 1);
}

TEST(GlyphRun, ChoosesTheGlyphSetByProjectedSize) {
  RECORDING_RENDERER renderer;
  renderer.known_textures = {kPage1a, kPage2, kParam1, kParam2};
  FONT_DESCRIPTION d = TestFont();
  d.scale = 2.0f;
  WINDOW_FONT bytes(d);
  ASSERT_EQ(bytes.Bind(), 1);
  Util_BindFontTextures(bytes.font(), nullptr);
  // Binding the textures has already sent the texture size; it is dropped so that only parameters
  // sent by drawing are counted.
  renderer.parameters.clear();
  const float origin[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  const float identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  // Identity projection in a 640 x 480 viewport: a unit axis spans 320 and
  // 240 pixels, so (3 x 240 + 320) / 4.
  renderer.has_view = true;
  EXPECT_EQ(Util_GetProjectedSize(origin, identity), 260.0f);
  // With w at 0 there is nothing to divide by, and the size comes back as a fixed 1000, which
  // counts as large.
  const float behind[4] = {0.0f, 0.0f, 1.0f, 0.0f};
  EXPECT_EQ(Util_GetProjectedSize(behind, identity), 1000.0f);

  struct CASE {
    const char* name;
    int32_t selector;
    float view_scale;  // of the projection's x and y
    uint32_t set, texture, quad;
  };
  const CASE cases[] = {
      {"selector 0 draws set 1", 0, 1.0f, 1, kPage1a | 1, u'a'},
      {"selector 1, large on screen: set 2", 1, 1.0f, 2, kPage2 | 1, u'a'},
      {"selector 1, 0.26 pixels x scale 2 is below 1: set 1", 1, 0.001f, 1, kPage1a | 1, u'a'},
      {"selector 2 draws with both sets", 2, 1.0f, 3, kPage1a | 1, u'a'},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    renderer.quads.clear();
    renderer.parameters.clear();
    // Shrinking x and y shrinks the projected size in step: 260 pixels become 0.26, and times the
    // font scale 2 that is 0.52, under the limit of 1 for set 2.
    renderer.view_projection[0][0] = renderer.view_projection[1][1] = c.view_scale;
    Util_DrawGlyphRun(bytes.font(), u"a", 1, origin, identity, 0, 0xFF0000FFu, 0.0f, 0.0f, c.selector);
    ASSERT_EQ(renderer.quads.size(), 1u);
    EXPECT_EQ(renderer.quads[0].glyph_set, c.set);
    EXPECT_EQ(renderer.quads[0].texture, c.texture);
    EXPECT_EQ(renderer.quads[0].quad_index, c.quad);
    // With both sets, the quad carries set 1's page as texture and set 2's as texture2. The colour
    // 0xFF0000FF has alpha in its top byte and blue in its lowest, so it arrives as red 0, green
    // 0, blue 1, alpha 1.
    if (c.set == 3) {
      EXPECT_EQ(renderer.quads[0].texture2, kPage2 | 1);
      ASSERT_EQ(renderer.parameters.size(), 2u) << "the colour goes to both texture parameters";
      EXPECT_EQ(renderer.parameters[0].texture, kParam1 | 1);
      EXPECT_EQ(renderer.parameters[1].texture, kParam2 | 1);
      EXPECT_EQ(renderer.parameters[1].hash, KZFONT_PARAM_COLOUR);
      EXPECT_EQ(std::vector<float>(renderer.parameters[1].value, renderer.parameters[1].value + 4),
                (std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f}));
    } else {
      EXPECT_TRUE(renderer.parameters.empty());
    }
  }

  // Without the second texture parameter every selector draws set 1.
  bytes.font()->texture_parameter[1] = 0;
  renderer.quads.clear();
  Util_DrawGlyphRun(bytes.font(), u"a", 1, origin, identity, 0, 0, 0.0f, 0.0f, 2);
  ASSERT_EQ(renderer.quads.size(), 1u);
  EXPECT_EQ(renderer.quads[0].glyph_set, 1u);
}

TEST(GlyphRun, WithoutARendererDrawsNothingAndStillAdvances) {
  WINDOW_FONT bytes(TestFont());
  ASSERT_EQ(bytes.Bind(), 1);
  const float origin[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  const float identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  // 6 + 6 - 2, the same as the measured width. Callers can place following text by the returned
  // advance whether or not anything was drawn.
  EXPECT_EQ(Util_DrawGlyphRun(bytes.font(), u"AV", 2, origin, identity, 0, 0, 0.0f, 0.0f, 1), 10.0f);
}

}  // namespace

}  // namespace font_test
