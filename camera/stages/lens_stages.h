// Lens stages: the focal length. The lens takes it from a fixed focal
// length, a fixed frame width at the focus distance, a framing preset that
// fits the subject, or the gameplay camera; the stabiliser holds it inside
// a band and zooms in small steps when the request leaves the band; the
// animator zooms exponentially; the blend carries the focal length of the
// shot blended from into the present one.
#pragma once
#include <cstdint>

#include "camera/core/camera_state.h"

struct CAMERA_FOCUS;

constexpr float CAMERA_FLOAT_MAX = 3.4028235e38f;

// 0 fixed focal length, 1 fixed frame width, 2 framing preset, 3 gameplay camera.
struct CAMERA_LENS : CAMERA_PIPELINE_STAGE {
  int32_t source = 0;
  float focal_length = 50.0f;
  float frame_width = 0.0f;
  int32_t preset = 0;
  float multiplier = 1.0f;
  float minimum_focal = 20.0f;
  float maximum_focal = 20000.0f;

  void Cut() override {}
  void CopyFrom(CAMERA_OBJECT* other) override;
  void SetDefaults() override;
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

struct CAMERA_LENS_STABILIZER : CAMERA_PIPELINE_STAGE {
  int32_t enabled = 1;
  int32_t reset_next = 1;
  float held = 50.0f;
  float zoom_in_limit = 1.03f, zoom_out_limit = 0.97f;
  float lower_band = 0.85f, lower_hard_band = 0.7f;
  float upper_band = 1.2f, upper_hard_band = 1.6f;
  float since_above = CAMERA_FLOAT_MAX, since_below = CAMERA_FLOAT_MAX;

  void Reset() override;
  void Cut() override { Reset(); }
  void CopyFrom(CAMERA_OBJECT*) override { Reset(); }
  void SetDefaults() override { Reset(); }
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

struct CAMERA_LENS_ANIMATOR : CAMERA_PIPELINE_STAGE {
  int32_t running = 0;
  float elapsed = 0.0f;
  float multiplier = 1.0f;
  int32_t ending = 0;
  float ending_elapsed = 0.0f;
  int32_t direction = 0;  // 0 zoom in, 1 zoom out
  float rate = 0.0f;
  float ramp_in = 0.0f, ramp_out = 0.0f;
  float minimum_width = 50.0f, maximum_width = CAMERA_FLOAT_MAX;
  float minimum_focal = 15.0f, maximum_focal = CAMERA_FLOAT_MAX;
  float duration = CAMERA_FLOAT_MAX;

  void Reset() override;
  void Cut() override;
  void CopyFrom(CAMERA_OBJECT* other) override;
  void SetDefaults() override { Reset(); }
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

struct CAMERA_LENS_BLEND : CAMERA_PIPELINE_STAGE {
  int32_t active = 0;
  CAMERA_LENS lens;
  CAMERA_LENS_STABILIZER stabilizer;
  CAMERA_LENS_ANIMATOR animator;
  int32_t curve = 2;
  float elapsed = 0.0f;
  float duration = 0.0f;
  float drift = 1.0f;

  void Reset() override {
    active = 0;
    curve = 2;
    elapsed = 0.0f;
    duration = 0.0f;
    drift = 1.0f;
  }
  void Cut() override {
    if (elapsed > 0.0f) Reset();
    else elapsed = 0.0f;
  }
  void CopyFrom(CAMERA_OBJECT* other) override;
  void SetDefaults() override;
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

struct FRAMING_SUBJECT {
  int32_t point_id;
  float weight;
  float offset[4];
  float width, height;  // cm
};
struct FRAMING_PRESET {
  float dead_zone;
  float stiffness;
  float damping;
  float lead;
  float extra[2];
  FRAMING_SUBJECT subjects[3];
};
// Presets 1..9 (index 0 is never read: the lens's preset 0 fits with 7).
extern const FRAMING_PRESET FRAMING_PRESETS[10];

// The focal length that fits the preset's subjects around the focus.
float Camera_FocalForPreset(CAMERA_OBJECT* camera, int32_t preset, const KZVECTOR4* eye);
// The animator's factor for this update (its ending and stopping kept).
float Camera_LensZoomStep(CAMERA_LENS_ANIMATOR* animator, float focal, float distance, float dt);

void Camera_SetFramingPreset(CAMERA_FOCUS* focus, int32_t preset);
void Camera_SelectFramingPreset(CAMERA_LENS* lens, int32_t preset, CAMERA_OBJECT* camera);
void Camera_StartLensZoomIn(CAMERA_LENS_ANIMATOR* animator, float rate);
void Camera_StartLensZoomOut(CAMERA_LENS_ANIMATOR* animator, float rate);
void Camera_StartLensBlend(CAMERA_LENS_BLEND* blend, CAMERA_OBJECT* camera, const CAMERA_LENS* take, int32_t curve,
                           float seconds);
void Camera_StartLensBlendToWidth(CAMERA_LENS_BLEND* blend, CAMERA_OBJECT* camera, float width, int32_t curve,
                                  float seconds);
void Camera_StartLensBlendToFocal(CAMERA_LENS_BLEND* blend, CAMERA_OBJECT* camera, float focal, int32_t curve,
                                  float seconds);
void Camera_StartLensBlendToPreset(CAMERA_LENS_BLEND* blend, CAMERA_OBJECT* camera, int32_t preset, int32_t curve,
                                   float seconds);
