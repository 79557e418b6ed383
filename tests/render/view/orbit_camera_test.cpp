#include "render/view/orbit_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "render/render_services.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

namespace orbit_camera_test {

constexpr float kStep = 1.0f / 60.0f;

// One frame of a controller slot.
struct PAD {
  uint32_t buttons = 0;
  float x = 0.0f, y = 0.0f;  // the map's stick
  float trigger = 0.0f;      // axis 16
  int32_t word = 0;          // the second stick's slot word
  float x2 = 0.0f, y2 = 0.0f;  // axes 14 and 15
};
PAD pad;
constexpr int32_t kSlot = 2;

float Axis(int32_t slot, int32_t frame, int32_t axis) {
  if (slot != kSlot || frame != 0) return 0.0f;
  switch (axis) {
    case 0: return pad.x;
    case 1: return pad.y;
    case 14: return pad.x2;
    case 15: return pad.y2;
    case 16: return pad.trigger;
    default: return 0.0f;
  }
}

class OrbitCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    pad = PAD{};
    GFX_RENDER_SERVICES s{};
    s.Online_GetInputWord7 = [](int32_t slot, int32_t frame) { return slot == kSlot && frame == 0 ? pad.buttons : 0u; };
    s.Online_GetInputHeld = [](int32_t slot, int32_t frame) { return slot == kSlot && frame == 0 ? pad.word : 0; };
    s.Online_GetInputAxis = Axis;
    Gfx_SetRenderServices(&s);
  }
  void TearDown() override { Gfx_SetRenderServices(nullptr); }
  void Step(const PAD& p, const float (*presets)[4] = nullptr, int32_t count = 0) {
    pad = p;
    Gfx_UpdateOrbitCamera(&cam, kSlot, kStep, presets, count);
  }
  uint32_t State() const { return cam.flags & ORBIT_CAMERA_SNAP_MASK; }
  ORBIT_CAMERA cam{};
};

TEST_F(OrbitCamera, InitLocksOrSeeksAndSnapsTheSmoothedVectors) {
  static_assert(alignof(ORBIT_CAMERA) == 16);
  Gfx_InitOrbitCamera(&cam, -1, 1000.0f, 0, 0, nullptr, nullptr);
  EXPECT_EQ(State(), ORBIT_CAMERA_SNAP_SEEKING);
  EXPECT_EQ(cam.preset_index, 0);
  EXPECT_EQ(cam.flags & ~ORBIT_CAMERA_SNAP_MASK, ORBIT_CAMERA_SNAP_SMOOTHED | ORBIT_CAMERA_STICK_WAIT);
  EXPECT_EQ(cam.tuning, &ORBIT_CAMERA_DEFAULT_TUNING);
  EXPECT_EQ(cam.controls, &ORBIT_CAMERA_DEFAULT_CONTROLS);
  // Yaw 0 looks along +z from behind the target.
  EXPECT_FLOAT_EQ(cam.eye[2], -1000.0f);
  EXPECT_NEAR(cam.eye[0], 0.0f, 1e-3f);
  EXPECT_EQ(std::memcmp(cam.smoothed_eye, cam.eye, sizeof cam.eye), 0);
  EXPECT_EQ(cam.preset[3], 1.0f);

  Gfx_InitOrbitCamera(&cam, 3, 20.0f, 0, 30000, nullptr, nullptr);
  EXPECT_EQ(State(), ORBIT_CAMERA_SNAP_LOCKED);
  EXPECT_EQ(cam.preset_index, 3);
  EXPECT_EQ(cam.distance, 50.0f);  // the limits apply at once
  EXPECT_EQ(cam.pitch, 16020);
}

