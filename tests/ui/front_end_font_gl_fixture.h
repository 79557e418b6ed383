// A GL drawing test that writes with the front end's default font: the
// writers' "VelkoFrontend.iff" loaded through the UI, texture and font
// handlers into a context of the test's, the glyph tables installed and the
// font's first page made on the device (no device thread makes it here).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/font/font_services.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/text/text_services.h"
#include "tests/render/scene/gl_draw_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/ui/ui_writer.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/glyph_tables.h"

namespace front_end_font_gl {

class FRONT_END_FONT_TEST : public gl_draw_fixture::GL_DRAW_TEST {
 protected:
  // Call from SetUp once the device is there; a failure ends the set-up.
  void LoadFrontEndFont(uint32_t context_hash) {
    kept_services = Util_GetTextRenderServices();
    Util_SetTextRenderServices(Gfx_GetTextServices());
    test_support::ResetResourceRegistry();
    VelkoMenu_RegisterUiResourceHandlers();
    // The package's timed scenes.
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    Gfx_RegisterTextureResourceHandler();
    Util_RegisterResourceHandler(Gfx_GetFontResourceHandler());
    std::vector<uint8_t> bytes;
    ASSERT_EQ(ui_writer::UiWriter_BuildFrontEnd(&bytes), 1);
    files.Add("VelkoFrontend.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context, context_hash, "VelkoFrontend.iff", &heap, &work), 1);
    GameText_ResetGlyphTables();
    GameText_InitGlyphTables();
    Gfx_InitDeviceState(nullptr, nullptr);
    const KZUITEXT_FONT_ENTRY* entry = GameText_GetMenuText()->FindFont(GAMETEXT_DEFAULT_FONT);
    ASSERT_TRUE(entry && entry->font);
    ASSERT_GT(entry->font.get()->page_count[0], 0);
    page = static_cast<GFX_TEXTURE*>(Window_FromOffset(entry->font.get()->page_textures[0].get()[0]));
    ASSERT_NE(page, nullptr);
    Gfx_CreateGpuObjectNow(&page->device);
    Gfx_CreateDeviceTexture(page);
    loaded = 1;
  }
  // Call from TearDown while the device is there, before GL_DRAW_TEST's.
  void ReleaseFrontEndFont() {
    GFX_MATERIAL_DESC none{};
    Gfx_ApplyDefaultShader(Gfx_GetDefaultShader(GFX_DEFAULT_GLYPH), &none);
    if (page) page->last_use = 0;  // the test's frames are replayed in place
    Gfx_ReleaseDeviceState();
    if (loaded) {
      GameText_ResetGlyphTables();
      GameText_GetMenuText()->SetFontTable(0, nullptr, 1.0f, 0);
      GameText_GetMenuText()->SetIconTable(0, nullptr, 0);
    }
    context.Unload();
    test_support::ResetResourceRegistry();
    Util_SetTextRenderServices(kept_services);
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
  GFX_TEXTURE* page = nullptr;
  int32_t loaded = 0;
  const KZTEXT_RENDER_SERVICES* kept_services = nullptr;
};

}  // namespace front_end_font_gl
