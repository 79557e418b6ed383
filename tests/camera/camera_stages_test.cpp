// Focus, position and lens stages: the bounded-acceleration chase, focus
// kinds and weights, the stabilisers, animators with their guards, blends,
// orbit and site up vectors, framing presets.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "engine/math/random.h"

namespace camera_stages_test {

class CameraStages : public ::testing::Test {
 protected:
  void SetUp() override {
    camera = std::make_unique<CAMERA_OBJECT>();
    Camera_ResetObject(camera.get());
  }
  void TearDown() override { Camera_SetServices(nullptr); }
  void Aim(const KZVECTOR4& eye, const KZVECTOR4& focus) {
    Camera_SetPositionPoint(&camera->position, &eye, camera.get());
    Camera_SetFocusPoint(&camera->focus, &focus);
    Camera_UpdateCamera(camera.get());
  }
  CAMERA_STATE& Running() { return camera->pipeline.running; }
  std::unique_ptr<CAMERA_OBJECT> camera;
};

// The chase against a simple model: from 0 with a random starting speed
// (one it can still brake from) toward a random fixed goal, the point never
// runs past the goal and settles on it at rest. The steps move the point by
// half the full acceleration toward the goal even while braking, which adds
// a x h² to the stopping point each braking step, so a long braking run from
// a top speed v may end a little past the goal (less than v x 0.3 ms: under
// 4 mm here) before the snap takes it back.
TEST_F(CameraStages, TheChaseNeverPassesTheGoalAndEndsOnItsPositionAndVelocity) {
  RANDOM_GENERATOR g;
  g.Seed(11);
  const float a = 1463.04f;
  for (int run = 0; run < 40; ++run) {
    CAMERA_FOCUS& f = camera->focus;
    f.SetDefaults();
    f.cut = 0;
    f.output_point = {0.0f, 0.0f, 0.0f, 1.0f};
    const float goal = (Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next())) - 0.5f) * 2000.0f;
    float speed = (Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next())) - 0.5f) * 1000.0f;
    const float toward = goal > 0.0f ? 1.0f : -1.0f;
    const float stoppable = std::sqrt(1.5f * a * std::fabs(goal));
    if (speed * toward > stoppable) speed = stoppable * toward;
    f.chase_velocity[0] = speed;
    f.chase_velocity[1] = f.chase_velocity[2] = 0.0f;
    f.targets[0].point = {goal, 0.0f, 0.0f, 1.0f};
    f.output_velocity = {};
    float fastest = std::fabs(speed);
    for (int frame = 0; frame < 300; ++frame) {
      f.Chase(1.0f / 60.0f);
      fastest = std::fmax(fastest, std::fabs(f.chase_velocity[0]));
      ASSERT_GE((goal - f.output_point.x) * toward, -(fastest * 0.0003f))
          << "run " << run << " frame " << frame;
    }
    // On the goal to a float's last bits; a speed below 1 cm/s no longer
    // moves a coordinate of this size in a 0.1 ms step, so it may remain.
    EXPECT_NEAR(f.output_point.x, goal, 1e-3f) << "run " << run;
    EXPECT_NEAR(f.chase_velocity[0], 0.0f, 1.0f) << "run " << run;
    EXPECT_EQ(f.output_point.y, 0.0f);
  }
  // A moving goal reached keeps the point on it at the goal's velocity.
  CAMERA_FOCUS& moving = camera->focus;
  moving.output_point = {50.0f, 0.0f, 0.0f, 1.0f};
  moving.targets[0].point = {50.0f, 0.0f, 0.0f, 1.0f};
  moving.output_velocity = {120.0f, 0.0f, 0.0f, 0.0f};
  moving.chase_velocity[0] = 120.0f;
  moving.Chase(1.0f / 60.0f);
  EXPECT_EQ(moving.output_point.x, 50.0f);
  EXPECT_EQ(moving.chase_velocity[0], 120.0f);
  // A goal within one 0.1 ms step is taken exactly, velocity included.
  CAMERA_FOCUS& f = camera->focus;
  f.output_point = {0.0f, 0.0f, 0.0f, 1.0f};
  f.targets[0].point = {0.000005f, 0.0f, 0.0f, 1.0f};
  f.output_velocity = {3.0f, 0.0f, 0.0f, 0.0f};
  f.chase_velocity[0] = 2.99f;
  f.Chase(0.0001f);
  EXPECT_EQ(f.output_point.x, 0.000005f);
  EXPECT_EQ(f.chase_velocity[0], 3.0f);
}

