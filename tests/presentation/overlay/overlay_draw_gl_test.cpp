// The writer's lower third drawn by the overlay pass on the OpenGL device
// (EGL surfaceless) and read back: shown through the script's show at
// anchor 9 it prints its two presentation texts through their "OVERLAY"
// tokens in the bottom-right corner inside the title-safe margins; at
// anchor 1 in the top-left one; with the texts' table gone the tokens
// write nothing and nothing is drawn. Skips without an OpenGL 3.3 core
// context.
#include <string>
#include <vector>

#include "engine/font/font_services.h"
#include "engine/font/text.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_packages.h"
#include "presentation/overlay/overlay_script.h"
#include "presentation/overlay/overlay_text.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/text/text_services.h"
#include "render/view/view.h"
#include "tests/render/scene/gl_draw_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/localize/localize_writer.h"
#include "tools/overlay/overlay_writer.h"
#include "tools/ui/ui_writer.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"
#include "render/scene/scene_instance.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_view.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/glyph_tables.h"
#include "ui/text/game_text_parameters.h"

namespace overlay_draw_gl_test {

constexpr uint32_t kGrey = 0xFF808080u;
constexpr uint32_t kWidth = 320, kHeight = 240;

class OverlayDrawGl : public gl_draw_fixture::GL_DRAW_TEST {
 protected:
  OverlayDrawGl() {
    width = kWidth;
    height = kHeight;
  }
  void SetUp() override {
    GL_DRAW_TEST::SetUp();
    if (!device) return;
    kept_services = Util_GetTextRenderServices();
    Util_SetTextRenderServices(Gfx_GetTextServices());
    test_support::ResetResourceRegistry();
    VelkoMenu_RegisterUiResourceHandlers();
    Gfx_RegisterTextureResourceHandler();
    Util_RegisterResourceHandler(Gfx_GetFontResourceHandler());
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    VelkoMenu_RegisterLayoutHandlers();
    Overlay_RegisterResourceHandler();
    std::vector<uint8_t> bytes;
    ASSERT_EQ(ui_writer::UiWriter_BuildFrontEnd(&bytes), 1);
    files.Add("VelkoFrontend.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&fonts, "OVERLAY_GL_FONT"_kzhash, "VelkoFrontend.iff", &heap, &work), 1);
    bytes.clear();
    ASSERT_EQ(overlay_writer::OverlayWriter_BuildLoadedPackage(&bytes), 1);
    files.Add("overlay_loaded.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&overlays, OVERLAY_LOADED_CONTEXT, "overlay_loaded.iff", &heap, &work), 1);
    GameText_ResetGlyphTables();
    GameText_InitGlyphTables();
    Gfx_InitDeviceState(nullptr, nullptr);
    const KZUITEXT_FONT_ENTRY* entry = GameText_GetMenuText()->FindFont(GAMETEXT_DEFAULT_FONT);
    ASSERT_NE(entry, nullptr);
    page = static_cast<GFX_TEXTURE*>(Window_FromOffset(entry->font.get()->page_textures[0].get()[0]));
    ASSERT_NE(page, nullptr);
    Gfx_CreateGpuObjectNow(&page->device);
    Gfx_CreateDeviceTexture(page);
    loaded = 1;
    // The two presentation texts in solid letters.
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build({{Overlay_GetPresentationText(1), u"HHHHHH"},
                                      {Overlay_GetPresentationText(2), u"HHHHHH"}},
                                     &table));
    texts = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    std::memcpy(texts, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(texts, static_cast<uint32_t>(table.size())), 1);
    bound = 1;
    VelkoMenu_InitScreenSlot();
    Overlay_Init(Overlay_GetManager(), OVERLAY_LOADED_CONTEXT, OVERLAY_VELKO_CONTEXT);
    process.frame_seconds = 1.0f / 60.0f;
  }
  void TearDown() override {
    if (device) {
      Overlay_Shutdown(Overlay_GetManager());
      *Overlay_GetManager() = OVERLAY_MANAGER{};
      if (bound) Util_GetLocalize().UnbindTable(texts);
      if (texts) Window_FreePages(texts, KZWINDOW_GRANULE);
      GFX_MATERIAL_DESC none{};
      Gfx_ApplyDefaultShader(Gfx_GetDefaultShader(GFX_DEFAULT_GLYPH), &none);
      if (page) page->last_use = 0;
      Gfx_ReleaseDeviceState();
      if (loaded) {
        GameText_ResetGlyphTables();
        GameText_GetMenuText()->SetFontTable(0, nullptr, 1.0f, 0);
        GameText_GetMenuText()->SetIconTable(0, nullptr, 0);
      }
      overlays.Unload();
      fonts.Unload();
      test_support::ResetResourceRegistry();
      Util_SetTextRenderServices(kept_services);
    }
    GL_DRAW_TEST::TearDown();
  }
  // One frame of the overlay pass over grey.
  std::vector<uint32_t> Draw() {
    NewFrame(kGrey);
    Overlay_Draw(Overlay_GetManager(), &process, 0);
    std::vector<uint32_t> p = ReplayAndRead();
    Gfx_SetView(nullptr);
    return p;
  }
  // The bounding box of the pixels that are not grey: x0, y0, x1, y1
  // (exclusive), and their count.
  static int32_t Drawn(const std::vector<uint32_t>& p, int32_t box[4]) {
    box[0] = box[1] = 1 << 20;
    box[2] = box[3] = -1;
    int32_t n = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
      for (uint32_t x = 0; x < kWidth; ++x) {
        if (p[y * kWidth + x] == kGrey) continue;
        ++n;
        box[0] = std::min<int32_t>(box[0], x);
        box[1] = std::min<int32_t>(box[1], y);
        box[2] = std::max<int32_t>(box[2], x + 1);
        box[3] = std::max<int32_t>(box[3], y + 1);
      }
    return n;
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT fonts, overlays;
  GFX_TEXTURE* page = nullptr;
  uint8_t* texts = nullptr;
  int32_t loaded = 0, bound = 0;
  const KZTEXT_RENDER_SERVICES* kept_services = nullptr;
  MENU_PROCESS process = {};
};

TEST_F(OverlayDrawGl, TheLowerThirdShownAtAnchorNineDrawsItsTokenTextsInsideTheTitleSafeCorner) {
  if (!device) GTEST_SKIP();
  OVERLAY_MANAGER* m = Overlay_GetManager();
  OVERLAY_ELEMENT* e = Overlay_ScriptShow(u"OverlayLowerThird", 0, -1.0f, -1, 0.0f, 0.0f, 1, 9, 1);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->display_time_left, OVERLAY_FOREVER);
  EXPECT_EQ(Drawn(Draw(), std::vector<int32_t>(4).data()), 0) << "not ready before its first update";
  Overlay_Update(m, &process, 1.0f / 60.0f, 0);
  ASSERT_EQ(e->state, OVERLAY_STATE_READY);
  ASSERT_NE(e->layout, nullptr);

  // The canvas in pixels and the title-safe margins.
  float hw = 0, hh = 0;
  VelkoMenu_GetCanvasHalfExtents(&hw, &hh);
  const float px = kWidth / (2.0f * hw), py = kHeight / (2.0f * hh);
  const float margin_x = (VelkoMenu_IsWidescreen() ? 64.0f : 48.0f) * px, margin_y = 36.0f * py;
  int32_t box[4];
  const std::vector<uint32_t> corner = Draw();
  EXPECT_GT(Drawn(corner, box), 100) << "the tokens' letters";
  EXPECT_LE(box[2], static_cast<int32_t>(kWidth - margin_x) + 1) << "inside the right margin";
  EXPECT_LE(box[3], static_cast<int32_t>(kHeight - margin_y) + 1) << "inside the bottom margin";
  // The box of 400 x 80 units against its right and bottom edges.
  EXPECT_GE(box[0], static_cast<int32_t>(kWidth - margin_x - 400.0f * px) - 1);
  EXPECT_GE(box[1], static_cast<int32_t>(kHeight - margin_y - 80.0f * py) - 1);
  EXPECT_GT(box[0], static_cast<int32_t>(kWidth / 2)) << "in the right half";
  EXPECT_GT(box[1], static_cast<int32_t>(kHeight / 2)) << "in the bottom half";

  // Anchored top-left it moves to the other corner, inside its margins.
  Overlay_ScriptAnchor(u"OverlayLowerThird", 1);
  const std::vector<uint32_t> top_left = Draw();
  EXPECT_EQ(Drawn(top_left, box), Drawn(corner, std::vector<int32_t>(4).data()));
  EXPECT_GE(box[0], static_cast<int32_t>(margin_x) - 1);
  EXPECT_GE(box[1], static_cast<int32_t>(margin_y) - 1);
  EXPECT_LT(box[2], static_cast<int32_t>(kWidth / 2));
  EXPECT_LT(box[3], static_cast<int32_t>(kHeight / 2));

  // Without the texts' table the tokens write nothing: nothing shows.
  Util_GetLocalize().UnbindTable(texts);
  bound = 0;
  EXPECT_EQ(Drawn(Draw(), box), 0);
  // Hidden, it is not drawn and the next update removes it.
  ASSERT_EQ(Util_GetLocalize().BindTable(texts, KZWINDOW_GRANULE), 1);
  bound = 1;
  Overlay_ScriptHide(u"OverlayLowerThird");
  EXPECT_EQ(Drawn(Draw(), box), 0);
  Overlay_Update(m, &process, 1.0f / 60.0f, 0);
  EXPECT_EQ(Overlay_FindElement(m, Util_HashNameConst("OverlayLowerThird"), nullptr), nullptr);
}

}  // namespace overlay_draw_gl_test
