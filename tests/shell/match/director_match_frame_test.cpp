// The director in the shell's match frames: the operations a rule runs
// after a made basket, called through the rule runtime's natives table,
// push a shot at a baseline site; the drawn view leaves the gameplay camera
// for the site while live play counts as hidden, and the shot's condition 0
// raises the director event within its threshold, on which the rule goes
// back to the gameplay camera.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "camera/core/camera_module.h"
#include "camera/core/camera_requests.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/director/director.h"
#include "camera/director/director_natives.h"
#include "camera/director/director_stories.h"
#include "camera/stages/passing_stages.h"
#include "camera/stages/color_effects.h"
#include "presentation/arena/arena_shared_word.h"
#include "render/effects/screen_look.h"
#include "script/natives/native_call.h"
#include "shell/main/run/camera_services.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "tests/support/match_fixture.h"
#include "ui/menu/menu_process.h"

namespace director_match_frame_test {

std::vector<int32_t> trace;


// A row of the V1 table called through its own function type, as the
// runtime calls a decoded action.
template <typename... A>
void Row(uint32_t row, A... args) {
  trace.push_back(static_cast<int32_t>(row));
  uint32_t rows = 0;
  const SCRIPT_NATIVE_ROW* table = Script_GetNativesTable(1, &rows);
  ASSERT_LT(row, rows);
  ASSERT_NE(table[row].native, nullptr);
  reinterpret_cast<void (*)(A...)>(table[row].native)(args...);
}

class DirectorMatchFrame : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    trace.clear();
    world = Match_EmptyWorld();
    Match_SetServices(&world);
    kept = Camera_GetServices();
    Main_InstallCameraServices();
    CAMERA_SERVICES s = Camera_GetServices();
    s.ScriptBind_RaiseGameEvent = [](int32_t e) { trace.push_back(e); };
    Camera_SetServices(&s);
    Script_ResetNativeRows();
    installed = Main_InstallDirectorNatives();
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1234, nullptr));
    process->frame_seconds = 1.0f / 60.0f;
  }
  void TearDown() override {
    Main_EndMatch();
    Script_ResetNativeRows();
    Camera_SetServices(&kept);
    Match_SetServices(nullptr);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    GAME_START_TEST::TearDown();
  }
  MATCH_SERVICES world{};
  CAMERA_SERVICES kept{};
  MENU_PROCESS* process = nullptr;
  int32_t installed = 0;
};

TEST_F(DirectorMatchFrame, EveryDirectorRowMatchesTheRuntimesKinds) {
  int32_t count = 0;
  const CAMERA_DIRECTOR_NATIVE* rows = Camera_GetDirectorNatives(&count);
  EXPECT_EQ(installed, count);
  uint32_t table_rows = 0;
  const SCRIPT_NATIVE_ROW* table = Script_GetNativesTable(1, &table_rows);
  for (int32_t i = 0; i < count; ++i) {
    ASSERT_LT(rows[i].row, table_rows);
    const char* kinds = Script_GetSignatureKinds(1, table[rows[i].row].signature_class);
    EXPECT_STREQ(rows[i].kinds, kinds ? kinds : "?") << "row " << rows[i].row;
  }
}

TEST_F(DirectorMatchFrame, AMadeBasketsSiteShotShowsAndItsConditionCutsBack) {
  Main_StartMatch(1);
  ASSERT_EQ(Camera_GetSystemState().on, 1);
  for (int32_t f = 0; f < 10; ++f) Main_UpdateMatch(process);
  Main_OnMatchScreenDraw();
  const float gameplay_eye_z = Main_GetMatchView().camera_to_world.m[3][2];
  ASSERT_EQ(Camera_IsGameplayVisible(), 1);

  // The rule's actions after a made basket.
  Camera_PushShot(16);
  Row(1617);
  Row<uint16_t>(1650, 1);  // the ball
  Row<uint8_t, uint8_t>(1674, 2, 0);  // the corner site behind the home baseline
  Row<float>(1706, 0.0f);
  Camera_ArmConditionNotify(0, 2.5f, 0.5f);
  const float threshold = Camera_GetTopShot()->conditions[0].threshold;
  Camera_CutToShot();
  EXPECT_EQ(Camera_GetShotCutCount(), 2);

  int32_t fired_frame = -1, hidden_frames = 0;
  for (int32_t frame = 0; frame < 240 && fired_frame < 0; ++frame) {
    Main_UpdateMatch(process);
    Main_OnMatchScreenDraw();
    if (!trace.empty() && trace.back() == CAMERA_DIRECTOR_EVENT) {
      fired_frame = frame;
      break;
    }
    const GFX_VIEW& drawn = Main_GetMatchView();
    ASSERT_LT(drawn.camera_to_world.m[3][2], -1400.0f) << "the eye stands behind the baseline, frame " << frame;
    ASSERT_EQ(Camera_IsGameplayVisible(), 0) << frame;
    ++hidden_frames;
  }
  ASSERT_GE(fired_frame, 0) << "condition 0 fired";
  const float shown = static_cast<float>(fired_frame + 1) / 60.0f;
  EXPECT_NEAR(shown, threshold, 1.5f / 60.0f);
  EXPECT_GE(shown, 2.0f - 1.0f / 60.0f);
  EXPECT_LE(shown, 3.0f + 1.0f / 60.0f);
  EXPECT_EQ(Camera_GetLastFiredCondition(), 0);
  EXPECT_GT(hidden_frames, 100);
  EXPECT_EQ(trace, (std::vector<int32_t>{1617, 1650, 1674, 1706, CAMERA_DIRECTOR_EVENT}));

  // The rule on the director event: back to the gameplay camera.
  Camera_PopShot();
  EXPECT_EQ(Camera_IsDirectorActive(), 0);
  for (int32_t f = 0; f < 5; ++f) {
    Main_UpdateMatch(process);
    Main_OnMatchScreenDraw();
  }
  EXPECT_EQ(Camera_IsGameplayVisible(), 1);
  EXPECT_EQ(Camera_IsGameplayCameraActive(), 1);
  EXPECT_GT(Main_GetMatchView().camera_to_world.m[3][2], -1400.0f);
  (void)gameplay_eye_z;
}

}  // namespace director_match_frame_test