// The recorded sequence: a zoom button held from the start, the stick
// waiting for its dead zone, a full stick, the trigger; no presets, so the
// seeking target goes free at once.
TEST_F(OrbitCamera, ARecordedInputSequenceGivesTheStatedAngles) {
  Gfx_InitOrbitCamera(&cam, -1, 1000.0f, 0, 0, nullptr, nullptr);
  struct ROW {
    PAD pad;
    int32_t yaw, pitch;
    float distance;
    uint32_t state;
  };
  const ROW rows[] = {
      {{.buttons = 0x10, .x = 1.0f}, 0, 0, 1000.0f, 1},  // held at the start; stick not yet centred
      {{.buttons = 0x10, .x = 0.2f, .y = 0.2f}, 0, 0, 1000.0f, 1},  // inside the dead zone
      {{.buttons = 0x10, .x = 1.0f}, 232, 0, 1000.0f, 1},  // scale 0.85: trunc(0.85 / 60 * 16384)
      {{.x = 0.3f, .y = 0.1f}, 232, 0, 1000.0f, 1},  // released; 0.1 <= 0.35 squared
      {{.buttons = 0x10, .y = 1.0f}, 232, 228, 1000.0f * (59.0f / 60.0f), 1},  // pressed again: zooms in
      {{.trigger = 0.5f}, 232, 228, 1000.0f * (59.0f / 60.0f) * (1.0f - 2.0f / 60.0f), 1},
      {{.buttons = 0x8}, 232, 228, 1000.0f * (59.0f / 60.0f) * (58.0f / 60.0f) * (61.0f / 60.0f), 1},
  };
  int32_t frame = 0;
  for (const ROW& r : rows) {
    Step(r.pad);
    EXPECT_EQ(cam.yaw, r.yaw) << "frame " << frame;
    EXPECT_EQ(cam.pitch, r.pitch) << "frame " << frame;
    EXPECT_NEAR(cam.distance, r.distance, 1e-2f) << "frame " << frame;
    EXPECT_EQ(State(), r.state) << "frame " << frame;
    ++frame;
  }
  // The view's vectors eased toward the turned eye, not onto it.
  EXPECT_NE(cam.smoothed_eye[0], cam.eye[0]);
}

TEST_F(OrbitCamera, InputOffAndTheSecondStick) {
  Gfx_InitOrbitCamera(&cam, -1, 1000.0f, 0, 0, nullptr, nullptr);
  Step({});  // centres the stick
  cam.flags |= ORBIT_CAMERA_INPUT_OFF;
  Step({.buttons = 0x10, .x = 1.0f, .trigger = 1.0f});
  EXPECT_EQ(cam.yaw, 0);
  EXPECT_EQ(cam.distance, 1000.0f);
  cam.flags &= ~ORBIT_CAMERA_INPUT_OFF;

  // Bit 28 turns by the second stick only on a slot whose word is 3.
  const PAD turn{.buttons = ORBIT_CAMERA_SECOND_STICK_TURN, .word = 2, .x2 = 0.01f, .y2 = 0.01f};
  Step(turn);
  EXPECT_EQ(cam.yaw, 0);
  PAD on = turn;
  on.word = 3;
  Step(on);
  EXPECT_EQ(cam.yaw, -273);  // trunc(0.01 / 60 * 100 * 16384)
  EXPECT_EQ(cam.pitch, 273);
  // Bit 29 pans: the target moves and seeks again.
  const float before = cam.target[0];
  Step({.buttons = ORBIT_CAMERA_SECOND_STICK_PAN, .word = 3, .x2 = 0.01f});
  EXPECT_LT(cam.target[0], before);
  EXPECT_EQ(State(), ORBIT_CAMERA_SNAP_SEEKING);
}

TEST_F(OrbitCamera, SnapStatesWithPresets) {
  ORBIT_CAMERA_TUNING tuning = ORBIT_CAMERA_DEFAULT_TUNING;
  tuning.leave_height = 25.0f;
  float presets[2][4] = {{500.0f, 40.0f, 500.0f, 1.0f}, {-2000.0f, 0.0f, 0.0f, 1.0f}};
  Gfx_InitOrbitCamera(&cam, -1, 1000.0f, 0, 0, &tuning, nullptr);

  // 2 -> 1: at rest 1 unit outside the snap radius of the nearest preset.
  cam.target[0] = 601.0f, cam.target[2] = 500.0f;
  Step({}, presets, 2);
  EXPECT_EQ(State(), ORBIT_CAMERA_SNAP_FREE);

  // 1 -> 2 when the user moves (+x is 0x2000; yaw 0 keeps x), then 2 -> 3
  // at rest within the radius: the target takes the preset.
  Step({.buttons = 0x2000}, presets, 2);
  EXPECT_EQ(State(), ORBIT_CAMERA_SNAP_SEEKING);
  EXPECT_NEAR(cam.target[0], 601.0f + 734.4f / 60.0f, 1e-3f);  // move speed 0.7344 x 1000, over 1/60 s
  cam.target[0] = 599.0f;
  Step({}, presets, 2);
  EXPECT_EQ(State(), ORBIT_CAMERA_SNAP_LOCKED);
  EXPECT_EQ(cam.preset_index, 0);
  EXPECT_EQ(cam.target[0], 500.0f);
  EXPECT_EQ(cam.target[1], 40.0f);

  // Locked, the target follows its preset; its height only when the preset's changes.
  presets[0][0] = 520.0f;
  cam.target[1] = 70.0f;
  Step({}, presets, 2);
  EXPECT_EQ(cam.target[0], 520.0f);
  EXPECT_EQ(cam.target[1], 70.0f);
  presets[0][1] = 45.0f;
  Step({}, presets, 2);
  EXPECT_EQ(cam.target[1], 45.0f);

  // 3 -> 2 with the leave height when the user moves again (yaw a quarter
  // turn: +x becomes -z).
  cam.yaw = 16384;
  Step({.buttons = 0x2000}, presets, 2);
  EXPECT_EQ(State(), ORBIT_CAMERA_SNAP_SEEKING);
  EXPECT_EQ(cam.target[1], 25.0f);
  EXPECT_NEAR(cam.target[0], 520.0f, 1e-3f);
  EXPECT_NEAR(cam.target[2], 500.0f - 734.4f / 60.0f, 1e-3f);

  // State 0 stays 0 however the target moves.
  cam.flags &= ~ORBIT_CAMERA_SNAP_MASK;
  Step({.buttons = 0x2000}, presets, 2);
  Step({}, presets, 2);
  EXPECT_EQ(State(), ORBIT_CAMERA_SNAP_NONE);
}

