// The front end's UI package as the text code uses it: its font and glyph
// tables bind as stored and unbind back to their bytes, the shared menu
// text installs them, and the live glyph rows follow the controller kind
// and cycle the spinner frames.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/input/controller.h"
#include "league/game_mode/settings/controller_glyphs.h"
#include "engine/resource/resource_registry.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tests/support/text_resource_handlers.h"
#include "tests/support/test_controller_ports.h"
#include "tools/ui/ui_writer.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/glyph_tables.h"

namespace glyph_tables_test {

constexpr uint32_t kContext = "VELKO_FRONTEND_TEST"_kzhash;

// Each test loads the package anew into its own heap and work buffer. The resource registry, the
// glyph tables and the menu text are shared by the whole process, so SetUp and TearDown between
// them put these back; otherwise one test's changes would carry over into the next.
class GlyphTables : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handlers have to be registered before LoadPackage, since the tables are bound while the
    // package loads; resetting first drops whatever an earlier test registered.
    test_support::ResetResourceRegistry();
    test_support::RegisterTextResourceHandlers();  // the scenes: the font's, the package's timed ones
    std::vector<uint8_t> bytes;
    ASSERT_EQ(ui_writer::UiWriter_BuildFrontEnd(&bytes), 1);
    files.Add("VelkoFrontend.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context, kContext, "VelkoFrontend.iff", &heap, &work), 1);
    GameText_ResetGlyphTables();
  }
  void TearDown() override {
    GameText_ResetGlyphTables();
    // The menu text outlives the test and its tables lie in the package, so it has to let go of
    // both before Unload takes them away.
    GameText_GetMenuText()->SetFontTable(0, nullptr, 1.0f, 0);
    GameText_GetMenuText()->SetIconTable(0, nullptr, 0);
    context.Unload();
    test_support::ResetResourceRegistry();
  }
  // The table item's bytes as they lie in the loaded package.
  std::vector<uint8_t> TableBytes(uint32_t type, size_t size) {
    // The table is found under its type hash as its name too. The bytes are copied out, so two
    // calls can be compared even when the table was changed in place between them; the caller
    // gives the size because the lookup answers only an address.
    const auto* data = static_cast<const uint8_t*>(Util_FindResource(0xBB05A9C1u, kContext, type, type, 0, nullptr, 0));
    EXPECT_NE(data, nullptr);
    return data ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>{};
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
};

TEST_F(GlyphTables, TheWritersTablesBindAsStoredAndUnbindBackToTheirBytes) {
  const std::vector<uint8_t> fonts = ui_writer::UiWriter_BuildFontTable({{0x4D0E3361u, 0, 0x4D0E3361u, 1.0f}});
  const std::vector<uint8_t> glyphs = ui_writer::UiWriter_BuildIconTable(ui_writer::UiWriter_FrontEndGlyphs());
  // These two checks have to come before a game text is made here, since installing the icon table
  // writes textures into the package's own rows.
  EXPECT_EQ(TableBytes(KZUITEXT_FONT_RESOURCE_TYPE, fonts.size()), fonts);
  EXPECT_EQ(TableBytes(KZUITEXT_ICON_RESOURCE_TYPE, glyphs.size()), glyphs);

  // Installed in a text of its own (the live rows' copies change rows of
  // the table in place; installing alone only fills the textures in).
  GAMETEXT own;
  GAMETEXT* text = &own;
  ASSERT_EQ(text->font_count, 1u) << "a game text installs the loaded tables";
  EXPECT_EQ(text->icon_count, static_cast<uint32_t>(ui_writer::UiWriter_FrontEndGlyphs().size()));
  KZUITEXT_ICON_ENTRY* primary = text->FindIcon(GAMETEXT_GLYPH_PRIMARY);
  ASSERT_NE(primary, nullptr);
  EXPECT_NE(primary->texture.get(), nullptr) << "the atlas resolved";
  // The same bytes that matched above now differ, which shows that the text works on the package's
  // rows and not on a copy.
  EXPECT_NE(TableBytes(KZUITEXT_ICON_RESOURCE_TYPE, glyphs.size()), glyphs) << "installing filled the textures in";

  // The handlers' unbind restores the stored form.
  KZRESOURCECONTEXT* holder = nullptr;
  RESOURCE_ITEM* icons = Util_FindResourceItem(kContext, KZUITEXT_ICON_RESOURCE_TYPE, KZUITEXT_ICON_RESOURCE_TYPE, &holder);
  ASSERT_NE(icons, nullptr);
  KZUITEXT_ICON_RESOURCEHANDLER icon_handler;
  EXPECT_EQ(icon_handler.Unbind(icons, holder->header), 1);
  EXPECT_EQ(TableBytes(KZUITEXT_ICON_RESOURCE_TYPE, glyphs.size()), glyphs);
  RESOURCE_ITEM* font_item = Util_FindResourceItem(kContext, KZUITEXT_FONT_RESOURCE_TYPE, KZUITEXT_FONT_RESOURCE_TYPE, &holder);
  ASSERT_NE(font_item, nullptr);
  KZUITEXT_FONT_RESOURCEHANDLER font_handler;
  EXPECT_EQ(font_handler.Bind(font_item, holder->header), 1) << "a stored table checks again";
  EXPECT_EQ(font_handler.Unbind(font_item, holder->header), 1);
  EXPECT_EQ(TableBytes(KZUITEXT_FONT_RESOURCE_TYPE, fonts.size()), fonts);
}

TEST_F(GlyphTables, LiveRowsFollowTheControllerKindAndTheSpinnerCycles) {
  GameText_InitGlyphTables();
  KZUITEXT_ICON_ENTRY* live[30];
  // Rows 0 to 29 follow the controller; row 30 is the first spinner. The pointers are kept across
  // the updates below, which works because an update rewrites a row in place.
  for (int32_t i = 0; i < 30; ++i) {
    live[i] = GameText_GetLiveGlyph(i);
    ASSERT_NE(live[i], nullptr) << i;
  }
  // The kind-3 artwork: what kind 3's remap copies.
  const auto kind3 = [](int32_t i) {
    // The list is the same 15 sources twice, so live row 27 copies the same source as row 12,
    // which is 26; rows 13 and 14 take 12 and 17.
    static const int32_t source[30] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 26, 12, 17,
                                       0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 26, 12, 17};
    return GameText_GetSourceGlyph(source[i]);
  };
  // Compares the rectangle alone: a copied row keeps its own key, so whole rows would differ from
  // their source.
  const auto rect_of = [](const KZUITEXT_ICON_ENTRY* e) { return std::vector<float>(e->rect, e->rect + 4); };

