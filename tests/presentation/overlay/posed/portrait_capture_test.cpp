// The capture presets' field of view by the player's height, the camera
// the capture puts on a head, and the posed players' clips in the default
// clip set.
#include <gtest/gtest.h>

#include <cmath>

#include "presentation/overlay/posed/allstar_capture.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "render/view/view.h"
#include "tools/anim/default_clips.h"

namespace portrait_capture_test {

TEST(PortraitCapture, TheFieldOfViewFollowsTheHeightBetweenTheRowsTwoValues) {
  // Row 3 runs from 9.5 at 190.5 cm towards 9.0 for taller players, 1/17.78
  // of the difference a centimetre, held between the two.
  const OVERLAY_PORTRAIT_PRESET& head = Overlay_GetPortraitPreset(OVERLAY_HEAD_PORTRAIT);
  struct CASE {
    float height, fov;
  };
  for (const CASE& c : {CASE{190.5f, 9.5f}, CASE{199.39f, 9.25f}, CASE{208.28f, 9.0f}, CASE{230.0f, 9.0f},
                        CASE{160.0f, 9.5f}})
    EXPECT_NEAR(Overlay_PortraitFieldOfView(head, c.height), c.fov, 1e-4f) << c.height;
  // A row of equal values gives that value at any height.
  EXPECT_FLOAT_EQ(Overlay_PortraitFieldOfView(Overlay_GetPortraitPreset(0), 150.0f), 3.5f);
  EXPECT_FLOAT_EQ(Overlay_PortraitFieldOfView(Overlay_GetPortraitPreset(5), 230.0f), 4.0f);
  // A row outside the table is the head portrait's.
  EXPECT_EQ(&Overlay_GetPortraitPreset(6), &head);
  EXPECT_EQ(&Overlay_GetPortraitPreset(-1), &head);
}

TEST(PortraitCapture, TheCameraLooksFromTheEyeOffsetAtTheTargetOffsetOverTheClipBox) {
  const OVERLAY_PORTRAIT_PRESET& row = Overlay_GetPortraitPreset(OVERLAY_HEAD_PORTRAIT);
  GFX_VIEW view;
  const KZVECTOR4 head{100.0f, 190.0f, -50.0f, 1.0f};
  Overlay_SetUpPortraitCamera(&view, row, head, 190.5f, nullptr, 200, 100);
  view.Update();
  EXPECT_FLOAT_EQ(view.camera_to_world.m[3][0], 70.0f);
  EXPECT_FLOAT_EQ(view.camera_to_world.m[3][1], 182.5f);
  EXPECT_FLOAT_EQ(view.camera_to_world.m[3][2], 110.0f);
  EXPECT_FLOAT_EQ(view.clip_box.first[0], -480.0f);
  EXPECT_FLOAT_EQ(view.clip_box.second[0], 480.0f);
  EXPECT_FLOAT_EQ(view.clip_box.first[1], 240.0f);
  EXPECT_FLOAT_EQ(view.clip_box.second[1], -240.0f);
  EXPECT_FLOAT_EQ(view.clip_box.first[2], -4.0f);
  EXPECT_FLOAT_EQ(view.clip_box.second[2], -10000.0f);
  EXPECT_FLOAT_EQ(view.projection.m[0][0], 9.5f);
  // Forward (minus the back row) points from the eye at the target.
  const float fx = 100.04f - 70.0f, fy = 193.0f - 182.5f, fz = -50.0f - 110.0f;
  const float n = std::sqrt(fx * fx + fy * fy + fz * fz);
  EXPECT_NEAR(-view.camera_to_world.m[2][0], fx / n, 1e-5f);
  EXPECT_NEAR(-view.camera_to_world.m[2][1], fy / n, 1e-5f);
  EXPECT_NEAR(-view.camera_to_world.m[2][2], fz / n, 1e-5f);
}

// Every preset's pose and every all-star capture's is a clip of the default
// set ("kav_animations.iff") that lasts past the time it is posed at.
TEST(PortraitCapture, ThePresetsAndTheAllStarPosesAreDefaultClipsLongEnoughForTheirTimes) {
  const std::vector<DEFAULT_CLIP> set = DefaultClips_Describe();
  const auto length = [&](uint32_t hash) {
    for (const DEFAULT_CLIP& c : set)
      if (c.name_hash == hash) return c.description.duration;
    return -1.0f;
  };
  for (int32_t row = 0; row < OVERLAY_PORTRAIT_PRESETS; ++row) {
    const OVERLAY_PORTRAIT_PRESET& p = Overlay_GetPortraitPreset(row);
    EXPECT_GT(length(p.pose_hash), p.pose_time) << "row " << row;
  }
  for (int32_t i = 0; i < OVERLAY_ALLSTAR_CAPTURES; ++i)
    EXPECT_GT(length(Overlay_GetAllStarPoseHash(i)), 1.0f) << "capture " << i;
}

}  // namespace portrait_capture_test