namespace director_match_frame_test {

// A rule's look rows on its shot camera: the look mode, a clamped look
// value, an extra layer and the vignette reach the shot's colour effects,
// and once the shot is shown the full-screen look takes them.
TEST_F(DirectorMatchFrame, AShotsLookRowsReachTheFullScreenLookWhenItIsShown) {
  Main_StartMatch(1);
  for (int32_t f = 0; f < 10; ++f) Main_UpdateMatch(process);
  ASSERT_EQ(Gfx_GetLookMode(), 0);
  Camera_PushShot(16);
  Row(1617);
  Row<uint16_t>(1650, 1);
  Row<int32_t>(1838, 3);       // posterise
  Row<float>(1799, 300.0f);    // its level count, kept to 2..256
  Row<uint8_t>(1840, 1);
  Row<float>(1841, 0.4f);      // the first record's vignette strength
  Row<int32_t, float>(1839, 2, 1.5f);
  Row<float>(1841, 0.9f);      // the layer's
  Row<int32_t>(1838, 12);      // no such mode: nothing
  const CAMERA_COLOR_EFFECTS& fx = Camera_GetDirectorScratchCamera()->color_effects;
  EXPECT_EQ(fx.mode, 3);
  EXPECT_EQ(fx.looks[0].look.values[14], 256.0f);
  EXPECT_EQ(fx.layer_count, 1);
  EXPECT_EQ(fx.looks[1].vignette_enabled, 1) << "the layer's record is the current slot";
  EXPECT_EQ(fx.looks[1].vignette[0], 0.9f);
  EXPECT_EQ(fx.looks[0].vignette[0], 0.4f);
  Camera_CutToShot();
  for (int32_t f = 0; f < 3; ++f) Main_UpdateMatch(process);
  EXPECT_EQ(Gfx_GetLookMode(), 3);
  EXPECT_EQ(Gfx_GetLookState().keys[0].values[14], 256.0f);
  EXPECT_EQ(Gfx_GetLookState().curve_kind, 2);
  // The vignette moves from the record's strength to the layer's over the
  // layer's 1.5 s.
  EXPECT_EQ(Gfx_IsLookVignetteOn(), 1);
  EXPECT_GE(Gfx_GetLookState().vignette[0], 0.4f);
  EXPECT_LT(Gfx_GetLookState().vignette[0], 0.9f);
  for (int32_t f = 0; f < 120; ++f) Main_UpdateMatch(process);
  EXPECT_FLOAT_EQ(Gfx_GetLookState().vignette[0], 0.9f);
}

}  // namespace director_match_frame_test

namespace director_match_frame_test {

// A shot's frame-offset move (1639, 1638, prepared before the cut, which
// copies it) and focus pull (1633, on the shown camera) run in the match
// frames: the renderer's shared focus distance
// leaves the plain distance while the pull runs and comes back when it
// ends, and the offset's spring walks from the move's start to its target.
TEST_F(DirectorMatchFrame, AShotsFocusPullAndOffsetMoveRunOnTheShownCamera) {
  Main_StartMatch(1);
  for (int32_t f = 0; f < 10; ++f) Main_UpdateMatch(process);
  Camera_PushShot(16);
  Row(1617);
  Row<uint16_t>(1650, 1);             // the ball
  Row<uint8_t, uint8_t>(1674, 2, 0);  // a baseline site
  Row<uint8_t>(1639, 0);              // linear
  Row<float, float, float>(1638, 0.0f, 0.2f, 1.0f);
  Camera_CutToShot();
  CAMERA_OBJECT* shown = Camera_GetCurrentCamera();
  ASSERT_NE(shown, nullptr);
  // A cut copies no pull (only the switch): the rule pulls on the shown
  // camera, the shot's camera since the cut.
  ASSERT_EQ(Camera_GetTopShot()->camera, shown);
  Row<float, float, uint8_t>(1633, 2.0f, 1.0f, 1);  // the overshoot pull over 2 s
  EXPECT_EQ(shown->depth_of_field.pull_kind, 2);
  int32_t pulled = 0;
  float last_offset = -1.0f;
  for (int32_t frame = 0; frame < 150; ++frame) {
    Main_UpdateMatch(process);
    Main_OnMatchScreenDraw();
    const CAMERA_DEPTH_OF_FIELD& d = shown->depth_of_field;
    if (frame < 100 && d.pull_kind == 2)
      pulled += std::fabs(Arena_GetDofFocusDistance() - d.focus_distance) > 1.0f;
    const float x = shown->frame_offset.manual_spring.target.x;
    EXPECT_GE(x, last_offset - 1e-6f) << frame;
    last_offset = x;
  }
  EXPECT_GT(pulled, 60) << "the published distance carries the pull";
  EXPECT_EQ(shown->depth_of_field.pull_kind, 0) << "the pull ended after its 2 s";
  EXPECT_NEAR(Arena_GetDofFocusDistance(), shown->depth_of_field.focus_distance, 1e-3f);
  EXPECT_NEAR(shown->frame_offset.manual_spring.target.x, 0.2f, 1e-4f);
  EXPECT_NEAR(shown->frame_offset.manual_spring.position.x, 0.2f, 0.02f) << "the spring reached the target";
}

}  // namespace director_match_frame_test
