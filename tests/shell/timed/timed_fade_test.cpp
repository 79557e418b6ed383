#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/hash/name_hash.h"
#include "render/device/headless_device.h"
#include "shell/timed/screen_fade.h"

namespace timed_fade_test {

namespace {

struct CALL {
  uint32_t argument;
  int32_t value;
  int32_t active_then;
};
std::vector<CALL> completions;
void Complete(uint32_t argument, int32_t value) {
  completions.push_back(CALL{argument, value, Main_GetScreenFade().active});
}
void StartNext(uint32_t argument, int32_t value) {
  Complete(argument, value);
  Main_FadeInFromColour(3, 0xFFFFFFFFu, 2.0f, Complete, argument + 1);
}

class ScreenFadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Main_InitScreenFade();
    completions.clear();
  }
};

TEST_F(ScreenFadeTest, FadeInFromBlackOverOneSecond) {
  Main_FadeInFromColour(0, 0xFF000000u, 1.0f, Complete, 42);
  EXPECT_EQ(Main_IsScreenFadeActive(), 1);
  EXPECT_FLOAT_EQ(Main_GetScreenFadeCoverage(), 1.0f);
  EXPECT_EQ(Main_IsScreenFadeCovering(), 0);  // no hold
  EXPECT_EQ(Main_HasScreenFadeTurned(), 1);
  Main_UpdateScreenFade(0.5f);
  EXPECT_FLOAT_EQ(Main_GetScreenFadeCoverage(), 0.5f);
  EXPECT_FLOAT_EQ(Main_GetScreenFadeProgress(), 0.5f);
  EXPECT_TRUE(completions.empty());
  Main_UpdateScreenFade(0.5f);
  EXPECT_FLOAT_EQ(Main_GetScreenFadeCoverage(), 0.0f);
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].argument, 42u);
  EXPECT_EQ(completions[0].value, 0);
  EXPECT_EQ(completions[0].active_then, 0);
  EXPECT_EQ(Main_IsScreenFadeActive(), 0);
  EXPECT_FLOAT_EQ(Main_GetScreenFadeProgress(), 0.0f);
  Main_UpdateScreenFade(1.0f);
  EXPECT_EQ(completions.size(), 1u);
}

TEST_F(ScreenFadeTest, OutAndInWithHold) {
  Main_StartScreenFade(0, MAIN_SCREEN_FADE_OUT_IN, 0xFF102030u, 2.0f, Complete, 7);
  Main_SetScreenFadeHold(1.0f);
  EXPECT_FLOAT_EQ(Main_GetScreenFadeDuration(), 3.0f);
  struct STEP {
    float advance;
    float coverage;
    int32_t covering;
    int32_t turned;
  } steps[] = {
      {0.5f, 0.5f, 0, 0}, {0.5f, 1.0f, 0, 0}, {0.5f, 1.0f, 1, 1}, {0.4f, 1.0f, 1, 1},
      {0.1f, 1.0f, 0, 1}, {0.5f, 0.5f, 0, 1},
  };
  float t = 0.0f;
  for (const STEP& step : steps) {
    Main_UpdateScreenFade(step.advance);
    t += step.advance;
    SCOPED_TRACE(t);
    EXPECT_NEAR(Main_GetScreenFadeCoverage(), step.coverage, 1e-5f);
    EXPECT_EQ(Main_IsScreenFadeCovering(), step.covering);
    EXPECT_EQ(Main_HasScreenFadeTurned(), step.turned);
    EXPECT_TRUE(completions.empty());
  }
  Main_UpdateScreenFade(0.5f);
  EXPECT_EQ(completions.size(), 1u);
  EXPECT_EQ(Main_GetScreenFade().active, 0);
}

TEST_F(ScreenFadeTest, FadeOutHoldsTheColourAfterItsFadeTime) {
  Main_FadeOutToBlack(1.0f);
  Main_SetScreenFadeHold(0.5f);
  Main_UpdateScreenFade(0.25f);
  EXPECT_FLOAT_EQ(Main_GetScreenFadeCoverage(), 0.25f);
  EXPECT_EQ(Main_HasScreenFadeTurned(), 0);
  Main_UpdateScreenFade(1.0f);
  EXPECT_FLOAT_EQ(Main_GetScreenFadeCoverage(), 1.0f);
  EXPECT_EQ(Main_IsScreenFadeCovering(), 1);
  EXPECT_EQ(Main_HasScreenFadeTurned(), 1);
  Main_UpdateScreenFade(0.25f);
  EXPECT_EQ(Main_IsScreenFadeActive(), 0);
}

