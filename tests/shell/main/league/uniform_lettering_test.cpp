// Names and numbers on the uniform textures, through the services the
// shell installs: headless textures over test memory and the text
// module's texel copies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/uniform_lettering.h"
#include "render/command/module_data.h"
#include "render/device/headless_device.h"
#include "shell/main/league/uniform_services.h"

namespace uniform_lettering_test {

// A texture over memory the test owns (exactly its byte size, so that a
// write past it is caught).
struct TEXTURE {
  TEXTURE(uint32_t format, uint32_t width, uint32_t height, uint32_t levels = 1, uint8_t fill = 0) {
    EXPECT_EQ(Gfx_CreateTexture(&texture, format, width, height, 1, 1, levels, nullptr, 1, 0, nullptr, 0), 1);
    memory.assign(Gfx_GetTextureByteSize(&texture), fill);
    Gfx_AttachTextureMemory(&texture, memory.data());
  }
  uint16_t Cell(int32_t column, int32_t row) const {
    const size_t at = (static_cast<size_t>(row) * texture.width + column) * 2;
    return static_cast<uint16_t>(memory[at] | memory[at + 1] << 8);
  }
  GFX_TEXTURE texture;
  std::vector<uint8_t> memory;
};

uint16_t CellValue(int32_t column, int32_t row) { return static_cast<uint16_t>(column | row << 8); }

class UniformLettering : public ::testing::Test {
 protected:
  // The textures lie in test memory, outside the window, and no graphics
  // module takes their requests: a program opened earlier in the process
  // left its frame cycle and texture module running, which would post
  // them to its lists.
  void SetUp() override {
    kept_running_ = Gfx_GetModuleData()->pipeline_running;
    kept_module_ = Gfx_GetTextureModuleServices();
    Gfx_GetModuleData()->pipeline_running = 0;
    Gfx_SetTextureModuleServices(nullptr);
    Main_InstallUniformServices();
    GameMode_SetPlayerDetailLevel(0);
  }
  void TearDown() override {
    GameMode_SetLetteringServices(nullptr);
    Gfx_GetModuleData()->pipeline_running = kept_running_;
    Gfx_SetTextureModuleServices(kept_module_);
  }
  int32_t kept_running_ = 0;
  const GFX_TEXTURE_MODULE_SERVICES* kept_module_ = nullptr;
};

// The slots as laid out on the indirection texture: column, row.
constexpr int32_t kSlotAt[5][2] = {{5, 6}, {11, 6}, {5, 13}, {32, 3}, {26, 3}};

struct DIGIT_FILL {
  int32_t slot, digit, shift;
};

TEST_F(UniformLettering, NumbersFillTheirSlotsWithDigitCells) {
  struct CASE {
    int32_t number, back_only;
    std::vector<DIGIT_FILL> fills;
  };
  const CASE cases[] = {
      {7, 0, {{3, 7, -3}, {1, 7, -3}}},  // a lone digit is centred
      {100, 0, {{3, 0, 0}, {1, 0, 0}, {4, 0, 0}, {0, 0, 0}}},
      {0, 0, {{3, 0, -3}, {1, 0, -3}}},
      {48, 1, {{3, 8, 0}, {4, 4, 0}}},
      {101, 0, {}},  // above 100 draws nothing
      {-1, 0, {}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.number);
    TEXTURE t(GFX_FORMAT_A8L8, 64, 16, 1, 0xFF);
    std::vector<uint16_t> expected(64 * 16, 0xFFFF);
    for (const DIGIT_FILL& f : c.fills) {
      // Digits 0..7 on the top row of 128 x 128 squares, 8 and 9 below.
      const int32_t cell_x = (f.digit % 8) * 8, cell_y = f.digit < 8 ? 0 : 4;
      for (int32_t r = 0; r < 4; ++r)
        for (int32_t k = 0; k < 7; ++k)  // the digit's eighth cell column is not used
          expected[(kSlotAt[f.slot][1] + r) * 64 + kSlotAt[f.slot][0] + f.shift + k] = CellValue(cell_x + k, cell_y + r);
    }
    GameMode_DrawJerseyNumberCells(c.number, &t.texture, c.back_only);
    for (int32_t row = 0; row < 16; ++row)
      for (int32_t column = 0; column < 64; ++column)
        ASSERT_EQ(t.Cell(column, row), expected[row * 64 + column]) << column << "," << row;
    EXPECT_EQ(t.texture.device.request, GFX_GPU_REQUEST_NONE) << "left to the caller";
  }
}

TEST_F(UniformLettering, CellFillPadsWithTheEmptyCellAndSkipsWritesPastTheTexture) {
  TEXTURE t(GFX_FORMAT_A8L8, 64, 16, 1, 0xFF);
  const GAMEMODE_ATLAS_RECT rect = {16.0f, 32.0f, 40.9f, 40.0f};  // 3 x 2 cells from (1, 1)
  GameMode_FillLetteringCells(0, &t.texture, &rect, 1);
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 7; ++c)
      EXPECT_EQ(t.Cell(6 + c, 6 + r), c < 3 && r < 2 ? CellValue(1 + c, 1 + r) : CellValue(63, 7)) << c << "," << r;
  EXPECT_EQ(t.Cell(5, 6), 0xFFFF) << "column offset";

