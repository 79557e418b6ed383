// Stages whose work belongs to the framing, effect and
// site parts of the camera: each keeps the fields other stages read and
// passes the state through.
#pragma once
#include <cstdint>

#include "camera/core/camera_state.h"
#include "camera/gameplay/gameplay_camera.h"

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

// One fixed camera site of the arena: where it starts, the box it keeps
// to, its handheld preset and its own update (null: none).
struct CAMERA_SITE_ENTRY {
  KZVECTOR4 initial_point;
  KZVECTOR4 box_min;
  KZVECTOR4 box_max;
  int32_t handheld_preset;
  void (*update)(const CAMERA_SITE_ENTRY* entry, CAMERA_OBJECT* camera, KZVECTOR4* point, float dt);
};