TEST_F(OrbitCamera, ThePitchHoldsTheEyeInsideItsHeights) {
  ORBIT_CAMERA_TUNING tuning = ORBIT_CAMERA_DEFAULT_TUNING;
  tuning.eye_y_min = 0.0f;
  tuning.eye_y_max = 800.0f;
  Gfx_InitOrbitCamera(&cam, -1, 1000.0f, 0, 0, &tuning, nullptr);
  cam.target[1] = 100.0f;
  cam.pitch = -4000;  // the eye would be 275 below the floor
  Gfx_SettleOrbitCamera(&cam);
  EXPECT_EQ(cam.eye[1], 0.0f);  // exactly at the minimum
  EXPECT_EQ(cam.pitch, -1044);  // trunc(asin(-0.1) turns x 65536)
  EXPECT_NEAR(cam.eye[2], -1000.0f * std::cos(0.100167f), 1e-2f);
  cam.pitch = 12000;
  Gfx_SettleOrbitCamera(&cam);
  EXPECT_EQ(cam.eye[1], 800.0f);
  EXPECT_EQ(cam.pitch, 8087);  // trunc(asin(0.7) turns x 65536)

  // A venue hook lowers the target first.
  GFX_RENDER_SERVICES s = Gfx_GetRenderServices();
  s.Venue_CapTargetHeight = [](ORBIT_CAMERA* c) { c->target[1] = c->target[1] > 50.0f ? 50.0f : c->target[1]; };
  Gfx_SetRenderServices(&s);
  cam.pitch = 0;
  Gfx_SettleOrbitCamera(&cam);
  EXPECT_EQ(cam.target[1], 50.0f);
  EXPECT_EQ(cam.eye[1], 50.0f);
}

// A minimum height farther than the distance, or a record whose distance is
// 0, would ask asin outside [-1, 1] or divide by 0: the angle stays a number.
TEST_F(OrbitCamera, OutOfRangeHeightsAndAZeroDistanceGiveNoNaN) {
  ORBIT_CAMERA_TUNING far = ORBIT_CAMERA_DEFAULT_TUNING;
  far.eye_y_min = 5000.0f;
  Gfx_InitOrbitCamera(&cam, -1, 1000.0f, 0, 0, &far, nullptr);
  EXPECT_EQ(cam.pitch, 16384);
  EXPECT_EQ(cam.eye[1], 5000.0f);
  EXPECT_TRUE(std::isfinite(cam.eye[0]) && std::isfinite(cam.eye[2]));

  ORBIT_CAMERA_TUNING zero = ORBIT_CAMERA_DEFAULT_TUNING;
  zero.distance_min = zero.distance_max = 0.0f;
  zero.eye_y_min = 10.0f;
  Gfx_InitOrbitCamera(&cam, -1, 1000.0f, 0, 0, &zero, nullptr);
  EXPECT_GT(cam.distance, 0.0f);
  EXPECT_EQ(cam.pitch, 16384);
  for (int32_t k = 0; k < 4; ++k) EXPECT_TRUE(std::isfinite(cam.eye[k]) && std::isfinite(cam.smoothed_eye[k]));
}

