#include <gtest/gtest.h>

#include "render/resource/mesh_state.h"

namespace mesh_state_test {

TEST(MESH_STATE, VertexCountsOfPrimitiveRuns) {
  struct CASE {
    int type, count, vertices;
  };
  const CASE cases[] = {{5, 10, 12}, {4, 10, 30}, {7, 3, 12}, {3, 4, 5}, {6, 1, 3}, {1, 9, 9},
                        {2, 2, 4},   {0, 5, 0},   {8, 5, 0},  {-1, 5, 0}, {5, 0, 0}};
  for (const CASE& c : cases) EXPECT_EQ(Gfx_VertexCount(c.type, c.count), c.vertices) << c.type << " " << c.count;
}

TEST(MESH_STATE, FilterQualityReportsOnlyChanges) {
  uint32_t states[GFX_SAMPLER_STATE_COUNT] = {};
  states[GFX_SAMPLER_MAG_FILTER] = states[GFX_SAMPLER_MIN_FILTER] = states[GFX_SAMPLER_MIP_FILTER] = GFX_FILTER_POINT;
  EXPECT_EQ(Gfx_SetFilterQuality(states, 0), 0);
  EXPECT_EQ(Gfx_SetFilterQuality(states, 2), 1);
  EXPECT_EQ(states[5], 2u);
  EXPECT_EQ(states[6], 2u);
  EXPECT_EQ(states[7], 2u);
  EXPECT_EQ(Gfx_SetFilterQuality(states, 2), 0);
  EXPECT_EQ(Gfx_SetFilterQuality(states, 1), 1);
  EXPECT_EQ(states[7], 1u);
  EXPECT_EQ(states[6], 2u);
  EXPECT_EQ(Gfx_SetStateWord(states, 3, 9), 1);
  EXPECT_EQ(Gfx_SetStateWord(states, 3, 9), 0);
  EXPECT_EQ(Gfx_GetStateWord(states, 3), 9u);
}

}  // namespace mesh_state_test
