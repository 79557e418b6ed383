// Stages whose work belongs to the framing, effect, gameplay-camera and
// site parts of the camera: each keeps the fields other stages read and
// passes the state through.
#pragma once
#include <cstdint>

#include "camera/core/camera_state.h"

struct CAMERA_FRAME_TRACKING : CAMERA_PIPELINE_STAGE {
  int32_t active = 0;
  void SetDefaults() override { active = 0; }
  void CopyFrom(CAMERA_OBJECT* other) override;
};
struct CAMERA_FRAME_OFFSET : CAMERA_PIPELINE_STAGE {};
struct CAMERA_DUAL_FOCUS_MONITOR : CAMERA_PIPELINE_STAGE {};
struct CAMERA_USER_CONTROL : CAMERA_PIPELINE_STAGE {};
struct CAMERA_DEPTH_OF_FIELD : CAMERA_PIPELINE_STAGE {
  int32_t enabled = 0;
  void SetDefaults() override { enabled = 0; }
  void CopyFrom(CAMERA_OBJECT* other) override;
};
struct CAMERA_COLOR_EFFECTS : CAMERA_PIPELINE_STAGE {};
struct CAMERA_HANDHELD_EFFECT : CAMERA_PIPELINE_STAGE {
  int32_t preset = 0;
  void SetDefaults() override { preset = 0; }
  void CopyFrom(CAMERA_OBJECT* other) override;
};
struct CAMERA_SHAKE : CAMERA_PIPELINE_STAGE {};
struct CAMERA_CLAMPER : CAMERA_PIPELINE_STAGE {};

// The gameplay camera as the position, focus and lens stages read it: its
// preset, its eye and up vector, its look-at point and velocity and its
// focal length. Until it solves, its solve takes the state it is given.
struct CAMERA_GAMEPLAY {
  int32_t preset = 0;
  int32_t snap = 0;
  KZVECTOR4 eye{0.0f, 0.0f, 0.0f, 1.0f};
  KZVECTOR4 up{0.0f, 1.0f, 0.0f, 0.0f};
  KZVECTOR4 look_at{0.0f, 0.0f, 0.0f, 1.0f};
  KZVECTOR4 look_at_velocity{};
  float focal_length = 40.0f;

  void Reset() {
    snap = 0;
    up = {0.0f, 1.0f, 0.0f, 0.0f};
  }
  void SetPreset(int32_t p) { preset = p; }
  void MarkSnap() { snap = 1; }
  void Solve(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
    (void)out;
    (void)dt;
    eye = in->eye;
    look_at = in->focus;
    look_at_velocity = in->focus_velocity;
    focal_length = in->focal_length;
    snap = 0;
  }
};

// One fixed camera site of the arena: where it starts, the box it keeps
// to, its handheld preset and its own update (null: none).
struct CAMERA_SITE_ENTRY {
  KZVECTOR4 initial_point;
  KZVECTOR4 box_min;
  KZVECTOR4 box_max;
  int32_t handheld_preset;
  void (*update)(const CAMERA_SITE_ENTRY* entry, CAMERA_OBJECT* camera, KZVECTOR4* point, float dt);
};
