// Position stages: where the camera stands. The position takes the eye
// from one of seven sources, applies four value modifiers and an offset and
// sets the roll; it also holds the camera's up vector. The animator adds
// dolly, truck, pedestal and orbit moves; the blend carries the position,
// focus, roll and focal length of the shot blended from into the present
// one.
#pragma once
#include <cstdint>

#include "camera/core/camera_math.h"
#include "camera/core/camera_state.h"
#include "camera/stages/passing_stages.h"

struct CAMERA_GAME_OBJECT;
struct CAMERA_SITE_ENTRY;

// 0 fixed point, 1 fixed object, 2 offset from the focus, 3 gameplay
// camera, 4 camera site, 5 orbit around the focus, 6 attached to an object.
enum : int32_t {
  CAMERA_POSITION_POINT = 0,
  CAMERA_POSITION_OBJECT = 1,
  CAMERA_POSITION_OFFSET = 2,
  CAMERA_POSITION_GAMEPLAY = 3,
  CAMERA_POSITION_SITE = 4,
  CAMERA_POSITION_ORBIT = 5,
  CAMERA_POSITION_ATTACHED = 6,
};

struct CAMERA_POSITION_OFFSET_RECORD {
  KZVECTOR4 offset;
  KZVECTOR4 result;
  float minimum_height;
  float lead;
  int32_t rotate;
};

// The taken site: its row, the placement's argument, the point and the box
// the point keeps to (the row's, grown by a venue point).
struct CAMERA_POSITION_SITE_RECORD {
  int32_t site;
  const CAMERA_SITE_ENTRY* entry;
  int32_t argument;
  KZVECTOR4 point;
  KZVECTOR4 up;
  KZVECTOR4 box_min;
  KZVECTOR4 box_max;
};

struct CAMERA_POSITION_ORBIT_RECORD {
  KZVECTOR4 reference;
  int32_t angle;
  float distance;
  float height;
  KZVECTOR4 result;
};

struct CAMERA_POSITION : CAMERA_PIPELINE_STAGE {
  int32_t source = CAMERA_POSITION_SITE;
  const CAMERA_GAME_OBJECT* fixed_object = nullptr;
  CAMERA_POSITION_OFFSET_RECORD offset_record{};
  CAMERA_POSITION_SITE_RECORD site_record{};
  CAMERA_GAMEPLAY gameplay;
  CAMERA_POSITION_ORBIT_RECORD orbit{};
  int32_t attached = -1;  // context id
  KZVECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f};
  KZVECTOR4 up{0.0f, 1.0f, 0.0f, 0.0f};
  KZVECTOR4 offset{};
  int32_t roll = 0;
  CameraValueModifier modifiers[4]{};

  void Reset() override;
  void Cut() override {
    if (source == CAMERA_POSITION_GAMEPLAY) gameplay.MarkSnap();
  }
  void CopyFrom(CAMERA_OBJECT* other) override;
  void SetDefaults() override;
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

struct CAMERA_POSITION_CHANNEL {
  int32_t active;
  KZVECTOR4 vector;  // channel 0 a world vector; 1 (degrees/s, radial, vertical); 2..7 speed in x
  float elapsed;
  float duration;
  float ramp_in;
  float ramp_out;
};

struct CAMERA_POSITION_ANIMATOR : CAMERA_PIPELINE_STAGE {
  int32_t running = 0;
  KZVECTOR4 accumulated{};
  int32_t configured = 0;
  CAMERA_POSITION_CHANNEL channels[8]{};
  float minimum_distance = 100.0f;

  void Reset() override;
  void Cut() override;
  void CopyFrom(CAMERA_OBJECT* other) override;
  void SetDefaults() override { Reset(); }
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

struct CAMERA_POSITION_BLEND : CAMERA_PIPELINE_STAGE {
  int32_t active = 0;
  KZVECTOR4 previous_output{};
  CAMERA_POSITION position;
  CAMERA_POSITION_ANIMATOR animator;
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
  void CopyFrom(CAMERA_OBJECT*) override { Reset(); }
  void SetDefaults() override;
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

// The site step: the point kept in the record's box,
// and the up vector tilted when the camera looks down steeply.
void Camera_StepSite(CAMERA_POSITION_SITE_RECORD* record, CAMERA_OBJECT* camera, float dt);

void Camera_SetPositionSource(CAMERA_POSITION* position, int32_t source, CAMERA_OBJECT* camera);
void Camera_SetPositionPoint(CAMERA_POSITION* position, const KZVECTOR4* point, CAMERA_OBJECT* camera);
void Camera_SetPositionOffset(CAMERA_POSITION* position, const KZVECTOR4* offset, CAMERA_OBJECT* camera);
void Camera_SetPositionGameplay(CAMERA_POSITION* position, int32_t preset, CAMERA_OBJECT* camera);
void Camera_SetPositionSite(CAMERA_POSITION* position, int32_t site, CAMERA_OBJECT* camera, int32_t argument);
void Camera_SetPositionOrbit(CAMERA_POSITION* position, const KZVECTOR4* reference, int32_t angle, float distance,
                             float height, CAMERA_OBJECT* camera);
void Camera_SetPositionAttached(CAMERA_POSITION* position, int32_t context_object, CAMERA_OBJECT* camera);
void Camera_SetPositionTo(CAMERA_POSITION* position, const KZVECTOR4* point);
void Camera_SetPositionToRotated(CAMERA_POSITION* position, const KZVECTOR4* vector, CAMERA_OBJECT* camera);
void Camera_CopyPositionStage(CAMERA_POSITION* position, const CAMERA_POSITION* source);
void Camera_AddPositionModifier(CAMERA_POSITION* position, int32_t input, float range_start, float range_end,
                                int32_t component, float start_value, float end_value);

// On the current shot camera's position animator.
void Camera_StartShotMove(float x, float y, float z);
void Camera_StartShotOrbit(float degrees_per_second, float radial_speed, float vertical_speed);
void Camera_SetShotMoveRampIn(float seconds);
void Camera_SetShotMoveRampOut(float seconds);

void Camera_StartPositionBlend(CAMERA_POSITION_BLEND* blend, CAMERA_OBJECT* camera, CAMERA_OBJECT* source,
                               int32_t curve, float seconds);
void Camera_StartPositionBlendInPlace(CAMERA_POSITION_BLEND* blend, CAMERA_OBJECT* camera, int32_t curve,
                                      float seconds);
