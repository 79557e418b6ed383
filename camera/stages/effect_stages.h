// Effect stages, the last of the pipeline: the depth of field with its
// timed focus pulls, the handheld motion (layered smooth noise on the
// look-at point, the eye and the roll) and the shake (a timed random jolt
// of the look-at point).
#pragma once
#include <cstdint>

#include "camera/core/camera_math.h"
#include "camera/core/camera_state.h"
#include "engine/math/spring.h"

// The right stick orbits the eye about the look-at point (mode 0) or turns
// the look direction about the eye (mode 1), smoothed by springs and kept
// in a clamp box.
struct CAMERA_USER_CONTROL : CAMERA_PIPELINE_STAGE {
  int32_t active = 0;
  int32_t user_slot = -1;
  SPRING_VECTOR look_spring{};
  SPRING_SCALAR stick_x{}, stick_y{};
  float manual_x = 0.0f, manual_y = 0.0f;
  float orbit_limit = 90.0f;  // degrees
  float look_yaw_limit = 45.0f, look_pitch_limit = 30.0f;
  CAMERA_CLAMP_BOX box{};
  int32_t mode = 0;
  // The look mode turns this direction when it is set, else the line of sight.
  KZVECTOR4 base_direction{};

  void Reset() override;
  void Cut() override { Reset(); }
  void CopyFrom(CAMERA_OBJECT*) override { Reset(); }
  void SetDefaults() override { Reset(); }
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};
// A stick value with the dead zone: 0 below 0.2 in magnitude, full at 1.
float Camera_StickWithDeadZone(float v);

// Pull kinds: 1 from far to sharp, 2 overshoot and settle, 3 out, 4 in.
struct CAMERA_DEPTH_OF_FIELD : CAMERA_PIPELINE_STAGE {
  int32_t enabled = 0;
  int32_t reset = 1;
  int32_t pull_kind = 0;
  float pull_elapsed = 0.0f;
  float pull_strength = 0.0f;
  float pull_duration = 0.0f;
  float focus_offset = 0.0f;    // read by the renderer
  float focus_distance = 0.0f;  // read by the renderer

  void Reset() override;
  void Cut() override { reset = 1; }
  void CopyFrom(CAMERA_OBJECT* other) override;
  void SetDefaults() override {
    Reset();
    enabled = 1;
  }
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

struct HANDHELD_PRESET {
  int32_t focus_octaves;
  float amplitude_factor;
  float base_frequency;
  float frequency_factor;
  int32_t roll_octaves;
  float roll_amplitude;
  float roll_base_frequency;
  float roll_frequency_factor;
};
constexpr int32_t CAMERA_HANDHELD_PRESET_COUNT = 10;
const HANDHELD_PRESET& Camera_GetHandheldPresetValues(int32_t preset);

struct CAMERA_HANDHELD_EFFECT : CAMERA_PIPELINE_STAGE {
  int32_t enabled = 0;
  KZVECTOR4 table[256]{};
  SPRING_SCALAR frequency_spring{};
  SPRING_SCALAR amplitude_spring{};
  int32_t preset = 0;  // the row the values came from
  HANDHELD_PRESET values{};
  float time = 0.0f;
  float transition_remaining = 0.0f;
  KZVECTOR4 held_noise{};
  float held_roll = 0.0f;

  void Cut() override { Reset(); }
  void CopyFrom(CAMERA_OBJECT* other) override;
  void SetDefaults() override;
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

struct CAMERA_SHAKE : CAMERA_PIPELINE_STAGE {
  int32_t enabled = 0;
  int32_t value = 0;
  float amplitude = 0.0f;
  float remaining = 0.0f;

  void Reset() override { enabled = 0; }
  void Cut() override { Reset(); }
  void CopyFrom(CAMERA_OBJECT*) override { Reset(); }
  void SetDefaults() override { enabled = 0; }
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

void Camera_StartFocusPull(CAMERA_DEPTH_OF_FIELD* dof, float duration, float strength, int32_t overshoot);
void Camera_StartFocusPullIn(CAMERA_DEPTH_OF_FIELD* dof, float duration, float strength);
void Camera_StartFocusPullOut(CAMERA_DEPTH_OF_FIELD* dof, float duration, float strength);
// Hands the enabled flag (after a reset) and the focus distance to the
// renderer's shared depth-of-field words.
void Camera_PublishDepthOfField(CAMERA_DEPTH_OF_FIELD* dof);

// A preset beyond the table is refused.
void Camera_SetHandheldPreset(CAMERA_HANDHELD_EFFECT* effect, int32_t preset);
// The table's smooth noise at time t (wrapping at 256), scaled by a and
// faded in over the first second.
KZVECTOR4 Camera_HandheldNoise(const CAMERA_HANDHELD_EFFECT* effect, float t, float a);

// The value word is kept but not used by the update.
void Camera_StartShake(CAMERA_SHAKE* shake, int32_t value, float amplitude, float seconds);
