// The auxiliary cameras: the texture's size from the display, the slots'
// clip boxes and viewports, and drawing their views into the texture.
#include <gtest/gtest.h>

#include <vector>

#include "camera/aux/aux_cameras.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/frame/device_setup.h"

namespace camera_aux_test {

// Filled by the draw callback in call order. The callback is a lambda without captures, so the
// list sits at namespace scope; it outlives each test, which is why SetUp empties it.
std::vector<const GFX_VIEW*> drawn;

class CameraAux : public ::testing::Test {
 protected:
  void SetUp() override {
    drawn.clear();
    ASSERT_EQ(Camera_InitAuxCameras(256, 128), 1);
  }
  void TearDown() override {
    // Drawn into by a frame no device will finish: released at once.
    if (GFX_TEXTURE* t = Camera_GetAuxTexture()) t->last_use = 0;
    // Slots go off before the shutdown, which also covers a test that stopped at a failed
    // assertion with slots still enabled.
    Camera_DisableAuxViews();
    Camera_ShutdownAuxCameras();
  }
};

TEST_F(CameraAux, TheTextureIsAtLeastAQuarterOfTheDisplayAsAPowerOfTwo) {
  const GFX_DISPLAY_MODE* display = Gfx_GetDisplaySettings();
  // With a display 1920 wide, s doubles from 2 until it is no longer below 480, giving 512, so the
  // texture is 512 by 256. Without a display s stays 2 and the 256 asked for in SetUp wins.
  int32_t s = 2;
  while (display && s < display->width / 4) s <<= 1;
  const int32_t w = s > 256 ? s : 256;
  EXPECT_EQ(Camera_GetAuxState().width, w);
  EXPECT_EQ(Camera_GetAuxState().height, w / 2);
  EXPECT_EQ(Camera_IsAuxInitialised(), 1);
  ASSERT_NE(Camera_GetAuxTexture(), nullptr);
  // A refused size also drops the texture made in SetUp, so these checks have to come last.
  EXPECT_EQ(Camera_InitAuxCameras(0, 128), 0) << "no size";
  EXPECT_EQ(Camera_IsAuxInitialised(), 0);
  EXPECT_EQ(Camera_GetAuxTexture(), nullptr);
}

TEST_F(CameraAux, ACustomRectangleChangesTheClipBoxButNotTheViewport) {
  const float W = static_cast<float>(Camera_GetAuxState().width), H = static_cast<float>(Camera_GetAuxState().height);
  Camera_SetAuxView(1, 8, 0, nullptr, nullptr);
  // Held by reference, so the later Camera_SetAuxView calls on slot 1 show through it.
  const GFX_VIEW& v = Camera_GetAuxCamera(1)->view;
  // The clip box is centred on the origin with y up, so the bottom right quarter starts at -0.25 W
  // and 0.25 H.
  EXPECT_EQ(v.clip_box.first[0], -0.25f * W);
  EXPECT_EQ(v.clip_box.first[1], 0.25f * H);
  EXPECT_EQ(v.viewport_box.first[0], 0.5f * W);
  EXPECT_EQ(v.viewport_box.second[1], H);
  const float custom[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  Camera_SetAuxView(1, 8, 0, nullptr, custom);
  EXPECT_EQ(v.clip_box.first[0], -0.5f * W);
  EXPECT_EQ(v.clip_box.second[1], -0.5f * H);
  EXPECT_EQ(v.viewport_box.first[0], 0.5f * W) << "the viewport keeps rectangle 8";
  EXPECT_EQ(v.viewport_box.first[1], 0.5f * H);
  Camera_SetAuxView(1, 9, 0, nullptr, nullptr);
  EXPECT_EQ(Camera_GetAuxSlot(1)->rect_index, 8) << "an index beyond the table is refused";
}

TEST_F(CameraAux, EnabledSlotsDrawInOrderIntoTheTextureAndNoSlotDrawsNothing) {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  ASSERT_NE(writer, nullptr);
  GFX_TEXTURE* before = Gfx_GetTargetSlot(writer, 0, nullptr, nullptr, nullptr);
  const auto draw = [](const GFX_VIEW* view) { drawn.push_back(view); };
  Camera_RenderAuxViews(draw);
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(Gfx_GetTargetSlot(writer, 0, nullptr, nullptr, nullptr), before);

  // Slot 2 is set up and enabled before slot 0, so the order checked below can come from the slot
  // index alone.
  Camera_SetAuxView(2, 5, 0, nullptr, nullptr);
  Camera_SetAuxView(0, 6, 0, nullptr, nullptr);
  Camera_SetAuxEnabled(2, 1);
  Camera_SetAuxEnabled(0, 1);
  Camera_UpdateAuxCameras(0.016f);
  EXPECT_NEAR(Camera_GetAuxCamera(0)->time, 0.016f, 1e-6f);
  EXPECT_EQ(Camera_GetAuxCamera(1)->time, 0.0f) << "a disabled slot does not run";
  Camera_RenderAuxViews(draw);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0], &Camera_GetAuxCamera(0)->view);
  EXPECT_EQ(drawn[1], &Camera_GetAuxCamera(2)->view);
  EXPECT_EQ(drawn[0]->target, Camera_GetAuxTexture());
  EXPECT_EQ(Gfx_GetTargetSlot(writer, 0, nullptr, nullptr, nullptr), before) << "the frame's target is restored";
  EXPECT_EQ(Camera_GetAuxState().rendering, 0);
  Camera_DisableAuxViews();
  EXPECT_EQ(Camera_IsAuxEnabled(0), 0);
}

}  // namespace camera_aux_test
