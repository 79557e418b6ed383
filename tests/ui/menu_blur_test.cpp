// The blur element's passes: kernel sizes from the target height and the
// channels, a constant or a named node's value per channel; and the camera
// views of perspective layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/memory/main_heap.h"
#include "ui/layout/layout_format.h"
#include "render/view/view.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/ui_view.h"

namespace menu_blur_test {

TEST(MenuBlur, KernelSizesFollowTheTargetHeightAndDropPassesOfOne) {
  struct CASE {
    float height;
    float c1, c3, c4;
    int32_t passes;
    int32_t first, second;
  };
  const CASE cases[] = {
      {720, 1, 4, 4, 2, 5, 5},     // r 1: half 2, kernel 5 each
      {720, 1, 4, 0, 1, 5, 0},     // the second pass is 1 wide: dropped
      {360, 1, 4, 1, 1, 3, 0},     // half the height: r 0.5; 0.5 rounds up to kernel 3, 0.25 to 1
      {720, 1, 0.8f, 0.8f, 0, 0, 0},  // 0.4 rounds to 0: no pass
      {720, -1, 4, 4, 0, 0, 0},    // a negative radius counts as 0
      {720, 1, 1000, 6, 2, 31, 7},  // wider than the engine's widest: kept at 31
  };
  for (const CASE& c : cases) {
    float channels[8] = {1.0f, c.c1, 1.0f, c.c3, c.c4, 0, 0, 0};
    int32_t sizes[2] = {};
    EXPECT_EQ(VelkoMenu_BlurPassSizes(c.height, channels, sizes), c.passes) << c.height << " " << c.c3;
    if (c.passes > 0) EXPECT_EQ(sizes[0], c.first);
    if (c.passes > 1) EXPECT_EQ(sizes[1], c.second);
  }
}

TEST(MenuBlur, AChannelNamingANodeReadsItsValue) {
  MENU_BLUR_ITEM item{};
  for (uint32_t i = 0; i < MENU_BLUR_CHANNELS; ++i) item.constants[i] = static_cast<float>(i);
  // Node values live in the address window, as loaded scenes do.
  auto* node_value = static_cast<float*>(Util_AllocMemory(4, 4, 0, __LINE__));
  ASSERT_NE(node_value, nullptr);
  *node_value = 0.25f;
  item.nodes[3] = reinterpret_cast<uint8_t*>(node_value);
  float c[8];
  VelkoMenu_ReadBlurChannels(&item, c);
  EXPECT_EQ(c[2], 2.0f);
  EXPECT_EQ(c[3], 0.25f);
  EXPECT_EQ(c[4], 4.0f);
  // A faint strength draws nothing and asks for no slot.
  item.constants[0] = 1.0f / 255.0f;
  VelkoMenu_DrawBlurElement(&item, nullptr);
  Main_GetMainHeap()->Free(node_value, 0, __LINE__);
}

}  // namespace menu_blur_test

namespace menu_camera_view_test {

// A camera record: its transform (identity, eye at z 600) and at byte 80
// its zoom (focal x 15).
std::vector<uint8_t> Camera(float focal) {
  std::vector<uint8_t> c(96, 0);
  const float t[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 600, 1}};
  std::memcpy(c.data(), t, sizeof t);
  const float zoom = focal * 15.0f;
  std::memcpy(c.data() + 80, &zoom, 4);
  return c;
}

double FovOf(GFX_VIEW* view) { return 2.0 * std::atan(1.0 / VelkoMenu_GetViewFocal(view)); }

TEST(MenuCameraView, ANarrowSlotWidensTheFieldOfViewByTheSixteenNinthsRule) {
  const std::vector<uint8_t> camera = Camera(1.0f);
  struct CASE {
    float width, height;
    int32_t display_sized;
    double factor;
  };
  const CASE cases[] = {{640, 480, 0, 1.3333333}, {1280, 720, 0, 1.0}, {640, 480, 1, 1.0}};
  for (const CASE& c : cases) {
    alignas(16) GFX_VIEW view;
    Gfx_InitPerspectiveView(&view, nullptr);
    const GFX_VIEW_BOX box{{0, 0, 0}, {c.width, c.height, 1}};
    view.SetViewport(&box);
    MENU_TEXTURE_SLOT slot{};
    slot.display_sized = c.display_sized;
    VelkoMenu_SetCameraView(&view, &slot, nullptr, camera.data());
    EXPECT_NEAR(FovOf(&view), 2.0 * std::atan(1.0) * c.factor, 1e-4) << c.width << " x " << c.height;
  }
  // Without a slot the camera's own field of view; the offset moves the eye.
  alignas(16) GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const float offset[4] = {10, -20, 5, 0};
  VelkoMenu_SetCameraView(&view, nullptr, offset, camera.data());
  EXPECT_NEAR(FovOf(&view), 2.0 * std::atan(1.0), 1e-5);
  EXPECT_EQ(view.camera_to_world.m[3][0], -10.0f);
  EXPECT_EQ(view.camera_to_world.m[3][1], 20.0f);
  EXPECT_EQ(view.camera_to_world.m[3][2], 595.0f);
}

}  // namespace menu_camera_view_test
