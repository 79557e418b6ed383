#include "gameplay/courteval/presentation/player_indicators.h"

#include <gtest/gtest.h>

#include <vector>

namespace player_indicators_test {
namespace {

std::vector<COURTEVAL_INDICATOR_VERTEX> g_quad;
int32_t g_quads = 0;

class PLAYER_INDICATOR_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    g_quad.clear();
    g_quads = 0;
    COURTEVAL_INDICATOR_SERVICES s{};
    s.Gfx_DrawQuad = [](uint32_t, const COURTEVAL_INDICATOR_VERTEX v[4]) {
      g_quad.assign(v, v + 4);
      ++g_quads;
    };
    // Points with z < 0 are behind the camera; the screen point is (x, y).
    s.Camera_ProjectToScreen = [](const float p[4], float* x, float* y) {
      *x = p[0];
      *y = p[1];
      return p[2] >= 0.0f ? 1 : 0;
    };
    s.GameMode_GetTeamColorEntry = [](int32_t i) { return 0xFF000000u | static_cast<uint32_t>(i); };
    CourtEval_SetIndicatorServices(&s);
    *CourtEval_GetIndicatorRecord() = COURTEVAL_INDICATOR_RECORD{};
  }
  void TearDown() override {
    CourtEval_SetIndicatorServices(nullptr);
    *CourtEval_GetIndicatorRecord() = COURTEVAL_INDICATOR_RECORD{};
  }
};

TEST_F(PLAYER_INDICATOR_TEST, IndicatorScaledColouredAndMoved) {
  const float p[4] = {100.0f, 50.0f, 10.0f, 1.0f};
  CourtEval_DrawPlayerIndicator(2, p, 50.0f, 7, 0);
  ASSERT_EQ(g_quads, 1);
  EXPECT_FLOAT_EQ(g_quad[1].x - g_quad[0].x, 2.0f * 2.0f);  // 1.5 + 0.01 x 50 each side
  EXPECT_EQ(g_quad[0].colour, 0xFF000007u);
  CourtEval_DrawPlayerIndicator(2, p, 50.0f, 7, COURTEVAL_INDICATOR_FADED | COURTEVAL_INDICATOR_OFFSET_FLAG);
  EXPECT_EQ(g_quad[0].colour, 0x80000007u);
  EXPECT_FLOAT_EQ(g_quad[0].x + g_quad[1].x, 2.0f * (100.0f - 30.0f));
  CourtEval_DrawPlayerIndicator(7, p, 50.0f, 7, COURTEVAL_INDICATOR_OFFSET_FLAG);
  EXPECT_FLOAT_EQ(g_quad[0].x + g_quad[1].x, 2.0f * (100.0f + 30.0f));
  // Behind the camera, or another slot: nothing.
  const float behind[4] = {0.0f, 0.0f, -1.0f, 1.0f};
  CourtEval_DrawPlayerIndicator(2, behind, 50.0f, 7, 0);
  CourtEval_DrawPlayerIndicator(8, p, 50.0f, 7, 0);
  EXPECT_EQ(g_quads, 3);
  // The floor square spans +-60.96 in x and z.
  const float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  CourtEval_DrawIndicatorSquare(p, uv);
  EXPECT_FLOAT_EQ(g_quad[2].x - g_quad[0].x, 121.92f);
  EXPECT_FLOAT_EQ(g_quad[2].z - g_quad[0].z, 121.92f);
  EXPECT_FLOAT_EQ(g_quad[0].y, 50.0f);
}

TEST_F(PLAYER_INDICATOR_TEST, AnchorFollowsMovesOfAtLeastFiveHundredths) {
  const float a[4] = {1.0f, 0.0f, 1.0f, 1.0f};
  CourtEval_NoteIndicatorPoint(a);
  const float small[4] = {1.04f, 0.0f, 1.0f, 1.0f};
  CourtEval_NoteIndicatorPoint(small);
  EXPECT_FLOAT_EQ(CourtEval_GetIndicatorRecord()->anchor[0], 1.0f);
  const float moved[4] = {1.06f, 0.0f, 1.0f, 1.0f};
  CourtEval_NoteIndicatorPoint(moved);
  EXPECT_FLOAT_EQ(CourtEval_GetIndicatorRecord()->anchor[0], 1.06f);
}

}  // namespace
}  // namespace player_indicators_test