  // A texture too small for the back slots: the texels inside it are
  // written by the layout formula, the rest are skipped.
  TEXTURE small(GFX_FORMAT_A8L8, 8, 8, 1, 0xFF);
  GameMode_DrawJerseyNumberCells(48, &small.texture, 1);
  EXPECT_EQ(small.Cell(1, 7), CellValue(1, 4)) << "slot 3 column 33 of row 3 lands on row 7";
  const GAMEMODE_ATLAS_RECT bad = {-5.0f, 1e30f, 0.0f / 0.0f, 64.0f};
  GameMode_FillLetteringCells(5, &t.texture, &rect, 0);     // no such slot
  GameMode_FillLetteringCells(0, nullptr, &rect, 0);        // no target
  GameMode_FillLetteringCells(1, &t.texture, &bad, -100);   // columns before the texture
  GameMode_FillLetteringCells(1, &t.texture, &bad, 0);
  EXPECT_EQ(t.Cell(11, 6), CellValue(63, 7)) << "a NaN width names no cells";
}

TEST_F(UniformLettering, CapitalSmallAndAccentedLettersShareGlyphs) {
  const std::pair<char16_t, char16_t> same[] = {
      {u'A', u'a'}, {u'Z', u'z'}, {u'\'', u'\''}, {u'\u00DC', u'U'}, {u'\u00CC', u'I'}, {u'\u00F1', u'N'},
      {u'\u00C5', u'A'}, {u'\u00E7', u'C'}, {u'\u00D8', u'O'}, {u'\u00FF', u'Y'}, {u'\u00DF', u'B'},
      {u'\u00DE', u'B'}, {u'\u00FE', u'P'}};
  for (const auto& [c, base] : same) EXPECT_EQ(GameMode_GetLetteringGlyph(c), GameMode_GetLetteringGlyph(base)) << int(c);
  EXPECT_EQ(GameMode_GetLetteringGlyph(u'\''), 0);
  EXPECT_EQ(GameMode_GetLetteringGlyph(u'-'), 1);
  EXPECT_EQ(GameMode_GetLetteringGlyph(u'A'), 2);
  EXPECT_EQ(GameMode_GetLetteringGlyph(u'z'), 27);
  for (uint32_t none : {0x30u, 0x39u, 0x20u, 0xC6u, 0xD7u, 0xD0u, 0x100u, 0x41u + 0x10000u})
    EXPECT_EQ(GameMode_GetLetteringGlyph(none), -1) << none;

  // Drawn: the same bytes for the same name in either case.
  GAMEMODE_GLYPH_METRIC metrics[GAMEMODE_GLYPH_COUNT];
  for (int32_t g = 0; g < GAMEMODE_GLYPH_COUNT; ++g) metrics[g] = {static_cast<uint16_t>(g * 16), static_cast<uint16_t>(10 + g % 5)};
  TEXTURE atlas(GFX_FORMAT_A8L8, 512, 4);
  for (size_t i = 0; i < atlas.memory.size(); ++i) atlas.memory[i] = static_cast<uint8_t>(i / 2 % 512 / 16);
  TEXTURE upper(GFX_FORMAT_A8L8, 256, 4), lower(GFX_FORMAT_A8L8, 256, 4);
  GameMode_DrawNamePlate(u"O'N\u00DCI", &atlas.texture, metrics, &upper.texture, nullptr, nullptr, 0, 1);
  GameMode_DrawNamePlate(u"o'n\u00FCi", &atlas.texture, metrics, &lower.texture, nullptr, nullptr, 0, 1);
  EXPECT_EQ(upper.memory, lower.memory);
  EXPECT_NE(upper.memory, std::vector<uint8_t>(upper.memory.size(), 0));
}

std::vector<GAMEMODE_GLYPH_METRIC> Uniform(uint16_t width) {
  std::vector<GAMEMODE_GLYPH_METRIC> m(GAMEMODE_GLYPH_COUNT);
  for (int32_t g = 0; g < GAMEMODE_GLYPH_COUNT; ++g) m[g] = {static_cast<uint16_t>(g * width), width};
  return m;
}

