// A camera object: its pipeline links and runs stages in order, and the
// output step turns the final state into the view (orientation, zoom =
// focal / 18, the near plane by distance and by focal length, roll).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/camera/camera_object_fixture.h"

namespace camera_object_test {

// Doubles the focal length it receives.
struct DOUBLING_STAGE : CAMERA_PIPELINE_STAGE {
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float) override { out->focal_length = in->focal_length * 2.0f; }
};

TEST(CameraPipeline, LinksRunInOrderAndANullCameraChangesNothing) {
  CAMERA_PIPELINE p;
  Camera_InitPipeline(&p);
  EXPECT_EQ(p.running.focal_length, 40.0f);
  CAMERA_PIPELINE_STAGE plain;
  Camera_AppendStage(&p, &plain);
  EXPECT_EQ(p.head, &plain);
  EXPECT_EQ(p.tail, &plain);
  EXPECT_EQ(plain.previous, nullptr);
  EXPECT_EQ(plain.next, nullptr);
  DOUBLING_STAGE twice;
  Camera_AppendStage(&p, &twice);
  EXPECT_EQ(p.head, &plain);
  EXPECT_EQ(p.tail, &twice);
  EXPECT_EQ(twice.previous, &plain);

  p.running.eye = {100.0f, 0.0f, 0.0f, 1.0f};
  Camera_RunPipeline(&p, nullptr, 0.016f);
  EXPECT_EQ(p.running.focal_length, 40.0f);

  auto camera = std::make_unique<CAMERA_OBJECT>();
  Camera_RunPipeline(&p, camera.get(), 0.016f);
  EXPECT_EQ(p.running.focal_length, 80.0f);
  EXPECT_EQ(p.running.camera, camera.get());
  // Each stage keeps what it received and produced.
  EXPECT_EQ(plain.produced.focal_length, 40.0f);
  EXPECT_EQ(twice.received.focal_length, 40.0f);
  EXPECT_EQ(twice.produced.focal_length, 80.0f);
}

TEST(CameraPipeline, PassingStagesKeepFocal40AndTheHeadingLooksFromEyeToFocus) {
  auto camera = std::make_unique<CAMERA_OBJECT>();
  CAMERA_PIPELINE& p = camera->pipeline;
  Camera_InitPipeline(&p);
  CAMERA_PIPELINE_STAGE a, b;
  Camera_AppendStage(&p, &a);
  Camera_AppendStage(&p, &b);
  p.running.eye = {1000.0f, 300.0f, 0.0f, 1.0f};
  p.running.focus = {0.0f, 100.0f, 0.0f, 1.0f};
  Camera_AdvanceCamera(camera.get(), 0.5f);
  EXPECT_EQ(p.running.focal_length, 40.0f);
  EXPECT_EQ(camera->heading, -16384);
  EXPECT_EQ(camera->time, 0.5f);
}

struct ViewCase {
  float distance, focal, expected_near;
};

class CameraOutput : public camera_object_fixture::CAMERA_OBJECT_TEST {
 protected:
  // Eye at the distance along +x from a focus 100 cm up, lens fixed.
  void Shoot(float distance, float focal, int32_t roll = 0) {
    const KZVECTOR4 focus{0.0f, 100.0f, 0.0f, 1.0f}, eye{distance, 100.0f, 0.0f, 1.0f};
    Camera_SetPositionPoint(&camera->position, &eye, camera.get());
    camera->position.roll = roll;
    Camera_SetFocusPoint(&camera->focus, &focus);
    camera->lens.source = 0;
    camera->lens.focal_length = focal;
    camera->lens.minimum_focal = 1.0f;
    Camera_UpdateCamera(camera.get());
  }
};

TEST_F(CameraOutput, NearPlaneIsTheSmallerOfDistanceAndFocalEachClampedFirst) {
  const ViewCase rows[] = {
      {200.0f, 50.0f, 15.24f},   {150.0f, 30.0f, 15.24f},        {3000.0f, 35.0f, 91.44f},
      {3000.0f, 500.0f, 154.5f}, {30000.0f, 800.0f, 1000.0f},    {10000.0f, 50.0f, 91.44f},
  };
  for (const ViewCase& r : rows) {
    Shoot(r.distance, r.focal);
    EXPECT_NEAR(-camera->view.clip_box.first[2], r.expected_near, 0.05f) << r.distance << " cm, " << r.focal << " mm";
  }
}

