// The camera system: one or two camera sets of four cameras each, one
// active per set and one set current; the per-frame update with its cuts,
// the current view with its viewport animation, pushing and popping
// cameras, the way back to the gameplay shot, and the camera's record in
// each replay capture frame.
//
// Every operation does nothing (or answers null or 0) while the system is
// off. Main thread only.
#pragma once
#include <cstdint>

#include "camera/core/camera_object.h"

struct CAMERA_SET {
  int32_t active = 0;  // 0..3
  CAMERA_OBJECT cameras[4];
};

struct CAMERA_VIEWPORT_ANIMATION {
  int32_t enabled;
  int32_t animating;
  float elapsed;
  float duration;
  float start[4];
  float end[4];
  float start_scale;
  float end_scale;
};

struct CAMERA_SYSTEM_STATE {
  int32_t on;
  int32_t set_count;
  int32_t current_set;
  int32_t kind;
  int32_t refresh_requested;
  int32_t cut_this_frame;
  float cut_delay;     // seconds of real time
  float effect_delay;  // seconds of game time
  int32_t suppress_gameplay_effect;
  int32_t saved_draw_mode;  // -1 none
  int32_t in_reset;
  int32_t capture_linked;
  int32_t frame_counter;
  CAMERA_VIEWPORT_ANIMATION viewport;
};
CAMERA_SYSTEM_STATE& Camera_GetSystemState();
CAMERA_SET* Camera_GetSet(int32_t index);

void Camera_Init(int32_t set_count, int32_t kind);
void Camera_InitOneSet(int32_t kind);
void Camera_Shutdown();
// dt is the game frame time, real_dt the unscaled one (negative: dt).
// Answers the previous frame count.
int32_t Camera_Update(float dt, float real_dt);
void Camera_OnCut();
void Camera_ApplyCutEffect();
// The cut time of each gameplay preset: 0 or -500 ms.
extern const int16_t CAMERA_PRESET_CUT_TIMES[28];

// The current camera's view, adjusted and with the viewport animation;
// null while off.
GFX_VIEW* Camera_GetCurrentView();
CAMERA_OBJECT* Camera_GetCurrentCamera();
const KZVECTOR4* Camera_GetFocusPoint();
const KZVECTOR4* Camera_GetEyePosition();
int32_t Camera_GetHeading();
int32_t Camera_GetKind();
bool Camera_IsPointNearView(float x, float y, float z, float squared_radius);
void Camera_SetSharedFocusDistance(float a, float b);

void Camera_PushCamera();
void Camera_PopCamera();
// Both exist and follow the same sources (and preset or site).
bool Camera_AreCamerasEquivalent(const CAMERA_OBJECT* a, const CAMERA_OBJECT* b);
void Camera_RequestCut();
void Camera_SetCutDelay(float seconds);
void Camera_SetEffectDelay(float seconds);
void Camera_SetSuppressGameplayEffect(int32_t flag);
// Starts the viewport animation from start to end over the seconds.
void Camera_StartViewportAnimation(const float* start, float start_scale, const float* end, float end_scale,
                                   float seconds);

void Camera_ResetToGameplay();
void Camera_ResetToGameplayInReset();
void Camera_BlendToGameplay(int32_t curve, float seconds);
void Camera_ResetCameraSystem();
int32_t Camera_NextGameplayPreset(int32_t n);
int32_t Camera_PreviousGameplayPreset(int32_t n);
int32_t Camera_CountGameplayPresets();
void Camera_StartDirectorMode();

// The camera's 40-byte record in a replay capture frame.
struct CAMERA_CAPTURE_RECORD {
  uint32_t focal_and_cut;  // bit 0 the cut; bits 1..31 the focal length
  float focus[3];
  float eye[3];
  float up[3];
};
static_assert(sizeof(CAMERA_CAPTURE_RECORD) == 40, "the capture record is 40 bytes");
// trunc((f - 2) x 2^31 x 1.00003e-5) clamped to 0..2^31, shifted into
// bits 1..31 with the cut in bit 0.
uint32_t Camera_EncodeCaptureFocal(float focal_length, int32_t cut);