TEST_F(UniformLettering, WidthsRoundEachAdvanceDownToFourPixels) {
  const auto m = Uniform(20);
  EXPECT_EQ(GameMode_MeasureLetteringText(u"ABCDEFGHIJKL", m.data(), 0), 240);
  EXPECT_EQ(GameMode_GetNameSpacing(u"ABCDEFGHIJKL", m.data()), 5);
  EXPECT_EQ(GameMode_MeasureNamePlate(u"ABCDEFGHIJKL", m.data()), 12 * 28 - 5);
  EXPECT_EQ(GameMode_MeasureLetteringText(u"A B", m.data(), 2), 3 * 24 - 2) << "a space is a hyphen wide";
  EXPECT_EQ(GameMode_MeasureLetteringText(u"A1B", m.data(), 2), 2 * 24 - 2) << "no glyph, no width";
  EXPECT_EQ(GameMode_MeasureLetteringText(u"", m.data(), 7), -7);
  EXPECT_EQ(GameMode_MeasureNamePlate(u"", m.data()), 0);
  EXPECT_EQ(GameMode_MeasureLetteringText(u"AB", nullptr, 3), 2 * 4 - 3);
  const auto wide = Uniform(40);
  EXPECT_EQ(GameMode_GetNameSpacing(u"AB", wide.data()), 1) << "never below 1";
}

TEST_F(UniformLettering, NamePlatesFitCentredAndShrinkInAtMostThreeSteps) {
  auto m = Uniform(20);
  struct CASE {
    const char16_t* text;
    uint16_t glyph_width;
    uint32_t target_width;
    float start, end;
  };
  const CASE cases[] = {
      {u"ABCDEFGHIJKL", 20, 512, 88.0f / 512, (88.0f + 12 * 28) / 512},  // spacing 5 fits
      {u"ABCDEFGHIJKL", 20, 256, 28.0f / 256, (28.0f + 12 * 16) / 256},  // 25, then one step to -6
      // Two wide glyphs among no-glyph characters: the steps undershoot and
      // stop after the third (spacing -26, width 378), clipped both sides.
      {u"AB1111111111", 200, 256, -64.0f / 256, 288.0f / 256},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.target_width);
    m = Uniform(c.glyph_width);
    TEXTURE atlas(GFX_FORMAT_A8L8, 1024, 8, 1, 0x11);
    TEXTURE target(GFX_FORMAT_A8L8, c.target_width, 8, 1, 0x77);
    float start = 9.0f, end = 9.0f;
    EXPECT_EQ(GameMode_DrawJerseyName(c.text, &atlas.texture, m.data(), &target.texture, &start, &end, 0, 0, 0), 1);
    EXPECT_FLOAT_EQ(start, c.start);
    EXPECT_FLOAT_EQ(end, c.end);
    EXPECT_EQ(target.texture.device.request, GFX_GPU_REQUEST_UPLOAD);
  }
  // The last case's first glyph starts off the left edge: texels 0..135
  // hold it, and the second runs from 112 to the right edge.
  m = Uniform(200);
  TEXTURE atlas(GFX_FORMAT_A8L8, 1024, 8, 1, 0x11);
  TEXTURE target(GFX_FORMAT_A8L8, 256, 8, 1);
  GameMode_DrawNamePlate(u"AB1111111111", &atlas.texture, m.data(), &target.texture, nullptr, nullptr, 0x22, 1);
  EXPECT_EQ(target.memory[0], 0x11);
  EXPECT_EQ(target.memory[255 * 2 + 7 * 512], 0x11);
}

