// The overlay pass on the OpenGL device (EGL surfaceless): the front end's
// fonts and one overlay package loaded under the resident overlays'
// context, a texts table bound, the registry started; each draw is one
// frame over a plain colour read back. Skips (device null) without an
// OpenGL 3.3 core context.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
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


namespace overlay_gl_fixture {

// Derived tests call SetUpOverlays from their own SetUp, then DrawOverlays for the pixels of one
// frame. The setup has a fixed order: handlers, font package, overlay package, glyph tables, the
// font page on the device, the texts, and last the overlay manager. A fatal assertion returns from
// it early, so TearDown goes by page, texts, bound and loaded to see how far it got. A test that
// unbinds or rebinds the texts itself has to keep bound in step.
class OVERLAY_GL_TEST : public gl_draw_fixture::GL_DRAW_TEST {
 protected:
  // The package's bytes as the file, the texts table bound.
  void SetUpOverlays(const char* file, const std::vector<uint8_t>& package, const std::vector<uint8_t>& table) {
    GL_DRAW_TEST::SetUp();
    if (!device) return;
    // Kept for TearDown, which puts these services back after the fixture's own have been in use.
    kept_services = Util_GetTextRenderServices();
    Util_SetTextRenderServices(Gfx_GetTextServices());
    test_support::ResetResourceRegistry();
    // The handlers are registered ahead of both loads so that the resources in the packages find
    // theirs.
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
    files.Add(file, package);
    ASSERT_EQ(package_test::LoadPackage(&overlays, OVERLAY_LOADED_CONTEXT, file, &heap, &work), 1);
    // The glyph tables are set up only after the font package is loaded, and the default font
    // looked up below has to be there by then.
    GameText_ResetGlyphTables();
    GameText_InitGlyphTables();
    Gfx_InitDeviceState(nullptr, nullptr);
    const KZUITEXT_FONT_ENTRY* entry = GameText_GetMenuText()->FindFont(GAMETEXT_DEFAULT_FONT);
    ASSERT_NE(entry, nullptr);
    // The font stores its page textures as window offsets, so the first one is turned into an
    // address before its device objects are created.
    page = static_cast<GFX_TEXTURE*>(Window_FromOffset(entry->font.get()->page_textures[0].get()[0]));
    ASSERT_NE(page, nullptr);
    Gfx_CreateGpuObjectNow(&page->device);
    Gfx_CreateDeviceTexture(page);
    loaded = 1;
    // Rounds up to whole granules: a table one byte longer than a granule takes two. The pages are
    // allocated and freed with this size, while the table is bound here with its true size.
    texts_size = (static_cast<uint32_t>(table.size()) + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    texts = static_cast<uint8_t*>(Window_AllocPages(texts_size, 1));
    // The caller's table may be a local that ends with its SetUp, so the binding uses a copy that
    // lasts until TearDown.
    std::memcpy(texts, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(texts, static_cast<uint32_t>(table.size())), 1);
    bound = 1;
    VelkoMenu_InitScreenSlot();
    Overlay_Init(Overlay_GetManager(), OVERLAY_LOADED_CONTEXT, OVERLAY_VELKO_CONTEXT);
    process.frame_seconds = 1.0f / 60.0f;
  }
  void TearDown() override {
    if (device) {
      // The manager goes first, while the packages, texts and services its elements were using are
      // still in place.
      Overlay_Shutdown(Overlay_GetManager());
      *Overlay_GetManager() = OVERLAY_MANAGER{};
      // The table is unbound before its pages are freed; a test that has already unbound it sets
      // bound to 0.
      if (bound) Util_GetLocalize().UnbindTable(texts);
      if (texts) Window_FreePages(texts, texts_size);
      GFX_MATERIAL_DESC none{};
      Gfx_ApplyDefaultShader(Gfx_GetDefaultShader(GFX_DEFAULT_GLYPH), &none);
      if (page) page->last_use = 0;
      Gfx_ReleaseDeviceState();
      if (loaded) {
        GameText_ResetGlyphTables();
        // The font and icon tables are emptied before the font package unloads, so the menu text
        // keeps no pointer into it.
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
  // One frame of the overlay pass over the colour.
  std::vector<uint32_t> DrawOverlays(uint32_t background) {
    NewFrame(background);
    Overlay_Draw(Overlay_GetManager(), &process, 0);
    std::vector<uint32_t> p = ReplayAndRead();
    // The view is cleared only after the pixels have been read back.
    Gfx_SetView(nullptr);
    return p;
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT fonts, overlays;
  GFX_TEXTURE* page = nullptr;
  uint8_t* texts = nullptr;
  uint32_t texts_size = 0;
  int32_t loaded = 0, bound = 0;
  const KZTEXT_RENDER_SERVICES* kept_services = nullptr;
  MENU_PROCESS process = {};
};

}  // namespace overlay_gl_fixture
