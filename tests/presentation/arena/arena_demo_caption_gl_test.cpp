// The attract demo's caption drawn on the OpenGL device (EGL surfaceless)
// with the program's shipped texts and the front end's font, and read back
// from a 640 x 480 target: in the shown second of its blink the caption's
// line lies centred across the picture in the band at 0.8695652 of its
// height, as wide as its text measures on the canvas; in
// the hidden second and once the demo has ended nothing is drawn. Skips
// without an OpenGL 3.3 core context.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "presentation/arena/arena_demo.h"
#include "tests/ui/front_end_font_gl_fixture.h"
#include "tools/localize/default_texts.h"
#include "ui/menu/menu_draw_text.h"
#include "ui/menu/ui_view.h"
#include "ui/text/game_text_draw.h"

namespace arena_demo_caption_gl_test {

constexpr uint32_t kContext = "ARENA_DEMO_CAPTION_GL_TEST"_kzhash;

struct LIT {
  int32_t count = 0;
  uint32_t left = ~0u, right = 0, top = ~0u, bottom = 0;
};

class ArenaDemoCaptionGl : public front_end_font_gl::FRONT_END_FONT_TEST {
 protected:
  void SetUp() override {
    width = 640, height = 480;
    GL_DRAW_TEST::SetUp();
    if (!device) return;
    LoadFrontEndFont(kContext);
    if (HasFatalFailure()) return;
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table));
    pages = (table.size() + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE;
    block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE * pages, 1));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block, table.size()), 1);
    Arena_InitAttractDemo();
  }
  void TearDown() override {
    Arena_InitAttractDemo();
    if (device) {
      if (block) {
        Util_GetLocalize().UnbindTable(block);
        Window_FreePages(block, KZWINDOW_GRANULE * pages);
      }
      ReleaseFrontEndFont();
    }
    GL_DRAW_TEST::TearDown();
  }
  LIT DrawCaption() {
    NewFrame(0xFF000000u);
    Arena_DrawDemoCaption();
    const std::vector<uint32_t> p = ReplayAndRead();
    LIT lit;
    for (uint32_t y = 0; y < height; ++y)
      for (uint32_t x = 0; x < width; ++x) {
        if (!(p[y * width + x] & 0xFFFFFFu)) continue;
        ++lit.count;
        lit.left = std::min(lit.left, x), lit.right = std::max(lit.right, x);
        lit.top = std::min(lit.top, y), lit.bottom = std::max(lit.bottom, y);
      }
    return lit;
  }
  uint8_t* block = nullptr;
  uint64_t pages = 1;
};

TEST_F(ArenaDemoCaptionGl, TheCaptionBlinksCentredAtItsHeightAndIsGoneOnceTheDemoEnds) {
  EXPECT_EQ(DrawCaption().count, 0) << "no demo, no caption";
  Arena_RequestAttractDemo();
  Arena_StartOrEndAttractDemo(nullptr);
  ASSERT_EQ(Arena_IsAttractDemoRunning(), 1);

  Arena_UpdateAttractDemo(0.5f);
  const LIT shown = DrawCaption();
  ASSERT_GT(shown.count, 100) << "the caption's line is drawn";
  // One line in the band around 0.8695652 of the height (417 of 480).
  EXPECT_GE(shown.top, 384u);
  EXPECT_LE(shown.bottom, 432u);
  const float middle = 0.5f * static_cast<float>(shown.left + shown.right + 1);
  EXPECT_NEAR(middle, 320.0f, 4.0f) << "centred across";
  // As wide as the shipped text measures, in canvas units to the pixel.
  float half_width = 0.0f;
  VelkoMenu_GetCanvasHalfExtents(&half_width, nullptr);
  const float measured = VelkoMenu_MeasureFontString(ARENA_DEMO_CAPTION_FONT, u"DEMO - PRESS ANY BUTTON");
  ASSERT_GT(measured, 0.0f);
  EXPECT_NEAR(static_cast<float>(shown.right + 1 - shown.left), measured * 640.0f / (2.0f * half_width), 4.0f)
      << "the shipped caption text";

  Arena_UpdateAttractDemo(1.0f);
  EXPECT_EQ(DrawCaption().count, 0) << "hidden at 1.5 s";
  Arena_UpdateAttractDemo(1.0f);
  EXPECT_EQ(DrawCaption().count, shown.count) << "shown again at 2.5 s (0.5 s into the next blink)";

  Arena_InitAttractDemo();
  EXPECT_EQ(DrawCaption().count, 0) << "the demo has ended";
}

}  // namespace arena_demo_caption_gl_test
