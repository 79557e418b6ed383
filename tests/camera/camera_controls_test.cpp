// The stages a replay screen sets by hand: a fixed eye, an eye following
// the focus at an offset and read back, a focus point moved without a cut,
// the lens by frame width or focal length, the effects switched off; the
// broadcast cameras' side flags.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "camera/core/camera_controls.h"
#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "camera/gameplay/gameplay_presets.h"
#include "tests/camera/camera_object_fixture.h"

namespace camera_controls_test {

class CameraControls : public camera_object_fixture::CAMERA_OBJECT_TEST {
 protected:
  void Run(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) Camera_AdvanceCamera(camera.get(), 1.0f / 60.0f);
  }
  const CAMERA_STATE& Out() const { return camera->pipeline.running; }
  float Distance(const KZVECTOR4& a, const KZVECTOR4& b) const {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  }
};

TEST_F(CameraControls, AFixedOrRelativeEyeLooksAtTheFocusAndReadsBackItsOffset) {
  const KZVECTOR4 focus{100.0f, 0.0f, 0.0f, 1.0f}, eye{100.0f, 300.0f, -900.0f, 1.0f};
  Camera_AimFocusAt(camera.get(), &focus, 0);
  Camera_SetPositionFixed(camera.get(), &eye);
  Run(2);
  EXPECT_LT(Distance(Out().focus, focus), 0.5f);
  EXPECT_LT(Distance(Out().eye, eye), 0.5f);
  const KZVECTOR4 offset = Camera_ReadPositionStage(camera.get(), 1);
  EXPECT_NEAR(offset.y, 300.0f, 0.5f);
  EXPECT_NEAR(offset.z, -900.0f, 0.5f);
  EXPECT_EQ(camera->position.source, CAMERA_POSITION_OFFSET);
  // Relative: the eye keeps its offset from wherever the focus goes.
  const KZVECTOR4 moved{-400.0f, 0.0f, 200.0f, 1.0f}, rel{0.0f, 200.0f, -500.0f, 0.0f};
  Camera_SetPositionRelative(camera.get(), &rel);
  Camera_AimFocusAt(camera.get(), &moved, 0);
  Run(2);
  EXPECT_LT(Distance(Out().eye, KZVECTOR4{-400.0f, 200.0f, -300.0f, 1.0f}), 1.0f);
}

TEST_F(CameraControls, AMovedFocusPointIsChasedWhileANewOneCuts) {
  const KZVECTOR4 a{0.0f, 100.0f, 0.0f, 1.0f}, b{600.0f, 100.0f, 0.0f, 1.0f};
  const KZVECTOR4 eye{0.0f, 300.0f, -1500.0f, 1.0f};
  Camera_SetPositionFixed(camera.get(), &eye);
  const KZVECTOR4& aim = camera->focus.output_point;
  Camera_AimFocusAt(camera.get(), &a, 1);  // nothing followed yet: a cut
  EXPECT_LT(Distance(aim, a), 0.5f);
  Camera_AimFocusAt(camera.get(), &b, 1);
  Run(1);
  EXPECT_GT(Distance(aim, b), 100.0f);  // on its way, not there
  Run(600);
  EXPECT_LT(Distance(aim, b), 5.0f);
  Camera_AimFocusAt(camera.get(), &a, 0);
  EXPECT_LT(Distance(aim, a), 0.5f);
}

TEST_F(CameraControls, TheLensTakesAFrameWidthWithThePresetFlagElseAFocalLength) {
  const KZVECTOR4 focus{0.0f, 0.0f, 0.0f, 1.0f}, eye{0.0f, 0.0f, -1200.0f, 1.0f};
  Camera_AimFocusAt(camera.get(), &focus, 0);
  Camera_SetPositionFixed(camera.get(), &eye);
  // Each change comes with a cut, as the reel camera asks for one.
  Camera_SetLensValue(camera.get(), 1, 600.0f);
  Camera_UpdateCamera(camera.get());
  EXPECT_NEAR(Out().focal_length, 36.0f * 1200.0f / 600.0f, 0.5f);
  Camera_SetLensValue(camera.get(), 0, 50.0f);
  Camera_UpdateCamera(camera.get());
  EXPECT_NEAR(Out().focal_length, 50.0f, 0.01f);
}

TEST_F(CameraControls, ReplayEffectsSwitchOffWhatAPositionSourceSwitchedOn) {
  const KZVECTOR4 eye{0.0f, 300.0f, -900.0f, 1.0f};
  Camera_SetPositionFixed(camera.get(), &eye);
  EXPECT_EQ(camera->depth_of_field.enabled, 1);
  Camera_SetReplayEffects(camera.get(), 1.5f);
  EXPECT_EQ(camera->depth_of_field.enabled, 0);
  EXPECT_EQ(camera->handheld_effect.enabled, 0);
  EXPECT_EQ(camera->color_effects.looks[0].transition_value, 1.5f);
}

TEST(CameraBroadcast, TheSideFlagIsThePresetsMirrorWordAndOutsideTheCamerasNothing) {
  const int32_t kept = Camera_GetPresetSettings(4)->mirror;
  Camera_SetBroadcastCameraSide(4, 1);
  EXPECT_EQ(Camera_GetBroadcastCameraSide(4), 1);
  Camera_SetBroadcastCameraSide(4, 0);
  EXPECT_EQ(Camera_GetBroadcastCameraSide(4), 0);
  Camera_GetPresetSettings(4)->mirror = kept;
  for (int32_t n : {-1, 28}) {
    Camera_SetBroadcastCameraSide(n, 1);
    EXPECT_EQ(Camera_GetBroadcastCameraSide(n), 0);
    EXPECT_EQ(Camera_IsBroadcastCameraTwoSided(n), 0);
    EXPECT_EQ(Camera_IsBroadcastCameraAvailable(n), 0);
  }
  EXPECT_EQ(Camera_HasPresetCamera(47), 1);
  EXPECT_EQ(Camera_HasPresetCamera(48), 0);
}

}  // namespace camera_controls_test
