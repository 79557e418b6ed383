// Framing stages: the frame tracking that blends the focus stage's framing
// presets by the focal length, and the clamper that keeps the eye, the
// look-at point and the focal length within safe limits per arena.
#pragma once
#include <cstdint>

#include "camera/core/camera_state.h"

struct CAMERA_FOCUS;

struct CAMERA_FRAME_TRACKING : CAMERA_PIPELINE_STAGE {
  int32_t active = 1;
  void Reset() override { active = 1; }
  void SetDefaults() override { Reset(); }
  void CopyFrom(CAMERA_OBJECT* other) override;
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

struct CAMERA_CLAMPER : CAMERA_PIPELINE_STAGE {
  void CopyFrom(CAMERA_OBJECT*) override {}
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

// One row of the arena clamp table: eye ranges per axis (0..0: none) and
// the gameplay presets it serves (none listed: every preset).
struct CAMERA_ARENA_CLAMP {
  int32_t arena;
  float x_min, x_max, y_min, y_max, z_min, z_max;
  int32_t preset_count;
  int32_t presets[2];
};
// The rows and their count.
const CAMERA_ARENA_CLAMP* Camera_GetArenaClampRows(int32_t* count);
// The row the scan picks for that venue code and gameplay preset, or null.
const CAMERA_ARENA_CLAMP* Camera_FindArenaClamp(int32_t arena, int32_t preset);

// Mixes framing presets a (0: nothing) and b by t into the focus stage.
void Camera_BlendFramingPresets(CAMERA_FOCUS* focus, int32_t a, int32_t b, float t);
