// The debug views' vertex work: shared-position counts and skinned vector
// lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/memory/window.h"
#include "render/command/render_state.h"
#include "render/scene/debug_views.h"

namespace debug_views_test {

// A strip of two quads whose middle seam is split: vertices 2-3 repeat at
// 4-5 (other texture coordinates), and vertex 6 repeats 0 but is unused.
struct VERTEX {
  float position[3];
  float uv[2];
};

TEST(DEBUG_VIEWS, SharedCountsSeeTheSplitSeamAndSkipUnusedVertices) {
  const VERTEX v[8] = {{{0, 0, 0}, {0, 0}}, {{0, 1, 0}, {0, 1}}, {{1, 0, 0}, {1, 0}}, {{1, 1, 0}, {1, 1}},
                       {{1, 0, 0}, {0, 0}}, {{1, 1, 0}, {0, 1}}, {{0, 0, 0}, {5, 5}}, {{2, 0, 0}, {1, 0}}};
  const uint8_t used[8] = {1, 1, 1, 1, 1, 1, 0, 1};
  float counts[8 * 2];
  std::memset(counts, 0xff, sizeof counts);
  Gfx_CountSharedVertices(12, v, sizeof(VERTEX), counts, 8, 8, used);
  const float expected[8] = {1, 1, 2, 2, 2, 2, 0, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(counts[2 * i], expected[i]) << i;
  // Keyed on position and texture coordinates the seam is no longer shared.
  Gfx_CountSharedVertices(16, v, sizeof(VERTEX), counts, 8, 8, nullptr);
  EXPECT_EQ(counts[2 * 2], 1.0f);
  EXPECT_EQ(counts[2 * 6], 1.0f) << "used when no flags are given";
  // Many vertices (the trie splits deep) keep exact counts.
  std::vector<float> many(3 * 600);
  for (int i = 0; i < 600; ++i) many[3 * i] = static_cast<float>(i % 200);
  std::vector<float> out(600);
  Gfx_CountSharedVertices(12, many.data(), 12, out.data(), 4, 600, nullptr);
  for (int i = 0; i < 600; ++i) ASSERT_EQ(out[i], 3.0f) << i;
}

TEST(DEBUG_VIEWS, NormalLinesOfASkinnedFixtureFollowItsPalette) {
  // Bone 0 moves by (10, 0, 0); bone 1 turns a quarter about z and lifts
  // by (0, 0, 5).
  const float palette[2 * 12] = {1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0,  // rows of bone 0
                                 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 5};  // rows of bone 1
  const float positions[3][4] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 2, 0, 1}};
  const float normals[3][4] = {{1, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}};
  const uint8_t indices[3][4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}};
  const uint8_t weights[3][4] = {{255, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}};
  GFX_LINE_JOB job{nullptr, nullptr, palette, GFX_USAGE_NORMAL, Gfx_GetVectorViewDefaults()->normal_colour, 2.0f,
                   nullptr, 2};
  GFX_VECTOR_SOURCE source{positions, normals, nullptr, indices, weights, 3};
  uint16_t table[256];
  Gfx_FillBoneRowTable(table, nullptr);
  GFX_LINE_VERTEX lines[6];
  ASSERT_EQ(Gfx_BuildVectorLines(&job, &source, table, lines), 6u);
  const float expected[6][3] = {{11, 0, 0}, {13, 0, 0}, {0, 1, 5}, {0, 3, 5}, {-2, 0, 5}, {-2, 0, 7}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(lines[i].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(lines[i].y, expected[i][1]) << i;
    EXPECT_FLOAT_EQ(lines[i].z, expected[i][2]) << i;
    EXPECT_EQ(lines[i].colour, 0xff0000ffu);
  }
  // A bound bone map (its entries in the window) sends slot 0 to palette
  // bone 1.
  void* pages = Window_AllocPages(KZWINDOW_GRANULE, 1);
  ASSERT_NE(pages, nullptr);
  auto* bones = static_cast<int32_t*>(pages);
  bones[0] = 1;
  GFX_BONE_MAP map{0, 1, bones};
  Gfx_FillBoneRowTable(table, &map);
  EXPECT_EQ(table[0], 3);
  EXPECT_EQ(table[2], 3);
  EXPECT_EQ(table[3], 3) << "slots past the map keep the fixed rows";
  Gfx_BuildVectorLines(&job, &source, table, lines);
  EXPECT_FLOAT_EQ(lines[0].y, 1.0f) << "vertex 0 now follows bone 1";
  Window_FreePages(pages, KZWINDOW_GRANULE);
}

TEST(DEBUG_VIEWS, FastNormalizeIsCloseToUnitLength) {
  const float v[4] = {3, 0, 4, 0};
  float n[4];
  Gfx_FastNormalize(v, n);
  EXPECT_NEAR(n[0], 0.6f, 1e-5);
  EXPECT_NEAR(n[2], 0.8f, 1e-5);
  EXPECT_EQ(n[1], 0.0f);
}

}  // namespace debug_views_test