TEST_F(OrbitCamera, TheEyeBoxWidensAboveItsHeight) {
  ORBIT_CAMERA_TUNING tuning = ORBIT_CAMERA_DEFAULT_TUNING;
  tuning.eye_x_min = -100.0f, tuning.eye_x_max = 100.0f;
  tuning.eye_z_min = -300.0f, tuning.eye_z_max = 300.0f;
  tuning.widening_height = 200.0f;
  tuning.x_widening = 0.5f, tuning.z_widening = 1.0f;
  struct ROW {
    float target_y;
    int32_t yaw;
    float eye_x, eye_z;
  };
  const ROW rows[] = {
      {100.0f, 16384, -100.0f, 0.0f},   // below the widening height
      {400.0f, 16384, -200.0f, 0.0f},   // 200 above: x range grows by 100
      {400.0f, -16384, 200.0f, 0.0f},
      {400.0f, 0, 0.0f, -500.0f},       // z range grows by 200
  };
  for (const ROW& r : rows) {
    Gfx_InitOrbitCamera(&cam, -1, 1000.0f, r.yaw, 0, &tuning, nullptr);
    cam.target[1] = r.target_y;
    Gfx_SettleOrbitCamera(&cam);
    EXPECT_NEAR(cam.eye[0], r.eye_x, 1e-2f) << r.target_y << " " << r.yaw;
    EXPECT_NEAR(cam.eye[2], r.eye_z, 1e-2f) << r.target_y << " " << r.yaw;
  }
}

TEST_F(OrbitCamera, SmoothingEasesAndAnUpdateAfterInitSnaps) {
  Gfx_InitOrbitCamera(&cam, -1, 1000.0f, 0, 0, nullptr, nullptr);
  cam.target[0] = 600.0f;
  Step({});  // bit 2 from the init: the smoothed vectors jump
  EXPECT_EQ(cam.smoothed_target[0], 600.0f);
  cam.target[0] = 1200.0f;
  Step({});
  EXPECT_FLOAT_EQ(cam.smoothed_target[0], 600.0f + 600.0f * 8.0f / 60.0f);
  EXPECT_EQ(cam.smoothed_target[3], 1.0f);
}

TEST_F(OrbitCamera, NearestPresetScenePartAndPairs) {
  Gfx_InitOrbitCamera(&cam, -1, 1000.0f, 0, 0, nullptr, nullptr);
  const float presets[3][4] = {{300.0f, 0, 0, 1}, {0, 900.0f, 90.0f, 1}, {-80.0f, 0, -80.0f, 1}};
  int32_t index = 7;
  EXPECT_EQ(Gfx_FindNearestPreset(3, &cam, presets, &index), 1);  // height is not counted
  EXPECT_EQ(index, 1);
  EXPECT_EQ(Gfx_FindNearestPreset(0, &cam, presets, &index), 0);
  EXPECT_EQ(index, -1);

  // Parts are found by their key word; the first of two with it.
  EXPECT_EQ(Gfx_FindScenePart(nullptr, ORBIT_CAMERA_MARKER_PART), nullptr);
  constexpr uint64_t kBytes = sizeof(GFX_SCENE_INSTANCE) + 3 * sizeof(GFX_SCENE_PART);
  uint8_t* block = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
  ASSERT_NE(block, nullptr);
  std::memset(block, 0, kBytes);
  auto* scene = reinterpret_cast<GFX_SCENE_INSTANCE*>(block);
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(block + sizeof(GFX_SCENE_INSTANCE));
  parts[0].name_hash = 0x1234u;
  parts[1].name_hash = parts[2].name_hash = ORBIT_CAMERA_MARKER_PART;
  scene->parts = Window_ToOffset(parts);
  scene->part_count = 2;
  EXPECT_EQ(Gfx_FindScenePart(scene, ORBIT_CAMERA_MARKER_PART), &parts[1]);
  scene->part_count = 1;
  EXPECT_EQ(Gfx_FindScenePart(scene, ORBIT_CAMERA_MARKER_PART), nullptr);
  Window_FreePages(block, kBytes);

  uint32_t pairs[38];
  for (uint32_t& w : pairs) w = 0xabcdu;
  Gfx_ClearOrbitCameraPairs(pairs);
  for (int32_t i = 0; i < 36; ++i) EXPECT_EQ(pairs[i], 0u);
  EXPECT_EQ(pairs[36], 0xabcdu);
}

}  // namespace orbit_camera_test
