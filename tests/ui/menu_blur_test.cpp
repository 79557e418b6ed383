// The blur element's passes: kernel sizes from the target height and the
// channels, a constant or a named node's value per channel.
#include <gtest/gtest.h>

#include "engine/memory/main_heap.h"
#include "ui/layout/layout_format.h"
#include "ui/menu/draw/menu_layer.h"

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