TEST_F(UniformLettering, NamePlateLevelsAndTheEmptyName) {
  const auto m = Uniform(8);
  TEXTURE atlas(GFX_FORMAT_A8L8, 256, 8, 2, 0x40);
  std::memset(atlas.memory.data() + Gfx_GetTextureLevelOffset(&atlas.texture, 1), 0x50,
              atlas.memory.size() - Gfx_GetTextureLevelOffset(&atlas.texture, 1));
  TEXTURE kept(GFX_FORMAT_A8L8, 64, 8, 3);
  GameMode_DrawNamePlate(u"AA", &atlas.texture, m.data(), &kept.texture, nullptr, nullptr, 0x10, 1);
  const uint8_t* l1 = kept.memory.data() + Gfx_GetTextureLevelOffset(&kept.texture, 1);
  const uint8_t* l2 = kept.memory.data() + Gfx_GetTextureLevelOffset(&kept.texture, 2);
  // "AA" at spacing 25 - 8 = 17 measures 39: x = (64 - 39) / 2 rounded
  // down to 4 = 12, each glyph 8 texels.
  EXPECT_EQ(kept.memory[12 * 2], 0x40);
  EXPECT_EQ(kept.memory[11 * 2], 0x10);
  EXPECT_EQ(l1[6 * 2], 0x50) << "level 1 copied from the atlas's level 1";
  EXPECT_EQ(l2[3 * 2], 0x10) << "the atlas has no level 2";

  TEXTURE rebuilt(GFX_FORMAT_A8L8, 64, 8, 3);
  GameMode_DrawNamePlate(u"AA", &atlas.texture, m.data(), &rebuilt.texture, nullptr, nullptr, 0x10, 0);
  const uint8_t* r1 = rebuilt.memory.data() + Gfx_GetTextureLevelOffset(&rebuilt.texture, 1);
  EXPECT_EQ(r1[6 * 2], 0x40) << "averaged from level 0";
  EXPECT_EQ(r1[5 * 2], 0x10);

  TEXTURE empty(GFX_FORMAT_A8L8, 64, 8, 1, 0x99);
  float start = 5.0f, end = 6.0f;
  EXPECT_EQ(GameMode_DrawNamePlate(u"", &atlas.texture, m.data(), &empty.texture, &start, &end, 0x33, 0), 1);
  EXPECT_EQ(empty.memory, std::vector<uint8_t>(empty.memory.size(), 0x33));
  EXPECT_EQ(start, 5.0f);
  EXPECT_EQ(end, 6.0f);
  EXPECT_EQ(empty.texture.device.request, GFX_GPU_REQUEST_NONE);
  EXPECT_EQ(GameMode_DrawNamePlate(u"AB", nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0), 1);

  // Content at its limits: the widest glyphs in a long name shrink the
  // spacing far below zero without overflowing, and nothing lands outside.
  const auto widest = Uniform(0xFFFF);
  const std::u16string long_name(200, u'W');
  TEXTURE small(GFX_FORMAT_A8L8, 64, 8);
  EXPECT_EQ(GameMode_DrawNamePlate(long_name.c_str(), &atlas.texture, widest.data(), &small.texture, &start, &end,
                                   0, 1),
            1);
  // One step to spacing -66197: a width of -65803, so the pen starts far
  // right of the target and each glyph moves it 660 texels back.
  EXPECT_FLOAT_EQ(start, 32932.0f / 64);
  EXPECT_FLOAT_EQ(end, (32932.0f - 200 * 660) / 64);
}

TEST_F(UniformLettering, CompactNameStartsFromItsCountAndASpaceTakesTwoColumns) {
  GameMode_SetPlayerDetailLevel(2);
  TEXTURE t(GFX_FORMAT_A8L8, 64, 16);
  float start = 0.0f;
  // Five characters: column (22 - 5) / 2 + 5 = 13.
  EXPECT_EQ(GameMode_DrawJerseyName(u"AN 1Z", nullptr, nullptr, &t.texture, &start, nullptr, 0, 0, 0), 1);
  EXPECT_FLOAT_EQ(start, 136.0f / 352);
  std::vector<uint16_t> expected(64 * 16, 0xFFFF);
  expected[13 * 64 + 13] = CellValue(20, 5);  // A, glyph 2
  expected[13 * 64 + 14] = CellValue(16, 7);  // N, glyph 15
  expected[13 * 64 + 17] = CellValue(0, 0);   // a digit has no glyph
  expected[13 * 64 + 18] = CellValue(40, 7);  // Z, glyph 27
  for (int32_t row = 0; row < 16; ++row)
    for (int32_t column = 0; column < 64; ++column)
      ASSERT_EQ(t.Cell(column, row), expected[row * 64 + column]) << column << "," << row;
  EXPECT_EQ(t.texture.device.request, GFX_GPU_REQUEST_UPLOAD);
}

TEST_F(UniformLettering, HandlerBindsInPlaceAndTheSmallFunctions) {
  UNIFORM_RESOURCE_HANDLER& h = GameMode_GetUniformHandler();
  EXPECT_EQ(h.type_hash, 0x68B693B2u);
  EXPECT_EQ(h.Bind(nullptr, nullptr), 1);
  GameMode_UnregisterUniformHandler();
  EXPECT_EQ(h.next, &h) << "unlinked";
  GameMode_RegisterUniformHandler();
  EXPECT_NE(h.next, &h);

  EXPECT_EQ(GameMode_ClearSliders(), 1);
  const int32_t elements[6] = {};
  const GAMEMODE_ARRAY_RECORD set = {elements, 6}, unset = {nullptr, 6};
  EXPECT_EQ(GameMode_GetArrayCount(&set), 6);
  EXPECT_EQ(GameMode_GetArrayCount(&unset), 0);
  EXPECT_EQ(GameMode_GetArrayCount(nullptr), 0);
}

}  // namespace uniform_lettering_test
