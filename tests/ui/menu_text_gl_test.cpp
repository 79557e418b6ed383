// Texts drawn through draw-text requests on the OpenGL device (EGL
// surfaceless) and read back: the front end's default font (8 x 16
// glyphs) in the screen's view, one pixel a unit, a left-aligned text from
// x and a right-aligned text value ending at x, both anchored at the
// baseline. Skips without an OpenGL
// 3.3 core context.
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
#include "tests/ui/front_end_font_gl_fixture.h"
#include "tools/ui/ui_writer.h"
#include "ui/menu/draw/text_draw.h"
#include "ui/menu/text_value.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/glyph_tables.h"

namespace menu_text_gl_test {

using gl_draw_fixture::kSize;
constexpr uint32_t kContext = "MENU_TEXT_GL_TEST"_kzhash;

class MenuTextGl : public front_end_font_gl::FRONT_END_FONT_TEST {
 protected:
  void SetUp() override {
    GL_DRAW_TEST::SetUp();
    if (!device) return;
    LoadFrontEndFont(kContext);
  }
  void TearDown() override {
    if (device) ReleaseFrontEndFont();
    GL_DRAW_TEST::TearDown();
  }
  // Pixels of the colour's green channel above 128 in [x0, x1) x [y0, y1).
  static int32_t Lit(const std::vector<uint32_t>& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    int32_t n = 0;
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x) n += (p[static_cast<size_t>(y) * kSize + x] >> 8 & 255) > 128 ? 1 : 0;
    return n;
  }
};

TEST_F(MenuTextGl, TextsDrawnThroughRequestsLandWhereTheirAlignmentPutsThem) {
  ASSERT_EQ(VelkoMenu_MeasureFontString(GAMETEXT_DEFAULT_FONT, u"H"), 8.0f);
  ASSERT_EQ(VelkoMenu_FontHeight(GAMETEXT_DEFAULT_FONT), 16.0f);
  NewFrame(0xFF000000u);
  GFX_VIEW screen;
  Gfx_InitScreenView(&screen, Gfx_GetBackBuffer());
  Gfx_SetView(&screen);
  MENU_DRAW_TEXT r;
  VelkoMenu_InitDrawText(&r);
  VelkoMenu_SetDrawTextFont(&r, GAMETEXT_DEFAULT_FONT);
  VelkoMenu_SetDrawTextColour(&r, 0xFF00FF00u);
  // The glyphs' cells stand below the pen by the ascent: anchored at the
  // baseline, y names the cell's top.
  VelkoMenu_SetDrawTextAnchor(&r, MENU_TEXT_ANCHOR_BASELINE);
  // Top row: "H" from x = 2.
  VelkoMenu_SetDrawTextPosition(&r, 2.0f, 0.0f, 0.0f);
  VelkoMenu_DrawTextStringUnlimited(&r, u"H");
  // Bottom row: "HH" as a text value ending at x = 30.
  VelkoMenu_SetDrawTextAlignment(&r, MENU_TEXT_ALIGN_RIGHT);
  VelkoMenu_SetDrawTextPosition(&r, 30.0f, 16.0f, 0.0f);
  TEXT_VALUE v;
  TEXT_VALUE::SetText(&v, u"HH", -1);
  VelkoMenu_DrawTextValue(&r, &v, 100.0f);
  TEXT_VALUE::Release(&v);
  const std::vector<uint32_t> p = ReplayAndRead();
  Gfx_SetView(nullptr);

  EXPECT_GT(Lit(p, 2, 0, 10, 16), 8) << "the left text's glyph";
  EXPECT_EQ(Lit(p, 0, 0, 2, 16), 0) << "nothing left of x";
  EXPECT_EQ(Lit(p, 10, 0, 32, 16), 0) << "nothing past its glyph";
  EXPECT_GT(Lit(p, 14, 16, 22, 32), 8) << "the right text's first glyph";
  EXPECT_GT(Lit(p, 22, 16, 30, 32), 8) << "its second";
  EXPECT_EQ(Lit(p, 30, 16, 32, 32), 0) << "nothing right of x";
  EXPECT_EQ(Lit(p, 0, 16, 14, 32), 0) << "nothing before its two glyphs";
  int32_t green = 0;
  for (uint32_t px : p) green += (px & 0xFFFFFFu) == 0x00FF00u ? 1 : 0;
  EXPECT_GT(green, 16) << "in the request's colour";
}

}  // namespace menu_text_gl_test
