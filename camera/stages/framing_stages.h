// Framing stages: the frame tracking that blends the focus stage's framing
// presets by the focal length, and the clamper that keeps the eye, the
// look-at point and the focal length within safe limits per arena.
#pragma once
#include <cstdint>

#include "camera/core/camera_state.h"
#include "engine/math/spring.h"

struct CAMERA_FOCUS;

struct CAMERA_FRAME_TRACKING : CAMERA_PIPELINE_STAGE {
  int32_t active = 1;
  void Reset() override { active = 1; }
  void SetDefaults() override { Reset(); }
  void CopyFrom(CAMERA_OBJECT* other) override;
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

// Shifts the look-at point so the subject sits off-centre: leading room
// in replays, room above a jumping subject and for overlays, or a manual
// offset (fractions of the frame width and height).
struct CAMERA_FRAME_OFFSET : CAMERA_PIPELINE_STAGE {
  int32_t enabled = 1;
  int32_t manual = 0;
  int32_t snap = 1;
  float offset[2]{};
  SPRING_VECTOR automatic_spring{};
  SPRING_VECTOR manual_spring{};
  int32_t move_curve = 0;
  float move_duration = 0.0f;
  float move_remaining = 0.0f;
  float move_offset[2]{};

  void Reset() override;
  void Cut() override { snap = 1; }
  void CopyFrom(CAMERA_OBJECT* other) override;
  void SetDefaults() override { Reset(); }
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

// Keeps the second and third focus targets in the picture by shifting the
// look-at point and widening the lens; one hold timer drops a target that
// stays out for 1.5 s and lets it rejoin after 0.5 s back in.
struct CAMERA_DUAL_FOCUS_MONITOR : CAMERA_PIPELINE_STAGE {
  int32_t enabled = 1;
  float running_time = 0.0f;
  SPRING_VECTOR shift_spring{};
  KZVECTOR4 shift{};
  float zoom_factor = 1.0f;
  int32_t in_frame[3] = {1, 1, 1};
  float hold_timer = 3.4028235e38f;
  float drop_time = 1.5f, rejoin_time = 0.5f;
  float zoom_rate = 1.0f, minimum_zoom = 0.9f;
  float horizontal_margin = 0.2f, vertical_margin = 0.2f;
  float frame_fraction = 0.7f, maximum_distance = 2000.0f;

  void Reset() override;
  void Cut() override { Reset(); }
  void CopyFrom(CAMERA_OBJECT*) override { Reset(); }
  void SetDefaults() override { Reset(); }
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

// The current shot camera's frame offset becomes manual.
void Camera_SetShotFrameOffset(float x, float y);
void Camera_StartFrameOffsetMove(CAMERA_FRAME_OFFSET* stage, int32_t curve, float seconds, float x, float y);

// Mixes framing presets a (0: nothing) and b by t into the focus stage.
void Camera_BlendFramingPresets(CAMERA_FOCUS* focus, int32_t a, int32_t b, float t);