TEST_F(ScreenFadeTest, PauseStopReplaceAndChainedFades) {
  Main_FadeInFromColour(0, 0xFF000000u, 1.0f, Complete, 1);
  Main_PauseScreenFade();
  Main_UpdateScreenFade(5.0f);
  EXPECT_EQ(Main_IsScreenFadeActive(), 1);
  Main_ResumeScreenFade();
  // A start replaces the running fade without its completion.
  Main_FadeInFromColour(0, 0xFF000000u, 1.0f, Complete, 2);
  Main_UpdateScreenFade(1.0f);
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].argument, 2u);
  // A stopped fade drops its completion.
  completions.clear();
  Main_FadeInFromColour(0, 0xFF000000u, 1.0f, Complete, 3);
  Main_StopScreenFade();
  Main_UpdateScreenFade(2.0f);
  EXPECT_TRUE(completions.empty());
  // A completion may start the next fade, which then runs whole.
  Main_FadeInFromColour(0, 0xFF000000u, 0.5f, StartNext, 10);
  Main_UpdateScreenFade(0.5f);
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(Main_IsScreenFadeActive(), 1);
  EXPECT_EQ(Main_GetScreenFadeLayer(), 3u);
  Main_UpdateScreenFade(2.0f);
  ASSERT_EQ(completions.size(), 2u);
  EXPECT_EQ(completions[1].argument, 11u);
  // No fade time: over in the first update, with no division by zero.
  Main_FadeOutToBlack(0.0f);
  EXPECT_FLOAT_EQ(Main_GetScreenFadeCoverage(), 1.0f);
  Main_UpdateScreenFade(0.016f);
  EXPECT_EQ(Main_IsScreenFadeActive(), 0);
}

TEST_F(ScreenFadeTest, NothingAdvancesBeforeItIsPrepared) {
  Main_SetScreenFadeEnabled(0);
  Main_FadeInFromColour(0, 0xFF000000u, 1.0f, Complete, 1);
  Main_UpdateScreenFade(2.0f);
  EXPECT_EQ(Main_IsScreenFadeActive(), 1);
  EXPECT_TRUE(completions.empty());
}

TEST_F(ScreenFadeTest, DrawRecordsOneQuadOnItsLayer) {
  GFX_HEADLESS_DEVICE* device = Gfx_CreateHeadlessDevice();
  ASSERT_NE(device, nullptr);
  device->ClearDraws();
  Gfx_ReplayCurrentBuffer();
  GFX_VIEW scene{};
  scene.camera_to_world.m[3][2] = 5.0f;
  Gfx_SetView(&scene);

  Main_FadeInFromColour(2, 0xFF336699u, 1.0f, nullptr, 0);
  Main_UpdateScreenFade(0.5f);
  Main_DrawScreenFade(0);  // another layer
  EXPECT_EQ(Gfx_GetPendingDrawCount(), 0u);
  Main_DrawScreenFade(2);
  EXPECT_EQ(Gfx_GetPendingDrawCount(), 1u);
  ASSERT_NE(Gfx_GetCurrentView(), nullptr);
  EXPECT_EQ(std::memcmp(Gfx_GetCurrentView(), &scene, sizeof(scene)), 0);

  Gfx_ReplayCurrentBuffer();
  ASSERT_EQ(device->GetDrawCount(), 1u);
  const GFX_HEADLESS_DRAW* draw = device->GetDraw(0);
  EXPECT_EQ(draw->vertex_count, 4u);
  EXPECT_EQ(draw->primitive_count, 2u);
  EXPECT_EQ(draw->stride, sizeof(MAIN_SCREEN_FADE_VERTEX));
  MAIN_SCREEN_FADE_VERTEX vertex;
  std::memcpy(&vertex, draw->vertices, sizeof(vertex));
  EXPECT_EQ(vertex.colour, 0x7F336699u);  // 255 * 0.5, truncated
  MAIN_SCREEN_FADE_VERTEX far_corner;
  std::memcpy(&far_corner, draw->vertices + 2 * sizeof(MAIN_SCREEN_FADE_VERTEX), sizeof(far_corner));
  EXPECT_EQ(vertex.x, 0.0f);
  EXPECT_EQ(far_corner.x, static_cast<float>(Main_GetScreenFade().screen_width));
  EXPECT_EQ(far_corner.y, static_cast<float>(Main_GetScreenFade().screen_height));
  uint32_t value = 99;
  ASSERT_TRUE(Gfx_FindSceneParameter(&draw->state, Util_HashString("ALPHABLENDENABLE", 64), &value));
  EXPECT_EQ(value, 1u);
  ASSERT_TRUE(Gfx_FindSceneParameter(&draw->state, Util_HashString("ZENABLE", 64), &value));
  EXPECT_EQ(value, 0u);
  // An inactive fade draws nothing.
  device->ClearDraws();
  Main_StopScreenFade();
  Main_DrawScreenFade(2);
  EXPECT_EQ(Gfx_GetPendingDrawCount(), 0u);
  Gfx_DestroyHeadlessDevice();
  Gfx_SetView(nullptr);
}

}  // namespace

}  // namespace timed_fade_test
