// The writer's lower third drawn by the overlay pass on the OpenGL device
// (EGL surfaceless) and read back: shown through the script's show at
// anchor 9 it prints its two presentation texts through their "OVERLAY"
// tokens in the bottom-right corner inside the title-safe margins; at
// anchor 1 in the top-left one; with the texts' table gone the tokens
// write nothing and nothing is drawn. Skips without an OpenGL 3.3 core
// context.
#include <cstring>
#include <string>
#include <vector>

#include "presentation/overlay/overlay_script.h"
#include "tests/presentation/overlay/overlay_gl_fixture.h"
#include "tools/localize/localize_writer.h"
#include "ui/menu/ui_view.h"

namespace overlay_draw_gl_test {

constexpr uint32_t kGrey = 0xFF808080u;
constexpr uint32_t kWidth = 320, kHeight = 240;

class OverlayDrawGl : public overlay_gl_fixture::OVERLAY_GL_TEST {
 protected:
  OverlayDrawGl() {
    width = kWidth;
    height = kHeight;
  }
  void SetUp() override {
    std::vector<uint8_t> package, table;
    ASSERT_EQ(overlay_writer::OverlayWriter_BuildLoadedPackage(&package), 1);
    // The two presentation texts in solid letters.
    ASSERT_TRUE(LocalizeWriter_Build({{Overlay_GetPresentationText(1), u"HHHHHH"},
                                      {Overlay_GetPresentationText(2), u"HHHHHH"}},
                                     &table));
    SetUpOverlays("overlay_loaded.iff", package, table);
  }
  std::vector<uint32_t> Draw() { return DrawOverlays(kGrey); }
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

  // What prints is the tokens' text: with two letters in place of six the
  // drawn run is narrower and has fewer lit pixels.
  {
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build({{Overlay_GetPresentationText(1), u"HH"},
                                      {Overlay_GetPresentationText(2), u"HH"}},
                                     &table));
    const uint64_t size = (table.size() + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    auto* pages = static_cast<uint8_t*>(Window_AllocPages(size, 1));
    std::memcpy(pages, table.data(), table.size());
    Util_GetLocalize().UnbindTable(texts);
    ASSERT_EQ(Util_GetLocalize().BindTable(pages, static_cast<uint32_t>(table.size())), 1);
    int32_t short_box[4];
    const int32_t lit = Drawn(Draw(), short_box);
    Util_GetLocalize().UnbindTable(pages);
    Window_FreePages(pages, size);
    ASSERT_EQ(Util_GetLocalize().BindTable(texts, texts_size), 1);
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, Drawn(corner, std::vector<int32_t>(4).data()));
    EXPECT_LT(short_box[2] - short_box[0], box[2] - box[0]);
  }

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
  ASSERT_EQ(Util_GetLocalize().BindTable(texts, texts_size), 1);
  bound = 1;
  Overlay_ScriptHide(u"OverlayLowerThird");
  EXPECT_EQ(Drawn(Draw(), box), 0);
  Overlay_Update(m, &process, 1.0f / 60.0f, 0);
  EXPECT_EQ(Overlay_FindElement(m, Util_HashNameConst("OverlayLowerThird"), nullptr), nullptr);
}

// The overlays' visibility switch: off, the shown lower third draws
// nothing and keeps running; on again, it draws as before.
TEST_F(OverlayDrawGl, TheVisibilitySwitchOffDrawsNothingAndTheElementRunsOn) {
  if (!device) GTEST_SKIP();
  OVERLAY_MANAGER* m = Overlay_GetManager();
  ASSERT_EQ(Overlay_AreOverlaysVisible(), 1) << "visible after the start";
  OVERLAY_ELEMENT* e = Overlay_ScriptShow(u"OverlayLowerThird", 0, -1.0f, -1, 0.0f, 0.0f, 1, 9, 1);
  ASSERT_NE(e, nullptr);
  Overlay_Update(m, &process, 1.0f / 60.0f, 0);
  int32_t box[4];
  const int32_t shown = Drawn(Draw(), box);
  ASSERT_GT(shown, 100);
  Overlay_SetOverlaysVisible(0);
  EXPECT_EQ(Overlay_AreOverlaysVisible(), 0);
  EXPECT_EQ(Drawn(Draw(), box), 0) << "switched off";
  Overlay_Update(m, &process, 1.0f / 60.0f, 0);
  EXPECT_EQ(Overlay_FindShownElement(m, e->name_hash), e) << "still shown, unseen";
  Overlay_SetOverlaysVisible(1);
  EXPECT_EQ(Drawn(Draw(), box), shown) << "on again";
  Overlay_SetOverlaysVisible(0);
  Overlay_Shutdown(m);
  Overlay_Init(m, OVERLAY_LOADED_CONTEXT, OVERLAY_VELKO_CONTEXT);
  EXPECT_EQ(Overlay_AreOverlaysVisible(), 1) << "a new start shows them";
}

}  // namespace overlay_draw_gl_test
