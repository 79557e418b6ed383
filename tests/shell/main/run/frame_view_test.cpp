// The main view's frame set-up: the frame's view taken from the main view,
// made current with the hooks run, its matrices recorded on the writer;
// and a posed model's draw set-up, which holds the hooks off around it.
#include <gtest/gtest.h>

#include "presentation/overlay/posed/posed_model.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/display/display.h"
#include "render/view/view.h"
#include "shell/main/run/frame_view.h"

namespace frame_view_test {
namespace {

// Counts calls of two hooks while the main view's frame set-up runs, first directly and then
// through a posed model's set-up. The fixture zeroes the counts and copies the posed-model
// services before a test. Afterwards it clears both hooks and puts the services back, because both
// are set through free functions and would otherwise carry over into the next test.
int hook_calls[2] = {};
void HookA() { ++hook_calls[0]; }
void HookB() { ++hook_calls[1]; }

class FrameView : public ::testing::Test {
 protected:
  void SetUp() override {
    hook_calls[0] = hook_calls[1] = 0;
    kept_ = Overlay_GetPosedModelServices();
  }
  void TearDown() override {
    Main_SetFrameHookA(nullptr);
    Main_SetFrameHookB(nullptr);
    Overlay_SetPosedModelServices(&kept_);
  }
  POSED_MODEL_SERVICES kept_;
};

TEST_F(FrameView, TheSetUpMakesTheMainViewCurrentRunsTheHooksAndRecordsItsViewProjection) {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer) GTEST_SKIP() << "no command writer";
  Main_SetFrameHookA(&HookA);
  Main_SetFrameHookB(&HookB);
  Gfx_SetView(nullptr);
  const float zero[4] = {};
  // Clears registers 0 to 3, so a matrix read back from them below was written by this set-up and
  // not left by earlier drawing.
  for (uint32_t r = 0; r < 4; ++r) Gfx_SetVertexConstant(writer, r, zero, 0);
  Main_FlipViewBuffers();
  Main_PrepareFrameView(0);
  Main_ApplyViewParameters();
  EXPECT_EQ(hook_calls[0], 1);
  EXPECT_EQ(hook_calls[1], 1);
  // Works on a copy, so that Update recomputes the expected matrix without touching the main view
  // itself.
  GFX_VIEW main = *Gfx_GetMainView();
  main.Update();
  GFX_VIEW* current = Gfx_GetCurrentView();
  ASSERT_NE(current, nullptr);
  float recorded[4][4] = {};
  ASSERT_EQ(Gfx_GetVertexConstants(writer, 0, &recorded[0][0], 4), 1);
  // Each register holds a column of the matrix: recorded[1][2] is compared with m[2][1].
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_EQ(recorded[c][r], main.view_projection.m[r][c]) << r << c;
}

TEST_F(FrameView, APosedModelsViewSetUpRunsNoHookAndLeavesBothInPlace) {
  if (!Gfx_GetCommandWriter()) GTEST_SKIP() << "no command writer";
  // Starts from the kept services, so only the seven frame-view entries assigned here differ.
  POSED_MODEL_SERVICES s = kept_;
  s.Main_GetFrameHookA = &Main_GetFrameHookA;
  s.Main_GetFrameHookB = &Main_GetFrameHookB;
  s.Main_SetFrameHookA = &Main_SetFrameHookA;
  s.Main_SetFrameHookB = &Main_SetFrameHookB;
  s.Main_FlipViewBuffers = &Main_FlipViewBuffers;
  s.Main_PrepareFrameView = &Main_PrepareFrameView;
  s.Main_ApplyViewParameters = &Main_ApplyViewParameters;
  Overlay_SetPosedModelServices(&s);
  Main_SetFrameHookA(&HookA);
  Main_SetFrameHookB(&HookB);
  Overlay_PreparePosedModelView();
  EXPECT_EQ(hook_calls[0] + hook_calls[1], 0);
  EXPECT_EQ(Main_GetFrameHookA(), &HookA);
  EXPECT_EQ(Main_GetFrameHookB(), &HookB);
  EXPECT_NE(Gfx_GetCurrentView(), nullptr);
}

}  // namespace
}  // namespace frame_view_test