TEST_F(CameraOutput, TheViewLooksFromTheEyeWithZoomFocalOver18AndRollTurnsUp) {
  Shoot(1000.0f, 36.0f);
  KZVECTOR4 position, forward, up, right;
  camera->view.GetOrientation(&position, &forward, &up, &right);
  EXPECT_FLOAT_EQ(position.x, 1000.0f);
  EXPECT_NEAR(forward.x, -1.0f, 1e-6f);
  EXPECT_NEAR(up.y, 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(camera->view.projection.m[0][0], 2.0f);
  EXPECT_EQ(camera->pipeline.running.focal_length, 36.0f);
  EXPECT_NEAR(Camera_GetFrameWidth(camera.get()), 1000.0f, 1e-3f);
  EXPECT_EQ(camera->heading, -16384);

  // Roll 1 halves to 0: no roll. A quarter turn (32768) lays up along right.
  Shoot(1000.0f, 36.0f, 1);
  EXPECT_EQ(camera->rolled_up.y, 1.0f);
  Shoot(1000.0f, 36.0f, 32768);
  KZVECTOR4 r, u, f;
  Camera_ComputeBasis(&camera->pipeline.running.focus, &camera->pipeline.running.eye, &camera->position.up, &r, &u,
                      &f);
  EXPECT_NEAR(camera->rolled_up.x, r.x, 1e-5f);
  EXPECT_NEAR(camera->rolled_up.z, r.z, 1e-5f);
  EXPECT_NEAR(camera->rolled_up.y, 0.0f, 1e-5f);
}

TEST_F(CameraOutput, ZeroDistanceKeepsThePreviousViewAndTheFocalNeverGoesBelow2) {
  Shoot(1000.0f, 36.0f);
  const GFX_VIEW before = camera->view;
  Shoot(0.0f, 36.0f);
  EXPECT_EQ(camera->view.camera_to_world.m[3][0], before.camera_to_world.m[3][0]);
  EXPECT_EQ(camera->view.projection.m[0][0], before.projection.m[0][0]);
  EXPECT_FALSE(std::isnan(camera->view.camera_to_world.m[0][0]));
  camera->lens.minimum_focal = 0.0f;
  camera->position.gameplay.preset = 26;  // the clamper keeps 30 mm at any other preset
  Shoot(1000.0f, 0.0f);
  EXPECT_FLOAT_EQ(camera->view.projection.m[0][0], 2.0f / 18.0f);
  EXPECT_NEAR(Camera_GetFrameWidth(camera.get()), 18000.0f, 0.5f);
}

TEST_F(CameraOutput, NearPlaneOverrideAndTheFarPlaneOfPlayType6) {
  GFX_VIEW_BOX box = camera->view.clip_box;
  box.second[2] = -50000.0f;
  camera->view.SetClipRect(&box);
  const int32_t type = GameMode_GetPlayType();
  GameMode_SetPlayType(6);
  Shoot(3000.0f, 35.0f);
  // Preset 25 on the gameplay camera brings the near plane to 2.
  camera->position.source = CAMERA_POSITION_GAMEPLAY;
  camera->position.gameplay.preset = 25;
  Camera_UpdateObject(camera.get());
  GameMode_SetPlayType(type);
  EXPECT_EQ(camera->view.clip_box.first[2], -2.0f);
  EXPECT_EQ(camera->view.clip_box.second[2], -120000.0f);
}

TEST_F(CameraOutput, CopyingStagesKeepsEachCamerasOwnLinks) {
  Shoot(1500.0f, 70.0f);
  auto other = std::make_unique<CAMERA_OBJECT>();
  Camera_ResetObject(other.get());
  Camera_CopyStages(other.get(), camera.get());
  EXPECT_EQ(other->lens.focal_length, 70.0f);
  EXPECT_EQ(other->position.position.x, 1500.0f);
  EXPECT_EQ(other->pipeline.head, &other->focus);
  EXPECT_EQ(other->focus.next, &other->focus_stabilizer);
  EXPECT_EQ(other->focus.received.camera, other.get());
  Camera_UpdateCamera(other.get());
  EXPECT_EQ(other->pipeline.running.focal_length, 70.0f);
  // The run order puts the focus adjustment after the frame tracking.
  EXPECT_EQ(other->frame_tracking.next, &other->focus_adjustment);
  EXPECT_EQ(other->pipeline.tail, &other->clamper);
}

}  // namespace camera_object_test
