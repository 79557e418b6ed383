#include "gameplay/teamai/geometry/list_geometry.h"

#include <gtest/gtest.h>

#include "gameplay/anim/clip/anim_player.h"

namespace list_geometry_test {

TEST(ListGeometry, ALineMeetsAPlaneOrLiesAlongIt) {
  const float a[4] = {0, 0, 0, 1}, b[4] = {0, 0, 10, 1}, n[4] = {0, 0, 1, 0};
  float out[4];
  const float c[4] = {5, 3, 40, 1};
  EXPECT_EQ(TeamAI_IntersectLinePlane(a, b, c, n, out), 1);
  EXPECT_FLOAT_EQ(out[2], 40.0f);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  // Parallel: A itself, 1 off the plane, 0 in it.
  const float side[4] = {1, 0, 0, 0}, off[4] = {5, 0, 0, 1}, in[4] = {0, 0, 7, 1};
  EXPECT_EQ(TeamAI_IntersectLinePlane(a, b, off, side, out), 1);
  EXPECT_FLOAT_EQ(out[2], 0.0f);
  EXPECT_EQ(TeamAI_IntersectLinePlane(a, b, in, side, out), 0);
}

TEST(ListGeometry, TheCorridorQuadGoesRoundTheSegmentInOrder) {
  const float p[4] = {0, 0, 0, 1}, q[4] = {0, 0, 100, 1};
  float quad[4][4];
  TeamAI_BuildCorridorQuad(quad, p, q, 10, 20, 5, 7);
  // u = +z, n = (-1, 0, 0).
  const float expected[4][2] = {{-10, -5}, {-20, 107}, {20, 107}, {10, -5}};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(quad[i][0], expected[i][0]) << i;
    EXPECT_FLOAT_EQ(quad[i][2], expected[i][1]) << i;
  }
}

TEST(ListGeometry, FrameCountsScaleByTheStepAndTheRateUpToTheEnd) {
  ANIM_LAYER layer{};
  layer.rate = 2.0f;
  layer.end_time = 10.0f;
  // Bits 23..25 = 1: two frames a step, so 30 steps a second; 6 frames of offset.
  const uint32_t timing[2] = {1u << 23, 6u};
  EXPECT_FLOAT_EQ(TeamAI_ScaleFrameTime(&layer, timing, 30), (1.0f + 0.1f) / 2.0f);
  layer.end_time = 0.25f;
  EXPECT_FLOAT_EQ(TeamAI_ScaleFrameTime(&layer, timing, 30), 0.25f);
}

struct ITEM {
  ITEM* next;
  float value;
};

TEST(ListGeometry, AListSortsByItsValuesKeepingTies) {
  ITEM items[4] = {{&items[1], 3.0f}, {&items[2], 1.0f}, {&items[3], 3.0f}, {nullptr, 2.0f}};
  TEAMAI_ITEM_VALUE out[4];
  const int32_t n = TeamAI_SortListByValue(
      items, [](void* i) -> void* { return static_cast<ITEM*>(i)->next; }, out, 4,
      [](void* i) { return static_cast<ITEM*>(i)->value; },
      [](const TEAMAI_ITEM_VALUE* later, const TEAMAI_ITEM_VALUE* earlier) {
        return later->value < earlier->value ? 1 : 0;
      });
  ASSERT_EQ(n, 4);
  const ITEM* order[4] = {&items[1], &items[3], &items[0], &items[2]};
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(out[i].item, order[i]) << i;
}

}  // namespace list_geometry_test
