/*
 * Tests the screen fade in two parts: its timing, and what it draws. The timing tests start a
 * fade, advance it by hand, and read its coverage, its flags and the completions it reports, which
 * a callback collects in a shared list. The drawing test replays the fade's commands on a headless
 * device and looks at the draw call, the render states and the view left behind. The fade is one
 * global object, so each fixture prepares it anew before a test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/scene/primitive_batch.h"
#include "tests/render/command/replay_device_fixture.h"
#include "shell/timed/screen_fade.h"

namespace timed_fade_test {

namespace {

// One completion call. The last field keeps the fade's active flag as it was during the call,
// which can't be read afterwards.
struct CALL {
  uint32_t argument;
  int32_t value;
  int32_t active_then;
};
std::vector<CALL> completions;
void Complete(uint32_t argument, int32_t value) {
  completions.push_back(CALL{argument, value, Main_GetScreenFade().active});
}
// Records its own completion before starting the next fade, so the recorded flag belongs to the
// fade that ended. The new one gets layer 3 and the argument plus one, which tells the two apart.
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
  // A fade in starts at full coverage, so its turning point is already behind it.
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
  // The fade is already inactive when its completion runs, which leaves the callback free to start
  // another one.
  EXPECT_EQ(completions[0].active_then, 0);
  EXPECT_EQ(Main_IsScreenFadeActive(), 0);
  EXPECT_FLOAT_EQ(Main_GetScreenFadeProgress(), 0.0f);
  // Further updates after the end must not report the completion a second time.
  Main_UpdateScreenFade(1.0f);
  EXPECT_EQ(completions.size(), 1u);
}

TEST_F(ScreenFadeTest, OutAndInWithHold) {
  // The 2 seconds are shared between the two directions, one second out and one second in. The
  // hold of one second goes between them and brings the whole to 3.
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
  // The steps reach t = 0.5, 1.0, 1.5, 1.9, 2.0 and 2.5. Covering is 0 at 1.0, when the colour has
  // just become full, 1 at 1.5 and 1.9, and 0 again at 2.0. Turned becomes 1 within the hold and
  // stays so.
  for (const STEP& step : steps) {
    Main_UpdateScreenFade(step.advance);
    t += step.advance;
    SCOPED_TRACE(t);
    // Steps such as 0.4 and 0.1 have no exact float value, so their sum is compared with a small
    // tolerance.
    EXPECT_NEAR(Main_GetScreenFadeCoverage(), step.coverage, 1e-5f);
    EXPECT_EQ(Main_IsScreenFadeCovering(), step.covering);
    EXPECT_EQ(Main_HasScreenFadeTurned(), step.turned);
    EXPECT_TRUE(completions.empty());
  }
  // Reaches t = 3.0, the full duration, where the completion comes exactly once.
  Main_UpdateScreenFade(0.5f);
  EXPECT_EQ(completions.size(), 1u);
  EXPECT_EQ(Main_GetScreenFade().active, 0);
}

TEST_F(ScreenFadeTest, FadeOutHoldsTheColourAfterItsFadeTime) {
  // One second of fading and half a second of hold: 0.25 s gives a quarter of the coverage, 1.25 s
  // lies in the hold, and 1.5 s ends the fade.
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
  // Five seconds would end this one-second fade several times over, but paused time does not
  // count.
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
  // Still active after the update that ended the first fade, because its completion has started
  // the second.
  EXPECT_EQ(Main_IsScreenFadeActive(), 1);
  EXPECT_EQ(Main_GetScreenFadeLayer(), 3u);
  // Exactly the second fade's own 2 seconds, which shows that it lost no time to the update it was
  // started in.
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
  // The start was accepted, but twice the fade's duration passes without ending it or reporting a
  // completion.
  Main_UpdateScreenFade(2.0f);
  EXPECT_EQ(Main_IsScreenFadeActive(), 1);
  EXPECT_TRUE(completions.empty());
}

// The fade draws through a batch of the 2-D default shader, replayed on a
// headless device of the test's own.
class ScreenFadeDraw : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    // The base class sets up the device first, then the scene drawing, then the fade that draws
    // through it. TearDown clears the view before the device goes.
    REPLAY_DEVICE_TEST::SetUp();
    Gfx_InitSceneDrawing();
    Main_InitScreenFade();
  }
  void TearDown() override {
    Gfx_SetView(nullptr);
    REPLAY_DEVICE_TEST::TearDown();
  }
};

TEST_F(ScreenFadeDraw, OneBlendedQuadOverTheBackBufferOnItsLayerOnly) {
  GFX_VIEW scene{};
  // Moves the camera away from the zeroed default, so that a view which was not restored would
  // differ in the comparison below.
  scene.camera_to_world.m[3][2] = 5.0f;
  Gfx_SetView(&scene);
  // A copy by value, taken before drawing, since the fade may replace the current view while it
  // draws.
  const GFX_VIEW kept = *Gfx_GetCurrentView();
  Main_FadeInFromColour(2, 0xFF336699u, 1.0f, nullptr, 0);
  Main_UpdateScreenFade(0.5f);
  // Starts the byte count at zero, so what is measured below comes from the fade alone.
  Gfx_ResetBatchStatistics();
  Main_DrawScreenFade(0);  // another layer
  EXPECT_EQ(Gfx_GetBatchStatistics()->vertex_bytes, 0u);
  Main_DrawScreenFade(2);
  // Four vertices, one for each corner of the quad.
  EXPECT_EQ(Gfx_GetBatchStatistics()->vertex_bytes, 4 * sizeof(MAIN_SCREEN_FADE_VERTEX));
  ASSERT_NE(Gfx_GetCurrentView(), nullptr);
  EXPECT_EQ(std::memcmp(Gfx_GetCurrentView(), &kept, sizeof(kept)), 0) << "the caller's view comes back";
  EXPECT_EQ(Main_GetScreenFade().screen_width, static_cast<int32_t>(Size()));

  // The checks so far looked at what was recorded; the draw calls and render states exist on the
  // device once the commands are replayed.
  Replay();
  const std::vector<GPU_HEADLESS_CALL> draws = Calls(28);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].args[0], 5u) << "a strip";
  EXPECT_EQ(draws[0].args[1], 2u);
  EXPECT_EQ(draws[0].args[2], sizeof(MAIN_SCREEN_FADE_VERTEX));
  EXPECT_EQ(State().render_states[27], 1u) << "alpha blending";
  EXPECT_EQ(State().render_states[19], 5u);
  EXPECT_EQ(State().render_states[20], 6u);
  EXPECT_EQ(State().render_states[15], 0u) << "no alpha test";

  // An inactive fade draws nothing.
  NewFrame();
  Main_StopScreenFade();
  Main_DrawScreenFade(2);
  Replay();
  EXPECT_TRUE(Calls(28).empty());
}

}  // namespace

}  // namespace timed_fade_test
