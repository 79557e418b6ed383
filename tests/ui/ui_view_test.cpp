// The UI canvas flags, the UI and aspect-corrected views, and focal values
// and angles in both canvases.
#include <gtest/gtest.h>

#include <cstdlib>

#include "render/command/module_data.h"
#include "render/frame/device_setup.h"
#include "render/view/view.h"
#include "ui/menu/ui_view.h"

namespace ui_view_test {

// The display settings and back buffer belong to the module and outlive a test, so the fixture
// saves both before a test changes them and puts them back afterwards.
class UiView : public ::testing::Test {
 protected:
  void SetUp() override {
    m = Gfx_GetModuleData();
    kept = m->display_settings;
    kept_size[0] = m->back_buffer.width;
    kept_size[1] = m->back_buffer.height;
  }
  // The flags are refreshed last, once the kept settings and size are both in place again.
  void TearDown() override {
    m->display_settings = kept;
    Gfx_SetBackBufferSize(kept_size[0], kept_size[1]);
    VelkoMenu_UpdateDisplayFlags();
  }
  // Settings and back buffer change together so that they agree on the size. The default mode 2 is
  // the one whose aspect factor is 1, which leaves the clip rectangles unscaled.
  void Display(int32_t width, int32_t height, int32_t wide, int32_t mode = 2) {
    m->display_settings.width = width;
    m->display_settings.height = height;
    m->display_settings.wide = wide;
    m->display_settings.kind = mode;
    Gfx_SetBackBufferSize(width, height);
  }
  GFX_MODULE_DATA* m = nullptr;
  GFX_DISPLAY_MODE kept{};
  int32_t kept_size[2] = {};
};

TEST_F(UiView, WidescreenNeedsTheSwitchAndALandscapeDisplay) {
  Display(1280, 1024, 1);
  EXPECT_EQ(VelkoMenu_IsWidescreen(), 1);
  EXPECT_EQ(VelkoMenu_IsPortrait(), 0);
  alignas(16) GFX_VIEW view;
  VelkoMenu_SetupUiView(&view);
  // The display is 5:4, yet the switch alone selects the 1280 by 720 canvas: half extents 640 and
  // 360, with y pointing up, so first is the top left corner and second the bottom right.
  EXPECT_FLOAT_EQ(view.clip_box.first[0], -640.0f);
  EXPECT_FLOAT_EQ(view.clip_box.first[1], 360.0f);
  EXPECT_FLOAT_EQ(view.clip_box.second[1], -360.0f);

  Display(1024, 1280, 1);
  EXPECT_EQ(VelkoMenu_IsWidescreen(), 0);
  EXPECT_EQ(VelkoMenu_IsPortrait(), 1);
  VelkoMenu_SetupUiView(&view);
  EXPECT_FLOAT_EQ(view.clip_box.second[0], 320.0f);
  // The 640 by 480 canvas fills the width of 1024, so its height is 1024 x 3 / 4 = 768, leaving
  // 256 above and below.
  const float band = view.viewport_box.second[1] - view.viewport_box.first[1];
  EXPECT_FLOAT_EQ(band, 768.0f);
  EXPECT_FLOAT_EQ(view.viewport_box.first[1], (1280.0f - 768.0f) / 2.0f) << "centred";
  EXPECT_FLOAT_EQ(view.viewport_box.second[0] - view.viewport_box.first[0], 1024.0f);

  Display(640, 480, 0);
  EXPECT_EQ(VelkoMenu_IsWidescreen(), 0);
  float hw, hh;
  VelkoMenu_GetCanvasHalfExtents(&hw, &hh);
  EXPECT_FLOAT_EQ(hw, 320.0f);
  EXPECT_FLOAT_EQ(hh, 240.0f);
}

TEST_F(UiView, AnAngleSetIsTheAngleReadInBothCanvases) {
  for (int32_t wide : {0, 1}) {
    Display(1280, 720, wide);
    alignas(16) GFX_VIEW view;
    Gfx_InitPerspectiveView(&view, nullptr);
    for (int32_t angle : {8192, 10923, 16384}) {
      VelkoMenu_SetViewAngle(&view, angle);
      // Halved to an integer, then truncated back.
      EXPECT_LE(std::abs(VelkoMenu_GetViewAngle(&view) - angle), 2) << "wide " << wide << " angle " << angle;
    }
    VelkoMenu_SetViewFocal(&view, 2.0f);
    // The wide canvas stores the focal value times 3/4, the ratio of 4:3 to 16:9, so 2.0 becomes
    // 1.5. The getter undoes it and reads 2.0 in both canvases.
    EXPECT_FLOAT_EQ(view.projection.m[0][0], wide ? 1.5f : 2.0f);
    EXPECT_NEAR(VelkoMenu_GetViewFocal(&view), 2.0f, 1e-5f);
  }
}

TEST_F(UiView, TheAspectModeScalesTheClipRectanglesHeight) {
  struct CASE {
    int32_t mode;
    float factor;
  };
  // The half height of 240 becomes 264 in mode 0, about 219.66 in mode 1 and stays 240 in mode 2.
  for (const CASE& c : {CASE{0, 1.1f}, CASE{1, 0.91525424f}, CASE{2, 1.0f}}) {
    Display(1024, 1280, 0, c.mode);
    VelkoMenu_UpdateDisplayFlags();
    alignas(16) GFX_VIEW view;
    VelkoMenu_ApplyViewAspect(&view);
    EXPECT_FLOAT_EQ(view.clip_box.first[1], 240.0f * c.factor) << "mode " << c.mode;
    EXPECT_FLOAT_EQ(view.clip_box.second[1], -240.0f * c.factor);
  }
  EXPECT_NEAR(240.0f * 0.91525424f, 219.66f, 0.01f);
}

}  // namespace ui_view_test