  test_controller_ports::Start();
  Controller_UpdateAll();
  test_controller_ports::fake_input.device_kind = CONTROLLER_KIND_XINPUT_GAMEPAD;
  ASSERT_EQ(GameMode_GetControllerGlyphKind(), 3);
  GameText_UpdateGlyphTables(0.0f);  // kind 3 as stored at initialisation: nothing copied
  // Going by way of the keyboard matters: the rows start out as kind 3, so without this change the
  // loop below would pass even if an update never copied anything.
  test_controller_ports::fake_input.device_kind = CONTROLLER_KIND_KEYBOARD_MOUSE;
  GameText_UpdateGlyphTables(0.0f);
  EXPECT_EQ(rect_of(live[0]), rect_of(GameText_GetSourceGlyph(62))) << "kind 1's keys";
  EXPECT_EQ(live[0]->key, GameText_GetLiveGlyphHash(0)) << "a copy keeps the command hash";
  test_controller_ports::fake_input.device_kind = CONTROLLER_KIND_XINPUT_GAMEPAD;
  GameText_UpdateGlyphTables(0.0f);
  for (int32_t i = 0; i < 30; ++i) {
    EXPECT_EQ(rect_of(live[i]), rect_of(kind3(i))) << "live row " << i;
    EXPECT_EQ(live[i]->key, GameText_GetLiveGlyphHash(i));
  }
  test_controller_ports::Stop();

  // The first spinner: 0.34 s shows source 32, two more steps source 31.
  KZUITEXT_ICON_ENTRY* spinner = GameText_GetLiveGlyph(30);
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->key, GAMETEXT_GLYPH_SPINNER);
  GameText_UpdateGlyphTables(0.34f);
  EXPECT_EQ(rect_of(spinner), rect_of(GameText_GetSourceGlyph(32)));
  GameText_UpdateGlyphTables(0.34f);
  GameText_UpdateGlyphTables(0.34f);
  EXPECT_EQ(rect_of(spinner), rect_of(GameText_GetSourceGlyph(31)));
  EXPECT_EQ(spinner->key, GAMETEXT_GLYPH_SPINNER);
  EXPECT_EQ(GameText_CopyGlyphRow(96, 0), 0) << "no such live row";
}

TEST_F(GlyphTables, TheDefaultUiFontLaysOutTheBuiltInGlyphs) {
  GameText_InitGlyphTables();
  GAMETEXT* text = GameText_GetMenuText();
  text->ResetStyle();
  EXPECT_EQ(text->SelectFont(), 1);
  ASSERT_NE(text->font, nullptr) << "the font table's entry found its font resource";
  EXPECT_EQ(text->font_key, GAMETEXT_DEFAULT_FONT);
  EXPECT_FLOAT_EQ(GameText_GetFontLineHeight(GAMETEXT_DEFAULT_FONT), 16.0f);
  EXPECT_FLOAT_EQ(GameText_GetFontGlyphHeight(GAMETEXT_DEFAULT_FONT), 16.0f);
  // Far wider than the strings measured here, so the margin plays no part in the pen position.
  text->right = 1000.0f;
  text->MeasureString(u"Play 0123");
  EXPECT_FLOAT_EQ(text->pen[0], 9 * 8.0f);
  // The pen restarts with each measurement: 5 characters of 8 and a glyph 16 wide give 56, not 72
  // + 56.
  text->MeasureString(u"Play |IG_PRIMARY|");
  EXPECT_FLOAT_EQ(text->pen[0], 5 * 8.0f + 16.0f) << "the glyph is one cell high and as wide";
  // Two characters without a glyph of their own must end at the same one.
  EXPECT_EQ(Util_FindFontGlyph(text->font, u'\u00e9'), Util_FindFontGlyph(text->font, 0x0001)) << "'?' stands in";
}

}  // namespace glyph_tables_test