struct OBJECT_WORLD {
  static void Point(const CAMERA_GAME_OBJECT*, int32_t id, KZVECTOR4* out) {
    *out = {100.0f * static_cast<float>(id), 50.0f, 0.0f, 1.0f};
  }
  static void Velocity(const CAMERA_GAME_OBJECT*, KZVECTOR4* out) { *out = {10.0f, 0.0f, 0.0f, 0.0f}; }
};

TEST_F(CameraStages, TargetWeightsNormaliseAndAllZeroUsesTheFirstRecord) {
  CAMERA_SERVICES s = Camera_EmptyServices();
  s.Overlay_GetObjectPoint = &OBJECT_WORLD::Point;
  s.Overlay_GetObjectVelocity = &OBJECT_WORLD::Velocity;
  Camera_SetServices(&s);
  const auto* object = reinterpret_cast<const CAMERA_GAME_OBJECT*>(&s);
  Aim({0.0f, 300.0f, 2000.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
  Camera_SetFocusObject(&camera->focus, object);
  CAMERA_FOCUS_TARGET& t = camera->focus.targets[0];
  t.points[0] = {1, 0.0f, 0.0f, 0.0f, 1.0f};
  t.points[1] = {3, 0.0f, 0.0f, 0.0f, 3.0f};
  camera->focus.Cut();
  Camera_UpdateCamera(camera.get());
  EXPECT_FLOAT_EQ(camera->focus.output_point.x, 250.0f);  // 1/4 at 100, 3/4 at 300
  EXPECT_FLOAT_EQ(camera->focus.output_velocity.x, 10.0f);
  t.points[0].weight = 0.0f;
  t.points[1].weight = 0.0f;
  camera->focus.Cut();
  Camera_UpdateCamera(camera.get());
  EXPECT_FLOAT_EQ(camera->focus.output_point.x, 100.0f);
  EXPECT_FLOAT_EQ(Running().focus.y, 50.0f);
}

TEST_F(CameraStages, KindTwoWithTheGameplaySourceFollowsTheLookAtExactly) {
  Aim({0.0f, 300.0f, 2000.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
  Camera_SetPositionSource(&camera->position, CAMERA_POSITION_GAMEPLAY, camera.get());
  Camera_SetFocusSource(&camera->focus, 2);
  for (int i = 0; i < 5; ++i) {
    camera->position.gameplay.look_at = {100.0f * i, 0.0f, 0.0f, 1.0f};
    Camera_AdvanceCamera(camera.get(), 1.0f / 60.0f);
    // The gameplay camera's solve reads the state it is given each frame,
    // so the look-at taken is the one set before this run.
    EXPECT_TRUE(camera->focus.direct);
    EXPECT_EQ(camera->focus_stabilizer.enabled, 0);
  }
  camera->position.gameplay.look_at = {777.0f, 5.0f, 0.0f, 1.0f};
  camera->position.gameplay.Solve(&Running(), &Running(), 0.0f);  // keeps the look-at just solved
  camera->position.gameplay.look_at = {777.0f, 5.0f, 0.0f, 1.0f};
  camera->focus.Update(&camera->focus.received, &camera->focus.produced, 1.0f / 60.0f);
  EXPECT_EQ(camera->focus.output_point.x, 777.0f);
}

TEST_F(CameraStages, BlendsOfDurationZeroTakeTheNewShotAtOnceAndEnd) {
  Aim({0.0f, 300.0f, 2000.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
  const KZVECTOR4 new_focus{500.0f, 0.0f, 0.0f, 1.0f};
  Camera_StartFocusBlendToSource(&camera->focus_blend, camera.get(), 1, 3, 0.0f);
  camera->focus.targets[0].point = new_focus;
  Camera_StartPositionBlendInPlace(&camera->position_blend, camera.get(), 3, 0.0f);
  camera->position.position = {900.0f, 300.0f, 2000.0f, 1.0f};
  Camera_StartLensBlendToFocal(&camera->lens_blend, camera.get(), 90.0f, 2, 0.0f);
  Camera_AdvanceCamera(camera.get(), 1.0f / 60.0f);
  EXPECT_FALSE(camera->focus_blend.active);
  EXPECT_FALSE(camera->position_blend.active);
  EXPECT_FALSE(camera->lens_blend.active);
  EXPECT_EQ(Running().eye.x, 900.0f);
  EXPECT_EQ(Running().focal_length, 90.0f);
  // A blend over a second is halfway (smooth step at 0.5) after half of it.
  Camera_StartPositionBlendInPlace(&camera->position_blend, camera.get(), 3, 1.0f);
  camera->position.position = {1900.0f, 300.0f, 2000.0f, 1.0f};
  Camera_AdvanceCamera(camera.get(), 0.5f);
  EXPECT_NEAR(Running().eye.x, 1400.0f, 1e-2f);
  EXPECT_TRUE(camera->position_blend.active);
}

TEST_F(CameraStages, OrbitAndSitesPlaceTheEyeAndTiltTheUpVector) {
  Aim({0.0f, 300.0f, 2000.0f, 1.0f}, {100.0f, 0.0f, 100.0f, 1.0f});
  const KZVECTOR4 same{100.0f, 500.0f, 100.0f, 1.0f};
  Camera_SetPositionOrbit(&camera->position, &same, 0, 1000.0f, 50.0f, camera.get());
  Camera_AdvanceCamera(camera.get(), 0.0f);
  const float h = 1000.0f / std::sqrt(2.0f);
  EXPECT_NEAR(Running().eye.x, 100.0f - h, 1e-2f);
  EXPECT_NEAR(Running().eye.z, 100.0f - h, 1e-2f);
  EXPECT_NEAR(Running().eye.y, 50.0f, 1e-3f);

  struct ROW {
    float height;  // above a focus at (0, 0, 0), 100 cm out along +x
    float up_y;
  };
  const ROW rows[] = {{100.0f * std::tan(85.0f * 3.14159265f / 180.0f), 1.0f}, {100000.0f, 0.0f}};
  for (const ROW& r : rows) {
    camera->focus.output_point = {0.0f, 0.0f, 0.0f, 1.0f};
    CAMERA_POSITION_SITE_RECORD record{};
    record.point = {100.0f, r.height, 0.0f, 1.0f};
    Camera_StepSite(&record, camera.get(), 0.0f);
    EXPECT_NEAR(record.up.y, r.up_y, 1e-3f) << r.height;
    if (r.up_y == 0.0f) EXPECT_EQ(record.up.x, -1.0f);
  }
}

TEST_F(CameraStages, AnimatorMovesStopShortOfTheFocusAndRampIn) {
  Aim({0.0f, 0.0f, 300.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
  CAMERA_POSITION_ANIMATOR& a = camera->position_animator;
  a.channels[2].active = 1;  // dolly in at 100 cm/s
  a.channels[2].vector = {100.0f, 0.0f, 0.0f, 0.0f};
  Camera_AdvanceCamera(camera.get(), 1.0f);
  EXPECT_NEAR(Running().eye.z, 200.0f, 1e-3f);
  Camera_AdvanceCamera(camera.get(), 0.5f);
  EXPECT_NEAR(Running().eye.z, 150.0f, 1e-3f);
  Camera_AdvanceCamera(camera.get(), 1.0f);  // would reach 50 cm: dropped, stopped
  EXPECT_NEAR(Running().eye.z, 150.0f, 1e-3f);
  EXPECT_EQ(a.running, 0);

  // The focus animator keeps running after its channel ends.
  CAMERA_FOCUS_ANIMATOR& fa = camera->focus_animator;
  fa.channels[0] = {1, {10.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 1.0f, 0.0f, 0.0f, 0, 0.0f, 0.0f};
  Camera_AdvanceCamera(camera.get(), 1.0f);
  Camera_AdvanceCamera(camera.get(), 1.0f);
  EXPECT_EQ(fa.running, 1);
  EXPECT_NEAR(Running().focus.x, 10.0f, 1e-3f);
}

TEST_F(CameraStages, LensStabiliserHoldsItsBandAndZoomsByTheStepLimit) {
  CAMERA_LENS_STABILIZER& s = camera->lens_stabilizer;
  s.Reset();
  CAMERA_STATE in{}, out{};
  in.camera = camera.get();
  in.focal_length = 50.0f;
  out = in;
  s.Update(&in, &out, 0.1f);
  for (float request : {42.6f, 59.9f, 45.0f, 55.0f}) {
    in.focal_length = request;
    out = in;
    s.Update(&in, &out, 0.1f);
    EXPECT_EQ(out.focal_length, 50.0f) << request;
  }
  // Above 1.6 x 50 the first step is the full 1.03; the following ones
  // shrink as the held focal length nears the request.
  in.focal_length = 81.0f;
  out = in;
  s.Update(&in, &out, 0.1f);
  EXPECT_FLOAT_EQ(out.focal_length, 51.5f);
  float held = out.focal_length;
  for (int i = 0; i < 3; ++i) {
    out = in;
    s.Update(&in, &out, 0.1f);
    const float h = held;
    const float step = std::fmin((81.0f - 1.2f * h) * 0.03f / (0.4f * h) + 1.0f, 1.03f);
    EXPECT_NEAR(out.focal_length, h * step, 1e-3f);
    EXPECT_GT(out.focal_length, h);
    held = out.focal_length;
  }
}

TEST_F(CameraStages, AZoomInStopsWhereTheFrameWouldNarrowBelow50cm) {
  Aim({0.0f, 0.0f, 1000.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
  camera->lens.focal_length = 36.0f;  // 1000 cm across
  Camera_StartLensZoomIn(&camera->lens_animator, 100.0f);
  float last = 0.0f;
  for (int i = 0; i < 200; ++i) {
    Camera_AdvanceCamera(camera.get(), 0.05f);
    const float width = 36.0f * 1000.0f / Running().focal_length;
    ASSERT_GE(width, 50.0f) << i;
    last = Running().focal_length;
  }
  // The zoom stopped (its duration cut to the moment) well before the end.
  EXPECT_LT(camera->lens_animator.duration, 199 * 0.05f);
  EXPECT_GT(last, 36.0f * 10.0f);
}

TEST_F(CameraStages, FramingPresetsFitTheSubjectAndPresetZeroFitsWithSeven) {
  Aim({0.0f, 100.0f, 1000.0f, 1.0f}, {0.0f, 100.0f, 0.0f, 1.0f});
  Camera_SelectFramingPreset(&camera->lens, 7, camera.get());
  const float seven = Running().focal_length;
  EXPECT_NEAR(seven, 36.0f * 1000.0f / std::fmax(487.68f, 396.24f * 36.0f / 24.0f), 0.05f);
  EXPECT_NEAR(camera->focus.targets[0].dead_zone, 24.38f, 1e-4f);
  camera->lens.preset = 0;
  Camera_UpdateCamera(camera.get());
  EXPECT_EQ(Running().focal_length, seven);
  // A fixed width keeps the subject's size as the eye moves; the focal
  // length stays inside 20..20000.
  camera->lens.source = 1;
  camera->lens.frame_width = 200.0f;
  Camera_UpdateCamera(camera.get());
  EXPECT_NEAR(Running().focal_length, 180.0f, 1e-3f);
  Aim({0.0f, 100.0f, 2000.0f, 1.0f}, {0.0f, 100.0f, 0.0f, 1.0f});
  EXPECT_NEAR(Running().focal_length, 360.0f, 1e-3f);
  camera->lens.frame_width = 0.001f;
  Camera_UpdateCamera(camera.get());
  EXPECT_EQ(Running().focal_length, 20000.0f);
  camera->lens.frame_width = 1e9f;
  Camera_UpdateCamera(camera.get());
  EXPECT_EQ(Running().focal_length, 30.0f) << "the clamper's floor";
  camera->position.gameplay.preset = 26;
  Camera_UpdateCamera(camera.get());
  EXPECT_EQ(Running().focal_length, 20.0f) << "the lens's own floor at preset 26";
}

TEST_F(CameraStages, DefaultsStandAtSiteZeroAndATakenSiteGivesItsPointAndHandheldPreset) {
  auto fresh = std::make_unique<CAMERA_OBJECT>();
  Camera_ResetObject(fresh.get());
  EXPECT_EQ(fresh->position.source, CAMERA_POSITION_SITE);
  EXPECT_EQ(fresh->pipeline.running.eye.x, -200.0f) << "site 0's initial point";
  EXPECT_EQ(fresh->pipeline.running.eye.y, 80.0f);
  EXPECT_EQ(fresh->pipeline.running.eye.z, -1600.0f);
  Camera_SetPositionSite(&fresh->position, 12, fresh.get(), 0);
  Camera_UpdateCamera(fresh.get());
  EXPECT_EQ(fresh->pipeline.running.eye.y, 550.0f);
  EXPECT_EQ(fresh->pipeline.running.eye.z, -1330.0f);
  EXPECT_EQ(fresh->handheld_effect.preset, 1);
  EXPECT_EQ(fresh->depth_of_field.enabled, 1);
  Camera_SetPositionSite(&fresh->position, 48, fresh.get(), 0);
  EXPECT_EQ(fresh->position.site_record.site, 12) << "an index beyond the table is refused";
}

TEST_F(CameraStages, TheFocusStabiliserOnlyResetsItselfDuringAFocusBlend) {
  Aim({0.0f, 300.0f, 2000.0f, 1.0f}, {0.0f, 100.0f, 0.0f, 1.0f});
  CAMERA_FOCUS_STABILIZER& st = camera->focus_stabilizer;
  st.reset_next = 0;
  st.lock_horizontal = 1;
  camera->focus_blend.active = 1;
  camera->focus_blend.duration = 10.0f;
  CAMERA_STATE in = Running(), out = Running();
  in.focus = {40.0f, 100.0f, 0.0f, 1.0f};
  out = in;
  st.Update(&in, &out, 0.1f);
  EXPECT_EQ(out.focus.x, 40.0f);
  EXPECT_EQ(st.stabilised.x, 40.0f);
  EXPECT_EQ(st.reset_next, 0);
}

}  // namespace camera_stages_test
