#include "gameplay/courteval/presentation/debug_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace debug_drawing_test {

struct LINE {
  float a[3], b[3];
  uint32_t colour;
};
std::vector<LINE> g_lines;
void Sink(const float a[3], const float b[3], uint32_t colour) {
  g_lines.push_back({{a[0], a[1], a[2]}, {b[0], b[1], b[2]}, colour});
}

TEST(DEBUG_DRAWING, NothingWithoutABufferAndLinesWithOne) {
  const float p[4] = {100.0f, 50.0f, -200.0f, 1.0f};
  g_lines.clear();
  CourtEval_DrawPointMarker(p, 10.0f);
  CourtEval_DrawSphere(p, 10.0f, 1u);
  EXPECT_TRUE(g_lines.empty());
  CourtEval_SetDebugLineBuffer(Sink);
  CourtEval_DrawPointMarker(p, 10.0f);
  ASSERT_EQ(g_lines.size(), 6u);
  const uint32_t colours[6] = {0xff00u, 0xffff00u, 0xff0000u, 0xffffu, 0xffffffu, 0xffff00u};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(g_lines[i].colour, colours[i]);
    const float dx = g_lines[i].b[0] - p[0], dy = g_lines[i].b[1] - p[1], dz = g_lines[i].b[2] - p[2];
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 10.0f, 1e-4f);
  }
  g_lines.clear();
  CourtEval_DrawCircle(p, 30.0f, 7u);
  ASSERT_EQ(g_lines.size(), 16u);
  for (const LINE& l : g_lines) {
    EXPECT_NEAR(std::hypot(l.b[0] - p[0], l.b[2] - p[2]), 30.0f, 1e-3f);
    EXPECT_EQ(l.b[1], p[1]) << "in the floor plane";
  }
  EXPECT_NEAR(g_lines.back().b[0], g_lines.front().a[0], 1e-3f) << "closed";
  g_lines.clear();
  CourtEval_DrawSphere(p, 30.0f, 7u);
  EXPECT_EQ(g_lines.size(), 48u);
  g_lines.clear();
  CourtEval_DrawCircleGrid(p, 2, 3, 50.0f, 5.0f, 7u);
  EXPECT_EQ(g_lines.size(), 6u * 16u);
  CourtEval_SetDebugLineBuffer(nullptr);
  g_lines.clear();
}

}  // namespace debug_drawing_test
