// Focus stages: where the camera looks. The focus turns up to three
// targets into a point and chases it with bounded acceleration; the
// stabiliser holds the focus still while the subject moves a little in the
// frame; the animator adds drifts, pans and tilts; the adjustment keeps the
// subject in a screen-space tolerance box; the blend carries the focus of
// the shot blended from into the present one.
#pragma once
#include <cstdint>

#include "camera/core/camera_state.h"
#include "camera/stages/passing_stages.h"
#include "engine/math/spring.h"

struct CAMERA_GAME_OBJECT;

struct CAMERA_POINT_RECORD {
  int32_t point_id;
  float offset_x, offset_y, offset_z;  // in the object's frame, times its scale
  float weight;
};

struct CAMERA_FOCUS_TARGET {
  int32_t kind;  // a context id or a special kind 0..5
  const CAMERA_GAME_OBJECT* object;
  const void* player;
  CAMERA_POINT_RECORD points[3];
  KZVECTOR4 offset;
  float lead;
  float dead_zone;  // centimetres
  KZVECTOR4 point;
  KZVECTOR4 velocity;
  int32_t valid;

  void Clear();
};

struct CAMERA_FOCUS : CAMERA_PIPELINE_STAGE {
  int32_t target_count = 1;
  CAMERA_FOCUS_TARGET targets[3]{};
  KZVECTOR4 offset{};
  float lead = 0.0f;
  int32_t frozen = 0;
  int32_t direct = 0;
  float occlusion_margin = 1.0f;
  int32_t cut = 0;
  SPRING_VECTOR spring{};
  KZVECTOR4 output_point{0.0f, 0.0f, 0.0f, 1.0f};
  KZVECTOR4 output_velocity{};
  float chase_velocity[3]{};

  void Cut() override { cut = 1; }
  void CopyFrom(CAMERA_OBJECT* other) override;
  void SetDefaults() override;
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;

  void UpdateTarget(CAMERA_FOCUS_TARGET* target, CAMERA_OBJECT* camera, float dt);
  // The goal's offset (its z times the focus hint).
  KZVECTOR4 HintedOffset() const;
  void Chase(float dt);
};

struct CAMERA_FOCUS_STABILIZER : CAMERA_PIPELINE_STAGE {
  int32_t enabled = 1;
  int32_t reset_next = 1;
  int32_t lock_horizontal = 0;
  int32_t lock_vertical = 0;
  KZVECTOR4 stabilised{};
  SPRING_SCALAR spring{};
  float lock_in_horizontal = 0.02f, lock_in_vertical = 0.02f;
  float release_horizontal = 0.15f, release_vertical = 0.04f;

  void Reset() override;
  void Cut() override { Reset(); }
  void CopyFrom(CAMERA_OBJECT*) override { Reset(); }
  void SetDefaults() override { Reset(); }
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

struct CAMERA_FOCUS_CHANNEL {
  int32_t active;
  KZVECTOR4 vector;  // channel 0: a world vector; 1..4: speed in x
  float strength;
  float duration;
  float ramp_in;
  float fade_out;
  int32_t fading;
  float elapsed;
  float fade_elapsed;
};

struct CAMERA_FOCUS_ANIMATOR : CAMERA_PIPELINE_STAGE {
  int32_t running = 0;
  KZVECTOR4 accumulated{};
  int32_t configured = 0;
  CAMERA_FOCUS_CHANNEL channels[5]{};

  void Reset() override;
  void Cut() override;
  void CopyFrom(CAMERA_OBJECT* other) override;
  void SetDefaults() override { Reset(); }
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

struct CAMERA_FOCUS_ADJUSTMENT : CAMERA_PIPELINE_STAGE {
  int32_t first = 1;
  int32_t locked = 0;
  int32_t engaged = 0;
  KZVECTOR4 adjusted{};
  float screen_x = 0.0f, screen_y = 0.0f;
  float tolerance_x = 1.0f, tolerance_y = 1.0f;

  void Reset() override {
    first = 1;
    engaged = 0;
  }
  void Cut() override { Reset(); }
  void CopyFrom(CAMERA_OBJECT* other) override;
  void SetDefaults() override {
    engaged = 0;
    Reset();
  }
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

struct CAMERA_FOCUS_BLEND : CAMERA_PIPELINE_STAGE {
  int32_t active = 0;
  KZVECTOR4 previous_output{};
  CAMERA_FOCUS focus;
  CAMERA_FOCUS_STABILIZER stabilizer;
  CAMERA_FOCUS_ANIMATOR animator;
  CAMERA_FOCUS_ADJUSTMENT adjustment;
  CAMERA_FRAME_TRACKING frame_tracking;
  int32_t curve = 3;
  float elapsed = 0.0f;
  float duration = 0.0f;

  void Reset() override {
    active = 0;
    curve = 3;
    elapsed = 0.0f;
    duration = 0.0f;
  }
  void Cut() override { Reset(); }
  void CopyFrom(CAMERA_OBJECT* other) override;
  void SetDefaults() override;
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

// Tuning of the adjustment (the rule databases may change it).
struct CAMERA_FOCUS_TUNING {
  int32_t adjustment_enabled = 1;
  float tolerance_min = 0.05f, tolerance_max = 0.25f;
  float object_tolerance_x = 60.96f, object_tolerance_y = 76.2f;
  float kind6_tolerance_x = 60.96f, kind6_tolerance_y = 106.68f;
};
CAMERA_FOCUS_TUNING& Camera_GetFocusTuning();

// The point (w 1) and velocity of a special focus kind 0..5, or of a
// positional context id.
void Camera_GetFocusKindPoint(CAMERA_OBJECT* camera, int32_t kind, KZVECTOR4* point, KZVECTOR4* velocity);

// Setters: defaults first, the targets filled, a cut and one update at dt 0.
void Camera_SetFocusSource(CAMERA_FOCUS* focus, int32_t kind);
void Camera_SetFocusSources2(CAMERA_FOCUS* focus, int32_t a, int32_t b);
void Camera_SetFocusSources3(CAMERA_FOCUS* focus, int32_t a, int32_t b, int32_t c);
void Camera_SetFocusObject(CAMERA_FOCUS* focus, const CAMERA_GAME_OBJECT* object);
void Camera_SetFocusObjects2(CAMERA_FOCUS* focus, const CAMERA_GAME_OBJECT* a, const CAMERA_GAME_OBJECT* b);
void Camera_SetFocusPoint(CAMERA_FOCUS* focus, const KZVECTOR4* point);
void Camera_SetFocusTarget(CAMERA_FOCUS* focus, int32_t index, int32_t kind);
void Camera_SetFocusTargetPoint(CAMERA_FOCUS* focus, int32_t point_id, int32_t index);
// On the current shot camera's focus animator.
void Camera_StartShotFocusDrift(float x, float y, float z);
int32_t Camera_GetFocusMotionAngle(CAMERA_OBJECT* camera);

void Camera_StartFocusBlend(CAMERA_FOCUS_BLEND* blend, CAMERA_OBJECT* camera, const CAMERA_FOCUS* take,
                            int32_t curve, float seconds);
void Camera_StartFocusBlendToSource(CAMERA_FOCUS_BLEND* blend, CAMERA_OBJECT* camera, int32_t kind, int32_t curve,
                                    float seconds);
